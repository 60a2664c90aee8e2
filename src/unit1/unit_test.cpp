// The Unit 1 test: thirty home row characters within thirty seconds, with
// no more than two errors.

#include <string>

#include "platform/clock.h"
#include "unit1/unit1_program.h"

namespace qw::unit1 {
namespace {

constexpr std::string_view kTestString = "shkfdj;lgajlfdhas;kgdkghjfs;al";
// The test fails once the stopwatch passes this, or at the third error.
constexpr int kTimeLimit = 30;
constexpr int kMostErrors = 2;

constexpr int kFlashingGreen = 18;

}  // namespace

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
  Title({1, 30, " UNIT 1 - TEST "});
  screen.SetColour(2, 0);
  PrintLines(5, 1,
             {"The Unit 1 Test will test your proficiency on the Home Row keys "
              "that were",
              "covered in the first three lessons of this Unit.", "",
              "Characters will be displayed one at a time in a box on the "
              "screen like the",
              "letter `a' below:"});
  screen.SetColour(7, 0);
  SetBox(10, 35, 12, 39);
  DrawDoubleBox();
  screen.SetColour(14, 0);
  screen.PrintAt(11, 37, "a");
  PressSpacebar();

  screen.SetColour(2, 0);
  PrintLines(14, 1,
             {"You will be presented 30 characters to type.  If you make a "
              "mistake, you will",
              "hear a beep, and the same character stays in the box until you "
              "type it",
              "correctly.  The clock keeps running while you correct it.  You "
              "may press",
              "[Esc] at any time to quit the test and return to the Unit "
              "Menu."});
  PressSpacebar();
  screen.SetColour(10, 0);
  PrintLines(19, 1,
             {"In order to pass the test, you MUST type all 30 characters "
              "within 30 seconds...",
              "with no more than two errors."});
  screen.SetColour(7, 0);

  constexpr std::string_view kReady =
      "Now press ENTER to take the test, or [Esc] to return to the Menu.";
  screen.PrintAt(23, 8, kReady);
  for (;;) {
    const Key key = keyboard.ReadKey();
    if (key.Is(kEnter)) {
      return true;
    }
    if (key.Is(kEscape)) {
      return false;
    }
    ErrorBeep();
    screen.SetColour(kFlashingGreen, 0);
    screen.PrintAt(23, 8, kReady);
  }
}

// One run of the test screen: true when the test is over, false when an
// upper-case key has it begin again.
bool Unit1::TakeTest() {
  NewPage(7);
  SetBox(9, 36, 11, 40);
  DrawDoubleBox();
  screen.SetColour(3, 0);
  screen.PrintAt(13, 30, "SPACEBAR to begin...");
  screen.PrintAt(
      24, 12, "Press [Esc] at any time to quit test and return to Unit Menu");
  int errors = 0;
  ReleaseCapsLock();
  for (;;) {
    const Key key = keyboard.ReadKey();
    if (key.Is(kEscape)) {
      return true;
    }
    if (key.Is(' ')) {
      break;
    }
  }

  screen.PrintAt(13, 28, std::string(25, ' '));
  Stopwatch stopwatch(machine.clock);
  stopwatch.Start();
  screen.SetColour(14, 0);
  for (char wanted : kTestString) {
    screen.PrintAt(10, 38, std::string(1, wanted));
    for (;;) {
      const std::optional<Key> key = PollKeyboard();
      // The limit is tested on every poll, before the key is looked at.
      if (stopwatch.Seconds() > kTimeLimit) {
        screen.SetColour(4, 0);
        screen.Clear();
        screen.PrintAt(5, 12,
                       "Sorry, you did not complete the test within 30 "
                       "seconds!");
        PressEnterForUnitMenu();
        return true;
      }
      if (!key) {
        continue;
      }
      if (key->Is(kEscape)) {
        return true;
      }
      if (!key->extended() && key->code >= 'A' && key->code <= 'Z') {
        screen.SetColour(4, 0);
        screen.Clear();
        // Column 23 would run the 71-character line past column 80 and
        // break "begin" over two rows; column 5 centres it on row 10.
        screen.PrintAt(10, 5,
                       "You were locked in upper-case.  Please press any key "
                       "to begin again....");
        keyboard.ReadKey();
        return false;
      }
      if (key->Is(wanted)) {
        break;
      }
      ErrorBeep();
      if (++errors > kMostErrors) {
        screen.Clear();
        screen.SetColour(14, 0);
        screen.PrintAt(5, 20, "Sorry, you made more than two errors!");
        PressEnterForUnitMenu();
        return true;
      }
    }
  }

  screen.Clear();
  Title({3, 25, " * * *  P A S S E D  * * * "});
  screen.SetColour(5, 0);
  screen.PrintAt(
      10, 2,
      "You have successfully completed the requirements for Unit 1 - Home "
      "Row Keys.");
  Status[6] = TRUE;
  SaveStatus();
  PressSpacebar();
  return true;
}

void Unit1::PressEnterForUnitMenu() {
  screen.SetColour(7, 0);
  screen.PrintAt(10, 20, "Press ENTER to return to Unit Menu...");
  WaitForEnter();
}

}  // namespace qw::unit1
