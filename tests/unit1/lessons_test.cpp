// Lessons 1 to 4 and the letter-box exercise.

#include <vector>

#include "typing/history.h"
#include "unit1_fixture.h"

namespace qw::unit1 {
namespace {

using testing::Outcome;
using unit1::PrintTo;

// From the menu of a new student to Lesson 1's first guided key, J.
constexpr std::string_view kToFirstGuidedKey = "\r   ";
// The order is that of the lesson: the right hand from index to little finger, then the left hand
// the same way. kLesson1 is kToFirstGuidedKey, these eight keys, the thumb's space and the Enter
// that ends the scale.
constexpr std::string_view kGuidedKeys = "jkl;fdsa";
// Lesson 1 from the menu to its last prompt.
constexpr std::string_view kLesson1 = "\r   jkl;fdsa \r";
// From the menu (Lesson 1 done) to Lesson 2's first letter-box exercise:
// two pages, Enter at the keyboard, one page, the two instruction pages.
constexpr std::string_view kToLesson2Exercise = "2\r  \r    ";
// The letter-box exercise begun and stopped at once: no accuracy, no prompt.
constexpr std::string_view kBegunAndStopped = "  ";

// Keeps just the pitches, in the order played, so that a run can be compared with a plain list.
// The comparison is exact, so an extra, missing or swapped note fails it.
std::vector<double> Hertz(const std::vector<ToneRecord>& tones) {
  std::vector<double> hertz;
  for (const ToneRecord& tone : tones) {
    hertz.push_back(tone.hertz);
  }
  return hertz;
}

// Lesson 1: what each key does while the fingers are placed.
struct GuidedCase {
  const char* name;
  // Typed without set times, all in one go after kToFirstGuidedKey.
  const char* keys;           // after the first guided key is shown
  const char* row24;          // what row 24 shows from column 25
  std::vector<double> hertz;  // the notes played
};

class GuidedPlacement : public Unit1Test,
                        public ::testing::WithParamInterface<GuidedCase> {};

// The run ends when the typed keys are used up and the program asks for another, so the screen and
// the notes are those left by the last key of the case.
TEST_P(GuidedPlacement, AnswersEachKey) {
  h.box.Type(kToFirstGuidedKey);
  h.box.Type(GetParam().keys);
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  // Columns 25 to 44 are compared with the text padded by blanks to 20 characters, so remains of
  // an earlier message also fail. "You pressed J" has 13 characters and gets 7 blanks; an empty
  // text demands 20 blanks.
  EXPECT_EQ(h.box.Row(24).substr(24, 20),
            std::string(GetParam().row24) +
                std::string(20 - std::string(GetParam().row24).size(), ' '))
      << h.box.Dump();
  EXPECT_EQ(Hertz(h.box.tones()), GetParam().hertz);
}

// A right key plays its note and a wrong one adds none: "jx" leaves 610 alone. A space before all
// eight fingers are placed is named like a wrong key. After the eighth key it is the right one and
// adds five notes, which makes 13 in all. Shift counts: "J" is not taken for "j".
INSTANTIATE_TEST_SUITE_P(
    Lesson1,
    GuidedPlacement,
    ::testing::Values(
        GuidedCase{"ShiftedJ", "J", "You pressed J", {}},
        GuidedCase{"Enter", "\r", "", {}},
        GuidedCase{"RightKey", "j", "", {610}},
        GuidedCase{"WrongKeyAfterJ", "jx", "You pressed x", {610}},
        GuidedCase{"Space", "j ", "You pressed  ", {610}},
        GuidedCase{"AllEight",
                   "jkl;fdsa",
                   "",
                   {610, 680, 750, 800, 540, 500, 450, 400}},
        GuidedCase{"KeyBeforeTheThumb",
                   "jkl;fdsak",
                   "You pressed k",
                   {610, 680, 750, 800, 540, 500, 450, 400}},
        GuidedCase{
            "Thumb",
            "jkl;fdsa ",
            "",
            {610, 680, 750, 800, 540, 500, 450, 400, 300, 325, 300, 325, 300}}),
    CaseName());

TEST_F(Unit1Test, Lesson1NamesATypedCode255WithoutDisturbingTheScreen) {
  // A typed code 255 is a blank character, never the start of a command.
  h.box.Type(kToFirstGuidedKey);
  // Code 255 is the no-break space of code page 437, which is why it is written so here. Both are
  // wrong keys, so the lesson still waits for J; the "j" after them is accepted and moves the
  // blinking to K.
  h.box.Type("\u00a0\u00a0j");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  // One column to the left of the legend and three wide: the blank, the letter and the blank of
  // the key's face. A shifted or overwritten picture would show here.
  EXPECT_EQ(Text(KeyRow('J'), KeyColumn('J') - 1, " J "), " J ");
  EXPECT_EQ(Text(KeyRow('K'), KeyColumn('K') - 1, " K "), " K ");
  EXPECT_EQ(Colour(KeyRow('K'), KeyColumn('K')), "15 on 0 blink");
  ExpectText(21, 15, "Now put your MIDDLE finger on K, and press it.");
}

// Types two spaces fewer than kToFirstGuidedKey, to stop on the page before the guided keys.
TEST_F(Unit1Test, Lesson1FlashesTheHomeRow) {
  h.box.Type("\r ");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  // Eleven keys flash, G, H and the apostrophe among them, though the guided placement asks for
  // eight.
  for (char legend : std::string_view("ASDFGHJKL;'")) {
    EXPECT_EQ(Text(KeyRow(legend), KeyColumn(legend), std::string(1, legend)),
              std::string(1, legend));
    EXPECT_EQ(Colour(KeyRow(legend), KeyColumn(legend)), "7 on 0 blink")
        << legend;
  }
  ExpectText(19, 1,
             "The home row keys are flashing on the keyboard above... "
             "beginning with");
}

// Two right keys are typed, so J and K must both be back to plain while L, the next one asked for,
// blinks.
TEST_F(Unit1Test, Lesson1FlashesOneKeyAtATime) {
  h.box.Type(kToFirstGuidedKey);
  h.box.Type("jk");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_EQ(Colour(KeyRow('J'), KeyColumn('J')), "7 on 0");
  EXPECT_EQ(Colour(KeyRow('K'), KeyColumn('K')), "7 on 0");
  EXPECT_EQ(Colour(KeyRow('L'), KeyColumn('L')), "15 on 0 blink");
  ExpectText(21, 15, "OK... now your RING finger on L, and press it.");
  // Row 19 held the sentence about the flashing keys on an earlier page; it must be blank while
  // single keys are asked for.
  EXPECT_EQ(h.box.Row(19), std::string(80, ' '));
}

TEST_F(Unit1Test, Lesson1AsksForTheThumbWithTheStudentsName) {
  h.box.Type(kToFirstGuidedKey);
  h.box.Type(kGuidedKeys);
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  ExpectText(19, 1,
             "OK Robin, you should now have four fingers of each hand on the "
             "home keys.");
  // The eight keys the fingers rest on are shown in reverse, each face three columns wide. G lies
  // between them and is checked below to have stayed plain.
  for (char legend : std::string_view("ASDFJKL;")) {
    const std::string marked = std::string(" ") + legend + " ";
    EXPECT_EQ(Text(KeyRow(legend), KeyColumn(legend) - 1, marked), marked);
    EXPECT_EQ(Colour(KeyRow(legend), KeyColumn(legend)), "0 on 7") << legend;
  }
  EXPECT_EQ(Colour(KeyRow('G'), KeyColumn('G')), "7 on 0");
}

TEST_F(Unit1Test, Lesson1CutsALongNameSoItsSentenceKeepsToItsRow) {
  // The longest name the roster holds: 12 letters, an initial, 20 letters.
  h.SetEnrolled("Bartholomews Q. Abcdefghijklmnopqrst", 1);
  h.box.Type(kToFirstGuidedKey);
  h.box.Type(kGuidedKeys);
  // A wrong key is named on row 24, which no instruction takes.
  h.box.Type("q");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  // The first name alone is used. "OK Bartholomews, " takes 17 columns, the middle part 49 and
  // "the home keys." 14, together 80: the row is exactly full. One character more would run into
  // row 20, which is checked next.
  EXPECT_EQ(h.box.Row(19),
            "OK Bartholomews, you should now have four fingers of each hand on "
            "the home keys.")
      << h.box.Dump();
  ExpectText(20, 1,
             "Between your two INDEX fingers, should be the letters G and H... "
             "UNCOVERED!");
  EXPECT_EQ(h.box.Row(21), std::string(80, ' '));
  ExpectText(23, 1,
             "on the home keys, use one of your THUMBS to press the SPACEBAR. "
             "(Do it now)");
  // 24 blanks, the 13 characters of the message and 43 blanks make up the 80 columns, so nothing
  // else may stand on the row.
  EXPECT_EQ(h.box.Row(24), std::string(24, ' ') + "You pressed q" +
                               std::string(80 - 24 - 13, ' '));
}

TEST_F(Unit1Test, Lesson1PlaysTheScaleUntilEnter) {
  h.box.Type(kToFirstGuidedKey);
  // The eight keys and the thumb bring up the scale page. There "a", ";" and the space play, while
  // "A", "x" and Esc are silent and do not leave the page.
  h.box.Type("jkl;fdsa a;Ax\x1b ");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  ExpectText(3, 1,
             "You have learned how to place your fingers on the home row. This "
             "is always");
  // The scale stands whole on one row.
  ExpectText(12, 41, "\"Do, Re, Mi, Fa, Sol, La, Ti, and Do\"");
  ExpectText(15, 1,
             "Press the keys as much as you want.  When you are finished, "
             "press ENTER.");
  ExpectText(18, 8,
             "little ring middle index  │G│   │H│  index middle ring little");
  ExpectText(17, 8, "  ┌─┐   ┌─┐");
  const std::vector<double> hertz = Hertz(h.box.tones());
  // 13 notes come from the placement, one each from "a" and ";" and five from the space: 13 + 2 +
  // 5 = 20. The size is asserted first because the next check steps 13 notes into the list.
  ASSERT_EQ(hertz.size(), 20u);
  EXPECT_EQ(std::vector<double>(hertz.begin() + 13, hertz.end()),
            (std::vector<double>{400, 800, 300, 325, 300, 325, 300}));
}

struct Lesson1Case {
  const char* name;
  bool enrolled;
  // Sets element 1 of Status before the run, to show that earlier progress is kept in the saved
  // file.
  bool introduction_seen;
  // The expected contents of "STATUS 1" after the lesson; nullopt means that the file must not
  // exist.
  std::optional<std::string> file;
};

class Lesson1Completion : public Unit1Test,
                          public ::testing::WithParamInterface<Lesson1Case> {};

// The keys stop at the completion page, before the space that leads back to the menu, so the file
// must have been written by the time this page waits.
TEST_P(Lesson1Completion, IsRecordedAndSavedAtOnce) {
  const Lesson1Case& lesson = GetParam();
  if (!lesson.enrolled) {
    h.SetGuest("Robin");
  }
  if (lesson.introduction_seen) {
    Done({1});
  }
  h.box.Type(kLesson1);
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  ExpectText(10, 15, "This completes the lesson on home row position.");
  std::string rule;
  // The line character takes several bytes in UTF-8, so the string constructor that repeats a
  // single char cannot build the row.
  for (int i = 0; i < 80; ++i) {
    rule += "─";
  }
  EXPECT_EQ(h.box.Row(8), rule);
  EXPECT_EQ(h.box.Row(17), rule);
  EXPECT_EQ(Colour(10, 15), "6 on 0");
  // Holds for the guest as well: the lesson is marked in memory for the session even where no file
  // is written.
  EXPECT_EQ(h.state.Status[2], TRUE);
  EXPECT_EQ(h.box.disk.Get("STATUS 1"), lesson.file);
}

// Lesson 1 is element 2 of Status. With the introduction done before, the file must hold 1 and 2,
// not just the new element.
INSTANTIATE_TEST_SUITE_P(
    Lesson1,
    Lesson1Completion,
    ::testing::Values(Lesson1Case{"Enrolled", true, false, StatusFileWith({2})},
                      Lesson1Case{"EnrolledAfterTheIntroduction", true, true,
                                  StatusFileWith({1, 2})},
                      Lesson1Case{"Guest", false, false, std::nullopt}),
    CaseName());

TEST_F(Unit1Test, Lesson1EndsOnTheMenuWithItsMark) {
  h.box.Type(kLesson1);
  h.box.Type(" ");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  ASSERT_TRUE(ShowsUnitMenu()) << h.box.Dump();
  EXPECT_EQ(Text(4, 24, "☻"), "☻");
  // Row 6 is Lesson 2's line, so the menu's highlight has moved on to the lesson after the one
  // just marked on row 4.
  EXPECT_EQ(Colour(6, 32), "0 on 7");
}

// The letter-box exercise of Lesson 2, on "afsdsfdasfsdafdsfafsdfadsaf".
struct LetterBoxCase {
  const char* name;
  // Ends with the space that stops the exercise. The test counts on that, and on one byte for each
  // key, when it works out how many were typed.
  const char* keys;      // from the space bar that begins the exercise
  const char* accuracy;  // row 23 from column 30; empty: none shown
  int errors;
};

class LetterBox : public Unit1Test,
                  public ::testing::WithParamInterface<LetterBoxCase> {};

// Checks the same counts twice, on the screen as a percentage and in the history file as numbers,
// so that the two cannot drift apart.
TEST_P(LetterBox, CountsKeystrokesAndErrors) {
  Done({2});
  h.box.Type(kToLesson2Exercise);
  h.box.Type(" ");
  h.box.Type(GetParam().keys);
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  const std::string accuracy = GetParam().accuracy;
  if (accuracy.empty()) {
    // Stopped before any key: the lesson goes straight on.
    ExpectText(1, 24, " Lesson 2: Left Hand Home Row Keys ");
  } else {
    ExpectText(23, 30, accuracy);
    ExpectText(25, 25, "Press SPACEBAR to continue...");
  }
  // The history keeps the drill with the counts its accuracy comes from.
  const typing::HistoryReading history =
      typing::ReadHistory(h.box.disk, "HISTORY 1");
  // An exercise stopped before its first key leaves no record at all, rather than one with zero
  // counts.
  if (accuracy.empty()) {
    EXPECT_TRUE(history.records.empty());
    return;
  }
  ASSERT_EQ(history.records.size(), 1u);
  // The closing space is not part of the drill, hence the minus one. "axf " has four keys, three
  // of them typed into the drill; with one error the record must hold 2 keystrokes, since that
  // field leaves out the errors.
  const int typed = static_cast<int>(std::string(GetParam().keys).size()) - 1;
  // The record names the whole drill, however few of its letters were typed.
  EXPECT_EQ(history.records[0].exercise, "afsdsfdasfsdafdsfafsdfadsaf");
  EXPECT_EQ(history.records[0].errors, GetParam().errors);
  EXPECT_EQ(history.records[0].keystrokes, typed - GetParam().errors);
  int missed = 0;
  // The misses are filed by character code; here their sum must agree with the error count,
  // whatever codes they stand under.
  for (const auto& [code, count] : history.records[0].missed.counts()) {
    missed += count;
  }
  EXPECT_EQ(missed, GetParam().errors);
}

// Accuracy is the share of typed keys that were not errors: 2 of 3 gives 67%, and 7 of 8 is 87.5,
// shown as 88%. In "Axa " the capital counts as a keystroke but does not move the drill on, so "a"
// is still due after it. PastTheEnd types the 27 letters and three more from the start of the
// drill.
INSTANTIATE_TEST_SUITE_P(
    Lesson2,
    LetterBox,
    ::testing::Values(
        LetterBoxCase{"OneWrongOfThree", "axf ", "Accuracy =  67%", 1},
        LetterBoxCase{"UpperCaseIsNoError", "Axa ", "Accuracy =  67%", 1},
        LetterBoxCase{"HalfRoundsUp", "xafsdsfd ", "Accuracy =  88%", 1},
        LetterBoxCase{"AllWrong", "xx ", "Accuracy =   0%", 2},
        LetterBoxCase{"PastTheEnd", "afsdsfdasfsdafdsfafsdfadsafafs ",
                      "Accuracy = 100%", 0},
        LetterBoxCase{"StoppedAtOnce", " ", "", 0}),
    CaseName());

TEST_F(Unit1Test, LetterBoxBeginsOnlyWithTheSpaceBar) {
  Done({2});
  h.box.Type(kToLesson2Exercise);
  // Neither key starts the exercise and each beeps. The box is drawn already, but stays empty
  // until the space bar is pressed.
  h.box.Type("x\r");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_EQ(Beeps(), 2);
  ExpectText(22, 1,
             "Place your fingers on the HOME keys, then press the SPACEBAR to "
             "begin exercise.");
  EXPECT_EQ(Text(18, 35, "╔═══╗"), "╔═══╗");
  EXPECT_EQ(Text(19, 37, " "), " ");
}

TEST_F(Unit1Test, LetterBoxLightsTheRightKeyAfterAMistake) {
  Done({2});
  h.box.Type(kToLesson2Exercise);
  // The space begins, "a" is right, and "x" comes while F is due. The box must still show "f"
  // afterwards: a mistake does not move the drill on.
  h.box.Type(" ax");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_EQ(Beeps(), 1);
  EXPECT_EQ(Text(KeyRow('F'), KeyColumn('F') - 1, " F "), " F ");
  for (int column = KeyColumn('F') - 1; column <= KeyColumn('F') + 1;
       ++column) {
    EXPECT_EQ(Colour(KeyRow('F'), column), "0 on 7");
  }
  EXPECT_EQ(Text(19, 37, "f"), "f");
  EXPECT_EQ(Colour(19, 37), "14 on 0");
  ExpectText(24, 23, "* * *  SPACEBAR to stop * * *");
}

TEST_F(Unit1Test, LetterBoxRestoresTheKeyOnceTyped) {
  Done({2});
  h.box.Type(kToLesson2Exercise);
  h.box.Type(" axf");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_EQ(Colour(KeyRow('F'), KeyColumn('F')), "7 on 0");
  EXPECT_EQ(Text(19, 37, "s"), "s");
}

TEST_F(Unit1Test, LetterBoxStartsTheDrillAgainAfterItsLastLetter) {
  Done({2});
  h.box.Type(kToLesson2Exercise);
  h.box.Type(" afsdsfdasfsdafdsfafsdfadsaf");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  // All 27 letters have been typed, so the "a" in the box is the first letter of the drill come
  // round again.
  EXPECT_EQ(Text(19, 37, "a"), "a");
  EXPECT_EQ(Beeps(), 0);
}

TEST_F(Unit1Test, LetterBoxWarnsOfUpperCaseForTwoSeconds) {
  Done({2});
  h.box.Type(kToLesson2Exercise);
  h.box.Type(" A");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  // The program waits for a key again once the warning is over, so this time includes the
  // warning's stay on the screen.
  const double warned_until = h.machine.clock.Now();
  // The blanks on both sides belong to the check: the usual line must have covered the warning
  // completely.
  ExpectText(24, 20, "   * * *  SPACEBAR to stop * * *       ");
  EXPECT_EQ(Text(19, 37, "a"), "a");
  EXPECT_EQ(Beeps(), 0);

  // A second program, typed a plain "a" in place of "A", gives the time to measure against. The
  // two runs differ in that key alone, so the difference of their clocks is the length of the
  // warning, 2 seconds.
  testing::ProgramHarness quick;
  quick.SetEnrolled("Robin", 1);
  quick.state.Status[2] = TRUE;
  quick.box.Type(kToLesson2Exercise);
  quick.box.Type(" a");
  ASSERT_EQ(quick.Run(unit1::Run).kind, Outcome::Kind::kWaitingForKey);
  EXPECT_DOUBLE_EQ(warned_until - quick.machine.clock.Now(), 2.0);
}

// The numbered choices after Lesson 2's first exercise.
struct ChoiceCase {
  const char* name;
  const char* keys;
  int highlighted_row;  // 0: none
  int beeps;
};

class Lesson2Choices : public Unit1Test,
                       public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(Lesson2Choices, HighlightADigitAndBeepAtTheRest) {
  Done({2});
  h.box.Type(kToLesson2Exercise);
  h.box.Type(kBegunAndStopped);
  h.box.Type(GetParam().keys);
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  ExpectText(7, 10, " What do you want to do next?");
  ExpectText(12, 15, " [2] Continue Lesson (Add letter G) ");
  ExpectText(17, 10, "Please press 1, 2 or 3.... then press ENTER.");
  // Rows 10, 12 and 14 hold choices 1, 2 and 3. All three are checked, so a highlight left behind
  // on an earlier choice fails the test.
  for (int row : {10, 12, 14}) {
    EXPECT_EQ(Colour(row, 15),
              row == GetParam().highlighted_row ? "0 on 7" : "3 on 0")
        << row;
  }
  EXPECT_EQ(Beeps(), GetParam().beeps);
}

// A digit out of range, another key, and Enter with nothing chosen each beep once. A wrong key
// also takes the highlight away, as after "2x", while a second valid digit moves it without a
// beep.
INSTANTIATE_TEST_SUITE_P(
    Lesson2,
    Lesson2Choices,
    ::testing::Values(ChoiceCase{"Nothing", "", 0, 0},
                      ChoiceCase{"Two", "2", 12, 0},
                      ChoiceCase{"Four", "4", 0, 1},
                      ChoiceCase{"TwoThenX", "2x", 0, 1},
                      ChoiceCase{"EnterWithoutChoice", "\r", 0, 1},
                      ChoiceCase{"ThreeThenOne", "31", 10, 0}),
    CaseName());

TEST_F(Unit1Test, Lesson2ChoiceThreeShowsTheInstructionsAgain) {
  Done({2});
  h.box.Type(kToLesson2Exercise);
  h.box.Type(kBegunAndStopped);
  // Enter confirms the 3; the digit alone would just highlight the choice.
  h.box.Type("3\r");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  ExpectText(1, 27, " Exercise Instructions ");
  ExpectText(12, 22, "like this:");
  EXPECT_EQ(Text(12, 37, "x"), "x");
}

// The G and H pages: the highlight moves every second until a key comes.
struct AlternationCase {
  const char* name;
  // Halves keep the key well away from the full seconds at which the highlight moves.
  double wait;       // seconds on the page before the key
  bool reached_for;  // the second key lit, the home key plain
};

class Alternation : public ::testing::TestWithParam<AlternationCase> {
 protected:
  // Runs `keys` and tells the time at which the program waits for more.
  static double TimeAfter(std::initializer_list<int> done,
                          std::string_view keys) {
    // A separate program is run with the same keys to learn its virtual time. The clock is not the
    // real one, so the main run gets to the same point at the same time.
    testing::ProgramHarness probe;
    probe.SetEnrolled("Robin", 1);
    for (int element : done) {
      probe.state.Status[element] = TRUE;
    }
    probe.box.Type(keys);
    // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns one.
    EXPECT_EQ(probe.Run(unit1::Run).kind, Outcome::Kind::kWaitingForKey);
    return probe.machine.clock.Now();
  }

  // Runs to the page after `keys`, presses a key `wait` seconds later and
  // stops where the next exercise shows the keyboard.
  void RunPage(std::initializer_list<int> done,
               std::string_view keys,
               int pictures_before) {
    // Measured before the Enter that confirms choice 2 and opens the page. The key that ends the
    // page can then be set at a fixed time after it.
    const double page_shown = TimeAfter(done, keys);
    h.SetEnrolled("Robin", 1);
    for (int element : done) {
      h.state.Status[element] = TRUE;
    }
    h.box.Type(keys);
    h.box.Type("\r");
    h.box.TypeAt(page_shown + GetParam().wait, "q");
    // Lets the keyboard picture through `pictures_before` times and throws at the next request.
    // The picture would wipe out the page, so stopping here leaves the highlight as it stood when
    // the key came.
    StopAtKeyboardPicture stop(h.images, pictures_before);
    h.machine.screen.SetCommandHandler(&stop);
    EXPECT_THROW(h.Run(unit1::Run), PictureShown);
    // Makes sure the page really lasted until the timed key, and was not left early by a key typed
    // before it.
    EXPECT_GE(h.machine.clock.Now(), page_shown + GetParam().wait);
  }

  std::string Colour(int row, int column) const {
    return h.box.ColourAt(row, column);
  }

  testing::ProgramHarness h;
};

TEST_P(Alternation, MovesBetweenFAndGOnLesson2) {
  // The keys are those of kToLesson2Exercise, the two spaces of kBegunAndStopped and the choice 2;
  // RunPage adds the Enter.
  RunPage({2}, "2\r  \r      2", 2);
  // Each key takes five columns from column 9 on, so columns 10, 20, 25, 30 and 35 of the checks
  // below lie on A, D, F, G and H. A and D stay lit while the light moves between F and G.
  EXPECT_EQ(h.box.TextAt(2, 9, 55),
            "│ A ││ S ││ D ││ F ││ G ││ H ││ J ││ K ││ L ││ ; ││ ' │");
  EXPECT_EQ(h.box.TextAt(4, 26, 5), "INDEX");
  EXPECT_EQ(Colour(2, 10), "0 on 7");
  EXPECT_EQ(Colour(2, 20), "0 on 7");
  EXPECT_EQ(Colour(2, 25), GetParam().reached_for ? "7 on 0" : "0 on 7");
  EXPECT_EQ(Colour(2, 30), GetParam().reached_for ? "0 on 7" : "7 on 0");
  EXPECT_EQ(Colour(2, 35), "7 on 0");
  EXPECT_EQ(
      h.box.TextAt(7, 1, 68),
      "The letter G is pressed with the INDEX finger of your left hand; the");
}

TEST_P(Alternation, MovesBetweenJAndHOnLesson3) {
  RunPage({2, 3}, "3\r q  2", 2);
  EXPECT_EQ(h.box.TextAt(1, 25, 34), "Lesson 3: Right Hand Home Row Keys");
  EXPECT_EQ(h.box.TextAt(7, 36, 5), "INDEX");
  // Column 55 stays lit throughout; columns 40 and 35 are J and H, which take turns.
  EXPECT_EQ(Colour(5, 55), "0 on 7");
  EXPECT_EQ(Colour(5, 40), GetParam().reached_for ? "7 on 0" : "0 on 7");
  EXPECT_EQ(Colour(5, 35), GetParam().reached_for ? "0 on 7" : "7 on 0");
  EXPECT_EQ(h.box.TextAt(12, 9, 58),
            "NOTE:  The apostrophe ['] will be covered in a later Unit.");
  EXPECT_EQ(h.box.TextAt(22, 23, 33), "Press the SPACEBAR to continue...");
}

// After an even number of full seconds the home key is lit, after an odd number the one reached
// for: 0.5 and 2.5 seconds give F or J, 1.5 and 7.5 give G or H.
INSTANTIATE_TEST_SUITE_P(
    Unit1,
    Alternation,
    ::testing::Values(AlternationCase{"WithinTheFirstSecond", 0.5, false},
                      AlternationCase{"AfterOneSecond", 1.5, true},
                      AlternationCase{"AfterTwoSeconds", 2.5, false},
                      AlternationCase{"AfterSevenSeconds", 7.5, true}),
    CaseName());

// From the first exercise's choices through the G page to the G exercise's
// "try again?" page: the same exercise once more, on to G, a poor exercise,
// "x" (beeps) and "y" (again), an exercise stopped at once.
constexpr std::string_view kThroughTheGExercise = "1\r axf  2\rq xxx  xy  ";

TEST_F(Unit1Test, Lesson2AsksWhetherToTryTheGExerciseAgain) {
  Done({2});
  h.box.Type(kToLesson2Exercise);
  h.box.Type(kBegunAndStopped);
  h.box.Type(kThroughTheGExercise);
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  ExpectText(10, 15, "Do you want to try the exercise again? (Y or N)");
  EXPECT_EQ(Colour(10, 15), "6 on 0");
  // Reaching the question is not enough: until it is answered the lesson is neither marked nor
  // saved.
  EXPECT_EQ(h.state.Status[3], FALSE);
  EXPECT_FALSE(h.box.disk.Get("STATUS 1").has_value());
}

TEST_F(Unit1Test, Lesson2IsCreditedAfterRepeatsEvenWithLowAccuracy) {
  Done({2});
  h.box.Type(kToLesson2Exercise);
  h.box.Type(kBegunAndStopped);
  h.box.Type(kThroughTheGExercise);
  h.box.Type("n");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_TRUE(ShowsUnitMenu()) << h.box.Dump();
  // One beep for the "x" in "axf", three for "xxx" and one for the "x" typed at the question. The
  // credit comes all the same, although "xxx" had no key right.
  EXPECT_EQ(Beeps(), 5);
  EXPECT_EQ(h.state.Status[3], TRUE);
  EXPECT_EQ(h.box.disk.Get("STATUS 1"), StatusFileWith({2, 3}));
  EXPECT_EQ(Text(6, 24, "☻"), "☻");
}

TEST_F(Unit1Test, Lesson2EscAtTheKeyboardGoesBackToTheMenu) {
  Done({2});
  // The "x" is ignored without a beep and leaves the keyboard page up, so it is the Esc that
  // returns to the menu.
  h.box.Type("2\r  x\x1b");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_TRUE(ShowsUnitMenu()) << h.box.Dump();
  EXPECT_EQ(Beeps(), 0);
}

TEST_F(Unit1Test, Lesson3SavesItsCompletion) {
  Done({2, 3});
  h.box.Type("3\r q");   // one page, any key at the keyboard
  h.box.Type(" jkx  ");  // the exercise and its prompt
  h.box.Type("3");       // out of range: beeps
  h.box.Type("1\r");     // the same exercise again
  h.box.Type(kBegunAndStopped);
  h.box.Type("2\rq");  // on to H
  h.box.Type(kBegunAndStopped);
  h.box.Type("n");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_TRUE(ShowsUnitMenu()) << h.box.Dump();
  // One for the "x" in the exercise and one for the 3, as this lesson's page offers two choices.
  EXPECT_EQ(Beeps(), 2);
  EXPECT_EQ(h.box.disk.Get("STATUS 1"), StatusFileWith({2, 3, 4}));
}

TEST_F(Unit1Test, Lesson3ChoicePage) {
  Done({2, 3});
  h.box.Type("3\r q");
  h.box.Type(kBegunAndStopped);
  // No Enter follows, so the page stays up with its first choice highlighted.
  h.box.Type("1");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  ExpectText(1, 24, " Lesson 3: Right Hand Home Row Keys ");
  ExpectText(10, 15,
             " [1] Repeat Same Exercise (letters J, K, L, and Semicolon) ");
  EXPECT_EQ(Colour(10, 15), "0 on 7");
  ExpectText(15, 10, "Please press 1 or 2.... then press ENTER.");
}

TEST_F(Unit1Test, Lesson4PracticeAndItsMenu) {
  Done({2, 3, 4});
  h.box.Type("4\r  ");
  h.box.Type("1\r");
  // The first space begins the drill, the second stops it and the third answers the prompt. The
  // four letters are the right ones, which the check for no beeps confirms.
  h.box.Type(" jsdg  ");  // the practice drill and its prompt
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  ASSERT_TRUE(ShowsLesson4Menu()) << h.box.Dump();
  ExpectText(5, 10, "What do you want to do?");
  ExpectText(10, 20, " [2] Do `Graded' Exercise ");
  ExpectText(15, 10, "Press 1, 2 or 3... then press ENTER.");
  EXPECT_EQ(Beeps(), 0);
}

TEST_F(Unit1Test, Lesson4ChoiceThreeReturnsToTheUnitMenu) {
  Done({2, 3, 4});
  h.box.Type("4\r  3\r");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_TRUE(ShowsUnitMenu()) << h.box.Dump();
  // Leaving by choice 3 without the graded exercise gives no credit for Lesson 4.
  EXPECT_EQ(h.state.Status[5], FALSE);
}

}  // namespace
}  // namespace qw::unit1
