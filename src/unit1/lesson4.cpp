// Lesson 4, home row practice, and its timed graded exercise.

#include <iterator>
#include <string>
#include <vector>

#include "kit/boxes.h"
#include "kit/keys.h"
#include "kit/pages.h"
#include "kit/timed_poll.h"
#include "platform/cp437.h"
#include "platform/numbers.h"
#include "unit1/unit1_program.h"

namespace qw::unit1 {
namespace {

// Uses all eight resting keys with G and H, but not the apostrophe. LetterBoxExercise records its
// result under the drill string itself, so editing a letter here also changes the exercise's name
// in the history.
constexpr std::string_view kPracticeDrill = "jsdg;halhfsgkjldjg;afghdlkfhsla;";

// The numbers in these texts have to agree with kPractice and kGraded. Choice 3 has no constant:
// Lesson4 treats whatever is neither of those two as the way out.
constexpr kit::Placed kLesson4MenuChoices[]{
    {8, 20, " [1] Practice Home Row Keys "},
    {10, 20, " [2] Do `Graded' Exercise "},
    {12, 20, " [3] Return to Unit Menu "},
};
constexpr kit::ChoicePage kLesson4Menu{
    {1, 1, " Lesson 4: Menu "},
    {5, 10, "What do you want to do?"},
    kLesson4MenuChoices,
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
// Exactly 20 seconds still passes. VerdictFor and GradedAttempt both test against this constant,
// and the introduction's text repeats the number.
constexpr int kPassingTime = 20;
// Two errors pass and three do not. VerdictFor does not use this constant but spells the counts
// out as cases, so a change here needs the same change there, or the saved status and the verdict
// on the screen would disagree.
constexpr int kFailingErrors = 3;

// Forty of these are printed from column 20 of row 17, up to column 59; SweepRow17 later wipes
// them away.
constexpr int kBarCharacter = 22;
// The sweep of row 17 pauses this long after each character, so that it is
// seen to run across the screen.
constexpr double kSweepStep = 0.004;

// clang-format off
constexpr kit::Entry kLesson4Introduction[]{
  kit::Clear(kBody),
  {1,  17, kTitle, " Lesson 4: Home Row Practice Exercises "},
  {5,  1, kBody, "Lesson 4 will provide you with a practice exercise to help you thoroughly"},
  {6,  1, kBody, "learn the HOME ROW keys."},
  {8,  1, kBody, "You will also be able to take a `graded' exercise to determine your speed and"},
  {9,  1, kBody, "accuracy."},
  kit::Prompt(),
  {12, 1, kBody, "After this lesson, you will take a Unit Test to measure your speed and accuracy"},
  {13, 1, kBody, "on the home row keys.  You MUST satisfactorily complete this test to continue"},
  {14, 1, kBody, "the course."},
  kit::Prompt(),
};

// The 20 letters, 20 seconds and three errors in this text are plain words, not taken from
// kGradedStrings, kPassingTime and kFailingErrors, and must be kept in step with them by hand.
constexpr kit::Entry kGradedIntroduction[]{
  kit::Clear(kBody),
  {1,  1, kTitle, " Lesson 4: Graded Exercise "},
  {5,  1, kInstructions, "During this exercise you will be timed, and your errors will be counted."},
  {7,  1, kInstructions, "The exercise is performed similarly to the other exercises in this unit except"},
  {8,  1, kInstructions, "that no keyboard is shown on the screen, and the SPACEBAR does not stop it:"},
  {9,  1, kInstructions, "the exercise is over when you have typed all 20 letters."},
  kit::Prompt(),
  {12, 1, kGoal, "Your goal is to complete the exercise in 20 seconds or less, and with fewer"},
  {13, 1, kGoal, "than three errors.  This should assure you of passing the Unit Test."},
  kit::Prompt(),
};

// Enter returns to the lesson's menu.
constexpr kit::Entry kTooMuchTime[]{
  {8,  1, {11, 0}, "YOU HAVE TAKEN TOO MUCH TIME FOR THIS EXERCISE!"},
  {10, 1, kBody, "Keep trying practice exercise one until you are more familiar with the"},
  {11, 1, kBody, "placement of the keys.  Remember, you can always repeat the earlier lessons"},
  {12, 1, kBody, "if you feel you should."},
  {15, 1, kBody, "Press ENTER to return to the Menu."},
};
// clang-format on

// One line of the verdict, at its column (0: from column 1).
struct VerdictLine {
  int column;
  std::string text;
};
// The lines go on consecutive rows, an empty text leaving a blank one. The ending selects the
// closing words and the prompt in ShowVerdict, and through it where the student goes next.
struct Verdict {
  std::vector<VerdictLine> lines;
  AttemptEnd ending;
};

// The time is judged before the errors: 21 seconds without a single error still gives the "too
// long" text and the lesson menu.
Verdict VerdictFor(int errors, int seconds) {
  // The sentences below have no space before or after the numbers, so the spacing around them must
  // come from StandardNumber.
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
  // Reached only with a passing time. Up to two errors lead to the unit menu, three or four to the
  // question whether to try again, and five or more straight to the lesson menu.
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
  // The zero keeps the text at three characters up to 99 seconds, so each new reading fully covers
  // the last: 9 gives ":09" and 10 gives ":10".
  return ":" + std::string(seconds < 10 ? "0" : "") + std::to_string(seconds);
}

}  // namespace

std::vector<kit::NamedPage> Lesson4Pages() {
  // The menu as it is drawn, made when the pages are first listed.
  static const std::vector<kit::Entry> menu =
      kit::ChoicePageEntries(kLesson4Menu);
  return {{"Lesson4Menu", menu},
          {"Lesson4Introduction", kLesson4Introduction},
          {"GradedIntroduction", kGradedIntroduction},
          {"TooMuchTime", kTooMuchTime}};
}

// The introduction is shown once and the menu returns after each practice. Of the two exercises
// only a passed graded one ends the lesson; a failed or abandoned one comes back to the menu.
void Unit1::Lesson4() {
  ShowPage(kLesson4Introduction);

  for (;;) {
    const int choice = kit::NumberedChoice(machine, kLesson4Menu);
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
  ShowPage(kGradedIntroduction);

  for (;;) {
    // The break for kTryAgain leaves only the switch, so the loop starts another attempt at once,
    // without the introduction.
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

// Runs one attempt from the start prompt to the verdict and returns where to go next. Leaving with
// Esc, before or during the typing, records no result; running out of time records a failed one.
AttemptEnd Unit1::GradedAttempt() {
  NewPage(7);
  int errors = 0;
  // Counts 1, 2, 3 and then 1 again: from 3, 3 % 3 + 1 is 1. The turn advances before the start
  // prompt, so an attempt left with Esc uses up its string too.
  graded_string_ =
      graded_string_ % static_cast<int>(std::size(kGradedStrings)) + 1;
  const std::string_view text = kGradedStrings[graded_string_ - 1];

  kit::DrawDoubleBox(machine, {5, 38, 7, 42});
  screen.PrintAt(10, 32, "SPACEBAR to begin");
  screen.PrintAt(15, 32, "- [Esc] to quit -");
  screen.SetColour(3, 0);
  screen.PrintAt(17, 20, kit::Repeated(Chr(kBarCharacter), 40));
  screen.SetColour(0, 7);
  screen.PrintAt(20, 30, "  TIME  ");
  screen.PrintAt(23, 30, " ERRORS ");
  screen.SetColour(3, 0);
  // There is no special case for capitals here as there is in LetterBoxExercise: a key that does
  // not match the wanted letter is an error.
  kit::ReleaseCapsLock(machine);
  if (kit::ReadOneOf(machine, {kEscape, ' '}) == kEscape) {
    return AttemptEnd::kLessonMenu;
  }

  // Empties the middle of the box and wipes the start prompt; the twenty blanks from column 30
  // cover its text in columns 32 to 48.
  screen.PrintAt(6, 40, " ");
  screen.PrintAt(10, 30, std::string(20, ' '));
  // Made only after the start key, so the wait at the prompt is not counted as typing time.
  kit::TimedPoll poll(machine, kTimeLimit);
  const auto show_time = [&](int seconds) {
    screen.PrintAt(20, 40, StopwatchText(seconds));
  };
  // Counts right keys only. It is therefore the number of letters finished, and equals the length
  // of the string when the attempt runs to its end.
  int typed = 0;
  kit::KeyMisses missed;
  // Captures the counters by reference, so a result holds their values at the moment of the call,
  // whether that is the timeout or the regular end.
  const auto record = [&](int seconds, bool passed) {
    RecordResult({.exercise = "graded exercise",
                  .seconds = seconds,
                  .keystrokes = typed,
                  .errors = errors,
                  .passed = passed,
                  .missed = missed});
  };
  for (char wanted : text) {
    screen.SetColour(14, 0);
    screen.PrintAt(6, 40, std::string(1, wanted));
    // The letter alone is drawn in colour 14; the stopwatch and the error count printed while
    // waiting use the colour that stands, so it is put back first.
    screen.SetColour(3, 0);
    for (;;) {
      const std::optional<Key> key = poll.NextKey(show_time);
      // No key means that the time limit has passed. The letters typed so far are still recorded,
      // as a failed attempt.
      if (!key) {
        record(poll.Seconds(), false);
        TooMuchTimePage();
        return AttemptEnd::kLessonMenu;
      }
      if (key->Is(kEscape)) {
        return AttemptEnd::kLessonMenu;
      }
      if (key->Is(wanted)) {
        ++typed;
        break;
      }
      // The letter stays until it is typed, so one letter can cost several errors. The miss is
      // booked under the wanted letter, not under the key that was pressed.
      ++errors;
      missed.Add(static_cast<std::uint8_t>(wanted));
      kit::ErrorBeep(machine);
      screen.PrintAt(23, 40, NumberText(errors));
    }
  }
  // Read before the sweep and the pauses below, which would otherwise lengthen the student's time.
  const int seconds = poll.Seconds();

  screen.PrintAt(6, 40, " ");
  screen.PrintAt(15, 30, std::string(30, ' '));
  screen.ShowCursor(false);
  // With the same colour for ink and ground, the box drawn over the double one hides its frame.
  screen.SetColour(0, 0);
  kit::DrawSingleBox(machine, {5, 38, 7, 42});
  screen.SetColour(3, 0);
  SweepRow17();

  kit::Print(machine, {1, 30, kTitle, " R E S U L T S "});
  screen.SetColour(6, 0);
  kit::Pause(machine, 1.5);
  // 20 seconds with two errors passes; 21 seconds or a third error does not. A passed attempt
  // therefore always gets one of VerdictFor's kUnitMenu verdicts.
  const bool passed = errors < kFailingErrors && seconds <= kPassingTime;
  // The status is only set, never taken back, so a later failure leaves an earlier pass standing.
  // SaveStatus follows in ShowVerdict, in the case that a passed attempt reaches.
  if (passed) {
    ChosenItemStatus() = TRUE;
  }
  record(seconds, passed);
  return ShowVerdict(errors, seconds);
}

// Blanks the row from left to right, then fills it with stars from right to left. The 160 steps of
// 0.004 seconds add up to about two thirds of a second.
void Unit1::SweepRow17() {
  for (int column = 1; column <= 80; ++column) {
    screen.PrintAt(17, column, " ");
    kit::Pause(machine, kSweepStep);
  }
  for (int column = 80; column >= 1; --column) {
    screen.PrintAt(17, column, "*");
    kit::Pause(machine, kSweepStep);
  }
}

AttemptEnd Unit1::ShowVerdict(int errors, int seconds) {
  const Verdict verdict = VerdictFor(errors, seconds);
  int row = 4;
  // Moves to the next row after every line, blank ones included, so the closing words follow a
  // verdict of any length. The six lines for no errors take rows 4 to 9, and with two rows skipped
  // the prompt lands on row 12.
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
      // Has to come before the return, since GradedExercise and Lesson4 both end without saving
      // anything themselves.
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
  // Only kTryAgain gets here. A yes makes GradedExercise run a further attempt with the next
  // string.
  kit::Print(machine, {15, 20, kTitle,
                       " Do you want to try the exercise again? (y or n)"});
  return kit::AnswerYes(machine) ? AttemptEnd::kTryAgain
                                 : AttemptEnd::kLessonMenu;
}

// On the screen cleared in the colour that stands, after six rising pairs of
// tones.
void Unit1::TooMuchTimePage() {
  // kTooMuchTime has no Clear entry, so without this call its text would be printed over the
  // exercise.
  screen.Clear();
  std::vector<Note> pairs;
  for (int i = 0; i < 6; ++i) {
    pairs.push_back({300, 1});
    pairs.push_back({325, 1});
  }
  machine.speaker.Tune(pairs);
  ShowPage(kTooMuchTime);
  kit::ReadOneOf(machine, {kEnter});
}

}  // namespace qw::unit1
