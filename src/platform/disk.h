#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qw {

enum class DiskResult {
  kOk,
  kNotFound,  // no file of that name
  kFailed,    // anything else: unreadable, not writable, full, ...
};

// The course directory (the diskette). Names are matched without regard to
// case. One file is written at a time: Create, Write as often as needed, then
// Close, which puts the new file in place of the old one in one step, so a
// crash or a failure at any step leaves the old file whole.
class Disk {
 public:
  virtual ~Disk() = default;

  // Reads the whole file.
  virtual DiskResult Read(std::string_view name, std::string& bytes) = 0;
  virtual bool Exists(std::string_view name) = 0;

  // Begins a new version of `name` beside the old one. Abandons any file
  // being written and not yet closed.
  virtual DiskResult Create(std::string_view name) = 0;
  // Appends to the file being created: either all of `bytes` or nothing, so a
  // failed write can be tried again.
  virtual DiskResult Write(std::string_view bytes) = 0;
  // Flushes the new version to the disk and renames it over the old one.
  // After a failure the file is still open and Close can be tried again.
  virtual DiskResult Close() = 0;
};

// Text files are lines ended by CR LF; a bare LF is accepted on reading.
// Reads `name` whole into lines; the last line needs no line end.
DiskResult ReadLines(Disk& disk,
                     std::string_view name,
                     std::vector<std::string>& lines);
// Writes `lines` as the whole of `name`, each ended by CR LF.
DiskResult WriteLines(Disk& disk,
                      std::string_view name,
                      const std::vector<std::string>& lines);
// The bytes of one text line: `text`, CR and LF.
std::string TextLine(std::string_view text);
// Whether two file names are the same without regard to case.
bool SameFileName(std::string_view a, std::string_view b);

}  // namespace qw
