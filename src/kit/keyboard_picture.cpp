/*
 * Puts up the keyboard picture and repaints single keys on it; ShowKeyboardLayout() comes first,
 * and the marks then find their cells through the KeyPositions tables.
 */
#include "kit/keyboard_picture.h"

#include <string>

#include "platform/cp437.h"
#include "platform/screen_commands.h"

namespace qw::kit {
namespace {

// `legend` indexes both tables directly, so it must be 0 to 92. Printing starts one column early:
// a legend at column 20 fills 19 to 21.
void PaintKey(Machine& machine,
              const KeyPositions& keys,
              int legend,
              int foreground,
              int background) {
  machine.screen.SetColour(foreground, background);
  machine.screen.PrintAt(keys.row[legend], keys.column[legend] - 1,
                         " " + Chr(legend) + " ");
}

}  // namespace

void ShowKeyboardLayout(Machine& machine) {
  Screen& screen = machine.screen;
  screen.SetColour(3, 0);
  screen.Locate(1, 1);
  screen.ShowCursor(true);
  screen.Print(DisplayPage(1));
  screen.Locate(1, 1);
  screen.ShowCursor(false);
  // Row 1 is blanked after the picture is up, which would otherwise cover the title.
  screen.PrintLine(std::string(kColumns, ' '));
  screen.PrintAt(1, 23, "K E Y B O A R D   L A Y O U T");
  screen.SetForeground(7);
}

void FlashKey(Machine& machine,
              const KeyPositions& keys,
              int legend,
              int colour) {
  // Only the middle cell changes, so blanks painted by HighlightKey() stay until RestoreKey().
  machine.screen.SetColour(colour, 0);
  machine.screen.PrintAt(keys.row[legend], keys.column[legend], Chr(legend));
}

void HighlightKey(Machine& machine, const KeyPositions& keys, int legend) {
  PaintKey(machine, keys, legend, 0, 7);
}

void RestoreKey(Machine& machine, const KeyPositions& keys, int legend) {
  PaintKey(machine, keys, legend, 7, 0);
}

}  // namespace qw::kit
