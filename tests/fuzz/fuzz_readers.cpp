// The status file, roster and history readers over any file contents:
// damaged lines, bare CR or LF line ends, NULs, long lines, escape
// sequences; and the report of what the history held, in every form, with
// the bytes as the student's name too.
//
// Input: the bytes of the file, read as "STATUS 1", as the roster and as
// "HISTORY 1".

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "platform/disk.h"
#include "platform/headless/headless.h"
#include "report/report.h"
#include "typing/history.h"
#include "typing/roster.h"
#include "typing/status_file.h"

namespace {

using qw::DiskResult;
namespace typing = qw::typing;

constexpr std::int16_t kUntouched = 0x5A5A;

void CheckStatus(std::string_view bytes) {
  qw::headless::MemoryDisk disk;
  disk.Put("STATUS 1", bytes);
  typing::StatusArray status;
  status.fill(kUntouched);
  const typing::StatusReading reading =
      typing::ReadStatusFile(disk, "status 1", status);
  // The file is there: it reads, or the reading fails; it is never missing.
  FUZZ_CHECK(reading.disk != DiskResult::kNotFound);
  FUZZ_CHECK(status[0] == kUntouched);
  FUZZ_CHECK(reading.leading_good_lines >= 0);
  FUZZ_CHECK(reading.leading_good_lines <= reading.good_lines);
  FUZZ_CHECK(reading.good_lines <= typing::kStatusLines);
  FUZZ_CHECK(reading.complete() ==
             (reading.disk == DiskResult::kOk &&
              reading.good_lines == typing::kStatusLines));
  if (reading.disk != DiskResult::kOk) {
    return;
  }
  // All 20 elements were given a value; written back as a status file they
  // read as the same 20.
  std::vector<std::string> lines;
  for (int k = 1; k <= typing::kStatusLines; ++k) {
    lines.push_back(typing::StatusLine(status[k]));
    FUZZ_CHECK(lines.back().size() >= 4 && lines.back().ends_with(" \r\n"));
  }
  std::string written;
  for (const std::string& line : lines) {
    written += line;
  }
  disk.Put("STATUS 1", written);
  typing::StatusArray again;
  again.fill(kUntouched);
  const typing::StatusReading second =
      typing::ReadStatusFile(disk, "STATUS 1", again);
  FUZZ_CHECK(second.complete());
  FUZZ_CHECK(second.leading_good_lines == typing::kStatusLines);
  FUZZ_CHECK(again == status);
}

void CheckRoster(std::string_view bytes) {
  qw::headless::MemoryDisk disk;
  disk.Put(typing::kRosterFile, bytes);
  typing::Roster roster;
  const DiskResult result = typing::ReadRoster(disk, roster);
  FUZZ_CHECK(result != DiskResult::kNotFound);
  // Every name is fit for the screen: printable, trimmed, not too long.
  int enrolled = 0;
  int first_free = 0;
  for (int slot = 1; slot <= typing::kSlots; ++slot) {
    const std::string& name = roster.Name(slot);
    FUZZ_CHECK(name.size() <= static_cast<std::size_t>(typing::kLongestName));
    for (char c : name) {
      FUZZ_CHECK(c >= ' ' && c <= '~');
    }
    if (!name.empty()) {
      FUZZ_CHECK(name.front() != ' ' && name.back() != ' ');
      ++enrolled;
    } else if (first_free == 0) {
      first_free = slot;
    }
  }
  FUZZ_CHECK(roster.EnrolledCount() == enrolled);
  FUZZ_CHECK(roster.FreeSlot() == first_free);
  FUZZ_CHECK(roster.Full() == (enrolled == typing::kSlots));
  if (result != DiskResult::kOk) {
    return;
  }
  // Written back, the roster reads as the same names.
  const std::vector<std::string> lines = roster.Lines();
  FUZZ_CHECK(lines.size() == static_cast<std::size_t>(typing::kSlots));
  FUZZ_CHECK(qw::WriteLines(disk, typing::kRosterFile, lines) ==
             DiskResult::kOk);
  typing::Roster again;
  FUZZ_CHECK(typing::ReadRoster(disk, again) == DiskResult::kOk);
  FUZZ_CHECK(again.names == roster.names);
}

// No byte of a file reaches a form of the report raw: no control
// character but its line ends (CR only before LF, in CSV), no DEL.
void CheckClean(const std::string& text, bool crlf) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    FUZZ_CHECK(
        c == '\n' ||
        (c == '\r' && crlf && i + 1 < text.size() && text[i + 1] == '\n') ||
        (c >= 0x20 && c != 0x7f));
  }
}

void CheckReport(const typing::HistoryReading& reading,
                 std::string_view bytes) {
  const std::vector<qw::report::StudentHistory> students = {
      {.slot = 1,
       .name = std::string(bytes.substr(0, typing::kLongestName)),
       .reading = reading}};
  for (bool utf8 : {true, false}) {
    CheckClean(qw::report::ReportText(students, {.utf8 = utf8}), false);
  }
  CheckClean(qw::report::ResultsCsv(students), true);
  CheckClean(qw::report::ResultsJson(students), false);
  CheckClean(qw::report::ReportHtml(students), false);
}

void CheckHistory(std::string_view bytes) {
  qw::headless::MemoryDisk disk;
  disk.Put("HISTORY 1", bytes);
  const typing::HistoryReading reading = typing::ReadHistory(disk, "history 1");
  FUZZ_CHECK(reading.disk != DiskResult::kNotFound);
  if (reading.disk != DiskResult::kOk) {
    FUZZ_CHECK(reading.records.empty());
    return;
  }
  // Each line is a record or skipped, never both; a record's line, read
  // back and written again, is the same line.
  std::size_t lines = 0;
  for (char c : bytes) {
    lines += c == '\n' || c == '\r' ? 1 : 0;
  }
  FUZZ_CHECK(reading.records.size() +
                 static_cast<std::size_t>(reading.skipped_lines) <=
             lines + 1);
  for (const typing::HistoryRecord& record : reading.records) {
    const std::string line = typing::HistoryLine(record);
    FUZZ_CHECK(line.ends_with("\r\n"));
    const std::optional<typing::HistoryRecord> again = typing::ParseHistoryLine(
        std::string_view(line).substr(0, line.size() - 2));
    FUZZ_CHECK(again && typing::HistoryLine(*again) == line);
  }
  CheckReport(reading, bytes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  CheckStatus(bytes);
  CheckRoster(bytes);
  CheckHistory(bytes);
  return 0;
}
