#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/disk.h"
#include "typing/course_map.h"
#include "typing/history.h"

// The progress report of the enrolled students: a class overview, then each
// one's latest results, charts of speed and accuracy over time and the keys
// that hold the student back, as text for a terminal or a pipe or as one web
// page; and every result as CSV or JSON for a spreadsheet or another tool.
// Pure functions of the course files, apart from the loading, which only
// reads.
namespace qw::report {

// One enrolled student, what the slot's history held and the status file.
struct StudentHistory {
  int slot = 0;
  std::string name;
  typing::HistoryReading reading{};
  // The status elements as the status file holds them, when it could be
  // read.
  bool status_read = false;
  typing::StatusArray status{};
};

// Why LoadStudents found none.
struct LoadError {
  enum class Kind {
    kNone,
    kSlotOutOfRange,  // a number that is no slot: the command line's fault
    kNotEnrolled,     // no student there or of that name
    kUnreadable,      // the roster could not be read
  };
  Kind kind = Kind::kNone;
  std::string message;
};

// The enrolled students that `who` names (every one when empty): a slot
// number 1 to 5, or a name matched without regard to case. `error` says why
// none was found, when none was.
std::vector<StudentHistory> LoadStudents(Disk& disk,
                                         std::string_view who,
                                         LoadError& error);

// How the text may look.
struct Style {
  bool utf8 = true;     // block characters; else an ASCII form
  bool colour = false;  // terminal colour codes
  int columns = 80;     // the width the lines may take, 80 at least
};

// The report of `students`: the class overview first when `overview` asks
// for it, then one section each.
std::string ReportText(const std::vector<StudentHistory>& students,
                       const Style& style,
                       bool overview = true);

// Number of latest results in a student's table; rows of a chart.
constexpr int kTableResults = 10;
constexpr int kChartRows = 8;

// A chart of `values` (one column each, the latest that fit in `width`
// columns) on the scale from `bottom` to `top`, with the scale's marks
// labelled; the rows of text without line ends, the time axis last.
std::vector<std::string> Chart(const std::vector<float>& values,
                               float bottom,
                               float top,
                               const Style& style);

// Every result of `students`, one row each after a heading row (RFC 4180:
// CR LF line ends, fields quoted where needed).
std::string ResultsCsv(const std::vector<StudentHistory>& students);
// Every result of `students` as one JSON document.
std::string ResultsJson(const std::vector<StudentHistory>& students);
// The whole report as one web page: the class overview, each student's
// charts of speed and accuracy and weak keys on a keyboard drawing. Needs
// nothing beyond itself: no network, no script.
std::string ReportHtml(const std::vector<StudentHistory>& students);

// The version of the JSON document's layout, in its "format" field.
constexpr int kJsonFormat = 1;

}  // namespace qw::report
