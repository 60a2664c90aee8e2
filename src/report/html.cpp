// The report as one web page: its own style sheet and inline SVG charts, no
// script and nothing fetched, laid out for A4 paper as well as a screen.

#include <algorithm>
#include <cmath>

#include "report/fields.h"
#include "typing/course_state.h"
#include "typing/status_file.h"

namespace qw::report {
namespace {

// Results drawn in a chart of the page, the latest.
constexpr std::size_t kPageChartResults = 200;

// The chart's drawing area within its 640 x 230 view box.
constexpr float kLeft = 48;
// In view box units the plot is 580 wide, so five points stand 145 apart, at 48, 193, 338, 483 and
// 628.
constexpr float kRight = 628;
// Room above the top for the best's label.
constexpr float kTop = 26;
// SVG counts y downwards, so the bottom is the larger number. The scale spans 164 units, and the
// 40 below it hold the dates.
constexpr float kBottom = 190;

// clang-format off
constexpr std::string_view kHead =
    "<!DOCTYPE html>\n"
    "<html lang=\"en\">\n"
    "<head>\n"
    "<meta charset=\"utf-8\">\n"
    "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
    "<title>Quillowick: class report</title>\n"
    "<style>\n"
    "@page { size: A4; margin: 14mm; }\n"
    "body { font: 10pt/1.4 \"DejaVu Sans\", Verdana, sans-serif; color: #111;\n"
    "       max-width: 182mm; margin: 1em auto; padding: 0 1em; }\n"
    "h1 { font-size: 17pt; margin: 0 0 .4em; }\n"
    "h2 { font-size: 13pt; border-bottom: 1px solid #888; margin: 0 0 .4em; }\n"
    "table { border-collapse: collapse; width: 100%; margin: .5em 0 1em; }\n"
    "table { font-size: 9pt; }\n"
    "th, td { padding: 2px 5px; text-align: left; border-bottom: 1px solid #ddd;\n"
    "         white-space: nowrap; }\n"
    "td.text { white-space: normal; overflow-wrap: anywhere; }\n"
    "th { background: #eee; white-space: normal; vertical-align: bottom; }\n"
    "td.n, th.n { text-align: right; }\n"
    "section.student { break-before: page; page-break-before: always; }\n"
    "figure { margin: .6em 0 1em; break-inside: avoid; page-break-inside: avoid; }\n"
    "figcaption { font-weight: bold; margin-bottom: .2em; }\n"
    "svg { display: block; width: 100%; height: auto; }\n"
    "svg text { font: 11px \"DejaVu Sans\", Verdana, sans-serif; fill: #333; }\n"
    ".grid { stroke: #ccc; stroke-width: 1; } .axis { stroke: #333; stroke-width: 1; }\n"
    ".line { fill: none; stroke-width: 2; } .speed .line, .speed .point { stroke: #1a7f37; }\n"
    ".accuracy .line, .accuracy .point { stroke: #0969da; }\n"
    ".point { fill: #fff; stroke-width: 2; } .best { fill: #d4a000; }\n"
    "rect.key { fill: #f4f4f4; stroke: #999; } rect.key.weak { stroke: #a00; }\n"
    ".key text { fill: #222; }\n"
    ".notes { color: #555; } .none { color: #777; font-style: italic; }\n"
    "td.idle { color: #a00; font-weight: bold; } td.problem { color: #a00; }\n"
    // On paper the overview takes the first page and each student one page
    // of their own: the charts and the keyboard drawn to fixed heights that
    // leave room for the table of ten results.
    "@media print {\n"
    "  body { max-width: none; margin: 0; padding: 0; font-size: 9pt; }\n"
    "  section.student { break-inside: avoid; page-break-inside: avoid; }\n"
    "  figure { margin: .2em 0 .4em; }\n"
    "  section.student svg.chart { height: 50mm; }\n"
    "  section.student .keyboard svg { height: 44mm; }\n"
    "  th, td { padding: 1px 4px; }\n"
    "}\n"
    "</style>\n"
    "</head>\n"
    "<body>\n";
// clang-format on

std::string Cell(std::string_view text, bool number = false) {
  // The text is escaped here, so callers pass it raw: text already escaped would come out with its
  // references doubled. The flag only picks the right-aligned class and does not check that the
  // text is a number.
  return std::string(number ? "<td class=\"n\">" : "<td>") + HtmlText(text) +
         "</td>";
}

// A cell of a text that may be long (a name), free to wrap.
std::string TextCell(std::string_view text) {
  // The "text" class undoes the nowrap that the style sheet sets for table cells, so a long name
  // cannot push the table off the paper.
  return "<td class=\"text\">" + HtmlText(text) + "</td>";
}

// The first cells of an overview row: the slot, and the name as a link to
// the student's section.
std::string StudentCells(const StudentHistory& student) {
  // The link target must stay the same as the id that Section writes, "slot-3" for slot 3, or the
  // link leads nowhere.
  return Cell(std::to_string(student.slot), true) +
         "<td class=\"text\"><a href=\"#slot-" + std::to_string(student.slot) +
         "\">" + HtmlText(student.name) + "</a></td>";
}

// One cell stands in for the rest of the row, so `columns` must be the number of cells the caller
// then leaves out. It has to change with the table's header.
std::string ProblemCell(const std::string& problem, int columns) {
  return "<td class=\"problem\" colspan=\"" + std::to_string(columns) +
         "\">history unreadable: " + HtmlText(problem) + "</td>";
}

// Two tables, as the text has them: progress and the week, then readiness
// for the final test and the weak keys.
void Overview(std::string& html,
              const std::vector<StudentHistory>& students,
              const Period& period) {
  // Ten columns: two from StudentCells, one for the items done and seven from the history. That
  // seven is the span given to ProblemCell below.
  html +=
      "<table class=\"overview\">\n<thead><tr><th class=\"n\">Slot</th>"
      "<th>Student</th><th>Done</th><th>Last day</th>"
      "<th class=\"n\">Days since</th>"
      "<th class=\"n\">Best CWPM</th><th class=\"n\">Latest CWPM</th>"
      "<th class=\"n\">Best accuracy</th><th class=\"n\">Latest accuracy</th>"
      "<th>Trend</th></tr></thead>\n<tbody>\n";
  // One summary for each student, in the same order. The status notes and the second table look
  // them up by the student's index, so nothing may be skipped or sorted here.
  std::vector<Summary> summaries;
  bool any_idle = false;
  const auto percent = [](const std::optional<float>& rate) {
    return rate ? RateText(rate) + " %" : "-";
  };
  // The summary is stored before the row can be cut short, which keeps the indexes in step even
  // for an unreadable history. The reference to the last element holds only until the next
  // push_back, so it must not outlive the pass.
  for (const StudentHistory& student : students) {
    summaries.push_back(Summarise(student, period));
    const Summary& summary = summaries.back();
    // The items done come from the status file, not from the history, so this cell is filled even
    // where the history cannot be read.
    html += "<tr>" + StudentCells(student) +
            Cell(summary.done ? std::to_string(*summary.done) + " of " +
                                    std::to_string(typing::kCourseItems)
                              : "-");
    // Leaving here also passes over the idle flag, so a student whose history is unreadable
    // neither gets the "!" mark nor brings up the note that explains it.
    if (!summary.history_problem.empty()) {
      html += ProblemCell(summary.history_problem, 7) + "</tr>\n";
      continue;
    }
    any_idle = any_idle || summary.idle;
    const std::string days =
        summary.days_since ? std::to_string(*summary.days_since) : "-";
    // The idle cell is written by hand because Cell has no such class. `days` holds digits or a
    // dash, so it needs no escaping.
    html +=
        Cell(summary.last_active.empty() ? "-" : DateOf(summary.last_active)) +
        (summary.idle ? "<td class=\"n idle\">! " + days + "</td>"
                      : Cell(days, true)) +
        Cell(RateText(summary.best_speed), true) +
        Cell(RateText(summary.latest_speed), true) +
        Cell(percent(summary.best_accuracy), true) +
        Cell(percent(summary.latest_accuracy), true) + Cell(summary.trend) +
        "</tr>\n";
  }
  html += "</tbody>\n</table>\n";
  // The explanation appears once, and only if a row above carries the mark.
  if (any_idle) {
    html += "<p class=\"notes idle\">! " + IdleText(period) + "</p>\n";
  }
  // Status file problems stand under the table and not in the row, because the history's figures
  // can still be good when the status file is not.
  for (std::size_t i = 0; i < students.size(); ++i) {
    if (!summaries[i].status_problem.empty()) {
      html += "<p class=\"notes\">Slot " + std::to_string(students[i].slot) +
              ": status file " + HtmlText(summaries[i].status_problem) +
              ".</p>\n";
    }
  }
  // The number of timed results in two of the headings comes from kReadinessResults, so the
  // headings follow a change of that constant.
  html += "<h2>Final test: " + PassMarkText() +
          " passes</h2>\n"
          "<table class=\"readiness\">\n<thead><tr><th class=\"n\">Slot</th>"
          "<th>Student</th><th class=\"n\">Best CWPM, latest " +
          std::to_string(kReadinessResults) +
          " timed</th><th class=\"n\">Fewest errors, latest " +
          std::to_string(kReadinessResults) +
          " timed</th><th class=\"n\">Final test attempts</th>"
          "<th>Passed</th><th>Ready</th><th>Weakest keys</th></tr></thead>\n"
          "<tbody>\n";
  for (std::size_t i = 0; i < students.size(); ++i) {
    const Summary& summary = summaries[i];
    html += "<tr>" + StudentCells(students[i]);
    // Six cells are replaced here, against seven in the first table, since this one has no column
    // that comes from the status file.
    if (!summary.history_problem.empty()) {
      html += ProblemCell(summary.history_problem, 6) + "</tr>\n";
      continue;
    }
    const Readiness& readiness = summary.readiness;
    // The names are joined raw, as in "F G D", and escaped once when the whole text goes through
    // Cell.
    std::string keys;
    for (const std::string& key : summary.weakest_keys) {
      keys += (keys.empty() ? "" : " ") + key;
    }
    // The test is whether a fewest count exists, not whether it is above zero: a faultless result
    // shows "0", and the dash is kept for no timed result.
    html +=
        Cell(RateText(readiness.best_speed), true) +
        Cell(readiness.fewest_errors ? std::to_string(*readiness.fewest_errors)
                                     : "-",
             true) +
        Cell(std::to_string(readiness.attempts), true) +
        Cell(readiness.passed ? "yes" : "no") + Cell(ReadyWord(readiness)) +
        Cell(keys.empty() ? "-" : keys) + "</tr>\n";
  }
  html += "</tbody>\n</table>\n";
}

void Results(std::string& html,
             const std::vector<typing::HistoryRecord>& records) {
  html +=
      "<table class=\"results\">\n<thead><tr><th>Date</th><th>Time</th>"
      "<th>Result</th><th class=\"n\">Seconds</th><th class=\"n\">Keys</th>"
      "<th class=\"n\">Errors</th><th class=\"n\">WPM</th>"
      "<th class=\"n\">CWPM</th><th>Passed</th></tr></thead>\n<tbody>\n";
  // Only the latest results are listed, oldest first. With a limit of ten, 25 records start at
  // index 15. The sizes are unsigned, so they are compared before subtracting: 4 - 10 would wrap
  // to a huge index.
  const std::size_t first =
      records.size() > kTableResults ? records.size() - kTableResults : 0;
  for (std::size_t i = first; i < records.size(); ++i) {
    const typing::HistoryRecord& record = records[i];
    // The Keys column is the sum of two counts: 300 keystrokes and 6 errors show as 306. `passed`
    // has three states, so it is tested for a value first and then read; testing the optional
    // alone would show a failed result as "yes".
    html += "<tr>" + Cell(DateOf(record.when)) + Cell(TimeOf(record.when)) +
            TextCell(ResultName(record)) +
            Cell(record.seconds ? std::to_string(*record.seconds) : "-", true) +
            Cell(std::to_string(record.keystrokes + record.errors), true) +
            Cell(std::to_string(record.errors), true) +
            Cell(RateText(record.words_per_minute), true) +
            Cell(RateText(record.corrected_words_per_minute), true) +
            Cell(record.passed ? (*record.passed ? "yes" : "no") : "-") +
            "</tr>\n";
  }
  html += "</tbody>\n</table>\n";
}

// A line chart of a figure: the scale's marks as grid lines, the dates of
// the first, middle and last result under the axis, every result a point
// that carries its value and time stamp, the personal best filled and
// labelled.
void ChartOf(std::string& html,
             std::string_view kind,
             std::string_view title,
             const std::vector<typing::HistoryRecord>& records,
             std::optional<float> (*figure)(const typing::HistoryRecord&),
             bool is_percent) {
  // The points hold pointers into `records`, which must therefore stay unchanged while the chart
  // is drawn. `points` and `values` run in parallel and share their indexes, `best` among them.
  const ChartData chart =
      ChartDataOf(records, figure, is_percent, kPageChartResults);
  // Leaving before any markup is written avoids an empty figure. The code below relies on at least
  // one point: it reads points[best] and index 0.
  if (chart.points.empty()) {
    return;
  }
  const std::vector<Point>& points = chart.points;
  const std::size_t best = chart.best;
  // Points are spaced evenly by their order, not by their dates. A single point goes to the
  // middle, at 338, because the general formula would divide by zero.
  const auto x = [&](std::size_t i) {
    return points.size() == 1
               ? (kLeft + kRight) / 2
               : kLeft + (kRight - kLeft) * static_cast<float>(i) /
                             static_cast<float>(points.size() - 1);
  };
  // On a scale from 10 to 30, a value of 25 lies at 190 - 164 * 15 / 20 = 67. The scale's top must
  // be above its bottom, or this divides by zero.
  const auto y = [&](float value) {
    return kBottom - (kBottom - kTop) * (value - chart.scale.bottom) /
                         (chart.scale.top - chart.scale.bottom);
  };
  // `kind` and `title` go in unescaped, which is right only for fixed texts such as those Section
  // passes. Text from a file would have to go through HtmlText first.
  html += "<figure class=\"chart " + std::string(kind) + "\">\n<figcaption>" +
          std::string(title) + ", " +
          Plural(static_cast<int>(points.size()), "result", "results") +
          "</figcaption>\n";
  // The data attributes give the scale's two ends and their y positions, enough to work a value
  // back from a point's place in the drawing.
  html += "<svg class=\"chart " + std::string(kind) +
          "\" viewBox=\"0 0 640 230\" data-bottom=\"" +
          RateText(chart.scale.bottom) + "\" data-top=\"" +
          RateText(chart.scale.top) + "\" data-y-bottom=\"" +
          RateText(kBottom) + "\" data-y-top=\"" + RateText(kTop) +
          "\" role=\"img\" aria-label=\"" + std::string(title) + "\">\n";
  // A scale from 10 to 30 with a step of 5 gives 4 steps and so 5 lines, as the loop includes both
  // ends. Rounding matters: the division may come out just under 4, and cutting it off would lose
  // the top line.
  const int marks = static_cast<int>(
      std::lround((chart.scale.top - chart.scale.bottom) / chart.scale.step));
  for (int m = 0; m <= marks; ++m) {
    // Each mark is worked out from the bottom, not by adding to the one before, so rounding errors
    // do not pile up towards the top.
    const float value =
        chart.scale.bottom + chart.scale.step * static_cast<float>(m);
    const std::string at = RateText(y(value));
    // The first line is the bottom of the scale and is drawn as the axis. The text sits 4 units
    // below its line because y sets the baseline, which brings the figures about level with it.
    html += "<line class=\"" + std::string(m == 0 ? "axis" : "grid") +
            "\" x1=\"" + RateText(kLeft) + "\" x2=\"" + RateText(kRight) +
            "\" y1=\"" + at + "\" y2=\"" + at +
            "\"/><text class=\"mark\" x=\"" + RateText(kLeft - 6) + "\" y=\"" +
            RateText(y(value) + 4) + "\" text-anchor=\"end\">" +
            MarkText(value, chart.scale) + "</text>\n";
  }
  html += "<line class=\"axis\" x1=\"" + RateText(kLeft) + "\" x2=\"" +
          RateText(kLeft) + "\" y1=\"" + RateText(kTop) + "\" y2=\"" +
          RateText(kBottom) + "\"/>\n";
  // The size checks keep an index from appearing twice, which would print one date over another:
  // one point gives 0, two give 0 and 1, five give 0, 2 and 4.
  std::vector<std::size_t> dated = {0};
  if (points.size() > 2) {
    dated.push_back(points.size() / 2);
  }
  if (points.size() > 1) {
    dated.push_back(points.size() - 1);
  }
  for (std::size_t i : dated) {
    // The outer dates are anchored so that they grow inwards and stay inside the drawing. A single
    // point is both first and last, and the first test wins.
    const char* anchor = i == 0                   ? "start"
                         : i + 1 == points.size() ? "end"
                                                  : "middle";
    html += "<text class=\"date\" x=\"" + RateText(x(i)) + "\" y=\"" +
            RateText(kBottom + 18) + "\" text-anchor=\"" + anchor + "\">" +
            HtmlText(DateOf(points[i].record->when)) + "</text>\n";
  }
  // With one point the line has no length and nothing of it shows; the circle drawn next is then
  // the whole chart.
  std::string line;
  for (std::size_t i = 0; i < points.size(); ++i) {
    line += (i == 0 ? "" : " ") + RateText(x(i)) + "," +
            RateText(y(chart.values[i]));
  }
  html += "<polyline class=\"line\" points=\"" + line + "\"/>\n";
  // SVG paints in document order, so the circles must come after the line for their fill to cover
  // it. The time stamp comes from a file and is escaped in both places, the attribute and the
  // title.
  for (std::size_t i = 0; i < points.size(); ++i) {
    const std::string& when = points[i].record->when;
    html += "<circle class=\"point" + std::string(i == best ? " best" : "") +
            "\" cx=\"" + RateText(x(i)) + "\" cy=\"" +
            RateText(y(chart.values[i])) + "\" r=\"" + (i == best ? "5" : "3") +
            "\" data-value=\"" + RateText(chart.values[i]) + "\" data-when=\"" +
            HtmlText(when) + "\"><title>" + HtmlText(DateOf(when)) + " " +
            HtmlText(TimeOf(when)) + ": " + RateText(chart.values[i]) +
            "</title></circle>\n";
  }
  // The best's label stands over its point, on the side that has room.
  const bool left = x(best) > (kLeft + kRight) / 2;
  // In the right half the label ends 8 units before the point, otherwise it starts 8 after it. A
  // best at the very top of the scale has its label at 26 - 9 = 17, within the room kept above the
  // plot.
  html += "<text class=\"best-label\" x=\"" +
          RateText(x(best) + (left ? -8.0f : 8.0f)) + "\" y=\"" +
          RateText(y(chart.values[best]) - 9) + "\" text-anchor=\"" +
          (left ? "end" : "start") + "\">best " + RateText(chart.values[best]) +
          " on " + HtmlText(DateOf(points[best].record->when)) + "</text>\n";
  html += "</svg>\n</figure>\n";
}

// The keyboard drawing: each key a box, a weak key shaded by how often it
// was missed, with the count under its name.
void Keyboard(std::string& html,
              const std::vector<typing::HistoryRecord>& records) {
  // The list comes sorted with the most missed first, so the first count is the largest and serves
  // as the measure for the shading. Without weak keys neither the drawing nor the line under it is
  // written.
  const std::vector<std::pair<std::string, int>> ranked = WeakKeys(records);
  if (ranked.empty()) {
    return;
  }
  const int most = ranked.front().second;
  struct KeyBox {
    std::string name;
    float x, y, width;
  };
  // The boxes are 40 wide with a gap of 4, and each row starts 20 further right than the one
  // above. The Enter key takes the place after the apostrophe, from 534 to 618, inside the 640 of
  // the view box.
  std::vector<KeyBox> keys;
  // These names must be spelt as WeakKeys gives them, letters as capitals and other keys by their
  // unshifted character. A name without a box here is not drawn, though it may still appear in the
  // line under the drawing.
  const std::string_view rows[] = {"`1234567890-=", "QWERTYUIOP[]\\",
                                   "ASDFGHJKL;'", "ZXCVBNM,./"};
  for (int r = 0; r < 4; ++r) {
    const float left = 10.0f + 20.0f * static_cast<float>(r);
    float at = left;
    for (char key : rows[r]) {
      keys.push_back({std::string(1, key), at, 10.0f + 44.0f * r, 40});
      at += 44;
    }
    if (r == 2) {
      keys.push_back({"Enter", at, 10.0f + 44.0f * r, 84});
    }
  }
  // The space bar lies one row step below the fourth row, at 142 + 44 = 186, and ends at 226 of
  // the 236 units of height.
  keys.push_back({"Space", 186, 186, 260});
  html +=
      "<figure class=\"keyboard\">\n<figcaption>Weak keys (the keys due "
      "where errors were made)</figcaption>\n<svg viewBox=\"0 0 640 236\" "
      "role=\"img\" aria-label=\"Weak keys on a keyboard\">\n";
  for (const KeyBox& key : keys) {
    const auto found = std::find_if(
        ranked.begin(), ranked.end(),
        [&](const auto& entry) { return entry.first == key.name; });
    const int missed = found == ranked.end() ? 0 : found->second;
    std::string fill;
    // With 10 as the highest count, a key missed 3 times gets 230 - 45 = 185 and the most missed
    // one gets 80. Multiplying before dividing matters in whole numbers, as 3 / 10 alone would be
    // 0.
    if (missed > 0) {
      // From a light to a strong red by the share of the most missed.
      const int shade = 230 - 150 * missed / std::max(most, 1);
      // The colour has to be a style: the style sheet's rule for rect.key would override a plain
      // fill attribute.
      fill = " style=\"fill: rgb(255," + std::to_string(shade) + "," +
             std::to_string(shade) + ")\"";
    }
    // The names include characters with a meaning in markup, such as the apostrophe, so they are
    // escaped as attribute and as text. The count in data-missed is written for keys never missed
    // too, as 0.
    html += "<g class=\"key" + std::string(missed > 0 ? " weak" : "") +
            "\" data-key=\"" + HtmlText(key.name) + "\" data-missed=\"" +
            std::to_string(missed) + "\"><rect class=\"key" +
            (missed > 0 ? " weak" : "") + "\" x=\"" + RateText(key.x) +
            "\" y=\"" + RateText(key.y) + "\" width=\"" + RateText(key.width) +
            "\" height=\"40\" rx=\"4\"" + fill + "/><text x=\"" +
            RateText(key.x + key.width / 2) + "\" y=\"" + RateText(key.y + 17) +
            "\" text-anchor=\"middle\">" + HtmlText(key.name) + "</text>";
    if (missed > 0) {
      html += "<text x=\"" + RateText(key.x + key.width / 2) + "\" y=\"" +
              RateText(key.y + 33) + "\" text-anchor=\"middle\">" +
              std::to_string(missed) + "</text>";
    }
    html += "</g>\n";
  }
  html += "</svg>\n</figure>\n";
  std::string most_missed;
  // At most eight keys are named, in the ranked order, for example "F 12, G 7".
  for (std::size_t i = 0; i < ranked.size() && i < 8; ++i) {
    most_missed += (i == 0 ? "" : ", ") + HtmlText(ranked[i].first) + " " +
                   std::to_string(ranked[i].second);
  }
  html += "<p class=\"missed\">Missed most: " + most_missed + "</p>\n";
}

void Section(std::string& html,
             const StudentHistory& student,
             const Period& period) {
  // `records` holds the results of the period asked for, and `student.earlier` those before it.
  // The table, the charts and the keyboard below are drawn from `records` alone.
  const typing::HistoryReading& reading = student.reading;
  const std::vector<typing::HistoryRecord>& records = reading.records;
  html += "<section class=\"student\" id=\"slot-" +
          std::to_string(student.slot) + "\">\n<h2>Slot " +
          std::to_string(student.slot) + ": <span class=\"name\">" +
          HtmlText(student.name) + "</span></h2>\n<p class=\"notes\">";
  if (records.empty()) {
    // An unreadable history says so below: it need not be empty.
    if (HistoryProblem(reading).empty()) {
      // A student who has only older results is told that none fall in the period, since "No
      // results yet" would be untrue.
      html += period.since && !student.earlier.empty()
                  ? "No results from " + DateText(*period.since) + " on."
                  : "No results yet.";
    }
  } else {
    html += Plural(static_cast<int>(records.size()), "result", "results");
    // The records run from oldest to latest, so the last one is the latest. A record may lack a
    // time stamp, and then only the count is given.
    if (!records.back().when.empty()) {
      html += "; the latest on " + HtmlText(DateOf(records.back().when)) +
              " at " + HtmlText(TimeOf(records.back().when));
    }
    html += ".";
  }
  if (reading.disk == DiskResult::kTooLarge) {
    html += " The history is too large to be read: a damaged file.";
  } else if (reading.disk == DiskResult::kFailed) {
    html += " The history could not be read.";
  }
  // This note and the two after it are independent of each other, so one history can show several.
  // Each begins with a space because it continues the same paragraph.
  if (reading.skipped_lines > 0) {
    html += " <span class=\"skipped\">" +
            Plural(reading.skipped_lines, "damaged line was",
                   "damaged lines were") +
            " skipped.</span>";
  }
  if (reading.lost_results > 0) {
    html += " " + Plural(reading.lost_results, "result", "results") +
            " could not be written to the history (a disk error).";
  }
  if (reading.full) {
    html += " The history is full: newer results are not kept.";
  }
  // The period is stated even if nothing was left out, so that a printed page shows what its
  // figures cover.
  if (period.since) {
    html += " Results from " + DateText(*period.since) + " on";
    html += student.earlier.empty()
                ? std::string(".")
                : "; " +
                      Plural(static_cast<int>(student.earlier.size()),
                             "earlier one is", "earlier ones are") +
                      " not shown.";
  }
  // The same student and period went into the overview, so this section's figures agree with its
  // row there.
  const Summary summary = Summarise(student, period);
  if (!summary.status_problem.empty()) {
    html += " The status file " +
            HtmlText(typing::FilesOfSlot(student.slot).status) + ": " +
            HtmlText(summary.status_problem) + ".";
  }
  html += "</p>\n";
  // With an unreadable history the counts say nothing about the student, and the paragraph would
  // claim that the test was "not taken yet".
  if (summary.history_problem.empty()) {
    const Readiness& readiness = summary.readiness;
    html += "<p class=\"readiness\">Final test: " +
            std::string(
                readiness.attempts == 0
                    ? "not taken yet."
                    : Plural(readiness.attempts, "attempt", "attempts") +
                          (readiness.passed ? ", passed." : ", not passed."));
    // This branch must come first: without a timed result there is no fewest error count, and the
    // other branch reads it unchecked.
    if (readiness.timed == 0) {
      html += " No timed result yet.";
    } else {
      // The cast drops the decimals of the mark, so it reads "25". "ready" looks at the latest
      // timed results and is separate from "passed" in the sentence before.
      html += " The latest " +
              Plural(readiness.timed, "timed result", "timed results") +
              ": best " + RateText(readiness.best_speed) + " CWPM (" +
              std::to_string(static_cast<int>(kFinalLeastCorrectedRate)) +
              " to pass), fewest " + std::to_string(*readiness.fewest_errors) +
              " errors (" + std::to_string(kFinalMostErrors) +
              " at most): " + (readiness.ready() ? "ready." : "not ready yet.");
    }
    html += "</p>\n";
  }
  // The table shows only the last few records, while the charts reach back over up to 200 points
  // and the keyboard counts errors over the whole period.
  if (!records.empty()) {
    Results(html, records);
    ChartOf(html, "speed", "Corrected speed in words per minute", records,
            Speed, false);
    // A chart takes only the results that have its figure, so this one may hold more or fewer
    // points than the speed chart, and the captions can differ in number.
    ChartOf(html, "accuracy", "Accuracy in percent of keystrokes", records,
            Accuracy, true);
    Keyboard(html, records);
  }
  // An empty suggestion means no weak keys, and then no paragraph is written.
  if (const std::string suggestion = PracticeSuggestion(student);
      !suggestion.empty()) {
    html += "<p class=\"practice\">" + HtmlText(suggestion) + "</p>\n";
  }
  html += "</section>\n";
}

}  // namespace

// Builds the page in memory and returns it whole; writing it out is left to the caller. The
// overview comes first and links to the sections, which follow in the order of `students`.
std::string ReportHtml(const std::vector<StudentHistory>& students,
                       const Period& period) {
  std::string html(kHead);
  html += "<h1>Class report</h1>\n";
  // Without students the tables would be bare headings, so a single sentence replaces them. The
  // closing tags below are shared by both cases and match those that kHead opens.
  if (students.empty()) {
    html += "<p class=\"none\">No students are enrolled.</p>\n";
  } else {
    html += "<h2>Class overview: " +
            Plural(static_cast<int>(students.size()), "student", "students") +
            "</h2>\n";
    Overview(html, students, period);
    for (const StudentHistory& student : students) {
      Section(html, student, period);
    }
  }
  html += "</body>\n</html>\n";
  return html;
}

}  // namespace qw::report
