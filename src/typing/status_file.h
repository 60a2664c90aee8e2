#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/disk.h"
#include "typing/course_map.h"

namespace qw::typing {

// The files of the student in roster slot `slot` (1 to 5), named with the
// slot's number as the course prints it: "STATUS 1" and "HISTORY 1".
struct SlotFiles {
  std::string status;
  std::string history;
};
SlotFiles FilesOfSlot(int slot);

// One status file line: the value in print form (a minus sign or a blank,
// the digits, a blank), then CR LF. -1 gives "-1 \r\n", 0 gives " 0 \r\n".
std::string StatusLine(std::int16_t value);

// What reading a status file found.
struct StatusReading {
  // kTooLarge: a damaged file, none of whose lines count.
  DiskResult disk = DiskResult::kOk;
  // Lines 1 to kStatusLines that held a number; a line that is missing or not a
  // number leaves its element FALSE and is not counted here.
  int good_lines = 0;
  // How many lines from line 1 on held a number, up to the first that did
  // not.
  int leading_good_lines = 0;
  bool complete() const {
    return disk == DiskResult::kOk && good_lines == kStatusLines;
  }
};

// Reads elements 1 to kStatusLines from the status file `name` into `status`
// (element 0 is not touched). Each line is a number with surrounding blanks
// ignored. Elements whose line is missing or not a number become FALSE.
StatusReading ReadStatusFile(Disk& disk,
                             std::string_view name,
                             StatusArray& status);

}  // namespace qw::typing
