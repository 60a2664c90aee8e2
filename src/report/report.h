#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/disk.h"
#include "typing/history.h"

// The progress report of the enrolled students: each one's latest results,
// a chart of speed and accuracy over time and the keys that hold the
// student back, as text for a terminal or a pipe; and every result as CSV
// or JSON for a spreadsheet or another tool. Pure functions of the
// histories, apart from the loading.
namespace qw::report {

// One enrolled student and what the slot's history held.
struct StudentHistory {
  int slot = 0;
  std::string name;
  typing::HistoryReading reading{};
};

// The enrolled students that `who` names (every one when empty): a slot
// number 1 to 5, or a name matched without regard to case. `error` says why
// none was found, when none was.
std::vector<StudentHistory> LoadStudents(Disk& disk,
                                         std::string_view who,
                                         std::string& error);

// How the text may look.
struct Style {
  bool utf8 = true;     // block characters; else an ASCII form
  bool colour = false;  // terminal colour codes
};

// The report of `students`, one section each.
std::string ReportText(const std::vector<StudentHistory>& students,
                       const Style& style);

// Number of latest results in a student's table, and of results in a chart.
constexpr int kTableResults = 10;
constexpr int kChartResults = 60;
constexpr int kChartRows = 6;

// A chart of `values` (one column each, the last kChartResults) from
// `bottom` to `top`, with the axis labelled at both; the rows of text
// without line ends, the time axis last.
std::vector<std::string> Chart(const std::vector<float>& values,
                               float bottom,
                               float top,
                               const Style& style);

// Every result of `students`, one row each after a heading row (RFC 4180:
// CR LF line ends, fields quoted where needed).
std::string ResultsCsv(const std::vector<StudentHistory>& students);
// Every result of `students` as one JSON document.
std::string ResultsJson(const std::vector<StudentHistory>& students);

// A key's name in the report: the character for a printable one, "Space",
// "Enter", or its code ("#NN").
std::string KeyName(int code);

}  // namespace qw::report
