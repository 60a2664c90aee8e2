#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kit/key_misses.h"
#include "kit/key_times.h"
#include "platform/machine.h"

// Copy-typing over several lines with forced correction: the student types
// each line under its model, and a wrong key must be put right before typing
// goes on: marked in reverse video and erased with Backspace, or (as in the
// copy exercise) refused with a beep until the right key comes. The
// practice exercises, the final test, the timed typing tests and the weak
// keys' practice all type this way; what they count and how they end is
// data.
namespace qw::kit {

// What the student types to end a line.
enum class LineEnd {
  kEnter,         // Enter alone; any other key there only beeps
  kSpaceOrEnter,  // the space bar or Enter; any other key is an error
  kNone,          // nothing: the line is done with its last character
};

// One line to type: its text (UTF-8, without its end) and its end.
struct TypingLine {
  std::string text;
  LineEnd end = LineEnd::kEnter;
};

// Lines that each end with Enter.
std::vector<TypingLine> EnterLines(std::span<const std::string_view> texts);

// Where the lines are typed: line k (from 1) on row first_row +
// (k - 1) * row_step from `column`. Its model stands on the row above.
struct TypingPlace {
  int first_row;
  int column;
  int row_step = 3;

  int RowOf(int line) const { return first_row + (line - 1) * row_step; }
};

// How a program's typing behaves.
struct TypistForm {
  // Which accepted keys the count takes in.
  enum class Counts {
    kEveryKey,      // every correct key, blanks and line ends included
    kAllButSpaces,  // every correct key but where a blank was expected
  };
  Counts counts = Counts::kEveryKey;
  // How a wrong key is put right.
  enum class Correction {
    kBackspace,  // it is marked and must be erased with Backspace
    kRetype,     // it beeps, shows nothing, and the right key is awaited
  };
  Correction correction = Correction::kBackspace;
  // A control key (code below 32) where Enter is expected is marked as an
  // error instead of only beeping.
  bool marks_control_keys_at_enter = false;
  // Typing ends at once when the error count passes this.
  std::optional<int> most_errors{};
  // A key that ends the typing where it stands.
  std::optional<int> end_key{};
  // Typing ends when the stopwatch passes this many whole seconds.
  std::optional<int> time_limit{};
};

// The counters stop here rather than wrap.
constexpr int kMostCount = 32767;

// How a run of typing ended, with its counts and the stopwatch's reading.
struct TypingResult {
  enum class End {
    kCompleted,      // the last line's end was typed
    kEscaped,        // Esc, while typing or waiting for Backspace
    kTooManyErrors,  // the error count passed the form's most_errors
    kEndKey,         // the form's end key
    kOutOfTime,      // the stopwatch passed the form's time_limit
  };
  End end;
  int counted = 0;
  int errors = 0;
  // Whole seconds from the start of typing to its end, hours included.
  int seconds = 0;
  // The keys due where the errors were made.
  KeyMisses missed{};
  // How long each character typed right took to find, from the key
  // accepted before it; the first character of each line has no time.
  KeyTimes found{};
};

// Each line's model in black on light grey, on the row above its typing row.
void ShowModelLines(Machine& machine,
                    const std::vector<TypingLine>& lines,
                    const TypingPlace& place);

// Starts the whole-second stopwatch and takes the student's keys, line by
// line, until the last line's end is typed or something in `form` ends the
// typing. Each line begins with Caps Lock released and the cursor shown at
// its typing position. The cursor stays shown afterwards.
TypingResult TypeLines(Machine& machine,
                       const std::vector<TypingLine>& lines,
                       const TypingPlace& place,
                       const TypistForm& form);

// The figures of a result as the results screens show them. Five counted
// keys make a word; the rates are per minute over the elapsed time, taken as
// at least one second so that no rate is infinite.
struct TypingFigures {
  int minutes;  // whole minutes, the hours counted in
  int seconds;  // 0 to 59
  float words;
  float words_per_minute;
  float corrected_words_per_minute;  // one word less for each error
};
TypingFigures FiguresOf(const TypingResult& result);

}  // namespace qw::kit
