#include "platform/terminal/tone_player.h"

#include <alsa/asoundlib.h>
#include <pthread.h>
#include <signal.h>

#include <chrono>
#include <vector>

#include "platform/terminal/terminal_session.h"

namespace qw {

namespace {

constexpr unsigned kRate = 44100;
// The whole buffer: short, so that a tone sounds when it is asked for.
constexpr unsigned kLatencyMicroseconds = 30000;

// The library would print its complaints on the terminal, over the screen.
void Quiet(const char*, int, const char*, int, const char*, ...) {}

// The sound system's default output.
class AlsaOutput final : public SoundOutput {
 public:
  ~AlsaOutput() override {
    if (pcm_ != nullptr) {
      snd_pcm_close(pcm_);
    }
    snd_config_update_free_global();
  }

  long Open(unsigned rate) override {
    snd_lib_error_set_handler(Quiet);
    if (snd_pcm_open(&pcm_, "default", SND_PCM_STREAM_PLAYBACK, 0) < 0) {
      pcm_ = nullptr;
      return 0;
    }
    snd_pcm_uframes_t buffer_size = 0;
    snd_pcm_uframes_t period_size = 0;
    if (snd_pcm_set_params(pcm_, SND_PCM_FORMAT_S16,
                           SND_PCM_ACCESS_RW_INTERLEAVED, 1, rate, 1,
                           kLatencyMicroseconds) < 0 ||
        snd_pcm_get_params(pcm_, &buffer_size, &period_size) < 0 ||
        period_size == 0) {
      return 0;
    }
    // Play from the first frame written rather than once the buffer is
    // full: the stream begins with a lead-in of its own, and a tone shorter
    // than the buffer must not wait for the next one.
    snd_pcm_sw_params_t* software = nullptr;
    snd_pcm_sw_params_alloca(&software);
    if (snd_pcm_sw_params_current(pcm_, software) < 0 ||
        snd_pcm_sw_params_set_start_threshold(pcm_, software, 1) < 0 ||
        snd_pcm_sw_params(pcm_, software) < 0) {
      return 0;
    }
    return static_cast<long>(period_size);
  }

  long Queued() override {
    snd_pcm_sframes_t delay = 0;
    // A device that has run dry (or not started) holds nothing.
    if (snd_pcm_delay(pcm_, &delay) < 0 || delay < 0) {
      return 0;
    }
    return static_cast<long>(delay);
  }

  bool Write(std::span<const std::int16_t> samples) override {
    while (!samples.empty()) {
      snd_pcm_sframes_t written =
          snd_pcm_writei(pcm_, samples.data(), samples.size());
      if (written < 0) {
        // After an underrun or a suspend the rest is written again.
        if (snd_pcm_recover(pcm_, static_cast<int>(written), 1) < 0) {
          return false;
        }
        continue;
      }
      samples = samples.subspan(static_cast<std::size_t>(written));
    }
    return true;
  }

  void Drop() override {
    snd_pcm_drop(pcm_);
    snd_pcm_prepare(pcm_);
  }

  void Drain() override {
    snd_pcm_drain(pcm_);
    snd_pcm_prepare(pcm_);
  }

 private:
  snd_pcm_t* pcm_ = nullptr;
};

double Now() {
  return std::chrono::duration<double>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

TonePlayer::TonePlayer() : TonePlayer(std::make_unique<AlsaOutput>()) {}

TonePlayer::TonePlayer(std::unique_ptr<SoundOutput> output)
    : output_(std::move(output)) {
  // Signals go to the main thread, whose handlers restore the terminal; a
  // fault in the sound library is still caught on this one.
  const sigset_t blocked = HelperThreadSignals();
  sigset_t previous;
  pthread_sigmask(SIG_BLOCK, &blocked, &previous);
  thread_ = std::thread(&TonePlayer::Run, this);
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

TonePlayer::~TonePlayer() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void TonePlayer::Start(double hertz, double seconds) {
  // A tone asked for before the output is open is not heard (the bell rang
  // for it instead); it must not sound late once the output opens.
  if (!ready_.load()) {
    return;
  }
  {
    std::lock_guard lock(mutex_);
    if (stream_->Ask(hertz, seconds, Now())) {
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
