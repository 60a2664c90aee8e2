#include "platform/sound/tone_player.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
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

struct TonePlayer::Writer {
  explicit Writer(std::unique_ptr<SoundOutput> given)
      : output(std::move(given)) {}

  void Run();
  // Writes what the stream asks for until the player stops or the output
  // goes; called with `lock` held.
  void Serve(std::unique_lock<std::mutex>& lock);

  std::unique_ptr<SoundOutput> output;
  std::mutex mutex;
  std::condition_variable wake;
  std::condition_variable ended;
  bool stop = false;
  bool finished = false;  // the thread has let go of the output
  bool asked = false;     // a tune was asked for since the writer last looked
  bool drop = false;      // what the output holds is to be discarded
  bool retry = false;     // a tune was asked for while the output was shut
  std::optional<ToneStream> stream;  // made each time the output opens
  std::atomic<bool> open{false};
  // The last tune asked for came while the output was shut, so it is not
  // heard (the bell rings for it), even if the output has opened since.
  std::atomic<bool> missed{false};
};

TonePlayer::TonePlayer(std::unique_ptr<SoundOutput> output)
    : writer_(std::make_shared<Writer>(std::move(output))) {
  std::thread([writer = writer_] {
    writer->Run();
    // The output is closed here, on this thread, for the same reason.
    writer->output.reset();
    {
      std::lock_guard lock(writer->mutex);
      writer->finished = true;
    }
    writer->ended.notify_all();
  }).detach();
}

TonePlayer::~TonePlayer() {
  std::unique_lock lock(writer_->mutex);
  writer_->stop = true;
  writer_->wake.notify_one();
  writer_->ended.wait_for(lock, std::chrono::seconds(1),
                          [this] { return writer_->finished; });
}

bool TonePlayer::ready() const {
  return writer_->open.load() && !writer_->missed.load();
}

void TonePlayer::Start(std::span<const TuneNote> notes) {
  {
    std::lock_guard lock(writer_->mutex);
    // A tune asked for while the output is shut is not heard (the bell
    // rings for it); it must not sound late once the output opens, but it
    // has the output tried again.
    if (!writer_->open.load()) {
      writer_->missed.store(true);
      writer_->retry = true;
    } else {
      writer_->missed.store(false);
      if (writer_->stream->Ask(notes, Now())) {
        writer_->drop = true;
      }
      writer_->asked = true;
    }
  }
  writer_->wake.notify_one();
}

void TonePlayer::Writer::Run() {
  std::unique_lock lock(mutex);
  while (!stop) {
    lock.unlock();
    const OutputNeeds needs = output->Open(kRate);
    lock.lock();
    if (needs.chunk > 0) {
      stream.emplace(kRate, needs.chunk, needs.primed);
      drop = false;
      open.store(true);
      Serve(lock);
      // The output has gone: tunes go silent, and the bell takes over.
      open.store(false);
    }
    // Tried again only when a tune is asked for, so that a sound server
    // that is not there is never asked again and again.
    retry = false;
    wake.wait(lock, [this] { return stop || retry; });
  }
}

void TonePlayer::Writer::Serve(std::unique_lock<std::mutex>& lock) {
  std::vector<std::int16_t> samples;
  const auto woken = [this] { return stop || asked; };
  while (!stop) {
    if (drop) {
      drop = false;
      lock.unlock();
      output->Drop();
      lock.lock();
      continue;
    }
    asked = false;
    // The output is asked under the lock, so that a replacing tone cannot
    // come between its answer and the step taken on it.
    const ToneStream::Step step = stream->Next(output->Queued());
    switch (step.kind) {
      case ToneStream::Step::kWrite: {
        samples.resize(static_cast<std::size_t>(step.frames));
        stream->Fill(samples);
        lock.unlock();
        const bool written = output->Write(samples);
        lock.lock();
        if (!written) {
          return;
        }
        break;
      }
      case ToneStream::Step::kWait:
        wake.wait_for(
            lock, std::chrono::duration<double>(step.frames / double{kRate}),
            woken);
        break;
      case ToneStream::Step::kDrain:
        lock.unlock();
        output->Drain();
        lock.lock();
        break;
      case ToneStream::Step::kSleep:
        wake.wait(lock, woken);
        break;
    }
  }
}

}  // namespace qw
