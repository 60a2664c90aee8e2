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

class Unit4Test : public ::testing::Test {
 protected:
  Unit4Test() { h.SetEnrolled("Robin", 1); }

  testing::Outcome Run() { return h.Run(unit4::Run); }

  std::string Text(int row, int column, std::string_view like) const {
    return testing::TextLike(h.box, row, column, like);
  }
  void ExpectText(int row, int column, std::string_view text) const {
    EXPECT_EQ(Text(row, column, text), text)
        << "at " << row << ", " << column << "\n"
        << h.box.Dump();
  }
  bool Shows(int row, int column, std::string_view text) const {
    return Text(row, column, text) == text;
  }
  std::string Colour(int row, int column) const {
    return h.box.ColourAt(row, column);
  }

  // Error beeps heard: 300 Hz followed by 100 Hz.
  int Beeps() const {
    int beeps = 0;
    const auto& tones = h.box.tones();
    for (std::size_t i = 0; i + 1 < tones.size(); ++i) {
      if (tones[i].hertz == 300 && tones[i + 1].hertz == 100) {
        ++beeps;
      }
    }
    return beeps;
  }

  // Types `keys` evenly spread from `first` to `last` seconds of virtual
  // time.
  void TypeSpread(double first, double last, std::string_view keys) {
    const double step =
        keys.size() > 1 ? (last - first) / static_cast<double>(keys.size() - 1)
                        : 0;
    for (std::size_t i = 0; i < keys.size(); ++i) {
      h.box.TypeAt(first + step * static_cast<double>(i), keys.substr(i, 1));
    }
  }

  bool ShowsPage1() const {
    return Shows(1, 22, " UNIT 4:  MULTIPLE TEXT LINES ");
  }
  bool ShowsExercise(int n) const {
    return Shows(1, 1, "Exercise " + std::to_string(n) + " of 5:");
  }
  bool ShowsOptions() const { return Shows(1, 25, " UNIT 4 - OPTIONS "); }

  testing::ProgramHarness h;
};

}  // namespace qw::unit4
