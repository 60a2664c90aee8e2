/*
 * Runs the course menu program on a headless machine and checks the screen, the status array and
 * how the run ended. A test sets up a guest or an enrolled student, queues its keys and then calls
 * Run once; the program takes the keys until it hands over, ends, or waits for a key that the
 * script lacks. Keys and status elements therefore have to be set before Run, and what is on
 * screen is read after it. The parameterised tests each share one body over a table of cases, and
 * the plain ones cover the notice, the farewell and the error screen.
 */
#include "syllabus/syllabus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "support/case_names.h"
#include "support/program_test.h"

namespace qw {
namespace {

using testing::Outcome;
using testing::ProgramHarness;

using testing::CaseName;
using testing::PrintTo;

// Items are numbered from 1 and this array from 0, so item n is kItemTexts[n - 1]. The blanks at
// both ends belong to the text: they are compared on screen too.
constexpr const char* kItemTexts[] = {
    " Selection Page ",
    " Course Introduction and Objective ",
    " Unit 1: Home Row Position ",
    " Unit 2: Upper and Lower Rows ",
    " Unit 3: Numbers and Special Characters ",
    " Unit 4: Practice Exercises ",
    " Final Test ",
    " Quit Course ",
};

// The items stand on every second row: item 1 on row 4, item 3 on row 8, item 8 on row 18.
int RowOf(int item) {
  return 2 * item + 2;
}

// Status elements to set, with their values.
using Elements = std::vector<std::pair<int, std::int16_t>>;

// Gives each listed element exactly TRUE. That is not the same as 1, which the cases named
// NonzeroButNotTrue set by hand.
Elements Completed(std::initializer_list<int> elements) {
  Elements set;
  for (int element : elements) {
    set.emplace_back(element, TRUE);
  }
  return set;
}

// Covers elements 1 to 20, so the final test's element 19 is TRUE as well and not only those of
// the units.
Elements Everything() {
  Elements set;
  for (int element = 1; element <= 20; ++element) {
    set.emplace_back(element, TRUE);
  }
  return set;
}

class SyllabusTest : public testing::ProgramTest {
 protected:
  // Writes just the listed elements, after the student is set up; an empty list stands for a new
  // student.
  void Enrol(const Elements& elements) {
    h.SetEnrolled("Ann", 1);
    for (const auto& [element, value] : elements) {
      h.state.Status[element] = value;
    }
  }

  Outcome Run() { return h.Run(syllabus::Run); }

  // Keys that take the bar from anywhere to `item`: Esc to " Quit Course ",
  // then the space bar round to the item.
  void Choose(int item) {
    // Each blank moves the bar down one item and wraps from 8 to 1, so after Esc as many blanks as
    // the item's number reach it. Item 5 takes five: 8, 1, 2, 3, 4, 5. Item 8 takes none, hence
    // the remainder by 8.
    h.box.Type("\x1b" + std::string(item % 8, ' ') + "\r");
  }

  // The item under the highlight bar: 0 when there is none, -1 when more
  // than one row looks highlighted.
  int BarItem() const {
    // Looks at column 22, the first cell of each item's text, for the inverse colours. A second
    // highlighted row returns -1, so a bar that was not taken off its old item cannot pass for a
    // right answer.
    int bar = 0;
    for (int item = 1; item <= 8; ++item) {
      if (h.box.ColourAt(RowOf(item), 22) == "0 on 7") {
        if (bar != 0) {
          return -1;
        }
        bar = item;
      }
    }
    return bar;
  }

  // The marks of items 1 to 8: 'F' finished, 'b' begun, ' ' none.
  std::string Marks() const {
    std::string marks;
    for (int item = 1; item <= 8; ++item) {
      // Reads one cell at column 18. The marks take several bytes in UTF-8, so the whole string is
      // compared and not a char; another character becomes '?', which no case expects.
      const std::string mark = h.box.TextAt(RowOf(item), 18, 1);
      if (mark == "☻") {
        marks += 'F';
      } else if (mark == "░") {
        marks += 'b';
      } else if (mark == " ") {
        marks += ' ';
      } else {
        marks += '?';
      }
    }
    return marks;
  }

  // Wants both the title and its inverse colour, so the same word in another colour does not count
  // as the notice.
  bool ShowsNotice() const {
    return h.box.TextAt(5, 35, 8) == " NOTICE " &&
           h.box.ColourAt(5, 35) == "0 on 7";
  }
};

// `marks` has eight characters, one for each item, and its blanks count: they state that an item
// has no mark.
struct MenuCase {
  const char* name;
  Elements status;
  const char* marks;  // items 1 to 8
  int default_item;
};

class MenuMarks : public SyllabusTest,
                  public ::testing::WithParamInterface<MenuCase> {};

// No keys are queued, so the run stops at the menu's first wait and the screen is the menu as
// first drawn.
TEST_P(MenuMarks, MarksAndDefaultItemFollowTheStatus) {
  Enrol(GetParam().status);
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_EQ(Marks(), GetParam().marks) << h.box.Dump();
  for (int item = 1; item <= 8; ++item) {
    // The colour is checked just where there is a mark; for a blank cell it is left open.
    if (Marks()[item - 1] != ' ') {
      EXPECT_EQ(h.box.ColourAt(RowOf(item), 18), "4 on 0") << item;
    }
  }
  EXPECT_EQ(BarItem(), GetParam().default_item) << h.box.Dump();
  const int bar = GetParam().default_item;
  ExpectText(RowOf(bar), 22, kItemTexts[bar - 1]);
}

// Elements 6, 12, 20 and 18 finish Units 1 to 4 and 19 the final test. The default item is the
// first of items 3 to 7 whose element is not TRUE, or item 1 when all are: with 6 and 12 set but
// 20 clear, it is item 5, however many Unit 3 lessons are done. The value 2 in element 19 leaves
// the final test unmarked, though it is not zero.
INSTANTIATE_TEST_SUITE_P(
    Syllabus,
    MenuMarks,
    ::testing::Values(
        MenuCase{"NewStudent", {}, "FF      ", 3},
        MenuCase{"Unit1LessonsOneAndTwo", Completed({2, 3}), "FFb     ", 3},
        MenuCase{"EverythingFinished", Everything(), "FFFFFFF ", 1},
        MenuCase{"UnitsDoneFinalNotTaken", Completed({6, 12, 20, 18}),
                 "FFFFFF  ", 7},
        MenuCase{"FinalFailedJustNow",
                 {{6, TRUE}, {12, TRUE}, {20, TRUE}, {18, TRUE}, {19, 2}},
                 "FFFFFF  ",
                 7},
        MenuCase{"Unit3LessonsDoneMenuNotEnteredSince",
                 Completed({6, 12, 13, 14, 15, 16}), "FFFFb   ", 5},
        MenuCase{"Unit3LessonFiveAloneIsOnlyBegun", Completed({17}), "FF  b   ",
                 3},
        MenuCase{"Unit3CompleteWithoutLessonFive", Completed({6, 12, 20}),
                 "FFFFF   ", 6},
        MenuCase{"Unit2LastLessonBegun", Completed({6, 11}), "FFFb    ", 4},
        MenuCase{"Unit2FirstLessonBegun", Completed({6, 7}), "FFFb    ", 4},
        MenuCase{"Unit4DoneOutOfOrder", Completed({18}), "FF   F  ", 3},
        MenuCase{"FinalPassedAlone", Completed({19}), "FF    F ", 3},
        MenuCase{"BegunUnitsBesideEachOther", Completed({6, 9, 14}), "FFFbb   ",
                 4},
        // A nonzero element marks a part finished; only TRUE makes it
        // complete for the default item.
        MenuCase{"NonzeroButNotTrue", {{6, 1}}, "FFF     ", 3}),
    CaseName());

struct SavedCase {
  const char* name;
  bool enrolled;
  const char* second_line;
};

class SavedLine : public SyllabusTest,
                  public ::testing::WithParamInterface<SavedCase> {};

// The text printed on row 1 before the run has to be gone afterwards, which shows that the menu
// clears what an earlier program left on the screen.
TEST_P(SavedLine, MenuScreenTellsWhetherThePlaceIsSaved) {
  if (GetParam().enrolled) {
    h.SetEnrolled("Ann", 1);
  } else {
    h.SetGuest("Sam");
  }
  h.machine.screen.PrintAt(1, 1, "left over from before");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_EQ(h.box.Row(1), std::string(80, ' '));
  EXPECT_FALSE(h.machine.screen.cursor_visible());
  ExpectText(18, 37, "(Your place in the course");
  const std::string second = GetParam().second_line;
  // The added blank checks that the line ends there and that nothing follows the closing bracket.
  ExpectText(19, 38, second + " ");
  EXPECT_EQ(h.box.ColourAt(18, 37), "3 on 0");
  EXPECT_EQ(h.box.ColourAt(19, 38), "3 on 0");
  // The items come from the course menu picture, page 2.
  for (int item = 1; item <= 8; ++item) {
    const std::string text = kItemTexts[item - 1];
    ExpectText(RowOf(item), 22, text);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Syllabus,
    SavedLine,
    ::testing::Values(SavedCase{"Enrolled", true, "will be saved)"},
                      SavedCase{"Guest", false, "will not be saved)"}),
    CaseName());

// One key, or an extended key by scan code.
struct Press {
  const char* text;
  // Zero means that `text` is typed. Any other value is pressed as an extended key and `text` is
  // ignored.
  int scan = 0;
};

// `bar` is the item highlighted after the last key, and `beeps` the exact number of error beeps on
// the way.
struct BarCase {
  const char* name;
  std::vector<Press> keys;
  int bar;
  int beeps;
};

class MenuKeys : public SyllabusTest,
                 public ::testing::WithParamInterface<BarCase> {};

// A new student's bar starts on Unit 1 (item 3).
TEST_P(MenuKeys, MoveTheBar) {
  Enrol({});
  for (const Press& press : GetParam().keys) {
    if (press.scan != 0) {
      h.box.PressExtended(press.scan);
    } else {
      h.box.Type(press.text);
    }
  }
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_EQ(BarItem(), GetParam().bar) << h.box.Dump();
  EXPECT_EQ(Beeps(), GetParam().beeps);
  // The item the bar left is back in the menu colour.
  if (GetParam().bar != 3) {
    // Checked only when the bar has moved, since item 3 is otherwise still in the bar's colours.
    EXPECT_EQ(h.box.ColourAt(RowOf(3), 22), "11 on 0");
  }
}

// 80, 72 and 75 are the scan codes of the Down, Up and Left arrows; the letters P and H have the
// character codes 80 and 72. A rejected key beeps once and sends the bar to the default item, not
// to where it stood: in "  5" the blanks bring it to item 5 and the digit sends it back to 3.
INSTANTIATE_TEST_SUITE_P(
    Syllabus,
    MenuKeys,
    ::testing::Values(
        BarCase{"DownArrow", {{"", 80}}, 4, 0},
        BarCase{"SpaceBar", {{" "}}, 4, 0},
        BarCase{"LetterP", {{"P"}}, 4, 0},
        BarCase{"TwoMovesDown", {{"2"}}, 4, 0},
        BarCase{"UpArrow", {{"", 72}}, 2, 0},
        BarCase{"LetterH", {{"H"}}, 2, 0},
        BarCase{"EightMovesUp", {{"8"}}, 2, 0},
        BarCase{"EscGoesToQuit", {{"\x1b"}}, 8, 0},
        BarCase{"DownWrapsToFirst", {{"\x1b"}, {"", 80}}, 1, 0},
        BarCase{"UpWrapsToLast", {{"\x1b"}, {" "}, {"", 72}}, 8, 0},
        BarCase{"NumberKeysDoNotPick", {{"  5"}}, 3, 1},
        BarCase{"RejectedKeyBackToDefault", {{"  x"}}, 3, 1},
        BarCase{"LeftArrowRejected", {{"\x1b"}, {"", 75}}, 3, 1}),
    CaseName());

// With `notice` true the run stops at the notice, so `program` is not looked at.
struct DispatchCase {
  const char* name;
  Elements status;
  int item;
  bool notice;
  const char* program;  // when there is no notice
};

class Dispatch : public SyllabusTest,
                 public ::testing::WithParamInterface<DispatchCase> {};

// The notice asks a question the script does not answer, so a run that shows it ends waiting for a
// key, while one without it goes straight through to the hand-over.
TEST_P(Dispatch, NoticeOnlyWhereEarlierUnitsAreUnfinished) {
  Enrol(GetParam().status);
  Choose(GetParam().item);
  const Outcome outcome = Run();
  if (GetParam().notice) {
    ASSERT_EQ(outcome.kind, Outcome::Kind::kWaitingForKey);
    EXPECT_TRUE(ShowsNotice()) << h.box.Dump();
  } else {
    EXPECT_FALSE(ShowsNotice());
    EXPECT_EQ(Describe(outcome),
              std::string("hand-over to ") + GetParam().program);
  }
}

// A unit warns unless every unit before it is exactly TRUE, so Unit 4 warns when just Unit 1 is
// unfinished. Elements 13 to 16 do not stand in for element 20, and the final test goes ahead with
// nothing done.
INSTANTIATE_TEST_SUITE_P(
    Syllabus,
    Dispatch,
    ::testing::Values(
        DispatchCase{"Unit3WithUnit1Unfinished", {}, 5, true, ""},
        DispatchCase{"Unit2WithUnit1Unfinished", {}, 4, true, ""},
        DispatchCase{"Unit2AfterUnit1", Completed({6}), 4, false, "UNIT2.OVL"},
        DispatchCase{"Unit3WithUnit2Unfinished", Completed({6}), 5, true, ""},
        DispatchCase{"Unit3AfterUnits1And2", Completed({6, 12}), 5, false,
                     "UNIT3.OVL"},
        DispatchCase{"Unit4WithElement20StillClear",
                     Completed({6, 12, 13, 14, 15, 16}), 6, true, ""},
        DispatchCase{"Unit4AfterUnits1To3", Completed({6, 12, 20}), 6, false,
                     "UNIT4.OVL"},
        DispatchCase{"Unit4WithOnlyUnit1Unfinished", Completed({12, 20}), 6,
                     true, ""},
        DispatchCase{"FinalTestNeverWarns", {}, 7, false, "FINAL.OVL"},
        DispatchCase{"Unit1", {}, 3, false, "UNIT1.OVL"},
        DispatchCase{"Introduction", {}, 2, false, "INTRO.OVL"},
        DispatchCase{"SelectionPage", {}, 1, false, "SELECT.EXE"},
        DispatchCase{"NonzeroButNotTrueWarns", {{6, 1}}, 4, true, ""}),
    CaseName());

class HandOverScreen : public SyllabusTest,
                       public ::testing::WithParamInterface<int> {};

// Every element is TRUE, so no notice comes between the choice and the hand-over screen. That
// screen is still there after the run, because the harness catches the hand-over and does not
// follow it.
TEST_P(HandOverScreen, NamesTheItemAndPausesOneSecond) {
  const int item = GetParam();
  Enrol(Everything());
  Choose(item);
  ASSERT_EQ(Run().kind, Outcome::Kind::kHandOver);
  ExpectText(10, 21, "One Moment Please.... ");
  // The item's own leading blank makes two blanks after "to".
  const std::string going = std::string("Going to ") + kItemTexts[item - 1];
  ExpectText(15, 21, going);
  EXPECT_EQ(h.box.ColourAt(15, 21), "7 on 0");
  // Only the pause lets time pass on this path.
  EXPECT_DOUBLE_EQ(h.box.backend.Now(), 1.0);
}

// Range leaves out its upper end, so this covers items 1 to 7. Item 8 ends the course and hands
// over to nothing.
INSTANTIATE_TEST_SUITE_P(Syllabus,
                         HandOverScreen,
                         ::testing::Range(1, 8),
                         [](const auto& info) {
                           return "Item" + std::to_string(info.param);
                         });

struct ResetCase {
  const char* name;
  std::int16_t final_test;
  int item;
  const char* program;
  std::int16_t final_test_after;
};

class FinalTestReset : public SyllabusTest,
                       public ::testing::WithParamInterface<ResetCase> {};

// The value 2 in element 19 lasts only until something other than the final test is chosen, when
// it turns to FALSE; TRUE is left alone. The four units are complete so that Unit 4 raises no
// notice.
TEST_P(FinalTestReset, FailedJustNowIsClearedByAnyOtherChoice) {
  Enrol({{6, TRUE},
         {12, TRUE},
         {20, TRUE},
         {18, TRUE},
         {19, GetParam().final_test}});
  Choose(GetParam().item);
  // The run happens inside this check, so it has to come before the status is read below.
  EXPECT_EQ(Describe(Run()), std::string("hand-over to ") + GetParam().program);
  EXPECT_EQ(h.state.Status[19], GetParam().final_test_after);
}

INSTANTIATE_TEST_SUITE_P(
    Syllabus,
    FinalTestReset,
    ::testing::Values(ResetCase{"Unit1", 2, 3, "UNIT1.OVL", FALSE},
                      ResetCase{"Unit4", 2, 6, "UNIT4.OVL", FALSE},
                      ResetCase{"SelectionPage", 2, 1, "SELECT.EXE", FALSE},
                      ResetCase{"FinalTestKeepsIt", 2, 7, "FINAL.OVL", 2},
                      ResetCase{"PassedIsKept", TRUE, 3, "UNIT1.OVL", TRUE}),
    CaseName());

// A new student choosing Unit 3 brings up the notice. Its frame runs over rows 5 to 17 and columns
// 17 to 60.
TEST_F(SyllabusTest, NoticeLayout) {
  Enrol({});
  Choose(5);
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_EQ(h.box.TextAt(5, 17, 1), "┌");
  EXPECT_EQ(h.box.TextAt(5, 60, 1), "┐");
  EXPECT_EQ(h.box.TextAt(17, 17, 1), "└");
  EXPECT_EQ(h.box.TextAt(17, 60, 1), "┘");
  EXPECT_EQ(h.box.TextAt(11, 17, 1), "│");
  EXPECT_EQ(h.box.ColourAt(11, 60), "4 on 0");
  ExpectText(7, 20, "You  have  not  completed  all  the ");
  ExpectText(9, 20, "previous topics.    This may affect ");
  ExpectText(11, 20, "your ability to complete the Unit you");
  ExpectText(13, 20, "selected.    Do you wish to continue?");
  ExpectText(15, 35, "(y or n)");
  EXPECT_EQ(h.box.ColourAt(13, 20), "4 on 0");
}

// The x beeps and leaves the question open, and the n answers it. The bar then stands on the
// default item 3, not on item 5 that was chosen.
TEST_F(SyllabusTest, NoticeNBringsTheMenuBackAndOtherKeysBeep) {
  Enrol({});
  Choose(5);
  h.box.Type("xn");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_EQ(Beeps(), 1);
  EXPECT_FALSE(ShowsNotice());
  EXPECT_EQ(BarItem(), 3) << h.box.Dump();
  ExpectText(18, 37, "(Your place in the course");
}

// The capital letter is accepted although the prompt shows small ones.
TEST_F(SyllabusTest, NoticeYGoesOnToTheUnit) {
  Enrol({});
  Choose(5);
  h.box.Type("Y");
  EXPECT_EQ(Describe(Run()), "hand-over to UNIT3.OVL");
  ExpectText(15, 21, "Going to  Unit 3: Numbers and Special Characters ");
}

struct FarewellCase {
  const char* name;
  bool enrolled;
  const char* line;
};

class Farewell : public SyllabusTest,
                 public ::testing::WithParamInterface<FarewellCase> {};

// Esc brings the bar to " Quit Course ", Enter chooses it, and z is the key the farewell waits
// for.
TEST_P(Farewell, EscThenEnterSaysGoodbyeAndEndsTheCourse) {
  if (GetParam().enrolled) {
    h.SetEnrolled("Ann", 1);
  } else {
    h.SetGuest("Sam");
  }
  h.box.Type("\x1b\rz");
  EXPECT_EQ(Run().kind, Outcome::Kind::kEnded);
  ExpectText(2, 24, "Quillowick - \"A Touch Typing Tutor\"");
  EXPECT_EQ(h.box.ColourAt(2, 24), "7 on 0");
  const std::string line = GetParam().line;
  ExpectText(5, 20, line + " ");
  EXPECT_EQ(h.box.ColourAt(5, 20), "3 on 0");
  ExpectText(10, 1,
             "NOTE:  If you are using a floppy disc, be sure to remove ");
  ExpectText(11, 1, "       the diskette and store it a safe place.");
  EXPECT_EQ(h.box.ColourAt(11, 8), "4 on 0");
  ExpectText(20, 28, "Please press any key....");
  EXPECT_EQ(h.box.ColourAt(20, 28), "7 on 0");
  // Quitting leaves no file on the disk, for the enrolled student as for the guest.
  EXPECT_TRUE(h.box.disk.files().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Syllabus,
    Farewell,
    ::testing::Values(
        FarewellCase{"Enrolled", true,
                     "Bye, bye, Ann.  Hope to see you back soon."},
        FarewellCase{"Guest", false,
                     "Bye, bye, Sam.  Thanks for being our guest."}),
    CaseName());

// The line starts at column 20, which leaves 61 cells. "Bye, bye, " takes 10 and the ending 29, so
// 22 characters of the name remain: "Bartholomew Fitzgerald". Row 6 has to stay blank, which shows
// that nothing ran over.
TEST_F(SyllabusTest, FarewellCutsALongNameToEndWithinItsRow) {
  h.SetEnrolled("Bartholomew Fitzgerald-Montgomery", 1);
  h.box.Type("\x1b\rz");
  EXPECT_EQ(Run().kind, Outcome::Kind::kEnded);
  ExpectText(5, 20,
             "Bye, bye, Bartholomew Fitzgerald.  Hope to see you back soon.");
  EXPECT_EQ(h.box.Row(6), std::string(80, ' '));
}

// The farewell test's keys without the last: the course does not end until the key comes.
TEST_F(SyllabusTest, FarewellWaitsForItsKey) {
  h.SetGuest("Sam");
  h.box.Type("\x1b\r");
  EXPECT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  ExpectText(20, 28, "Please press any key....");
}

// With Unit 1 done the bar starts on Unit 2 and no notice is due, so Enter alone asks for the
// program taken out of the set. The menu handles the refusal itself: the run ends waiting at the
// error screen, not with kProgramMissing.
TEST_F(SyllabusTest, ProgramThatCannotStartShowsTheErrorScreen) {
  h.programs.erase("UNIT2");
  Enrol(Completed({6}));
  // A copy, to show that the failed start changed no status element.
  const auto before = h.state.Status;
  h.box.Type("\r");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  ExpectText(1, 1, " * * *  E R R O R * * *  ");
  EXPECT_EQ(h.box.ColourAt(1, 1), "0 on 7");
  ExpectText(6, 1, "There was an error in reading the status records.");
  EXPECT_EQ(h.box.Row(7), std::string(80, ' '));
  ExpectText(8, 1,
             "Be sure the diskette is in Drive A and the door is closed... "
             "then press ENTER");
  ExpectText(9, 1, "to return to the Course Menu.");
  EXPECT_EQ(h.box.ColourAt(9, 1), "4 on 0");
  EXPECT_EQ(h.state.Status, before);
}

// The q is used up by the error screen and is not taken as a menu key, so there is no move and the
// bar is on the default item 4.
TEST_F(SyllabusTest, AnyKeyAfterTheErrorScreenRedrawsTheMenu) {
  h.programs.erase("UNIT2");
  Enrol(Completed({6}));
  h.box.Type("\rq");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  ExpectText(18, 37, "(Your place in the course");
  EXPECT_EQ(BarItem(), 4) << h.box.Dump();
}

// After Enter fails and q leaves the error screen, Esc goes to item 8, the blank wraps to item 1
// and Enter chooses it.
TEST_F(SyllabusTest, TheMenuAfterTheErrorScreenStartsTheNextChoice) {
  h.programs.erase("UNIT2");
  Enrol(Completed({6}));
  h.box.Type("\rq\x1b \r");
  EXPECT_EQ(Describe(Run()), "hand-over to SELECT.EXE");
}

}  // namespace
}  // namespace qw
