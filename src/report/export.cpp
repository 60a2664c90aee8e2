// Every result as CSV or JSON.

#include "report/fields.h"

namespace qw::report {
namespace {

// The missed keys as "a=3 ;=1 Enter=2": the key's name, "=" and the count.
std::string MissedText(const kit::KeyMisses& missed) {
  // The entries follow the order of counts(), and the blank goes in only once there is text, so no
  // misses give an empty cell.
  std::string text;
  for (const auto& [code, count] : missed.counts()) {
    if (!text.empty()) {
      text += ' ';
    }
    text += KeyName(code) + "=" + std::to_string(count);
  }
  return text;
}

// A lesson or drill of 0 means that the result has none, so its cell stays empty. Measured figures
// such as errors don't pass through here, because their 0 is a real result.
std::string Count(int count) {
  return count > 0 ? std::to_string(count) : "";
}

}  // namespace

// The header, the row for a problem and the fields array must agree on 18 columns in the same
// order, so a new column has to be added to all three. A missing rate is tested before RateText is
// called, since that would write "-" where the cell should be empty.
std::string ResultsCsv(const std::vector<StudentHistory>& students) {
  std::string csv =
      "slot,student,when,result,program,lesson,drill,exercise,seconds,"
      "typed_keys,correct_keys,errors,wpm,corrected_wpm,accuracy,passed,"
      "missed_keys,note\r\n";
  for (const StudentHistory& student : students) {
    // A history that could not be read is one row of the student's that
    // says so, rather than none, which would look like no result yet.
    if (const std::string problem = HistoryProblem(student.reading);
        !problem.empty()) {
      // The slot and the name fill columns 1 and 2. The 16 commas then step over the 15 empty
      // columns from "when" to "missed_keys", so that the text lands in "note", column 18. Any
      // records the reading still holds follow as ordinary rows.
      csv += CsvNumber(std::to_string(student.slot)) + "," +
             CsvText(student.name) + std::string(16, ',') +
             CsvText("history unreadable: " + problem) + "\r\n";
    }
    for (const typing::HistoryRecord& record : student.reading.records) {
      // Texts from the files are cleaned and guarded; the numbers are the
      // report's own.
      const std::string fields[] = {
          CsvNumber(std::to_string(student.slot)),
          CsvText(student.name),
          CsvText(record.when),
          CsvText(ResultName(record)),
          CsvText(record.program),
          CsvNumber(Count(record.lesson)),
          CsvNumber(Count(record.drill)),
          CsvText(record.exercise),
          CsvNumber(record.seconds ? std::to_string(*record.seconds) : ""),
          CsvNumber(std::to_string(record.keystrokes + record.errors)),
          CsvNumber(std::to_string(record.keystrokes)),
          CsvNumber(std::to_string(record.errors)),
          CsvNumber(record.words_per_minute ? RateText(record.words_per_minute)
                                            : ""),
          CsvNumber(record.corrected_words_per_minute
                        ? RateText(record.corrected_words_per_minute)
                        : ""),
          CsvNumber(Accuracy(record) ? RateText(Accuracy(record)) : ""),
          CsvNumber(record.passed ? (*record.passed ? "yes" : "no") : ""),
          CsvText(MissedText(record.missed)),
          "",
      };
      // The comma goes before each field but the first, so a row has 17 separators and the empty
      // note still counts as a column.
      for (std::size_t i = 0; i < std::size(fields); ++i) {
        csv += (i == 0 ? "" : ",") + fields[i];
      }
      csv += "\r\n";
    }
  }
  return csv;
}

// Builds the text by hand, with each separator written before an element and not after it, so no
// list ends in a comma. Texts go through JsonString, which adds the quotes; a figure that is not
// there becomes null.
std::string ResultsJson(const std::vector<StudentHistory>& students) {
  // RateText writes "-" for no rate, which is not a JSON value, so the empty case is caught first.
  const auto number = [](const std::optional<float>& rate) {
    return rate ? RateText(rate) : "null";
  };
  // For lesson and drill only, where 0 stands for none; the counts of keys are written even when
  // they are 0.
  const auto count = [](int value) {
    return value > 0 ? std::to_string(value) : "null";
  };
  std::string json =
      "{\"format\": " + std::to_string(kJsonFormat) + ", \"students\": [";
  for (std::size_t s = 0; s < students.size(); ++s) {
    const StudentHistory& student = students[s];
    const typing::HistoryReading& reading = student.reading;
    // Only the two problem texts and the number of items done are used from the summary.
    const Summary summary = Summarise(student);
    json += s == 0 ? "\n" : ",\n";
    // A history file that is not there counts as readable: the student simply has no results yet.
    // HistoryProblem treats the same two disk results as no problem, so "readable" and
    // "history_error" agree.
    json +=
        "  {\"slot\": " + std::to_string(student.slot) +
        ", \"name\": " + JsonString(student.name) + ", \"readable\": " +
        (reading.disk == DiskResult::kOk ||
                 reading.disk == DiskResult::kNotFound
             ? "true"
             : "false") +
        ", \"skipped_lines\": " + std::to_string(reading.skipped_lines) +
        ", \"lost_results\": " + std::to_string(reading.lost_results) +
        ", \"full\": " + (reading.full ? "true" : "false") +
        ", \"history_error\": " +
        (summary.history_problem.empty()
             ? "null"
             : JsonString(summary.history_problem)) +
        ", \"status_error\": " +
        (summary.status_problem.empty() ? "null"
                                        : JsonString(summary.status_problem)) +
        ", \"earlier_results\": " + std::to_string(student.earlier.size()) +
        ", \"items_done\": " +
        (summary.done ? std::to_string(*summary.done) : "null") +
        ", \"items\": " + std::to_string(typing::kCourseItems) +
        ",\n   \"results\": [";
    for (std::size_t r = 0; r < reading.records.size(); ++r) {
      const typing::HistoryRecord& record = reading.records[r];
      // The object starts as its brace alone, so a size above 1 means that an entry is already in
      // it: three misses of "a" and one of ";" give {"a": 3, ";": 1}.
      std::string missed = "{";
      for (const auto& [code, times] : record.missed.counts()) {
        missed += (missed.size() > 1 ? ", " : "") + JsonString(KeyName(code)) +
                  ": " + std::to_string(times);
      }
      missed += "}";
      json += r == 0 ? "\n" : ",\n";
      json +=
          "    {\"when\": " +
          (record.when.empty() ? "null" : JsonString(record.when)) +
          ", \"result\": " + JsonString(ResultName(record)) +
          ", \"program\": " + JsonString(record.program) +
          ", \"lesson\": " + count(record.lesson) +
          ", \"drill\": " + count(record.drill) +
          ", \"exercise\": " + JsonString(record.exercise) + ", \"seconds\": " +
          (record.seconds ? std::to_string(*record.seconds) : "null") +
          ", \"typed_keys\": " +
          std::to_string(record.keystrokes + record.errors) +
          ", \"correct_keys\": " + std::to_string(record.keystrokes) +
          ", \"errors\": " + std::to_string(record.errors) +
          ", \"wpm\": " + number(record.words_per_minute) +
          ", \"corrected_wpm\": " + number(record.corrected_words_per_minute) +
          ", \"accuracy\": " + number(Accuracy(record)) + ", \"passed\": " +
          (record.passed ? (*record.passed ? "true" : "false") : "null") +
          ", \"missed_keys\": " + missed + "}";
    }
    // Without records the bracket closes at once as "[]"; otherwise it goes on a line of its own
    // below the last result.
    json += reading.records.empty() ? "]}" : "\n   ]}";
  }
  json += students.empty() ? "]}\n" : "\n]}\n";
  return json;
}

}  // namespace qw::report
