// Whole games on the headless machine: the square choice, the sentence turn
// with its deadline, and how a game ends, in both programs' settings.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "support/case_names.h"
#include "support/machine_checks.h"
#include "tictactoe/settings.h"
#include "tictactoe/tictactoe.h"

namespace qw::tictactoe {
namespace {

using qw::testing::CaseName;
using qw::testing::PrintTo;

constexpr std::string_view kPlayerMark = "███";
constexpr std::string_view kZarkelMark = "╠═╣";

class GameTest : public ::testing::Test {
 protected:
  // The game played until it ends, or nothing when it waits for a key the
  // script does not have.
  std::optional<Result> Play(const Settings& settings = settings::kLesson6,
                             int level = 1,
                             std::string_view player = "Robin") {
    try {
      return PlayGame(box.machine, settings, player, level, sentences);
    } catch (const headless::ScriptEnded&) {
      return std::nullopt;
    }
  }

  // Keys that take `square` for the player: the square, Enter and the
  // sentence that comes up for it, typed at once.
  void Win(int square) {
    box.Type(std::to_string(square) + "\r" + std::string(upcoming.Next()));
  }
  // Keys that lose `square` to Zarkel: a wrong key and Enter at the score
  // card line.
  void Lose(int square) {
    upcoming.Next();
    box.Type(std::to_string(square) + "\r#\r");
  }

  std::string Text(int row, int column, std::string_view like) const {
    int cells = 0;
    for (char c : like) {
      cells += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    }
    return box.TextAt(row, column, cells);
  }
  std::string MarkOn(int square) const {
    return Text(PlaceOf(square).row, PlaceOf(square).column, kPlayerMark);
  }
  std::string Colour(int row, int column) const {
    return box.ColourAt(row, column);
  }
  int Beeps() const { return testing::ErrorBeeps(box); }

  headless::HeadlessMachine box;
  SentencePosition sentences;
  // The same list read ahead, to know which sentence each turn shows.
  SentencePosition upcoming;
};

TEST_F(GameTest, GameScreenAndLabels) {
  ASSERT_EQ(Play(), std::nullopt);
  EXPECT_EQ(Text(1, 10, "  T O U C H  *  T Y P I N G  *  T I C  *  T A C  "),
            "  T O U C H  *  T Y P I N G  *  T I C  *  T A C  ");
  EXPECT_EQ(Colour(1, 10), "0 on 7");
  EXPECT_EQ(Text(6, 31, "1   │   2   │   3"), "1   │   2   │   3");
  EXPECT_EQ(Text(12, 28, "───────┼───────┼───────"), "───────┼───────┼───────");
  EXPECT_EQ(Colour(14, 47), "6 on 0");
  EXPECT_EQ(Text(18, 15, "╠═╣ Zarkel The Computer"), "╠═╣ Zarkel The Computer");
  EXPECT_EQ(Text(18, 45, "███ Robin"), "███ Robin");
  EXPECT_EQ(Text(21, 21, "Select your square then press ENTER"),
            "Select your square then press ENTER");
  EXPECT_EQ(Colour(21, 21), "2 on 0");
  EXPECT_EQ(Text(25, 32, "Skill Level = 1 "), "Skill Level = 1 ");
  EXPECT_EQ(Colour(25, 32), "2 on 0");
  // Lesson 6 pauses before its first prompt; NOUGHTS does not.
  EXPECT_DOUBLE_EQ(box.machine.clock.Now(), 0.8);
}

TEST_F(GameTest, NoughtsLabelsAndPromptColour) {
  ASSERT_EQ(Play(settings::kNoughts, 4, "Ace"), std::nullopt);
  EXPECT_EQ(Text(18, 50, "███ Ace"), "███ Ace");
  EXPECT_EQ(Colour(21, 21), "7 on 0");
  EXPECT_EQ(Text(25, 32, "Skill Level = 4 "), "Skill Level = 4 ");
  EXPECT_DOUBLE_EQ(box.machine.clock.Now(), 0);
}

TEST_F(GameTest, ALongNameIsCutAtTheEndOfItsRow) {
  const std::string name(40, 'n');
  ASSERT_EQ(Play(settings::kLesson6, 1, name + "Z"), std::nullopt);
  // Column 45: the mark, a blank and 32 letters fill the row to column 80.
  EXPECT_EQ(Text(18, 45, "███ "), "███ ");
  EXPECT_EQ(box.TextAt(18, 49, 32), std::string(32, 'n'));
  // Nothing of the name spills onto row 19, whose rule starts at column 10.
  EXPECT_EQ(box.TextAt(19, 1, 9), std::string(9, ' '));
  EXPECT_FALSE(box.Shows("nZ"));
}

TEST_F(GameTest, SquareChoiceMovesTheAsteriskAndRefusesBadKeys) {
  box.Type("5");
  ASSERT_EQ(Play(), std::nullopt);
  EXPECT_EQ(box.TextAt(10, 39, 1), "*");
  EXPECT_EQ(Colour(10, 39), "15 on 0");

  // Another digit moves it and puts the first square's number back.
  box.Type("3");
  ASSERT_EQ(Play(), std::nullopt);
  EXPECT_EQ(box.TextAt(10, 38, 3), " 5 ");
  EXPECT_EQ(box.TextAt(6, 47, 1), "*");
}

// A machine whose backend keeps row 21 as it stood at every wait, so that a
// message shown only for a pause can be read.
class Row21Watch : public headless::HeadlessBackend {
 public:
  void Wait(double deadline,
            bool wake_on_key,
            const Screen& screen,
            KeyBuffer& keys) override {
    rows.push_back({screen.RowText(21), screen.At(21, 21).attribute});
    HeadlessBackend::Wait(deadline, wake_on_key, screen, keys);
  }
  struct Seen {
    std::string text;
    std::uint8_t attribute;
  };
  std::vector<Seen> rows;
};

struct RefusedCase {
  const char* name;
  const char* keys;  // after square 1 has been lost to Zarkel
  const char* message;
};

class RefusedKeys : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedKeys, BeepAndShowTheirMessageForASecond) {
  Row21Watch backend;
  headless::MemoryDisk disk;
  headless::CapturedPrinter printer;
  Machine machine(backend, disk, printer);
  SentencePosition sentences;
  const std::string keys = std::string("1\r#\r") + GetParam().keys;
  for (char key : keys) {
    backend.AddKey({static_cast<std::uint8_t>(key)}, std::nullopt);
  }
  EXPECT_THROW(PlayGame(machine, settings::kLesson6, "Robin", 1, sentences),
               headless::ScriptEnded);

  const std::string message = GetParam().message;
  const auto shown = std::find_if(
      backend.rows.begin(), backend.rows.end(), [&](const auto& seen) {
        return seen.text.substr(20, message.size()) == message;
      });
  ASSERT_NE(shown, backend.rows.end());
  EXPECT_EQ(shown->attribute, MakeAttribute(0, 7));
  // The error beep, then the message for a second, then the prompt again.
  const auto& tones = machine.speaker.timeline();
  ASSERT_GE(tones.size(), 2u);
  EXPECT_EQ(tones[tones.size() - 2].hertz, 300);
  EXPECT_EQ(tones.back().hertz, 100);
  const double beep_end = tones.back().start + 2 / kTicksPerSecond;
  EXPECT_NEAR(machine.clock.Now(), beep_end + 1, 1e-6);
  EXPECT_TRUE(machine.screen.RowText(21).substr(20).starts_with(
      "Select your square then press ENTER"));
}

INSTANTIATE_TEST_SUITE_P(
    Game,
    RefusedKeys,
    ::testing::Values(
        RefusedCase{"Letter", "x", " ------------ INVALID ENTRY ------------ "},
        RefusedCase{"Zero", "0", " ------------ INVALID ENTRY ------------ "},
        RefusedCase{"EnterAlone", "\r",
                    " ------------ INVALID ENTRY ------------ "},
        RefusedCase{"TakenSquare", "1",
                    " ----------- ALREADY SELECTED ------------ "}),
    CaseName());

TEST_F(GameTest, AfterARefusedKeyEnterCountsOnlyAfterADigit) {
  // 4 is pending when x is refused; Enter then is refused too, and the next
  // digit still puts the 4 back.
  box.Type("4x\r6");
  ASSERT_EQ(Play(), std::nullopt);
  EXPECT_EQ(Beeps(), 2);
  EXPECT_EQ(box.TextAt(10, 30, 3), " 4 ");
  EXPECT_EQ(box.TextAt(10, 47, 1), "*");
}

TEST_F(GameTest, EscAtTheSquarePromptAbandons) {
  box.Type("7\x1b");
  const auto result = Play();
  ASSERT_TRUE(result);
  EXPECT_EQ(result->kind, Result::Kind::kAbandoned);
}

TEST_F(GameTest, PlayerWinsAlongTheFirstLineInOrder) {
  Win(1);
  Win(2);
  Win(3);
  const auto result = Play();
  ASSERT_TRUE(result) << box.Dump();
  EXPECT_EQ(result->kind, Result::Kind::kPlayerWon);
  EXPECT_EQ(result->line, (Line{1, 2, 3}));
  for (int square : {1, 2, 3}) {
    EXPECT_EQ(MarkOn(square), kPlayerMark);
    EXPECT_EQ(Colour(PlaceOf(square).row, PlaceOf(square).column),
              "7 on 0 blink");
  }
  EXPECT_EQ(Text(20, 15, " * * * * *  CONGRATULATIONS!  YOU WON  * * * * * "),
            " * * * * *  CONGRATULATIONS!  YOU WON  * * * * * ");
  EXPECT_EQ(Colour(20, 15), "0 on 7");
  // The labels and the rule under them are gone.
  EXPECT_EQ(box.Row(18), std::string(80, ' '));
  EXPECT_EQ(box.Row(19), std::string(80, ' '));
  // Three times 500, 600, 500 Hz for 5 ticks.
  ASSERT_EQ(box.tones().size(), 9u);
  EXPECT_EQ(box.tones()[1].hertz, 600);
  EXPECT_EQ(box.tones()[1].ticks, 5);
}

TEST_F(GameTest, NoughtsNamesTheWinner) {
  Win(3);
  Win(5);
  Win(7);
  const auto result = Play(settings::kNoughts, 9, "Ace");
  ASSERT_TRUE(result);
  EXPECT_EQ(result->line, (Line{3, 5, 7}));
  const std::string message =
      " * * * * *  Congratulations Ace, YOU WON  * * * * * ";
  EXPECT_EQ(Text(20, 12, message), message);
  EXPECT_EQ(Colour(20, 12), "14 on 1");
}

TEST_F(GameTest, ZarkelOnOneFiveNineAfterThreeSquaresHasWon) {
  // Every line holds a square of Zarkel's, but Zarkel also holds 1-5-9: the
  // win check comes first, so it is Zarkel's win, never the cannot-win end.
  Lose(1);
  Lose(5);
  Lose(9);
  const auto result = Play();
  ASSERT_TRUE(result);
  EXPECT_EQ(result->kind, Result::Kind::kZarkelWon);
  EXPECT_EQ(result->line, (Line{1, 5, 9}));
  EXPECT_FALSE(box.Shows("YOU CAN'T WIN THIS GAME"));
}

TEST_F(GameTest, AfterThreeSquaresWithALineOpenTheGameGoesOn) {
  // Zarkel on 1, 5 and 6 leaves 7-8-9 open.
  Lose(1);
  Lose(5);
  Lose(6);
  ASSERT_EQ(Play(), std::nullopt);
  EXPECT_EQ(Text(21, 21, "Select your square then press ENTER"),
            "Select your square then press ENTER");
  EXPECT_FALSE(box.Shows("YOU CAN'T WIN THIS GAME"));
}

TEST_F(GameTest, CannotWinOnceTheFourthSquareBlocksTheLastLine) {
  // Zarkel on 1, 5, 6 and 8: every line is blocked, none is Zarkel's.
  Lose(1);
  Lose(5);
  Lose(6);
  Lose(8);
  const auto result = Play();
  ASSERT_TRUE(result);
  EXPECT_EQ(result->kind, Result::Kind::kCannotWin);
  const std::string message = "       YOU CAN'T WIN THIS GAME      ";
  EXPECT_EQ(Text(21, 22, message), message);
  EXPECT_EQ(Colour(21, 22), "0 on 7");
  // The board stays as played: no blinking line, the labels kept.
  EXPECT_EQ(Colour(14, 38), "15 on 0");
  EXPECT_EQ(Text(18, 15, "╠═╣ Zarkel The Computer"), "╠═╣ Zarkel The Computer");
}

TEST_F(GameTest, AWinOnTheLastSquareIsAWin) {
  // Player 1, 2, 5; Zarkel 3, 4, 6, 7, 8: only 1-5-9 is open, and 9 wins.
  Win(1);
  Win(2);
  Lose(3);
  Lose(4);
  Win(5);
  Lose(6);
  Lose(7);
  Lose(8);
  Win(9);
  const auto result = Play();
  ASSERT_TRUE(result);
  EXPECT_EQ(result->kind, Result::Kind::kPlayerWon);
  EXPECT_EQ(result->line, (Line{1, 5, 9}));
}

TEST_F(GameTest, ZarkelCompletingALineWinsEvenWithEveryLineBlocked) {
  // After 2 (player), 1 and 5 (Zarkel), Zarkel's 9 is a line on the fourth
  // square, and every line holds a square of Zarkel's.
  Win(2);
  Lose(1);
  Lose(5);
  Lose(9);
  const auto result = Play();
  ASSERT_TRUE(result);
  EXPECT_EQ(result->kind, Result::Kind::kZarkelWon);
  EXPECT_EQ(result->line, (Line{1, 5, 9}));
  const std::string message = "SORRY.... ZARKEL THE COMPUTER IS A WINNER!";
  EXPECT_EQ(Text(20, 19, message), message);
  EXPECT_EQ(Colour(20, 19), "7 on 0");
  EXPECT_FALSE(box.Shows("YOU CAN'T WIN THIS GAME"));
  EXPECT_EQ(Text(10, 38, kZarkelMark), kZarkelMark);
  // Colour 23: light grey, blinking.
  EXPECT_EQ(Colour(10, 38), "7 on 0 blink");
}

// A level-3 game whose first sentence is "Corporate policy is law." (24
// characters, 6.96 seconds): the square at once, the first key at 2 seconds
// and the last at `last`.
class Deadline : public GameTest, public ::testing::WithParamInterface<double> {
 protected:
  std::optional<Result> PlayCorporatePolicy(double last) {
    sentences.Next();
    sentences.Next();
    const std::string sentence = "Corporate policy is law.";
    box.Type("5\r");
    box.TypeAt(2.0, sentence.substr(0, 1));
    for (std::size_t i = 1; i + 1 < sentence.size(); ++i) {
      box.TypeAt(2.0 + 0.25 * static_cast<double>(i), sentence.substr(i, 1));
    }
    box.TypeAt(last, sentence.substr(sentence.size() - 1));
    return Play(settings::kLesson6, 3);
  }
};

TEST_F(Deadline, AKeyJustBeforeTheDeadlinePasses) {
  ASSERT_EQ(PlayCorporatePolicy(2.0 + 6.95), std::nullopt);
  EXPECT_EQ(MarkOn(5), kPlayerMark) << box.Dump();
  EXPECT_FALSE(box.Shows("Out Of Time!"));
}

TEST_F(Deadline, AKeyJustAfterTheDeadlineIsOutOfTime) {
  ASSERT_EQ(PlayCorporatePolicy(2.0 + 6.97), std::nullopt);
  EXPECT_EQ(Text(24, 34, "Out Of Time!  "), "Out Of Time!  ") << box.Dump();
  EXPECT_EQ(Colour(24, 34), "15 on 0");
  // The turn ended at the deadline, before the late key came: the lost-turn
  // sound starts then.
  ASSERT_FALSE(box.tones().empty());
  EXPECT_NEAR(box.tones().front().start, 2.0 + 6.96, 0.001);
  EXPECT_EQ(Text(25, 23, "Press ENTER to mark score card..."),
            "Press ENTER to mark score card...");
  EXPECT_EQ(Colour(25, 23), "6 on 0");
}

TEST_F(Deadline, AKeyTypedInTimeButTakenLateIsOutOfTime) {
  // The whole sentence typed ahead during the 0.8 s pause is taken only
  // after the deadline when the first key waits until 10 seconds.
  sentences.Next();
  sentences.Next();
  box.Type("5\r");
  box.TypeAt(2.0, "C");
  box.TypeAt(8.0, "orporate policy is law");
  box.TypeAt(9.5, ".");
  ASSERT_EQ(Play(settings::kLesson6, 3), std::nullopt);
  EXPECT_TRUE(box.Shows("Out Of Time!")) << box.Dump();
}

TEST_F(GameTest, NoughtsWrongFirstKeyOnlyBeepsAndTheTimeRunsFromTheRightOne) {
  // Level 9 allows 0.11 s a character: 43 characters in 4.73 s. The wrong
  // key at 1 s beeps; the right one comes 30 s later and the rest, a key
  // every 0.1 s, inside the time allowed from it.
  const std::string sentence(upcoming.Next());
  box.Type("1\r");
  box.TypeAt(1.0, "x");
  box.TypeAt(31.0, sentence.substr(0, 1));
  for (std::size_t i = 1; i < sentence.size(); ++i) {
    box.TypeAt(31.0 + 0.1 * static_cast<double>(i), sentence.substr(i, 1));
  }
  ASSERT_EQ(Play(settings::kNoughts, 9), std::nullopt);
  EXPECT_EQ(Beeps(), 1);
  EXPECT_FALSE(box.Shows("Incorrect key!"));
  EXPECT_FALSE(box.Shows("Out Of Time!"));
  EXPECT_EQ(MarkOn(1), kPlayerMark) << box.Dump();
}

TEST_F(GameTest, NoughtsEscAsTheFirstKeyAbandons) {
  box.Type("1\r\x1b");
  const auto result = Play(settings::kNoughts, 5);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->kind, Result::Kind::kAbandoned);
}

TEST_F(GameTest, Lesson6EscAsTheFirstKeyIsAnIncorrectKey) {
  box.Type("5\r\x1b");
  ASSERT_EQ(Play(), std::nullopt);
  EXPECT_EQ(Text(24, 32, "Incorrect key! "), "Incorrect key! ") << box.Dump();
  EXPECT_EQ(Colour(24, 32), "15 on 0");
  // The Esc stands where it was typed, in bright white.
  EXPECT_EQ(box.machine.screen.At(22, 13).code, 27);
  EXPECT_EQ(Colour(22, 13), "15 on 0");
  EXPECT_EQ(Text(25, 23, "Press ENTER to mark score card..."),
            "Press ENTER to mark score card...");
  EXPECT_EQ(Colour(25, 23), "6 on 0");
  EXPECT_EQ(Beeps(), 0);
}

TEST_F(GameTest, Lesson6EscAsTheFirstKeyLosesTheSquare) {
  // Keys other than Enter at the score card line are ignored without a beep.
  box.Type("5\r\x1bx\r");
  ASSERT_EQ(Play(), std::nullopt);
  EXPECT_EQ(Beeps(), 0);
  EXPECT_EQ(Text(10, 38, kZarkelMark), kZarkelMark) << box.Dump();
  EXPECT_EQ(Colour(10, 38), "15 on 0");
  EXPECT_EQ(box.Row(22), std::string(80, ' '));
  EXPECT_EQ(box.Row(24), std::string(80, ' '));
  // The lost-turn sound: 300, 325, 300, 325, 300 Hz.
  std::vector<double> hertz;
  for (const ToneRecord& tone : box.tones()) {
    hertz.push_back(tone.hertz);
  }
  EXPECT_EQ(hertz, (std::vector<double>{300, 325, 300, 325, 300}));
}

TEST_F(GameTest, NoughtsWrongKeyColours) {
  const std::string sentence(upcoming.Next());
  box.Type("5\r" + sentence.substr(0, 3) + "#");
  ASSERT_EQ(Play(settings::kNoughts, 5), std::nullopt);
  EXPECT_EQ(box.TextAt(22, 16, 1), "#");
  EXPECT_EQ(Colour(22, 16), "14 on 0");
  EXPECT_EQ(Colour(24, 32), "6 on 0");
  EXPECT_EQ(Colour(25, 23), "7 on 0");
}

TEST_F(GameTest, NoughtsMarksALostTurnInTheColourOfItsLoss) {
  // Light grey after a wrong key, bright white after running out of time.
  // The first turn's sentence begins with M, the second's with T.
  box.Type("5\rM#\r");
  box.Type("1\r");
  box.TypeAt(5.0, "T");
  box.TypeAt(60.0, "\r");
  ASSERT_EQ(Play(settings::kNoughts, 5), std::nullopt);
  EXPECT_EQ(Text(10, 38, kZarkelMark), kZarkelMark) << box.Dump();
  EXPECT_EQ(Colour(10, 38), "7 on 0");
  EXPECT_EQ(Text(6, 30, kZarkelMark), kZarkelMark);
  EXPECT_EQ(Colour(6, 30), "15 on 0");
}

TEST_F(GameTest, SentencesGoOnFromGameToGame) {
  Win(1);
  box.Type("\x1b");
  ASSERT_TRUE(Play());
  // The next game's first sentence is the second of the list.
  box.Type("1\r");
  ASSERT_EQ(Play(), std::nullopt);
  EXPECT_EQ(box.TextAt(21, 13, static_cast<int>(kSentenceList[1].size())),
            kSentenceList[1]);
  EXPECT_EQ(Colour(21, 13), "14 on 0");
}

}  // namespace
}  // namespace qw::tictactoe
