#include "platform/terminal/tone_player.h"

#include <alsa/asoundlib.h>
#include <pthread.h>
#include <signal.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/terminal/terminal_session.h"

namespace qw {

namespace {

constexpr unsigned kRate = 44100;
// The whole buffer: short, so that a tone sounds when it is asked for.
constexpr unsigned kLatencyMicroseconds = 30000;
constexpr std::int16_t kAmplitude = 6000;
// After this long without a tone the stream stops until the next one.
constexpr double kIdleSeconds = 0.5;

// The library would print its complaints on the terminal, over the screen.
void Quiet(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

TonePlayer::TonePlayer() {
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
  // A tone asked for before the device is open is not heard (the bell rang
  // for it instead); it must not sound late once the device opens.
  if (!ready_.load()) {
    return;
  }
  {
    std::lock_guard lock(mutex_);
    request_ = {hertz, seconds};
    pending_ = true;
  }
  wake_.notify_one();
}

void TonePlayer::Run() {
  snd_lib_error_set_handler(Quiet);
  snd_pcm_t* pcm = nullptr;
  if (snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, 0) < 0) {
    snd_config_update_free_global();
    return;
  }
  snd_pcm_uframes_t buffer_size = 0;
  snd_pcm_uframes_t period_size = 0;
  if (snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED,
                         1, kRate, 1, kLatencyMicroseconds) < 0 ||
      snd_pcm_get_params(pcm, &buffer_size, &period_size) < 0 ||
      period_size == 0) {
    snd_pcm_close(pcm);
    snd_config_update_free_global();
    return;
  }
  ready_.store(true);

  std::vector<std::int16_t> period(period_size);
  const auto idle_limit = static_cast<long>(kIdleSeconds * kRate);
  long tone_left = 0;       // samples of the tone still to write
  long silence_queued = 0;  // samples of silence written since it ended
  double step = 0;          // cycles per sample
  double phase = 0;
  bool running = false;
  for (;;) {
    {
      std::unique_lock lock(mutex_);
      if (!running) {
        wake_.wait(lock, [this] { return stop_ || pending_; });
      }
      if (stop_) {
        break;
      }
      if (pending_) {
        pending_ = false;
        // Cut off what is queued if it is the tone being replaced or only
        // silence; the end of a finished tone still plays.
        if (running && (tone_left > 0 ||
                        silence_queued >= static_cast<long>(buffer_size))) {
          snd_pcm_drop(pcm);
          snd_pcm_prepare(pcm);
        }
        tone_left = std::lround(request_.seconds * kRate);
        const bool hearable = request_.hertz >= 20 && request_.hertz <= 20000;
        step = hearable ? request_.hertz / kRate : 0;
        phase = 0;
        silence_queued = 0;
        running = true;
      }
    }
    for (std::int16_t& sample : period) {
      if (tone_left > 0) {
        sample = step == 0 ? 0 : (phase < 0.5 ? kAmplitude : -kAmplitude);
        phase += step;
        phase -= std::floor(phase);
        --tone_left;
      } else {
        sample = 0;
        ++silence_queued;
      }
    }
    snd_pcm_sframes_t written = snd_pcm_writei(pcm, period.data(), period_size);
    if (written < 0) {
      written = snd_pcm_recover(pcm, static_cast<int>(written), 1);
    }
    if (written < 0) {
      // The device has gone: tones go silent, and the bell takes over.
      break;
    }
    if (tone_left == 0 && silence_queued >= idle_limit) {
      snd_pcm_drain(pcm);
      snd_pcm_prepare(pcm);
      running = false;
    }
  }
  ready_.store(false);
  snd_pcm_close(pcm);
  snd_config_update_free_global();
}

}  // namespace qw
