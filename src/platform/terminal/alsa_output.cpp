#include "platform/terminal/alsa_output.h"

#include <alsa/asoundlib.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

namespace qw {

namespace {

// The whole buffer: long enough that a tune written ahead plays on while the
// writer waits its turn on a busy machine. A tone still sounds as soon as it
// is asked for, because the writer keeps only a little silence queued.
constexpr unsigned kLatencyMicroseconds = 200000;
// The most written at a time (10 ms), so that silence goes out in small
// pieces however large the device's periods are.
constexpr unsigned kPiecesASecond = 100;

// An output that takes no frame for this long has gone (a sound server that
// stopped answering): the writer never waits on it for good.
constexpr int kStallMilliseconds = 1000;
// Errors in a row, each recovered from without a frame written, after which
// the output counts as gone rather than being tried again and again.
constexpr int kMostFailures = 3;

// The library would print its complaints on the terminal, over the screen.
void Quiet(const char*, int, const char*, int, const char*, ...) {}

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
    // Non-blocking, so that every wait on the output has a limit.
    if (snd_pcm_open(&pcm_, "default", SND_PCM_STREAM_PLAYBACK,
                     SND_PCM_NONBLOCK) < 0) {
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
    return std::min(static_cast<long>(period_size),
                    static_cast<long>(rate / kPiecesASecond));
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
    using Clock = std::chrono::steady_clock;
    const auto stall = std::chrono::milliseconds(kStallMilliseconds);
    auto give_up = Clock::now() + stall;
    int failures = 0;
    while (!samples.empty()) {
      snd_pcm_sframes_t written =
          snd_pcm_writei(pcm_, samples.data(), samples.size());
      if (written == -EAGAIN) {
        // Full: wait for room, but not for ever.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(
            give_up - Clock::now());
        if (left.count() <= 0) {
          return false;
        }
        const int waited = snd_pcm_wait(pcm_, static_cast<int>(left.count()));
        if (waited >= 0) {
          continue;
        }
        written = waited;
      }
      if (written < 0) {
        // After an underrun or a suspend the rest is written again.
        if (++failures > kMostFailures ||
            snd_pcm_recover(pcm_, static_cast<int>(written), 1) < 0) {
          return false;
        }
        continue;
      }
      failures = 0;
      give_up = Clock::now() + stall;
      samples = samples.subspan(static_cast<std::size_t>(written));
    }
    return true;
  }

  void Drop() override {
    snd_pcm_drop(pcm_);
    snd_pcm_prepare(pcm_);
  }

  // What is queued then is the silence after the last tune, so the output
  // stops at once rather than waiting (without limit) for it to play out.
  void Drain() override { Drop(); }

 private:
  snd_pcm_t* pcm_ = nullptr;
};

}  // namespace

std::unique_ptr<SoundOutput> MakeAlsaOutput() {
  return std::make_unique<AlsaOutput>();
}

}  // namespace qw
