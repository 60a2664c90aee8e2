/*
 * Loads the enrolled students' histories and status files from disk and lays them out as one
 * plain-text report. LoadStudents picks the slots and keeps read problems with each student, so
 * that ReportText can tell them beside the figures. ReportText appends to a single string: two
 * class tables if asked for, then a section per student with notes, a results table, charts and
 * weak keys. Style settles the width, the colour and whether UTF-8 or ASCII signs are drawn. Text
 * is fitted to its column before it is painted, because colour codes take bytes but no columns.
 */
#include "report/report.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/cp437.h"
#include "report/fields.h"
#include "typing/roster.h"
#include "typing/status_file.h"

namespace qw::report {
namespace {

// Select Graphic Rendition codes, used only when Style::colour is set.
constexpr std::string_view kBold = "1";
constexpr std::string_view kGreen = "32";
constexpr std::string_view kRed = "1;31";
constexpr std::string_view kCyan = "36";

// A chart's columns before its bars: the mark (5), a blank and the axis.
constexpr int kChartIndent = 7;
// Columns of a result's table beside its name.
constexpr int kTableFixed = 52;

// Columns each result takes in a chart of `count` results: one, or up to
// four (a bar and a gap) where few results leave the width to spare.
int ColumnsPerResult(std::size_t count, const Style& style) {
  // With 80 columns, 72 remain for bars: 10 results get 4 columns each, 30 get 2, and 100 would
  // get 0 but are raised to 1. Chart draws with this number and ChartOf places the best's mark by
  // it, so both must pass the same count.
  const int width = std::max(10, style.columns - kChartIndent - 1);
  return std::clamp(width / static_cast<int>(std::max<std::size_t>(count, 1)),
                    1, 4);
}

// The codes lengthen the string without taking columns, so a painted text must not go through Fit
// afterwards. Empty text gets no codes at all.
std::string Paint(std::string_view text,
                  std::string_view code,
                  const Style& style) {
  if (!style.colour || text.empty()) {
    return std::string(text);
  }
  return "\x1b[" + std::string(code) + "m" + std::string(text) + "\x1b[0m";
}

// For text that goes into a line without Fit: it passes through the same TextCharacters, but is
// neither cut nor padded.
std::string Shown(std::string_view text, const Style& style) {
  std::string shown;
  for (const std::string& character : TextCharacters(text, style.utf8)) {
    shown += character;
  }
  return shown;
}

// `text` in exactly `width` columns: cut with a mark, or padded on the
// right (or on the left, for numbers).
std::string Fit(std::string_view text,
                int width,
                const Style& style,
                bool right = false) {
  // The width is counted in entries of TextCharacters, not in bytes, so a character of several
  // bytes takes one column. `width` must be at least 1, as a cut text gives up its last column to
  // the mark: "Jonathan" in 5 columns becomes "Jona~" without UTF-8.
  std::vector<std::string> characters = TextCharacters(text, style.utf8);
  if (static_cast<int>(characters.size()) > width) {
    characters.resize(static_cast<std::size_t>(width));
    characters.back() = style.utf8 ? "…" : "~";
  }
  std::string fitted;
  for (const std::string& character : characters) {
    fitted += character;
  }
  // The cut above leaves at most `width` characters, so this difference is never negative.
  const std::string padding(
      static_cast<std::size_t>(width - static_cast<int>(characters.size())),
      ' ');
  return right ? padding + fitted : fitted + padding;
}

// A line without its trailing blanks.
void Line(std::string& text, std::string_view line = {}) {
  // Blanks inside a painted text stay, because the line then ends in the reset code and not in a
  // blank.
  while (!line.empty() && line.back() == ' ') {
    line.remove_suffix(1);
  }
  text += line;
  text += '\n';
}

std::string KeysText(const std::vector<std::string>& keys) {
  std::string text;
  for (const std::string& key : keys) {
    text += (text.empty() ? "" : " ") + key;
  }
  return text.empty() ? "-" : text;
}

// Two tables, one line per student each. The first: progress, the last
// day with a result and the days since (marked "!" where there is none in
// the period), best and latest corrected speed and accuracy, the trend. The
// second: readiness for the final test and the three weakest keys.
void Overview(std::string& text,
              const std::vector<StudentHistory>& students,
              const Style& style,
              const Period& period) {
  // The slot's column holds the mark before the number.
  const auto slot_text = [&](const StudentHistory& student, bool idle) {
    // One column for the mark and three for the number fill the four columns that the slot has in
    // both tables.
    return (idle ? "!" : " ") +
           Fit(std::to_string(student.slot), 3, style, true);
  };
  const auto progress = [&](std::string_view slot, std::string_view name,
                            std::string_view done, std::string_view last,
                            std::string_view days, std::string_view best_speed,
                            std::string_view latest_speed,
                            std::string_view best_accuracy,
                            std::string_view latest_accuracy,
                            std::string_view trend) {
    Line(text,
         Fit(slot, 4, style, true) + " " + Fit(name, 16, style) + " " +
             Fit(done, 5, style) + " " + Fit(last, 10, style) + " " +
             Fit(days, 4, style, true) + " " + Fit(best_speed, 5, style, true) +
             " " + Fit(latest_speed, 6, style, true) + " " +
             Fit(best_accuracy, 5, style, true) + " " +
             Fit(latest_accuracy, 6, style, true) + " " + Fit(trend, 7, style));
  };
  // A row whose figures are unknown: the text says why, after the name.
  const auto note = [&](std::string_view slot, std::string_view name,
                        std::string_view before, std::string_view why,
                        int width) {
    // `width` is what the row has left of 77 columns. The name ends at column 22 with its blank;
    // the first table adds 6 for "Done" and leaves 49, the second adds nothing and leaves 55.
    Line(text, Fit(slot, 4, style, true) + " " + Fit(name, 16, style) + " " +
                   std::string(before) + Fit(why, width, style));
  };
  Line(text,
       Paint("Class overview: " + Plural(static_cast<int>(students.size()),
                                         "student", "students"),
             kBold, style));
  // The 44 blanks are the columns before the best speed: 4, 16, 5, 10 and 4 with a blank after
  // each. "Speed (CWPM) " is 13 wide, as are the two speed columns with their blanks, so
  // "Accuracy" starts above its own pair.
  Line(text, std::string(44, ' ') + "Speed (CWPM) Accuracy (%)");
  progress("Slot", "Student", "Done", "Last day", "Days", "best", "latest",
           "best", "latest", "Trend");
  std::vector<Summary> summaries;
  bool any_idle = false;
  for (const StudentHistory& student : students) {
    // A summary is stored for each student, even one whose row is cut short below, because the
    // later loops use the same index for `students` and `summaries`. The reference is good until
    // the next push_back.
    summaries.push_back(Summarise(student, period));
    const Summary& summary = summaries.back();
    const std::string done = summary.done
                                 ? std::to_string(*summary.done) + "/" +
                                       std::to_string(typing::kCourseItems)
                                 : "-";
    if (!summary.history_problem.empty()) {
      note(slot_text(student, false), student.name, Fit(done, 5, style) + " ",
           "history unreadable: " + summary.history_problem, 49);
      continue;
    }
    // This stands after the `continue`, so a student with an unreadable history is not marked idle
    // and does not bring up the "!" legend by itself.
    any_idle = any_idle || summary.idle;
    const std::string days =
        summary.days_since ? std::to_string(*summary.days_since) : "-";
    progress(slot_text(student, summary.idle), student.name, done,
             summary.last_active.empty() ? "-" : DateOf(summary.last_active),
             days, RateText(summary.best_speed), RateText(summary.latest_speed),
             RateText(summary.best_accuracy), RateText(summary.latest_accuracy),
             summary.trend);
  }
  if (any_idle) {
    Line(text, "! " + IdleText(period));
  }
  // Status problems are listed apart from the rows, so they appear for a student whose history is
  // unreadable as well.
  for (std::size_t i = 0; i < students.size(); ++i) {
    if (!summaries[i].status_problem.empty()) {
      Line(text, "Slot " + std::to_string(students[i].slot) + ": status file " +
                     summaries[i].status_problem + ".");
    }
  }

  Line(text);
  const auto final_row = [&](std::string_view slot, std::string_view name,
                             std::string_view best, std::string_view fewest,
                             std::string_view attempts, std::string_view passed,
                             std::string_view ready, std::string_view keys) {
    Line(text, Fit(slot, 4, style, true) + " " + Fit(name, 16, style) + " " +
                   Fit(best, 5, style, true) + " " +
                   Fit(fewest, 6, style, true) + " " +
                   Fit(attempts, 5, style, true) + " " + Fit(passed, 6, style) +
                   " " + Fit(ready, 7, style) + " " + Fit(keys, 17, style));
  };
  Line(text, "Final test (" + PassMarkText() + " passes), the latest " +
                 std::to_string(kReadinessResults) + " timed results:");
  Line(text, std::string(23, ' ') + "Best Fewest");
  final_row("Slot", "Student", "CWPM", "errors", "Tries", "Passed", "Ready",
            "Weakest keys");
  for (std::size_t i = 0; i < students.size(); ++i) {
    const StudentHistory& student = students[i];
    const Summary& summary = summaries[i];
    if (!summary.history_problem.empty()) {
      note(slot_text(student, false), student.name, "",
           "history unreadable: " + summary.history_problem, 55);
      continue;
    }
    const Readiness& readiness = summary.readiness;
    // The idle mark belongs to the first table, where its legend stands, so the slot is passed as
    // not idle here.
    final_row(
        slot_text(student, false), student.name, RateText(readiness.best_speed),
        readiness.fewest_errors ? std::to_string(*readiness.fewest_errors)
                                : "-",
        std::to_string(readiness.attempts), readiness.passed ? "yes" : "no",
        ReadyWord(readiness), KeysText(summary.weakest_keys));
  }
}

void Table(std::string& text,
           const std::vector<typing::HistoryRecord>& records,
           const Style& style) {
  // The name takes what the fixed columns leave: 28 at 80 columns or fewer, 40 from 92 on. The
  // fixed 52 include the blanks and four columns for "Pass"; change them together with the row
  // below.
  const int name_width = std::clamp(style.columns - kTableFixed, 28, 40);
  const auto row = [&](std::string_view date, std::string_view clock,
                       std::string_view result, std::string_view seconds,
                       std::string_view keys, std::string_view errors,
                       std::string_view wpm, std::string_view cwpm,
                       std::string passed) {
    // `passed` stands last and is not fitted, because it may already hold colour codes, which Fit
    // would count as text.
    Line(text, "  " + Fit(date, 10, style) + " " + Fit(clock, 5, style) + " " +
                   Fit(result, name_width, style) + " " +
                   Fit(seconds, 4, style, true) + " " +
                   Fit(keys, 5, style, true) + " " +
                   Fit(errors, 4, style, true) + " " +
                   Fit(wpm, 5, style, true) + " " + Fit(cwpm, 5, style, true) +
                   " " + passed);
  };
  row("Date", "Time", "Result", "Secs", "Keys", "Errs", "WPM", "CWPM", "Pass");
  // Older results are left out of the table, while the charts and the weak keys still get all the
  // records. The comparison keeps the unsigned subtraction from wrapping.
  const std::size_t first =
      records.size() > kTableResults ? records.size() - kTableResults : 0;
  for (std::size_t i = first; i < records.size(); ++i) {
    const typing::HistoryRecord& record = records[i];
    // A record without a verdict keeps the "-", which is different from a failed one.
    std::string passed = "-";
    if (record.passed) {
      passed = Paint(*record.passed ? "yes" : "no",
                     *record.passed ? kGreen : kRed, style);
    }
    row(DateOf(record.when), TimeOf(record.when), ResultName(record),
        record.seconds ? std::to_string(*record.seconds) : "-",
        std::to_string(record.keystrokes + record.errors),
        std::to_string(record.errors), RateText(record.words_per_minute),
        RateText(record.corrected_words_per_minute), passed);
  }
}

// One chart of a figure of the records that have it: the scale from the
// data, the personal best marked under its bar and the dates of the first
// and the last result drawn.
void ChartOf(std::string& text,
             std::string_view title,
             const std::vector<typing::HistoryRecord>& records,
             std::optional<float> (*figure)(const typing::HistoryRecord&),
             bool is_percent,
             std::string_view colour,
             const Style& style) {
  const int width = style.columns - kChartIndent - 1;
  const ChartData chart =
      ChartDataOf(records, figure, is_percent, static_cast<std::size_t>(width));
  // With no record that has this figure there is no chart, not even a title. The later front(),
  // back() and points[best] depend on this return.
  if (chart.points.empty()) {
    return;
  }
  const std::vector<Point>& points = chart.points;
  const std::size_t best = chart.best;
  Line(text);
  Line(text,
       "  " + std::string(title) + ", " +
           Plural(static_cast<int>(chart.values.size()), "result", "results") +
           ":");
  std::vector<std::string> rows =
      Chart(chart.values, chart.scale.bottom, chart.scale.top, style);
  // A byte offset, not a column: the label takes 6 bytes and the axis sign 3 in UTF-8 or 1 in
  // ASCII. Cutting a row here splits it just after the sign and never inside it.
  const std::size_t axis = kChartIndent - 1 + (style.utf8 ? 3 : 1);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    // The bars of a row follow the axis in the chart's colour; the last row
    // is the time axis. Trailing blanks go first, so that none stands inside
    // the colour.
    while (!rows[r].empty() && rows[r].back() == ' ') {
      rows[r].pop_back();
    }
    // The size check passes over rows that have no bar left after trimming, so no empty colour
    // codes are written.
    if (r + 1 < rows.size() && rows[r].size() > axis) {
      rows[r] =
          rows[r].substr(0, axis) + Paint(rows[r].substr(axis), colour, style);
    }
    Line(text, rows[r]);
  }
  // The best's mark under its bar, its text on whichever side has room.
  const std::string mark = style.utf8 ? "▲" : "^";
  const std::string note = "best " + RateText(points[best].value) + " on " +
                           Shown(DateOf(points[best].record->when), style);
  const int per = ColumnsPerResult(chart.values.size(), style);
  // The column of the middle of the best's bar, without its gap. With 4 columns per result the bar
  // is 3 wide, so index 2 gives 7 + 8 + 1 = 16.
  const int at = kChartIndent + static_cast<int>(best) * per +
                 (per > 2 ? per - 1 : per) / 2;
  const int note_width = static_cast<int>(note.size()) + 1;
  // The mark takes one column, then a blank and the note follow. If that would pass the right
  // edge, the note goes to the left of the mark, starting far enough back to keep the mark in
  // place. The max() keeps a negative count from turning into a huge length.
  if (at + 1 + note_width <= style.columns) {
    Line(text,
         std::string(static_cast<std::size_t>(at), ' ') + mark + " " + note);
  } else {
    Line(text,
         std::string(static_cast<std::size_t>(std::max(0, at - note_width)),
                     ' ') +
             note + " " + mark);
  }
  const std::string first = Shown(DateOf(points.front().record->when), style);
  const std::string last = Shown(DateOf(points.back().record->when), style);
  // The same length as the axis that Chart draws. Ten results at 4 columns make 40, which leaves
  // 20 between two dates of 10 characters; five results leave 0, and the dates are joined by "to"
  // instead.
  const int span = static_cast<int>(chart.values.size()) * per;
  // The two dates at the axis's ends where both fit with room between; a
  // date read from a damaged line may be shorter or longer than the other.
  const int between =
      span - static_cast<int>(first.size()) - static_cast<int>(last.size());
  if (between >= 2) {
    Line(text, std::string(kChartIndent, ' ') + first +
                   std::string(static_cast<std::size_t>(between), ' ') + last);
  } else {
    Line(text, std::string(kChartIndent, ' ') + first + " to " + last);
  }
}

void WeakKeyDrawing(std::string& text,
                    const std::vector<typing::HistoryRecord>& records,
                    const Style& style) {
  const std::vector<std::pair<std::string, int>> ranked = WeakKeys(records);
  if (ranked.empty()) {
    return;
  }
  // A key takes its name and two more columns whether it is weak or not, so the brackets never
  // shift the rest of the row. Names are compared exactly, so a ranked key is marked just when it
  // is spelled as in the rows below, or as "Enter" or "Space".
  const auto cell = [&](std::string_view key) {
    const bool weak =
        std::any_of(ranked.begin(), ranked.end(),
                    [&](const auto& entry) { return entry.first == key; });
    if (weak) {
      return Paint("[" + std::string(key) + "]", kRed, style);
    }
    return " " + std::string(key) + " ";
  };
  Line(text);
  Line(text, "  Weak keys (the keys due where errors were made):");
  const std::string_view rows[] = {"`1234567890-=", "QWERTYUIOP[]\\",
                                   "ASDFGHJKL;'", "ZXCVBNM,./"};
  for (int r = 0; r < 4; ++r) {
    // Each row starts two columns further right than the one above, at 4, 6, 8 and 10, like the
    // stagger of a keyboard.
    std::string line(static_cast<std::size_t>(4 + 2 * r), ' ');
    for (char key : rows[r]) {
      line += cell(std::string_view(&key, 1));
    }
    if (r == 2) {
      line += cell("Enter");
    }
    Line(text, line);
  }
  Line(text, std::string(16, ' ') + cell("Space"));
  std::string most = "  Missed most:";
  // The list stops at eight keys, though the drawing marks every ranked key it has. Here a ranked
  // key that the drawing lacks can still be named.
  for (std::size_t i = 0; i < ranked.size() && i < 8; ++i) {
    most += (i == 0 ? " " : ", ") + ranked[i].first + " " +
            std::to_string(ranked[i].second);
  }
  Line(text, most);
}

// Readiness for the final test, in a student's section.
void ReadinessLines(std::string& text, const Readiness& readiness) {
  Line(text,
       "  Final test: " + PassMarkText() + " passes; " +
           (readiness.attempts == 0
                ? std::string("not taken yet.")
                : Plural(readiness.attempts, "attempt", "attempts") +
                      (readiness.passed ? ", passed." : ", not passed.")));
  // This return also protects the line below, which reads `fewest_errors` without a check:
  // whenever `timed` is above 0, that value must be set.
  if (readiness.timed == 0) {
    Line(text, "    No timed result yet.");
    return;
  }
  Line(text, "    The latest " +
                 Plural(readiness.timed, "timed result", "timed results") +
                 ": best " + RateText(readiness.best_speed) + " CWPM, fewest " +
                 std::to_string(*readiness.fewest_errors) + " errors: " +
                 (readiness.ready() ? "ready." : "not ready yet."));
}

void Section(std::string& text,
             const StudentHistory& student,
             const Style& style,
             const Period& period) {
  const typing::HistoryReading& reading = student.reading;
  Line(text, Paint("Slot " + std::to_string(student.slot) + ": " +
                       Shown(student.name, style),
                   kBold, style));
  // A missing history is no error: it ends in the "no results" line below. The other two failures
  // are told here, and the section goes on with whatever records there are.
  switch (reading.disk) {
    case DiskResult::kOk:
    case DiskResult::kNotFound:
      break;
    case DiskResult::kTooLarge:
      Line(text, "  The history is too large to be read: a damaged file.");
      break;
    case DiskResult::kFailed:
      Line(text, "  The history could not be read.");
      break;
  }
  const std::vector<typing::HistoryRecord>& records = reading.records;
  if (records.empty()) {
    // An unreadable history has said so above: it need not be empty.
    if (HistoryProblem(reading).empty()) {
      // Results that exist but lie before the period are told apart from a student who has none.
      // This needs LimitResults to have filled `earlier` beforehand.
      Line(text, period.since && !student.earlier.empty()
                     ? "  No results from " + DateText(*period.since) + " on."
                     : "  No results yet.");
    }
  } else {
    // The last record is taken as the latest; the order is that of the reading, and nothing is
    // sorted here.
    const std::string& when = records.back().when;
    Line(text,
         "  " + Plural(static_cast<int>(records.size()), "result", "results") +
             (when.empty() ? "."
                           : "; the latest on " + Shown(DateOf(when), style) +
                                 " at " + Shown(TimeOf(when), style) + "."));
  }
  if (reading.skipped_lines > 0) {
    Line(text, "  " +
                   Plural(reading.skipped_lines, "damaged line was",
                          "damaged lines were") +
                   " skipped.");
  }
  if (reading.lost_results > 0) {
    Line(text, "  " + Plural(reading.lost_results, "result", "results") +
                   " could not be written to the history (a disk error).");
  }
  if (reading.full) {
    Line(text, "  The history is full: newer results are not kept.");
  }
  // This line appears even when no result is left to show. `earlier` also holds records whose day
  // could not be read, so they are in its count.
  if (period.since) {
    Line(text, "  Results from " + DateText(*period.since) + " on" +
                   (student.earlier.empty()
                        ? std::string(".")
                        : "; " +
                              Plural(static_cast<int>(student.earlier.size()),
                                     "earlier one is", "earlier ones are") +
                              " not shown."));
  }
  const Summary summary = Summarise(student, period);
  if (!summary.status_problem.empty()) {
    Line(text, "  The status file " +
                   Shown(typing::FilesOfSlot(student.slot).status, style) +
                   ": " + summary.status_problem + ".");
  }
  // Readiness is left out where the history has a problem, since its figures would rest on an
  // incomplete reading.
  if (summary.history_problem.empty()) {
    ReadinessLines(text, summary.readiness);
  }
  if (records.empty()) {
    return;
  }
  Line(text);
  Table(text, records, style);
  ChartOf(text, "Corrected speed in words per minute", records, Speed, false,
          kGreen, style);
  ChartOf(text, "Accuracy in percent of keystrokes", records, Accuracy, true,
          kCyan, style);
  WeakKeyDrawing(text, records, style);
  // The suggestion is worked out from the whole student, not just from `records`; an empty one
  // adds no line.
  if (const std::string suggestion = PracticeSuggestion(student);
      !suggestion.empty()) {
    Line(text, "  " + suggestion);
  }
}

// A chart's mark: whole numbers where the scale's ends and middle are, else
// one decimal.
std::string ChartMark(float value, float bottom, float top) {
  // The three marks of a chart share one form, because the same ends are passed for each. From 0
  // to 50 the middle is 25 and all are whole; from 0 to 25 it is 12.5, so all get a decimal.
  const float middle = (bottom + top) / 2;
  const bool whole = std::floor(middle) == middle &&
                     std::floor(bottom) == bottom && std::floor(top) == top;
  return MarkText(value,
                  {.bottom = bottom, .top = top, .step = whole ? 1.0f : 0.0f});
}

}  // namespace

// Returns the chosen students in slot order, or all of them for an empty `who`. A slot out of
// range, an unreadable roster or no match gives an empty list with `error` set. A history or
// status file that fails does not drop its student: the result stays in the readings for the
// report to tell.
std::vector<StudentHistory> LoadStudents(Disk& disk,
                                         std::string_view who,
                                         LoadError& error) {
  error = {};
  typing::Roster roster;
  std::vector<StudentHistory> students;
  const std::string wanted(Trim(who));
  // A text of digits means a slot, even if a student has that name. The test for empty is needed
  // because all_of is true for an empty text.
  const bool by_slot = !wanted.empty() &&
                       std::all_of(wanted.begin(), wanted.end(),
                                   [](char c) { return c >= '0' && c <= '9'; });
  int slot_wanted = 0;
  if (by_slot) {
    const auto [end, failure] = std::from_chars(
        wanted.data(), wanted.data() + wanted.size(), slot_wanted);
    // Digits too many for an int fail in from_chars and get the same message as slot 0. Leading
    // zeros do no harm: "007" is slot 7.
    if (failure != std::errc{} || slot_wanted < 1 ||
        slot_wanted > typing::kSlots) {
      error = {LoadError::Kind::kSlotOutOfRange,
               "slot " + wanted + " is no roster slot: slots are numbered 1 " +
                   "to " + std::to_string(typing::kSlots)};
      return students;
    }
  }
  // Just kFailed ends the load; after another result the roster is used as ReadRoster left it.
  if (typing::ReadRoster(disk, roster) == DiskResult::kFailed) {
    error = {LoadError::Kind::kUnreadable,
             "the roster (\"students\") could not be read"};
    return students;
  }
  for (int slot = 1; slot <= typing::kSlots; ++slot) {
    if (!roster.Occupied(slot)) {
      continue;
    }
    // The loop does not stop at a match, so each student whose name matches is loaded.
    const bool chosen =
        wanted.empty() || (by_slot ? slot_wanted == slot
                                   : SameFileName(roster.Name(slot), wanted));
    if (!chosen) {
      continue;
    }
    const typing::SlotFiles files = typing::FilesOfSlot(slot);
    StudentHistory student{.slot = slot,
                           .name = roster.Name(slot),
                           .reading = typing::ReadHistory(disk, files.history)};
    student.status_reading =
        typing::ReadStatusFile(disk, files.status, student.status);
    student.status_read = student.status_reading.disk == DiskResult::kOk;
    students.push_back(std::move(student));
  }
  // An empty roster with no one asked for is not an error; ReportText has its own line for that.
  if (students.empty() && !wanted.empty()) {
    error = {LoadError::Kind::kNotEnrolled,
             by_slot ? "no student is enrolled in slot " + wanted
                     : "no enrolled student is named \"" + wanted + "\""};
  }
  return students;
}

// Returns kChartRows rows from the top down and then the time axis, without colour or line ends.
// ChartOf relies on the axis being the last one.
std::vector<std::string> Chart(const std::vector<float>& values,
                               float bottom,
                               float top,
                               const Style& style) {
  static const std::string_view kEighths[] = {" ", "▁", "▂", "▃", "▄",
                                              "▅", "▆", "▇", "█"};
  const auto width =
      static_cast<std::size_t>(std::max(10, style.columns - kChartIndent - 1));
  // At one column per result no more than `width` fit, so the oldest are dropped.
  const std::size_t first = values.size() > width ? values.size() - width : 0;
  const int per = ColumnsPerResult(values.size() - first, style);
  // From 3 columns on, the last is a gap: 4 make a bar of 3, 3 a bar of 2. With 1 or 2 the bars
  // touch.
  const int bar = per > 2 ? per - 1 : per;
  const std::string gap(static_cast<std::size_t>(per - bar), ' ');
  const float span = top - bottom;
  // The mark is set to the right in 5 columns, or cut to 5, and a blank follows. With the axis
  // sign that makes kChartIndent columns.
  const auto label = [&](std::string text) {
    return std::string(5 - std::min<std::size_t>(text.size(), 5), ' ') +
           text.substr(0, 5) + " ";
  };
  std::vector<std::string> rows;
  for (int r = 0; r < kChartRows; ++r) {
    // The top row's upper edge is `top`, the middle row's the middle of the
    // scale; the axis below the last row is `bottom`.
    const bool marked = r == 0 || r == kChartRows / 2;
    std::string row =
        label(!marked  ? ""
              : r == 0 ? ChartMark(top, bottom, top)
                       : ChartMark((top + bottom) / 2, bottom, top));
    if (style.utf8) {
      row += marked ? "┤" : "│";
    } else {
      row += marked ? "+" : "|";
    }
    // This row covers the share of the scale from `low` to `low` + 1 rows.
    const int low = kChartRows - 1 - r;
    for (std::size_t i = first; i < values.size(); ++i) {
      // The bar's height in rows. Values outside the scale are held to its ends, and a scale
      // without height gives 0 instead of a division by zero.
      const float scaled =
          span > 0
              ? std::clamp((values[i] - bottom) / span, 0.0f, 1.0f) * kChartRows
              : 0;
      // How much of this row the bar fills, in eighths. A height of 2.4 rows fills the lowest two
      // rows with 8 each, the third with 3 (0.4 * 8 = 3.2, rounded), and those above with 0. In
      // ASCII that 3 is drawn as ".", while half a row or more is "#".
      const int eighths = static_cast<int>(std::lround(
          std::clamp(scaled - static_cast<float>(low), 0.0f, 1.0f) * 8.0f));
      for (int column = 0; column < bar; ++column) {
        if (style.utf8) {
          row += kEighths[eighths];
        } else {
          row += eighths >= 4 ? "#" : eighths > 0 ? "." : " ";
        }
      }
      row += gap;
    }
    rows.push_back(row);
  }
  std::string axis = label(ChartMark(bottom, bottom, top));
  axis += style.utf8 ? "└" : "+";
  // The axis runs under the gaps too, including the one after the last bar.
  const std::size_t length =
      (values.size() - first) * static_cast<std::size_t>(per);
  for (std::size_t i = 0; i < length; ++i) {
    axis += style.utf8 ? "─" : "-";
  }
  rows.push_back(axis);
  return rows;
}

// Students appear in the order given and with the records they hold, so LimitResults and
// SortStudents have to run before this if they are wanted. Blank lines stand between the parts,
// with none before the first or after the last section.
std::string ReportText(const std::vector<StudentHistory>& students,
                       const Style& style,
                       bool overview,
                       const Period& period) {
  std::string text;
  if (students.empty()) {
    Line(text, "No students are enrolled.");
    return text;
  }
  if (overview) {
    Overview(text, students, style, period);
    Line(text);
  }
  for (std::size_t i = 0; i < students.size(); ++i) {
    if (i > 0) {
      Line(text);
    }
    Section(text, students[i], style, period);
  }
  return text;
}

}  // namespace qw::report
