// The timed exercises: Lesson 4's graded exercise and the unit test. Keys
// arrive at given seconds of virtual time; the space bar that starts the
// stopwatch comes at 100 s.

#include <vector>

#include "typing/history.h"
#include "unit1_fixture.h"

namespace qw::unit1 {
namespace {

using testing::Outcome;
using unit1::PrintTo;

// Late enough for the untimed keys of the way there to have been used up. Times such as 112.5 in
// the cases are on the same clock, so they mean 12.5 s on the stopwatch.
constexpr double kStart = 100;

// The results that slot 1's history holds.
std::vector<typing::HistoryRecord> History(testing::ProgramHarness& h) {
  typing::HistoryReading reading = typing::ReadHistory(h.box.disk, "HISTORY 1");
  // Each line written must be readable again; one that is skipped would otherwise go unnoticed.
  EXPECT_EQ(reading.skipped_lines, 0);
  return reading.records;
}

// Puts a student with Lessons 1 to 3 done at the graded exercise and starts the stopwatch at
// kStart. Tests built on it only add keys that come after that.
class GradedExercise : public Unit1Test {
 protected:
  GradedExercise() {
    // Without these marks the notice would come up on the way and swallow the keys meant for the
    // lesson.
    Done({2, 3, 4});
    TypeToGradedExercise();
    h.box.TypeAt(kStart, " ");
  }

  // Answers with a truth value rather than a failure, so that a test can stop at once and print
  // the screen.
  bool ShowsTooMuchTime() const {
    return Text(8, 1, "YOU HAVE TAKEN TOO MUCH TIME FOR THIS EXERCISE!") ==
           "YOU HAVE TAKEN TOO MUCH TIME FOR THIS EXERCISE!";
  }
};

// Uses the plain fixture because GradedExercise would already have pressed the space bar and left
// this screen.
TEST_F(Unit1Test, GradedAttemptScreen) {
  Done({2, 3, 4});
  TypeToGradedExercise();
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  ExpectText(5, 38, "╔═══╗");
  ExpectText(10, 32, "SPACEBAR to begin");
  ExpectText(15, 32, "- [Esc] to quit -");
  std::string bar;
  for (int i = 0; i < 40; ++i) {
    bar += "▬";
  }
  ExpectText(17, 20, bar);
  EXPECT_EQ(Colour(17, 20), "3 on 0");
  ExpectText(20, 30, "  TIME  ");
  ExpectText(23, 30, " ERRORS ");
  EXPECT_EQ(Colour(23, 30), "0 on 7");
}

TEST_F(Unit1Test, GradedExerciseIntroduction) {
  Done({2, 3, 4});
  h.box.Type("4\r  2\r ");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  ExpectText(1, 1, " Lesson 4: Graded Exercise ");
  ExpectText(5, 1,
             "During this exercise you will be timed, and your errors will be "
             "counted.");
  ExpectText(12, 1,
             "Your goal is to complete the exercise in 20 seconds or less, and "
             "with fewer");
  EXPECT_EQ(Colour(12, 1), "10 on 0");
}

TEST_F(Unit1Test, GradedStringsRotateOverTheWholeRun) {
  // Each attempt: the first letter of its string, then Esc; a wrong first
  // letter would beep.
  Done({2, 3, 4});
  // The first attempt is reached from the unit menu, the later ones from the lesson menu, so it
  // stands outside the loop. The first letters run f, k, s, f, k: three strings in turn, then from
  // the start again. An attempt given up with Esc uses its string up too.
  TypeToGradedExercise();
  h.box.Type(" f\x1b");
  for (std::string_view first : {"k", "s", "f", "k"}) {
    TypeFromLesson4MenuToGradedExercise();
    h.box.Type(" ");
    h.box.Type(first);
    h.box.Type("\x1b");
  }
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_TRUE(ShowsLesson4Menu()) << h.box.Dump();
  EXPECT_EQ(Beeps(), 0);
}

// Before the start a key other than the space bar is passed over in silence, unlike in the
// letter-box exercise, where it beeps.
TEST_F(Unit1Test, GradedEscAtTheStartGoesBackToTheLessonMenu) {
  Done({2, 3, 4});
  TypeToGradedExercise();
  h.box.Type("x\x1b");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_TRUE(ShowsLesson4Menu()) << h.box.Dump();
  EXPECT_EQ(Beeps(), 0);
}

// A text expected on the results page, at a row and column counted from 1.
struct Line {
  int row;
  int column;
  const char* text;
};

struct VerdictCase {
  const char* name;
  int errors;             // wrong keys typed before the string
  // On the virtual clock, not the stopwatch: subtract kStart for the time taken.
  double last;            // when the last key comes
  const char* stopwatch;  // as row 20 shows it from column 40
  std::vector<Line> lines;
  bool passed;  // element 5 set
};

class Verdicts : public GradedExercise,
                 public ::testing::WithParamInterface<VerdictCase> {};

TEST_P(Verdicts, FollowTimeAndErrors) {
  const VerdictCase& verdict = GetParam();
  // The wrong keys and the string are spread as one text from one second after the start to
  // `last`, so the final right letter falls exactly on `last` and sets the time of the attempt.
  TypeSpread(
      kStart + 1, verdict.last,
      std::string(verdict.errors, 'x') + std::string(kFirstGradedString));
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  ExpectText(1, 30, " R E S U L T S ");
  for (const Line& line : verdict.lines) {
    ExpectText(line.row, line.column, line.text);
  }
  ExpectText(20, 40, verdict.stopwatch);
  if (verdict.errors > 0) {
    ExpectText(23, 40, " " + std::to_string(verdict.errors));
  }
  EXPECT_EQ(Beeps(), verdict.errors);
  // Only the mark in memory is set by now.
  EXPECT_EQ(h.state.Status[5], verdict.passed ? TRUE : FALSE);
  // A pass is saved only when the student leaves the results.
  EXPECT_FALSE(h.box.disk.Get("STATUS 1").has_value());
  // The result is in the history at once, pass or not; the wrong keys were
  // typed where the string's first letter was due.
  const std::vector<typing::HistoryRecord> history = History(h);
  ASSERT_EQ(history.size(), 1u);
  EXPECT_EQ(history[0].program, "UNIT1");
  EXPECT_EQ(history[0].exercise, "graded exercise");
  // Adding 1 to the pointer steps over the colon, so ":07" is read as 7 seconds.
  EXPECT_EQ(history[0].seconds, std::stoi(verdict.stopwatch + 1));
  // The 20 right keys of the string. Wrong ones are counted apart, so this figure is the same in
  // each case.
  EXPECT_EQ(history[0].keystrokes, 20);
  EXPECT_EQ(history[0].errors, verdict.errors);
  EXPECT_EQ(history[0].passed, verdict.passed);
  EXPECT_EQ(history[0].missed.Of('f'), verdict.errors);
  // The graded exercise judges time and errors, and gives no speed.
  EXPECT_EQ(history[0].words_per_minute, std::nullopt);
  // The prefix leaves the last digit of the minutes and the seconds open, because they depend on
  // how long the case takes.
  EXPECT_TRUE(history[0].when.starts_with("2024-03-01T10:0"))
      << history[0].when;
}

// The cases sit on the limits. Fractions of a second are dropped, so 120.5 counts as 20 seconds
// and passes with one or two errors, while 121.5 counts as 21 and fails without an error. Three
// errors fail even within the time. Three and four offer another try; five send the student back
// to the lesson menu. The texts write 7 seconds where the stopwatch shows ":07".
INSTANTIATE_TEST_SUITE_P(
    Lesson4,
    Verdicts,
    ::testing::Values(
        VerdictCase{
            "Excellent",
            0,
            112.5,
            ":12",
            {{4, 22, "* * *  E X C E L L E N T  * * *"},
             {7, 10, "Your time of 12 seconds with no errors is outstanding!"},
             {9, 13, "You should have no trouble passing the Unit Test."},
             {12, 17, "Press any key to return to the Unit Menu..."}},
            true},
        VerdictCase{
            "ExcellentInSevenSeconds",
            0,
            107.5,
            ":07",
            {{7, 10, "Your time of 7 seconds with no errors is outstanding!"}},
            true},
        VerdictCase{"OneErrorIn20Seconds",
                    1,
                    120.5,
                    ":20",
                    {{4, 1,
                      "Very good! Your time of 20 seconds with only one error "
                      "should allow you"},
                     {5, 1, "to pass the Unit Test with no trouble."},
                     {8, 17, "Press any key to return to the Unit Menu..."}},
                    true},
        VerdictCase{"TwoErrorsIn20Seconds",
                    2,
                    120.5,
                    ":20",
                    {{4, 1,
                      "Two errors should be `passable' for a time of 20 "
                      "seconds.  You can now"},
                     {5, 1, "go on to the Unit Test."},
                     {8, 17, "Press any key to return to the Unit Menu..."}},
                    true},
        VerdictCase{
            "NoErrorsIn21Seconds",
            0,
            121.5,
            ":21",
            {{4, 1,
              "Your time of 21 seconds is too long for this exercise.  "
              "You should be"},
             {5, 1, "able to complete it in less than 20 seconds."},
             {8, 1,
              "You can try this exercise again,  or you may want to "
              "return to the first"},
             {9, 1, "exercise for more practice."},
             {12, 15, "Press any key to return to the Lesson Menu...."}},
            false},
        VerdictCase{
            "ThreeErrors",
            3,
            120.5,
            ":20",
            {{4, 1,
              "Your time of 20 seconds is very good but 3 errors is a "
              "bit too many!"},
             {15, 20, " Do you want to try the exercise again? (y or n)"}},
            false},
        VerdictCase{
            "FourErrorsIn15Seconds",
            4,
            115.5,
            ":15",
            {{4, 1,
              "Your time of 15 seconds is very good but 4 errors is a "
              "bit too many!"},
             {15, 20, " Do you want to try the exercise again? (y or n)"}},
            false},
        VerdictCase{
            "FiveErrors",
            5,
            115.5,
            ":15",
            {{4, 1,
              "Your time of 15 seconds is very good but 5 errors are "
              "too many!"},
             {6, 1,
              "You can try this exercise again,  or you may want to "
              "return to the first"},
             {10, 15, "Press any key to return to the Lesson Menu...."}},
            false}),
    CaseName());

TEST_F(GradedExercise, ResultsSweepRow17AndRemoveTheBox) {
  TypeSpread(kStart + 1, 110.5, kFirstGradedString);
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_EQ(h.box.Row(17), std::string(80, '*'));
  EXPECT_EQ(Text(5, 38, "┌"), "┌");
  // The box is taken away by drawing it black on black: its corner can still be read from the
  // screen, but the student sees nothing.
  EXPECT_EQ(Colour(5, 38), "0 on 0");
  EXPECT_EQ(Colour(6, 42), "0 on 0");
  EXPECT_EQ(Text(6, 40, " "), " ");
  EXPECT_EQ(Colour(1, 30), "0 on 7");
  EXPECT_EQ(Colour(4, 22), "6 on 0");
  EXPECT_FALSE(h.machine.screen.cursor_visible());
}

TEST_F(GradedExercise, PassIsSavedWhenTheResultsAreLeft) {
  // Two errors in 20 seconds is the weakest result that passes.
  TypeSpread(kStart + 1, 120.5, "xx" + std::string(kFirstGradedString));
  // Any key leaves the results. Only then is the status file written, with element 5 beside the
  // three that were set.
  h.box.TypeAt(130, "q");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_TRUE(ShowsUnitMenu()) << h.box.Dump();
  EXPECT_EQ(h.box.disk.Get("STATUS 1"), StatusFileWith({2, 3, 4, 5}));
  EXPECT_EQ(Text(10, 24, "☻"), "☻");
}

TEST_F(GradedExercise, FailGoesBackToTheLessonMenuWithNothingRecorded) {
  // One second over the limit and without an error, so time alone makes the attempt fail.
  TypeSpread(kStart + 1, 121.5, kFirstGradedString);
  h.box.TypeAt(130, "q");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_TRUE(ShowsLesson4Menu()) << h.box.Dump();
  EXPECT_EQ(h.state.Status[5], FALSE);
  EXPECT_FALSE(h.box.disk.Get("STATUS 1").has_value());
}

TEST_F(GradedExercise, TryAgainTakesTheNextString) {
  // Four wrong keys fail the attempt but still bring the question whether to try again.
  TypeSpread(kStart + 1, 115.5, "xxxx" + std::string(kFirstGradedString));
  h.box.TypeAt(130, "a");  // neither y nor n: beeps
  h.box.TypeAt(131, "y");
  h.box.TypeAt(132, " ");
  h.box.TypeAt(133, "k");  // the second string begins with k
  h.box.TypeAt(134, "\x1b");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_TRUE(ShowsLesson4Menu()) << h.box.Dump();
  // Four wrong keys and the a at the question. The k adds none, which proves that the second
  // string was the one being asked for.
  EXPECT_EQ(Beeps(), 5);
}

TEST_F(GradedExercise, TryAgainNoGoesBackToTheLessonMenu) {
  TypeSpread(kStart + 1, 115.5, "xxxx" + std::string(kFirstGradedString));
  h.box.TypeAt(130, "n");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_TRUE(ShowsLesson4Menu()) << h.box.Dump();
}

TEST_F(GradedExercise, TooMuchTimeAfter35Seconds) {
  // One right letter, then nothing: the program has to notice the time without a further key. As
  // there is no wrong key, no beep mixes with the alarm's tones below.
  h.box.TypeAt(kStart + 1, "f");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  ASSERT_TRUE(ShowsTooMuchTime()) << h.box.Dump();
  EXPECT_EQ(Colour(8, 1), "11 on 0");
  ExpectText(15, 1, "Press ENTER to return to the Menu.");
  const auto& tones = h.box.tones();
  ASSERT_EQ(tones.size(), 12u);
  // Whole seconds are compared, so the limit of 35 is first exceeded when the stopwatch turns to
  // 36.
  EXPECT_GE(tones[0].start, kStart + 36);
  EXPECT_LT(tones[0].start, kStart + 36.1);
  // The alarm is six pairs of 300 and 325 hertz, each tone one tick long.
  for (std::size_t i = 0; i < tones.size(); ++i) {
    EXPECT_EQ(tones[i].hertz, i % 2 == 0 ? 300 : 325);
    EXPECT_EQ(tones[i].ticks, 1);
  }
  EXPECT_EQ(h.state.Status[5], FALSE);
}

TEST_F(GradedExercise, TooMuchTimeIsAFailedResultInTheHistory) {
  h.box.TypeAt(kStart + 1, "fl");
  // Comes after the time has run out, so it may not count as an error. It does not leave the page
  // either, which waits for Enter.
  h.box.TypeAt(kStart + 50, "x");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  ASSERT_TRUE(ShowsTooMuchTime()) << h.box.Dump();
  const std::vector<typing::HistoryRecord> history = History(h);
  ASSERT_EQ(history.size(), 1u);
  EXPECT_EQ(history[0].keystrokes, 2);
  EXPECT_EQ(history[0].errors, 0);
  EXPECT_EQ(history[0].passed, false);
  // The exact figure is left open; what matters is that it lies beyond the limit.
  EXPECT_GT(history[0].seconds, 35);
}

TEST_F(GradedExercise, AGuestKeepsNoHistory) {
  h.SetGuest("Robin");
  // Set again after the change to a guest, so that no notice can stand in the way of the keys
  // already queued.
  Done({2, 3, 4});
  TypeSpread(kStart + 1, 110.5, kFirstGradedString);
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  ExpectText(1, 30, " R E S U L T S ");
  // Looks at the whole disk, not just at the history: a guest leaves no file of any kind.
  EXPECT_TRUE(h.box.disk.files().empty());
}

TEST_F(GradedExercise, EscKeepsNoResult) {
  h.box.TypeAt(kStart + 1, "fl\x1b");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_TRUE(ShowsLesson4Menu()) << h.box.Dump();
  // An attempt given up is no result, in contrast to one that ran out of time.
  EXPECT_FALSE(h.box.disk.Get("HISTORY 1").has_value());
}

TEST_F(GradedExercise, TooMuchTimeWaitsForEnter) {
  // Neither the x nor the space leaves the page, and neither beeps; the Enter a second later does.
  h.box.TypeAt(kStart + 50, "x ");
  h.box.TypeAt(kStart + 51, "\r");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_TRUE(ShowsLesson4Menu()) << h.box.Dump();
  EXPECT_EQ(Beeps(), 0);
}

// The string is complete once the l is read, yet the attempt must fail. The x at 35.9 s keeps the
// program beeping past 36 s while the l waits; by the time it is read the limit is exceeded, and
// the time is tested in spite of the key.
TEST_F(GradedExercise, TimeIsTestedEvenWhenAKeyWasRead) {
  // The last letter waits in the buffer behind a beep that ends after 36 s.
  TypeSpread(kStart + 1, kStart + 30, kFirstGradedString.substr(0, 19));
  h.box.TypeAt(kStart + 35.9, "x");
  h.box.TypeAt(kStart + 36.0, "l");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_TRUE(ShowsTooMuchTime()) << h.box.Dump();
}

// Stops in front of the test without starting it, so each test gives the space bar itself: untimed
// where only the keys matter, at kStart where the deadline does.
class UnitTestRun : public Unit1Test {
 protected:
  UnitTestRun() { TypeToUnitTest(); }

  bool ShowsPassed() const {
    return Text(3, 25, " * * *  P A S S E D  * * * ") ==
           " * * *  P A S S E D  * * * ";
  }
  bool ShowsTooManyErrors() const {
    return Text(5, 20, "Sorry, you made more than two errors!") ==
           "Sorry, you made more than two errors!";
  }
  // Tells failing by time from failing by errors; both pages have the same prompt on row 10, so
  // the message on row 5 has to be read.
  bool ShowsTimeFailure() const {
    constexpr std::string_view kSorry =
        "Sorry, you did not complete the test within 30 seconds!";
    return Text(5, 12, kSorry) == kSorry;
  }
  bool ShowsTestScreen() const {
    return Text(13, 30, "SPACEBAR to begin...") == "SPACEBAR to begin...";
  }
};

TEST_F(Unit1Test, UnitTestIntroduction) {
  h.box.Type("5\r");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  ExpectText(1, 30, " UNIT 1 - TEST ");
  ExpectText(9, 1, "letter `a' below:");
  EXPECT_EQ(Text(10, 35, "╔═══╗"), "╔═══╗");
  EXPECT_EQ(Text(11, 37, "a"), "a");
  EXPECT_EQ(Colour(11, 37), "14 on 0");
}

// The prompt takes only Enter or Esc. The x has to beep and turn the prompt into a blinking one
// without moving on.
TEST_F(Unit1Test, UnitTestReadyPromptBlinksGreenAfterAWrongKey) {
  h.box.Type("5\r  x");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  ExpectText(19, 1,
             "In order to pass the test, you MUST type all 30 characters "
             "within 30 seconds...");
  EXPECT_EQ(Colour(19, 1), "10 on 0");
  ExpectText(23, 8,
             "Now press ENTER to take the test, or [Esc] to return to the "
             "Menu.");
  EXPECT_EQ(Colour(23, 8), "2 on 0 blink");
  EXPECT_EQ(Beeps(), 1);
}

TEST_F(Unit1Test, UnitTestEscAtTheReadyPromptGoesBackToTheMenu) {
  h.box.Type("5\r  \x1b");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_TRUE(ShowsUnitMenu()) << h.box.Dump();
}

TEST_F(UnitTestRun, TestScreen) {
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_TRUE(ShowsTestScreen()) << h.box.Dump();
  ExpectText(24, 12,
             "Press [Esc] at any time to quit test and return to Unit Menu");
  EXPECT_EQ(Text(9, 36, "╔═══╗"), "╔═══╗");
}

TEST_F(UnitTestRun, PassIsRecordedAndSaved) {
  // Two wrong keys are the most that a pass allows.
  h.box.Type(" xx");
  h.box.Type(kUnitTestString);
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  ASSERT_TRUE(ShowsPassed()) << h.box.Dump();
  ExpectText(10, 2,
             "You have successfully completed the requirements for Unit 1 - "
             "Home Row Keys.");
  EXPECT_EQ(Colour(10, 2), "5 on 0");
  EXPECT_EQ(h.state.Status[6], TRUE);
  // Saved while the page is still up, unlike the pass of the graded exercise. Element 6 stands
  // alone because the unit test can be taken with no lesson done.
  EXPECT_EQ(h.box.disk.Get("STATUS 1"), StatusFileWith({6}));
  EXPECT_EQ(Beeps(), 2);
  const std::vector<typing::HistoryRecord> history = History(h);
  ASSERT_EQ(history.size(), 1u);
  EXPECT_EQ(history[0].exercise, "unit test");
  EXPECT_EQ(history[0].keystrokes, 30);
  EXPECT_EQ(history[0].errors, 2);
  // Both wrong keys came while the first letter, s, was due, so both are charged to it.
  EXPECT_EQ(history[0].missed.Of('s'), 2);
  EXPECT_EQ(history[0].passed, true);
}

TEST_F(UnitTestRun, ThirdErrorEndsTheTestEvenOnTheLastCharacter) {
  h.box.Type(" xx");
  // Leaves out the last of the 30 characters and puts a wrong key in its place. The errors are
  // then 2 + 1 = 3, with 29 right keys.
  h.box.Type(kUnitTestString.substr(0, 29));
  h.box.Type("x");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  ASSERT_TRUE(ShowsTooManyErrors()) << h.box.Dump();
  EXPECT_EQ(Colour(5, 20), "14 on 0");
  ExpectText(10, 20, "Press ENTER to return to Unit Menu...");
  EXPECT_EQ(h.state.Status[6], FALSE);
  EXPECT_FALSE(h.box.disk.Get("STATUS 1").has_value());
  const std::vector<typing::HistoryRecord> history = History(h);
  ASSERT_EQ(history.size(), 1u);
  EXPECT_EQ(history[0].keystrokes, 29);
  EXPECT_EQ(history[0].errors, 3);
  EXPECT_EQ(history[0].missed.Of('s'), 2);
  // The last error is charged to l, the letter due at the end.
  EXPECT_EQ(history[0].missed.Of('l'), 1);
  EXPECT_EQ(history[0].passed, false);
}

TEST_F(UnitTestRun, FailurePageWaitsForEnter) {
  // The third x ends the test. The q and the space are ignored on the failure page; Enter returns
  // to the menu.
  h.box.Type(" xxxq \r");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_TRUE(ShowsUnitMenu()) << h.box.Dump();
}

TEST_F(UnitTestRun, UpperCaseShowsItsPage) {
  // Two errors are already made when the capital of the letter due arrives. It must bring its own
  // page and not count as the third error.
  h.box.Type(" xxS");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  // The whole message stands on row 10; nothing runs on into row 11.
  ExpectText(10, 5,
             "You were locked in upper-case.  Please press any key to begin "
             "again....");
  ExpectText(11, 1, std::string(80, ' '));
  EXPECT_EQ(Colour(10, 5), "4 on 0");
}

// Over both rounds four wrong keys are typed, more than a pass allows. It passes because the
// restart begins counting from zero.
TEST_F(UnitTestRun, AfterTheUpperCasePageTheErrorsStartAgain) {
  h.box.Type(" xxS");
  h.box.Type("q");  // any key: the test screen again
  h.box.Type(" xx");
  h.box.Type(kUnitTestString);
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_TRUE(ShowsPassed()) << h.box.Dump();
}

TEST_F(UnitTestRun, CapsLockIsSwitchedOffForTheRestartedTest) {
  h.box.Type(" ");
  // Pressed after the test has begun, so the capital is met during the typing.
  h.box.PressCapsLock();
  h.box.Type("s");  // arrives as S
  // The q leaves the page and the space starts the test again. The string is typed without
  // touching Caps Lock, so it can pass only if the program has released it.
  h.box.Type("q ");
  h.box.Type(kUnitTestString);
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_TRUE(ShowsPassed()) << h.box.Dump();
  EXPECT_FALSE(h.machine.keyboard.CapsLockOn());
}

TEST_F(UnitTestRun, EscQuitsTheTest) {
  h.box.Type(" shk\x1b");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_TRUE(ShowsUnitMenu()) << h.box.Dump();
  EXPECT_EQ(h.state.Status[6], FALSE);
}

struct DeadlineCase {
  const char* name;
  double last;  // when the last key comes
  bool passed;
};

class UnitTestDeadline : public UnitTestRun,
                         public ::testing::WithParamInterface<DeadlineCase> {};

// Either the pass page or the time page must show, never both and never neither, so each is
// checked against the same flag.
TEST_P(UnitTestDeadline, LastKeyWithin30SecondsPasses) {
  h.box.TypeAt(kStart, " ");
  TypeSpread(kStart + 1, GetParam().last, kUnitTestString);
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_EQ(ShowsPassed(), GetParam().passed) << h.box.Dump();
  EXPECT_EQ(ShowsTimeFailure(), !GetParam().passed) << h.box.Dump();
  EXPECT_EQ(h.state.Status[6], GetParam().passed ? TRUE : FALSE);
}

// The stopwatch counts whole seconds: 30.9 s is still 30 and passes, while 31.2 s is 31 and fails.
INSTANTIATE_TEST_SUITE_P(
    Unit1,
    UnitTestDeadline,
    ::testing::Values(DeadlineCase{"At29Seconds", kStart + 29.5, true},
                      DeadlineCase{"At30Seconds", kStart + 30.9, true},
                      DeadlineCase{"At31Seconds", kStart + 31.2, false}),
    CaseName());

// The l arrives at 30.9 s, which would be in time by itself, and x is only the first error. The
// beep for the x runs past 31 s, however, so the l is read too late. What counts is the time at
// which a key is read, not when it was pressed.
TEST_F(UnitTestRun, TimeIsTestedEvenWhenAKeyWasRead) {
  h.box.TypeAt(kStart, " ");
  TypeSpread(kStart + 1, kStart + 29, kUnitTestString.substr(0, 29));
  h.box.TypeAt(kStart + 30.8, "x");  // its beep ends after 31 s
  h.box.TypeAt(kStart + 30.9, "l");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_TRUE(ShowsTimeFailure()) << h.box.Dump();
  // The time page is in another colour than the page for too many errors, which uses 14 on 0.
  EXPECT_EQ(Colour(5, 12), "4 on 0");
  ExpectText(10, 20, "Press ENTER to return to Unit Menu...");
}

}  // namespace
}  // namespace qw::unit1
