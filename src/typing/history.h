#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/key_misses.h"
#include "kit/key_times.h"
#include "kit/typist.h"
#include "platform/disk.h"
#include "platform/machine.h"
#include "typing/course_state.h"

// Every result of an enrolled student, kept in one text file per roster
// slot ("HISTORY 1" beside "STATUS 1"), one line per result. The course's
// own screens never read it.
namespace qw::typing {

// One result as the history keeps it. What an exercise does not measure is
// left out.
struct HistoryRecord {
  // Local date and time, "2024-03-01T10:00:05+01:00"; empty where the
  // machine keeps no calendar.
  std::string when{};
  std::string program{};   // "UNIT1"
  std::string exercise{};  // "graded exercise", "exercise 3", a copied line
  // Where in the course: the item of the unit's menu (its lesson) and the
  // drill's number within that lesson's run; 0 where none applies or a line
  // written before they were kept.
  int lesson = 0;
  int drill = 0;
  std::optional<int> seconds{};
  // Keystrokes counted as typed right; errors: wrong keys.
  int keystrokes = 0;
  int errors = 0;
  std::optional<float> words_per_minute{};
  std::optional<float> corrected_words_per_minute{};
  std::optional<bool> passed{};
  kit::KeyMisses missed{};
  // How long the keys typed right took to find, where the exercise timed
  // them (a later field: a reader that does not know it passes it over).
  kit::KeyTimes found{};
  // Results of the student that could not be written before this one.
  int lost_before = 0;

  bool operator==(const HistoryRecord&) const = default;
};

// A rate to one decimal, as the history keeps it and the screens show it:
// "12.4".
std::string RateText(float rate);

// The text line of a record, with its CR LF: a version tag, the fields as
// name=value with the texts escaped, and a checksum that tells a line cut
// short or changed from a whole one.
std::string HistoryLine(const HistoryRecord& record);
// The record of one line (without its line end); nothing for a line that is
// damaged, cut short or not a history line at all.
std::optional<HistoryRecord> ParseHistoryLine(std::string_view line);

// The figures of a run of the typist, as a record: keystrokes, errors,
// seconds, both rates and the missed keys.
HistoryRecord TypedRecord(std::string_view exercise,
                          const kit::TypingResult& result,
                          std::optional<bool> passed);

// What reading a history found.
struct HistoryReading {
  // kNotFound: no result yet. kTooLarge or kFailed: none could be read.
  DiskResult disk = DiskResult::kOk;
  std::vector<HistoryRecord> records{};
  // Lines that were not whole history lines (cut short by a crash, changed,
  // or of another file); blank lines do not count.
  int skipped_lines = 0;
  // Results that could not be written, as the lines after them tell.
  int lost_results = 0;
  // The file is so near its bound that results may no longer fit.
  bool full = false;
};
HistoryReading ReadHistory(Disk& disk, std::string_view name);

// Adds `record` to the history of the student `state` names, with the
// date and time, under `program`. A guest's results are not kept. Never
// shows anything and never waits for the student: a result that cannot be
// written is counted in `state` and told of by the next one that is.
void RecordResult(Machine& machine,
                  CourseState& state,
                  std::string_view program,
                  HistoryRecord record);

}  // namespace qw::typing
