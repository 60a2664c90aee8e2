// The lesson menus of Units 1 to 3, which the kernel draws from each unit's
// table: marks, the default item, the prerequisite notice, the unit's own
// element and the way back to the course menu.

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "support/case_names.h"
#include "support/program_test.h"
#include "typing/course_state.h"
#include "unit1/unit1.h"
#include "unit2/unit2.h"
#include "unit3/unit3.h"

namespace qw::typing {
namespace {

using qw::testing::CaseName;
using qw::testing::Outcome;
using qw::testing::PrintTo;

// What one unit's menu shows and does, as its documents give it.
struct UnitCase {
  const char* name;
  // The unit's entry point. All three units share this signature, which lets one test body run any
  // of them.
  void (*run)(Machine&, CourseState&);
  int slot;  // the roster slot of the student taking it
  int title_column;
  std::string_view title;
  // Item n is at index n - 1, and the last entry is the return to the course menu, which has no
  // lesson element.
  std::vector<std::string_view> items;  // as they stand from column 28
  // Given for each unit because it does not follow from the number of items: six items end on row
  // 14 with the box closing on row 17, while seven end on row 16 with it closing on row 18.
  int box_bottom;
  int legend_row;
  int prompt_row;
  // The Status element of item 1; the following lessons take the elements after it in order. In
  // Unit 2, which starts at 7, item 3 has element 9.
  int first_element;
  // Keys that choose the way back, and the hand-over screen's message.
  std::string_view way_back_keys;
  std::string_view way_back;
};

// Items 1 to 5 use elements 2 to 6. The way back is Esc, which moves the bar to item 6, and then
// Enter.
const UnitCase kUnit1{
    "Unit1",
    unit1::Run,
    1,
    27,
    " UNIT 1: Home Row Position ",
    {"[1]  Home Position ", "[2]  Left Hand Home Keys ",
     "[3]  Right Hand Home Keys ", "[4]  Home Row Practice Exercises ",
     "[5]  Unit Test ", "[6]  Return To Course Menu "},
    17,
    18,
    21,
    2,
    "\x1b\r",
    "One Moment Please... Returning to Course Menu",
};
// Items 1 to 6 use elements 7 to 12, the game included. This student sits in slot 2, so the status
// file to look for is "STATUS 2".
const UnitCase kUnit2{
    "Unit2",
    unit2::Run,
    2,
    27,
    " UNIT 2: Upper and Lower Rows ",
    {"[1]  Right Hand Upper Row ", "[2]  Left Hand Upper Row ",
     "[3]  Right Hand Lower Row ", "[4]  Left Hand Lower Row ",
     "[5]  Shift Keys and Punctuation ", "[6]  Tic-Tac-Toe Game/Test ",
     "[7]  Return To Course Menu "},
    18,
    19,
    22,
    7,
    "\x1b\r",
    "One Moment Please... Returning to Course Menu",
};
// Items 1 to 5 use elements 13 to 17. The way back is chosen by its number instead of Esc, and
// this unit's message has four dots where the other two have three.
const UnitCase kUnit3{
    "Unit3",
    unit3::Run,
    1,
    21,
    " UNIT 3: Numbers and Special Characters ",
    {"[1]  Left Hand Numbers ", "[2]  Right Hand Numbers ",
     "[3]  Pipe Organ Method ", "[4]  Special Characters ",
     "[5]  Practice Exercises ", "[6]  Return To Course Menu "},
    17,
    18,
    21,
    13,
    "6\r",
    "One Moment Please.... Returning to Course Menu",
};
const UnitCase* const kUnits[] = {&kUnit1, &kUnit2, &kUnit3};

// Items stand on every second row from row 4, so item 1 is on row 4 and item 7 on row 16. The
// tests that write row 4 directly mean item 1.
int RowOf(int item) {
  return 2 * item + 2;
}

class UnitMenuTest : public testing::ProgramTest {
 protected:
  // Keeps a pointer to the unit and enrols the student in that unit's slot, so that StatusFile
  // names the file this student would get. It has to come before any other helper of this class.
  void Start(const UnitCase& unit) {
    unit_ = &unit;
    h.SetEnrolled("Robin", unit.slot);
  }
  Outcome Run() { return h.Run(unit_->run); }
  // Changes only the state in memory, and has to be called before Run because the menu reads the
  // elements when it is drawn.
  void Done(const std::vector<int>& elements) {
    for (int element : elements) {
      h.state.Status[element] = TRUE;
    }
  }
  bool ShowsUnitMenu() const {
    return Shows(1, unit_->title_column, unit_->title);
  }
  // Includes the return item, so RowOf(Count()) is the row of the way back.
  int Count() const { return static_cast<int>(unit_->items.size()); }
  std::string StatusFile() const {
    return "STATUS " + std::to_string(unit_->slot);
  }

  // Null until Start is called, and Run, ShowsUnitMenu, Count and StatusFile all dereference it.
  // The units it points to are constants that last for the whole program.
  const UnitCase* unit_ = nullptr;
};

// Each unit on its own.
class EveryUnit : public UnitMenuTest,
                  public ::testing::WithParamInterface<const UnitCase*> {
 protected:
  void SetUp() override { Start(*GetParam()); }
};

// The parameter is a pointer, so the name is read through it. GoogleTest appends the result to the
// test's name, which allows only letters, digits and underscores.
std::string UnitName(const ::testing::TestParamInfo<const UnitCase*>& info) {
  return info.param->name;
}

TEST_P(EveryUnit, DrawsItsTableInTheBoxWithTheLegendAndThePrompt) {
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  ASSERT_TRUE(ShowsUnitMenu()) << h.box.Dump();
  EXPECT_EQ(Colour(1, unit_->title_column), "0 on 7");
  for (int item = 1; item <= Count(); ++item) {
    ExpectText(RowOf(item), 28, unit_->items[item - 1]);
  }
  ExpectText(unit_->legend_row, 31, "☻ = Lesson completed");
  ExpectText(unit_->prompt_row, 23, "Highlight your choice, then press Enter.");
  ExpectText(1, 11, "┌");
  ExpectText(1, 70, "┐");
  ExpectText(unit_->box_bottom, 11, "└");
  ExpectText(unit_->box_bottom, 70, "┘");
}

// With the value 2 item 1 carries its mark, yet the bar still starts on it, because the search for
// the first unfinished lesson accepts only TRUE as finished.
TEST_P(EveryUnit, AMarkIsAnyNonzeroElementButTheDefaultWantsTrue) {
  h.state.Status[unit_->first_element] = 2;
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_EQ(Text(4, 24, "☻"), "☻");
  EXPECT_EQ(Colour(4, 32), "0 on 7");
}

// Esc in the menu does not leave the unit by itself. It only moves the bar, so item 1 has to fall
// back to the colours of an unselected item.
TEST_P(EveryUnit, EscMovesTheBarToTheReturnItem) {
  h.box.Type("\x1b");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_EQ(Colour(RowOf(Count()), 32), "0 on 7");
  EXPECT_EQ(Colour(4, 32), "11 on 0");
}

TEST_P(EveryUnit, ReturnHandsOverToTheCourseMenuAfterASecond) {
  h.box.Type(unit_->way_back_keys);
  const Outcome outcome = Run();
  ASSERT_EQ(outcome.kind, Outcome::Kind::kHandOver);
  EXPECT_EQ(outcome.program, "SYLLABUS.OVL");
  ExpectText(10, 20, unit_->way_back);
  // The message stays up for at least a second of the machine's clock before the hand-over.
  EXPECT_GE(h.machine.clock.Now(), 1.0);
  EXPECT_FALSE(h.box.disk.Get(StatusFile()).has_value());
}

// The 1 and Enter start the first lesson, and Esc leaves it at its prompt. An abandoned lesson
// must not count, so its element stays FALSE and no status file appears.
TEST_P(EveryUnit, EscAtALessonPromptComesBackToTheMenu) {
  h.box.Type("1\r\x1b");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_TRUE(ShowsUnitMenu()) << h.box.Dump();
  EXPECT_EQ(h.state.Status[unit_->first_element], FALSE);
  EXPECT_FALSE(h.box.disk.Get(StatusFile()).has_value());
}

INSTANTIATE_TEST_SUITE_P(Units,
                         EveryUnit,
                         ::testing::ValuesIn(kUnits),
                         UnitName);

// The marks beside the items and the item the bar starts on.
struct MarkCase {
  const char* name;
  const UnitCase* unit;
  // These are Status elements, while the two fields below are item numbers. In Unit 1 the elements
  // 2 and 3 give marks on items 1 and 2.
  std::vector<int> done;
  std::vector<int> marked_items;
  int highlighted_item;
};

class MenuMarks : public UnitMenuTest,
                  public ::testing::WithParamInterface<MarkCase> {};

TEST_P(MenuMarks, ShowMarksAndStartOnTheFirstUnfinishedItem) {
  const MarkCase& menu = GetParam();
  Start(*menu.unit);
  Done(menu.done);
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  ASSERT_TRUE(ShowsUnitMenu()) << h.box.Dump();
  // The loop runs over the return item as well, so it also checks that this item has no mark and
  // is highlighted only when every lesson is done.
  for (int item = 1; item <= Count(); ++item) {
    const int row = RowOf(item);
    const bool marked =
        std::find(menu.marked_items.begin(), menu.marked_items.end(), item) !=
        menu.marked_items.end();
    EXPECT_EQ(Text(row, 24, "☻"), marked ? "☻" : " ") << "item " << item;
    // The colour is checked only where a mark stands, as an unmarked cell is a blank.
    if (marked) {
      EXPECT_EQ(Colour(row, 24), "4 on 0");
    }
    EXPECT_EQ(Colour(row, 32),
              item == menu.highlighted_item ? "0 on 7" : "11 on 0")
        << "item " << item;
  }
}

// Later lessons do not move the bar past a gap: with elements 2, 4, 5 and 6 set, Unit 1 marks
// items 1, 3, 4 and 5 but starts on item 2. Elements of another unit have no effect on the marks
// or the bar.
INSTANTIATE_TEST_SUITE_P(
    Units,
    MenuMarks,
    ::testing::Values(
        MarkCase{"Unit1NewStudent", &kUnit1, {}, {}, 1},
        MarkCase{"Unit1Lessons1And2", &kUnit1, {2, 3}, {1, 2}, 3},
        MarkCase{"Unit1AllDone", &kUnit1, {2, 3, 4, 5, 6}, {1, 2, 3, 4, 5}, 6},
        MarkCase{"Unit1Lesson2Missing", &kUnit1, {2, 4, 5, 6}, {1, 3, 4, 5}, 2},
        MarkCase{"Unit2NewStudent", &kUnit2, {}, {}, 1},
        MarkCase{"Unit2Lessons1And2", &kUnit2, {7, 8}, {1, 2}, 3},
        MarkCase{"Unit2AllDone",
                 &kUnit2,
                 {7, 8, 9, 10, 11, 12},
                 {1, 2, 3, 4, 5, 6},
                 7},
        MarkCase{"Unit2GameWonButLesson2Missing",
                 &kUnit2,
                 {7, 9, 10, 11, 12},
                 {1, 3, 4, 5, 6},
                 2},
        MarkCase{"Unit2Unit1DoesNotCount", &kUnit2, {2, 3, 4, 5, 6}, {}, 1},
        MarkCase{"Unit3NewStudent", &kUnit3, {}, {}, 1},
        MarkCase{"Unit3Lessons1And2", &kUnit3, {13, 14}, {1, 2}, 3},
        MarkCase{"Unit3OnlyLesson5Missing",
                 &kUnit3,
                 {13, 14, 15, 16},
                 {1, 2, 3, 4},
                 5},
        MarkCase{"Unit3AllFive",
                 &kUnit3,
                 {13, 14, 15, 16, 17},
                 {1, 2, 3, 4, 5},
                 6},
        MarkCase{"Unit3Lesson1Missing",
                 &kUnit3,
                 {14, 15, 16, 17},
                 {2, 3, 4, 5},
                 1}),
    CaseName());

// Which items ask first whether the student wants to go on without the
// lessons before them. Unit 3 asks before none.
struct NoticeCase {
  const char* name;
  const UnitCase* unit;
  std::vector<int> done;
  const char* keys;
  bool notice;
};

class Notice : public UnitMenuTest,
               public ::testing::WithParamInterface<NoticeCase> {};

// Only the heading of the notice is looked for, so a false case says that no notice came up and
// leaves open what the choice started.
TEST_P(Notice, StandsBeforeALessonWhoseEarlierLessonsAreNotDone) {
  Start(*GetParam().unit);
  Done(GetParam().done);
  h.box.Type(GetParam().keys);
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_EQ(Shows(5, 35, " NOTICE "), GetParam().notice) << h.box.Dump();
}

// A gap anywhere before the chosen lesson is enough: with 2, 4, 5 and 6 set, lesson 4 of Unit 1
// still asks, because element 3 for lesson 2 is missing. The Unit 1 test and the Unit 2 game never
// ask, even with nothing done.
INSTANTIATE_TEST_SUITE_P(
    Units,
    Notice,
    ::testing::Values(
        NoticeCase{"Unit1Lesson1", &kUnit1, {}, "1\r", false},
        NoticeCase{"Unit1Lesson2WithoutLesson1", &kUnit1, {}, "2\r", true},
        NoticeCase{"Unit1Lesson2", &kUnit1, {2}, "2\r", false},
        NoticeCase{"Unit1Lesson3WithoutLesson2", &kUnit1, {2}, "3\r", true},
        NoticeCase{"Unit1Lesson4WithoutLesson2",
                   &kUnit1,
                   {2, 4, 5, 6},
                   "4\r",
                   true},
        NoticeCase{"Unit1Lesson4", &kUnit1, {2, 3, 4}, "4\r", false},
        NoticeCase{"Unit1UnitTestWithNothingDone", &kUnit1, {}, "5\r", false},
        NoticeCase{"Unit2Lesson1", &kUnit2, {}, "1\r", false},
        NoticeCase{"Unit2Lesson2WithoutLesson1", &kUnit2, {}, "2\r", true},
        NoticeCase{"Unit2Lesson2", &kUnit2, {7}, "2\r", false},
        NoticeCase{"Unit2Lesson3WithoutLesson2", &kUnit2, {7}, "3\r", true},
        NoticeCase{"Unit2Lesson3", &kUnit2, {7, 8}, "3\r", false},
        NoticeCase{"Unit2Lesson4WithoutLesson3", &kUnit2, {7, 8}, "4\r", true},
        NoticeCase{"Unit2Lesson4", &kUnit2, {7, 8, 9}, "4\r", false},
        NoticeCase{"Unit2Lesson5WithoutLesson1",
                   &kUnit2,
                   {8, 9, 10},
                   "5\r",
                   true},
        NoticeCase{"Unit2Lesson5", &kUnit2, {7, 8, 9, 10}, "5\r", false},
        NoticeCase{"Unit2GameWithNothingDone", &kUnit2, {}, "6\r", false},
        NoticeCase{"Unit3Lesson4WithNothingDone", &kUnit3, {}, "4\r", false},
        NoticeCase{"Unit3Lesson5WithNothingDone", &kUnit3, {}, "5\r", false}),
    CaseName());

// The units that ask: the keys that bring the notice up, and the lesson that
// Y starts.
struct AskingCase {
  const char* name;
  const UnitCase* unit;
  const char* to_notice;
  // One case answers with a capital and the other with a small letter, so together they show that
  // the notice accepts both.
  const char* yes;
  int lesson_column;
  std::string_view lesson_title;
};

class AskingUnit : public UnitMenuTest,
                   public ::testing::WithParamInterface<AskingCase> {
 protected:
  // No element is set here, so the earlier lessons are missing and the keys in to_notice do bring
  // up the notice.
  void SetUp() override { Start(*GetParam().unit); }
};

TEST_P(AskingUnit, NoticeTextAndAnswers) {
  h.box.Type(GetParam().to_notice);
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

// The x and the Esc each beep, which makes 2, so Esc does not close the notice the way it leaves a
// lesson prompt. Only the n returns to the menu. The escape \x1b ends before the n because n is
// not a hexadecimal digit.
TEST_P(AskingUnit, NoticeBeepsAtOtherKeysAndNoGoesBackToTheMenu) {
  h.box.Type(GetParam().to_notice);
  h.box.Type("x\x1bn");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_EQ(Beeps(), 2);
  EXPECT_TRUE(ShowsUnitMenu()) << h.box.Dump();
}

TEST_P(AskingUnit, NoticeYesStartsTheLesson) {
  h.box.Type(GetParam().to_notice);
  h.box.Type(GetParam().yes);
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  ExpectText(1, GetParam().lesson_column, GetParam().lesson_title);
}

INSTANTIATE_TEST_SUITE_P(
    Units,
    AskingUnit,
    ::testing::Values(AskingCase{"Unit1Lesson3", &kUnit1, "3\r", "Y", 22,
                                 " Lesson 3: Right Hand Home Row "},
                      AskingCase{"Unit2Lesson4", &kUnit2, "4\r", "y", 22,
                                 " LESSON 4 - LEFT HAND LOWER ROW "}),
    CaseName());

// Element 20, Unit 3 complete, follows lessons 1 to 4 when the menu is drawn.
struct CompleteCase {
  const char* name;
  std::vector<int> done;
  bool complete;
};

// Covers Unit 3 alone, so SetUp starts that unit and the cases supply only the elements.
class UnitComplete : public UnitMenuTest,
                     public ::testing::WithParamInterface<CompleteCase> {
 protected:
  void SetUp() override { Start(kUnit3); }
};

TEST_P(UnitComplete, IsSetInMemoryWhenTheMenuIsDrawn) {
  Done(GetParam().done);
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_EQ(h.state.Status[20], GetParam().complete ? TRUE : FALSE);
  // The menu itself writes nothing.
  EXPECT_FALSE(h.box.disk.Get(StatusFile()).has_value());
}

// Lesson 5, element 17, plays no part: the unit is complete with or without it, and it cannot
// stand in for a missing lesson 4.
INSTANTIATE_TEST_SUITE_P(
    Unit3,
    UnitComplete,
    ::testing::Values(CompleteCase{"LessonsOneToFour", {13, 14, 15, 16}, true},
                      CompleteCase{"AllFive", {13, 14, 15, 16, 17}, true},
                      CompleteCase{"Lesson4Missing", {13, 14, 15, 17}, false},
                      CompleteCase{"Lesson5Alone", {17}, false}),
    CaseName());

TEST_F(UnitMenuTest, AnyNonZeroElementsWhoseBitsMeetCompleteUnit3) {
  Start(kUnit3);
  // The elements are combined bit by bit: 3 & 1 & 1 & 5 is 1, 2 & 1 is 0.
  h.state.Status[13] = 3;
  h.state.Status[14] = 1;
  h.state.Status[15] = 1;
  h.state.Status[16] = 5;
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_EQ(h.state.Status[20], TRUE);

  // The first run has set element 20, so it is cleared by hand before the second; otherwise a TRUE
  // left over from that run could be mistaken for a new result.
  h.state.Status[20] = FALSE;
  // All four elements are still nonzero, but 2 & 1 & 1 & 5 is 0, so the unit does not count as
  // complete. A plain test for nonzero values would give the opposite result.
  h.state.Status[13] = 2;
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_EQ(h.state.Status[20], FALSE);
}

}  // namespace
}  // namespace qw::typing
