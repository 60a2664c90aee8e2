#include "platform/sound/tone_player.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace qw {

namespace {

constexpr unsigned kRate = 44100;
// The longest a tune waits for the first open before it counts as not
// heard: as long as the output may take no frame before it counts as gone.
constexpr std::chrono::seconds kLongestOpen{1};
// Tunes kept while the first open lasts; a caller waits for each, so more
// come only from one that does not.
constexpr std::size_t kMostEarly = 16;

double Now() {
  return std::chrono::duration<double>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

struct TonePlayer::Writer {
  // A tune asked for before the first open ended, and when.
  struct Early {
    std::vector<TuneNote> notes;
    double at;
  };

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
  // No open has ended yet: a tune asked for meanwhile is kept, and sounds
  // once the output is open.
  bool first = true;
  std::vector<Early> early;       // those tunes, in the order asked
  std::condition_variable tried;  // the first open has ended
  std::chrono::steady_clock::time_point give_up;  // on that open, for them
  std::optional<ToneStream> stream;  // made each time the output opens
  bool open = false;
  // The last tune asked for came while the output was shut, so it is not
  // heard (the bell rings for it), even if the output has opened since.
  bool missed = false;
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

bool TonePlayer::ready() {
  Writer& writer = *writer_;
  std::unique_lock lock(writer.mutex);
  if (writer.first && !writer.early.empty()) {
    // A tune waits for the first open: it is heard if the output opens,
    // which is waited for, as a tune's end is (an open that takes longer
    // than a tune is rare, and seen once).
    if (!writer.tried.wait_until(lock, writer.give_up,
                                 [&] { return !writer.first; })) {
      // A sound server that does not answer: the bell rings for the tunes
      // that waited, so they must not sound late.
      writer.early.clear();
      writer.first = false;
      writer.missed = true;
    }
  }
  // Before any tune, the first one will open the output.
  return writer.first || (writer.open && !writer.missed);
}

void TonePlayer::Start(std::span<const TuneNote> notes) {
  Writer& writer = *writer_;
  {
    std::lock_guard lock(writer.mutex);
    if (writer.open) {
      writer.missed = false;
      if (writer.stream->Ask(notes, Now())) {
        writer.drop = true;
      }
      writer.asked = true;
    } else if (writer.first) {
      // The output is opened for the first tune, not at the start, so that
      // a run that plays nothing never loads its library. The tune waits for
      // it, placed at the time it was asked, so that the next one asked as
      // it ends still follows it.
      if (writer.early.empty()) {
        writer.give_up = std::chrono::steady_clock::now() + kLongestOpen;
      }
      if (writer.early.size() < kMostEarly) {
        writer.early.push_back({{notes.begin(), notes.end()}, Now()});
      }
      writer.retry = true;
    } else {
      // A tune asked for while the output is shut is not heard (the bell
      // rings for it); it must not sound late once the output opens, but
      // it has the output tried again.
      writer.missed = true;
      writer.retry = true;
    }
  }
  writer.wake.notify_one();
}

void TonePlayer::Writer::Run() {
  std::unique_lock lock(mutex);
  for (;;) {
    // Opened when a tune is asked for: the first time, so that a run that
    // plays nothing never opens it; after it has gone (or could not be
    // opened), so that a sound server that is not there is never asked
    // again and again.
    wake.wait(lock, [this] { return stop || retry; });
    if (stop) {
      return;
    }
    lock.unlock();
    const OutputNeeds needs = output->Open(kRate);
    lock.lock();
    // A tune asked for while it opened has it tried no more.
    retry = false;
    if (needs.chunk > 0) {
      stream.emplace(kRate, needs.chunk, needs.primed);
      // Nothing is written yet, so a tune that replaces one drops nothing.
      for (const Early& tune : early) {
        stream->Ask(tune.notes, tune.at);
      }
      drop = false;
      open = true;
    } else if (!early.empty()) {
      missed = true;
    }
    early.clear();
    if (first) {
      first = false;
      tried.notify_all();
    }
    if (needs.chunk > 0) {
      Serve(lock);
      // The output has gone: tunes go silent, and the bell takes over.
      open = false;
    }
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
