/*
 * Runs the arcadia menu against the fixture's harness and checks what it draws, sounds and hands
 * back. Each test first queues its keys, or sets the list of programs, then calls Run() once, and
 * only afterwards reads the outcome, the screen and the recorded tones. The two parameterized
 * suites share the plain fixture, so that one body serves each game key and each scan code.
 */
#include "arcadia/arcadia.h"

#include <gtest/gtest.h>

#include "support/case_names.h"
#include "support/program_test.h"

namespace qw::arcadia {
namespace {

using qw::testing::CaseName;
using qw::testing::Outcome;
using qw::testing::PrintTo;
using Kind = Outcome::Kind;

class ArcadiaTest : public testing::ProgramTest {
 protected:
  Outcome Run() { return h.RunGame(arcadia::Run); }
  // The clicks: 75 Hz for one tick each.
  std::vector<double> ClickTimes() const {
    std::vector<double> times;
    for (const ToneRecord& tone : h.box.tones()) {
      // Pitch and length must both match, so that a tone of another kind is not counted as a
      // click; the times keep the order of the recording.
      if (tone.hertz == 75 && tone.ticks == 1) {
        times.push_back(tone.start);
      }
    }
    return times;
  }
};

TEST_F(ArcadiaTest, ThePictureThenTheTitleThenTheItemsOneByOneWithClicks) {
  // No key is queued, so the run stops where the menu waits for one, and the finished screen can
  // be examined.
  EXPECT_EQ(Run().kind, Kind::kWaitingForKey);
  ExpectText(5, 34, "T Y P I N G   G A M E S");
  ExpectText(1, 68, "Quillowick");
  EXPECT_EQ(Colour(1, 68), "5 on 0");
  const struct {
    int row;
    int column;
    const char* text;
  } kItems[] = {
      {10, 30, " 1 "},
      {14, 30, " 2 "},
      {18, 30, " 3 "},
      {23, 15, " Press the number of your choice (or Esc to quit to DOS) "},
  };
  for (const auto& item : kItems) {
    ExpectText(item.row, item.column, item.text);
    EXPECT_EQ(Colour(item.row, item.column), "0 on 7") << item.text;
  }
  EXPECT_FALSE(h.machine.screen.cursor_visible());
  EXPECT_EQ(h.machine.screen.border(), 0);
  // A second's pause, then a click every 0.3 second and a tick.
  const std::vector<double> clicks = ClickTimes();
  // A fatal check, because clicks[0] below needs an entry: one click for each of the four items in
  // kItems.
  ASSERT_EQ(clicks.size(), 4u);
  // The second's pause plus the first 0.3 second: 1.0 + 0.3 = 1.3.
  EXPECT_NEAR(clicks[0], 1.3, 1e-9);
  for (std::size_t i = 1; i < clicks.size(); ++i) {
    EXPECT_NEAR(clicks[i] - clicks[i - 1], 0.3 + 1 / kTicksPerSecond, 1e-9);
  }
  EXPECT_EQ(Beeps(), 0);
}

struct GameCase {
  const char* name;
  const char* key;
  const char* program;
};

class ArcadiaGameTest : public ArcadiaTest,
                        public ::testing::WithParamInterface<GameCase> {};

TEST_P(ArcadiaGameTest, ItsNumberStartsTheGameInArcadiasPlace) {
  h.box.Type(GetParam().key);
  const Outcome outcome = Run();
  EXPECT_EQ(outcome.kind, Kind::kHandOver);
  EXPECT_EQ(outcome.program, GetParam().program);
  ExpectText(10, 31, "One Moment Please...");
  EXPECT_EQ(Colour(10, 31), "3 on 0");
  // Nothing else is left on the screen.
  EXPECT_EQ(h.box.Row(1), std::string(80, ' '));
  EXPECT_EQ(Beeps(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Games,
    ArcadiaGameTest,
    ::testing::Values(GameCase{"Rapido", "1", "rapido.ovl"},
                      GameCase{"Noughts", "2", "noughts.ovl"},
                      GameCase{"Escape", "3", "escape.ovl"}),
    CaseName());

TEST_F(ArcadiaTest, KeysTypedWhileTheItemsAppearChooseNothing) {
  h.box.TypeAt(0.5, "1");
  // Still too early: the fourth click comes no sooner than 1.3 + 3 * 0.3 = 2.2 seconds, so the
  // items are not all shown at 2.0.
  h.box.TypeAt(2.0, "2");
  h.box.Type("3");
  const Outcome outcome = Run();
  EXPECT_EQ(outcome.kind, Kind::kHandOver);
  EXPECT_EQ(outcome.program, "escape.ovl");
  EXPECT_EQ(Beeps(), 0);
}

TEST_F(ArcadiaTest, EveryOtherKeyBeepsAndAnExtendedKeyBeepsForEachCharacter) {
  // "0", "4", "9", a letter, Enter, a blank: six beeps; the up arrow, two.
  h.box.Type("049a\r ");
  h.box.PressExtended(kScanUp);
  h.box.Type("2");
  const Outcome outcome = Run();
  EXPECT_EQ(outcome.kind, Kind::kHandOver);
  EXPECT_EQ(outcome.program, "noughts.ovl");
  // 6 + 2 = 8, so the "2" that chooses the game adds no beep.
  EXPECT_EQ(Beeps(), 8);
}

// Alt and a key arrive as an extended key whose scan code may be the code
// of a digit: Alt-B 48, Alt-N 49, Alt-M 50, Alt-, 51.
class ArcadiaAltKeyTest : public ArcadiaTest,
                          public ::testing::WithParamInterface<int> {};

TEST_P(ArcadiaAltKeyTest, AnAltKeyBeepsForEachCharacterAndStartsNoGame) {
  h.box.PressExtended(GetParam());
  // Ends the run after the extended key. The outcome alone would not show that scan code 27 was
  // refused as Esc; the two beeps do.
  h.box.Type("\x1b");
  EXPECT_EQ(Run().kind, Kind::kEnded);
  EXPECT_EQ(Beeps(), 2);
}

INSTANTIATE_TEST_SUITE_P(ScanCodes,
                         ArcadiaAltKeyTest,
                         ::testing::Values(48, 49, 50, 51, 27));

TEST_F(ArcadiaTest, EscClearsTheScreenAndEndsAtOnce) {
  h.box.Type("\x1b");
  EXPECT_EQ(Run().kind, Kind::kEnded);
  for (int row = 1; row <= kRows; ++row) {
    EXPECT_EQ(h.box.Row(row), std::string(80, ' ')) << "row " << row;
  }
  EXPECT_EQ(Beeps(), 0);
}

TEST_F(ArcadiaTest, AGameThisBuildLacksIsReportedForTheRunnersPage) {
  // NOUGHTS is left out, so key 2 is a valid choice with nothing to start; the outcome still names
  // the program wanted.
  h.programs = {"RAPIDO", "ARCADIA"};
  h.box.Type("2");
  const Outcome outcome = Run();
  EXPECT_EQ(outcome.kind, Kind::kProgramMissing);
  EXPECT_EQ(outcome.program, "noughts.ovl");
}

}  // namespace
}  // namespace qw::arcadia
