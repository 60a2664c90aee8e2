#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/disk.h"

namespace qw::typing {

constexpr int kSlots = 5;
// First name (12), a blank, an initial and ". " (3), last name (20).
constexpr int kLongestName = 36;
// The roster file: one line per slot, an empty line for a free slot.
constexpr const char* kRosterFile = "students";

// The roster of enrolled students, slots 1 to 5; an empty text is a free slot.
// The enrolled count is always taken from the slots themselves, so it can
// never disagree with them.
struct Roster {
  std::array<std::string, kSlots> names;
  // The slots' lines as the roster file held them, before the names were
  // cleaned for the screen.
  std::array<std::string, kSlots> lines_read;
  // How many slots the file had a line for: a file cut short has fewer, and
  // its last line read may belong to another student than its slot's.
  int slots_read = 0;

  const std::string& Name(int slot) const { return names.at(slot - 1); }
  bool Occupied(int slot) const { return !Name(slot).empty(); }
  int EnrolledCount() const;
  // The first free slot from slot 1, or 0 when every slot is taken.
  int FreeSlot() const;
  bool Full() const { return FreeSlot() == 0; }
  // The five lines of the roster file. A slot whose name is still the one
  // its line gave is written back as that line, so a hand-edited name that
  // is too long or holds characters the screen does not show survives.
  std::vector<std::string> Lines() const;
};

// The roster from the lines of a roster file that may be damaged: only the
// first five lines count; each keeps its printable characters, without
// surrounding blanks and cut to the longest name, so a blank or garbled line
// is a free slot and nothing unprintable or over-long reaches the screen.
Roster RosterFromLines(const std::vector<std::string>& lines);

// Reads the roster file. A missing file is an empty roster; after any other
// failure the roster is empty too, and the result says so (kFailed), so that
// nobody writes an empty roster over a file that could not be read. A file
// too large to be a roster is such a failure.
DiskResult ReadRoster(Disk& disk, Roster& roster);

}  // namespace qw::typing
