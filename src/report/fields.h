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

// A character no output may carry as it stands: the C0 and C1 controls,
// DEL, the bidirectional overrides and marks, the zero-width characters and
// the line and paragraph separators. A text from a file could steer a
// terminal, reorder what a reader sees or hide letters with them.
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
// timed exercise 2", "Final test".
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

// One line of the class overview.
struct Summary {
  // Items of the course done (of typing::kCourseItems), nothing where the
  // status file could not be read.
  std::optional<int> done;
  std::string last_active;  // the latest result's time stamp
  std::optional<float> best_speed, latest_speed;
  std::optional<float> best_accuracy, latest_accuracy;
  std::string trend;  // "rising", "falling", "steady" or "-"
  std::vector<std::string> weakest_keys;  // three at most
};
Summary Summarise(const StudentHistory& student);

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
