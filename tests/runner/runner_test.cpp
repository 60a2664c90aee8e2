// The runner on the headless machine: the first program by name, hand-overs
// followed, a missing program answered, the end of the run.
#include "runner/runner.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string_view>

#include "images/image_service.h"
#include "kit/prompts.h"
#include "platform/headless/headless.h"
#include "platform/screen_commands.h"
#include "runner/programs.h"
#include "typing/course.h"

namespace qw {
namespace {

using headless::ScriptEnded;

// What the course programs of the test tables saw, run by run.
struct Seen {
  int runs = 0;
  CourseState state;
  Grid page1{};
  Grid page2{};
};
Seen seen;

// Keeps what it was started with and what the two held pages show, then
// ends the run.
void Probe(Machine& machine, CourseState& state) {
  ++seen.runs;
  seen.state = state;
  machine.screen.Print(DisplayPage(1));
  seen.page1 = machine.screen.cells();
  machine.screen.Print(DisplayPage(2));
  seen.page2 = machine.screen.cells();
  machine.End();
}

// On its first run it hands over to a program the table lacks; started
// again, it keeps the course state it was given and ends the run.
class Asker : public typing::Course {
 public:
  Asker(Machine& machine, CourseState& state)
      : Course(machine, state, kVariant) {}

  void Main() {
    ++seen.runs;
    if (seen.runs == 1) {
      kit::HandOver(machine, {10, 20, "One Moment Please...", "UNIT2.OVL"});
    }
    seen.state = State;
    machine.End();
  }

 private:
  static inline const typing::CourseVariant kVariant{};
};

void RunAsker(Machine& machine, CourseState& state) {
  Asker(machine, state).Main();
}

// The window is closed while it waits for a key.
void WindowGoes(Machine&, CourseState&) {
  ++seen.runs;
  throw WindowClosed();
}

const ProgramEntry kProbeTable[] = {{"PROBE", Probe, nullptr}};
const ProgramEntry kSelectTable[] = {{"SELECT", Probe, nullptr}};
const ProgramEntry kAskerTable[] = {{"ASKER", RunAsker, nullptr}};

const ProgramEntry kClosedAtSelectTable[] = {{"SELECT", WindowGoes, nullptr}};
const ProgramEntry kClosedElsewhereTable[] = {
    {"SYLLABUS", WindowGoes, nullptr}};

class RunnerTest : public ::testing::Test {
 protected:
  RunnerTest() { seen = {}; }

  // `text` (plain ASCII) stands at (row, column).
  void ExpectText(int row, int column, std::string_view text) const {
    EXPECT_EQ(box.TextAt(row, column, static_cast<int>(text.size())), text)
        << box.Dump();
  }

  headless::HeadlessMachine box;
};

TEST_F(RunnerTest, ACourseProgramByNameRunsForAGuestSetUpAsTheSelectionPage) {
  RunPrograms(box.machine, "probe.ovl", kProbeTable);
  ASSERT_EQ(seen.runs, 1);
  EXPECT_EQ(seen.state.StudentName, "Guest");
  EXPECT_EQ(seen.state.Slot, 0);
  EXPECT_EQ(seen.state.Status, (typing::StatusArray{}));
  std::array<std::int16_t, 93> rows{};
  std::array<std::int16_t, 93> columns{};
  for (const images::KeyLegend& key : images::KeyboardLegends()) {
    rows[key.legend] = static_cast<std::int16_t>(key.row);
    columns[key.legend] = static_cast<std::int16_t>(key.column);
  }
  EXPECT_EQ(seen.state.KeyRow, rows);
  EXPECT_EQ(seen.state.KeyColumn, columns);
  EXPECT_EQ(seen.page1, images::Picture(images::kKeyboardPicture));
  EXPECT_EQ(seen.page2, images::Picture(images::kCourseMenuPicture));
}

TEST_F(RunnerTest, TheCommandLinesEntryStartsTheFirstProgramOnly) {
  int entered = 0;
  // Entered with what the command line asked, it hands over to itself: the
  // second start is the table's.
  RunPrograms(box.machine, "probe", kProbeTable,
              [&](Machine& machine, CourseState& state) {
                ++entered;
                state.StudentName = "Asked for";
                kit::HandOverTo(machine, "PROBE");
              });
  EXPECT_EQ(entered, 1);
  ASSERT_EQ(seen.runs, 1);
  EXPECT_EQ(seen.state.StudentName, "Asked for");
}

TEST_F(RunnerTest, AHandOverStartsTheNamedProgramWithTheCourseState) {
  // Esc takes the bar to " Quit Course ", two blanks on to the introduction.
  box.Type("\x1b  \r");
  EXPECT_THROW(RunPrograms(box.machine, "SYLLABUS"), ScriptEnded);
  ExpectText(1, 26, " COURSE INTRODUCTION ");
  ExpectText(5, 1, "Welcome, Guest.");
}

TEST_F(RunnerTest, ClosingTheWindowAtTheSelectionPageQuitsElsewhereEndsTheRun) {
  // At the selection page, as Esc to its Quit: the run ends normally.
  RunPrograms(box.machine, "SELECT", kClosedAtSelectTable);
  EXPECT_EQ(seen.runs, 1);
  // Anywhere else it goes on to main, which ends as on a hang-up.
  EXPECT_THROW(RunPrograms(box.machine, "SYLLABUS", kClosedElsewhereTable),
               WindowClosed);
  EXPECT_EQ(seen.runs, 2);
}

TEST_F(RunnerTest, TheEndOfTheRunReturns) {
  box.Type("\x1b\rx");
  RunPrograms(box.machine, "SYLLABUS.OVL");
  ExpectText(5, 20, "Bye, bye, Guest.  Thanks for being our guest.");
  EXPECT_TRUE(box.backend.ScriptDone());
}

TEST_F(RunnerTest, AMissingProgramGetsAPageAndTheProgramThatAskedAgain) {
  EXPECT_THROW(RunPrograms(box.machine, "ASKER", kAskerTable), ScriptEnded);
  EXPECT_EQ(seen.runs, 1);
  ExpectText(1, 30, " NOT AVAILABLE YET ");
  ExpectText(8, 10, "This part of Quillowick (UNIT2) is not ready yet.");
  ExpectText(20, 26, "Press any key to go back...");
}

TEST_F(RunnerTest, AKeyOnTheMissingProgramsPageStartsTheAskerAgain) {
  // "a" comes during the hand-over's pause and is flushed; "b" goes back.
  box.TypeAt(0.5, "a");
  box.Type("b");
  RunPrograms(box.machine, "ASKER", kAskerTable);
  EXPECT_EQ(seen.runs, 2);
  EXPECT_EQ(seen.state.StudentName, "Guest");
  EXPECT_TRUE(box.backend.ScriptDone());
  EXPECT_FALSE(box.machine.keyboard.KeyWaiting());
}

TEST_F(RunnerTest, AProgramOfTheFamilyNotYetBuiltStartsOnItsPage) {
  EXPECT_TRUE(IsProgramName("arcadia"));
  EXPECT_TRUE(IsProgramName("Unit2.ovl"));
  EXPECT_FALSE(IsProgramName("unit9"));
  EXPECT_THROW(RunPrograms(box.machine, "arcadia", kSelectTable), ScriptEnded);
  ExpectText(8, 10, "This part of Quillowick (ARCADIA) is not ready yet.");
  EXPECT_EQ(seen.runs, 0);
  // A key goes back: to the selection page.
  box.Type("x");
  RunPrograms(box.machine, "arcadia", kSelectTable);
  EXPECT_EQ(seen.runs, 1);
}

}  // namespace
}  // namespace qw
