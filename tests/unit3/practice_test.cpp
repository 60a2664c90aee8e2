// Lesson 5, the practice sets: the set menu's numbered-choice rule, the
// numbering of each set's exercises, and the record made on leaving.

#include <string>
#include <vector>

#include "unit3_fixture.h"

namespace qw::unit3 {
namespace {

using testing::Outcome;
using unit3::PrintTo;

// No page has to be passed before the set menu, so the keys end with the Enter that picks the
// item.
const std::string kToSetMenu = "5\r";

TEST_F(Unit3Test, SetMenuFirstStandsUnderTheLessonsOpening) {
  h.box.Type(kToSetMenu);
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  ExpectText(1, 24, " LESSON 5 - PRACTICE EXERCISES ");
  ExpectText(5, 1,
             "This lesson will allow you to practice the number keys in "
             "different variations.");
  ExpectText(9, 15, "What set of exercises do you wish to practice?");
  EXPECT_EQ(Colour(9, 15), "6 on 0");
  ExpectText(12, 20, " [1] Short Sentences with Numbers ");
  ExpectText(18, 20, " [4] Return to Unit 3 Menu ");
  // Item n stands on row 2n + 10. The same colour on the four rows shows that none is selected at
  // the start, unlike the unit menu, which opens with an item highlighted.
  for (int row : {12, 14, 16, 18}) {
    EXPECT_EQ(Colour(row, 20), "6 on 0") << row;
  }
  ExpectText(21, 15, "Please press 1, 2, 3 or 4... then press ENTER.");
  EXPECT_EQ(Colour(21, 15), "7 on 0");
}

// Keys at the set menu.
struct SetMenuCase {
  const char* name;
  const char* keys;
  int beeps;
  int selected_row;  // 0: nothing selected
};

class SetMenu : public Unit3Test,
                public ::testing::WithParamInterface<SetMenuCase> {};

// The four rows are checked in each case, so an old selection must be cleared when another is
// made; a selected_row of 0 matches none of them and asks for four plain rows. Element 17 stays
// FALSE, since selecting an item does not record the lesson.
TEST_P(SetMenu, TakesADigitThenEnter) {
  h.box.Type(kToSetMenu + GetParam().keys);
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_EQ(Beeps(), GetParam().beeps);
  for (int row : {12, 14, 16, 18}) {
    EXPECT_EQ(Colour(row, 20),
              row == GetParam().selected_row ? "0 on 7" : "6 on 0")
        << row;
  }
  EXPECT_EQ(h.state.Status[17], FALSE);
}

// "31" moves the bar from row 16 to row 12 without a beep. In "25\r" the 2 selects, the 5 beeps
// and clears, and Enter then finds nothing selected and beeps again: 2 beeps. A refused key thus
// leaves no earlier choice for Enter to take.
INSTANTIATE_TEST_SUITE_P(
    Lesson5,
    SetMenu,
    ::testing::Values(SetMenuCase{"NothingSelectedAtFirst", "", 0, 0},
                      SetMenuCase{"EnterBeforeAnyDigitBeeps", "\r", 1, 0},
                      SetMenuCase{"ADigitSelects", "3", 0, 16},
                      SetMenuCase{"AnotherDigitMovesTheSelection", "31", 0, 12},
                      SetMenuCase{"DigitPastFourBeepsAndClears", "29", 1, 0},
                      SetMenuCase{"LetterBeepsAndClears", "2x", 1, 0},
                      SetMenuCase{"ThenEnterBeepsToo", "25\r", 2, 0}),
    CaseName());

// No exercise need be done: choosing item 4 is enough to record the lesson. Its mark is on row 12,
// 2 * 5 + 2 in the unit menu.
TEST_F(Unit3Test, LeavingAtOnceCompletesLesson5) {
  h.box.Type(kToSetMenu + "4\r");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_TRUE(ShowsUnitMenu()) << h.box.Dump();
  EXPECT_EQ(h.state.Status[17], TRUE);
  EXPECT_EQ(h.box.disk.Get("STATUS 1"), StatusFileWith({17}));
  EXPECT_EQ(Text(12, 24, "☻"), "☻");
}

// The first Esc leaves the exercise and the second answers its question. That goes past the set
// menu straight to the unit menu, and so misses item 4, where the record is made.
TEST_F(Unit3Test, EscAtAnExercisesQuestionLeavesWithoutTheRecord) {
  h.box.Type(kToSetMenu + "1\r" + "\x1b\x1b");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_TRUE(ShowsUnitMenu()) << h.box.Dump();
  EXPECT_EQ(h.state.Status[17], FALSE);
  EXPECT_FALSE(h.box.disk.Get("STATUS 1").has_value());
}

// Each set's exercises are numbered from 1, whichever sentences they hold.
struct NumberingCase {
  const char* name;
  const char* set;
  int exercise;  // from 1
  const char* heading;
  const char* text;
};

class SetNumbering : public Unit3Test,
                     public ::testing::WithParamInterface<NumberingCase> {};

TEST_P(SetNumbering, CountsEachSetFromOne) {
  const NumberingCase& numbering = GetParam();
  std::string keys = kToSetMenu + numbering.set + "\r";
  // Starting from 1, the loop skips one exercise fewer than the number wanted: 4 for exercise 5
  // and none for exercise 1.
  for (int i = 1; i < numbering.exercise; ++i) {
    keys += kSkipExercise;
  }
  h.box.Type(keys);
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  ExpectText(5, 1, numbering.heading);
  EXPECT_EQ(Colour(5, 1), "0 on 7");
  ExpectText(7, 1, "(Press [Esc] to Quit)");
  EXPECT_EQ(Colour(7, 1), "6 on 0");
  const std::string text = numbering.text;
  ExpectText(15, Centred(text.size()), text);
  EXPECT_EQ(h.machine.screen.cursor_row(), 16);
}

// A count that ran on from set to set would head Set2First with 6. The totals of 5, 5 and 3 show
// that the sets differ in length.
INSTANTIATE_TEST_SUITE_P(
    Lesson5,
    SetNumbering,
    ::testing::Values(
        NumberingCase{"Set1First", "1", 1, "  EXERCISE 1 OF 5:   ",
                      "Read pages 28, 31 and 59 before section 367."},
        NumberingCase{"Set1Last", "1", 5, "  EXERCISE 5 OF 5:   ",
                      "Between 1983 and the year 2083 will pass a decade."},
        NumberingCase{"Set2First", "2", 1, "  EXERCISE 1 OF 5:   ",
                      "They charged $1,398 for item #271."},
        NumberingCase{"Set2Fourth", "2", 4, "  EXERCISE 4 OF 5:   ",
                      "Twelve (12) people ate Ham & Eggs"},
        NumberingCase{"Set2Last", "2", 5, "  EXERCISE 5 OF 5:   ",
                      "The cost is $38.52 with 6.5% tax!"},
        NumberingCase{"Set3First", "3", 1, "  EXERCISE 1 OF 3:   ",
                      "135 798 0967 4231 27465 38 1097382"},
        NumberingCase{"Set3Last", "3", 3, "  EXERCISE 3 OF 3:   ",
                      "3982 446 9773824 8672 072841 38"}),
    CaseName());

// Set 3 has three exercises, so three skips finish it and bring the set menu back. The title is
// now on row 5, where the opening text stood, and the earlier choice of 3 is no longer selected.
TEST_F(Unit3Test, AfterASetTheMenuStandsUnderTheLessonTitle) {
  h.box.Type(kToSetMenu + "3\r" + kSkipExercise + kSkipExercise +
             kSkipExercise);
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_EQ(h.box.Row(1), std::string(80, ' ')) << h.box.Dump();
  ExpectText(5, 1, "Lesson 5:  Practice Exercises");
  EXPECT_EQ(Colour(5, 1), "7 on 0");
  ExpectText(9, 15, "What set of exercises do you wish to practice?");
  for (int row : {12, 14, 16, 18}) {
    EXPECT_EQ(Colour(row, 20), "6 on 0") << row;
  }
}

// Keys from the separate Type calls queue up in order for the one Run. After the fifth n the set
// menu is back, so "4\r" is needed to record the lesson. No beep means that the sentences match
// down to commas and capitals.
TEST_F(Unit3Test, ASetTypedThroughThenLeaving) {
  h.box.Type(kToSetMenu + "1\r");
  for (const char* sentence :
       {"Read pages 28, 31 and 59 before section 367.",
        "Flight 507 will arrive at 8pm on March 8th.",
        "She ordered 5,291 pencils and 4,803 erasers.",
        "We made 50 changes in Models 3672 and 1943.",
        "Between 1983 and the year 2083 will pass a decade."}) {
    h.box.Type(std::string(sentence) + "n");
  }
  h.box.Type("4\r");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_TRUE(ShowsUnitMenu()) << h.box.Dump();
  EXPECT_EQ(Beeps(), 0);
  EXPECT_EQ(h.box.disk.Get("STATUS 1"), StatusFileWith({17}));
}

// Elements 13 to 16 are in place before the menu is first drawn, so 20 is already set in memory
// when Lesson 5 makes its save.
TEST_F(Unit3Test, UnitCompleteReachesTheFileWithTheNextSave) {
  Done({13, 14, 15, 16});
  // Lesson 5 left at once through its fourth item: a save.
  h.box.Type("5\r4\r");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_TRUE(ShowsUnitMenu()) << h.box.Dump();
  EXPECT_EQ(h.box.disk.Get("STATUS 1"),
            StatusFileWith({13, 14, 15, 16, 17, 20}));
}

TEST_F(Unit3Test, SaveErrorsNameBothDiskettes) {
  h.box.disk.FailAt(headless::MemoryDisk::Operation::kCreate);
  h.box.Type("5\r4\r");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  ExpectText(1, 1, " * * *  E R R O R * * * ");
  ExpectText(6, 1, "There was an error in saving the status records.");
  ExpectText(8, 1,
             "Be sure both diskettes are in the correct drives... and the "
             "doors are closed.");
  ExpectText(10, 1, "Then press any key to continue.");
  EXPECT_FALSE(h.box.disk.Get("STATUS 1").has_value());
}

// The last key, x, is for the error message. The second try writes the file and the unit menu
// comes back, so one failed save does not lose the lesson's record.
TEST_F(Unit3Test, AKeyAtTheSaveErrorTriesAgain) {
  h.box.disk.FailAt(headless::MemoryDisk::Operation::kCreate);
  h.box.Type("5\r4\rx");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_TRUE(ShowsUnitMenu()) << h.box.Dump();
  EXPECT_EQ(h.box.disk.Get("STATUS 1"), StatusFileWith({17}));
}

}  // namespace
}  // namespace qw::unit3
