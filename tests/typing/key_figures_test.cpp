// How well a student knows each key: the keys of the keyboard picture, the
// miss rates against the keys typed, the times to find them, and the
// weakest keys drawn from them.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "support/case_names.h"
#include "typing/key_figures.h"

namespace qw::typing {
namespace {

using qw::testing::CaseName;

struct KeyCase {
  const char* name;
  int code;
  std::optional<char> key;
};

class KeyOfCode : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyOfCode, IsTheLegendsKeyOrNone) {
  EXPECT_EQ(KeyboardKeyOf(GetParam().code), GetParam().key);
}

INSTANTIATE_TEST_SUITE_P(
    Keys,
    KeyOfCode,
    ::testing::Values(KeyCase{"ALetter", 'q', 'q'},
                      KeyCase{"ACapitalIsItsLetter", 'Q', 'q'},
                      KeyCase{"ADigit", '7', '7'},
                      KeyCase{"Semicolon", ';', ';'},
                      KeyCase{"Apostrophe", '\'', '\''},
                      KeyCase{"Comma", ',', ','},
                      KeyCase{"TheSpaceBar", ' ', std::nullopt},
                      KeyCase{"Enter", '\r', std::nullopt},
                      KeyCase{"AShiftedSymbol", '!', std::nullopt},
                      KeyCase{"AKeyWithoutALegend", '/', std::nullopt},
                      KeyCase{"ACodeAbove127", 0x82, std::nullopt}),
    CaseName());

kit::KeyMisses Misses(std::initializer_list<std::pair<char, int>> counts) {
  kit::KeyMisses missed;
  for (const auto& [key, count] : counts) {
    missed.Set(static_cast<std::uint8_t>(key), count);
  }
  return missed;
}

HistoryRecord Untimed(int keystrokes, kit::KeyMisses missed) {
  return {.program = "UNIT4",
          .exercise = "exercise 1",
          .keystrokes = keystrokes,
          .missed = std::move(missed)};
}

// A practice line: each key typed `count` times, found in `milliseconds`
// each time.
HistoryRecord Timed(std::initializer_list<std::pair<char, int>> counts,
                    int milliseconds,
                    kit::KeyMisses missed = {}) {
  HistoryRecord record{.program = "PRACTICE", .exercise = "Q"};
  for (const auto& [key, count] : counts) {
    record.found.Set(static_cast<std::uint8_t>(key), count,
                     static_cast<long long>(count) * milliseconds);
    record.keystrokes += count;
  }
  record.missed = std::move(missed);
  return record;
}

TEST(WeakestKeys, MissesOfRareKeysWeighMoreThanOfCommonOnes) {
  // Three misses of E in 1000 keys are few for a key typed about 127 times;
  // two of Q, which comes about once, are many.
  const std::vector<HistoryRecord> records = {
      Untimed(1000, Misses({{'e', 3}, {'q', 2}, {'z', 1}, {'x', 2}}))};
  // Q 2 in about 3, Z 1 in about 1.7, X 2 in about 3.5; E 3 in 130 comes
  // fourth.
  EXPECT_EQ(WeakestKeys(records), (std::vector<char>{'q', 'z', 'x'}));
  EXPECT_EQ(WeakestKeys(records, 2), (std::vector<char>{'q', 'z'}));
  EXPECT_EQ(WeakestKeys(records, 5), (std::vector<char>{'q', 'z', 'x', 'e'}));
}

TEST(WeakestKeys, ShiftedLettersCountForTheirKeysAndOtherKeysNot) {
  const std::vector<HistoryRecord> records = {
      Untimed(500, Misses({{'Q', 2}, {'!', 9}, {' ', 9}, {'\r', 9}}))};
  EXPECT_EQ(WeakestKeys(records), (std::vector<char>{'q'}));
}

TEST(WeakestKeys, TimedKeysCountAsTyped) {
  // A miss of F among 10 timed Fs is a 9 % rate, weak; among 100, 1 %, not.
  EXPECT_EQ(
      WeakestKeys({Timed({{'f', 10}, {'j', 10}}, 300, Misses({{'f', 1}}))}),
      (std::vector<char>{'f'}));
  EXPECT_TRUE(
      WeakestKeys({Timed({{'f', 100}, {'j', 10}}, 300, Misses({{'f', 1}}))})
          .empty());
}

TEST(WeakestKeys, AKeyFoundHalfAsSlowlyAgainIsWeak) {
  std::vector<HistoryRecord> records = {
      Timed({{'a', 20}, {'s', 20}, {'d', 20}}, 300), Timed({{'g', 5}}, 700)};
  const std::vector<KeyFigures> figures = KeyFiguresOf(records);
  ASSERT_EQ(figures.size(), 4u);
  // In the order of their codes: A, D, G, S.
  const KeyFigures& g = figures[2];
  EXPECT_EQ(g.key, 'g');
  EXPECT_EQ(g.timed, 5);
  EXPECT_FLOAT_EQ(g.mean_seconds, 0.7f);
  // The mean of every key found is 21500 ms / 65: G is about twice as slow.
  EXPECT_NEAR(g.slowness, 700.0f / (21500.0f / 65.0f) - 1.0f, 0.001f);
  EXPECT_EQ(WeakestKeys(records), (std::vector<char>{'g'}));
  // Timed fewer than five times, it is not judged by its time.
  records[1] = Timed({{'g', 4}}, 700);
  EXPECT_TRUE(WeakestKeys(records).empty());
}

TEST(WeakestKeys, NoneForAHistoryWithoutMisses) {
  EXPECT_TRUE(WeakestKeys({}).empty());
  EXPECT_TRUE(WeakestKeys({Untimed(300, {})}).empty());
}

}  // namespace
}  // namespace qw::typing
