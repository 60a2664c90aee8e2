/*
 * Checks the counter of misses per key: entries come in order of key code, and counts stay between
 * 0 and 32767 whether added, set or summed.
 */
#include "kit/key_misses.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace qw::kit {
namespace {

using Counts = std::vector<std::pair<std::uint8_t, std::int16_t>>;

TEST(KeyMisses, CountsEachKeyInTheOrderOfItsCode) {
  KeyMisses misses;
  EXPECT_TRUE(misses.empty());
  for (const int code :
       {int{'k'}, int{'a'}, 13, int{'k'}, int{'a'}, int{'k'}}) {
    misses.Add(static_cast<std::uint8_t>(code));
  }
  EXPECT_EQ(misses.counts(), (Counts{{13, 1}, {'a', 2}, {'k', 3}}));
  EXPECT_EQ(misses.Of('k'), 3);
  EXPECT_EQ(misses.Of('z'), 0);
  EXPECT_FALSE(misses.empty());
}

TEST(KeyMisses, ACountReadBackIsClampedAndZeroIsNoMiss) {
  const struct {
    const char* what;
    int set;
    int kept;
  } kCases[] = {
      {"as read", 12, 12},
      {"negative", -5, 0},
      {"zero", 0, 0},
      {"past the most", 40000, 32767},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    KeyMisses misses;
    // The count is 1 before Set, so the zero and negative rows show that Set replaces it and
    // leaves the counter empty.
    misses.Add('q');
    misses.Set('q', c.set);
    EXPECT_EQ(misses.Of('q'), c.kept);
    EXPECT_EQ(misses.empty(), c.kept == 0);
  }
}

TEST(KeyMisses, SumsStopAtTheMostRatherThanWrap) {
  KeyMisses first;
  first.Set(';', 32000);
  first.Set('a', 1);
  KeyMisses second;
  second.Set(';', 32000);
  second.Set('b', 2);
  first.AddAll(second);
  // 32000 + 32000 is 64000, which would wrap to -1536 in 16 bits; the sum stops at 32767.
  EXPECT_EQ(first.counts(), (Counts{{';', 32767}, {'a', 1}, {'b', 2}}));
  first.Add(';');
  EXPECT_EQ(first.Of(';'), 32767);

  // The same counts set in another order compare equal: the history of calls does not matter.
  KeyMisses same;
  same.Set('b', 2);
  same.Set(';', 32767);
  same.Set('a', 1);
  EXPECT_EQ(first, same);
}

}  // namespace
}  // namespace qw::kit
