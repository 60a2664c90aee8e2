#include "platform/sound/tone_player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "heard_sound.h"

namespace qw {
namespace {

using std::chrono::seconds;

// What a stand-in output was asked, shared with the test, which outlives
// the player's thread only through this.
struct OutputLog {
  std::mutex mutex;
  std::condition_variable changed;
  int opens = 0;   // tries to open it
  int failed = 0;  // writes that failed
  int writes = 0;
  int sounding_writes = 0;  // writes with a tone in them
  bool closed = false;
  bool comes_back = false;            // the next open succeeds, and writes too
  bool release = false;               // lets a write that hangs return
  bool hold_open = false;             // an open waits until this is cleared
  bool opening = false;               // an open is under way
  std::vector<std::int16_t> written;  // every sample taken, in order

  // Lets a held open return.
  void LetOpen() {
    std::lock_guard lock(mutex);
    hold_open = false;
    changed.notify_all();
  }

  // Waits (at most 10 s, so that a fault fails rather than hangs) for `done`.
  template <typename Done>
  bool WaitFor(Done done) {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, seconds(10), done);
  }
};

// A sound output that opens as slowly as the log says (a sound server being
// reached) and fails as a sound server or a device can: it cannot be opened,
// or the `fail_at`th write with a tone in it fails or never returns. Silence
// is always taken. Once the log says it comes back, it opens and takes
// everything.
class FaultyOutput final : public SoundOutput {
 public:
  enum class Fault { kNone, kCannotOpen, kGoesAway, kStopsAnswering };

  FaultyOutput(Fault fault, int fail_at, std::shared_ptr<OutputLog> log)
      : fault_(fault), fail_at_(fail_at), log_(std::move(log)) {}
  ~FaultyOutput() override {
    std::lock_guard lock(log_->mutex);
    log_->closed = true;
    log_->changed.notify_all();
  }

  OutputNeeds Open(unsigned) override {
    std::unique_lock lock(log_->mutex);
    ++log_->opens;
    log_->opening = true;
    log_->changed.notify_all();
    log_->changed.wait(lock, [this] { return !log_->hold_open; });
    log_->opening = false;
    if (fault_ == Fault::kCannotOpen && !log_->comes_back) {
      return {};
    }
    return {.chunk = 100, .primed = 200};
  }
  long Queued() override { return 0; }
  bool Write(std::span<const std::int16_t> samples) override {
    std::unique_lock lock(log_->mutex);
    ++log_->writes;
    log_->changed.notify_all();
    const bool silent =
        std::all_of(samples.begin(), samples.end(),
                    [](std::int16_t sample) { return sample == 0; });
    if (!silent) {
      ++log_->sounding_writes;
    }
    if (fault_ == Fault::kNone || log_->comes_back || silent ||
        log_->sounding_writes < fail_at_) {
      log_->written.insert(log_->written.end(), samples.begin(), samples.end());
      return true;
    }
    if (fault_ == Fault::kStopsAnswering) {
      log_->changed.wait(lock, [this] { return log_->release; });
    }
    ++log_->failed;
    return false;
  }
  void Drop() override {}
  void Drain() override {}

 private:
  Fault fault_;
  int fail_at_;
  std::shared_ptr<OutputLog> log_;
};

constexpr TuneNote kBeep[] = {{300, 3 / 18.2}, {100, 2 / 18.2}};

// The tones of what was written, from the first to the last, each as
// (hertz, milliseconds).
std::vector<std::pair<double, double>> Tones(
    const std::vector<std::int16_t>& written) {
  std::vector<std::pair<double, double>> tones;
  for (const HeardPart& part : HeardParts(written, 44100)) {
    if (part.hertz > 0) {
      tones.emplace_back(part.hertz, part.frames * 1000.0 / 44100);
    }
  }
  return tones;
}

void ExpectTones(const std::vector<std::int16_t>& written,
                 const std::vector<std::pair<double, double>>& want) {
  const std::vector<std::pair<double, double>> tones = Tones(written);
  ASSERT_EQ(tones.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_NEAR(tones[i].first, want[i].first, want[i].first * 0.05) << i;
    EXPECT_NEAR(tones[i].second, want[i].second, 5) << i;
  }
}

TEST(TonePlayerTest, TheFirstTuneOpensTheOutputAndIsHeardWholeOnceItIsOpen) {
  // Nothing is opened until a tune is asked for. The first one waits for
  // the open, however long it takes, and is then written whole; asked
  // meanwhile whether it is heard (the bell rings otherwise), the player
  // waits for the open rather than answering no.
  auto log = std::make_shared<OutputLog>();
  log->hold_open = true;
  TonePlayer player(
      std::make_unique<FaultyOutput>(FaultyOutput::Fault::kNone, 0, log));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  {
    std::lock_guard lock(log->mutex);
    EXPECT_EQ(log->opens, 0);
  }
  EXPECT_TRUE(player.ready());
  player.Start(kBeep);
  ASSERT_TRUE(log->WaitFor([&] { return log->opening; }));
  std::future<bool> heard =
      std::async(std::launch::async, [&] { return player.ready(); });
  EXPECT_EQ(heard.wait_for(std::chrono::milliseconds(300)),
            std::future_status::timeout);
  log->LetOpen();
  EXPECT_TRUE(heard.get());
  // Written once it is open: the tune, then the silence the writer ends on.
  ASSERT_TRUE(log->WaitFor(
      [&] { return log->sounding_writes > 0 && log->written.back() == 0; }));
  std::lock_guard lock(log->mutex);
  ExpectTones(log->written, {{300, 3 / 18.2 * 1000}, {100, 2 / 18.2 * 1000}});
  EXPECT_EQ(log->opens, 1);
}

struct DuringTheOpen {
  const char* name;
  double first_seconds;  // the first tune's 440 Hz
  int second_after_ms;   // when the second (660 Hz, 50 ms) is asked for
  std::vector<std::pair<double, double>> heard;
};

class TunesDuringTheFirstOpen : public ::testing::TestWithParam<DuringTheOpen> {
};

TEST_P(TunesDuringTheFirstOpen, AreHeardAsTheyWouldBeOnAnOpenOutput) {
  // Tunes asked for while the first open lasts sound once it is open, one
  // after another as they were asked: one asked for as the previous one
  // ends follows it, one asked for well before its end replaces it.
  const DuringTheOpen& when = GetParam();
  auto log = std::make_shared<OutputLog>();
  log->hold_open = true;
  TonePlayer player(
      std::make_unique<FaultyOutput>(FaultyOutput::Fault::kNone, 0, log));
  const TuneNote first[] = {{440, when.first_seconds}};
  const TuneNote second[] = {{660, 0.05}};
  player.Start(first);
  std::this_thread::sleep_for(std::chrono::milliseconds(when.second_after_ms));
  player.Start(second);
  log->LetOpen();
  EXPECT_TRUE(player.ready());
  ASSERT_TRUE(log->WaitFor(
      [&] { return log->sounding_writes > 0 && log->written.back() == 0; }));
  std::lock_guard lock(log->mutex);
  ExpectTones(log->written, when.heard);
  EXPECT_EQ(log->opens, 1);
}

INSTANTIATE_TEST_SUITE_P(
    FollowOrReplace,
    TunesDuringTheFirstOpen,
    ::testing::Values(
        DuringTheOpen{"AskedAsTheFirstEnds", 0.05, 60, {{440, 50}, {660, 50}}},
        DuringTheOpen{"AskedWellBeforeItsEnd", 1.0, 0, {{660, 50}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TonePlayerTest, AnOutputThatCannotBeOpenedIsTriedAgainAtEachTune) {
  // No sound server: the output is never written, and once the first
  // tune's open has failed the player says tunes are not heard (the bell
  // rings). It tries the output again only when a tune is asked for (never
  // again and again). Once a server has come, the tune that found it is
  // still not heard (the bell rang for it); the next one is.
  auto log = std::make_shared<OutputLog>();
  log->hold_open = true;
  TonePlayer player(
      std::make_unique<FaultyOutput>(FaultyOutput::Fault::kCannotOpen, 1, log));
  player.Start(kBeep);
  ASSERT_TRUE(log->WaitFor([&] { return log->opening; }));
  std::future<bool> heard =
      std::async(std::launch::async, [&] { return player.ready(); });
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  log->LetOpen();
  EXPECT_FALSE(heard.get());
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(player.ready());
  player.Start(kBeep);
  ASSERT_TRUE(log->WaitFor([&] { return log->opens == 2; }));
  EXPECT_FALSE(player.ready());
  {
    std::lock_guard lock(log->mutex);
    EXPECT_EQ(log->writes, 0);
    log->comes_back = true;
  }
  player.Start(kBeep);
  ASSERT_TRUE(log->WaitFor([&] { return log->opens == 3; }));
  EXPECT_TRUE(log->WaitFor([&] { return log->writes > 0; }));
  EXPECT_FALSE(player.ready());
  player.Start(kBeep);
  EXPECT_TRUE(player.ready());
  EXPECT_TRUE(log->WaitFor([&] { return log->sounding_writes > 0; }));
  std::lock_guard lock(log->mutex);
  EXPECT_EQ(log->opens, 3);
}

TEST(TonePlayerTest, AFirstOpenThatDoesNotEndCountsAsNotHeardAfterASecond) {
  // A sound server that does not answer: a second after the first tune,
  // the player says it is not heard (the bell rings for it), and it does not
  // sound late once the output opens; the next tune does.
  auto log = std::make_shared<OutputLog>();
  log->hold_open = true;
  TonePlayer player(
      std::make_unique<FaultyOutput>(FaultyOutput::Fault::kNone, 0, log));
  const auto asked = std::chrono::steady_clock::now();
  player.Start(kBeep);
  EXPECT_FALSE(player.ready());
  const auto waited = std::chrono::steady_clock::now() - asked;
  EXPECT_GE(waited, std::chrono::milliseconds(900));
  EXPECT_LT(waited, std::chrono::seconds(5));
  log->LetOpen();
  ASSERT_TRUE(log->WaitFor([&] { return log->writes > 0; }));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(player.ready());
  {
    std::lock_guard lock(log->mutex);
    EXPECT_EQ(log->sounding_writes, 0);
  }
  player.Start(kBeep);
  EXPECT_TRUE(player.ready());
  EXPECT_TRUE(log->WaitFor([&] { return log->sounding_writes > 0; }));
}

TEST(TonePlayerTest, AnOutputThatGoesAwayMidTuneIsOpenedAgainAtTheNextTune) {
  // A sound server that goes away: the write that fails is the last one
  // tried, and tunes are no longer heard (the bell takes over). The next
  // tune has it opened again: a server that is back is heard from then on.
  auto log = std::make_shared<OutputLog>();
  TonePlayer player(
      std::make_unique<FaultyOutput>(FaultyOutput::Fault::kGoesAway, 5, log));
  player.Start(kBeep);
  ASSERT_TRUE(log->WaitFor([&] { return log->failed == 1; }));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(player.ready());
  int writes_before = 0;
  {
    std::lock_guard lock(log->mutex);
    EXPECT_EQ(log->sounding_writes, 5);
    EXPECT_EQ(log->opens, 1);
    log->comes_back = true;
    writes_before = log->writes;
  }
  player.Start(kBeep);
  // Opened again once it writes: the open itself returns a moment before the
  // player takes the output as open.
  ASSERT_TRUE(log->WaitFor(
      [&] { return log->opens == 2 && log->writes > writes_before; }));
  player.Start(kBeep);
  EXPECT_TRUE(player.ready());
}

TEST(TonePlayerTest, AnOutputThatStopsAnsweringDoesNotHoldUpTheEnd) {
  // A write that never returns (a sound server that stopped): the player
  // still goes away; its thread ends once the write does.
  auto log = std::make_shared<OutputLog>();
  auto player = std::make_unique<TonePlayer>(std::make_unique<FaultyOutput>(
      FaultyOutput::Fault::kStopsAnswering, 1, log));
  player->Start(kBeep);
  ASSERT_TRUE(log->WaitFor([&] { return log->sounding_writes == 1; }));
  // Ended on a thread of its own, so that a player that waits for the write
  // fails the test rather than hanging it.
  std::future<void> ending =
      std::async(std::launch::async, [&] { player.reset(); });
  const bool ended = ending.wait_for(seconds(10)) == std::future_status::ready;
  bool closed_before = false;
  {
    std::lock_guard lock(log->mutex);
    closed_before = log->closed;
    log->release = true;
    log->changed.notify_all();
  }
  ending.wait();
  EXPECT_TRUE(ended);
  EXPECT_FALSE(closed_before);
  EXPECT_TRUE(log->WaitFor([&] { return log->closed; }));
}

}  // namespace
}  // namespace qw
