#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "support/case_names.h"
#include "support/program_test.h"
#include "unit3/unit3.h"

namespace qw::unit3 {

// Table cases print and are named as their names (support/case_names.h).
using qw::testing::CaseName;
using qw::testing::PrintTo;
using qw::testing::StatusFileWith;

// At a copy exercise: Esc abandons the attempt, and N at the question then
// goes on without it.
inline const std::string kSkipExercise = "\x1bn";

class Unit3Test : public ::testing::Test {
 protected:
  Unit3Test() { h.SetEnrolled("Robin", 1); }

  testing::Outcome Run() { return h.Run(unit3::Run); }

  void Done(std::initializer_list<int> elements) {
    for (int element : elements) {
      h.state.Status[element] = TRUE;
    }
  }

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

  bool ShowsUnitMenu() const {
    return Shows(1, 21, " UNIT 3: Numbers and Special Characters ");
  }

  // The column a copy exercise's line of `length` characters starts in.
  static int Centred(std::size_t length) {
    return 40 - static_cast<int>(length) / 2;
  }

  testing::ProgramHarness h;
};

}  // namespace qw::unit3
