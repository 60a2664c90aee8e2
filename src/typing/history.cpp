/*
 * Turns a typing result into one checksummed line of text and back, so that a damaged line can be
 * passed over while the rest of the history is still read. RecordResult completes the record,
 * HistoryLine writes it and the disk appends it to the file of the student's slot; ReadHistory
 * splits that file and ParseHistoryLine takes or refuses each line whole. The helpers mostly come
 * in pairs, a writer and a reader of the same field, and must be changed together. A result that
 * cannot be appended is counted in the state and reported by the next line that can.
 */
#include "typing/history.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>

#include "platform/numbers.h"
#include "typing/roster.h"
#include "typing/status_file.h"

namespace qw::typing {
namespace {

// The first field of every line; a later format would take another tag.
constexpr std::string_view kTag = "QWR1";
// The leading blank belongs to the mark: Escaped writes a blank as "%20", so no value in a line
// can contain this text.
constexpr std::string_view kSumField = " sum=";
// The longest count a line may carry.
constexpr int kMostCount = 32767;
// The largest rate, either way, that a result within those counts gives:
// every key a word's fifth and an error each, in one second.
constexpr float kMostRate = kMostCount * 60.0f;
// A history within this of kLargestFile may refuse the next line.
constexpr std::size_t kRoomForResults = 4096;

// FNV-1a, 32 bits: enough to tell a cut or changed line from a whole one.
std::uint32_t Checksum(std::string_view text) {
  // The unsigned product wraps at 32 bits, as the hash requires, and the bytes are taken unsigned
  // so that codes above 127 give the same sum everywhere.
  std::uint32_t hash = 2166136261u;
  for (unsigned char c : text) {
    hash = (hash ^ c) * 16777619u;
  }
  return hash;
}

// Lower case is part of the format: ParseHistoryLine compares the sum as text, although HexDigit
// takes either case.
constexpr char kHexDigits[] = "0123456789abcdef";

// Fills from the right, four bits a turn: Hex(44, 2) puts "c", then "2", giving "2c". Bits beyond
// the digits asked for are dropped.
std::string Hex(std::uint32_t value, int digits) {
  std::string text(static_cast<std::size_t>(digits), '0');
  for (int i = digits - 1; i >= 0; --i) {
    text[static_cast<std::size_t>(i)] = kHexDigits[value & 0xF];
    value >>= 4;
  }
  return text;
}

std::optional<int> HexDigit(char c) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  if (c >= 'a' && c <= 'f') {
    return c - 'a' + 10;
  }
  if (c >= 'A' && c <= 'F') {
    return c - 'A' + 10;
  }
  return std::nullopt;
}

// A text as one field: blanks, controls, bytes above 126, "%" and "," as
// "%" and two hex digits.
std::string Escaped(std::string_view text) {
  std::string field;
  for (unsigned char c : text) {
    // "%" is coded as well, or Unescaped would take it for the start of a code. "=" may stay,
    // since the parser splits a field at its first one.
    if (c <= ' ' || c >= 127 || c == '%' || c == ',') {
      field += '%';
      field += Hex(c, 2);
    } else {
      field += static_cast<char>(c);
    }
  }
  return field;
}

// Undoes Escaped: "a%20b" becomes "a b". A broken code refuses the whole text instead of being
// kept as typed.
std::optional<std::string> Unescaped(std::string_view field) {
  std::string text;
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (field[i] != '%') {
      text += field[i];
      continue;
    }
    // Both digits must lie inside the field; "a%2" ends too soon and is refused.
    if (i + 2 >= field.size()) {
      return std::nullopt;
    }
    const std::optional<int> high = HexDigit(field[i + 1]);
    const std::optional<int> low = HexDigit(field[i + 2]);
    if (!high || !low) {
      return std::nullopt;
    }
    text += static_cast<char>(*high * 16 + *low);
    i += 2;
  }
  return text;
}

// Takes a text only if all of it is a number from 0 to `most`. "12x" fails because the conversion
// stops early, "32768" fails the usual limit, and a number too large for an int fails by its error
// code.
std::optional<int> CountOf(std::string_view text, int most = kMostCount) {
  int value = 0;
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || value < 0 ||
      value > most || text.empty() || text.front() == '+') {
    return std::nullopt;
  }
  return value;
}

std::optional<float> RateOf(std::string_view text) {
  const std::optional<float> value = ParseFixed(text);
  if (!value || std::fabs(*value) > kMostRate) {
    return std::nullopt;
  }
  return value;
}

// A rate as the line keeps it: to one decimal, as the screens show it.
float Rounded(float rate) {
  // Going through the text gives the value a later reading of the line will give. A rate that
  // RateOf would refuse becomes 0, so that it cannot make the whole line unreadable.
  return RateOf(RateText(rate)).value_or(0.0f);
}

std::string MissedText(const kit::KeyMisses& missed) {
  std::string text;
  for (const auto& [code, count] : missed.counts()) {
    if (!text.empty()) {
      text += ',';
    }
    // A key of code 97 missed twice is written "61:2".
    text += Hex(code, 2) + ":" + std::to_string(count);
  }
  return text;
}

// Reads what MissedText writes. An empty text gives an empty set, which ParseHistoryLine then
// refuses, because the field is left out when nothing was missed.
std::optional<kit::KeyMisses> MissedOf(std::string_view text) {
  kit::KeyMisses missed;
  while (!text.empty()) {
    const std::size_t comma = text.find(',');
    const std::string_view entry = text.substr(0, comma);
    // The last entry has no comma after it. Without this case npos + 1 would wrap to 0 and the
    // same entry would be taken again.
    text = comma == std::string_view::npos ? std::string_view{}
                                           : text.substr(comma + 1);
    if (entry.size() < 4 || entry[2] != ':') {
      return std::nullopt;
    }
    const std::optional<int> high = HexDigit(entry[0]);
    const std::optional<int> low = HexDigit(entry[1]);
    const std::optional<int> count = CountOf(entry.substr(3));
    // Zero counts are refused, so a count other than 0 from Of means that the key has already
    // appeared in this field.
    if (!high || !low || !count || *count == 0 ||
        missed.Of(static_cast<std::uint8_t>(*high * 16 + *low)) != 0) {
      return std::nullopt;
    }
    missed.Set(static_cast<std::uint8_t>(*high * 16 + *low), *count);
  }
  return missed;
}

// Each key timed as its code in hex, the times taken and their sum in
// milliseconds: "71:12:5400,7a:3:2100".
std::string FoundText(const kit::KeyTimes& found) {
  std::string text;
  for (const kit::KeyTimes::Entry& entry : found.entries()) {
    if (!text.empty()) {
      text += ',';
    }
    text += Hex(entry.code, 2) + ":" + std::to_string(entry.count) + ":" +
            std::to_string(entry.milliseconds);
  }
  return text;
}

std::optional<kit::KeyTimes> FoundOf(std::string_view text) {
  kit::KeyTimes found;
  while (!text.empty()) {
    const std::size_t comma = text.find(',');
    const std::string_view entry = text.substr(0, comma);
    text = comma == std::string_view::npos ? std::string_view{}
                                           : text.substr(comma + 1);
    // The search starts behind the first colon. In "71:12:5400" it finds position 5, so the count
    // is the two characters from 3 and the time is everything from 6.
    const std::size_t second = entry.find(':', 3);
    if (entry.size() < 6 || entry[2] != ':' ||
        second == std::string_view::npos) {
      return std::nullopt;
    }
    const std::optional<int> high = HexDigit(entry[0]);
    const std::optional<int> low = HexDigit(entry[1]);
    const std::optional<int> count = CountOf(entry.substr(3, second - 3));
    const std::optional<int> milliseconds =
        CountOf(entry.substr(second + 1), kit::KeyTimes::kMostMilliseconds);
    // The count must be at least 1, but a sum of 0 milliseconds is accepted.
    if (!high || !low || !count || *count == 0 || !milliseconds) {
      return std::nullopt;
    }
    const auto code = static_cast<std::uint8_t>(*high * 16 + *low);
    if (found.Of(code).count != 0) {
      return std::nullopt;
    }
    found.Set(code, *count, *milliseconds);
  }
  return found;
}

std::string WhenText(const DateTime& moment) {
  const auto two = [](int value) {
    return std::string(value < 10 ? "0" : "") + std::to_string(value);
  };
  // The sign is written separately, so hours and minutes are taken from the absolute offset: -210
  // minutes becomes "-03:30".
  const int offset = std::abs(moment.utc_offset_minutes);
  return std::to_string(moment.year) + "-" + two(moment.month) + "-" +
         two(moment.day) + "T" + two(moment.hour) + ":" + two(moment.minute) +
         ":" + two(moment.second) +
         (moment.utc_offset_minutes < 0 ? "-" : "+") + two(offset / 60) + ":" +
         two(offset % 60);
}

}  // namespace

std::string RateText(float rate) {
  return FixedText(rate, 1);
}

// Values the record does not have are left out, not written empty or as 0; the parser relies on
// this and refuses a lesson or drill of 0. Seconds are different: a known 0 is written.
std::string HistoryLine(const HistoryRecord& record) {
  std::string line(kTag);
  const auto field = [&](std::string_view name, const std::string& value) {
    line += ' ';
    line += name;
    line += '=';
    line += value;
  };
  if (!record.when.empty()) {
    field("when", Escaped(record.when));
  }
  field("program", Escaped(record.program));
  field("exercise", Escaped(record.exercise));
  if (record.lesson > 0) {
    field("lesson", std::to_string(record.lesson));
  }
  if (record.drill > 0) {
    field("drill", std::to_string(record.drill));
  }
  if (record.seconds) {
    field("seconds", std::to_string(*record.seconds));
  }
  field("keys", std::to_string(record.keystrokes));
  field("errors", std::to_string(record.errors));
  if (record.words_per_minute) {
    field("wpm", RateText(*record.words_per_minute));
  }
  if (record.corrected_words_per_minute) {
    field("cwpm", RateText(*record.corrected_words_per_minute));
  }
  if (record.passed) {
    field("passed", *record.passed ? "yes" : "no");
  }
  if (!record.missed.empty()) {
    field("missed", MissedText(record.missed));
  }
  if (!record.found.empty()) {
    field("find", FoundText(record.found));
  }
  if (record.lost_before > 0) {
    field("lost", std::to_string(record.lost_before));
  }
  // The right side is worked out before anything is appended, so the sum covers the tag and the
  // fields but not its own mark. The parser cuts the line at the same place before it checks.
  line += std::string(kSumField) + Hex(Checksum(line), 8);
  return TextLine(line);
}

// Checks the sum first, then the tag, the fields and their values. One bad value refuses the line,
// so a caller never gets a half-filled record.
std::optional<HistoryRecord> ParseHistoryLine(std::string_view line) {
  const std::size_t sum_at = line.rfind(kSumField);
  if (sum_at == std::string_view::npos ||
      line.substr(sum_at + kSumField.size()) !=
          Hex(Checksum(line.substr(0, sum_at)), 8)) {
    return std::nullopt;
  }
  std::string_view rest = line.substr(0, sum_at);
  // A blank or the end must follow the tag, so a longer tag that merely begins with the same
  // characters is not accepted.
  if (!rest.starts_with(kTag) ||
      (rest.size() > kTag.size() && rest[kTag.size()] != ' ')) {
    return std::nullopt;
  }
  rest.remove_prefix(kTag.size());
  // Names and values are views into `line`, which must stay in place until the record has been
  // filled.
  std::map<std::string_view, std::string_view> fields;
  // At the top of each turn `rest` begins with a blank: the tag check ensures it for the first
  // field, and cutting at the next blank ensures it for the others.
  while (!rest.empty()) {
    rest.remove_prefix(1);  // the blank before each field
    const std::size_t blank = rest.find(' ');
    const std::string_view token = rest.substr(0, blank);
    rest = blank == std::string_view::npos ? std::string_view{}
                                           : rest.substr(blank);
    const std::size_t equals = token.find('=');
    // A token without "=" and a name given twice both refuse the line; two blanks together do so
    // too, through the empty token between them.
    if (equals == std::string_view::npos ||
        !fields.emplace(token.substr(0, equals), token.substr(equals + 1))
             .second) {
      return std::nullopt;
    }
  }
  // Fields a later version may add are passed over.
  const auto get =
      [&](std::string_view name) -> std::optional<std::string_view> {
    const auto found = fields.find(name);
    if (found == fields.end()) {
      return std::nullopt;
    }
    return found->second;
  };
  HistoryRecord record;
  const std::optional<std::string_view> program = get("program");
  const std::optional<std::string_view> exercise = get("exercise");
  const std::optional<std::string_view> keys = get("keys");
  const std::optional<std::string_view> errors = get("errors");
  if (!program || !exercise || !keys || !errors) {
    return std::nullopt;
  }
  std::optional<std::string> text = Unescaped(*program);
  // The program must have a name, whereas an exercise may be empty.
  if (!text || text->empty()) {
    return std::nullopt;
  }
  record.program = *text;
  if (!(text = Unescaped(*exercise))) {
    return std::nullopt;
  }
  record.exercise = *text;
  if (const std::optional<std::string_view> when = get("when")) {
    if (!(text = Unescaped(*when))) {
      return std::nullopt;
    }
    record.when = *text;
  }
  const std::optional<int> keystrokes = CountOf(*keys);
  const std::optional<int> error_count = CountOf(*errors);
  if (!keystrokes || !error_count) {
    return std::nullopt;
  }
  record.keystrokes = *keystrokes;
  record.errors = *error_count;
  if (const std::optional<std::string_view> seconds = get("seconds")) {
    // RecordResult does not cap the seconds as it caps keys and errors, so the full range of int
    // is read here.
    if (!(record.seconds =
              CountOf(*seconds, std::numeric_limits<int>::max()))) {
      return std::nullopt;
    }
  }
  // Each name is paired with the address of its field, so one loop fills both rates; an absent
  // rate stays unset.
  for (const auto& [name, rate] :
       {std::pair{"wpm", &record.words_per_minute},
        std::pair{"cwpm", &record.corrected_words_per_minute}}) {
    if (const std::optional<std::string_view> value = get(name)) {
      if (!(*rate = RateOf(*value))) {
        return std::nullopt;
      }
    }
  }
  for (const auto& [name, number] : {std::pair{"lesson", &record.lesson},
                                     std::pair{"drill", &record.drill}}) {
    if (const std::optional<std::string_view> value = get(name)) {
      const std::optional<int> count = CountOf(*value);
      if (!count || *count == 0) {
        return std::nullopt;
      }
      *number = *count;
    }
  }
  if (const std::optional<std::string_view> passed = get("passed")) {
    if (*passed != "yes" && *passed != "no") {
      return std::nullopt;
    }
    record.passed = *passed == "yes";
  }
  if (const std::optional<std::string_view> missed = get("missed")) {
    std::optional<kit::KeyMisses> keys_missed = MissedOf(*missed);
    if (!keys_missed || keys_missed->empty()) {
      return std::nullopt;
    }
    record.missed = std::move(*keys_missed);
  }
  if (const std::optional<std::string_view> find = get("find")) {
    std::optional<kit::KeyTimes> found = FoundOf(*find);
    if (!found || found->empty()) {
      return std::nullopt;
    }
    record.found = std::move(*found);
  }
  if (const std::optional<std::string_view> lost = get("lost")) {
    const std::optional<int> count = CountOf(*lost);
    if (!count) {
      return std::nullopt;
    }
    record.lost_before = *count;
  }
  return record;
}

// Leaves the program, the moment and the lost count to RecordResult, which fills them in when the
// line is written.
HistoryRecord TypedRecord(std::string_view exercise,
                          const kit::TypingResult& result,
                          std::optional<bool> passed) {
  const kit::TypingFigures figures = kit::FiguresOf(result);
  HistoryRecord record;
  record.exercise = std::string(exercise);
  record.seconds = result.seconds;
  record.keystrokes = result.counted;
  record.errors = result.errors;
  record.words_per_minute = figures.words_per_minute;
  record.corrected_words_per_minute = figures.corrected_words_per_minute;
  record.passed = passed;
  record.missed = result.missed;
  return record;
}

HistoryReading ReadHistory(Disk& disk, std::string_view name) {
  HistoryReading reading;
  std::string bytes;
  reading.disk = disk.Read(name, bytes);
  if (reading.disk != DiskResult::kOk) {
    return reading;
  }
  // Warns while there is still some room, counting in the lines that will be skipped as well.
  reading.full = bytes.size() + kRoomForResults > kLargestFile;
  // Line by line over the bytes read, each taken as a view: no copy of a
  // line is kept.
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find_first_of("\r\n", start);
    // A last line without a line end is still read.
    if (end == std::string::npos) {
      end = bytes.size();
    }
    const std::string_view line(bytes.data() + start, end - start);
    start = end + 1;
    // A carriage return and line feed together end one line; either of them alone does too.
    if (end + 1 < bytes.size() && bytes[end] == '\r' &&
        bytes[end + 1] == '\n') {
      ++start;
    }
    if (line.empty()) {
      continue;
    }
    std::optional<HistoryRecord> record = ParseHistoryLine(line);
    if (!record) {
      ++reading.skipped_lines;
      continue;
    }
    // Each line carries only the losses since the last one that was written, so their sum is the
    // total known to the file.
    reading.lost_results += record->lost_before;
    reading.records.push_back(std::move(*record));
  }
  return reading;
}

void RecordResult(Machine& machine,
                  CourseState& state,
                  std::string_view program,
                  HistoryRecord record) {
  // Guests and slots outside the roster are turned away before a file name is made from the slot.
  if (state.Status[element::kEnrolled] != TRUE || state.Slot < 1 ||
      state.Slot > kSlots) {
    return;
  }
  // Without a clock reading the moment keeps what the caller put there; HistoryLine omits it if
  // empty.
  if (const std::optional<DateTime> now = machine.clock.LocalDateTime()) {
    record.when = WhenText(*now);
  }
  record.program = std::string(program);
  for (std::optional<float>* rate :
       {&record.words_per_minute, &record.corrected_words_per_minute}) {
    if (*rate) {
      **rate = Rounded(**rate);
    }
  }
  // Larger counts would write a line that CountOf refuses to read, so 40000 keys are kept as
  // 32767.
  record.keystrokes = std::min(record.keystrokes, kMostCount);
  record.errors = std::min(record.errors, kMostCount);
  record.lost_before = std::min(state.LostResults, kMostCount);
  if (machine.disk.AppendLine(FilesOfSlot(state.Slot).history,
                              HistoryLine(record)) == DiskResult::kOk) {
    // The count is cleared only once a line carrying it has been added. After two failures
    // LostResults is 2, the third result goes out with lost=2, and counting starts again from 0.
    state.LostResults = 0;
  } else {
    state.LostResults = std::min(state.LostResults + 1, kMostCount);
  }
}

}  // namespace qw::typing
