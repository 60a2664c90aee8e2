#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "report/report.h"

// What the text, the exports and the web page share: each field of a file
// cleaned for one output form, a result named in the course's words, and
// the figures of a student's overview and charts.
namespace qw::report {

// The next character of `text` from byte `at`: its code point (U+FFFD for a
// byte that is no UTF-8) and its length in bytes; `bad` for such a byte.
struct Character {
  char32_t code = 0;
  std::size_t length = 1;
  bool bad = false;
};
Character CharacterAt(std::string_view text, std::size_t at);

// A character no output may carry as it stands, by its Unicode properties:
// every default-ignorable code point, control (Cc), format character (Cf),
// line and paragraph separator, surrogate and noncharacter. A text from a
// file could steer a terminal, reorder what a reader sees or hide letters
// with them. The table is made from the Unicode data by
// unsafe_code_points.sh.
bool Unsafe(char32_t code);

// The cleaning routine of each output form; every field from a file goes
// through the one of its form.
// Terminal text: each character that is safe to show, "?" for every other
// (and, in the ASCII form, for anything beyond ASCII).
std::vector<std::string> TextCharacters(std::string_view text, bool utf8);
// A CSV cell (RFC 4180): unsafe characters and bytes as U+FFFD, quoted where
// needed, and a text a spreadsheet would take for a formula (a leading =,
// +, - or @) led by an apostrophe.
std::string CsvText(std::string_view text);
// A number's cell, never guarded: its own digits.
std::string CsvNumber(std::string_view number);
// A JSON string: quotes and backslashes escaped, the unsafe characters as
// \u escapes, a byte that is no UTF-8 as \ufffd.
std::string JsonString(std::string_view text);
// HTML text or attribute value: the markup characters as references, the
// unsafe characters and bytes as U+FFFD.
std::string HtmlText(std::string_view text);

// A result in the course's words: "Unit 1, Lesson 2, drill 3", "Unit 4,
// timed exercise 2", "Final test", "Practice: F G D".
std::string ResultName(const typing::HistoryRecord& record);

// The share of keystrokes typed right, in percent; nothing for a result
// without keystrokes.
std::optional<float> Accuracy(const typing::HistoryRecord& record);
// The corrected speed in words per minute, where the result has one.
std::optional<float> Speed(const typing::HistoryRecord& record);

// "2024-03-01T10:00:05+01:00" as its date and its hours and minutes ("-"
// where the time stamp has none).
std::string DateOf(const std::string& when);
std::string TimeOf(const std::string& when);

// A rate to one decimal ("12.4", "-" for none).
std::string RateText(const std::optional<float>& rate);

// A key's name in the report: the character for a printable one, "Space",
// "Enter", or its code ("#NN").
std::string KeyName(int code);

// The keys due where errors were made, by the key's name on the keyboard
// (a letter as its capital, a shifted character as its key), most missed
// first.
std::vector<std::pair<std::string, int>> WeakKeys(
    const std::vector<typing::HistoryRecord>& records);

// The line that suggests the practice to a student with weak keys:
// "Practise the weak keys F G D: quillowick practice 2"; empty for a student
// without.
std::string PracticeSuggestion(const StudentHistory& student);

// How near a student is to passing the final test: the best corrected
// speed and the fewest errors of the latest kReadinessResults timed results
// (Unit 4's timed exercises and the final test), each against its mark, the
// attempts at the final test and whether one was passed.
constexpr int kReadinessResults = 5;
struct Readiness {
  int timed = 0;  // timed results looked at
  std::optional<float> best_speed;
  std::optional<int> fewest_errors;
  int attempts = 0;
  bool passed = false;
  // Both figures meet their marks.
  bool ready() const;
};

// One line of the class overview.
struct Summary {
  // Items of the course done (of typing::kCourseItems), nothing where the
  // status file could not be read.
  std::optional<int> done;
  // The latest result's time stamp, of those before --since too, and the
  // days from its day to today; whether there is none from the first day
  // that counts as practised on.
  std::string last_active;
  std::optional<int> days_since;
  bool idle = false;
  std::optional<float> best_speed, latest_speed;
  std::optional<float> best_accuracy, latest_accuracy;
  // The mean corrected speed of the latest three results against that of
  // the three before: "rising", "falling", "steady", or "-" with fewer than
  // six.
  std::string trend;
  std::vector<std::string> weakest_keys;  // three at most
  Readiness readiness;
  // Why the history or the status file could not be read ("too large");
  // empty when it was.
  std::string history_problem;
  std::string status_problem;
};
Summary Summarise(const StudentHistory& student, const Period& period = {});

// The final test's pass mark: "25 CWPM with at most 6 errors".
std::string PassMarkText();
// Readiness in a word: "yes", "not yet", or "-" without a timed result.
std::string ReadyWord(const Readiness& readiness);
// What the overview's mark "!" means: no result since `period.since`, or
// in the last kIdleDays days.
std::string IdleText(const Period& period);

// Why a history could not be read, in a few words; empty when it was.
std::string HistoryProblem(const typing::HistoryReading& reading);
// Why a status file could not be read whole; empty when it was.
std::string StatusProblem(const StudentHistory& student);

// A chart's scale: from `bottom` to `top`, with a mark every `step`.
struct Scale {
  float bottom = 0;
  float top = 0;
  float step = 0;
};
Scale ScaleOf(const std::vector<float>& values, bool is_percent);
// A scale mark's text: whole numbers, or one decimal where the step needs.
std::string MarkText(float value, const Scale& scale);

// One drawn point of a chart: the value and its result.
struct Point {
  float value = 0;
  const typing::HistoryRecord* record = nullptr;
};
// What a chart draws: the points of the latest `most` results that have
// the figure, their values, the scale from the data and the index of the
// first highest point (the personal best). No points where none has it.
struct ChartData {
  std::vector<Point> points;
  std::vector<float> values;
  Scale scale;
  std::size_t best = 0;
};
ChartData ChartDataOf(
    const std::vector<typing::HistoryRecord>& records,
    std::optional<float> (*figure)(const typing::HistoryRecord&),
    bool is_percent,
    std::size_t most);

// "1 result", "2 results".
std::string Plural(int count, std::string_view one, std::string_view many);

}  // namespace qw::report
