#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "kit/pages.h"
#include "platform/machine.h"
#include "platform/screen.h"

namespace qw::kit {

// How a field of typed text behaves: where it stands, how wide it is, what
// stands in a cell not typed in, which keys it takes, how their case is kept
// and what Esc and an empty Enter do. Every program's name field and free
// line is one of these.
struct FieldForm {
  enum class Esc {
    kAbandons,  // the field is given up
    kClears,    // the field is emptied and typing goes on
    kRejected,  // a key like any other not taken: a beep
  };
  enum class EmptyEnter {
    kTaken,     // an empty text is returned
    kRejected,  // a beep
    kAbandons,  // the field is given up
  };
  // What is kept of a typed key; the screen shows it as typed.
  enum class Case {
    kAsTyped,
    kFirstCapital,      // the first key above "Z" loses 32
    kCapitalThenSmall,  // so does the first; every later key below "a" gains 32
  };
  int row;
  int column;
  int width;
  // The UTF-8 character that stands in each cell not typed in, in
  // `marker_colour`; typed keys show in `typed_colour`. A colour not given
  // is the current one.
  std::string_view marker = "■";
  std::optional<Colour> marker_colour{};
  std::optional<Colour> typed_colour{};
  // Which one-character key codes the field takes; an extended key never.
  bool (*accepts)(int code) = nullptr;
  Case case_rule = Case::kAsTyped;
  Esc esc = Esc::kAbandons;
  EmptyEnter empty_enter = EmptyEnter::kTaken;
  bool releases_caps_lock = false;  // once, before the first key
  // Whether the cursor is hidden once the field is ended or given up; it
  // stays shown otherwise.
  bool hides_cursor = false;
};

// The code page 437 code kept of a key of code `typed`, by `rule`; `first`
// when it is the field's first.
int KeptCode(FieldForm::Case rule, int typed, bool first);

// The empty field: its marker in each of its cells, in the marker's colour.
// A form of several fields shows them all before the first is typed in.
void DrawField(Machine& machine, const FieldForm& form);

// Draws the empty field and reads it, with the cursor shown at the next
// cell to type in. Backspace takes back the last key and puts the marker
// back in its cell; Enter ends the field. A key past the field's width, a
// key it does not take and Backspace on an empty field sound ErrorBeep: the
// field stays within its cells and never scrolls the page. Returns the text
// kept, as code page 437 codes, or nothing where Esc or an empty Enter
// gives the field up; the cursor is then hidden where the form says so.
std::optional<std::string> ReadField(Machine& machine, const FieldForm& form);

// A line of free text typed on `row` from `column` up to `last_column`, in
// the current colour: every character key is taken, code 255 excepted (two
// of them echoed would begin a screen command), Esc clears the line and an
// empty line can be ended. Returns the characters typed as code page 437
// codes; the cursor is hidden after.
std::string ReadLine(Machine& machine,
                     int row,
                     int column,
                     int last_column = kColumns);

}  // namespace qw::kit
