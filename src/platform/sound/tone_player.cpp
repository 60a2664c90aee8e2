#include "platform/sound/tone_player.h"

#include <chrono>
#include <vector>

namespace qw {

namespace {

constexpr unsigned kRate = 44100;

double Now() {
  return std::chrono::duration<double>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

TonePlayer::TonePlayer(std::unique_ptr<SoundOutput> output)
    : output_(std::move(output)), thread_(&TonePlayer::Run, this) {}

TonePlayer::~TonePlayer() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void TonePlayer::Start(std::span<const TuneNote> notes) {
  // A tune asked for before the output is open is not heard (the bell rang
  // for it instead); it must not sound late once the output opens.
  if (!ready_.load()) {
    return;
  }
  {
    std::lock_guard lock(mutex_);
    if (stream_->Ask(notes, Now())) {
      drop_ = true;
    }
    asked_ = true;
  }
  wake_.notify_one();
}

void TonePlayer::Run() {
  const long chunk = output_->Open(kRate);
  if (chunk <= 0) {
    return;
  }
  std::unique_lock lock(mutex_);
  stream_.emplace(kRate, chunk);
  ready_.store(true);
  Serve(lock);
  // The output has gone: tones go silent, and the bell takes over.
  ready_.store(false);
}

void TonePlayer::Serve(std::unique_lock<std::mutex>& lock) {
  std::vector<std::int16_t> samples;
  const auto woken = [this] { return stop_ || asked_; };
  while (!stop_) {
    if (drop_) {
      drop_ = false;
      lock.unlock();
      output_->Drop();
      lock.lock();
      continue;
    }
    asked_ = false;
    // The output is asked under the lock, so that a replacing tone cannot
    // come between its answer and the step taken on it.
    const ToneStream::Step step = stream_->Next(output_->Queued());
    switch (step.kind) {
      case ToneStream::Step::kWrite: {
        samples.resize(static_cast<std::size_t>(step.frames));
        stream_->Fill(samples);
        lock.unlock();
        const bool written = output_->Write(samples);
        lock.lock();
        if (!written) {
          return;
        }
        break;
      }
      case ToneStream::Step::kWait:
        wake_.wait_for(
            lock, std::chrono::duration<double>(step.frames / double{kRate}),
            woken);
        break;
      case ToneStream::Step::kDrain:
        lock.unlock();
        output_->Drain();
        lock.lock();
        break;
      case ToneStream::Step::kSleep:
        wake_.wait(lock, woken);
        break;
    }
  }
}

}  // namespace qw
