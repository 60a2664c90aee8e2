// Unit 4's timed exercises: the counts and rates for scripted timings, Esc,
// the way from one exercise to the next, and the options page. Keys arrive
// at given seconds of virtual time; the space bar that starts the stopwatch
// comes at 100 s.

#include <cmath>
#include <vector>

#include "unit4_fixture.h"

namespace qw::unit4 {
namespace {

using testing::Outcome;
using unit4::PrintTo;

// Expected times are written as offsets from this instant, so a last key at kStart + 60.5 means
// sixty and a half seconds on the stopwatch, however long the way to the exercise took.
constexpr double kStart = 100;

class TimedExercise : public Unit4Test {
 protected:
  // Runs after the Unit4Test constructor has enrolled the student. The keys queued here walk the
  // unit to exercise 1, so whatever a test types next is read at the exercise's start prompt.
  TimedExercise() { h.box.Type(kToExercise1); }

  // Exercise 1 begun at kStart and typed, with `errors` wrong keys erased
  // before its first letter, its last key `seconds` later.
  void TypeExercise1(int errors, double seconds) {
    // The space has to come before the spread keys, because the stopwatch runs from it and not
    // from the first letter typed.
    h.box.TypeAt(kStart, " ");
    std::string keys;
    for (int i = 0; i < errors; ++i) {
      // The first letter wanted is J, so each x is one wrong key with one beep, and the Backspace
      // clears it before the next. With 3 errors the line still starts empty when the J arrives.
      keys += "x\b";
    }
    // The keys fill only the second half of the period. For 60.5 seconds the first comes at 130.25
    // and the last at 160.5; a stopwatch started by the first letter would read about half the
    // time expected.
    TypeSpread(kStart + seconds / 2, kStart + seconds, keys + kExercise1);
  }
};

TEST_F(TimedExercise, Exercise1Screen) {
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  ExpectText(1, 1, "Exercise 1 of 5:");
  EXPECT_EQ(Colour(1, 1), "6 on 0");
  ExpectText(4, 10, "Press SPACEBAR to begin...");
  EXPECT_EQ(Colour(4, 10), "6 on 0");
  ExpectText(7, 10, "Just one year ago today you opened an account with us,");
  EXPECT_EQ(Colour(7, 10), "0 on 7");
  ExpectText(10, 10, "so this is a good time to express our thanks for your");
  ExpectText(13, 10, "friendship and business.");
  EXPECT_TRUE(h.machine.screen.cursor_visible());
}

TEST_F(TimedExercise, OtherKeysAtTheStartAreIgnoredSilently) {
  h.box.Type("x\r ");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_EQ(Beeps(), 0);
  // The prompt is 26 characters long, so thirty blanks prove that the space bar wiped all of it.
  // The cursor then waits on row 8, directly below the first model line.
  EXPECT_EQ(h.box.TextAt(4, 10, 30), std::string(30, ' '));
  EXPECT_EQ(h.machine.screen.cursor_row(), 8);
  EXPECT_EQ(h.machine.screen.cursor_column(), 10);
}

// The results rows from column 25 for scripted timings.
struct ResultsCase {
  const char* name;
  int errors;
  double seconds;  // from the space bar to the last key
  // Minutes and seconds are printed as plain numbers with a space on either side and no leading
  // zero, so 2 minutes 5 seconds reads " 2 : 5 ".
  const char* time;
  // Words typed times 60, divided by the whole seconds elapsed, in a field five columns wide.
  const char* words_per_minute;
  const char* errors_row;
  // The same rate after one word is taken off for each error, so it falls below zero once the
  // errors outnumber the words.
  const char* corrected;
};

class Results : public TimedExercise,
                public ::testing::WithParamInterface<ResultsCase> {};

// A word is five keys, so the 134 keys of exercise 1 make 134 / 5 = 26.8 words in every case. Only
// the time and the number of errors change the other rows.
TEST_P(Results, FollowTheCountsAndTheStopwatch) {
  const ResultsCase& results = GetParam();
  TypeExercise1(results.errors, results.seconds);
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  ExpectText(1, 22, "  EXERCISE 1 - TEST RESULTS  ");
  EXPECT_EQ(Colour(1, 22), "0 on 7");
  ExpectText(7, 25, std::string("■ TIME: ") + results.time);
  // 131 characters and 3 Enters, every one counted.
  ExpectText(9, 25, "■ WORDS TYPED:  26.8 ");
  ExpectText(11, 25,
             std::string("■ WORDS-PER-MINUTE: ") + results.words_per_minute);
  ExpectText(15, 25, std::string("■ ERRORS: ") + results.errors_row);
  ExpectText(17, 25, std::string("■ CORRECTED WPM: ") + results.corrected);
  EXPECT_EQ(Colour(7, 25), "2 on 0");
  // Each wrong key beeps once. The tones played with the results are not counted here, or the case
  // without errors would not give 0.
  EXPECT_EQ(Beeps(), results.errors);
  EXPECT_FALSE(h.machine.screen.cursor_visible());
  // Nothing is recorded by an exercise.
  EXPECT_EQ(h.box.disk.Get("STATUS 1"), StatusFileWith({18}));
}

INSTANTIATE_TEST_SUITE_P(
    Exercise1,
    Results,
    ::testing::Values(
        ResultsCase{"OneMinute", 0, 60.5, " 1 : 0 ", " 26.8", " 0 ", " 26.8"},
        ResultsCase{"TwoMinutesFive", 3, 125.2, " 2 : 5 ", " 12.9", " 3 ",
                    " 11.4"},
        // More errors than words: the minus sign takes a digit's place.
        ResultsCase{"NegativeCorrectedRate", 30, 60.5, " 1 : 0 ", " 26.8",
                    " 30 ", " -3.2"},
        // Under a second reads 0 seconds; the rates are taken over one
        // second, too wide for the field.
        ResultsCase{"NoSecond", 0, 0.9, " 0 : 0 ", "%1608.0", " 0 ", "%1608.0"},
        // The hours are counted into the minutes.
        ResultsCase{"OverAnHour", 0, 3725.5, " 62 : 5 ", "  0.4", " 0 ",
                    "  0.4"}),
    CaseName());

TEST_F(TimedExercise, ResultsPlayTwelveRandomTones) {
  TypeExercise1(0, 60.5);
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  std::vector<ToneRecord> tones;
  for (const ToneRecord& tone : h.box.tones()) {
    // The results appear only after the last key, so tones that start before that moment belong to
    // the typing and are left out.
    if (tone.start >= kStart + 60.5) {
      tones.push_back(tone);
    }
  }
  // An assertion rather than an expectation, because the indexing below relies on the twelve
  // entries being there.
  ASSERT_EQ(tones.size(), 12u);
  for (std::size_t i = 0; i < tones.size(); ++i) {
    EXPECT_GE(tones[i].hertz, 300);
    EXPECT_LE(tones[i].hertz, 1300);
    // A pitch equal to its own rounding is a whole number of hertz.
    EXPECT_EQ(tones[i].hertz, std::round(tones[i].hertz));
    EXPECT_EQ(tones[i].ticks, 2);
    if (i > 0) {
      // One tone starts after the one before it has sounded for two clock ticks, at 18.2 ticks a
      // second, and a pause of 0.15 seconds has passed: about 0.26 seconds from start to start.
      EXPECT_NEAR(tones[i].start - tones[i - 1].start, 2 / 18.2 + 0.15, 1e-6);
    }
  }
  // The range checks alone would also pass if one pitch were repeated twelve times.
  EXPECT_NE(tones[0].hertz, tones[1].hertz);
  ExpectText(23, 10,
             "Press ENTER to try another exercise... or [Esc] for other "
             "options");
}

// Once a line is complete only Enter is accepted. The space, Tab, Backspace and x typed after the
// first comma each beep, but they add neither to the errors nor to the 134 keys counted as typed.
TEST_F(TimedExercise, WrongKeyAtALineEndOnlyBeeps) {
  h.box.TypeAt(kStart, " ");
  TypeSpread(kStart + 1, kStart + 60.5,
             "Just one year ago today you opened an account with us, \t\bx\r"
             "so this is a good time to express our thanks for your\r"
             "friendship and business.\r");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_EQ(Beeps(), 4);
  ExpectText(15, 25, "■ ERRORS:  0 ");
  ExpectText(9, 25, "■ WORDS TYPED:  26.8 ");
}

TEST_F(TimedExercise, AControlKeyMidLineIsAMarkedError) {
  h.box.TypeAt(kStart, " ");
  h.box.TypeAt(kStart + 1, "Ju\t");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  // The Tab is drawn as a blank, so the text alone cannot show that column 12 was marked; the
  // reverse colours checked next do.
  ExpectText(8, 10, "Ju ");
  EXPECT_EQ(Colour(8, 12), "0 on 7");
  EXPECT_EQ(Beeps(), 1);
}

// Where Esc leaves an exercise: no results, and the next number offered.
struct AbandonCase {
  const char* name;
  const char* keys;  // after the exercise screen is shown
  // Beeps caused by these keys alone. Esc is silent, so only the x of the last case counts.
  int beeps;
};

class Abandon : public TimedExercise,
                public ::testing::WithParamInterface<AbandonCase> {};

TEST_P(Abandon, LeavesNoResults) {
  h.box.Type(GetParam().keys);
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_FALSE(Shows(1, 22, "  EXERCISE 1 - TEST RESULTS  "));
  ExpectText(23, 10,
             "Press ENTER to try another exercise... or [Esc] for other "
             "options");
  EXPECT_FALSE(h.machine.screen.cursor_visible());
}

// The q shows that the prompt refuses other keys with a beep and goes on waiting, which accounts
// for the one beep added to the case's own.
TEST_P(Abandon, ThenEnterOffersTheNextExercise) {
  h.box.Type(std::string(GetParam().keys) + "q\r");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_EQ(Beeps(), GetParam().beeps + 1);
  EXPECT_TRUE(ShowsExercise(2)) << h.box.Dump();
  ExpectText(7, 10, "When typing, your body should be erect, and your feet");
}

// The three cases are the three places where an exercise reads keys: before the space bar, in the
// middle of a line, and after a wrong key, where Backspace is awaited but Esc still gets out.
INSTANTIATE_TEST_SUITE_P(
    Exercise1,
    Abandon,
    ::testing::Values(AbandonCase{"AtTheStart", "\x1b", 0},
                      AbandonCase{"WhileTyping", " Just\x1b", 0},
                      AbandonCase{"WhileWaitingForBackspace", " Jux\x1b", 1}),
    CaseName());

TEST_F(TimedExercise, EscAfterAnExerciseShowsTheOptions) {
  // The first Esc abandons the exercise and the second answers the prompt that follows it.
  h.box.Type("\x1b\x1b");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_TRUE(ShowsOptions()) << h.box.Dump();
  ExpectText(5, 15, "What do you want to do?");
  EXPECT_EQ(Colour(5, 15), "6 on 0");
  ExpectText(8, 20, " [1] Repeat Unit 4 ");
  EXPECT_EQ(Colour(8, 20), "6 on 0");
  ExpectText(12, 20, " [3] Quit Unit 4 (Return to Course Menu) ");
  ExpectText(15, 15, "Please press 1, 2 or 3... then press ENTER.");
  EXPECT_EQ(Colour(15, 15), "7 on 0");
  EXPECT_FALSE(h.machine.screen.cursor_visible());
}

// Keys at the options page, reached by Esc after exercise 1 was abandoned.
struct OptionCase {
  const char* name;
  const char* keys;
  int beeps;
  // This tells the pages apart. An exercise title starts in column 1, while the options title
  // starts in column 25 and leaves the columns before it blank.
  const char* title_at_row_1;  // what stands from column 1 afterwards
};

class Options : public TimedExercise,
                public ::testing::WithParamInterface<OptionCase> {};

// A digit only selects; Enter carries the selection out. An Enter with no selection beeps and the
// page stays.
TEST_P(Options, SelectThenConfirm) {
  h.box.Type(std::string("\x1b\x1b") + GetParam().keys);
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_EQ(Beeps(), GetParam().beeps);
  ExpectText(1, 1, GetParam().title_at_row_1);
}

// In "24" with Enter, the 2 selects, the 4 beeps and drops the selection, and Enter then beeps for
// want of one, which makes 2. In "12" the later digit simply replaces the earlier one.
INSTANTIATE_TEST_SUITE_P(
    OptionsPage,
    Options,
    ::testing::Values(
        OptionCase{"EnterWithNothingSelectedBeeps", "\r", 1,
                   "                        "},
        OptionCase{"OtherDigitClearsTheSelection", "24\r", 2,
                   "                        "},
        OptionCase{"ContinueWithTheNextExercise", "2\r", 0, "Exercise 2 of 5:"},
        OptionCase{"SelectionCanChange", "12\r", 0, "Exercise 2 of 5:"},
        OptionCase{"RepeatTheUnit", "1\r", 0,
                   "                     "
                   " UNIT 4:  MULTIPLE TEXT LINES "}),
    CaseName());

TEST_F(TimedExercise, SelectedOptionStandsInReverseVideo) {
  // The literal is split because a hex escape takes in every hex digit after it: written in one
  // piece, the 2 would become part of the second escape. The same holds for the literals with 1
  // and 3 below.
  h.box.Type(
      "\x1b\x1b"
      "2");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_EQ(Colour(10, 20), "0 on 7");
  EXPECT_EQ(Colour(8, 20), "6 on 0");
}

TEST_F(TimedExercise, RepeatingTheUnitRecordsItAgainOnPage9) {
  h.box.Type(
      "\x1b\x1b"
      "1\r");
  // Option 1 goes back to page 1, so the whole way to page 9 has to be typed a second time.
  h.box.Type(kToFirstExercise + kFirstExercise + kToPage9);
  h.box.disk.Remove("STATUS 1");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  ExpectText(5, 1, "Proficiency (continued):");
  EXPECT_EQ(h.box.disk.Get("STATUS 1"), StatusFileWith({18}));
}

TEST_F(TimedExercise, QuitShowsTheClosingNote) {
  h.box.Type(
      "\x1b\x1b"
      "3\r");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  ExpectText(5, 21, "╔");
  ExpectText(5, 37, " N O T E ");
  ExpectText(15, 61, "╝");
  ExpectText(7, 24, "Remember, if you need more practice,");
  EXPECT_EQ(Colour(7, 24), "14 on 0");
  ExpectText(20, 23, "Press any key to return to Course Menu");
}

TEST_F(TimedExercise, AnyKeyAtTheClosingNoteReturnsToTheCourseMenu) {
  h.box.Type(
      "\x1b\x1b"
      "3\r"
      "q");
  const Outcome outcome = Run();
  ASSERT_EQ(outcome.kind, Outcome::Kind::kHandOver);
  EXPECT_EQ(outcome.program, "SYLLABUS.OVL");
  ExpectText(10, 20, "One Moment Please.... Returning to Course Menu");
}

// Exercises 1 to 4 abandoned at their start, each followed by Enter: the
// keys that bring exercise 5.
const std::string kToExercise5 = "\x1b\r\x1b\r\x1b\r\x1b\r";

TEST_F(TimedExercise, Exercise5HasSixLines) {
  h.box.Type(kToExercise5);
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_TRUE(ShowsExercise(5)) << h.box.Dump();
  ExpectText(7, 10, "The following must be entered on the form.");
  // Model lines are three rows apart, so six of them from row 7 end on row 22.
  ExpectText(22, 10, "Price");
}

// There is no sixth exercise to offer, so the choice between Enter and Esc gives way to a plain
// prompt, and the options appear only after its space bar.
TEST_F(TimedExercise, AfterExercise5APromptLeadsToTheOptions) {
  h.box.Type(kToExercise5 + "\x1b");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  ExpectText(25, 25, "Press SPACEBAR to continue...");
  EXPECT_FALSE(Shows(23, 10, "Press ENTER"));
  EXPECT_FALSE(ShowsOptions());
}

// The option after the last exercise: Continue repeats exercise 5.
struct AfterLastCase {
  const char* name;
  std::string keys;  // after exercise 5 is shown
};

class AfterTheLastExercise
    : public TimedExercise,
      public ::testing::WithParamInterface<AfterLastCase> {};

TEST_P(AfterTheLastExercise, ContinueRepeatsIt) {
  // The case's keys end with the space that answers the prompt after the exercise, which leaves
  // the options page to read the 2 and Enter.
  h.box.Type(kToExercise5 + GetParam().keys + "2\r");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_TRUE(ShowsExercise(5)) << h.box.Dump();
}

// AbandonedTwice goes round once more to show that the number stays at 5 instead of counting on.
// In Completed the leading space starts the stopwatch and the closing one answers the prompt.
INSTANTIATE_TEST_SUITE_P(
    Exercise5,
    AfterTheLastExercise,
    ::testing::Values(AfterLastCase{"Abandoned", "\x1b "},
                      AfterLastCase{"AbandonedTwice", "\x1b 2\r\x1b "},
                      AfterLastCase{
                          "Completed",
                          " The following must be entered on the form.\rName\r"
                          "Address\rCity and State\rQuantity\rPrice\r "}),
    CaseName());

TEST_F(TimedExercise, Exercise5TypedFaultlessly) {
  h.box.Type(kToExercise5);
  h.box.TypeAt(kStart, " ");
  TypeSpread(kStart + 1, kStart + 30.5,
             "The following must be entered on the form.\rName\rAddress\r"
             "City and State\rQuantity\rPrice\r");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  ExpectText(1, 22, "  EXERCISE 5 - TEST RESULTS  ");
  // 42 + 4 + 7 + 14 + 8 + 5 characters and 6 Enters: 86 keys.
  ExpectText(9, 25, "■ WORDS TYPED:  17.2 ");
  // The last key comes 30.5 seconds after the space bar, counted as 30: 17.2 * 60 / 30 = 34.4.
  ExpectText(11, 25, "■ WORDS-PER-MINUTE:  34.4");
  ExpectText(25, 25, "Press SPACEBAR to continue...");
}

}  // namespace
}  // namespace qw::unit4
