// The Unit 1 menu: marks, the default item, the prerequisite notice and the
// way back to the course menu.

#include <vector>

#include "unit1_fixture.h"

namespace qw::unit1 {
namespace {

using testing::Outcome;
using unit1::PrintTo;

// The two lists count differently: `done` holds elements of Status, `marked_items` the item
// numbers on the menu. Item n is marked by element n + 1, so elements {2, 3} mark items {1, 2} and
// the bar starts on item 3.
struct MenuCase {
  const char* name;
  std::vector<int> done;
  std::vector<int> marked_items;
  int highlighted_item;
};

class MenuMarks : public Unit1Test,
                  public ::testing::WithParamInterface<MenuCase> {};

TEST_P(MenuMarks, ShowMarksAndStartOnTheFirstUnfinishedItem) {
  const MenuCase& menu = GetParam();
  for (int element : menu.done) {
    h.state.Status[element] = TRUE;
  }
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  ASSERT_TRUE(ShowsUnitMenu()) << h.box.Dump();
  for (int item = 1; item <= 6; ++item) {
    // Items stand on every other row: item 1 on row 4, item 6 on row 14.
    const int row = 2 * item + 2;
    const bool marked =
        std::find(menu.marked_items.begin(), menu.marked_items.end(), item) !=
        menu.marked_items.end();
    // Text returns what the screen holds at that place, so an unmarked item must give a blank even
    // though the mark is passed in.
    EXPECT_EQ(Text(row, 24, "☻"), marked ? "☻" : " ") << "item " << item;
    if (marked) {
      EXPECT_EQ(Colour(row, 24), "4 on 0");
    }
    EXPECT_EQ(Colour(row, 32),
              item == menu.highlighted_item ? "0 on 7" : "11 on 0")
        << "item " << item;
  }
  ExpectText(4, 28, "[1]  Home Position ");
  ExpectText(14, 28, "[6]  Return To Course Menu ");
  ExpectText(18, 31, "☻ = Lesson completed");
  ExpectText(21, 23, "Highlight your choice, then press Enter.");
}

// "Lesson2Missing" puts the bar on the gap at item 2, although later lessons are done. With all
// done it falls to item 6, the return item, which bears no mark.
INSTANTIATE_TEST_SUITE_P(
    Unit1,
    MenuMarks,
    ::testing::Values(
        MenuCase{"NewStudent", {}, {}, 1},
        MenuCase{"Lessons1And2", {2, 3}, {1, 2}, 3},
        MenuCase{"AllDone", {2, 3, 4, 5, 6}, {1, 2, 3, 4, 5}, 6},
        MenuCase{"Lesson2Missing", {2, 4, 5, 6}, {1, 3, 4, 5}, 2}),
    CaseName());

// Which items ask first whether the student wants to go on without the
// lessons before them.
struct NoticeCase {
  const char* name;
  std::vector<int> done;
  const char* keys;
  bool notice;
};

class Notice : public Unit1Test,
               public ::testing::WithParamInterface<NoticeCase> {};

TEST_P(Notice, StandsBeforeALessonWhoseEarlierLessonsAreNotDone) {
  for (int element : GetParam().done) {
    h.state.Status[element] = TRUE;
  }
  h.box.Type(GetParam().keys);
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  // Comparing two truth values covers both directions: the notice has to appear when expected and
  // stay away when not.
  EXPECT_EQ(Text(5, 35, " NOTICE ") == " NOTICE ", GetParam().notice)
      << h.box.Dump();
}

// All earlier lessons count, not just the one before: Lesson 4 asks when element 3 alone is unset
// among 2 to 4. Element 1 is not needed, since Lesson 2 opens with {2}. The unit test opens with
// nothing done.
INSTANTIATE_TEST_SUITE_P(
    Unit1,
    Notice,
    ::testing::Values(
        NoticeCase{"Lesson1", {}, "1\r", false},
        NoticeCase{"Lesson2WithoutLesson1", {}, "2\r", true},
        NoticeCase{"Lesson2", {2}, "2\r", false},
        NoticeCase{"Lesson3WithoutLesson2", {2}, "3\r", true},
        NoticeCase{"Lesson4WithoutLesson2", {2, 4, 5, 6}, "4\r", true},
        NoticeCase{"Lesson4", {2, 3, 4}, "4\r", false},
        NoticeCase{"UnitTestWithNothingDone", {}, "5\r", false}),
    CaseName());

TEST_F(Unit1Test, NoticeTextAndAnswers) {
  h.box.Type("3\r");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  ExpectText(7, 20, "You  have  not  completed  all  the");
  ExpectText(13, 20, "exercises.   Do you wish to continue?");
  ExpectText(15, 35, "(Y or N)");
  EXPECT_EQ(Colour(7, 20), "4 on 0");
  EXPECT_EQ(Text(5, 17, "╔"), "╔");
  EXPECT_EQ(Text(17, 60, "╝"), "╝");
}

TEST_F(Unit1Test, NoticeBeepsAtOtherKeysAndNoGoesBackToTheMenu) {
  // Esc is refused here like the x, which makes two beeps; only the n leaves the notice. An escape
  // such as \x1b takes in following hex digits, so a letter from a to f could not stand directly
  // behind it.
  h.box.Type("3\rx\x1bn");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_EQ(Beeps(), 2);
  EXPECT_TRUE(ShowsUnitMenu()) << h.box.Dump();
}

// A capital Y is accepted as well.
TEST_F(Unit1Test, NoticeYesStartsTheLesson) {
  h.box.Type("3\rY");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  ExpectText(1, 22, " Lesson 3: Right Hand Home Row ");
}

// Esc only moves the bar to the last item; leaving still takes an Enter.
TEST_F(Unit1Test, EscMovesTheBarToTheReturnItem) {
  h.box.Type("\x1b");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_EQ(Colour(14, 32), "0 on 7");
  EXPECT_EQ(Colour(4, 32), "11 on 0");
}

TEST_F(Unit1Test, ReturnHandsOverToTheCourseMenuAfterASecond) {
  h.box.Type("\x1b\r");
  const Outcome outcome = Run();
  ASSERT_EQ(outcome.kind, Outcome::Kind::kHandOver);
  EXPECT_EQ(outcome.program, "SYLLABUS.OVL");
  ExpectText(10, 20, "One Moment Please... Returning to Course Menu");
  // The message has to stand for at least a second of virtual time before the other program takes
  // over.
  EXPECT_GE(h.machine.clock.Now(), 1.0);
  EXPECT_FALSE(h.box.disk.Get("STATUS 1").has_value());
}

TEST_F(Unit1Test, EscAtAPromptGoesBackToTheMenu) {
  h.box.Type("1\r\x1b");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_TRUE(ShowsUnitMenu()) << h.box.Dump();
  // A lesson left by Esc is not credited.
  EXPECT_EQ(h.state.Status[2], FALSE);
}

}  // namespace
}  // namespace qw::unit1
