#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "support/case_names.h"
#include "support/program_test.h"
#include "unit4/unit4.h"

namespace qw::unit4 {

// Keys from the unit's start to page 6's exercise: one prompt on page 1,
// two on page 2, one on page 3 and its Backspace, one each on pages 4 and 5.
inline const std::string kToFirstExercise = "    \b  ";
inline const std::string kFirstExercise = "You can do it\rif you try.\r";
inline const std::string kSecondExercise =
    "Touch typing takes practice.\rYou should also keep your\r"
    "fingers slightly curved.\r";
// From page 6's question answered "n" to the prompt of page 9.
inline const std::string kToPage9 = "n  ";
// From there to the first timed exercise: page 9's prompt and page 10's two.
inline const std::string kToTimedExercises = "   ";
inline const std::string kToExercise1 =
    kToFirstExercise + kFirstExercise + kToPage9 + kToTimedExercises;

// Exercise 1 typed faultlessly, its Enters included: 134 keys.
inline const std::string kExercise1 =
    "Just one year ago today you opened an account with us,\r"
    "so this is a good time to express our thanks for your\r"
    "friendship and business.\r";

// Table cases print and are named as their names (support/case_names.h).
using qw::testing::CaseName;
using qw::testing::PrintTo;
using qw::testing::StatusFileWith;

class Unit4Test : public testing::ProgramTest {
 protected:
  Unit4Test() { h.SetEnrolled("Robin", 1); }

  testing::Outcome Run() { return h.Run(unit4::Run); }

  bool ShowsPage1() const {
    return Shows(1, 22, " UNIT 4:  MULTIPLE TEXT LINES ");
  }
  bool ShowsExercise(int n) const {
    return Shows(1, 1, "Exercise " + std::to_string(n) + " of 5:");
  }
  bool ShowsOptions() const { return Shows(1, 25, " UNIT 4 - OPTIONS "); }
};

}  // namespace qw::unit4
