// Every result as CSV or JSON.

#include <charconv>

#include "report/report.h"

namespace qw::report {
namespace {

std::string RateText(float rate) {
  char buffer[64];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, rate,
                                          std::chars_format::fixed, 1);
  return error == std::errc{} ? std::string(buffer, end) : "0.0";
}

// The missed keys as "a=3 ;=1 Enter=2": the key's name, "=" and the count.
std::string MissedText(const kit::KeyMisses& missed) {
  std::string text;
  for (const auto& [code, count] : missed.counts()) {
    if (!text.empty()) {
      text += ' ';
    }
    text += KeyName(code) + "=" + std::to_string(count);
  }
  return text;
}

std::string CsvField(std::string_view field) {
  if (field.find_first_of(",\"\r\n") == std::string_view::npos &&
      (field.empty() || (field.front() != ' ' && field.back() != ' '))) {
    return std::string(field);
  }
  std::string quoted = "\"";
  for (char c : field) {
    quoted += c;
    if (c == '"') {
      quoted += '"';
    }
  }
  return quoted + "\"";
}

// A JSON string: the escapes JSON requires, and U+FFFD for a byte that is
// not UTF-8, so the document is always valid.
std::string JsonString(std::string_view text) {
  std::string json = "\"";
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '"' || c == '\\') {
      json += '\\';
      json += static_cast<char>(c);
      ++i;
      continue;
    }
    if (c < 0x20) {
      constexpr char kHex[] = "0123456789abcdef";
      json += "\\u00";
      json += kHex[c >> 4];
      json += kHex[c & 0xF];
      ++i;
      continue;
    }
    if (c < 0x80) {
      json += static_cast<char>(c);
      ++i;
      continue;
    }
    std::size_t length = c >= 0xC2 && c <= 0xDF   ? 2
                         : c >= 0xE0 && c <= 0xEF ? 3
                         : c >= 0xF0 && c <= 0xF4 ? 4
                                                  : 0;
    bool whole = length > 0 && i + length <= text.size();
    for (std::size_t k = 1; whole && k < length; ++k) {
      whole = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
    }
    // Overlong forms and surrogates are not UTF-8 either.
    if (whole && length == 3) {
      const auto second = static_cast<unsigned char>(text[i + 1]);
      whole = !(c == 0xE0 && second < 0xA0) && !(c == 0xED && second >= 0xA0);
    }
    if (whole && length == 4) {
      const auto second = static_cast<unsigned char>(text[i + 1]);
      whole = !(c == 0xF0 && second < 0x90) && !(c == 0xF4 && second >= 0x90);
    }
    if (whole) {
      json += text.substr(i, length);
      i += length;
    } else {
      json += "\\ufffd";
      ++i;
    }
  }
  return json + "\"";
}

}  // namespace

std::string ResultsCsv(const std::vector<StudentHistory>& students) {
  std::string csv =
      "slot,student,when,program,exercise,seconds,keystrokes,errors,wpm,"
      "corrected_wpm,passed,missed_keys\r\n";
  for (const StudentHistory& student : students) {
    for (const typing::HistoryRecord& record : student.reading.records) {
      const std::string fields[] = {
          std::to_string(student.slot),
          student.name,
          record.when,
          record.program,
          record.exercise,
          record.seconds ? std::to_string(*record.seconds) : "",
          std::to_string(record.keystrokes),
          std::to_string(record.errors),
          record.words_per_minute ? RateText(*record.words_per_minute) : "",
          record.corrected_words_per_minute
              ? RateText(*record.corrected_words_per_minute)
              : "",
          record.passed ? (*record.passed ? "yes" : "no") : "",
          MissedText(record.missed),
      };
      for (std::size_t i = 0; i < std::size(fields); ++i) {
        csv += (i == 0 ? "" : ",") + CsvField(fields[i]);
      }
      csv += "\r\n";
    }
  }
  return csv;
}

std::string ResultsJson(const std::vector<StudentHistory>& students) {
  std::string json = "{\"students\": [";
  for (std::size_t s = 0; s < students.size(); ++s) {
    const StudentHistory& student = students[s];
    const typing::HistoryReading& reading = student.reading;
    json += s == 0 ? "\n" : ",\n";
    json += "  {\"slot\": " + std::to_string(student.slot) +
            ", \"name\": " + JsonString(student.name) + ", \"readable\": " +
            (reading.disk == DiskResult::kOk ||
                     reading.disk == DiskResult::kNotFound
                 ? "true"
                 : "false") +
            ", \"skipped_lines\": " + std::to_string(reading.skipped_lines) +
            ", \"lost_results\": " + std::to_string(reading.lost_results) +
            ", \"full\": " + (reading.full ? "true" : "false") +
            ",\n   \"results\": [";
    for (std::size_t r = 0; r < reading.records.size(); ++r) {
      const typing::HistoryRecord& record = reading.records[r];
      const auto number = [](const std::optional<float>& rate) {
        return rate ? RateText(*rate) : "null";
      };
      std::string missed = "{";
      for (const auto& [code, count] : record.missed.counts()) {
        missed += (missed.size() > 1 ? ", " : "") + JsonString(KeyName(code)) +
                  ": " + std::to_string(count);
      }
      missed += "}";
      json += r == 0 ? "\n" : ",\n";
      json +=
          "    {\"when\": " +
          (record.when.empty() ? "null" : JsonString(record.when)) +
          ", \"program\": " + JsonString(record.program) +
          ", \"exercise\": " + JsonString(record.exercise) + ", \"seconds\": " +
          (record.seconds ? std::to_string(*record.seconds) : "null") +
          ", \"keystrokes\": " + std::to_string(record.keystrokes) +
          ", \"errors\": " + std::to_string(record.errors) +
          ", \"wpm\": " + number(record.words_per_minute) +
          ", \"corrected_wpm\": " + number(record.corrected_words_per_minute) +
          ", \"passed\": " +
          (record.passed ? (*record.passed ? "true" : "false") : "null") +
          ", \"missed_keys\": " + missed + "}";
    }
    json += reading.records.empty() ? "]}" : "\n   ]}";
  }
  json += students.empty() ? "]}\n" : "\n]}\n";
  return json;
}

}  // namespace qw::report
