// NOUGHTS: the title, the registration and its capitalising, the skill
// level, a won game and the record of the best win, and the way back to the
// game menu.

#include "noughts/noughts.h"

#include <functional>
#include <string>

#include "platform/cp437.h"
#include "support/case_names.h"
#include "support/program_test.h"
#include "tictactoe/tictactoe.h"

namespace qw::noughts {
namespace {

using qw::testing::CaseName;
using qw::testing::Outcome;
using qw::testing::PrintTo;

// ---- The name's characters ----------------------------------------------

TEST(NameKeyTest, TakesCodes65To122Only) {
  // Adding 0 turns the characters into int, because a braced list that mixes char and int gives
  // the loop no single element type. '@' is 64 and '{' is 123, the codes just outside the range.
  for (int code :
       {32, '0' + 0, '9' + 0, '@' + 0, '{' + 0, '~' + 0, 127, 128, 200}) {
    EXPECT_FALSE(NameKey(code)) << code;
  }
  // The six codes between Z and a are name characters too, so capitalising has to deal with '[',
  // '_' and '`' as well as with letters.
  for (int code : {'A', 'C', 'Z', '[', '_', '`', 'a', 'e', 'z'}) {
    EXPECT_TRUE(NameKey(code)) << code;
  }
}

// ---- The program --------------------------------------------------------

constexpr std::string_view kSkillTitle = "   S K I L L    L E V E L   ";
constexpr std::string_view kRegistrationTitle = "  PLAYER REGISTRATION  ";
constexpr std::string_view kTitleQuestion =
    "Do you want to see the instructions? (y or n)";

// Runs the whole program from its title with the script typed in advance. The two helpers tell
// apart the ways a run ends: waiting for a key once the script is used up, or handing over to
// another program.
class NoughtsTest : public testing::ProgramTest {
 protected:
  Outcome Run() { return h.RunGame(noughts::Run); }

  ::testing::AssertionResult StopsOn(std::string_view keys,
                                     int row,
                                     int column,
                                     std::string_view text) {
    // The keys must be queued before Run, which comes back only with the outcome. The wait for a
    // key is checked before the text, so a program that has already handed over cannot pass on
    // text it left behind.
    h.box.Type(keys);
    const Outcome outcome = Run();
    if (outcome.kind != Outcome::Kind::kWaitingForKey) {
      return ::testing::AssertionFailure() << testing::Describe(outcome);
    }
    if (Text(row, column, text) != text) {
      return ::testing::AssertionFailure() << "not on \"" << text << "\"\n"
                                           << h.box.Dump();
    }
    return ::testing::AssertionSuccess();
  }
  ::testing::AssertionResult HandsOverToTheGameMenu(std::string_view keys) {
    h.box.Type(keys);
    const Outcome outcome = Run();
    if (outcome.kind != Outcome::Kind::kHandOver ||
        outcome.program != "arcadia") {
      return ::testing::AssertionFailure() << testing::Describe(outcome);
    }
    return ::testing::AssertionSuccess();
  }

  // The keys that win squares 1, 2 and 3, game after game, reading the
  // sentences as the title's random start leaves them (the title is drawn
  // before any time has passed).
  std::string WinTopRow() {
    // The twin has the same start of day as the machine under test, so RandomStart draws the same
    // place in the sentences as the title will. The draw is made once; later calls go on from the
    // sentence reached, as later games in one run do.
    if (!sentences_) {
      headless::HeadlessMachine twin;
      twin.backend.start_of_day = h.box.backend.start_of_day;
      sentences_.emplace();
      tictactoe::RandomStart(twin.machine, *sentences_);
    }
    std::string keys;
    for (int square = 1; square <= 3; ++square) {
      // One square takes its digit, Enter and the full sentence, with no Enter after it.
      keys += std::to_string(square) + "\r" + std::string(sentences_->Next());
    }
    return keys;
  }

  // Empty until the first win is asked for. It must advance in step with the games in the script,
  // one sentence for each square played.
  std::optional<tictactoe::SentencePosition> sentences_;
};

// The x is none of y, n and Esc, so it is refused with the one beep counted below and leaves the
// title up to be checked.
TEST_F(NoughtsTest, TheTitleIsCyanOnBlueAndAsksAboutTheInstructions) {
  ASSERT_TRUE(StopsOn("x", 20, 16, kTitleQuestion));
  EXPECT_EQ(Colour(20, 16), "4 on 1");
  EXPECT_EQ(Colour(3, 24), "3 on 1");
  ExpectText(3, 24, "║  O U C H      ║  Y P I N G  ");
  ExpectText(11, 33, "T │ A │ C");
  ExpectText(18, 16, kit::Repeated("─", 45));
  EXPECT_EQ(h.machine.screen.border(), 1);
  EXPECT_FALSE(h.machine.screen.cursor_visible());
  EXPECT_EQ(Beeps(), 1);
}

TEST_F(NoughtsTest, EscAtTheTitleReturnsToTheGameMenu) {
  EXPECT_TRUE(HandsOverToTheGameMenu("\x1b"));
}

struct PathCase {
  const char* name;
  const char* keys;
  int row;
  int column;
  const char* text;
};

class NoughtsPath : public NoughtsTest,
                    public ::testing::WithParamInterface<PathCase> {};

TEST_P(NoughtsPath, ReachesItsPage) {
  EXPECT_TRUE(StopsOn(GetParam().keys, GetParam().row, GetParam().column,
                      GetParam().text));
}

// Keys are read screen by screen. In "nbo\r 5\r", n skips the instructions, bo and Enter register
// the name, the blank leaves the thanks page, and 5 with Enter picks the level and starts the
// game. The letters r and i are commands at the skill level only; at the registration they would
// go into the name.
INSTANTIATE_TEST_SUITE_P(
    Noughts,
    NoughtsPath,
    ::testing::Values(
        PathCase{"NToTheRegistration", "n", 4, 28, "  PLAYER REGISTRATION  "},
        PathCase{"YToPage1", "Y", 1, 25, " I N S T R U C T I O N S "},
        // Prompt A lets Esc go on like any key.
        PathCase{"EscOnPage1GoesOn", "y\x1b", 1, 1, "Instructions continued:"},
        PathCase{"Page2ShowsTheBoard", "y ", 14, 31, "7   │   8   │   9"},
        PathCase{"Page2HasItsWayBack", "y ", 25, 13,
                 "Press SPACEBAR to continue... or [B] to go back one page"},
        PathCase{"BOnPage2", "y b", 1, 25, " I N S T R U C T I O N S "},
        PathCase{"Page3", "y  ", 17, 1,
                 "Also, you can press [Esc] at any time to quit the game and "
                 "start over."},
        PathCase{"BOnPage3", "y  B", 3, 1,
                 "Then you will select a square to play for by pressing the "
                 "corresponding number."},
        // With no name yet, the instructions lead to the registration.
        PathCase{"Page3ToTheRegistration", "y   ", 4, 28,
                 "  PLAYER REGISTRATION  "},
        PathCase{"EscAtTheRegistration", "n\x1b", 20, 16,
                 "Do you want to see the instructions? (y or n)"},
        PathCase{"EmptyEnterAtTheRegistration", "n\r", 20, 16,
                 "Do you want to see the instructions? (y or n)"},
        PathCase{"Thanks", "nbo\r", 22, 17,
                 "Press any key to begin Touch Typing Tic-Tac-Toe"},
        PathCase{"SkillLevel", "nbo\r ", 1, 22, "   S K I L L    L E V E L   "},
        // A registered player comes back from the instructions to the level.
        PathCase{"InstructionsFromTheSkillLevel", "nbo\r i   ", 1, 22,
                 "   S K I L L    L E V E L   "},
        PathCase{"RegisterAnother", "nbo\r r", 4, 28,
                 "  PLAYER REGISTRATION  "},
        // Esc at the registration keeps the name: the instructions still
        // lead to the skill level.
        PathCase{"EscKeepsTheName", "nbo\r r\x1by   ", 1, 22,
                 "   S K I L L    L E V E L   "},
        PathCase{"FiveAndEnterStartAGame", "nbo\r 5\r", 25, 32,
                 "Skill Level = 5 "},
        PathCase{"EscAtTheSquaresBackToTheLevel", "nbo\r 5\r\x1b", 1, 22,
                 "   S K I L L    L E V E L   "}),
    CaseName());

// The field has ten cells: three typed, shown just as aCE, and seven still filled. Capitalising
// does not touch the field; its effect shows in the greeting. Column 38 is 35 + 3, the first cell
// not yet typed, and has the filler's colour.
TEST_F(NoughtsTest, TheRegistrationShowsKeysAsTypedAndGreetsTheStoredName) {
  ASSERT_TRUE(StopsOn("naCE", 4, 28, kRegistrationTitle));
  ExpectText(14, 35, "aCE■■■■■■■");
  EXPECT_EQ(Colour(14, 35), "7 on 0");
  EXPECT_EQ(Colour(14, 38), "2 on 0");
}

struct GreetingCase {
  const char* name;
  const char* typed;
  const char* greeting;  // row 10 from column 17
};

class Greetings : public NoughtsTest,
                  public ::testing::WithParamInterface<GreetingCase> {};

TEST_P(Greetings, NameTheStoredName) {
  ASSERT_TRUE(StopsOn(std::string("n") + GetParam().typed + "\r", 22, 17,
                      "Press any key to begin Touch Typing Tic-Tac-Toe"));
  ExpectText(10, 17, GetParam().greeting);
  EXPECT_EQ(Colour(10, 17), "5 on 0");
}

// Capitalising works on codes, not on letters alone. A first character above Z loses 32, so a (97)
// becomes A (65) and [ (91) becomes ; (59). A later character below a gains 32, so C becomes c, _
// (95) becomes 127 and ` (96) becomes 128. A first Z and later small letters stay as they are.
INSTANTIATE_TEST_SUITE_P(
    Noughts,
    Greetings,
    ::testing::Values(
        GreetingCase{"ACE", "aCE",
                     "Thanks, Ace.   Good luck in beating Zarkel!"},
        GreetingCase{"BracketFirst", "[ab",
                     "Thanks, ;ab.   Good luck in beating Zarkel!"},
        // Codes 127 and 128 are drawn as code page 437 shows them.
        GreetingCase{"CodesPast126", "Z_`",
                     "Thanks, Z⌂Ç.   Good luck in beating Zarkel!"},
        // Backspace takes the last character back.
        GreetingCase{"Backspace", "abx\bc",
                     "Thanks, Abc.   Good luck in beating Zarkel!"},
        // Refused keys leave the name as it was.
        GreetingCase{"RefusedKeys", "a 1.b",
                     "Thanks, Ab.   Good luck in beating Zarkel!"},
        GreetingCase{"TenAtMost", "abcdefghijkl",
                     "Thanks, Abcdefghij.   Good luck in beating Zarkel!"}),
    CaseName());

// "Thanks, " fills columns 17 to 24 and Z stands in 25, which puts the two shifted characters in
// 26 and 27.
TEST_F(NoughtsTest, CodesPast126AreStoredAsTheirOwnCells) {
  ASSERT_TRUE(StopsOn("nZ_`\r", 22, 17,
                      "Press any key to begin Touch Typing Tic-Tac-Toe"));
  EXPECT_EQ(h.machine.screen.At(10, 26).code, 127);
  EXPECT_EQ(h.machine.screen.At(10, 27).code, 128);
}

TEST_F(NoughtsTest, RefusedRegistrationKeysBeep) {
  // Backspace with nothing typed, a blank, a digit, an arrow and the
  // eleventh letter.
  h.box.Type("n\b 5");
  h.box.PressExtended(72);
  h.box.Type("abcdefghijk");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_EQ(Beeps(), 5);
  ExpectText(14, 35, "abcdefghij");
}

struct LevelCase {
  const char* name;
  const char* keys;
  int beeps;
  bool blinks;        // "(1 thru 9)" blinks on row 16
  const char* shown;  // row 16 from column 64
};

class SkillLevelKeys : public NoughtsTest,
                       public ::testing::WithParamInterface<LevelCase> {};

TEST_P(SkillLevelKeys, AreAnswered) {
  ASSERT_TRUE(
      StopsOn(std::string("nbo\r ") + GetParam().keys, 1, 22, kSkillTitle));
  EXPECT_EQ(Beeps(), GetParam().beeps);
  EXPECT_EQ(Colour(16, 32), GetParam().blinks ? "7 on 0 blink" : "6 on 0");
  ExpectText(16, 61, "»» ");
  EXPECT_EQ(Colour(16, 61), "7 on 0 blink");
  ExpectText(16, 64, GetParam().shown);
}

// In "7x\r" the 7 is shown, x beeps and clears the level but not the digit on the screen, and
// Enter then finds no level and beeps again: two beeps with 7 still showing. The hint blinks in
// the rows where a key was refused.
INSTANTIATE_TEST_SUITE_P(
    Noughts,
    SkillLevelKeys,
    ::testing::Values(LevelCase{"Nothing", "", 0, false, "   "},
                      LevelCase{"Seven", "7", 0, false, " 7 "},
                      LevelCase{"AnotherDigitReplacesIt", "73", 0, false,
                                " 3 "},
                      LevelCase{"Zero", "0", 1, true, "   "},
                      LevelCase{"EnterAlone", "\r", 1, true, "   "},
                      // The level is cleared; the digit stays on the screen.
                      LevelCase{"SevenThenX", "7x", 1, true, " 7 "},
                      LevelCase{"EnterAfterTheClear", "7x\r", 2, true, " 7 "}),
    CaseName());

TEST_F(NoughtsTest, QOrEscAtTheSkillLevelReturnToTheGameMenu) {
  EXPECT_TRUE(HandsOverToTheGameMenu("nbo\r q"));
  // The first harness has already run to its hand-over, so Esc needs a fresh one that starts again
  // at the title.
  testing::ProgramHarness again;
  again.box.Type("nbo\r \x1b");
  const Outcome outcome = again.RunGame(noughts::Run);
  EXPECT_EQ(outcome.kind, Outcome::Kind::kHandOver);
  EXPECT_EQ(outcome.program, "arcadia");
}

// Row 21 is where the record appears after a win, so 80 blank cells mean that none is held.
TEST_F(NoughtsTest, TheSkillLevelScreenHasNoRecordBeforeAWin) {
  ASSERT_TRUE(StopsOn("nbo\r ", 1, 22, kSkillTitle));
  EXPECT_EQ(h.box.Row(21), std::string(80, ' '));
  ExpectText(24, 2,
             "[I] to see Instructions ... [R] to Register another player ... "
             "[Esc] to Quit");
  ExpectText(18, 11, kit::Repeated("─", 56));
}

// The blank after the name's Enter leaves the thanks page; without it the 1 would be taken there
// as the key to go on, and no level would be chosen.
constexpr std::string_view kAceAtLevel1 = "naCE\r 1\r";

TEST_F(NoughtsTest, AWinAtLevel1IsCongratulatedAndBecomesTheRecord) {
  h.box.Type(std::string(kAceAtLevel1) + WinTopRow());
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  ExpectText(20, 12, " * * * * *  Congratulations Ace, YOU WON  * * * * * ");
  EXPECT_EQ(Colour(20, 12), "14 on 1");
  ExpectText(23, 22, "Do you want to play again?  (y or n)");
  EXPECT_EQ(Colour(23, 22), "7 on 0");
  // A running game shows its skill level on row 25 from column 32. These 30 cells cover columns 25
  // to 54, so that line must be gone.
  EXPECT_EQ(h.box.TextAt(25, 25, 30), std::string(30, ' '));
  ExpectText(18, 50, std::string(79 - 49, ' '));
}

// The y answers the question about another game and leads straight to the skill level, with the
// player still registered.
TEST_F(NoughtsTest, AfterAWinTheSkillLevelScreenShowsTheRecord) {
  h.box.Type(std::string(kAceAtLevel1) + WinTopRow() + "y");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  ExpectText(1, 22, kSkillTitle);
  ExpectText(21, 6,
             "* * *  Game won at highest level was by Ace, at level 1   * * *");
  EXPECT_EQ(Colour(21, 6), "14 on 0");
}

// The x is refused with one beep and the question stands, so the n after it is still taken as the
// answer.
TEST_F(NoughtsTest, AfterAGameNLeavesForTheGameMenu) {
  EXPECT_TRUE(
      HandsOverToTheGameMenu(std::string(kAceAtLevel1) + WinTopRow() + "xn"));
  EXPECT_EQ(Beeps(), 1);
}

// Ace wins at level 2, then Bo at level 2: the record stays Ace's.
std::string TwoWinsAtLevel2(const std::function<std::string()>& win) {
  // The two wins are fetched in separate statements because a call to win uses up three sentences.
  // Within one sum the order of the two calls would be unspecified, and the games could get each
  // other's sentences.
  std::string keys = "naCE\r 2\r" + win() + "y";
  // The y after the first win leads to the skill level, where r registers Bo in place of Ace.
  return keys + "rbo\r 2\r" + win() + "y";
}

// An equal level is not enough to take the record over; Bo's later win at 2 leaves Ace's name
// standing.
TEST_F(NoughtsTest, AWinAtTheRecordsLevelLeavesTheRecord) {
  h.box.Type(TwoWinsAtLevel2([this] { return WinTopRow(); }));
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  ExpectText(21, 6,
             "* * *  Game won at highest level was by Ace, at level 2   * * *");
}

TEST_F(NoughtsTest, AWinAtAHigherLevelReplacesTheRecord) {
  // Built in its own statement so that the first six sentences are drawn before the third game
  // takes the next three.
  const std::string keys = TwoWinsAtLevel2([this] { return WinTopRow(); });
  // Bo is still registered, so the third game needs only a level and Enter.
  h.box.Type(keys + "3\r" + WinTopRow() + "y");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  ExpectText(21, 6,
             "* * *  Game won at highest level was by Bo, at level 3   * * *");
}

TEST_F(NoughtsTest, ALostGameLeavesNoRecord) {
  // Zarkel takes 1, 2 and 3: each sentence's first key, then a wrong one.
  headless::HeadlessMachine twin;
  // WinTopRow types whole sentences and so wins. Here a twin of its own is asked only for the key
  // each sentence begins with.
  twin.backend.start_of_day = h.box.backend.start_of_day;
  tictactoe::SentencePosition upcoming;
  tictactoe::RandomStart(twin.machine, upcoming);
  std::string keys = "nbo\r 1\r";
  for (int square = 1; square <= 3; ++square) {
    // One right key and then # spoils the sentence, and the square goes to Zarkel. Next is still
    // called once for each square, because the game moves on to another sentence whether or not
    // the last was finished.
    keys += std::to_string(square) + "\r" +
            std::string(1, upcoming.Next().front()) + "#\r";
  }
  h.box.Type(keys + "y");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  ExpectText(1, 22, kSkillTitle);
  EXPECT_EQ(h.box.Row(21), std::string(80, ' '));
}

}  // namespace
}  // namespace qw::noughts
