// The Unit 2 menu: marks, the default item, the prerequisite notice and the
// way back to the course menu.

#include <algorithm>
#include <vector>

#include "unit2_fixture.h"

namespace qw::unit2 {
namespace {

using testing::Outcome;
using unit2::PrintTo;

// Queues keys on the headless machine, runs Unit 2 until it waits for a key or hands over, then
// checks the screen, the beeps, the saved status and the outcome. One table sets finished lessons
// and checks the marks and where the bar starts; the other checks when the notice stands between
// the menu and a lesson. Progress lives in `h.state.Status`, where elements 7 to 12 belong to menu
// items 1 to 6, so a test fills it before calling `Run()`. The remaining tests follow single key
// paths out of the menu and back.
struct MenuCase {
  const char* name;
  std::vector<int> done;
  std::vector<int> marked_items;
  int highlighted_item;
};

class MenuMarks : public Unit2Test,
                  public ::testing::WithParamInterface<MenuCase> {};

TEST_P(MenuMarks, ShowMarksAndStartOnTheFirstUnfinishedItem) {
  const MenuCase& menu = GetParam();
  for (int element : menu.done) {
    h.state.Status[element] = TRUE;
  }
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  ASSERT_TRUE(ShowsUnitMenu()) << h.box.Dump();
  EXPECT_EQ(Colour(1, 27), "0 on 7");
  for (int item = 1; item <= 7; ++item) {
    // Items stand two rows apart: item 1 gives 2 * 1 + 2 = row 4 and item 7 gives row 16, inside
    // the box that ends at row 18.
    const int row = 2 * item + 2;
    const bool marked =
        std::find(menu.marked_items.begin(), menu.marked_items.end(), item) !=
        menu.marked_items.end();
    // The mark passed to `Text` sets how much of the row is read, not what is expected, so an
    // unmarked item gives back a blank.
    EXPECT_EQ(Text(row, 24, "☻"), marked ? "☻" : " ") << "item " << item;
    if (marked) {
      EXPECT_EQ(Colour(row, 24), "4 on 0");
    }
    // Column 32 lies inside the label, so one look per item shows that the bar is on the expected
    // item and on no other.
    EXPECT_EQ(Colour(row, 32),
              item == menu.highlighted_item ? "0 on 7" : "11 on 0")
        << "item " << item;
  }
  ExpectText(4, 28, "[1]  Right Hand Upper Row ");
  ExpectText(6, 28, "[2]  Left Hand Upper Row ");
  ExpectText(8, 28, "[3]  Right Hand Lower Row ");
  ExpectText(10, 28, "[4]  Left Hand Lower Row ");
  ExpectText(12, 28, "[5]  Shift Keys and Punctuation ");
  ExpectText(14, 28, "[6]  Tic-Tac-Toe Game/Test ");
  ExpectText(16, 28, "[7]  Return To Course Menu ");
  ExpectText(19, 31, "☻ = Lesson completed");
  ExpectText(22, 23, "Highlight your choice, then press Enter.");
  // The box from row 1, column 11 to row 18, column 70.
  ExpectText(1, 11, "┌");
  ExpectText(18, 11, "└");
  ExpectText(18, 70, "┘");
  ExpectText(1, 70, "┐");
}

// GameWonButLesson2Missing leaves out element 8, so the bar stops at item 2 although later items
// are marked. Unit1DoesNotCount sets elements below 7, which must neither mark an item nor move
// the bar.
INSTANTIATE_TEST_SUITE_P(
    Unit2,
    MenuMarks,
    ::testing::Values(
        MenuCase{"NewStudent", {}, {}, 1},
        MenuCase{"Lessons1And2", {7, 8}, {1, 2}, 3},
        MenuCase{"AllDone", {7, 8, 9, 10, 11, 12}, {1, 2, 3, 4, 5, 6}, 7},
        MenuCase{"GameWonButLesson2Missing",
                 {7, 9, 10, 11, 12},
                 {1, 3, 4, 5, 6},
                 2},
        MenuCase{"Unit1DoesNotCount", {2, 3, 4, 5, 6}, {}, 1}),
    CaseName());

TEST_F(Unit2Test, AMarkIsAnyNonzeroElementButTheDefaultWantsTrue) {
  // 2 is nonzero but not TRUE: item 1 gets its mark, yet the bar still starts there because the
  // lesson does not count as finished.
  h.state.Status[7] = 2;
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_EQ(Text(4, 24, "☻"), "☻");
  EXPECT_EQ(Colour(4, 32), "0 on 7");
}

// Which items ask first whether the student wants to go on without the
// lessons before them.
struct NoticeCase {
  const char* name;
  std::vector<int> done;
  const char* keys;
  bool notice;
};

class Notice : public Unit2Test,
               public ::testing::WithParamInterface<NoticeCase> {};

TEST_P(Notice, StandsBeforeALessonWhoseEarlierLessonsAreNotDone) {
  for (int element : GetParam().done) {
    h.state.Status[element] = TRUE;
  }
  h.box.Type(GetParam().keys);
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  // Comparing two bools lets one line demand the notice in some cases and its absence in the
  // others.
  EXPECT_EQ(Text(5, 35, " NOTICE ") == " NOTICE ", GetParam().notice)
      << h.box.Dump();
}

// Lesson5WithoutLesson1 has lessons 2 to 4 done and still gets the notice, so looking at the
// lesson just before is not enough. The game, item 6, opens without it even for a new student.
INSTANTIATE_TEST_SUITE_P(
    Unit2,
    Notice,
    ::testing::Values(
        NoticeCase{"Lesson1", {}, "1\r", false},
        NoticeCase{"Lesson2WithoutLesson1", {}, "2\r", true},
        NoticeCase{"Lesson2", {7}, "2\r", false},
        NoticeCase{"Lesson3WithoutLesson2", {7}, "3\r", true},
        NoticeCase{"Lesson3", {7, 8}, "3\r", false},
        NoticeCase{"Lesson4WithoutLesson3", {7, 8}, "4\r", true},
        NoticeCase{"Lesson4", {7, 8, 9}, "4\r", false},
        NoticeCase{"Lesson5WithoutLesson1", {8, 9, 10}, "5\r", true},
        NoticeCase{"Lesson5", {7, 8, 9, 10}, "5\r", false},
        NoticeCase{"GameWithNothingDone", {}, "6\r", false}),
    CaseName());

TEST_F(Unit2Test, NoticeTextAndAnswers) {
  h.box.Type("2\r");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_EQ(Colour(5, 35), "0 on 7");
  ExpectText(7, 20, "You  have  not  completed  all  the");
  ExpectText(9, 20, "previous lessons.    This may affect");
  ExpectText(11, 20, "your ability to complete the required");
  ExpectText(13, 20, "exercises.   Do you wish to continue?");
  ExpectText(15, 35, "(Y or N)");
  EXPECT_EQ(Colour(7, 20), "4 on 0");
  ExpectText(5, 17, "╔");
  ExpectText(17, 60, "╝");
}

TEST_F(Unit2Test, NoticeBeepsAtOtherKeysAndNoGoesBackToTheMenu) {
  // No lesson is done, so 3 and Enter bring up the notice. x and Esc beep once each and leave it
  // standing, so n is still read as its answer.
  h.box.Type("3\rx\x1bn");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_EQ(Beeps(), 2);
  EXPECT_TRUE(ShowsUnitMenu()) << h.box.Dump();
}

TEST_F(Unit2Test, NoticeYesStartsTheLesson) {
  h.box.Type("4\ry");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  ExpectText(1, 22, " LESSON 4 - LEFT HAND LOWER ROW ");
}

TEST_F(Unit2Test, EscMovesTheBarToTheReturnItemAndWaitsForEnter) {
  h.box.Type("\x1b");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  // Row 16 is item 7. The bar has left item 1 on row 4, and the run still waits for a key, so Esc
  // alone does not leave the unit.
  EXPECT_EQ(Colour(16, 32), "0 on 7");
  EXPECT_EQ(Colour(4, 32), "11 on 0");
}

TEST_F(Unit2Test, TheReturnItemHandsOverToTheCourseMenu) {
  h.box.Type("\x1b\r");
  const Outcome outcome = Run();
  // Leaving ends the run with a hand-over that names the next program, instead of a wait for a
  // key.
  EXPECT_EQ(outcome.kind, Outcome::Kind::kHandOver);
  EXPECT_EQ(outcome.program, "SYLLABUS.OVL");
  ExpectText(10, 20, "One Moment Please... Returning to Course Menu");
}

TEST_F(Unit2Test, EscAtALessonPromptComesBackToTheMenu) {
  h.box.Type("1\r\x1b");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_TRUE(ShowsUnitMenu()) << h.box.Dump();
  EXPECT_EQ(SavedStatus(), "(no file)");
}

// A key typed while the prompt pauses answers it: the flush comes first.
TEST_F(Unit2Test, AKeyDuringThePromptsPauseAnswersIt) {
  h.box.Type("1\r");
  h.box.TypeAt(0.5, " ");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  ExpectText(
      16, 1,
      "In lesson 1, we begin with the right hand keys in the upper row.");
  ExpectText(25, 26, "Press SPACEBAR to continue...");
}

}  // namespace
}  // namespace qw::unit2
