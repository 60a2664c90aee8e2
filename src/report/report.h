#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/disk.h"
#include "typing/course_map.h"
#include "typing/history.h"
#include "typing/status_file.h"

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
  // read, and what reading it found.
  bool status_read = false;
  typing::StatusArray status{};
  typing::StatusReading status_reading{};
  // The results before --since: not shown, but the day of the latest
  // result and the attempts at the final test count them.
  std::vector<typing::HistoryRecord> earlier{};
};

// A day of the calendar.
using Date = std::chrono::year_month_day;

// The day of a result's time stamp ("2024-03-01T10:00:05+01:00"), the
// student's local day; nothing for a stamp without a valid one.
std::optional<Date> DateOfStamp(std::string_view when);
// "2024-03-01".
std::string DateText(const Date& date);

// The value of --since: a day "YYYY-MM-DD", or "7d" or "4w" (days or weeks
// back from `today`). Nothing, with `error` set, for anything else.
std::optional<Date> ParseSince(std::string_view text,
                               const std::optional<Date>& today,
                               std::string& error);

// The days the report looks at: today, where the system keeps a calendar,
// and the first day of --since. The overview marks each student with no
// result from `since` on, or without --since in the last kIdleDays days.
struct Period {
  std::optional<Date> today{};
  std::optional<Date> since{};
};
constexpr int kIdleDays = 7;
// The first day that counts as practised: `since`, else kIdleDays back.
std::optional<Date> FirstActiveDay(const Period& period);

// Moves each student's results dated before `since` (or without a date)
// to `earlier`, so that every form shows only the later ones.
void LimitResults(std::vector<StudentHistory>& students, const Date& since);

// The order of the students: the roster's, by name (without regard to
// case), by the latest result (the longest without one first), or by the
// latest corrected speed (the slowest first, those without one before).
enum class Order { kRoster, kName, kLast, kSpeed };
// The order --sort names ("name", "last", "speed"); nothing for another.
std::optional<Order> ParseOrder(std::string_view text);
void SortStudents(std::vector<StudentHistory>& students, Order order);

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
                       bool overview = true,
                       const Period& period = {});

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
// CR LF line ends, fields quoted where needed); a student whose history
// could not be read has one row that says why in its last field.
std::string ResultsCsv(const std::vector<StudentHistory>& students);
// Every result of `students` as one JSON document.
std::string ResultsJson(const std::vector<StudentHistory>& students);
// The whole report as one web page: the class overview, each student's
// charts of speed and accuracy and weak keys on a keyboard drawing. Needs
// nothing beyond itself: no network, no script.
std::string ReportHtml(const std::vector<StudentHistory>& students,
                       const Period& period = {});

// The version of the JSON document's layout, in its "format" field.
constexpr int kJsonFormat = 1;

}  // namespace qw::report
