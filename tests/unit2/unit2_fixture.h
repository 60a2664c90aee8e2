#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "support/case_names.h"
#include "support/program_test.h"
#include "unit2/unit2.h"

namespace qw::unit2 {

// Table cases print and are named as their names (support/case_names.h).
using qw::testing::CaseName;
using qw::testing::PrintTo;

using qw::testing::StatusFileWith;

// A drill typed without a wrong key and left with N.
inline std::string TypedAndLeft(std::string_view drill) {
  return std::string(drill) + "n";
}

class Unit2Test : public testing::ProgramTest {
 protected:
  Unit2Test() { h.SetEnrolled("Robin", 2); }

  testing::Outcome Run() { return h.Run(unit2::Run); }

  void Done(std::initializer_list<int> elements) {
    for (int element : elements) {
      h.state.Status[element] = TRUE;
    }
  }

  bool ShowsUnitMenu() const {
    return Text(1, 27, " UNIT 2: Upper and Lower Rows ") ==
           " UNIT 2: Upper and Lower Rows ";
  }
  std::string SavedStatus() const {
    return h.box.disk.Get("STATUS 2").value_or("(no file)");
  }
};

}  // namespace qw::unit2
