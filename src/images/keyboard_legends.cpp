#include "images/image_service.h"

namespace qw::images {
namespace {

// Where each legend that the lessons mark stands on pictures/keyboard.pic:
// the legend's own cell, with a blank on either side inside its key.
constexpr KeyLegend kLegends[] = {
    // The number row.
    {'1', 4, 9},
    {'2', 4, 14},
    {'3', 4, 19},
    {'4', 4, 24},
    {'5', 4, 29},
    {'6', 4, 34},
    {'7', 4, 39},
    {'8', 4, 44},
    {'9', 4, 49},
    {'0', 4, 54},
    // The upper row.
    {'Q', 7, 13},
    {'W', 7, 18},
    {'E', 7, 23},
    {'R', 7, 28},
    {'T', 7, 33},
    {'Y', 7, 38},
    {'U', 7, 43},
    {'I', 7, 48},
    {'O', 7, 53},
    {'P', 7, 58},
    // The home row.
    {'A', 10, 14},
    {'S', 10, 19},
    {'D', 10, 24},
    {'F', 10, 29},
    {'G', 10, 34},
    {'H', 10, 39},
    {'J', 10, 44},
    {'K', 10, 49},
    {'L', 10, 54},
    {';', 10, 59},
    {'\'', 10, 64},
    // The lower row.
    {'Z', 13, 15},
    {'X', 13, 20},
    {'C', 13, 25},
    {'V', 13, 30},
    {'B', 13, 35},
    {'N', 13, 40},
    {'M', 13, 45},
    {',', 13, 50},
    {'.', 13, 55},
};

}  // namespace

std::span<const KeyLegend> KeyboardLegends() {
  return kLegends;
}

}  // namespace qw::images
