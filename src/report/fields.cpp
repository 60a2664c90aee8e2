/*
 * Turns students' histories and status into the names, figures and chart data that a report shows,
 * and writes text for CSV, JSON and HTML. The text writers share one loop: CharacterAt decodes a
 * character, Unsafe decides whether it may stand, and the loop moves on by its length. Summarise
 * draws on the small helpers for speed, accuracy, weak keys and problems to fill one Summary.
 * ChartDataOf picks the points and has ScaleOf fit an axis to them. Nothing is kept between calls,
 * and "latest" mostly means last in the list, so records must come oldest first.
 */
#include "report/fields.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/cp437.h"
#include "platform/disk.h"
#include "platform/numbers.h"
#include "typing/course_map.h"
#include "typing/course_state.h"
#include "typing/key_figures.h"
#include "typing/status_file.h"

namespace qw::report {
namespace {

// Stands in for a character that may not be written in CSV, JSON or HTML; TextCharacters uses "?"
// instead.
constexpr char32_t kReplacement = 0xFFFD;

// The unit of the course map whose program is `program`, else 0.
int UnitOf(std::string_view program) {
  // Units count from 1, which leaves 0 free to mean that the program belongs to no unit.
  for (int unit = 1; unit <= typing::kUnits; ++unit) {
    if (SameFileName(program, typing::UnitOnMap(unit).program)) {
      return unit;
    }
  }
  return 0;
}

// The key of the keyboard drawing that types `code`: a letter as its
// capital, a shifted character as its unshifted key; 0 for another.
char MapKey(int code) {
  // The two strings pair up by position, so they must stay equally long and in step: ":" finds ";"
  // and "?" finds "/".
  constexpr std::string_view kShifted = "~!@#$%^&*()_+{}|:\"<>?";
  constexpr std::string_view kUnshifted = "`1234567890-=[]\\;',./";
  if (code >= 'a' && code <= 'z') {
    return static_cast<char>(code - 'a' + 'A');
  }
  // The cast keeps only the low byte, so without the range check a code of 289 would be found as
  // "!" (33).
  if (const std::size_t at = kShifted.find(static_cast<char>(code));
      code > 0 && code < 128 && at != std::string_view::npos) {
    return kUnshifted[at];
  }
  if ((code >= 'A' && code <= 'Z') ||
      (code > 0 && code < 128 &&
       kUnshifted.find(static_cast<char>(code)) != std::string_view::npos)) {
    return static_cast<char>(code);
  }
  // The blank and Enter end up here as well; WeakKeys then names them through KeyName.
  return 0;
}

// The mean of the values from `first` to `last`.
float Mean(const std::vector<float>& values,
           std::size_t first,
           std::size_t last) {
  // The value at `last` is left out, and the range must not be empty, because its size is the
  // divisor.
  float sum = 0;
  for (std::size_t i = first; i < last; ++i) {
    sum += values[i];
  }
  return sum / static_cast<float>(last - first);
}

}  // namespace

// `at` must lie within the text. Callers advance by the length returned, whether they copy the
// character or replace it, so the length has to cover exactly the bytes that were judged.
Character CharacterAt(std::string_view text, std::size_t at) {
  Character character;
  const int length = DecodeUtf8(text.substr(at), character.code);
  character.length = static_cast<std::size_t>(length);
  // A U+FFFD written as such takes three bytes.
  character.bad = character.code == kReplacement && length == 1;
  // A surrogate written as UTF-8 (ED A0 80 to ED BF BF, as CESU-8 writes
  // half of a pair) is one character to replace, not three bad bytes.
  const auto byte = [&](std::size_t i) {
    // Reads without a bounds check, so the test for three remaining bytes must come before any use
    // of it.
    return static_cast<unsigned char>(text[at + i]);
  };
  // The masks accept A0 to BF as the second byte and 80 to BF as the third, which is exactly the
  // surrogate range.
  if (character.bad && text.size() - at >= 3 && byte(0) == 0xED &&
      (byte(1) & 0xE0) == 0xA0 && (byte(2) & 0xC0) == 0x80) {
    // ED A0 80 gives 0xD000 | 0x800 | 0 = U+D800. It is no longer marked bad, so callers have to
    // judge it by its code.
    character = {.code = 0xD000 | ((byte(1) & 0x3Fu) << 6) | (byte(2) & 0x3Fu),
                 .length = 3,
                 .bad = false};
  }
  return character;
}

// A binary search over ranges of code points, both ends included.
bool Unsafe(char32_t code) {
  struct Range {
    char32_t first, last;
  };
  // The ranges must be in rising order and must not overlap, or the search below can miss one.
  static constexpr Range kUnsafe[] = {
#include "report/unsafe_code_points.inc"
  };
  const Range* const end = std::end(kUnsafe);
  // Finds the first range that does not end before the code. With ranges 10 to 20 and 30 to 40,
  // code 25 finds the second, and the test of `first` then rules it out.
  const Range* const range =
      std::lower_bound(std::begin(kUnsafe), end, code,
                       [](const Range& r, char32_t c) { return r.last < c; });
  return range != end && range->first <= code;
}

// Each entry is one whole character or one "?", so a two-byte letter without `utf8` gives a single
// "?" and not two.
std::vector<std::string> TextCharacters(std::string_view text, bool utf8) {
  std::vector<std::string> characters;
  for (std::size_t i = 0; i < text.size();) {
    const Character c = CharacterAt(text, i);
    if (c.bad || Unsafe(c.code) || (c.length > 1 && !utf8)) {
      characters.emplace_back("?");
    } else {
      characters.emplace_back(text.substr(i, c.length));
    }
    i += c.length;
  }
  return characters;
}

// Replaces characters first, then looks at the first one left, and quotes last.
std::string CsvText(std::string_view text) {
  std::string clean;
  for (std::size_t i = 0; i < text.size();) {
    const Character c = CharacterAt(text, i);
    if (c.bad || Unsafe(c.code)) {
      AppendUtf8(clean, kReplacement);
    } else {
      clean += text.substr(i, c.length);
    }
    i += c.length;
  }
  // A spreadsheet runs a cell that starts so as a formula.
  if (!clean.empty() &&
      std::string_view("=+-@").find(clean.front()) != std::string_view::npos) {
    clean.insert(0, "'");
  }
  // Quoting comes last so that the apostrophe ends up inside the quotes: =1,2 becomes "'=1,2".
  return CsvNumber(clean);
}

// Does the quoting for texts as well as numbers. It adds no apostrophe, so a negative number
// passed straight to it stays a number. Blanks at either end force quotes, since some readers
// would drop them.
std::string CsvNumber(std::string_view number) {
  if (number.find_first_of(",\"") == std::string_view::npos &&
      (number.empty() || (number.front() != ' ' && number.back() != ' '))) {
    return std::string(number);
  }
  std::string quoted = "\"";
  for (char c : number) {
    quoted += c;
    // A quote inside a quoted field is written twice: say "a" becomes "say ""a""".
    if (c == '"') {
      quoted += '"';
    }
  }
  return quoted + "\"";
}

// Returns the text with its quotes around it. Characters beyond ASCII that may stand are copied as
// UTF-8 and not escaped.
std::string JsonString(std::string_view text) {
  constexpr char kHex[] = "0123456789abcdef";
  std::string json = "\"";
  for (std::size_t i = 0; i < text.size();) {
    const Character c = CharacterAt(text, i);
    // These two need a backslash wherever they occur, so they are handled before the check for
    // unsafe characters.
    if (c.code == '"' || c.code == '\\') {
      json += '\\';
      json += static_cast<char>(c.code);
    } else if (c.bad || Unsafe(c.code)) {
      // A surrogate of its own is no character: JSON readers refuse its
      // escape, so it reads back as U+FFFD; one beyond U+FFFF is escaped as
      // the pair of UTF-16.
      const char32_t code = c.bad || (c.code >= 0xD800 && c.code <= 0xDFFF)
                                ? kReplacement
                                : c.code;
      // Writes one UTF-16 unit as four hex digits, highest first, so `unit` must not exceed
      // 0xFFFF.
      const auto escape = [&](char32_t unit) {
        json += "\\u";
        for (int shift = 12; shift >= 0; shift -= 4) {
          json += kHex[(unit >> shift) & 0xF];
        }
      };
      // For U+E0001 the rest after subtracting 0x10000 is 0xD0001: its upper bits give DB40 and
      // its lower ten bits DC01.
      if (code > 0xFFFF) {
        escape(0xD800 + ((code - 0x10000) >> 10));
        escape(0xDC00 + ((code - 0x10000) & 0x3FF));
      } else {
        escape(code);
      }
    } else {
      json += text.substr(i, c.length);
    }
    i += c.length;
  }
  return json + "\"";
}

// Both kinds of quote are escaped too, so the result can stand inside a quoted attribute as well
// as between tags.
std::string HtmlText(std::string_view text) {
  std::string html;
  for (std::size_t i = 0; i < text.size();) {
    const Character c = CharacterAt(text, i);
    switch (c.code) {
      case '&':
        html += "&amp;";
        break;
      case '<':
        html += "&lt;";
        break;
      case '>':
        html += "&gt;";
        break;
      case '"':
        html += "&quot;";
        break;
      case '\'':
        html += "&#39;";
        break;
      default:
        if (c.bad || Unsafe(c.code)) {
          AppendUtf8(html, kReplacement);
        } else {
          html += text.substr(i, c.length);
        }
    }
    i += c.length;
  }
  return html;
}

// The tests run from the special to the general, and each return ends the name. A record of unit 2
// with lesson 3 and drill 5 passes them all and becomes "Unit 2, Lesson 3, drill 5".
std::string ResultName(const typing::HistoryRecord& record) {
  const int unit = UnitOf(record.program);
  if (unit == 0) {
    // The final test, the practice (its exercise names the keys
    // practised), and any program a later version may add.
    if (SameFileName(record.program, "practice")) {
      return "Practice: " + record.exercise;
    }
    return SameFileName(record.program, "final") ? "Final test"
                                                 : record.program;
  }
  std::string name = "Unit " + std::to_string(unit);
  const std::string_view exercise = record.exercise;
  // Returns before the lesson is looked at: "exercise 2" becomes "Unit 4, timed exercise 2".
  if (unit == 4 && exercise.starts_with("exercise ")) {
    return name + ", timed " + std::string(exercise);
  }
  if (exercise == "unit test") {
    return name + ", unit test";
  }
  // Unit 1's graded exercise ends its Lesson 4; a line written before the
  // lesson was kept names it by the exercise alone.
  const int lesson = record.lesson > 0 ? record.lesson
                     : unit == 1 && exercise == "graded exercise" ? 4
                                                                  : 0;
  if (lesson > 0) {
    name += ", Lesson " + std::to_string(lesson);
  }
  // Comes after the lesson is added, so that unit 1 reads "Unit 1, Lesson 4, graded exercise".
  if (exercise == "graded exercise") {
    return name + ", graded exercise";
  }
  if (record.drill > 0) {
    return name + ", drill " + std::to_string(record.drill);
  }
  return name + ", drill";
}

// The share of correct keys in percent: 97 correct and 3 errors give 97. Without any keys there is
// no figure, which also avoids a division by zero.
std::optional<float> Accuracy(const typing::HistoryRecord& record) {
  const int all = record.keystrokes + record.errors;
  if (all == 0) {
    return std::nullopt;
  }
  return 100.0f * static_cast<float>(record.keystrokes) /
         static_cast<float>(all);
}

// The one place that picks which rate counts as speed for the summary. It has the signature that
// ChartDataOf expects of a figure.
std::optional<float> Speed(const typing::HistoryRecord& record) {
  return record.corrected_words_per_minute;
}

// Cuts by position from a stamp laid out as YYYY-MM-DD HH:MM and does not check the digits; a
// shorter text gives "-".
std::string DateOf(const std::string& when) {
  return when.size() >= 10 ? when.substr(0, 10) : "-";
}

// The five characters after the date and its separator, so the stamp needs at least 16.
std::string TimeOf(const std::string& when) {
  return when.size() >= 16 ? when.substr(11, 5) : "-";
}

std::string RateText(const std::optional<float>& rate) {
  return rate ? typing::RateText(*rate) : "-";
}

// Codes 33 to 126 are shown as themselves. Others get a number, such as "#9", so that each code
// still has a visible name.
std::string KeyName(int code) {
  if (code == ' ') {
    return "Space";
  }
  if (code == 13) {
    return "Enter";
  }
  if (code > ' ' && code < 127) {
    return std::string(1, static_cast<char>(code));
  }
  return "#" + std::to_string(code);
}

// Adds up the misses of all records by code, then by key, so that shifted and plain characters
// count together: 2 misses of "A" and 3 of "a" make 5 for "A".
std::vector<std::pair<std::string, int>> WeakKeys(
    const std::vector<typing::HistoryRecord>& records) {
  kit::KeyMisses all;
  for (const typing::HistoryRecord& record : records) {
    all.AddAll(record.missed);
  }
  std::map<std::string, int> by_key;
  for (const auto& [code, count] : all.counts()) {
    const char key = MapKey(code);
    by_key[key != 0 ? std::string(1, key) : KeyName(code)] += count;
  }
  // The map hands over the names in sorted order and the stable sort keeps it among equal counts,
  // so the same records always give the same ranking.
  std::vector<std::pair<std::string, int>> ranked(by_key.begin(), by_key.end());
  std::stable_sort(
      ranked.begin(), ranked.end(),
      [](const auto& a, const auto& b) { return a.second > b.second; });
  return ranked;
}

// Empty when there is no weak key. The keys come from typing::WeakestKeys, not from WeakKeys
// above, so the two lists need not match.
std::string PracticeSuggestion(const StudentHistory& student) {
  const std::vector<char> keys = typing::WeakestKeys(student.reading.records);
  if (keys.empty()) {
    return {};
  }
  std::string names;
  for (char key : keys) {
    names += ' ';
    names +=
        key >= 'a' && key <= 'z' ? static_cast<char>(key - 'a' + 'A') : key;
  }
  return "Practise the weak keys" + names + ": quillowick practice " +
         std::to_string(student.slot);
}

// False while there is no timed result, as both figures are then empty. The best speed and the
// fewest errors may come from different results.
bool Readiness::ready() const {
  return best_speed && fewest_errors &&
         *best_speed >= kFinalLeastCorrectedRate &&
         *fewest_errors <= kFinalMostErrors;
}

std::string PassMarkText() {
  return std::to_string(static_cast<int>(kFinalLeastCorrectedRate)) +
         " CWPM with at most " + std::to_string(kFinalMostErrors) + " errors";
}

// Tells a student without timed results ("-") from one whose results fall short ("not yet").
std::string ReadyWord(const Readiness& readiness) {
  if (readiness.timed == 0) {
    return "-";
  }
  return readiness.ready() ? "yes" : "not yet";
}

std::string IdleText(const Period& period) {
  if (period.since) {
    return "no result since " + DateText(*period.since);
  }
  return "no result in the last " + std::to_string(kIdleDays) + " days";
}

// A missing file is no problem here, since a student without results has none.
std::string HistoryProblem(const typing::HistoryReading& reading) {
  switch (reading.disk) {
    case DiskResult::kOk:
    case DiskResult::kNotFound:
      return {};
    case DiskResult::kTooLarge:
      return "too large";
    case DiskResult::kFailed:
      break;
  }
  return "not a file, or no access";
}

// Here a missing file is a problem, unlike in HistoryProblem. The line count matters only once the
// file itself was read.
std::string StatusProblem(const StudentHistory& student) {
  const typing::StatusReading& reading = student.status_reading;
  switch (reading.disk) {
    case DiskResult::kOk:
      break;
    case DiskResult::kNotFound:
      return "missing";
    case DiskResult::kTooLarge:
      return "too large";
    case DiskResult::kFailed:
      return "not a file, or no access";
  }
  if (reading.good_lines < typing::kStatusLines) {
    return "damaged (" + std::to_string(reading.good_lines) + " of " +
           std::to_string(typing::kStatusLines) + " lines are figures)";
  }
  return {};
}

// Speeds, accuracy, trend, timed results and weak keys come from the records of the period alone;
// the earlier ones count only for the last activity and the final test.
Summary Summarise(const StudentHistory& student, const Period& period) {
  Summary summary;
  // Without a status the number done stays empty, which is not the same as 0 done.
  if (student.status_read) {
    int done = 0;
    for (const int element : typing::CourseItemElements()) {
      done += student.status[static_cast<std::size_t>(element)] != 0 ? 1 : 0;
    }
    summary.done = done;
  }
  summary.history_problem = HistoryProblem(student.reading);
  summary.status_problem = StatusProblem(student);
  const std::vector<typing::HistoryRecord>& records = student.reading.records;
  // The latest result and the final test's attempts count those before
  // --since too.
  Readiness& readiness = summary.readiness;
  // Either source is enough: the status, or any final test record marked as passed.
  readiness.passed =
      student.status_read && student.status[element::kFinalTest] == TRUE;
  std::optional<Date> latest_day;
  for (const std::vector<typing::HistoryRecord>* list :
       {&student.earlier, &records}) {
    for (const typing::HistoryRecord& record : *list) {
      if (SameFileName(record.program, "final")) {
        ++readiness.attempts;
        readiness.passed = readiness.passed || record.passed == true;
      }
      const std::optional<Date> day = DateOfStamp(record.when);
      // With >= the later of two results on one day wins, so the stamp shown is the last one of
      // that day. A stamp without a readable date is passed over.
      if (day && (!latest_day || *day >= *latest_day)) {
        latest_day = day;
        summary.last_active = record.when;
      }
    }
  }
  // With no readable date at all, the last record's stamp is shown as it stands, and days_since
  // stays empty.
  if (!latest_day) {
    const std::vector<typing::HistoryRecord>& last =
        records.empty() ? student.earlier : records;
    summary.last_active = last.empty() ? "" : last.back().when;
  }
  if (latest_day && period.today) {
    summary.days_since =
        static_cast<int>((std::chrono::sys_days(*period.today) -
                          std::chrono::sys_days(*latest_day))
                             .count());
  }
  // A student without any dated result counts as idle, but only when the period gives a first day
  // to judge by.
  if (const std::optional<Date> first = FirstActiveDay(period)) {
    summary.idle = !latest_day || *latest_day < *first;
  }
  std::vector<float> speeds;
  for (const typing::HistoryRecord& record : records) {
    if (const std::optional<float> speed = Speed(record)) {
      speeds.push_back(*speed);
      summary.latest_speed = speed;
      // value_or lets the first value start the comparison, so no made-up starting figure can win.
      summary.best_speed =
          std::max(summary.best_speed.value_or(*speed), *speed);
    }
    if (const std::optional<float> accuracy = Accuracy(record)) {
      summary.latest_accuracy = accuracy;
      summary.best_accuracy =
          std::max(summary.best_accuracy.value_or(*accuracy), *accuracy);
    }
  }
  // The trend of the corrected speed: the mean of the latest three results
  // against that of the three before them, a word a minute either way
  // counted as steady; none with fewer than six results.
  summary.trend = "-";
  if (speeds.size() >= 6) {
    // Speeds of 30, 32, 34, 36, 38 and 40 compare a mean of 38 with one of 32, and the change of 6
    // is "rising".
    const std::size_t latest = speeds.size() - 3;
    const float change =
        Mean(speeds, latest, speeds.size()) - Mean(speeds, latest - 3, latest);
    summary.trend = change > 1.0f    ? "rising"
                    : change < -1.0f ? "falling"
                                     : "steady";
  }
  // The latest timed results, from the last back.
  for (auto record = records.rbegin();
       record != records.rend() && readiness.timed < kReadinessResults;
       ++record) {
    // Unit 4's timed exercises and the final test alone: a practice line
    // is timed too, but a line of chosen words tells nothing of a test.
    if (!record->seconds || !record->corrected_words_per_minute ||
        (UnitOf(record->program) != 4 &&
         !SameFileName(record->program, "final"))) {
      continue;
    }
    // Counted only after the checks above, so results passed over do not use up the limit.
    ++readiness.timed;
    readiness.best_speed = std::max(
        readiness.best_speed.value_or(*record->corrected_words_per_minute),
        *record->corrected_words_per_minute);
    readiness.fewest_errors = std::min(
        readiness.fewest_errors.value_or(record->errors), record->errors);
  }
  for (const auto& [key, count] : WeakKeys(records)) {
    if (summary.weakest_keys.size() == 3) {
      break;
    }
    summary.weakest_keys.push_back(key);
  }
  return summary;
}

namespace {

// The largest power of ten (0.1, 1, 10, ...) that is at most `value`, which
// is at least 0.1; an infinite value is its own.
float PowerOfTenAtMost(float value) {
  // Without this the loop below would never end, as every power is at most infinity.
  if (std::isinf(value)) {
    return value;
  }
  float power = 1.0f;
  while (power * 10.0f <= value) {
    power *= 10.0f;
  }
  // Only values below 1 get here with work to do: 0.25 brings 1 down to 0.1.
  while (power > value) {
    power /= 10.0f;
  }
  return power;
}

}  // namespace

// `values` must not be empty, because both ends are dereferenced; ChartDataOf returns before the
// call in that case.
Scale ScaleOf(const std::vector<float>& values, bool is_percent) {
  const auto [low, high] = std::minmax_element(values.begin(), values.end());
  // A round step of 1, 2 or 5 times a power of ten that gives four to eight
  // marks over the data's range.
  const float span = std::max(*high - *low, 1.0f);
  // The factors take a step of 1 to 2, 5 and 10 until at most eight steps fit. For values from 22
  // to 52 the span is 30, so the step goes from 1 to 5, and the axis runs from 20 to 55.
  float step = PowerOfTenAtMost(span / 4.0f);
  for (const float factor : {2.0f, 2.5f, 2.0f}) {
    if (span / step <= 8.0f) {
      break;
    }
    step *= factor;
  }
  Scale scale;
  scale.step = step;
  scale.bottom = std::floor(*low / step) * step;
  scale.top = std::ceil(*high / step) * step;
  // The lowest result stands a little above the axis, so that it shows.
  if (scale.bottom == *low) {
    scale.bottom -= step;
  }
  // Keeps the axis from having no height, whatever float rounding did to its ends.
  if (scale.top <= scale.bottom) {
    scale.top = scale.bottom + step;
  }
  if (is_percent) {
    scale.top = std::min(scale.top, 100.0f);
  }
  // Lowering the bottom by a step can take it below zero. Values that are never negative get an
  // axis from 0 instead, so a lowest value of 0 does stand on it.
  if (*low >= 0) {
    scale.bottom = std::max(scale.bottom, 0.0f);
  }
  return scale;
}

// Steps below 1 are 0.1, 0.2 or 0.5, so one decimal is enough to tell the marks apart.
std::string MarkText(float value, const Scale& scale) {
  const bool whole = scale.step >= 1.0f && std::floor(scale.step) == scale.step;
  return FixedText(value, whole ? 0 : 1);
}

// Each point keeps the address of its record, so `records` must outlive the chart and stay
// unchanged. Records without the figure are left out before the limit is applied.
ChartData ChartDataOf(
    const std::vector<typing::HistoryRecord>& records,
    std::optional<float> (*figure)(const typing::HistoryRecord&),
    bool is_percent,
    std::size_t most) {
  ChartData chart;
  for (const typing::HistoryRecord& record : records) {
    if (const std::optional<float> value = figure(record)) {
      chart.points.push_back({*value, &record});
    }
  }
  if (chart.points.size() > most) {
    // Drops from the front, so the latest stay: 25 points with a limit of 20 lose the first 5.
    chart.points.erase(chart.points.begin(),
                       chart.points.end() - static_cast<std::ptrdiff_t>(most));
  }
  if (chart.points.empty()) {
    return chart;
  }
  for (const Point& point : chart.points) {
    chart.values.push_back(point.value);
  }
  chart.scale = ScaleOf(chart.values, is_percent);
  // An index that fits both `values` and `points`; among equal bests it is the earliest.
  chart.best = static_cast<std::size_t>(
      std::max_element(chart.values.begin(), chart.values.end()) -
      chart.values.begin());
  return chart;
}

// Only 1 takes the singular, so 0 reads with the plural.
std::string Plural(int count, std::string_view one, std::string_view many) {
  return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

}  // namespace qw::report
