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

class Unit3Test : public testing::ProgramTest {
 protected:
  Unit3Test() { h.SetEnrolled("Robin", 1); }

  testing::Outcome Run() { return h.Run(unit3::Run); }

  void Done(std::initializer_list<int> elements) {
    for (int element : elements) {
      h.state.Status[element] = TRUE;
    }
  }

  bool ShowsUnitMenu() const {
    return Shows(1, 21, " UNIT 3: Numbers and Special Characters ");
  }

  // The column a copy exercise's line of `length` characters starts in.
  static int Centred(std::size_t length) {
    return 40 - static_cast<int>(length) / 2;
  }
};

}  // namespace qw::unit3
