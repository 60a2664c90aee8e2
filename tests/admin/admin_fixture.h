#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "support/program_test.h"

namespace qw::admin {

// `text` `times` times over.
std::string Repeat(const std::string& text, int times);

// A table case's description as a test name: "roster line 3" gives
// "RosterLine3".
std::string TestName(std::string_view what);

// The cases of a table of tests print as their descriptions, in test
// listings and failure messages; a test file brings this into its own
// namespace with `using admin::PrintTo;` so that the cases defined there find
// it.
template <typename Case>
requires requires(const Case& c) {
  c.what;
}
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.what;
}

// Names each instance of a table of tests after its case's description.
struct CaseName {
  template <typename Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return TestName(info.param.what);
  }
};

// ADMIN on the headless machine with a course directory of its own.
class AdminTest : public ::testing::Test {
 protected:
  qw::testing::ProgramHarness harness;
  headless::HeadlessMachine& box = harness.box;

  qw::testing::Outcome Run();
  // "students" holding `lines`, each ended by CR LF.
  void PutRoster(const std::vector<std::string>& lines);
  // The lines of "students" as now on disk (none when it is missing).
  std::vector<std::string> Roster() const;
  // A status file of 20 lines with `values` for elements 1, 2, ...; the rest
  // are 0.
  void PutStatus(int slot, const std::vector<int>& values, int lines = 20);
  std::string ZeroStatus() const;
  // Error beeps sounded so far.
  int Beeps() const;
  // Keys from the main menu into enrolment, and the three fields (each ended
  // by Enter) and "y".
  void TypeEnrolment(const std::string& first,
                     const std::string& initial,
                     const std::string& last);
  bool ShowsMainMenu() const;
};

}  // namespace qw::admin
