#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <thread>

#include "platform/backend.h"
#include "platform/sound/tone_stream.h"

namespace qw {

// What the tone player writes to: a backend's sound output, or a stand-in
// that takes samples at a device's pace (the tests and benchmarks use one).
// Mono 16-bit samples. Called from the player's thread only.
class SoundOutput {
 public:
  virtual ~SoundOutput() = default;
  // Opens the output at `rate` frames a second; returns how many frames to
  // write at a time, or 0 when there is no output.
  virtual long Open(unsigned rate) = 0;
  // Frames written and not yet heard.
  virtual long Queued() = 0;
  // Writes all of `samples`, waiting while the output is full; false when
  // the output has gone.
  virtual bool Write(std::span<const std::int16_t> samples) = 0;
  // Discards what is queued at once.
  virtual void Drop() = 0;
  // Plays out what is queued; the output then waits for the next write.
  virtual void Drain() = 0;
};

// Square-wave tunes through a sound output. The output is opened by a thread
// of its own, so that starting up does not wait for it; until it is open (or
// when it cannot be opened, or once it has gone) tunes are not heard. The
// thread is started by the constructor and takes the signal mask of the
// thread that makes the player.
class TonePlayer {
 public:
  explicit TonePlayer(std::unique_ptr<SoundOutput> output);
  ~TonePlayer();
  TonePlayer(const TonePlayer&) = delete;
  TonePlayer& operator=(const TonePlayer&) = delete;

  // Starts a tune and returns at once; the writer gets it whole. A tune
  // asked for as the previous one ends follows it without a gap; one asked
  // for well before replaces it.
  void Start(std::span<const TuneNote> notes);
  // Whether the output is open, so that tones are heard.
  bool ready() const { return ready_.load(); }

 private:
  void Run();
  // Writes what the stream asks for until the player stops or the output
  // goes; called with `lock` held.
  void Serve(std::unique_lock<std::mutex>& lock);

  std::unique_ptr<SoundOutput> output_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;
  bool asked_ = false;  // a tone was asked for since the writer last looked
  bool drop_ = false;   // what the output holds is to be discarded
  std::optional<ToneStream> stream_;  // made once the output is open
  std::atomic<bool> ready_{false};
  std::thread thread_;
};

}  // namespace qw
