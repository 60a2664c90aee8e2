#pragma once

#include <array>
#include <cstdint>

#include "platform/machine.h"

// The keyboard picture (held picture page 1) and marks on its keys.
namespace qw::kit {

// The keyboard picture with its title on row 1; the colour is 7 afterwards.
void ShowKeyboardLayout(Machine& machine);

// Where each key's upper-case legend stands on the keyboard picture, by
// character code 0 to 92.
struct KeyPositions {
  const std::array<std::int16_t, 93>& row;
  const std::array<std::int16_t, 93>& column;
};

// The legend of a drill character on the keyboard picture: the upper-case
// letter, or the character itself for ";" and "'".
constexpr int LegendOf(char character) {
  return character == ';' || character == '\'' ? character : character - 32;
}

// The legend alone in `colour` on 0 (a blinking colour flashes it).
void FlashKey(Machine& machine,
              const KeyPositions& keys,
              int legend,
              int colour);
// The legend with a blank either side, in black on light grey.
void HighlightKey(Machine& machine, const KeyPositions& keys, int legend);
// The highlight taken off again: the same three cells in 7 on 0.
void RestoreKey(Machine& machine, const KeyPositions& keys, int legend);

}  // namespace qw::kit
