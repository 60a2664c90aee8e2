#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "typing/course_map.h"

namespace qw {

// Truth values of the course: a completion is always recorded as TRUE.
constexpr std::int16_t TRUE = -1;
constexpr std::int16_t FALSE = 0;

// The one block of state handed from course program to course program.
struct CourseState {
  // The student's name as greetings show it.
  std::string StudentName;
  // The student's roster slot, 1 to 5; 0 for a guest. The student's files
  // are named from it (typing::FilesOfSlot).
  int Slot = 0;
  // Element 0: TRUE for an enrolled student, FALSE for a guest; the others,
  // what the course map names them for.
  typing::StatusArray Status{};
  // Row and column of each key's upper-case legend on the keyboard picture,
  // by character code 0 to 92.
  std::array<std::int16_t, 93> KeyRow{};
  std::array<std::int16_t, 93> KeyColumn{};
  // Results of this student that could not be added to the history in this
  // run; the next result that is added carries the count, so that the
  // report can tell of them. No screen reads it.
  int LostResults = 0;
};

// The final test's pass mark: at least 25 corrected words a minute with at
// most six errors.
constexpr int kFinalMostErrors = 6;
constexpr float kFinalLeastCorrectedRate = 25;

}  // namespace qw
