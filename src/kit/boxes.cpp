/*
 * Draws a rectangular frame one character at a time, the public functions differing only in the
 * table of line characters they pass to DrawBox().
 */
#include "kit/boxes.h"

#include <string>

namespace qw::kit {
namespace {

// The characters of a frame by code page 437 code.
struct BoxLines {
  int top_left;
  int horizontal;
  int top_right;
  int vertical;
  int bottom_right;
  int bottom_left;
};

// Values go in by field order, clockwise, so bottom right comes before bottom left.
constexpr BoxLines kDoubleLines{201, 205, 187, 186, 188, 200};
constexpr BoxLines kSingleLines{218, 196, 191, 179, 217, 192};

void PutCode(Screen& screen, int row, int column, int code) {
  screen.Locate(row, column);
  // The code goes out as one raw byte; in UTF-8 a code above 127 would take more than one.
  screen.PrintCodes(std::string(1, static_cast<char>(code)));
}

void DrawBox(Screen& screen, const Box& box, const BoxLines& lines) {
  PutCode(screen, box.top, box.left, lines.top_left);
  // The corners are placed separately, so the sides run between them: for left 8 and right 70,
  // columns 9 to 69.
  for (int column = box.left + 1; column <= box.right - 1; ++column) {
    PutCode(screen, box.top, column, lines.horizontal);
  }
  PutCode(screen, box.top, box.right, lines.top_right);
  for (int row = box.top + 1; row <= box.bottom - 1; ++row) {
    PutCode(screen, row, box.right, lines.vertical);
  }
  PutCode(screen, box.bottom, box.right, lines.bottom_right);
  for (int column = box.right - 1; column >= box.left + 1; --column) {
    PutCode(screen, box.bottom, column, lines.horizontal);
  }
  PutCode(screen, box.bottom, box.left, lines.bottom_left);
  for (int row = box.bottom - 1; row >= box.top + 1; --row) {
    PutCode(screen, row, box.left, lines.vertical);
  }
}

}  // namespace

void DrawDoubleBox(Machine& machine, const Box& box) {
  DrawBox(machine.screen, box, kDoubleLines);
}

void DrawSingleBox(Machine& machine, const Box& box) {
  DrawBox(machine.screen, box, kSingleLines);
}

}  // namespace qw::kit
