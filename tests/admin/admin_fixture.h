#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "support/case_names.h"
#include "support/program_test.h"

namespace qw::admin {

// `text` `times` times over.
std::string Repeat(const std::string& text, int times);

// Table cases print as their descriptions and are named after them
// (support/case_names.h).
using qw::testing::CaseName;
using qw::testing::PrintTo;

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
