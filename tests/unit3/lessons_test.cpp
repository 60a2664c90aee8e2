// Lessons 1 to 4: the pages, the drill headers and rows, Lesson 2's
// question, the pipe-organ drills' alternating rows and the line of free
// typing.

#include <string>
#include <vector>

#include "unit3_fixture.h"

namespace qw::unit3 {
namespace {

using testing::Outcome;
using unit3::PrintTo;

// Keys from the menu to Lesson 1's first drill: the opening page's two
// prompts, the two methods' two, the keyboard page's and the drills page's.
const std::string kToLesson1Drills =
    "1\r"
    "      ";
// The order is the lesson's own: a drill's index is its exercise number less one, so index 0 is
// expected under "Exercise 1 of 5" and index 4 under "Exercise 5 of 5". The strings serve both as
// text to find on the screen and as the keys that finish a drill.
const std::vector<std::string> kLesson1Drills = {
    "aq1qa aq1qa a1a1 q1q1 a1q1 aq1qa a1qa1",
    "sw2ws sw2ws s2s2 w2w2 s2w2 s22ws s1s2 a1a2 12a21s",
    "de3ed de3ed d3d3 3e3e ed3e d3e3d d3d2d1 s3a1 s23d21 s23da1",
    "fr4rf fr5rf ft5tf f4f5 r4t5f rt54 fg5g4f fr45tgf",
    "aq1a sw2s de3d fr4f gt5g f5f4 d3s2 a1a2 32415 f1a5d3"};
// With Lesson 1 done, from the menu to Lesson 2's first drill.
const std::string kToLesson2Drills = "2\r ";
// From the menu to Lesson 3's first drill.
const std::string kToLesson3Drills = "3\r  ";
// PipeOrganCase::drill indexes this list and is also the number of exercises to skip, so the
// strings must stay in the order in which the lesson shows them.
const std::vector<std::string> kPipeOrganDrills = {
    "1234 4321 1234321 1324 3142 11334422 4132 1423 321413",
    "12345 54321 454 132454 1514 3552344 25341 43251 113355 42513",
    "7890 0987 7890987 7980 0897 77998800 8078 87098 879809 8707",
    "76767 7766778 8976 9706 09876 67890 7986 09067 87906",
    "4321 7890 6754 4576 17283940 87249 10947 2983 589 109872 43 56893"};

// Keys that pass over a number of exercises, to be added to a path that already ends at a drill.
// From Lesson 1's first drill, Skip(4) leads to the fifth; Skip(0) is empty and stays where it is.
std::string Skip(int exercises) {
  std::string keys;
  for (int i = 0; i < exercises; ++i) {
    keys += kSkipExercise;
  }
  return keys;
}

TEST_F(Unit3Test, Lesson1OpeningPage) {
  h.box.Type("1\r");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  ExpectText(1, 22, " LESSON 1 - LEFT HAND NUMBER KEYS ");
  ExpectText(5, 1,
             "           NOTE:  This entire Unit is OPTIONAL.  The Final Test "
             "will");
  // "─" takes several bytes in UTF-8, so std::string(34, c) could not build this line. Its 34
  // columns are also the width of the title checked on row 1, blanks at both ends included.
  ExpectText(9, 22, kit::Repeated("─", 34));
  EXPECT_EQ(Colour(9, 22), "5 on 0");
  ExpectText(25, 25, "Press SPACEBAR to continue...");
}

TEST_F(Unit3Test, LeftHandKeysAreHighlightedOnTheKeyboard) {
  // Four spaces answer the opening page's two prompts and the two methods' two, which leaves the
  // keyboard page waiting: two spaces fewer than in kToLesson1Drills.
  h.box.Type("1\r    ");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  ExpectText(1, 23, "K E Y B O A R D   L A Y O U T");
  for (char key : std::string("12345")) {
    // Both tables are indexed by the character itself, so '1' is looked up as a character and not
    // as the number 1.
    const int row = h.state.KeyRow[key];
    const int column = h.state.KeyColumn[key];
    // The key stands between two blanks, hence the start one column to its left. The std::string
    // comes first so that + joins text; a bare literal plus a char would be pointer arithmetic.
    EXPECT_EQ(Text(row, column - 1, "   "), std::string(" ") + key + " ");
    EXPECT_EQ(Colour(row, column), "0 on 7") << key;
  }
  // The key next after [5] keeps its plain colour, which shows that the highlight ends with the
  // left hand's keys.
  EXPECT_EQ(Colour(h.state.KeyRow['6'], h.state.KeyColumn['6']), "7 on 0");
  ExpectText(19, 1,
             "The [1], [2] and [3] keys are pressed with your little, ring "
             "and middle fingers");
}

TEST_F(Unit3Test, DrillCountStandsInTheText) {
  // One space fewer than kToLesson1Drills, to stop on the page before the first drill. The 5 in
  // its text has to agree with the number of strings in kLesson1Drills.
  h.box.Type("1\r     ");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  ExpectText(5, 1,
             "Now you will complete a series of 5 exercises to help you learn "
             "the number");
  ExpectText(6, 1, "keys [1] through [5].");
}

// The drill header and its drill, for the drills of lessons 1 and 2.
struct HeaderCase {
  const char* name;
  // Indexes into the Status table to set before the run. 13 is Lesson 1's, the one that
  // Lesson1CompletedWhateverTheErrors finds in the saved file.
  std::vector<int> done;
  std::string keys;
  const char* title;
  const char* header;
  std::string instruction;  // on row 10
  std::string drill;
  // Left out by the cases whose instruction fits on row 10; row 11 must then be blank.
  std::string continued = {};  // on row 11, where the instruction goes on
};

// `text` and the blanks after it to the end of its row.
std::string WholeRow(const std::string& text) {
  // The text may have at most 80 characters: with more, the unsigned subtraction would wrap round
  // to a huge count. size() counts bytes, so this suits plain ASCII only. "is on [4]." has 10
  // characters and gets 70 blanks.
  return text + std::string(80 - text.size(), ' ');
}

class DrillHeader : public Unit3Test,
                    public ::testing::WithParamInterface<HeaderCase> {};

TEST_P(DrillHeader, StandsAboveTheDrillOnRow15) {
  const HeaderCase& header = GetParam();
  // Set before Run, because Lesson 2 decides from the status whether to ask its question first.
  for (int element : header.done) {
    h.state.Status[element] = TRUE;
  }
  h.box.Type(header.keys);
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  ExpectText(1, 1, header.title);
  EXPECT_EQ(Colour(1, 1), "7 on 0");
  ExpectText(5, 1, header.header);
  EXPECT_EQ(Colour(5, 1), "3 on 0");
  // "Exercise 1 of 5" is 15 characters without its closing blank, and the line below is just as
  // long. The next check, on column 16, fails if the line runs on.
  ExpectText(6, 1, kit::Repeated("─", 15));
  EXPECT_EQ(Text(6, 16, " "), " ");
  // The instruction stands on row 10, and on row 11 where it goes on.
  EXPECT_EQ(h.box.Row(10), WholeRow(header.instruction));
  EXPECT_EQ(h.box.Row(11), WholeRow(header.continued));
  // Shows that the instruction never takes a third row.
  EXPECT_EQ(h.box.Row(12), WholeRow(""));
  if (!header.continued.empty()) {
    EXPECT_EQ(Colour(11, 1), "3 on 0");
  }
  ExpectText(15, Centred(header.drill.size()), header.drill);
  EXPECT_EQ(Colour(15, Centred(header.drill.size())), "14 on 0");
  // The typing line is directly below the drill on row 15, and the cursor already waits there.
  EXPECT_EQ(h.machine.screen.cursor_row(), 16);
}

// The Lesson 2 cases need 13 done, since kToLesson2Drills holds no Y for the question that would
// otherwise come first. In Lesson2Zero the first part is 77 characters long; a blank and the nine
// letters of the next word would make 87, past the row's 80, so that word starts row 11.
INSTANTIATE_TEST_SUITE_P(
    Lessons1And2,
    DrillHeader,
    ::testing::Values(
        HeaderCase{"Lesson1First",
                   {},
                   kToLesson1Drills,
                   "Lesson 1: Left Hand Number Keys",
                   "Exercise 1 of 5 ",
                   "Press the [1] key with your LITTLE finger.",
                   kLesson1Drills[0]},
        HeaderCase{"Lesson1Last",
                   {},
                   kToLesson1Drills + Skip(4),
                   "Lesson 1: Left Hand Number Keys",
                   "Exercise 5 of 5 ",
                   "Combine keys [1] through [5].",
                   kLesson1Drills[4]},
        HeaderCase{"Lesson2First",
                   {13},
                   kToLesson2Drills,
                   "Lesson 2: Right Hand Number Keys",
                   "Exercise 1 of 6 ",
                   "Press the [6] key with your INDEX finger.",
                   "hy6yh jy6yj j6h6 y6u6 hu6h6j u6yh6j"},
        // Its note on the slashed zero goes on, at a word, on row 11.
        HeaderCase{"Lesson2Zero",
                   {13},
                   kToLesson2Drills + Skip(4),
                   "Lesson 2: Right Hand Number Keys",
                   "Exercise 5 of 6 ",
                   "Press the [0] key with your RING finger.  Note the slash "
                   "through the number 0",
                   ";p0p; ;p0p; lo9ol ;0;0; lo;0 ;90op lo90p;",
                   "asapposed to the letter o"}),
    CaseName());

// Each drill gets one wrong key first: none of them begins with x, so five drills give five beeps.
// The drill is then typed from its first character, and n declines to repeat it. After the fifth n
// the lesson is recorded in spite of the errors.
TEST_F(Unit3Test, Lesson1CompletedWhateverTheErrors) {
  std::string keys = kToLesson1Drills;
  for (const std::string& drill : kLesson1Drills) {
    keys += "x" + drill + "n";
  }
  h.box.Type(keys);
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_TRUE(ShowsUnitMenu()) << h.box.Dump();
  EXPECT_EQ(Beeps(), 5);
  EXPECT_EQ(h.box.disk.Get("STATUS 1"), StatusFileWith({13}));
  EXPECT_EQ(Text(4, 24, "☻"), "☻");
}

// Ways out of a lesson before its end: nothing is recorded.
struct LeaveCase {
  const char* name;
  std::string keys;
};

class LeaveEarly : public Unit3Test,
                   public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeaveEarly, RecordsNothing) {
  h.box.Type(GetParam().keys);
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_TRUE(ShowsUnitMenu()) << h.box.Dump();
  EXPECT_FALSE(h.box.disk.Get("STATUS 1").has_value());
  // The same cell holds the mark once Lesson 1 is completed; here it must still be blank.
  EXPECT_EQ(Text(4, 24, "☻"), " ");
}

// The cases leave at a page's prompt, at the question after the first drill, at the one after the
// fifth, and at Lesson 2's opening question. When adding keys after \x1b, split the literal if the
// next one is a hex digit, or the escape will swallow it.
INSTANTIATE_TEST_SUITE_P(
    Unit3,
    LeaveEarly,
    ::testing::Values(LeaveCase{"EscAtAPrompt", "1\r \x1b"},
                      LeaveCase{"EscAtADrillsQuestion",
                                kToLesson1Drills + kLesson1Drills[0] + "\x1b"},
                      LeaveCase{"EscAtTheLastDrillsQuestion",
                                kToLesson1Drills + Skip(4) + "\x1b\x1b"},
                      LeaveCase{"NoToLesson2sQuestion", "2\rn"}),
    CaseName());

// Lesson 2 asks first only when Lesson 1 is not done.
struct QuestionCase {
  const char* name;
  std::vector<int> done;
  const char* keys;
  int beeps;
  // In the cases below exactly one of question and keyboard is true: the lesson either waits at
  // its question or has gone on to the keyboard page.
  bool question;
  bool keyboard;
};

class Lesson2Question : public Unit3Test,
                        public ::testing::WithParamInterface<QuestionCase> {};

TEST_P(Lesson2Question, StandsWhenLesson1IsNotDone) {
  for (int element : GetParam().done) {
    h.state.Status[element] = TRUE;
  }
  h.box.Type(GetParam().keys);
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_EQ(Beeps(), GetParam().beeps);
  // Comparing with the flag also tests absence: where it is false, the text must not be on the
  // screen.
  EXPECT_EQ(Shows(13, 17, "Do you wish to continue with Lesson 2? (Y or N)"),
            GetParam().question)
      << h.box.Dump();
  EXPECT_EQ(Shows(1, 23, "K E Y B O A R D   L A Y O U T"), GetParam().keyboard)
      << h.box.Dump();
}

// In OtherKeysBeep the first Enter chooses the lesson from the menu; the x and the second Enter
// reach the question, and both beep, which makes 2.
INSTANTIATE_TEST_SUITE_P(
    Lesson2,
    Lesson2Question,
    ::testing::Values(
        QuestionCase{"Asked", {}, "2\r", 0, true, false},
        QuestionCase{"OtherKeysBeep", {}, "2\rx\r", 2, true, false},
        QuestionCase{"CapitalYGoesOn", {}, "2\rY", 0, false, true},
        QuestionCase{"SkippedWithLesson1Done", {13}, "2\r", 0, false, true}),
    CaseName());

TEST_F(Unit3Test, Lesson2QuestionText) {
  h.box.Type("2\r");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  ExpectText(1, 22, " LESSON 2 - RIGHT HAND NUMBER KEYS ");
  ExpectText(9, 3,
             "NOTE:  You have not completed Lesson 1 which is a prerequisite "
             "to Lesson 2.");
  EXPECT_EQ(Colour(9, 3), "4 on 0");
}

// The pipe-organ drills stand on rows 15, 9, 15, 11 and 15 in turn, each
// typed on the row below its line.
struct PipeOrganCase {
  const char* name;
  // Used twice: as the count of exercises to skip and as the index into kPipeOrganDrills.
  int drill;  // from 0
  int row;
  const char* page_text;  // on row 5
};

class PipeOrganRows : public Unit3Test,
                      public ::testing::WithParamInterface<PipeOrganCase> {};

TEST_P(PipeOrganRows, AlternateAsTheLessonGoes) {
  const PipeOrganCase& drill = GetParam();
  h.box.Type(kToLesson3Drills + Skip(drill.drill));
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  ExpectText(1, 1, "Lesson 3:  Pipe Organ Method");
  ExpectText(5, 1, drill.page_text);
  const std::string& text = kPipeOrganDrills[drill.drill];
  ExpectText(drill.row, Centred(text.size()), text);
  EXPECT_EQ(h.machine.screen.cursor_row(), drill.row + 1);
  // The cursor starts in the column of the line's first character, so what is typed lines up under
  // the model.
  EXPECT_EQ(h.machine.screen.cursor_column(), Centred(text.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Lesson3,
    PipeOrganRows,
    ::testing::Values(
        PipeOrganCase{"First", 0, 15,
                      "Let's begin with an exercise using keys [1] through "
                      "[4]."},
        PipeOrganCase{"Second", 1, 9,
                      "Now let's add the [5] key, which is also pressed with "
                      "your INDEX finger:"},
        PipeOrganCase{"Third", 2, 15,
                      "The right hand numeric keys are press in the same "
                      "manner."},
        PipeOrganCase{"Fourth", 3, 11,
                      "Now to add the last number key... [6]."},
        PipeOrganCase{"Fifth", 4, 15,
                      "Now we'll combine all the number keys for your last "
                      "exercise in this lesson:"}),
    CaseName());

// The result and the question stand four and six rows below the drill: 9 + 4 = 13 and 9 + 6 = 15.
// The drill is typed without a wrong key, hence "No errors".
TEST_F(Unit3Test, PipeOrganDrillOnRow9AsksItsQuestionsOnRows13And15) {
  h.box.Type(kToLesson3Drills + kSkipExercise + kPipeOrganDrills[1]);
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  ExpectText(13, 1, "         * * *  No errors  * * *");
  ExpectText(15, 1, "Do you want to do the exercise again? (Y or N)");
}

TEST_F(Unit3Test, PipeOrganPlacementGoesOnAtAWordOnTheRowBelow) {
  h.box.Type(kToLesson3Drills);
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  // Row 7 holds 79 characters; a blank and "is" would make 82, more than the row's 80, so the
  // sentence breaks before "is".
  EXPECT_EQ(h.box.Row(7), WholeRow("Place your left hand on the first four "
                                   "number keys... be sure your INDEX finger"));
  EXPECT_EQ(h.box.Row(8), WholeRow("is on [4]."));
  EXPECT_EQ(Colour(8, 1), "3 on 0");
  // An empty row, then the instruction, as on the third page.
  EXPECT_EQ(h.box.Row(9), WholeRow(""));
  ExpectText(10, 1, "Do this exercise:");
}

// One space fewer than kToLesson3Drills stops on the keyboard page. [5] and [6] must look plain
// here, although [5] is highlighted in Lesson 1: this lesson brings them in later, with its second
// and fourth drills.
TEST_F(Unit3Test, Lesson3KeyboardShowsThePipeOrganKeys) {
  h.box.Type("3\r ");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  for (char key : std::string("12347890")) {
    EXPECT_EQ(Colour(h.state.KeyRow[key], h.state.KeyColumn[key]), "0 on 7")
        << key;
  }
  EXPECT_EQ(Colour(h.state.KeyRow['5'], h.state.KeyColumn['5']), "7 on 0");
  EXPECT_EQ(Colour(h.state.KeyRow['6'], h.state.KeyColumn['6']), "7 on 0");
}

// The saved file has 15 alone, so Lesson 3 can be completed with Lessons 1 and 2 still undone.
TEST_F(Unit3Test, Lesson3Completed) {
  std::string keys = kToLesson3Drills;
  for (const std::string& drill : kPipeOrganDrills) {
    keys += drill + "n";
  }
  h.box.Type(keys);
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_TRUE(ShowsUnitMenu()) << h.box.Dump();
  EXPECT_EQ(h.box.disk.Get("STATUS 1"), StatusFileWith({15}));
}

// Lesson 4's line of free typing after "»» " on row 18.
struct FreeTypingCase {
  const char* name;
  std::string typed;
  // The blank that ends the first two cases' text checks that nothing stands after what was typed.
  std::string shown;  // row 18 from column 4
  int beeps;
};

class FreeTyping : public Unit3Test,
                   public ::testing::WithParamInterface<FreeTypingCase> {};

TEST_P(FreeTyping, CompletesLesson4WithinItsRow) {
  // Stop with the line typed, before Enter.
  h.box.Type("4\r  " + GetParam().typed);
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  ExpectText(18, 1, "»» ");
  ExpectText(18, 4, GetParam().shown);
  // Counted before the keys are typed a second time, so the number belongs to the first pass
  // alone.
  EXPECT_EQ(Beeps(), GetParam().beeps);
  // Nothing has scrolled or wrapped.
  ExpectText(1, 1, "Lesson 4:  Special Characters");
  ExpectText(15, 1, "while you press it.   Press ENTER when done.");
  EXPECT_EQ(h.box.Row(19), std::string(80, ' '));

  // The whole path is given again, now with Enter at its end, and the lesson must then be
  // recorded, even for an empty line.
  h.box.Type("4\r  " + GetParam().typed + "\r");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_TRUE(ShowsUnitMenu()) << h.box.Dump();
  EXPECT_EQ(h.box.disk.Get("STATUS 1"), StatusFileWith({16}));
}

// "»» " fills columns 1 to 3, which leaves columns 4 to 80 for typing, 77 characters. Of the 80
// equals signs the last three find no room: they are not shown, and each beeps.
INSTANTIATE_TEST_SUITE_P(
    Lesson4,
    FreeTyping,
    ::testing::Values(FreeTypingCase{"Symbols", "!@#$%^&*()", "!@#$%^&*() ", 0},
                      FreeTypingCase{"EmptyLine", "", " ", 0},
                      FreeTypingCase{"TheRowEndStopsIt", std::string(80, '='),
                                     std::string(77, '='), 3}),
    CaseName());

}  // namespace
}  // namespace qw::unit3
