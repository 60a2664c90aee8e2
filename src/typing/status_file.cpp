#include "typing/status_file.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "platform/cp437.h"
#include "platform/numbers.h"
#include "typing/course.h"

namespace qw::typing {
namespace {

// A line as a signed 16-bit number, blanks around it ignored; nothing when
// the line holds anything else or a number out of range.
std::optional<std::int16_t> LineValue(std::string_view line) {
  line = Trim(line, " \t");
  bool negative = false;
  if (!line.empty() && (line.front() == '-' || line.front() == '+')) {
    negative = line.front() == '-';
    line.remove_prefix(1);
  }
  if (line.empty()) {
    return std::nullopt;
  }
  long value = 0;
  for (char c : line) {
    if (c < '0' || c > '9') {
      return std::nullopt;
    }
    value = value * 10 + (c - '0');
    if (value > 32768) {
      return std::nullopt;
    }
  }
  if (negative) {
    value = -value;
  }
  if (value > std::numeric_limits<std::int16_t>::max()) {
    return std::nullopt;
  }
  return static_cast<std::int16_t>(value);
}

}  // namespace

SlotFiles FilesOfSlot(int slot) {
  // The number's text keeps the blank that stands before a non-negative
  // number: "STATUS 1".
  const std::string number = NumberText(slot);
  return {"STATUS" + number, "HISTORY" + number};
}

std::string StatusLine(std::int16_t value) {
  return TextLine(StandardNumber(value));
}

StatusReading ReadStatusFile(Disk& disk,
                             std::string_view name,
                             StatusArray& status) {
  StatusReading reading;
  std::vector<std::string> lines;
  reading.disk = ReadLines(disk, name, lines, kStatusLines);
  for (int k = 1; k <= kStatusLines; ++k) {
    std::optional<std::int16_t> value;
    if (static_cast<std::size_t>(k) <= lines.size()) {
      value = LineValue(lines[k - 1]);
    }
    status[k] = value.value_or(FALSE);
    if (value) {
      ++reading.good_lines;
      if (reading.leading_good_lines == k - 1) {
        reading.leading_good_lines = k;
      }
    }
  }
  return reading;
}

void Course::SaveStatus() {
  if (Status[element::kEnrolled] != TRUE) {
    return;
  }
  screen.PrintAt(25, 25, variant.save.notice);
  std::vector<std::string> lines;
  for (int k = 1; k <= kStatusLines; ++k) {
    lines.push_back(StatusLine(Status[k]));
  }
  WriteUntilDone(FilesOfSlot(State.Slot).status, lines,
                 "There was an error in saving the status records.");
}

void Course::RecordResult(HistoryRecord record) {
  if (record.lesson == 0) {
    record.lesson = MenuChoice;
  }
  typing::RecordResult(machine, State, ProgramName(), std::move(record));
}

// Numbers texts from 1 in order of first use, and a repeated text keeps its number: A, B, A gives
// 1, 2, 1.
int Course::DrillNumber(std::string_view text) {
  const auto known =
      std::find(lesson_drills_.begin(), lesson_drills_.end(), text);
  if (known == lesson_drills_.end()) {
    lesson_drills_.emplace_back(text);
    return static_cast<int>(lesson_drills_.size());
  }
  return static_cast<int>(known - lesson_drills_.begin()) + 1;
}

void Course::StartLesson() {
  lesson_drills_.clear();
}

}  // namespace qw::typing
