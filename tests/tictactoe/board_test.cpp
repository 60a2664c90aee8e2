// The board, the sentence list and the time allowed, without a screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "platform/headless/headless.h"
#include "support/case_names.h"
#include "tictactoe/tictactoe.h"

namespace qw::tictactoe {
namespace {

using qw::testing::CaseName;
using qw::testing::PrintTo;

// The player's squares go down first and then Zarkel's, with no alternation of turns, so a test
// can stand on a position no game would reach, such as Zarkel on three squares and the player on
// none.
Board With(std::initializer_list<int> player,
           std::initializer_list<int> zarkel) {
  Board board;
  for (int square : player) {
    board.Take(square, Side::kPlayer);
  }
  for (int square : zarkel) {
    board.Take(square, Side::kZarkel);
  }
  return board;
}

struct WinCase {
  const char* name;
  std::vector<int> player;
  // std::nullopt means that the squares hold no complete line.
  std::optional<Line> line;
};

class WinLines : public ::testing::TestWithParam<WinCase> {};

// Only the player takes squares here, so the second check shows that a line counts for the side
// that holds it and not for the other.
TEST_P(WinLines, TheFirstLineInOrderWins) {
  Board board;
  for (int square : GetParam().player) {
    board.Take(square, Side::kPlayer);
  }
  EXPECT_EQ(board.WinFor(Side::kPlayer), GetParam().line);
  EXPECT_EQ(board.WinFor(Side::kZarkel), std::nullopt);
}

// The cases with two lines pin the order of checking: rows before columns, columns before
// diagonals, falling before rising. For example 1, 4, 7, 8, 9 holds both 1-4-7 and 7-8-9, and the
// bottom row must be the one returned.
INSTANTIATE_TEST_SUITE_P(
    Board,
    WinLines,
    ::testing::Values(
        WinCase{"TopRow", {1, 2, 3}, Line{1, 2, 3}},
        WinCase{"MiddleRow", {4, 5, 6}, Line{4, 5, 6}},
        WinCase{"BottomRow", {7, 8, 9}, Line{7, 8, 9}},
        WinCase{"LeftColumn", {1, 4, 7}, Line{1, 4, 7}},
        WinCase{"MiddleColumn", {2, 5, 8}, Line{2, 5, 8}},
        WinCase{"RightColumn", {3, 6, 9}, Line{3, 6, 9}},
        WinCase{"FallingDiagonal", {1, 5, 9}, Line{1, 5, 9}},
        WinCase{"RisingDiagonal", {3, 5, 7}, Line{3, 5, 7}},
        // Two lines at once: the one checked first is the winning line.
        WinCase{"RowBeforeColumn", {1, 2, 3, 4, 7}, Line{1, 2, 3}},
        WinCase{"BottomRowBeforeLeftColumn", {1, 4, 7, 8, 9}, Line{7, 8, 9}},
        WinCase{"ColumnBeforeDiagonal", {3, 6, 9, 5, 1}, Line{3, 6, 9}},
        WinCase{"FallingBeforeRisingDiagonal", {1, 3, 5, 7, 9}, Line{1, 5, 9}},
        WinCase{"MiddleRowBeforeEverythingThroughFive",
                {2, 4, 5, 6, 8},
                Line{4, 5, 6}},
        WinCase{"TwoInARow", {1, 2}, std::nullopt},
        WinCase{"Corners", {1, 3, 7, 9}, std::nullopt}),
    CaseName());

// Square 1 blocks 1-2-3, 1-4-7 and 1-5-9; 5 adds 4-5-6, 2-5-8 and 3-5-7; 9 adds 7-8-9 and 3-6-9.
TEST(Board, EveryLineBlockedWantsZarkelOnEachLine) {
  // Zarkel on 1, 5 and 9 touches all eight lines.
  EXPECT_TRUE(With({}, {1, 5, 9}).EveryLineBlocked());
  // Without 9, the line 7-8-9 is still open.
  EXPECT_FALSE(With({7, 8}, {1, 5}).EveryLineBlocked());
  EXPECT_FALSE(With({}, {}).EveryLineBlocked());
  // The player's squares never block.
  EXPECT_FALSE(With({1, 5, 9, 2, 4}, {}).EveryLineBlocked());
}

TEST(Board, SquaresStandInThreeRowsOfThree) {
  // Rows lie 4 apart and columns 8 apart, numbered from the top left. Square 6 is entry 5: second
  // row, third column, so row 6 + 4 = 10 and column 30 + 16 = 46.
  const std::vector<std::pair<int, int>> places = {
      {6, 30},  {6, 38},  {6, 46},  {10, 30}, {10, 38},
      {10, 46}, {14, 30}, {14, 38}, {14, 46}};
  for (int square = 1; square <= 9; ++square) {
    EXPECT_EQ(PlaceOf(square).row, places[square - 1].first) << square;
    EXPECT_EQ(PlaceOf(square).column, places[square - 1].second) << square;
  }
}

TEST(Sentences, TwentyThreeSentencesThenTheMarker) {
  EXPECT_EQ(kSentenceList.back(), kEndOfText);
  EXPECT_EQ(kSentenceList[3].size(), 40u);
  EXPECT_TRUE(kSentenceList[3].starts_with("Mr. and Mrs. "));
  EXPECT_EQ(kSentenceList[2], "Corporate policy is law.");
  // The bound i + 1 stops one short of the end, so the marker itself is left out of the checks.
  for (std::size_t i = 0; i + 1 < kSentenceList.size(); ++i) {
    EXPECT_NE(kSentenceList[i], kEndOfText);
    // The sentence line "»» " from column 10 fits on its row.
    EXPECT_LE(9 + 3 + kSentenceList[i].size(), 80u) << kSentenceList[i];
  }
}

TEST(Sentences, NextWrapsPastTheMarkerWithoutShowingIt) {
  SentencePosition sentences;
  for (std::size_t i = 0; i + 1 < kSentenceList.size(); ++i) {
    EXPECT_EQ(sentences.Next(), kSentenceList[i]);
  }
  // After the last sentence the position rests on the marker, entry 23. It is the following Next
  // that passes over it and returns the first sentence.
  EXPECT_EQ(sentences.index(), 23);
  EXPECT_EQ(sentences.Next(), kSentenceList[0]);
  EXPECT_EQ(sentences.Next(), kSentenceList[1]);
}

// Step counts the marker as a place like any other, whereas Next never returns it. The cycle for
// steps is therefore 24 long, though there are 23 sentences.
TEST(Sentences, TheMarkerTakesAStepOfTheRandomStart) {
  SentencePosition sentences;
  for (int i = 0; i < 23; ++i) {
    sentences.Step();
  }
  EXPECT_EQ(sentences.index(), 23);
  // Reading the marker goes back to the start: 24 steps in all come round.
  sentences.Step();
  EXPECT_EQ(sentences.index(), 0);
  EXPECT_EQ(sentences.Next(), kSentenceList[0]);
}

TEST(Sentences, RandomStartFollowsTheSecondsOfTheTimeOfDay) {
  // The seed is the seconds of the minute: the same seconds in another hour
  // give the same start, and every start is 1 to 20 steps on.
  std::vector<int> starts;
  for (double hour : {9.0, 15.0}) {
    for (int second = 0; second < 60; ++second) {
      headless::HeadlessMachine box;
      box.backend.start_of_day = hour * 3600 + 17 * 60 + second + 0.4;
      // Each pass needs a new position, because RandomStart moves on from the current index and
      // the steps of earlier passes would add up.
      SentencePosition sentences;
      RandomStart(box.machine, sentences);
      EXPECT_GE(sentences.index(), 1);
      EXPECT_LE(sentences.index(), 20);
      starts.push_back(sentences.index());
    }
  }
  // Entries 0 to 59 come from the first hour and 60 to 119 from the second, so entries 60 apart
  // share the same second.
  EXPECT_TRUE(
      std::equal(starts.begin(), starts.begin() + 60, starts.begin() + 60));
  // A start that ignored the seconds would pass the checks above; this one asks for at least six
  // different values.
  EXPECT_GT(std::set<int>(starts.begin(), starts.end()).size(), 5u);
}

// Both machines keep the same default time of day, so both draw the same number of steps and the
// fresh index tells what that number was.
TEST(Sentences, RandomStartStepsOnFromWhereThePositionStands) {
  headless::HeadlessMachine first;
  SentencePosition fresh;
  RandomStart(first.machine, fresh);
  headless::HeadlessMachine second;
  SentencePosition far_on;
  for (int i = 0; i < 22; ++i) {
    far_on.Step();
  }
  RandomStart(second.machine, far_on);
  // 22 steps, then the same count again, the marker at 23 taking one.
  EXPECT_EQ(far_on.index(), (22 + fresh.index()) % 24);
}

struct AllowanceCase {
  const char* name;
  int characters;
  int level;
  float seconds;
};

class TimeAllowance : public ::testing::TestWithParam<AllowanceCase> {};

// The expected values follow (0.38 - 0.03 * level) seconds for each character: level 3 gives 0.29,
// and 24 characters give 6.96. The tolerance absorbs float rounding.
TEST_P(TimeAllowance, ByCharacterAndLevel) {
  EXPECT_NEAR(TimeAllowed(GetParam().characters, GetParam().level),
              GetParam().seconds, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(
    Sentences,
    TimeAllowance,
    ::testing::Values(AllowanceCase{"Level1", 1, 1, 0.35f},
                      AllowanceCase{"Level5", 1, 5, 0.23f},
                      AllowanceCase{"Level9", 1, 9, 0.11f},
                      AllowanceCase{"Level3Of24Characters", 24, 3, 6.96f},
                      AllowanceCase{"Level1Of59Characters", 59, 1, 20.65f}),
    CaseName());

}  // namespace
}  // namespace qw::tictactoe
