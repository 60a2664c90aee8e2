#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "kit/timed_poll.h"
#include "platform/headless/headless.h"
#include "support/case_names.h"

namespace qw::kit {
namespace {

using qw::testing::CaseName;
using qw::testing::PrintTo;

constexpr double kTick = 1 / kTicksPerSecond;
constexpr int kLimit = 3;

class TimedPollTest : public ::testing::Test {
 protected:
  double Now() { return box.machine.clock.Now(); }

  headless::HeadlessMachine box;
};

TEST_F(TimedPollTest, WithoutKeysTheLimitEndsItAfterOneRefreshATick) {
  TimedPoll poll(box.machine, kLimit);
  std::vector<int> shown;
  const std::optional<Key> key =
      poll.NextKey([&](int seconds) { shown.push_back(seconds); });
  EXPECT_FALSE(key.has_value());
  // The first poll past the limit: the stopwatch reads 4 whole seconds.
  EXPECT_GE(Now(), kLimit + 1);
  EXPECT_LT(Now(), kLimit + 1 + kTick);
  EXPECT_EQ(poll.Seconds(), kLimit + 1);
  // Each empty poll waited a whole tick: no spinning, and every tick shown.
  const double ticks = (kLimit + 1) / kTick;
  EXPECT_GE(static_cast<double>(shown.size()), ticks - 1);
  EXPECT_LE(static_cast<double>(shown.size()), ticks + 1);
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.front(), 0);
  EXPECT_EQ(shown.back(), kLimit);
}

struct ArrivalCase {
  const char* name;
  double at;   // when the key arrives
  bool taken;  // whether it comes back as typed in time
};

class KeyArrivalTest : public TimedPollTest,
                       public ::testing::WithParamInterface<ArrivalCase> {};

TEST_P(KeyArrivalTest, AKeyCountsOnlyWhileTheStopwatchIsWithinTheLimit) {
  const ArrivalCase& arrival = GetParam();
  TimedPoll poll(box.machine, kLimit);
  box.TypeAt(arrival.at, "k");
  const std::optional<Key> key = poll.NextKey();
  EXPECT_EQ(key.has_value(), arrival.taken);
  // A key in time is taken when it comes, not at the end of its tick; past
  // the limit the poll ends at the first poll that finds the stopwatch past
  // it, without waiting for the key.
  const double ends = arrival.taken ? arrival.at : kLimit + 1;
  EXPECT_GE(Now(), ends);
  EXPECT_LT(Now(), ends + kTick);
  if (key) {
    EXPECT_TRUE(key->Is('k'));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Arrivals,
    KeyArrivalTest,
    ::testing::Values(ArrivalCase{"AtOnce", 0, true},
                      ArrivalCase{"WithinTheFirstSecond", 0.5, true},
                      ArrivalCase{"LastMomentOfTheLimit", kLimit + 0.95, true},
                      ArrivalCase{"AsTheStopwatchPassesIt", kLimit + 1, false},
                      ArrivalCase{"Later", kLimit + 1.02, false}),
    CaseName());

TEST_F(TimedPollTest, AKeyWaitingPastTheLimitIsNotTakenAsInTime) {
  TimedPoll poll(box.machine, kLimit);
  box.TypeAt(1, "k");
  // The key has waited in the buffer since second 1, but the poll first
  // looks at second 5: the limit is tested before the key.
  box.machine.clock.Pause(5);
  EXPECT_FALSE(poll.NextKey().has_value());
}

TEST_F(TimedPollTest, KeysComeInTheOrderTypedWithTheStopwatchRunning) {
  TimedPoll poll(box.machine, kLimit);
  box.TypeAt(0.2, "a");
  box.TypeAt(1.7, "b");
  const std::optional<Key> first = poll.NextKey();
  ASSERT_TRUE(first.has_value());
  EXPECT_TRUE(first->Is('a'));
  EXPECT_EQ(poll.Seconds(), 0);
  const std::optional<Key> second = poll.NextKey();
  ASSERT_TRUE(second.has_value());
  EXPECT_TRUE(second->Is('b'));
  EXPECT_EQ(poll.Seconds(), 1);
}

}  // namespace
}  // namespace qw::kit
