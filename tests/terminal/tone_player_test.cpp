#include "platform/sound/tone_player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>
#include <thread>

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
  bool comes_back = false;  // the next open succeeds, and writes too
  bool release = false;     // lets a write that hangs return

  // Waits (at most 10 s, so that a fault fails rather than hangs) for `done`.
  template <typename Done>
  bool WaitFor(Done done) {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, seconds(10), done);
  }
};

// A sound output that fails as a sound server or a device can: it cannot be
// opened, or the `fail_at`th write with a tone in it fails or never returns.
// Silence is always taken. Once the log says it comes back, it opens and
// takes everything.
class FaultyOutput final : public SoundOutput {
 public:
  enum class Fault { kCannotOpen, kGoesAway, kStopsAnswering };

  FaultyOutput(Fault fault, int fail_at, std::shared_ptr<OutputLog> log)
      : fault_(fault), fail_at_(fail_at), log_(std::move(log)) {}
  ~FaultyOutput() override {
    std::lock_guard lock(log_->mutex);
    log_->closed = true;
    log_->changed.notify_all();
  }

  OutputNeeds Open(unsigned) override {
    std::lock_guard lock(log_->mutex);
    ++log_->opens;
    log_->changed.notify_all();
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
    if (log_->comes_back || silent || log_->sounding_writes < fail_at_) {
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

TEST(TonePlayerTest, AnOutputThatCannotBeOpenedIsTriedAgainAtEachTune) {
  // No sound server: the output is never written, the player says tunes are
  // not heard, and it tries the output again only when a tune is asked for
  // (never again and again). Once a server has come, the tune that found it
  // is still not heard (the bell rang for it); the next one is.
  auto log = std::make_shared<OutputLog>();
  TonePlayer player(
      std::make_unique<FaultyOutput>(FaultyOutput::Fault::kCannotOpen, 1, log));
  ASSERT_TRUE(log->WaitFor([&] { return log->opens == 1; }));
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

TEST(TonePlayerTest, AnOutputThatGoesAwayMidTuneIsOpenedAgainAtTheNextTune) {
  // A sound server that goes away: the write that fails is the last one
  // tried, and tunes are no longer heard (the bell takes over). The next
  // tune has it opened again: a server that is back is heard from then on.
  auto log = std::make_shared<OutputLog>();
  TonePlayer player(
      std::make_unique<FaultyOutput>(FaultyOutput::Fault::kGoesAway, 5, log));
  // The writer writes silence as soon as the output is open.
  ASSERT_TRUE(log->WaitFor([&] { return log->writes > 0; }));
  player.Start(kBeep);
  ASSERT_TRUE(log->WaitFor([&] { return log->failed == 1; }));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(player.ready());
  {
    std::lock_guard lock(log->mutex);
    EXPECT_EQ(log->sounding_writes, 5);
    EXPECT_EQ(log->opens, 1);
    log->comes_back = true;
  }
  player.Start(kBeep);
  ASSERT_TRUE(log->WaitFor([&] { return log->opens == 2; }));
  player.Start(kBeep);
  EXPECT_TRUE(player.ready());
}

TEST(TonePlayerTest, AnOutputThatStopsAnsweringDoesNotHoldUpTheEnd) {
  // A write that never returns (a sound server that stopped): the player
  // still goes away; its thread ends once the write does.
  auto log = std::make_shared<OutputLog>();
  auto player = std::make_unique<TonePlayer>(std::make_unique<FaultyOutput>(
      FaultyOutput::Fault::kStopsAnswering, 1, log));
  ASSERT_TRUE(log->WaitFor([&] { return log->writes > 0; }));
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
