// Lesson 6, the tic-tac-toe test: its pages in both orders, the way back one
// page, the skill-level keys and the record of a win.

#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "tictactoe/tictactoe.h"
#include "unit2_fixture.h"

namespace qw::unit2 {
namespace {

using testing::Outcome;
using unit2::PrintTo;

// From the Unit 2 menu to Lesson 6's title screen.
constexpr std::string_view kToTitle = "6\r";

// A page by a text that only it shows.
struct PageMark {
  int row;
  int column;
  std::string_view text;
};
constexpr PageMark kTitle{19, 24, "Unit 2 - Lesson 6: Game/Test"};
constexpr PageMark kIntroduction{1, 23, "Lesson 6: Touch-Typing-Tic-Tac-Toe"};
constexpr PageMark kPage1{1, 25, " I N S T R U C T I O N S "};
constexpr PageMark kPage2{
    3, 1,
    "Then you will select a square to play for by pressing the corresponding "
    "number."};
constexpr PageMark kPage3{
    5, 1, "A short sentence will appear below the game board for you to type."};
constexpr PageMark kObjective{1, 27, " O B J E C T I V E "};
constexpr PageMark kQuestion{
    12, 16, "Do you want to see the instructions again? (Y or N)"};
constexpr PageMark kSkillLevel{1, 22, "   S K I L L    L E V E L   "};
constexpr PageMark kGameScreen{
    1, 10, "  T O U C H  *  T Y P I N G  *  T I C  *  T A C  *  T O E  "};
constexpr PageMark kUnitMenu{1, 27, " UNIT 2: Upper and Lower Rows "};

class Lesson6Test : public Unit2Test {
 protected:
  bool On(const PageMark& page) const {
    return Text(page.row, page.column, page.text) == page.text;
  }
  // Runs the unit with `keys` and tells which page it waits on.
  ::testing::AssertionResult StopsOn(std::string_view keys,
                                     const PageMark& page) {
    h.box.Type(keys);
    const Outcome outcome = Run();
    if (outcome.kind != Outcome::Kind::kWaitingForKey) {
      return ::testing::AssertionFailure() << testing::Describe(outcome);
    }
    if (!On(page)) {
      return ::testing::AssertionFailure() << "not on \"" << page.text << "\"\n"
                                           << h.box.Dump();
    }
    return ::testing::AssertionSuccess();
  }
};

struct PathCase {
  const char* name;
  bool won_before;
  const char* keys;  // after the title screen's prompt
  PageMark page;
};

class Lesson6Path : public Lesson6Test,
                    public ::testing::WithParamInterface<PathCase> {};

TEST_P(Lesson6Path, ReachesItsPage) {
  if (GetParam().won_before) {
    Done({12});
  }
  EXPECT_TRUE(
      StopsOn(std::string(kToTitle) + " " + GetParam().keys, GetParam().page));
}

INSTANTIATE_TEST_SUITE_P(
    Lesson6,
    Lesson6Path,
    ::testing::Values(
        // Never won: every page, the objective last.
        PathCase{"NeverWonIntroduction", false, "", kIntroduction},
        PathCase{"NeverWonPage1", false, " ", kPage1},
        PathCase{"NeverWonPage2", false, "  ", kPage2},
        PathCase{"NeverWonPage3", false, "   ", kPage3},
        PathCase{"NeverWonObjective", false, "    ", kObjective},
        PathCase{"NeverWonSkillLevel", false, "     ", kSkillLevel},
        // Won once: the question, then the pages without the objective.
        PathCase{"WonQuestion", true, "", kQuestion},
        PathCase{"WonNoToTheSkillLevel", true, "n", kSkillLevel},
        PathCase{"WonYesToPage1", true, "Y", kPage1},
        PathCase{"WonPage3", true, "y  ", kPage3},
        PathCase{"WonSkillLevelAfterPage3", true, "y   ", kSkillLevel},
        PathCase{"WonQuestionBeepsAtOtherKeys", true, "x", kQuestion},
        // Any key but B goes on, Esc included.
        PathCase{"EscOnPage2GoesOn", false, "  \x1b", kPage3},
        // B goes back one page.
        PathCase{"BOnPage2", false, "  b", kPage1},
        PathCase{"BOnPage3", false, "   B", kPage2},
        PathCase{"BOnObjective", false, "    b", kPage3},
        PathCase{"BOnObjectiveThenOnAgain", false, "    b ", kObjective},
        // I at the skill-level screen asks about the instructions.
        PathCase{"InstructionsFromTheSkillLevel", false, "     i", kQuestion},
        // Out to the Unit 2 menu.
        PathCase{"EscAtTheIntroduction", false, "\x1b", kUnitMenu},
        PathCase{"EscAtPage1", true, "y\x1b", kUnitMenu},
        PathCase{"EscAtTheQuestion", true, "\x1b", kUnitMenu},
        PathCase{"QAtTheSkillLevel", true, "nq", kUnitMenu},
        PathCase{"SevenAndEnterStartAGame", true, "n7\r", kGameScreen}),
    CaseName());

TEST_F(Lesson6Test, EscAtTheTitleReturnsToTheMenu) {
  EXPECT_TRUE(StopsOn(kToTitle, kTitle));
  EXPECT_EQ(Colour(19, 24), "3 on 0");
  ExpectText(18, 24, "────────────────────────────");
  ExpectText(3, 24, "║  O U C H      ║  Y P I N G  ");
  EXPECT_EQ(Colour(3, 24), "5 on 0");
  h.box.Type("\x1b");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_TRUE(On(kUnitMenu));
}

TEST_F(Lesson6Test, Page2ShowsTheNumberedBoardAndTheWayBack) {
  ASSERT_TRUE(StopsOn(std::string(kToTitle) + "   ", kPage2));
  ExpectText(6, 31, "1   │   2   │   3");
  ExpectText(14, 31, "7   │   8   │   9");
  ExpectText(25, 14,
             "Press SPACEBAR to continue... or [B] to go back one page");
  ExpectText(20, 1, "Then, you will press ENTER to begin the game.");
  EXPECT_EQ(Colour(20, 1), "2 on 0");
}

// The skill-level screen after a win: the question answered N.
constexpr std::string_view kToSkillLevel = "6\r n";

struct LevelCase {
  const char* name;
  const char* keys;
  int beeps;
  bool blinks;        // "(1 thru 9)" blinks on row 18
  const char* shown;  // row 20 from column 31
};

class SkillLevelKeys : public Lesson6Test,
                       public ::testing::WithParamInterface<LevelCase> {};

TEST_P(SkillLevelKeys, AreAnswered) {
  Done({12});
  ASSERT_TRUE(
      StopsOn(std::string(kToSkillLevel) + GetParam().keys, kSkillLevel));
  EXPECT_EQ(Beeps(), GetParam().beeps);
  EXPECT_EQ(Colour(18, 33), GetParam().blinks ? "7 on 0 blink" : "6 on 0");
  ExpectText(18, 33, "(1 thru 9)");
  ExpectText(20, 28, "»» ");
  ExpectText(20, 31, GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Lesson6,
    SkillLevelKeys,
    ::testing::Values(
        LevelCase{"Nothing", "", 0, false, "   "},
        LevelCase{"Seven", "7", 0, false, " 7 "},
        LevelCase{"AnotherDigitReplacesIt", "73", 0, false, " 3 "},
        LevelCase{"Zero", "0", 1, true, "   "},
        LevelCase{"EnterAlone", "\r", 1, true, "   "},
        LevelCase{"SevenThenXClears", "7x", 1, true, "   "},
        LevelCase{"EnterAfterTheClearBeepsAgain", "7x\r", 2, true, "   "},
        LevelCase{"Esc", "\x1b", 1, true, "   "}),
    CaseName());

TEST_F(Lesson6Test, TheShownLevelIsBlackOnLightGrey) {
  Done({12});
  ASSERT_TRUE(StopsOn(std::string(kToSkillLevel) + "7", kSkillLevel));
  EXPECT_EQ(Colour(20, 32), "0 on 7");
  ExpectText(24, 19, "Press [I] to see Instructions or [Q] to quit");
}

TEST_F(Lesson6Test, SevenThenEnterPlaysAtLevelSeven) {
  Done({12});
  ASSERT_TRUE(StopsOn(std::string(kToSkillLevel) + "7\r", kGameScreen));
  ExpectText(25, 32, "Skill Level = 7 ");
  ExpectText(18, 45, "███ Robin");
}

// Keys that win squares 1, 2 and 3 at once, reading the sentences as the
// title screen's random start leaves them.
class Lesson6Win : public Lesson6Test {
 protected:
  std::string WinTopRow() {
    // The title screen is drawn before any time has passed.
    headless::HeadlessMachine twin;
    twin.backend.start_of_day = h.box.backend.start_of_day;
    tictactoe::SentencePosition upcoming;
    tictactoe::RandomStart(twin.machine, upcoming);
    std::string keys;
    for (int square = 1; square <= 3; ++square) {
      keys += std::to_string(square) + "\r" + std::string(upcoming.Next());
    }
    return keys;
  }
};

TEST_F(Lesson6Win, AWinAtLevel1IsSavedAndMarkedOnTheMenu) {
  h.box.Type(std::string(kToTitle) + "      1\r" + WinTopRow());
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  ExpectText(20, 15, " * * * * *  CONGRATULATIONS!  YOU WON  * * * * * ");
  ExpectText(23, 22, "Do you want to play again?  (Y or N)");
  EXPECT_EQ(Colour(23, 22), "6 on 0");
  // The skill-level line and the save notice are cleared.
  EXPECT_EQ(h.box.TextAt(25, 25, 30), std::string(30, ' '));
  EXPECT_EQ(h.state.Status[12], TRUE);
  const std::string saved = SavedStatus();
  EXPECT_EQ(saved, StatusFileWith({12}));

  h.box.Type("n");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_TRUE(On(kUnitMenu)) << h.box.Dump();
  ExpectText(14, 24, "☻");
}

TEST_F(Lesson6Win, YesPlaysAgainFromTheSkillLevel) {
  h.box.Type(std::string(kToTitle) + "      1\r" + WinTopRow() + "y");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_TRUE(On(kSkillLevel)) << h.box.Dump();
}

TEST_F(Lesson6Test, ALostGameRecordsNothing) {
  // Zarkel takes 1, 2 and 3 after three wrong first keys.
  h.box.Type(std::string(kToTitle) + "      1\r1\r#\r2\r#\r3\r#\r");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  ExpectText(20, 19, "SORRY.... ZARKEL THE COMPUTER IS A WINNER!");
  EXPECT_EQ(h.state.Status[12], FALSE);
  EXPECT_EQ(SavedStatus(), "(no file)");
}

TEST_F(Lesson6Test, EscAtTheSquarePromptGoesBackToTheSkillLevel) {
  EXPECT_TRUE(StopsOn(std::string(kToTitle) + "      5\r\x1b", kSkillLevel));
}

TEST_F(Lesson6Test, TheSentencesGoOnFromOneVisitToTheNext) {
  // The first visit ends at the title's prompt, a second after its random
  // start; the second visit's start steps on from there.
  headless::HeadlessMachine twin;
  twin.backend.start_of_day = h.box.backend.start_of_day;
  tictactoe::SentencePosition upcoming;
  tictactoe::RandomStart(twin.machine, upcoming);
  twin.machine.clock.Pause(1);
  tictactoe::RandomStart(twin.machine, upcoming);
  const std::string sentence(upcoming.Next());

  h.box.Type(std::string(kToTitle) + "\x1b" + std::string(kToTitle) +
             "      1\r5\r");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  ExpectText(21, 13, sentence);
  EXPECT_EQ(Colour(21, 13), "14 on 0");
}

TEST_F(Lesson6Test, TheSentencesGoOnFromGameToGame) {
  // No random start between games: the second game's first sentence follows
  // the first game's.
  headless::HeadlessMachine twin;
  twin.backend.start_of_day = h.box.backend.start_of_day;
  tictactoe::SentencePosition upcoming;
  tictactoe::RandomStart(twin.machine, upcoming);
  upcoming.Next();
  const std::string sentence(upcoming.Next());

  h.box.Type(std::string(kToTitle) +
             "      1\r5\r#\r\x1b"
             "1\r5\r");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  ExpectText(21, 13, sentence);
}

}  // namespace
}  // namespace qw::unit2
