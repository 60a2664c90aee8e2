#pragma once

#include <string>

#include "platform/machine.h"
#include "platform/screen.h"

namespace qw::kit {

// A line of free text typed on `row` from `column` up to `last_column`, in
// the current colour, with the cursor shown. A key with a character is
// echoed, Backspace takes back the last one, Esc clears the line and Enter
// ends it. A character beyond the last column, and any other key, sounds
// ErrorBeep: the line stops at the end of its row and never scrolls the
// page. Returns the characters typed as code page 437 codes.
std::string ReadLine(Machine& machine,
                     int row,
                     int column,
                     int last_column = kColumns);

}  // namespace qw::kit
