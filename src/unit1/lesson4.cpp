// Lesson 4, home row practice, and its timed graded exercise.

#include <iterator>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/numbers.h"
#include "unit1/unit1_program.h"

namespace qw::unit1 {
namespace {

constexpr std::string_view kPracticeDrill = "jsdg;halhfsgkjldjg;afghdlkfhsla;";

const ChoicePage kLesson4Menu{
    {1, 1, " Lesson 4: Menu "},
    {5, 10, "What do you want to do?"},
    {{8, 20, " [1] Practice Home Row Keys "},
     {10, 20, " [2] Do `Graded' Exercise "},
     {12, 20, " [3] Return to Unit Menu "}},
    {15, 10, "Press 1, 2 or 3... then press ENTER."},
};
constexpr int kPractice = 1;
constexpr int kGraded = 2;

// The graded exercise takes these strings in turn, one per attempt.
constexpr std::string_view kGradedStrings[] = {
    "flksha;gdjksafjdh;gl",
    "k;daglfshjasg;hkfdjl",
    "sglj;fadhkhjdafk;gsl",
};

// An attempt is abandoned once the stopwatch passes this; it passes at or
// below the passing time with fewer than the failing number of errors.
constexpr int kTimeLimit = 35;
constexpr int kPassingTime = 20;
constexpr int kFailingErrors = 3;

constexpr int kBarCharacter = 22;
// The sweep of row 17 pauses this long after each character, so that it is
// seen to run across the screen.
constexpr double kSweepStep = 0.004;

// One line of the verdict, at its column (0: from column 1).
struct VerdictLine {
  int column;
  std::string text;
};
struct Verdict {
  std::vector<VerdictLine> lines;
  AttemptEnd ending;
};

Verdict VerdictFor(int errors, int seconds) {
  const std::string n = StandardNumber(seconds);
  const std::string e = StandardNumber(errors);
  if (seconds > kPassingTime) {
    return {{{0, "Your time of" + n +
                     "seconds is too long for this exercise.  You should be"},
             {0, "able to complete it in less than 20 seconds."},
             {0, ""},
             {0, ""}},
            AttemptEnd::kLessonMenu};
  }
  switch (errors) {
    case 0:
      return {
          {{22, "* * *  E X C E L L E N T  * * *"},
           {0, ""},
           {0, ""},
           {10, "Your time of" + n + "seconds with no errors is outstanding!"},
           {0, ""},
           {13, "You should have no trouble passing the Unit Test."}},
          AttemptEnd::kUnitMenu};
    case 1:
      return {{{0, "Very good! Your time of" + n +
                       "seconds with only one error should allow you"},
               {0, "to pass the Unit Test with no trouble."}},
              AttemptEnd::kUnitMenu};
    case 2:
      return {{{0, "Two errors should be `passable' for a time of" + n +
                       "seconds.  You can now"},
               {0, "go on to the Unit Test."}},
              AttemptEnd::kUnitMenu};
    case 3:
    case 4:
      return {{{0, "Your time of" + n + "seconds is very good but" + e +
                       "errors is a bit too many!"}},
              AttemptEnd::kTryAgain};
    default:
      return {{{0, "Your time of" + n + "seconds is very good but" + e +
                       "errors are too many!"},
               {0, ""}},
              AttemptEnd::kLessonMenu};
  }
}

// The stopwatch as the exercise shows it: ":07".
std::string StopwatchText(int seconds) {
  return ":" + std::string(seconds < 10 ? "0" : "") + std::to_string(seconds);
}

}  // namespace

void Unit1::Lesson4() {
  NewPage(3);
  Title({1, 17, " Lesson 4: Home Row Practice Exercises "});
  PrintLines(5, 1,
             {"Lesson 4 will provide you with a practice exercise to help you "
              "thoroughly",
              "learn the HOME ROW keys.", "",
              "You will also be able to take a `graded' exercise to determine "
              "your speed and",
              "accuracy."});
  PressSpacebar();
  screen.SetColour(3, 0);
  PrintLines(12, 1,
             {"After this lesson, you will take a Unit Test to measure your "
              "speed and accuracy",
              "on the home row keys.  You MUST satisfactorily complete this "
              "test to continue",
              "the course."});
  PressSpacebar();

  for (;;) {
    const int choice = NumberedChoice(kLesson4Menu);
    if (choice == kPractice) {
      LetterBoxExercise(kPracticeDrill);
    } else if (choice == kGraded) {
      if (GradedExercise()) {
        return;
      }
    } else {
      return;
    }
  }
}

// The introduction and as many attempts as the student asks for; true when
// the exercise was passed and the Unit 1 menu follows.
bool Unit1::GradedExercise() {
  NewPage(3);
  Title({1, 1, " Lesson 4: Graded Exercise "});
  screen.SetColour(2, 0);
  PrintLines(5, 1,
             {"During this exercise you will be timed, and your errors will be "
              "counted.",
              "",
              "The exercise is performed similarly to the other exercises in "
              "this unit except",
              "that no keyboard is shown on the screen, and the SPACEBAR does "
              "not stop it:",
              "the exercise is over when you have typed all 20 letters."});
  PressSpacebar();
  screen.SetColour(10, 0);
  PrintLines(12, 1,
             {"Your goal is to complete the exercise in 20 seconds or less, "
              "and with fewer",
              "than three errors.  This should assure you of passing the Unit "
              "Test."});
  PressSpacebar();

  for (;;) {
    switch (GradedAttempt()) {
      case AttemptEnd::kUnitMenu:
        return true;
      case AttemptEnd::kLessonMenu:
        return false;
      case AttemptEnd::kTryAgain:
        break;
    }
  }
}

AttemptEnd Unit1::GradedAttempt() {
  NewPage(7);
  int errors = 0;
  graded_string_ =
      graded_string_ % static_cast<int>(std::size(kGradedStrings)) + 1;
  const std::string_view text = kGradedStrings[graded_string_ - 1];

  SetBox(5, 38, 7, 42);
  DrawDoubleBox();
  screen.PrintAt(10, 32, "SPACEBAR to begin");
  screen.PrintAt(15, 32, "- [Esc] to quit -");
  screen.SetColour(3, 0);
  screen.PrintAt(17, 20, Repeated(kBarCharacter, 40));
  screen.SetColour(0, 7);
  screen.PrintAt(20, 30, "  TIME  ");
  screen.PrintAt(23, 30, " ERRORS ");
  screen.SetColour(3, 0);
  ReleaseCapsLock();
  for (;;) {
    const Key key = keyboard.ReadKey();
    if (key.Is(kEscape)) {
      return AttemptEnd::kLessonMenu;
    }
    if (key.Is(' ')) {
      break;
    }
  }

  screen.PrintAt(6, 40, " ");
  screen.PrintAt(10, 30, std::string(20, ' '));
  Stopwatch stopwatch(machine.clock);
  stopwatch.Start();
  for (char wanted : text) {
    screen.SetColour(14, 0);
    screen.PrintAt(6, 40, std::string(1, wanted));
    screen.SetColour(3, 0);
    for (;;) {
      const std::optional<Key> key = PollKeyboard();
      // The limit is tested on every poll, before the key is looked at.
      if (stopwatch.Seconds() > kTimeLimit) {
        TooMuchTimePage();
        return AttemptEnd::kLessonMenu;
      }
      if (!key) {
        screen.PrintAt(20, 40, StopwatchText(stopwatch.Seconds()));
        continue;
      }
      if (key->Is(kEscape)) {
        return AttemptEnd::kLessonMenu;
      }
      if (key->Is(wanted)) {
        break;
      }
      ++errors;
      ErrorBeep();
      screen.PrintAt(23, 40, NumberText(errors));
    }
  }
  const int seconds = stopwatch.Seconds();

  screen.PrintAt(6, 40, " ");
  screen.PrintAt(15, 30, std::string(30, ' '));
  screen.ShowCursor(false);
  screen.SetColour(0, 0);
  SetBox(5, 38, 7, 42);
  DrawSingleBox();
  screen.SetColour(3, 0);
  SweepRow17();

  Title({1, 30, " R E S U L T S "});
  screen.SetColour(6, 0);
  Pause(1.5);
  if (errors < kFailingErrors && seconds <= kPassingTime) {
    Status[5] = TRUE;
  }
  return ShowVerdict(errors, seconds);
}

void Unit1::SweepRow17() {
  for (int column = 1; column <= 80; ++column) {
    screen.PrintAt(17, column, " ");
    Pause(kSweepStep);
  }
  for (int column = 80; column >= 1; --column) {
    screen.PrintAt(17, column, "*");
    Pause(kSweepStep);
  }
}

AttemptEnd Unit1::ShowVerdict(int errors, int seconds) {
  const Verdict verdict = VerdictFor(errors, seconds);
  int row = 4;
  const auto print_line = [&](int column, std::string_view text) {
    screen.PrintAt(row++, column == 0 ? 1 : column, text);
  };
  for (const VerdictLine& line : verdict.lines) {
    print_line(line.column, line.text);
  }

  switch (verdict.ending) {
    case AttemptEnd::kUnitMenu:
      row += 2;
      print_line(17, "Press any key to return to the Unit Menu...");
      keyboard.ReadKey();
      SaveStatus();
      return AttemptEnd::kUnitMenu;
    case AttemptEnd::kLessonMenu:
      print_line(0,
                 "You can try this exercise again,  or you may want to return "
                 "to the first");
      print_line(0, "exercise for more practice.");
      row += 2;
      print_line(15, "Press any key to return to the Lesson Menu....");
      keyboard.ReadKey();
      return AttemptEnd::kLessonMenu;
    case AttemptEnd::kTryAgain:
      break;
  }
  Title({15, 20, " Do you want to try the exercise again? (y or n)"});
  return AnswerYes() ? AttemptEnd::kTryAgain : AttemptEnd::kLessonMenu;
}

void Unit1::TooMuchTimePage() {
  screen.Clear();
  screen.SetColour(11, 0);
  for (int i = 0; i < 6; ++i) {
    machine.speaker.Tone(300, 1);
    machine.speaker.Tone(325, 1);
  }
  screen.PrintAt(8, 1, "YOU HAVE TAKEN TOO MUCH TIME FOR THIS EXERCISE!");
  screen.SetColour(3, 0);
  PrintLines(10, 1,
             {"Keep trying practice exercise one until you are more familiar "
              "with the",
              "placement of the keys.  Remember, you can always repeat the "
              "earlier lessons",
              "if you feel you should.", "", "",
              "Press ENTER to return to the Menu."});
  WaitForEnter();
}

}  // namespace qw::unit1
