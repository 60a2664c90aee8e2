// ESCAPE: the pool of characters, the player's moves, the speed answers,
// and the chase on the headless clock: the face keeps its time whatever is
// typed, and the catch rule takes the face's step before a key that comes
// with it.

#include "escape/escape.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "support/case_names.h"
#include "support/program_test.h"

namespace qw::escape {
namespace {

using qw::testing::CaseName;
using qw::testing::Outcome;
using qw::testing::PrintTo;

constexpr double kTick = 1 / 18.2;

// ---- The pool --------------------------------------------------------

struct PoolCase {
  const char* name;
  Kinds kinds;
  std::size_t size;
  std::size_t lower;        // how many entries are lower-case letters
  std::string_view others;  // the other entries, in order
};

class PoolTest : public ::testing::TestWithParam<PoolCase> {};

TEST_P(PoolTest, HoldsTheKindsInOrder) {
  const std::string pool = BuildPool(GetParam().kinds);
  EXPECT_EQ(pool.size(), GetParam().size);
  std::string others;
  std::size_t lower = 0;
  for (char c : pool) {
    if (c >= 'a' && c <= 'z') {
      ++lower;
    } else {
      others += c;
    }
  }
  EXPECT_EQ(lower, GetParam().lower);
  EXPECT_EQ(others, GetParam().others);
  // Each run of lower-case letters is the whole alphabet in order.
  for (std::size_t i = 0; i + 26 <= pool.size(); ++i) {
    if (pool[i] == 'a') {
      EXPECT_EQ(pool.substr(i, 26), "abcdefghijklmnopqrstuvwxyz") << i;
    }
  }
}

constexpr std::string_view kUpper = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::string_view kDigits = "0123456789";
constexpr std::string_view kSpecials = "!\"#$%&.:;=?@";

INSTANTIATE_TEST_SUITE_P(
    Escape,
    PoolTest,
    ::testing::Values(
        PoolCase{"LowerAlone", {true, false, false, false}, 26, 26, ""},
        PoolCase{"UpperAlone", {false, true, false, false}, 26, 0, kUpper},
        PoolCase{"DigitsAlone", {false, false, true, false}, 10, 0, kDigits},
        PoolCase{"SpecialsAlone",
                 {false, false, false, true},
                 12,
                 0,
                 kSpecials},
        // Beside another kind the lower case comes again for each.
        PoolCase{"LowerAndUpper", {true, true, false, false}, 78, 52, kUpper},
        PoolCase{"LowerAndDigits", {true, false, true, false}, 62, 52, kDigits},
        PoolCase{"LowerAndSpecials",
                 {true, false, false, true},
                 38,
                 26,
                 kSpecials},
        PoolCase{"UpperAndDigits",
                 {false, true, true, false},
                 36,
                 0,
                 "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"},
        PoolCase{"Everything",
                 {true, true, true, true},
                 126,
                 78,
                 "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789!\"#$%&.:;=?@"}),
    CaseName());

TEST(DrawCharacterTest, ReachesEveryPlaceOfThePoolAndNoneBeyond) {
  // Every entry distinct, so that a draw tells its place.
  std::string pool;
  for (int code = 33; code < 33 + 126; ++code) {
    pool += static_cast<char>(code);
  }
  Random random;
  std::set<char> drawn;
  for (int i = 0; i < 20000; ++i) {
    const char c = DrawCharacter(random, pool);
    ASSERT_NE(pool.find(c), std::string::npos) << i;
    drawn.insert(c);
  }
  EXPECT_EQ(drawn.size(), pool.size());
}

// ---- Moves, the catch and the speeds ---------------------------------

TEST(BoxMovesTest, RightKeysGoOnAndWrongKeysBackButNeverToTheFirstBox) {
  const struct {
    int from;
    int right;
    int wrong;
  } kMoves[] = {{4, 5, 3}, {3, 4, 2}, {2, 3, 2}, {34, 35, 33}, {20, 21, 19}};
  for (const auto& move : kMoves) {
    EXPECT_EQ(BoxAfterRightKey(move.from), move.right) << move.from;
    EXPECT_EQ(BoxAfterWrongKey(move.from), move.wrong) << move.from;
  }
  EXPECT_EQ(kEscaped, 35);
}

TEST(CatchTest, ThePlayerIsCaughtOnTheFacesBoxOrBehindIt) {
  EXPECT_FALSE(Caught(5, 4));
  EXPECT_TRUE(Caught(4, 4));
  EXPECT_TRUE(Caught(3, 4));
  EXPECT_FALSE(Caught(35, 34));
}

struct SpeedCase {
  const char* name;
  const char* answer;
  bool valid;
  float step;
  const char* label;
};

class SpeedTest : public ::testing::TestWithParam<SpeedCase> {};

TEST_P(SpeedTest, TheFirstCharacterChooses) {
  const std::optional<Speed> speed = SpeedFor(GetParam().answer);
  ASSERT_EQ(speed.has_value(), GetParam().valid);
  if (speed) {
    EXPECT_EQ(speed->step_seconds, GetParam().step);
    EXPECT_EQ(speed->label, GetParam().label);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Escape,
    SpeedTest,
    ::testing::Values(SpeedCase{"Slow", "slow", true, 1.0f, "(Slow)"},
                      SpeedCase{"CapitalS", "S", true, 1.0f, "(Slow)"},
                      SpeedCase{"Medium", "medium", true, 0.8f, "(Medium)"},
                      SpeedCase{"MediumCapital", "Medium", true, 0.8f,
                                "(Medium)"},
                      SpeedCase{"MAlone", "m", true, 0.8f, "(Medium)"},
                      SpeedCase{"Fast", "fast", true, 0.6f, "(Fast)"},
                      SpeedCase{"FOfAnyWord", "Fxyz", true, 0.6f, "(Fast)"},
                      SpeedCase{"Empty", "", false, 0, ""},
                      SpeedCase{"LeadingBlank", " slow", false, 0, ""},
                      SpeedCase{"OtherLetter", "quick", false, 0, ""}),
    CaseName());

// ---- The program -----------------------------------------------------

// From the title to the selection page, lower-case letters only, slow.
constexpr std::string_view kToSlowChase = "n1\rs\r";
constexpr std::string_view kBegin = "Press SPACEBAR to begin...";
constexpr std::string_view kMenuMark = "[1]   Play the game";
const Kinds kLowerOnly{true, false, false, false};

class EscapeTest : public testing::ProgramTest {
 protected:
  Outcome Run() { return h.RunGame(escape::Run); }

  // The characters the chase will show, in order: the generator starts
  // from its fixed state each time ESCAPE starts.
  static std::string Upcoming(const Kinds& kinds, int count) {
    const std::string pool = BuildPool(kinds);
    Random random;
    std::string characters;
    for (int i = 0; i < count; ++i) {
      characters += DrawCharacter(random, pool);
    }
    return characters;
  }
  // A key that is not `c`.
  static std::string Wrong(char c) { return c == 'x' ? "y" : "x"; }

  // The start times of the face's steps: its 40 Hz ticks.
  std::vector<double> FaceSteps() const {
    std::vector<double> steps;
    for (const ToneRecord& tone : h.box.tones()) {
      if (tone.hertz == 40) {
        steps.push_back(tone.start);
      }
    }
    return steps;
  }
  bool ShowsFaceAt(int box) const {
    const PathBox& place = kPath[box - 1];
    return h.box.TextAt(place.row, place.column - 1, 3) == " ☻ ";
  }
  bool Lost() const { return h.box.Shows("Y O U  L O S T"); }
  bool Won() const { return h.box.Shows("Y O U    W O N"); }
};

TEST_F(EscapeTest, TheTitleAsksAndHoldsTheMenuAndTheMazeAsPages) {
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_TRUE(h.box.Shows("Do you want to see the instructions? (Y or N)"));
  // The title names the page Esc opens: ESCAPE's own menu.
  ExpectText(21, 26, "[Esc] goes to the ESCAPE MENU");
  h.box.Type("x\x1b");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_EQ(Beeps(), 1);
  EXPECT_TRUE(h.box.Shows(kMenuMark)) << h.box.Dump();
  ExpectText(5, 31, "E S C A P E   M E N U");
  EXPECT_EQ(h.box.Row(1), std::string(80, ' '));
}

struct MenuCase {
  const char* name;
  const char* keys;  // after Esc at the title
  const char* shown;
  int beeps;
};

class EscapeMenu : public EscapeTest,
                   public ::testing::WithParamInterface<MenuCase> {};

TEST_P(EscapeMenu, KeysLeadToTheirPages) {
  h.box.Type(std::string("\x1b") + GetParam().keys);
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_TRUE(h.box.Shows(GetParam().shown)) << h.box.Dump();
  EXPECT_EQ(Beeps(), GetParam().beeps);
}

INSTANTIATE_TEST_SUITE_P(
    Escape,
    EscapeMenu,
    ::testing::Values(
        MenuCase{"OneChoosesTheCharacters", "1",
                 "Please select the characters you want displayed", 0},
        MenuCase{"TwoShowsTheInstructions", "2", "I N S T R U C T I O N S", 0},
        MenuCase{"OtherKeysBeep", "x9", "[1]   Play the game", 2}),
    CaseName());

TEST_F(EscapeTest, ThreeOrEscOnTheMenuReturnToTheGameMenu) {
  for (const char* keys : {"\x1b"
                           "3",
                           "\x1b\x1b"}) {
    testing::ProgramHarness harness;
    harness.box.Type(keys);
    const Outcome outcome = harness.RunGame(escape::Run);
    EXPECT_EQ(outcome.kind, Outcome::Kind::kHandOver);
    EXPECT_EQ(outcome.program, "arcadia");
  }
}

TEST_F(EscapeTest, TheInstructionsOpenInTheirWindowOverTheMaze) {
  h.box.Type("y");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  ExpectText(1, 28, "I N S T R U C T I O N S");
  EXPECT_EQ(Colour(1, 28), "14 on 0");
  ExpectText(8, 19, "╔");
  ExpectText(19, 61, "╝");
  ExpectText(10, 22, "Your goal is to ESCAPE the maze by    ");
  EXPECT_EQ(Colour(10, 22), "15 on 0");
  ExpectText(18, 33, "Press SPACEBAR");
  // The maze stands around the window.
  ExpectText(24, 70, "SAFETY");
}

// Each page by a text that only it shows, after `spaces` page waits.
struct InstructionCase {
  const char* name;
  int spaces;
  int row;
  const char* text;
  const char* box1_colour;  // box 1's centre: the face blinks on page 2
};

class InstructionPages : public EscapeTest,
                         public ::testing::WithParamInterface<InstructionCase> {
};

TEST_P(InstructionPages, FollowOneAnother) {
  h.box.Type("y" +
             std::string(static_cast<std::size_t>(GetParam().spaces), ' '));
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  ExpectText(GetParam().row, 22, GetParam().text);
  EXPECT_EQ(Colour(3, 5), GetParam().box1_colour);
}

INSTANTIATE_TEST_SUITE_P(
    Escape,
    InstructionPages,
    ::testing::Values(
        InstructionCase{"Page1", 0, 14,
                        "an error will back you up one box.    ", "7 on 1"},
        InstructionCase{"Page2", 1, 9, "In the upper left corner there is a   ",
                        "12 on 1 blink"},
        // The face is erased in the path's blue after page 2.
        InstructionCase{"Page3", 2, 16,
                        "each game.                            ", "0 on 1"},
        InstructionCase{"Page4", 3, 11, "   You can press [Esc] at any time",
                        "0 on 1"}),
    CaseName());

TEST_F(EscapeTest, TheInstructionsEndOnTheMenuPage) {
  h.box.Type("y    ");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_TRUE(h.box.Shows(kMenuMark)) << h.box.Dump();
}

TEST_F(EscapeTest, NumberKeysTurnTheKindsOnAndOff) {
  h.box.Type("n13423x");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_EQ(Colour(8, 25), "0 on 7");
  EXPECT_EQ(Colour(11, 25), "0 on 7");
  EXPECT_EQ(Colour(14, 25), "3 on 0");
  EXPECT_EQ(Colour(17, 25), "0 on 7");
  // Only the label changes colour.
  EXPECT_EQ(Colour(8, 28), "3 on 0");
  ExpectText(14, 25, "[3]   Numbers ");
  EXPECT_EQ(Beeps(), 1);
}

TEST_F(EscapeTest, EnterWithNoKindWarnsAndWaitsForAChoice) {
  h.box.Type("n\r");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_EQ(Beeps(), 1);
  // Shown for two seconds, then gone with a low tone.
  const auto& tones = h.box.tones();
  ASSERT_FALSE(tones.empty());
  EXPECT_EQ(tones.back().hertz, 100);
  EXPECT_NEAR(tones.back().start, 3 * kTick + 2 * kTick + 2, 1e-9);
  EXPECT_EQ(h.box.TextAt(21, 12, 55), std::string(55, ' '));
  EXPECT_FALSE(h.box.Shows("Now type the speed"));
}

TEST_F(EscapeTest, AnEmptySpeedAnswerIsRefusedAndAskedAgain) {
  h.box.Type("n1\r\r");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_EQ(Beeps(), 1);
  ExpectText(23, 26, "»»   ");
  ExpectText(20, 13,
             "Now type the speed at which the `face' will chase you...");
  EXPECT_FALSE(h.box.Shows(kBegin));
}

TEST_F(EscapeTest, TheSpeedFieldStopsAtTheEndOfItsRow) {
  h.box.Type("n1\r" + std::string(55, 'q'));
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  // Columns 31 to 80 take 50 characters; the other five beep.
  EXPECT_EQ(h.box.TextAt(23, 31, 50), std::string(50, 'q'));
  EXPECT_EQ(Beeps(), 5);
  // Nothing wrapped onto the next row or scrolled the page.
  EXPECT_EQ(h.box.Row(24), std::string(80, ' '));
  ExpectText(1, 6, "Please select the characters you want displayed");
  // The answer starts with Q: refused, and the row is emptied.
  h.box.Type("\r");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_EQ(Beeps(), 6);
  EXPECT_EQ(h.box.TextAt(23, 31, 50), std::string(50, ' '));
}

struct ChaseSpeedCase {
  const char* name;
  const char* answer;
  const char* label;
  double step;
};

class ChaseSpeed : public EscapeTest,
                   public ::testing::WithParamInterface<ChaseSpeedCase> {};

// With no key pressed the face steps on its own clock: each step comes the
// step time after the last one's tick.
TEST_P(ChaseSpeed, TheFaceStepsOnTimeWithNoKeyPressed) {
  h.box.Type(std::string("n1\r") + GetParam().answer + "\r ");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  const float step = static_cast<float>(GetParam().step);
  const std::vector<double> steps = FaceSteps();
  // Boxes 2, 3 and 4: the third step reaches the player.
  ASSERT_EQ(steps.size(), 3u);
  EXPECT_NEAR(steps[0], step, 1e-6);
  EXPECT_NEAR(steps[1], steps[0] + kTick + step, 1e-6);
  EXPECT_NEAR(steps[2], steps[1] + kTick + step, 1e-6);
  EXPECT_TRUE(Lost()) << h.box.Dump();
  ExpectText(25, 1, GetParam().label);
  EXPECT_EQ(Colour(25, 1), "4 on 1");
}

INSTANTIATE_TEST_SUITE_P(
    Escape,
    ChaseSpeed,
    ::testing::Values(ChaseSpeedCase{"Slow", "slow", "(Slow)", 1.0},
                      ChaseSpeedCase{"Medium", "Medium", "(Medium)", 0.8},
                      ChaseSpeedCase{"Fast", "f", "(Fast)", 0.6}),
    CaseName());

TEST_F(EscapeTest, TheChaseWaitsForTheSpaceBarAndIgnoresOtherKeys) {
  h.box.Type(std::string(kToSlowChase) + "xq");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  ExpectText(1, 27, kBegin);
  EXPECT_EQ(Beeps(), 0);
  EXPECT_TRUE(FaceSteps().empty());
  EXPECT_TRUE(ShowsFaceAt(1));
  EXPECT_EQ(Colour(3, 5), "0 on 4");
  ExpectText(3, 19, "◄─ THE FACE");
}

// The character the generator's fixed start gives first, typed at once,
// moves the player to box 5: the face needs a fourth step.
TEST_F(EscapeTest, TheFirstCharacterComesFromTheGeneratorsFixedStart) {
  h.box.Type(std::string(kToSlowChase) + " ");
  h.box.TypeAt(0.5, Upcoming(kLowerOnly, 1));
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_EQ(FaceSteps().size(), 4u);
  ExpectText(1, 27, std::string(26, ' '));
  EXPECT_EQ(h.box.TextAt(3, 19, 11), std::string(11, ' '));
  EXPECT_EQ(Colour(3, 19), "7 on 1");
}

// The catch rule, with the keys' times scripted against the face's steps
// at 1, 2.05 and 3.11 seconds (slow).
struct CatchCase {
  const char* name;
  std::vector<std::pair<double, bool>> keys;  // time, and whether right
  std::size_t steps;  // the face's steps up to the catch
};

class CatchRule : public EscapeTest,
                  public ::testing::WithParamInterface<CatchCase> {};

TEST_P(CatchRule, TheFaceCatchesOnlyWhenItStepsOntoThePlayer) {
  h.box.Type(std::string(kToSlowChase) + " ");
  const std::string upcoming = Upcoming(kLowerOnly, 40);
  std::size_t shown = 0;
  for (const auto& [at, right] : GetParam().keys) {
    const char c = upcoming[shown++];
    h.box.TypeAt(at, right ? std::string(1, c) : Wrong(c));
  }
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_TRUE(Lost()) << h.box.Dump();
  EXPECT_EQ(FaceSteps().size(), GetParam().steps);
}

INSTANTIATE_TEST_SUITE_P(
    Escape,
    CatchRule,
    ::testing::Values(
        CatchCase{"NoKey", {}, 3},
        // A wrong key at box 2 leaves the player there: caught at once.
        CatchCase{"WrongKeysToBoxTwo",
                  {{0.1, false}, {0.2, false}, {0.3, false}},
                  1},
        // Onto the face's box: not caught until the face steps again.
        CatchCase{"OntoTheFace", {{0.1, false}, {1.5, false}}, 2},
        // Two quick right keys there, before the step, save the player.
        CatchCase{"SavedFromTheFacesBox",
                  {{0.1, false}, {1.5, false}, {1.7, true}, {1.8, true}},
                  3},
        // A right key gains a step, so long as the face's step is not due.
        CatchCase{"ARightKeyInTime", {{3.0, true}}, 4}),
    CaseName());

TEST_F(EscapeTest, AKeyThatComesWithTheCatchingStepIsNeverUsed) {
  // The step times, from a chase with no key.
  std::vector<double> steps;
  {
    testing::ProgramHarness first;
    first.box.Type(std::string(kToSlowChase) + " ");
    first.RunGame(escape::Run);
    for (const ToneRecord& tone : first.box.tones()) {
      if (tone.hertz == 40) {
        steps.push_back(tone.start);
      }
    }
  }
  ASSERT_EQ(steps.size(), 3u);
  // The right key typed exactly when the third step is due: the step comes
  // first and catches the player on box 4.
  h.box.Type(std::string(kToSlowChase) + " ");
  h.box.TypeAt(steps[2], Upcoming(kLowerOnly, 1));
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_EQ(FaceSteps(), steps);
  EXPECT_TRUE(Lost());
}

TEST_F(EscapeTest, RightKeysDoNotDelayTheFace) {
  h.box.Type(std::string(kToSlowChase) + " ");
  const std::string upcoming = Upcoming(kLowerOnly, 20);
  // Twenty right keys, a tenth of a second apart.
  for (int i = 0; i < 20; ++i) {
    h.box.TypeAt(0.05 + 0.1 * i,
                 upcoming.substr(static_cast<std::size_t>(i), 1));
  }
  Run();
  const std::vector<double> steps = FaceSteps();
  ASSERT_GE(steps.size(), 2u);
  EXPECT_NEAR(steps[0], 1.0, 1e-6);
  EXPECT_NEAR(steps[1], 2.0 + kTick, 1e-6);
}

TEST_F(EscapeTest, TypedAtOnceThePlayerEscapesWithTheFaceStillAtHome) {
  h.box.Type(std::string(kToSlowChase) + " " + Upcoming(kLowerOnly, 31));
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_TRUE(Won()) << h.box.Dump();
  EXPECT_TRUE(FaceSteps().empty());
  ExpectText(kSafetyRow, kSafetyColumn, "WINNER");
  EXPECT_EQ(Colour(kSafetyRow, kSafetyColumn), "7 on 1 blink");
  // No run back: the 50 Hz tone alone, and the face blinking at home.
  ASSERT_FALSE(h.box.tones().empty());
  EXPECT_EQ(h.box.tones().back().hertz, 50);
  EXPECT_EQ(h.box.tones().back().ticks, 6);
  EXPECT_TRUE(ShowsFaceAt(1));
  EXPECT_EQ(Colour(3, 5), "0 on 4 blink");
  ExpectText(17, 20, "          ESC to return to menu          ");
  EXPECT_EQ(Colour(17, 20), "0 on 7");
}

TEST_F(EscapeTest, TheFaceRunsBackFromWhereItWasWhenThePlayerEscapes) {
  h.box.Type(std::string(kToSlowChase) + " ");
  const std::string upcoming = Upcoming(kLowerOnly, 31);
  // Spread over the first two steps: the face is at box 3 at the end.
  testing::TypeSpread(h.box, 0.1, 2.5, upcoming);
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_TRUE(Won()) << h.box.Dump();
  std::vector<double> run_back;
  for (const ToneRecord& tone : h.box.tones()) {
    if (tone.start > 2.4 && tone.hertz != 40) {
      run_back.push_back(tone.hertz);
    }
  }
  EXPECT_EQ(run_back, (std::vector<double>{100, 50, 50}));
  EXPECT_TRUE(ShowsFaceAt(1));
  EXPECT_EQ(h.box.TextAt(kPath[1].row, kPath[1].column - 1, 3), "███");
}

TEST_F(EscapeTest, TheLostFaceRunsOnToSafetyWithRisingTones) {
  h.box.Type(std::string(kToSlowChase) + " ");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  std::vector<double> after;
  for (const ToneRecord& tone : h.box.tones()) {
    if (tone.hertz != 40) {
      after.push_back(tone.hertz);
    }
  }
  // Five flashes, then two tones a box from box 4 to box 33, each pair 50
  // Hz higher.
  ASSERT_EQ(after.size(), 10u + 2u * 30u);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(after[2 * i], 300);
    EXPECT_EQ(after[2 * i + 1], 350);
  }
  EXPECT_EQ(after[10], 300);
  EXPECT_EQ(after[11], 400);
  EXPECT_EQ(after[12], 350);
  EXPECT_EQ(after.back(), 300 + 50 * 29 + 100);
  ExpectText(kSafetyRow, kSafetyColumn, "  ☻   ");
  EXPECT_EQ(Colour(kSafetyRow, kSafetyColumn + 2), "0 on 4 blink");
  const PathBox& last = kPath[kBoxes - 1];
  EXPECT_EQ(h.box.TextAt(last.row, last.column - 1, 3), "███");
  ExpectText(9, 19, "╔");
  ExpectText(17, 60, "╝");
  ExpectText(11, 20, "      ≡ ≡ ≡  Y O U  L O S T  ≡ ≡ ≡      ");
  EXPECT_EQ(Colour(11, 20), "0 on 4");
}

TEST_F(EscapeTest, EnterAfterAGamePlaysAgainWithTheSameChoices) {
  // The chase with no key is over long before the keys come.
  h.box.Type("n1\rm\r ");
  h.box.TypeAt(20, "x");
  h.box.TypeAt(21, "\r");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_EQ(Beeps(), 1);
  ExpectText(1, 27, kBegin);
  ExpectText(25, 1, "(Medium)");
  EXPECT_TRUE(ShowsFaceAt(1));
  EXPECT_FALSE(Lost());
}

TEST_F(EscapeTest, EscAfterAGameGoesToTheMenuPage) {
  h.box.Type(std::string(kToSlowChase) + " ");
  h.box.TypeAt(20, "\x1b");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_TRUE(h.box.Shows(kMenuMark)) << h.box.Dump();
  EXPECT_EQ(FaceSteps().size(), 3u);
}

TEST_F(EscapeTest, EscDuringTheChaseQuitsToTheMenuPage) {
  h.box.Type(std::string(kToSlowChase) + " ");
  h.box.TypeAt(1.5, "\x1b");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_TRUE(h.box.Shows(kMenuMark)) << h.box.Dump();
  EXPECT_EQ(FaceSteps().size(), 1u);
  EXPECT_FALSE(Lost());
}

TEST_F(EscapeTest, EscAtTheSpaceBarGoesToTheMenuPage) {
  h.box.Type(std::string(kToSlowChase) + "\x1b");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_TRUE(h.box.Shows(kMenuMark)) << h.box.Dump();
}

TEST_F(EscapeTest, TheSameChoicesGiveTheSameCharactersOnEveryStart) {
  // Whatever another program did with the generator first.
  h.machine.random.Seed(1234);
  h.box.Type(std::string(kToSlowChase) + " ");
  h.box.TypeAt(0.5, Upcoming(kLowerOnly, 1));
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_EQ(FaceSteps().size(), 4u);
}

}  // namespace
}  // namespace qw::escape
