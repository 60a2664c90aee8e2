/*
 * Turns a whole file into a list of lines and back, over whatever Disk it is given. Reading
 * fetches all the bytes first and splits them in memory. Writing goes through Create, one Write
 * per line and then Close, and stops at the first failure, so a partly written version is not put
 * in place.
 */
#include "platform/disk.h"

#include <cctype>
#include <utility>

namespace qw {

DiskResult ReadLines(Disk& disk,
                     std::string_view name,
                     std::vector<std::string>& lines,
                     std::size_t most_lines) {
  std::string bytes;
  lines.clear();
  const DiskResult result = disk.Read(name, bytes);
  if (result != DiskResult::kOk) {
    return result;
  }
  std::string line;
  // Empty lines are kept: "a\r\n\nb" gives "a", "" and "b".
  for (std::size_t i = 0; i < bytes.size() && lines.size() < most_lines; ++i) {
    const char c = bytes[i];
    if (c != '\r' && c != '\n') {
      line += c;
      continue;
    }
    // A CR LF pair is one line end.
    if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
      ++i;
    }
    lines.push_back(std::move(line));
    line.clear();
  }
  // Only a last line without a line end is left here; after a final line end `line` is empty and
  // adds nothing.
  if (!line.empty() && lines.size() < most_lines) {
    lines.push_back(std::move(line));
  }
  return DiskResult::kOk;
}

std::string TextLine(std::string_view text) {
  std::string line(text);
  line += "\r\n";
  return line;
}

DiskResult WriteLines(Disk& disk,
                      std::string_view name,
                      const std::vector<std::string>& lines) {
  DiskResult result = disk.Create(name);
  for (const std::string& line : lines) {
    if (result != DiskResult::kOk) {
      return result;
    }
    result = disk.Write(TextLine(line));
  }
  if (result != DiskResult::kOk) {
    return result;
  }
  return disk.Close();
}

bool SameFileName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.size(); ++i) {
    // The casts matter: tolower is undefined for a negative char.
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

}  // namespace qw
