#include "typing/roster.h"

#include <algorithm>

#include "platform/cp437.h"

namespace qw::typing {
namespace {

std::string CleanName(const std::string& line) {
  std::string name;
  for (char c : line) {
    if (c >= ' ' && c <= '~') {
      name += c;
    }
  }
  // Cut to the longest name, the blanks the cut leaves at its end go too.
  return std::string(Trim(Trim(name).substr(0, kLongestName)));
}

}  // namespace

int Roster::EnrolledCount() const {
  return static_cast<int>(
      std::count_if(names.begin(), names.end(),
                    [](const std::string& name) { return !name.empty(); }));
}

int Roster::FreeSlot() const {
  for (int slot = 1; slot <= kSlots; ++slot) {
    if (!Occupied(slot)) {
      return slot;
    }
  }
  return 0;
}

std::vector<std::string> Roster::Lines() const {
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < names.size(); ++i) {
    lines.push_back(names[i] == CleanName(lines_read[i]) ? lines_read[i]
                                                         : names[i]);
  }
  return lines;
}

Roster RosterFromLines(const std::vector<std::string>& lines) {
  Roster roster;
  const std::size_t read = std::min<std::size_t>(lines.size(), kSlots);
  roster.slots_read = static_cast<int>(read);
  for (std::size_t i = 0; i < read; ++i) {
    roster.names[i] = CleanName(lines[i]);
    roster.lines_read[i] = lines[i];
  }
  return roster;
}

DiskResult ReadRoster(Disk& disk, Roster& roster) {
  std::vector<std::string> lines;
  const DiskResult result = ReadLines(disk, kRosterFile, lines, kSlots);
  // Replaces the caller's roster whatever the result, so names it held before are gone even after
  // a failure.
  roster = RosterFromLines(lines);
  return result == DiskResult::kTooLarge ? DiskResult::kFailed : result;
}

}  // namespace qw::typing
