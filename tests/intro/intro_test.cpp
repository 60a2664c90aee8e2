/*
 * Runs the introduction against a headless machine: each test sets up a student and queues keys,
 * then lets intro::Run go until it runs out of keys or hands over to another program. What is left
 * behind is then checked: the screen, the disk and the element flags in h.state. Keys go in before
 * the run because the run takes them as it reaches its prompts. Whether element 1 is set decides
 * the path: clear gives the first reading from page A to page G, set goes straight to the review
 * menu. Screen and state outlive a run, so a test can call Run twice to play a second visit.
 */
#include "intro/intro.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "support/case_names.h"
#include "support/program_test.h"

namespace qw {
namespace {

using testing::Outcome;
using testing::ProgramHarness;

using testing::CaseName;
using testing::PrintTo;

// A first reading has thirteen prompts: A 1, B 2, C 3, D 2, E 2, F 1, G 2.
constexpr int kPromptsOfAFirstReading = 13;

// One space answers one SPACEBAR prompt, so Spaces(3) carries a run past three prompts. The count
// must not be negative, since it would convert to a huge string size.
std::string Spaces(int count) {
  return std::string(count, ' ');
}

using testing::StatusFileWith;

class IntroTest : public testing::ProgramTest {
 protected:
  // Tells how the run stopped, not whether the screen is right. Tests assert the outcome first,
  // because the screen checks mean little if the run ended somewhere else.
  Outcome Run() { return h.Run(intro::Run); }

  // Looks at the heading alone, so it says nothing about the items or the bar; BarItem covers the
  // bar.
  bool ShowsReviewMenu() const {
    return Text(1, 32, " R E V I E W ") == " R E V I E W ";
  }

  // The review item under the bar: 0 when there is none, -1 when more than
  // one looks highlighted.
  int BarItem() const {
    int bar = 0;
    for (int item = 1; item <= 4; ++item) {
      // Item n stands on row 2n + 6, so items 1 to 4 are on rows 8, 10, 12 and 14. Column 29 is
      // the first cell of the label, and black on white there marks the bar.
      if (h.box.ColourAt(2 * item + 6, 29) == "0 on 7") {
        // A second highlighted row means the old position was not repainted when the bar moved.
        // That gets its own value, so it can't pass for a valid item.
        if (bar != 0) {
          return -1;
        }
        bar = item;
      }
    }
    return bar;
  }
};

// A text on screen and its colour.
struct Shown {
  int row;
  int column;
  const char* text;
  // Foreground on background in the wording of ColourAt, compared for the first cell of the text
  // only.
  const char* colour;
};

struct PromptCase {
  const char* name;
  // Prompts answered before the one under test, so 0 stops at the very first prompt.
  int prompts_before;
  std::vector<Shown> shown;
};

class FirstReading : public IntroTest,
                     public ::testing::WithParamInterface<PromptCase> {};

// Each prompt of a first reading, with what its page shows at that moment.
TEST_P(FirstReading, PagesInOrder) {
  h.SetEnrolled("Ann", 2);
  // With 7, the spaces answer A's one prompt, B's two, C's three and the first of D's, and the run
  // waits at D's second: the case PageDGenerally.
  h.box.Type(Spaces(GetParam().prompts_before));
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  for (const Shown& shown : GetParam().shown) {
    ExpectText(shown.row, shown.column, shown.text);
    EXPECT_EQ(h.box.ColourAt(shown.row, shown.column), shown.colour)
        << shown.text;
  }
  ExpectText(25, 26, "Press SPACEBAR to continue...");
  EXPECT_EQ(h.box.ColourAt(25, 26), "7 on 0");
  // Even the last case answers only 12 of the 13 prompts, and the status file is not due until the
  // reading is complete.
  EXPECT_TRUE(h.box.disk.files().empty());
}

// The cases count up from 0 to 12 without a gap, one for each prompt. Where a page has several
// prompts, its later cases check rows further down: page C is checked at rows 5, 8 and 12. A
// prompt added to a page shifts the number of each case after it, and kPromptsOfAFirstReading with
// them.
INSTANTIATE_TEST_SUITE_P(
    Intro,
    FirstReading,
    ::testing::Values(
        PromptCase{"PageA",
                   0,
                   {{1, 26, " COURSE INTRODUCTION ", "0 on 7"},
                    {5, 1, "Welcome, Ann.", "6 on 0"},
                    {8, 1,
                     "This course is called Quillowick - \"A Touch Typing "
                     "Tutor\".",
                     "6 on 0"},
                    {11, 1,
                     "It is designed to assist you in learning how to `touch "
                     "type' on most",
                     "6 on 0"}}},
        PromptCase{
            "PageB",
            1,
            {{1, 25, "Course Introduction (cont.)", "7 on 0"},
             {5, 1,
              "The term `touch type' simply means to be able to press "
              "the correct keys",
              "6 on 0"},
             {9, 1, "There are basically only two skills you need to acquire:",
              "6 on 0"},
             {11, 4, "\u25A0", "6 on 0"},
             {12, 4, "\u25A0", "6 on 0"}}},
        PromptCase{
            "PageBPractice",
            2,
            {{19, 13, "Then you need to practice... practice... practice...",
              "14 on 0"}}},
        PromptCase{"PageC",
                   3,
                   {{1, 25, "Course Introduction (cont.)", "7 on 0"},
                    {5, 1,
                     "Touch typing skill is measured in two areas... accuracy "
                     "and words-per-minute.",
                     "6 on 0"}}},
        PromptCase{"PageCAccuracy",
                   4,
                   {{8, 1,
                     "Accuracy is, of course, the number of mistakes made "
                     "while typing, or actually",
                     "6 on 0"}}},
        PromptCase{"PageCWordsPerMinute",
                   5,
                   {{12, 1,
                     "Words-per-minute is determined by the average number of "
                     "characters that are ",
                     "6 on 0"}}},
        PromptCase{"PageD",
                   6,
                   {{1, 25, "Course Introduction (cont.)", "7 on 0"},
                    {5, 1,
                     "Sometimes you have to sacrifice speed for accuracy, or "
                     "accuracy for speed.",
                     "6 on 0"}}},
        PromptCase{"PageDGenerally",
                   7,
                   {{9, 1,
                     "Generally speaking, if you are working at a computer "
                     "terminal where mistakes",
                     "6 on 0"}}},
        PromptCase{"PageE",
                   8,
                   {{1, 30, " COURSE STRUCTURE ", "0 on 7"},
                    {5, 1,
                     "This course is divided into four Units, plus a Final "
                     "Test.  Each Unit is",
                     "6 on 0"}}},
        PromptCase{"PageEBuildingBlocks",
                   9,
                   {{12, 1,
                     "The course is constructed in a `building block' format "
                     "where each succeeding",
                     "6 on 0"},
                    {16, 1,
                     "Therefore, we strongly recommend you go through the "
                     "Units and Lessons in their",
                     "14 on 0"},
                    {17, 1, "proper sequence.", "14 on 0"}}},
        PromptCase{"PageF",
                   10,
                   {{1, 28, "Course Structure (cont.)", "7 on 0"},
                    {5, 1,
                     "Throughout the course you will see Menu pages that "
                     "display Units or Lessons.",
                     "6 on 0"}}},
        PromptCase{
            "PageG",
            11,
            {{2, 8, "\u2554", "7 on 0"},
             {8, 70, "\u255D", "7 on 0"},
             {2, 30, " COURSE OBJECTIVE ", "0 on 7"},
             {5, 11,
              "The objective of this course is to assist you in "
              "learning",
              "14 on 0"},
             {6, 11, "how to type at least 25 corrected words-per-minute.",
              "14 on 0"}}},
        PromptCase{"PageGFinalTest",
                   12,
                   {{11, 1,
                     "At the end of this course you will be given a Final "
                     "Test consisting of a",
                     "6 on 0"}}}),
    CaseName());

TEST_F(IntroTest, EveryPageStartsOnAClearedScreen) {
  h.SetEnrolled("Ann", 2);
  // Page A has a single prompt, so one space brings up page B, and text of page A still on screen
  // would mean that B was drawn over it.
  h.box.Type(Spaces(1));
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_FALSE(h.box.Shows("Welcome")) << h.box.Dump();
  EXPECT_FALSE(h.box.Shows("This course is called"));
}

// Records row 25 at the moment the status file is created.
class WatchedDisk : public headless::MemoryDisk {
 public:
  // The row has to be read during the save, because by the end of the run the review menu has
  // taken the notice's place. A second Create would overwrite the recorded row.
  DiskResult Create(std::string_view name) override {
    row_25_at_create = screen->RowText(25);
    return MemoryDisk::Create(name);
  }
  // Borrowed, and must be set before the first Create, which dereferences it. It can't be a
  // constructor argument because the machine that owns the screen is itself built on this disk.
  const Screen* screen = nullptr;
  std::string row_25_at_create;
};

TEST_F(IntroTest, FirstVisitOfAnEnrolledStudentSavesWithTheNotice) {
  h.SetEnrolled("Ann", 2);
  WatchedDisk disk;
  // A second machine on the same backend and printer, so keys typed into h.box reach it while its
  // files go to the watched disk. Checks must therefore look at disk and machine.screen, not at
  // h.box.disk.
  Machine machine(h.box.backend, disk, h.box.printer);
  disk.screen = &machine.screen;
  h.box.Type(Spaces(kPromptsOfAFirstReading));
  // h.Run would use the harness's own machine, so the routine is wrapped to run on this one.
  const Outcome outcome = h.RunRoutine([&] { intro::Run(machine, h.state); });
  ASSERT_EQ(outcome.kind, Outcome::Kind::kWaitingForKey);
  // String offsets start at 0 and columns at 1: offset 24 is column 25, and the notice with its
  // padding is 33 characters long. If no file was created the string is empty and substr throws.
  EXPECT_EQ(disk.row_25_at_create.substr(24, 33),
            "   One Moment Please...          ");
  EXPECT_EQ(disk.Get("STATUS 2"), StatusFileWith({1}));
  EXPECT_EQ(h.state.Status[element::kIntroduction], TRUE);
  EXPECT_EQ(machine.screen.RowText(1).substr(31, 13), " R E V I E W ");
}

TEST_F(IntroTest, FirstVisitEndsOnTheReviewMenuWithTheBarOnCourseMenu) {
  h.SetEnrolled("Ann", 2);
  h.box.Type(Spaces(kPromptsOfAFirstReading));
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_TRUE(ShowsReviewMenu()) << h.box.Dump();
  // The bar opens on the last item, Course Menu, so that Enter alone moves the student on.
  EXPECT_EQ(BarItem(), 4);
  // Asked for in lower case here and in upper case in the test before; the disk has to find the
  // file under both spellings.
  EXPECT_EQ(h.box.disk.Get("status 2"), StatusFileWith({1}));
}

TEST_F(IntroTest, SaveKeepsTheOtherElementsAsTheyStand) {
  h.SetEnrolled("Ann", 3);
  // Elements 2 and 6 are set only in memory. Finding them in the file beside element 1 shows that
  // the save writes the whole status and not just the introduction's own mark.
  h.state.Status[2] = TRUE;
  h.state.Status[6] = TRUE;
  h.box.Type(Spaces(kPromptsOfAFirstReading));
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_EQ(h.box.disk.Get("STATUS 3"), StatusFileWith({1, 2, 6}));
}

TEST_F(IntroTest, FirstVisitOfAGuestSavesNothingAndOpensOnReviewNextTime) {
  h.SetGuest("Sam");
  h.box.Type(Spaces(kPromptsOfAFirstReading));
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_TRUE(ShowsReviewMenu());
  EXPECT_EQ(BarItem(), 4);
  // A guest's progress is kept in memory alone: the flag is set just as for an enrolled student,
  // but no file follows.
  EXPECT_EQ(h.state.Status[element::kIntroduction], TRUE);
  EXPECT_TRUE(h.box.disk.files().empty());

  // The next visit, with element 1 set in memory, opens on the review menu.
  h.machine.screen.Clear();
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_TRUE(ShowsReviewMenu());
}

TEST_F(IntroTest, ReviewMenuLayout) {
  h.SetEnrolled("Ann", 2);
  // With element 1 set and no key queued, the run stops at the untouched menu.
  h.state.Status[element::kIntroduction] = TRUE;
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  ExpectText(1, 32, " R E V I E W ");
  EXPECT_EQ(h.box.ColourAt(1, 32), "0 on 7");
  ExpectText(5, 10,
             "Your may review one of the topics, or go to the Course Menu...");
  EXPECT_EQ(h.box.ColourAt(5, 10), "6 on 0");
  const char* items[] = {" Course Introduction ", " Course Structure ",
                         " Course Objective ", " Course Menu "};
  for (int item = 1; item <= 4; ++item) {
    const int row = 2 * item + 6;
    EXPECT_EQ(h.box.TextAt(row, 27, 2), "\u25A0 ");
    // Holds for row 14 as well, where the bar is: the bar covers the label from column 29 and
    // leaves the square in column 27 in the text colour.
    EXPECT_EQ(h.box.ColourAt(row, 27), "6 on 0");
    ExpectText(row, 29, items[item - 1]);
  }
  ExpectText(17, 19, "Highlight your choice, then press Enter.");
  EXPECT_EQ(h.box.ColourAt(17, 19), "7 on 0");
  EXPECT_EQ(BarItem(), 4);
  EXPECT_TRUE(h.box.disk.files().empty());
}

struct ReviewCase {
  const char* name;
  // A digit moves the bar and Enter picks, so a choice takes both keys.
  const char* choice;  // keys that pick the item
  int prompts;         // prompts of the topic
  int heading_row;
  int heading_column;
  const char* heading;
};

class ReviewItem : public IntroTest,
                   public ::testing::WithParamInterface<ReviewCase> {};

// Only the choice is typed, so the run waits at the topic's first prompt with its heading still
// up.
TEST_P(ReviewItem, OpensItsTopic) {
  h.SetEnrolled("Ann", 2);
  h.state.Status[element::kIntroduction] = TRUE;
  h.box.Type(GetParam().choice);
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  ExpectText(GetParam().heading_row, GetParam().heading_column,
             GetParam().heading);
  // Page A greets only on a first reading.
  EXPECT_FALSE(h.box.Shows("Welcome"));
}

// Typing the choice and exactly the topic's prompts must land on the menu again. The bar is back
// on Course Menu, not on the topic just read.
TEST_P(ReviewItem, ReturnsToTheReviewMenuAfterItsTopic) {
  h.SetEnrolled("Ann", 2);
  h.state.Status[element::kIntroduction] = TRUE;
  h.box.Type(std::string(GetParam().choice) + Spaces(GetParam().prompts));
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_TRUE(ShowsReviewMenu()) << h.box.Dump();
  EXPECT_EQ(BarItem(), 4);
  // Element 1 was already set: nothing is saved again.
  EXPECT_TRUE(h.box.disk.files().empty());
}

// The prompt counts split the first reading by topic: Introduction has pages A to D, 1 + 2 + 3 + 2
// = 8; Structure has E and F, 2 + 1 = 3; Objective has G, 2. Together they make 13, so a changed
// page must be changed here too.
INSTANTIATE_TEST_SUITE_P(
    Intro,
    ReviewItem,
    ::testing::Values(
        ReviewCase{"Introduction", "1\r", 8, 1, 26, " COURSE INTRODUCTION "},
        ReviewCase{"Structure", "2\r", 3, 1, 30, " COURSE STRUCTURE "},
        ReviewCase{"Objective", "3\r", 2, 2, 30, " COURSE OBJECTIVE "}),
    CaseName());

TEST_F(IntroTest, CourseMenuHandsOverToSyllabus) {
  h.SetEnrolled("Ann", 2);
  h.state.Status[element::kIntroduction] = TRUE;
  // Enter alone takes the item the bar opens on. The hand-over ends the run, which leaves the
  // notice on screen to be checked.
  h.box.Type("\r");
  EXPECT_EQ(Describe(Run()), "hand-over to SYLLABUS.OVL");
  ExpectText(10, 20, "One Moment Please... Going to Course Menu");
  EXPECT_EQ(h.box.ColourAt(10, 20), "7 on 0");
}

struct ReviewKeysCase {
  const char* name;
  const char* keys;
  // Moves the bar off item 4 first, so that a return to it can be told from a bar that never
  // moved.
  int up_arrows_first;
  int bar;
  int beeps;
};

class ReviewKeys : public IntroTest,
                   public ::testing::WithParamInterface<ReviewKeysCase> {};

TEST_P(ReviewKeys, MoveTheBar) {
  h.SetEnrolled("Ann", 2);
  h.state.Status[element::kIntroduction] = TRUE;
  for (int i = 0; i < GetParam().up_arrows_first; ++i) {
    // 72 is the PC scan code of the up arrow, which arrives as an extended key and can't be part
    // of a typed string.
    h.box.PressExtended(72);
  }
  h.box.Type(GetParam().keys);
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_EQ(BarItem(), GetParam().bar) << h.box.Dump();
  EXPECT_EQ(Beeps(), GetParam().beeps);
}

// For Esc, two up arrows take the bar from 4 to 2, then Esc beeps once and puts it back on 4. A
// digit without Enter only moves the bar, and a space moves it down, from 4 round to 1.
INSTANTIATE_TEST_SUITE_P(
    Intro,
    ReviewKeys,
    ::testing::Values(ReviewKeysCase{"EscBeepsAndReturnsToCourseMenu", "\x1b",
                                     2, 4, 1},
                      ReviewKeysCase{"UnknownKeyBeeps", "x", 1, 4, 1},
                      ReviewKeysCase{"NumberBeyondTheItemsBeeps", "9", 1, 4, 1},
                      ReviewKeysCase{"NumberPicks", "2", 0, 2, 0},
                      ReviewKeysCase{"UpArrow", "", 1, 3, 0},
                      ReviewKeysCase{"DownWrapsToFirst", " ", 0, 1, 0}),
    CaseName());

TEST_F(IntroTest, EscAtPageGLeavesForSelectionAndKeepsElement1Clear) {
  h.SetEnrolled("Ann", 2);
  // Pages A to F have 1 + 2 + 3 + 2 + 2 + 1 = 11 prompts, so Esc meets the first prompt of page G.
  // Leaving there must not count as having read the introduction.
  h.box.Type(Spaces(11) + "\x1b");
  EXPECT_EQ(Describe(Run()), "hand-over to select.exe");
  ExpectText(10, 20, "One Moment Please... Returning to Selection Page");
  EXPECT_EQ(h.box.ColourAt(10, 20), "7 on 0");
  EXPECT_EQ(h.state.Status[element::kIntroduction], FALSE);
  EXPECT_TRUE(h.box.disk.files().empty());

  // The next visit starts again with page A and its greeting.
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  ExpectText(1, 26, " COURSE INTRODUCTION ");
  ExpectText(5, 1, "Welcome, Ann.");
}

TEST_F(IntroTest, EscAtAReviewedPageLeavesForSelection) {
  h.SetGuest("Sam");
  h.state.Status[element::kIntroduction] = TRUE;
  // The digit and Enter open Course Structure, the space answers page E's first prompt and Esc
  // meets its second. Leaving a review early does not take back element 1.
  h.box.Type("2\r \x1b");
  EXPECT_EQ(Describe(Run()), "hand-over to select.exe");
  EXPECT_EQ(h.state.Status[element::kIntroduction], TRUE);
}

}  // namespace
}  // namespace qw
