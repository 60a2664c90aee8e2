// The Unit 3 menu: marks, the default item, element 20 and the way back to
// the course menu.

#include <algorithm>
#include <vector>

#include "unit3_fixture.h"

namespace qw::unit3 {
namespace {

using testing::Outcome;
using unit3::PrintTo;

struct MenuCase {
  const char* name;
  std::vector<int> done;
  std::vector<int> marked_items;
  int highlighted_item;
};

class MenuMarks : public Unit3Test,
                  public ::testing::WithParamInterface<MenuCase> {};

TEST_P(MenuMarks, ShowMarksAndStartOnTheFirstUnfinishedLesson) {
  const MenuCase& menu = GetParam();
  for (int element : menu.done) {
    h.state.Status[element] = TRUE;
  }
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  ASSERT_TRUE(ShowsUnitMenu()) << h.box.Dump();
  EXPECT_EQ(Colour(1, 21), "0 on 7");
  // Item n stands on row 2n + 2: item 1 on row 4, item 6 on row 14. The loop covers the six items,
  // so a mark too many or a second highlighted item fails as well as a missing one.
  for (int item = 1; item <= 6; ++item) {
    const int row = 2 * item + 2;
    const bool marked =
        std::find(menu.marked_items.begin(), menu.marked_items.end(), item) !=
        menu.marked_items.end();
    EXPECT_EQ(Text(row, 24, "☻"), marked ? "☻" : " ") << "item " << item;
    EXPECT_EQ(Colour(row, 32),
              item == menu.highlighted_item ? "0 on 7" : "11 on 0")
        << "item " << item;
  }
  ExpectText(4, 28, "[1]  Left Hand Numbers ");
  ExpectText(12, 28, "[5]  Practice Exercises ");
  ExpectText(14, 28, "[6]  Return To Course Menu ");
  ExpectText(18, 31, "☻ = Lesson completed");
  ExpectText(21, 23, "Highlight your choice, then press Enter.");
  ExpectText(1, 11, "┌");
  ExpectText(17, 70, "┘");
}

// Lesson n is element n + 12, so {13, 14} marks items 1 and 2 and makes item 3 the start. The
// first gap counts, not the furthest lesson done: with 14 to 17 set, the bar goes back to 1. With
// no lesson left it goes to 6, the return item.
INSTANTIATE_TEST_SUITE_P(
    Unit3,
    MenuMarks,
    ::testing::Values(
        MenuCase{"NewStudent", {}, {}, 1},
        MenuCase{"Lessons1And2", {13, 14}, {1, 2}, 3},
        MenuCase{"OnlyLesson5Missing", {13, 14, 15, 16}, {1, 2, 3, 4}, 5},
        MenuCase{"AllFive", {13, 14, 15, 16, 17}, {1, 2, 3, 4, 5}, 6},
        MenuCase{"Lesson1Missing", {14, 15, 16, 17}, {2, 3, 4, 5}, 1}),
    CaseName());

// Element 20, Unit 3 complete, follows lessons 1 to 4 when the menu is drawn.
struct CompleteCase {
  const char* name;
  std::vector<int> done;
  bool complete;
};

class UnitComplete : public Unit3Test,
                     public ::testing::WithParamInterface<CompleteCase> {};

TEST_P(UnitComplete, IsSetInMemoryWhenTheMenuIsDrawn) {
  for (int element : GetParam().done) {
    h.state.Status[element] = TRUE;
  }
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_EQ(h.state.Status[element::kUnit3],
            GetParam().complete ? TRUE : FALSE);
  // The menu itself writes nothing.
  EXPECT_FALSE(h.box.disk.Get("STATUS 1").has_value());
}

// Element 17 has no part in the result: the unit is complete without Lesson 5, and Lesson 5 cannot
// stand in for Lesson 4.
INSTANTIATE_TEST_SUITE_P(
    Unit3,
    UnitComplete,
    ::testing::Values(CompleteCase{"LessonsOneToFour", {13, 14, 15, 16}, true},
                      CompleteCase{"AllFive", {13, 14, 15, 16, 17}, true},
                      CompleteCase{"Lesson4Missing", {13, 14, 15, 17}, false},
                      CompleteCase{"Lesson5Alone", {17}, false}),
    CaseName());

TEST_F(Unit3Test, AnyNonZeroElementsWhoseBitsMeetCompleteTheUnit) {
  // The elements are combined bit by bit: 3 & 1 & 1 & 5 is 1, 2 & 1 is 0.
  h.state.Status[13] = 3;
  h.state.Status[14] = 1;
  h.state.Status[15] = 1;
  h.state.Status[16] = 5;
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_EQ(h.state.Status[element::kUnit3], TRUE);

  // The first run left the element TRUE; it is cleared so that the second result cannot be a
  // leftover. Elements 13 and 14 are both non-zero here yet share no bit, where a logical "and"
  // would call the unit complete.
  h.state.Status[element::kUnit3] = FALSE;
  h.state.Status[13] = 2;
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_EQ(h.state.Status[element::kUnit3], FALSE);
}

// The menu sets element 20 in memory when it is drawn, before Lesson 5 is chosen. The save on
// leaving the lesson writes the earlier elements too, so 20 goes into the file beside the new 17.
TEST_F(Unit3Test, UnitCompleteReachesTheFileWithTheNextSave) {
  Done({13, 14, 15, 16});
  // Lesson 5 left at once through its fourth item: a save.
  h.box.Type("5\r4\r");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_TRUE(ShowsUnitMenu()) << h.box.Dump();
  EXPECT_EQ(h.box.disk.Get("STATUS 1"),
            StatusFileWith({13, 14, 15, 16, 17, 20}));
}

// Esc does not leave the menu: the run still waits for a key, with the bar moved from item 1 to
// item 6.
TEST_F(Unit3Test, EscMovesTheBarToTheReturnItem) {
  h.box.Type("\x1b");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_EQ(Colour(14, 32), "0 on 7");
  EXPECT_EQ(Colour(4, 32), "11 on 0");
}

// The hand-over ends the run with its own outcome and the program to go to. The pause is read from
// the machine's clock as a lower bound, and this way out saves nothing.
TEST_F(Unit3Test, ReturnHandsOverToTheCourseMenuAfterASecond) {
  h.box.Type("6\r");
  const Outcome outcome = Run();
  ASSERT_EQ(outcome.kind, Outcome::Kind::kHandOver);
  EXPECT_EQ(outcome.program, "SYLLABUS.OVL");
  ExpectText(10, 20, "One Moment Please.... Returning to Course Menu");
  EXPECT_GE(h.machine.clock.Now(), 1.0);
  EXPECT_FALSE(h.box.disk.Get("STATUS 1").has_value());
}

TEST_F(Unit3Test, SaveErrorsNameBothDiskettes) {
  // Set before the run, so that the save on leaving Lesson 5 meets it. No key follows the "4\r",
  // and the run stops at the message.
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

// The x answers the message and the save is tried again. It succeeds, so FailAt here stops one
// creation and not the next.
TEST_F(Unit3Test, AKeyAtTheSaveErrorTriesAgain) {
  h.box.disk.FailAt(headless::MemoryDisk::Operation::kCreate);
  h.box.Type("5\r4\rx");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_TRUE(ShowsUnitMenu()) << h.box.Dump();
  EXPECT_EQ(h.box.disk.Get("STATUS 1"), StatusFileWith({17}));
}

}  // namespace
}  // namespace qw::unit3
