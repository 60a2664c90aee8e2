/*
 * Checks the top-ten lists as plain data, with no screen or disk. OfferScore is given a list, a
 * player and a score, and both its answer and the changed list are compared. LinesOf and
 * ListsFromLines are checked as a pair, by writing three lists to thirty lines and reading them
 * back. Damaged lines are then read to show that a bad one costs only its own place, while the
 * places after it keep their level.
 */
#include "rapido/top_ten.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/case_names.h"

namespace qw::rapido {
namespace {

using qw::testing::CaseName;
using qw::testing::PrintTo;

// A list from its first places; the rest are free.
List ListOf(const std::vector<Place>& places) {
  // The braces set each place to an empty name and a score of 0, which is what a free place is. At
  // most kRanks places may be passed in.
  List list{};
  for (std::size_t i = 0; i < places.size(); ++i) {
    list[i] = places[i];
  }
  return list;
}

// A full list of ties, P1 to P10, in which only the rule for equal scores decides what happens.
List AllScoring(float score) {
  List list{};
  for (int rank = 1; rank <= kRanks; ++rank) {
    list[rank - 1] = {"P" + std::to_string(rank), score};
  }
  return list;
}

// Used in the failure messages, so that a mismatch shows the whole list with its scores.
std::string Describe(const List& list) {
  std::string text;
  for (const Place& place : list) {
    text += "[" + place.name + " " + std::to_string(place.score) + "]";
  }
  return text;
}

struct OfferCase {
  const char* name;
  List before;
  const char* player;
  float score;
  // The value OfferScore must return. It is true for an equal score written over the player's own
  // entry, although the list then looks the same as before.
  bool adjusted;
  List after;
};

class OfferScoreTest : public ::testing::TestWithParam<OfferCase> {};

TEST_P(OfferScoreTest, TheListAfterTheOffer) {
  const OfferCase& c = GetParam();
  List list = c.before;
  // The offer changes the list in place, so the call has to come before the comparison below.
  EXPECT_EQ(OfferScore(list, c.player, c.score), c.adjusted);
  EXPECT_EQ(list, c.after) << Describe(list);
}

List TenWithNewAtTen() {
  List list = AllScoring(25);
  // The newcomer takes the place of P10. It ties with the nine others and climbs past none of
  // them.
  list[kRanks - 1] = {"Zed", 25};
  return list;
}

// A new name enters when its score at least equals rank ten's: 25 against 25 gets in, 24.5 does
// not. It then rises past lower scores only. A player already listed keeps one entry, which a
// lower score leaves alone and an equal or higher one replaces.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    OfferScoreTest,
    ::testing::Values(
        OfferCase{"FirstScoreOfAnEmptyListGoesToRankOne", List{}, "Ace", 20,
                  true, ListOf({{"Ace", 20}})},
        OfferCase{"AScoreOfZeroStaysAtRankTen", List{}, "Ace", 0, true,
                  [] {
                    List list{};
                    // A score of 0 equals the free place at rank ten and so replaces it, but the
                    // nine free places above are equal too, and it stays at the bottom.
                    list[kRanks - 1] = {"Ace", 0};
                    return list;
                  }()},
        OfferCase{"ANegativeScoreNeverEntersWhileRankTenHoldsZero", List{},
                  "Ace", -3, false, List{}},
        OfferCase{"ALowerSecondScoreLeavesTheFirst",
                  ListOf({{"Ace", 30}, {"Bob", 10}}), "Ace", 20, false,
                  ListOf({{"Ace", 30}, {"Bob", 10}})},
        OfferCase{"AnEqualScoreIsWrittenOverTheOwnEntry", ListOf({{"Ace", 30}}),
                  "Ace", 30, true, ListOf({{"Ace", 30}})},
        OfferCase{"AHigherScoreMovesTheOwnEntryUp",
                  ListOf({{"Bob", 40}, {"Ace", 30}, {"Cy", 5}}), "Ace", 45,
                  true, ListOf({{"Ace", 45}, {"Bob", 40}, {"Cy", 5}})},
        OfferCase{"ANewNameTyingTenEqualScoresTakesRankTenAndStays",
                  AllScoring(25), "Zed", 25, true, TenWithNewAtTen()},
        OfferCase{"BelowRankTenOfAFullListChangesNothing", AllScoring(25),
                  "Zed", 24.5f, false, AllScoring(25)},
        OfferCase{"NamesAreComparedExactly", ListOf({{"ace", 30}}), "Ace", 35,
                  true, ListOf({{"Ace", 35}, {"ace", 30}})},
        OfferCase{"AnEntryNeverPassesAnEqualScore",
                  ListOf({{"Bob", 30}, {"Cy", 20}}), "Dee", 30, true,
                  ListOf({{"Bob", 30}, {"Dee", 30}, {"Cy", 20}})}),
    CaseName());

TEST(TopTenFileTest, WritesThirtyLinesInTheStandardNumberFormAndReadsThemBack) {
  Lists lists;
  lists[0] = ListOf({{"Ace", 45.23077f}, {"Bob", 18.72f}, {"Cy", 0.5f}});
  lists[1] = ListOf({{"Dee Dee", 100}});
  // Placed at rank ten of the third list, this becomes the last line, index 2 * 10 + 9 = 29.
  lists[2][kRanks - 1] = {"Eve", -2.5f};
  const std::vector<std::string> lines = LinesOf(lists);
  ASSERT_EQ(lines.size(), 30u);
  EXPECT_EQ(lines[0], "Ace, 45.23077 ");
  EXPECT_EQ(lines[2], "Cy, .5 ");
  EXPECT_EQ(lines[3], ", 0 ");
  EXPECT_EQ(lines[10], "Dee Dee, 100 ");
  // The minus sign takes the position that is blank for other numbers, so nothing stands between
  // it and the comma.
  EXPECT_EQ(lines[29], "Eve,-2.5 ");
  // Reading sorts each list, so the comparison with what was written holds for the first two
  // because they were already in order.
  const Lists read = ListsFromLines(lines);
  EXPECT_EQ(read[0], lists[0]) << Describe(read[0]);
  EXPECT_EQ(read[1], lists[1]) << Describe(read[1]);
  // The free places of 0 stand above the negative score, as they sort.
  EXPECT_EQ(read[2], (ListOf({{"", 0},
                              {"", 0},
                              {"", 0},
                              {"", 0},
                              {"", 0},
                              {"", 0},
                              {"", 0},
                              {"", 0},
                              {"", 0},
                              {"Eve", -2.5f}})));
}

struct DamagedCase {
  const char* name;
  std::vector<std::string> lines;
  List level1;
  // Level 2 is checked as well because a damaged line in Level 1 must not shift the lines that
  // follow it.
  List level2;
};

class DamagedFileTest : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedFileTest, EveryLineThatCanBeReadIsKept) {
  const DamagedCase& c = GetParam();
  const Lists lists = ListsFromLines(c.lines);
  EXPECT_EQ(lists[0], c.level1) << Describe(lists[0]);
  EXPECT_EQ(lists[1], c.level2) << Describe(lists[1]);
}

// Level 1 places ranked 1 to 10 as lines, with line `bad` (from 1) replaced.
std::vector<std::string> Level1Lines(int bad, const std::string& text) {
  std::vector<std::string> lines;
  for (int rank = 1; rank <= kRanks; ++rank) {
    // Scores fall from 99 for P1 to 90 for P10, so the good lines are already in order and only
    // the bad one can cause a move.
    lines.push_back(rank == bad ? text
                                : "P" + std::to_string(rank) + ", " +
                                      std::to_string(100 - rank) + " ");
  }
  lines.push_back("Ann, 7 ");  // level 2, rank 1
  return lines;
}
// The same places with the bad one freed: it sinks to rank 10.
List Level1Without(int bad) {
  List list{};
  int rank = 0;
  for (int r = 1; r <= kRanks; ++r) {
    if (r != bad) {
      // The separate rank counter closes the gap. With bad = 3, P4 and its 96 move up to rank 3,
      // and rank 10 stays free.
      list[rank++] = {"P" + std::to_string(r), static_cast<float>(100 - r)};
    }
  }
  return list;
}
const List kAnnFirst = ListOf({{"Ann", 7}});

// The number must be finite and fill the rest of its line, or the place is freed. For the long
// name, the leading blanks go before the cut to 16 characters; the other way round, only 13
// letters would be left. The name with \xff is written as two literals because a hex escape would
// otherwise take in the c and e after it.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    DamagedFileTest,
    ::testing::Values(
        DamagedCase{"Empty", {}, List{}, List{}},
        DamagedCase{"ShortFileLeavesTheRestFree",
                    {"Ace, 30 ", "Bob, 20 "},
                    ListOf({{"Ace", 30}, {"Bob", 20}}),
                    List{}},
        DamagedCase{"NoComma", Level1Lines(3, "garbage"), Level1Without(3),
                    kAnnFirst},
        DamagedCase{"ScoreNotANumber", Level1Lines(1, "Ace, many "),
                    Level1Without(1), kAnnFirst},
        DamagedCase{"ScoreWithJunkAfterIt", Level1Lines(2, "Ace, 30x "),
                    Level1Without(2), kAnnFirst},
        DamagedCase{"EmptyScore", Level1Lines(4, "Ace,"), Level1Without(4),
                    kAnnFirst},
        DamagedCase{"NotANumberScore", Level1Lines(5, "Ace, nan "),
                    Level1Without(5), kAnnFirst},
        DamagedCase{"InfiniteScore", Level1Lines(6, "Ace, inf "),
                    Level1Without(6), kAnnFirst},
        DamagedCase{"ScoreTooLargeForItsType", Level1Lines(7, "Ace, 1E+999 "),
                    Level1Without(7), kAnnFirst},
        DamagedCase{"NameWithACharacterNoRegistrationGives",
                    Level1Lines(8,
                                "A\xff\xff"
                                "ce, 50 "),
                    Level1Without(8), kAnnFirst},
        DamagedCase{"BlankLine", Level1Lines(10, ""), Level1Without(10),
                    kAnnFirst},
        DamagedCase{"LongNameIsCutAndLeadingBlanksGo",
                    {"   Abcdefghijklmnopqrstuvwxyz, 12.5 "},
                    ListOf({{"Abcdefghijklmnop", 12.5f}}),
                    List{}},
        DamagedCase{"OutOfOrderIsSorted",
                    {"Low, 5 ", "High, 50 ", "Mid, 20 "},
                    ListOf({{"High", 50}, {"Mid", 20}, {"Low", 5}}),
                    List{}}),
    CaseName());

TEST(NameCharacterTest, FromTheBlankToSmallZExceptTheComma) {
  EXPECT_TRUE(NameCharacter(' '));
  EXPECT_TRUE(NameCharacter('z'));
  EXPECT_TRUE(NameCharacter('0'));
  EXPECT_FALSE(NameCharacter(','));
  // The brace comes directly after z and 31 directly before the blank, so both ends of the range
  // are tested at their edge.
  EXPECT_FALSE(NameCharacter('{'));
  EXPECT_FALSE(NameCharacter(31));
  EXPECT_FALSE(NameCharacter(255));
}

}  // namespace
}  // namespace qw::rapido
