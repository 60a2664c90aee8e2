// The Unit 1 test: thirty home row characters within thirty seconds, with
// no more than two errors.

#include <string>

#include "kit/boxes.h"
#include "kit/keys.h"
#include "kit/timed_poll.h"
#include "unit1/unit1_program.h"

namespace qw::unit1 {
namespace {

constexpr std::string_view kTestString = "shkfdj;lgajlfdhas;kgdkghjfs;al";
// The test fails once the stopwatch passes this, or at the third error.
constexpr int kTimeLimit = 30;
constexpr int kMostErrors = 2;

constexpr kit::Colour kFlashingGreen{18, 0};
constexpr std::string_view kReady =
    "Now press ENTER to take the test, or [Esc] to return to the Menu.";

// clang-format off
// Around the sample box from row 10, column 35 to row 12, column 39.
constexpr kit::Entry kUnitTestIntroduction[]{
  {1,  30, kTitle, " UNIT 1 - TEST "},
  {5,  1, kInstructions, "The Unit 1 Test will test your proficiency on the Home Row keys that were"},
  {6,  1, kInstructions, "covered in the first three lessons of this Unit."},
  {8,  1, kInstructions, "Characters will be displayed one at a time in a box on the screen like the"},
  {9,  1, kInstructions, "letter `a' below:"},
  {11, 37, {14, 0}, "a"},
  kit::Prompt(),
  {14, 1, kInstructions, "You will be presented 30 characters to type.  If you make a mistake, you will"},
  {15, 1, kInstructions, "hear a beep, and the same character stays in the box until you type it"},
  {16, 1, kInstructions, "correctly.  The clock keeps running while you correct it.  You may press"},
  {17, 1, kInstructions, "[Esc] at any time to quit the test and return to the Unit Menu."},
  kit::Prompt(),
  {19, 1, kGoal, "In order to pass the test, you MUST type all 30 characters within 30 seconds..."},
  {20, 1, kGoal, "with no more than two errors."},
  {23, 8, kPlain, kReady},
};

// The endings of the test. Each is followed by "Press ENTER to return to
// Unit Menu..." on row 10, column 20.
constexpr kit::Entry kOutOfTime[]{
  kit::Clear({4, 0}),
  {5, 12, {4, 0}, "Sorry, you did not complete the test within 30 seconds!"},
};
constexpr kit::Entry kTooManyErrors[]{
  kit::Clear({14, 0}),
  {5, 20, {14, 0}, "Sorry, you made more than two errors!"},
};
// Column 23 would run the 71-character line past column 80 and break "begin"
// over two rows; column 5 centres it on row 10.
constexpr kit::Entry kLockedInUpperCase[]{
  kit::Clear({4, 0}),
  {10, 5, {4, 0}, "You were locked in upper-case.  Please press any key to begin again...."},
};
// Cleared in the test's yellow, which stands.
constexpr kit::Entry kPassed[]{
  kit::Clear({14, 0}),
  {3,  25, kTitle, " * * *  P A S S E D  * * * "},
  {10, 2, {5, 0}, "You have successfully completed the requirements for Unit 1 - Home Row Keys."},
};
// clang-format on

}  // namespace

std::vector<kit::NamedPage> UnitTestPages() {
  return {{"UnitTestIntroduction", kUnitTestIntroduction},
          {"OutOfTime", kOutOfTime},
          {"TooManyErrors", kTooManyErrors},
          {"LockedInUpperCase", kLockedInUpperCase},
          {"Passed", kPassed}};
}

void Unit1::UnitTest() {
  if (!UnitTestIntroduction()) {
    return;
  }
  while (!TakeTest()) {
  }
}

// The test's pages and its ready prompt; false when Esc leaves for the menu.
bool Unit1::UnitTestIntroduction() {
  NewPage(3);
  screen.SetColour(7, 0);
  kit::DrawDoubleBox(machine, {10, 35, 12, 39});
  ShowPage(kUnitTestIntroduction);
  return kit::EnterBeforeEsc(machine, [&] {
    kit::ErrorBeep(machine);
    kit::Print(machine, {23, 8, kFlashingGreen, kReady});
  });
}

// One run of the test screen: true when the test is over, false when an
// upper-case key has it begin again.
bool Unit1::TakeTest() {
  NewPage(7);
  kit::DrawDoubleBox(machine, {9, 36, 11, 40});
  screen.SetColour(3, 0);
  screen.PrintAt(13, 30, "SPACEBAR to begin...");
  screen.PrintAt(
      24, 12, "Press [Esc] at any time to quit test and return to Unit Menu");
  int errors = 0;
  kit::ReleaseCapsLock(machine);
  if (kit::ReadOneOf(machine, {kEscape, ' '}) == kEscape) {
    return true;
  }

  screen.PrintAt(13, 28, std::string(25, ' '));
  kit::TimedPoll poll(machine, kTimeLimit);
  int typed = 0;
  kit::KeyMisses missed;
  const auto record = [&](bool passed) {
    RecordResult({.exercise = "unit test",
                  .seconds = poll.Seconds(),
                  .keystrokes = typed,
                  .errors = errors,
                  .passed = passed,
                  .missed = missed});
  };
  screen.SetColour(14, 0);
  for (char wanted : kTestString) {
    screen.PrintAt(10, 38, std::string(1, wanted));
    for (;;) {
      const std::optional<Key> key = poll.NextKey();
      if (!key) {
        record(false);
        ShowPage(kOutOfTime);
        PressEnterForUnitMenu();
        return true;
      }
      if (key->Is(kEscape)) {
        return true;
      }
      if (!key->extended() && key->code >= 'A' && key->code <= 'Z') {
        ShowPage(kLockedInUpperCase);
        keyboard.ReadKey();
        return false;
      }
      if (key->Is(wanted)) {
        ++typed;
        break;
      }
      kit::ErrorBeep(machine);
      missed.Add(static_cast<std::uint8_t>(wanted));
      if (++errors > kMostErrors) {
        record(false);
        ShowPage(kTooManyErrors);
        PressEnterForUnitMenu();
        return true;
      }
    }
  }

  record(true);
  ShowPage(kPassed);
  CompleteItem();
  PressSpacebar();
  return true;
}

void Unit1::PressEnterForUnitMenu() {
  kit::Print(machine,
             {10, 20, kPlain, "Press ENTER to return to Unit Menu..."});
  kit::ReadOneOf(machine, {kEnter});
}

}  // namespace qw::unit1
