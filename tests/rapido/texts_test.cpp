/*
 * Checks the words and texts that the tests are made from, without running the program. The pool
 * tests let one WordPool build many tests in a row and compare the lines with counts taken from
 * PoolWords. They rely on the pool keeping its state between calls, since each test draws from
 * what the last one left. The other tests check the fixed texts of Levels 2 and 3 for line counts,
 * widths and a few exact phrases.
 */
#include "rapido/texts.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace qw::rapido {
namespace {

std::vector<std::string> WordsOf(const std::string& line) {
  std::vector<std::string> words;
  // Reading with >> skips any run of blanks, so double blanks do not show in the result and need a
  // check of their own.
  std::istringstream in(line);
  for (std::string word; in >> word;) {
    words.push_back(word);
  }
  return words;
}

// How often each word stands in the pool.
std::map<std::string, int> PoolCounts() {
  std::map<std::string, int> counts;
  for (std::string_view word : PoolWords()) {
    ++counts[std::string(word)];
  }
  return counts;
}

TEST(WordPoolTest, FourHundredAndSixLowerCaseWordsThreeOfThemTwice) {
  const std::map<std::string, int> counts = PoolCounts();
  // 403 different words, three of them held twice, make the 406 entries of the pool.
  EXPECT_EQ(counts.size(), 403u);
  for (const auto& [word, count] : counts) {
    EXPECT_EQ(count,
              word == "fluid" || word == "knock" || word == "night" ? 2 : 1)
        << word;
    // This limit keeps the built lines within their row. A line of 64 characters still takes
    // another word, and 64 + 1 + 13 = 78, which leaves column 79 for the end of line.
    EXPECT_LE(word.size(), 13u) << word;
    for (char c : word) {
      EXPECT_TRUE(c >= 'a' && c <= 'z') << word;
    }
  }
}

TEST(WordPoolTest, EachLineIsWordsOfThePoolLongEnoughWithNoBlankAtItsEnd) {
  Random random;
  // One pool serves all the rounds, so later lines are built from a pool that is already partly
  // drawn.
  WordPool pool;
  const std::map<std::string, int> counts = PoolCounts();
  for (int test = 0; test < 20; ++test) {
    const std::vector<std::string> lines = pool.BuildTest(random);
    ASSERT_EQ(lines.size(), 4u);
    for (const std::string& line : lines) {
      SCOPED_TRACE(line);
      EXPECT_GE(line.size(), 65u);
      // With the end of line, the line fits its row.
      EXPECT_LE(line.size() + 1, 79u);
      EXPECT_NE(line.back(), ' ');
      EXPECT_EQ(line.find("  "), std::string::npos);
      const std::vector<std::string> words = WordsOf(line);
      for (const std::string& word : words) {
        EXPECT_TRUE(counts.contains(word)) << word;
      }
      // The line stops at the first word that makes it long enough.
      const std::size_t before_last = line.size() - words.back().size() - 1;
      // Taking off the last word and its blank gives the length before it was added. A line of 70
      // ending in a word of 7 stood at 62, still under 65, so the word was needed.
      EXPECT_LT(before_last, 65u);
    }
  }
}

TEST(WordPoolTest, RepeatedTestsRepeatNoWordUntilThePoolIsFilledAgain) {
  Random random;
  // A fixed seed makes the draws, and so the places where the pool is refilled, the same in each
  // run.
  random.Seed(17);
  WordPool pool;
  const std::map<std::string, int> in_pool = PoolCounts();
  std::map<std::string, int> drawn;
  int fills = 0;
  // Enough tests to draw the pool down several times over.
  for (int test = 0; test < 40; ++test) {
    const int before = pool.Remaining();
    const std::vector<std::string> lines = pool.BuildTest(random);
    int used = 0;
    for (const std::string& line : lines) {
      used += static_cast<int>(WordsOf(line).size());
    }
    // A refill shows only in the numbers. With 30 words left and 40 used, the pool cannot stand at
    // -10; it stands at 406 - 40 = 366.
    if (pool.Remaining() != before - used) {
      // The pool was filled before this test, which then drew from it whole.
      EXPECT_EQ(pool.Remaining(), kPoolSize - used);
      ++fills;
      // The counts are cleared before this test's words are added, because those words already
      // came from the new filling.
      drawn.clear();
    }
    for (const std::string& line : lines) {
      for (const std::string& word : WordsOf(line)) {
        // A word may come as often as the pool holds it, so twice for the three doubled ones. The
        // call to at() throws for a word that is not in the pool.
        EXPECT_LE(++drawn[word], in_pool.at(word))
            << word << " in test " << test;
      }
    }
    EXPECT_GE(pool.Remaining(), 0);
  }
  // Without this, a run that never reached a refill could pass without testing one.
  EXPECT_GE(fills, 2);
}

TEST(TestTextsTest, EachTextHasItsLinesAndEveryLineFitsItsRow) {
  // Text numbers start at 1, hence the n - 1 when this table is read.
  const int kLevel2Counts[] = {5, 6, 6, 6, 7};
  for (int n = 1; n <= kLevel2Texts; ++n) {
    EXPECT_EQ(Text(2, n).size(), static_cast<std::size_t>(kLevel2Counts[n - 1]))
        << "level 2 text " << n;
  }
  for (int n = 1; n <= kLevel3Texts; ++n) {
    EXPECT_EQ(Text(3, n).size(), 7u) << "level 3 text " << n;
  }
  for (int level : {2, 3}) {
    for (int n = 1; n <= (level == 2 ? kLevel2Texts : kLevel3Texts); ++n) {
      for (std::string_view line : Text(level, n)) {
        EXPECT_LE(line.size(), 77u) << line;
        EXPECT_NE(line.back(), ' ') << line;
      }
    }
  }
}

TEST(TestTextsTest, TheLinesWrittenToTheirShapes) {
  // The text number counts from 1 but the line index from 0, so this is the first line of the
  // first text.
  const std::string_view salutation = Text(3, 1)[0];
  EXPECT_EQ(salutation.size(), 74u);
  EXPECT_TRUE(salutation.ends_with("we received your check,"));
  const std::string_view firm = Text(3, 2)[0];
  EXPECT_EQ(firm.size(), 71u);
  EXPECT_NE(firm.find(" & "), std::string_view::npos);
  EXPECT_TRUE(firm.ends_with(" on"));
  const std::string_view motto = Text(3, 4)[3];
  EXPECT_EQ(motto.size(), 74u);
  EXPECT_TRUE(motto.ends_with("\"Quality Service At A Fair Price.\""));
  // Double blanks after full stops stay, and hyphens end lines as shown.
  EXPECT_NE(Text(2, 1)[1].find("concentrate.  The"), std::string_view::npos);
  EXPECT_TRUE(Text(3, 2)[1].ends_with("per-"));
}

}  // namespace
}  // namespace qw::rapido
