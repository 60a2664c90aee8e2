#include "report/report.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/cp437.h"
#include "typing/roster.h"

namespace qw::report {
namespace {

// Select Graphic Rendition codes, used only when Style::colour is set.
constexpr std::string_view kBold = "1";
constexpr std::string_view kGreen = "32";
constexpr std::string_view kRed = "1;31";
constexpr std::string_view kCyan = "36";

std::string Paint(std::string_view text,
                  std::string_view code,
                  const Style& style) {
  if (!style.colour || text.empty()) {
    return std::string(text);
  }
  return "\x1b[" + std::string(code) + "m" + std::string(text) + "\x1b[0m";
}

// `text` as characters that are safe to show: a control character, a byte
// that is no UTF-8 and, in the ASCII form, anything beyond ASCII becomes
// "?", so no text from a file can steer the terminal.
std::vector<std::string> Characters(std::string_view text, const Style& style) {
  std::vector<std::string> characters;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const int length = Utf8Length(lead);
    bool whole = length > 0 && i + length <= text.size();
    for (int k = 1; whole && k < length; ++k) {
      whole = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
    }
    // The C1 controls, U+0080 to U+009F.
    if (whole && length == 2 && lead == 0xC2 &&
        static_cast<unsigned char>(text[i + 1]) < 0xA0) {
      whole = false;
    }
    if (!whole || lead < 0x20 || lead == 0x7F || (length > 1 && !style.utf8)) {
      characters.emplace_back("?");
      i += whole ? static_cast<std::size_t>(length) : 1;
    } else {
      characters.emplace_back(text.substr(i, static_cast<std::size_t>(length)));
      i += static_cast<std::size_t>(length);
    }
  }
  return characters;
}

std::string Shown(std::string_view text, const Style& style) {
  std::string shown;
  for (const std::string& character : Characters(text, style)) {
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
  std::vector<std::string> characters = Characters(text, style);
  if (static_cast<int>(characters.size()) > width) {
    characters.resize(static_cast<std::size_t>(width));
    characters.back() = style.utf8 ? "…" : "~";
  }
  std::string fitted;
  for (const std::string& character : characters) {
    fitted += character;
  }
  const std::string padding(
      static_cast<std::size_t>(width - static_cast<int>(characters.size())),
      ' ');
  return right ? padding + fitted : fitted + padding;
}

std::string Rate(const std::optional<float>& rate) {
  if (!rate) {
    return "-";
  }
  const float tenths = std::round(*rate * 10.0f);
  const int whole = static_cast<int>(std::trunc(tenths / 10.0f));
  const int tenth = static_cast<int>(std::fabs(std::fmod(tenths, 10.0f)));
  return (tenths < 0 && whole == 0 ? "-" : "") + std::to_string(whole) + "." +
         std::to_string(tenth);
}

// "2024-03-01T10:00:05+01:00" as its date and its hours and minutes.
std::string DateOf(const std::string& when) {
  return when.size() >= 10 ? when.substr(0, 10) : "-";
}
std::string TimeOf(const std::string& when) {
  return when.size() >= 16 ? when.substr(11, 5) : "-";
}

std::string Plural(int count, std::string_view one, std::string_view many) {
  return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

// The share of keystrokes typed right, in percent; nothing for a result
// without keystrokes.
std::optional<float> Accuracy(const typing::HistoryRecord& record) {
  const int all = record.keystrokes + record.errors;
  if (all == 0) {
    return std::nullopt;
  }
  return 100.0f * static_cast<float>(record.keystrokes) /
         static_cast<float>(all);
}

// A line without its trailing blanks.
void Line(std::string& text, std::string_view line = {}) {
  while (!line.empty() && line.back() == ' ') {
    line.remove_suffix(1);
  }
  text += line;
  text += '\n';
}

void Table(std::string& text,
           const std::vector<typing::HistoryRecord>& records,
           const Style& style) {
  const auto row = [&](std::string_view date, std::string_view clock,
                       std::string_view program, std::string_view exercise,
                       std::string_view seconds, std::string_view keys,
                       std::string_view errors, std::string_view wpm,
                       std::string_view cwpm, std::string passed) {
    Line(text, "  " + Fit(date, 10, style) + " " + Fit(clock, 5, style) + " " +
                   Fit(program, 6, style) + " " + Fit(exercise, 18, style) +
                   " " + Fit(seconds, 5, style, true) + " " +
                   Fit(keys, 5, style, true) + " " +
                   Fit(errors, 4, style, true) + " " +
                   Fit(wpm, 5, style, true) + " " + Fit(cwpm, 5, style, true) +
                   " " + passed);
  };
  row("Date", "Time", "Prog.", "Exercise", "Secs", "Keys", "Errs", "WPM",
      "CWPM", "Passed");
  const std::size_t first =
      records.size() > kTableResults ? records.size() - kTableResults : 0;
  for (std::size_t i = first; i < records.size(); ++i) {
    const typing::HistoryRecord& record = records[i];
    std::string passed = "-";
    if (record.passed) {
      passed = Paint(*record.passed ? "yes" : "no",
                     *record.passed ? kGreen : kRed, style);
    }
    row(DateOf(record.when), TimeOf(record.when), record.program,
        record.exercise, record.seconds ? std::to_string(*record.seconds) : "-",
        std::to_string(record.keystrokes), std::to_string(record.errors),
        Rate(record.words_per_minute), Rate(record.corrected_words_per_minute),
        passed);
  }
}

// One chart of a figure of the records that have it, with the dates of the
// first and the last result drawn.
void ChartOf(std::string& text,
             std::string_view title,
             const std::vector<typing::HistoryRecord>& records,
             std::optional<float> (*figure)(const typing::HistoryRecord&),
             bool is_percent,
             std::string_view colour,
             const Style& style) {
  std::vector<float> values;
  std::vector<const typing::HistoryRecord*> drawn;
  for (const typing::HistoryRecord& record : records) {
    if (const std::optional<float> value = figure(record)) {
      values.push_back(std::max(*value, 0.0f));
      drawn.push_back(&record);
    }
  }
  if (values.empty()) {
    return;
  }
  if (values.size() > kChartResults) {
    values.erase(values.begin(), values.end() - kChartResults);
    drawn.erase(drawn.begin(), drawn.end() - kChartResults);
  }
  const auto [low, high] = std::minmax_element(values.begin(), values.end());
  float bottom = 0;
  float top = 0;
  if (is_percent) {
    // Accuracy lies near the top: the chart starts at the lowest ten below
    // it, so that its changes show.
    top = 100;
    bottom = std::clamp(std::floor(*low / 10.0f) * 10.0f, 0.0f, 90.0f);
  } else {
    // A round top, ten words a minute at least.
    top = std::max(10.0f, std::ceil(*high / 10.0f) * 10.0f);
  }
  Line(text);
  Line(text, "  " + std::string(title) + ", " +
                 Plural(static_cast<int>(values.size()), "result", "results") +
                 ":");
  std::vector<std::string> rows = Chart(values, bottom, top, style);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    // The bars of a row follow the axis in the chart's colour; the last row
    // is the time axis.
    const std::size_t axis = 6 + (style.utf8 ? 3 : 1);
    // Trailing blanks go first, so that none stands inside the colour.
    while (!rows[r].empty() && rows[r].back() == ' ') {
      rows[r].pop_back();
    }
    if (r + 1 < rows.size() && rows[r].size() > axis) {
      rows[r] =
          rows[r].substr(0, axis) + Paint(rows[r].substr(axis), colour, style);
    }
    Line(text, rows[r]);
  }
  const std::string& first = drawn.front()->when;
  const std::string& last = drawn.back()->when;
  Line(text, "       from " +
                 Shown(first.empty() ? "-" : DateOf(first), style) + " to " +
                 Shown(last.empty() ? "-" : DateOf(last), style));
}

std::optional<float> Speed(const typing::HistoryRecord& record) {
  return record.words_per_minute;
}

// The key of the small map that types `code`: a letter as its capital, a
// shifted character as its unshifted key; 0 for a key not on the map.
char MapKey(int code) {
  constexpr std::string_view kShifted = "~!@#$%^&*()_+{}|:\"<>?";
  constexpr std::string_view kUnshifted = "`1234567890-=[]\\;',./";
  if (code >= 'a' && code <= 'z') {
    return static_cast<char>(code - 'a' + 'A');
  }
  if (const std::size_t at = kShifted.find(static_cast<char>(code));
      code > 0 && code < 128 && at != std::string_view::npos) {
    return kUnshifted[at];
  }
  if ((code >= 'A' && code <= 'Z') ||
      (code > 0 && code < 128 &&
       kUnshifted.find(static_cast<char>(code)) != std::string_view::npos)) {
    return static_cast<char>(code);
  }
  return 0;
}

void WeakKeys(std::string& text,
              const std::vector<typing::HistoryRecord>& records,
              const Style& style) {
  kit::KeyMisses all;
  for (const typing::HistoryRecord& record : records) {
    all.AddAll(record.missed);
  }
  if (all.empty()) {
    return;
  }
  // Counts by the key's name on the map (or the code's own name).
  std::map<std::string, int> by_key;
  for (const auto& [code, count] : all.counts()) {
    const char key = MapKey(code);
    by_key[key != 0 ? std::string(1, key) : KeyName(code)] += count;
  }
  const auto cell = [&](std::string_view key) {
    if (by_key.contains(std::string(key))) {
      return Paint("[" + std::string(key) + "]", kRed, style);
    }
    return " " + std::string(key) + " ";
  };
  Line(text);
  Line(text, "  Weak keys (the keys due where errors were made):");
  const std::string_view rows[] = {"`1234567890-=", "QWERTYUIOP[]\\",
                                   "ASDFGHJKL;'", "ZXCVBNM,./"};
  for (int r = 0; r < 4; ++r) {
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
  std::vector<std::pair<std::string, int>> ranked(by_key.begin(), by_key.end());
  std::stable_sort(
      ranked.begin(), ranked.end(),
      [](const auto& a, const auto& b) { return a.second > b.second; });
  std::string most = "  Missed most:";
  for (std::size_t i = 0; i < ranked.size() && i < 8; ++i) {
    most += (i == 0 ? " " : ", ") + ranked[i].first + " " +
            std::to_string(ranked[i].second);
  }
  Line(text, most);
}

void Section(std::string& text,
             const StudentHistory& student,
             const Style& style) {
  const typing::HistoryReading& reading = student.reading;
  Line(text, Paint("Slot " + std::to_string(student.slot) + ": " +
                       Shown(student.name, style),
                   kBold, style));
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
    Line(text, "  No results yet.");
  } else {
    const std::string& when = records.back().when;
    Line(text,
         "  " + Plural(static_cast<int>(records.size()), "result", "results") +
             (when.empty() ? "."
                           : "; the latest on " + DateOf(when) + " at " +
                                 TimeOf(when) + "."));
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
  if (records.empty()) {
    return;
  }
  Line(text);
  Table(text, records, style);
  ChartOf(text, "Speed in words per minute", records, Speed, false, kGreen,
          style);
  ChartOf(text, "Accuracy in percent of keystrokes", records, Accuracy, true,
          kCyan, style);
  WeakKeys(text, records, style);
}

std::string Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) {
    return {};
  }
  return std::string(
      text.substr(first, text.find_last_not_of(' ') - first + 1));
}

}  // namespace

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

std::vector<StudentHistory> LoadStudents(Disk& disk,
                                         std::string_view who,
                                         std::string& error) {
  typing::Roster roster;
  std::vector<StudentHistory> students;
  if (typing::ReadRoster(disk, roster) == DiskResult::kFailed) {
    error = "the roster (\"students\") could not be read";
    return students;
  }
  const std::string wanted = Trimmed(who);
  const bool by_slot = !wanted.empty() && wanted.size() <= 2 &&
                       std::all_of(wanted.begin(), wanted.end(),
                                   [](char c) { return c >= '0' && c <= '9'; });
  for (int slot = 1; slot <= typing::kSlots; ++slot) {
    if (!roster.Occupied(slot)) {
      continue;
    }
    const bool chosen =
        wanted.empty() || (by_slot ? std::stoi(wanted) == slot
                                   : SameFileName(roster.Name(slot), wanted));
    if (chosen) {
      students.push_back(
          {slot, roster.Name(slot),
           typing::ReadHistory(disk, typing::HistoryFileNameOf(slot))});
    }
  }
  if (students.empty() && !wanted.empty()) {
    error = by_slot ? "no student is enrolled in slot " + wanted
                    : "no enrolled student is named \"" + wanted + "\"";
  }
  return students;
}

std::vector<std::string> Chart(const std::vector<float>& values,
                               float bottom,
                               float top,
                               const Style& style) {
  static const std::string_view kEighths[] = {" ", "▁", "▂", "▃", "▄",
                                              "▅", "▆", "▇", "█"};
  const std::size_t first =
      values.size() > kChartResults ? values.size() - kChartResults : 0;
  const std::string top_label = std::to_string(static_cast<int>(top));
  const std::string bottom_label = std::to_string(static_cast<int>(bottom));
  const float span = top - bottom;
  std::vector<std::string> rows;
  for (int r = 0; r < kChartRows; ++r) {
    std::string label = r == 0                ? top_label
                        : r == kChartRows - 1 ? bottom_label
                                              : "";
    std::string row =
        std::string(5 - std::min<std::size_t>(label.size(), 5), ' ') + label +
        " ";
    if (style.utf8) {
      row += label.empty() ? "│" : "┤";
    } else {
      row += label.empty() ? "|" : "+";
    }
    // This row covers the share of `top` from `low` to `low` + 1 rows.
    const int low = kChartRows - 1 - r;
    for (std::size_t i = first; i < values.size(); ++i) {
      const float scaled =
          span > 0
              ? std::clamp((values[i] - bottom) / span, 0.0f, 1.0f) * kChartRows
              : 0;
      const int eighths = static_cast<int>(std::lround(
          std::clamp(scaled - static_cast<float>(low), 0.0f, 1.0f) * 8.0f));
      if (style.utf8) {
        row += kEighths[eighths];
      } else {
        row += eighths >= 4 ? "#" : eighths > 0 ? "." : " ";
      }
    }
    rows.push_back(row);
  }
  std::string axis = "      ";
  axis += style.utf8 ? "└" : "+";
  for (std::size_t i = first; i < values.size(); ++i) {
    axis += style.utf8 ? "─" : "-";
  }
  rows.push_back(axis);
  return rows;
}

std::string ReportText(const std::vector<StudentHistory>& students,
                       const Style& style) {
  std::string text;
  if (students.empty()) {
    Line(text, "No students are enrolled.");
    return text;
  }
  for (std::size_t i = 0; i < students.size(); ++i) {
    if (i > 0) {
      Line(text);
    }
    Section(text, students[i], style);
  }
  return text;
}

}  // namespace qw::report
