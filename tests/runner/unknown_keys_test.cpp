// Every program of the family, at the first place where it checks a key,
// refuses the keys the PC keyboard gives no program a use for (F11, F12,
// Shift-Tab, a modified function key, a key sequence that names no key) as
// it refuses any wrong key: with its beep, and nothing else happens.
#include <gtest/gtest.h>

#include <string>

#include "platform/headless/headless.h"
#include "runner/runner.h"
#include "support/case_names.h"
#include "support/machine_checks.h"

namespace qw {
namespace {

constexpr int kRefusedKeys[] = {
    133,  // F11
    134,  // F12
    15,   // Shift-Tab
    84,   // Shift-F1
    138,  // Ctrl-F12
    kScanNoCode,
};

struct ProgramCase {
  const char* name;    // the program, started as `quillowick NAME`
  const char* before;  // keys that lead to the place where keys are checked
  int row;             // what stands there, before and after
  int column;
  const char* shown;
  int beeps_per_key;
};

// INTRO is not here: every key of its pages goes on.
const ProgramCase kPrograms[] = {
    {"SELECT", "", 10, 28, "Start the Course", 1},
    {"SYLLABUS", "", 8, 23, "Unit 1: Home Row Position", 1},
    {"ADMIN", "", 10, 28, "Enroll New Student", 1},
    {"UNIT1", "", 4, 33, "Home Position", 1},
    {"UNIT2", "", 4, 33, "Right Hand Upper Row", 1},
    {"UNIT3", "", 4, 33, "Left Hand Numbers", 1},
    {"UNIT4", "    ", 23, 15, "Now press the back arrow", 1},
    {"FINAL", "  ", 1, 1, "Press SPACEBAR to begin...", 1},
    // ARCADIA reads one character at a time: an extended key is two, and
    // each of them beeps.
    {"ARCADIA", "", 10, 35, "Timed Typing Tests", 2},
    {"RAPIDO", "", 25, 21, "Press Corresponding Letter or Number", 1},
    {"NOUGHTS", "", 20, 16, "Do you want to see the instructions?", 1},
    {"ESCAPE", "", 18, 18, "Do you want to see the instructions?", 1},
    // The practice's line takes a refused key as a wrong key: one beep.
    {"PRACTICE", "", 24, 1, "Type each line as it stands", 1},
};

class UnknownKeys : public ::testing::TestWithParam<ProgramCase> {};

TEST_P(UnknownKeys, AreRefusedWithTheProgramsBeep) {
  const ProgramCase& program = GetParam();
  const std::string shown = program.shown;
  const auto run = [&](headless::HeadlessMachine& box) {
    EXPECT_THROW(RunPrograms(box.machine, program.name), headless::ScriptEnded);
    EXPECT_EQ(
        box.TextAt(program.row, program.column, static_cast<int>(shown.size())),
        shown)
        << box.Dump();
  };
  // The place itself, with no key refused.
  headless::HeadlessMachine before;
  before.Type(program.before);
  run(before);
  const int beeps_before = testing::ErrorBeeps(before);

  headless::HeadlessMachine box;
  box.Type(program.before);
  for (int scan : kRefusedKeys) {
    box.PressExtended(scan);
  }
  run(box);
  EXPECT_EQ(testing::ErrorBeeps(box) - beeps_before,
            program.beeps_per_key * static_cast<int>(std::size(kRefusedKeys)))
      << box.Dump();
  EXPECT_TRUE(box.backend.ScriptDone());
}

INSTANTIATE_TEST_SUITE_P(Programs,
                         UnknownKeys,
                         ::testing::ValuesIn(kPrograms),
                         testing::CaseName());

}  // namespace
}  // namespace qw
