#include "platform/terminal/alsa_output.h"

#include "platform/terminal/alsa_library.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <vector>

namespace qw {

namespace {

// The whole buffer: long enough that a tune written ahead plays on while the
// writer waits its turn on a busy machine.
constexpr unsigned kBufferMicroseconds = 200000;
// The period asked for: what the device takes at a time. A sound server's
// plugin runs its stream at this latency, so a tone sounds soon after it is
// asked for; a device that cannot take so short a period gives its own.
constexpr unsigned kPeriodMicroseconds = 10000;
// Periods the device holds before it starts, and is kept holding: the one it
// takes next and one more, so that a writer woken a little late finds it
// still playing. Started on less, a sound server's stream runs dry at its
// first request and every tone is lost to the recovery.
constexpr snd_pcm_uframes_t kPrimedPeriods = 2;
// The most written at a time (10 ms), so that silence goes out in small
// pieces however large the device's periods are.
constexpr unsigned kPiecesASecond = 100;

// An output that takes no frame for this long has gone (a sound server that
// stopped answering): the writer never waits on it for good.
constexpr int kStallMilliseconds = 1000;
// Errors in a row, each recovered from without a frame written, after which
// the output counts as gone rather than being tried again and again.
constexpr int kMostFailures = 3;

// The library would print its complaints ("cannot find card") on the
// terminal, over the screen.
void Quiet(const char*, int, const char*, int, const char*, ...) {}

class AlsaOutput final : public SoundOutput {
 public:
  ~AlsaOutput() override { Close(); }

  OutputNeeds Open(unsigned rate) override {
    Close();
    alsa_ = Alsa();
    if (alsa_ == nullptr) {
      return {};  // no sound library: the bell rings
    }
    alsa_->snd_lib_error_set_handler(Quiet);
    // Non-blocking, so that every wait on the output has a limit.
    if (alsa_->snd_pcm_open(&pcm_, "default", SND_PCM_STREAM_PLAYBACK,
                            SND_PCM_NONBLOCK) < 0) {
      pcm_ = nullptr;
      return {};
    }
    std::vector<std::byte> hardware_space(alsa_->snd_pcm_hw_params_sizeof());
    auto* hardware =
        reinterpret_cast<snd_pcm_hw_params_t*>(hardware_space.data());
    unsigned period_time = kPeriodMicroseconds;
    unsigned buffer_time = kBufferMicroseconds;
    snd_pcm_uframes_t period = 0;
    snd_pcm_uframes_t buffer = 0;
    if (alsa_->snd_pcm_hw_params_any(pcm_, hardware) < 0 ||
        alsa_->snd_pcm_hw_params_set_access(
            pcm_, hardware, SND_PCM_ACCESS_RW_INTERLEAVED) < 0 ||
        alsa_->snd_pcm_hw_params_set_format(pcm_, hardware,
                                            SND_PCM_FORMAT_S16) < 0 ||
        alsa_->snd_pcm_hw_params_set_channels(pcm_, hardware, 1) < 0 ||
        alsa_->snd_pcm_hw_params_set_rate_resample(pcm_, hardware, 1) < 0 ||
        alsa_->snd_pcm_hw_params_set_rate(pcm_, hardware, rate, 0) < 0 ||
        alsa_->snd_pcm_hw_params_set_period_time_near(
            pcm_, hardware, &period_time, nullptr) < 0 ||
        alsa_->snd_pcm_hw_params_set_buffer_time_near(
            pcm_, hardware, &buffer_time, nullptr) < 0 ||
        alsa_->snd_pcm_hw_params(pcm_, hardware) < 0 ||
        alsa_->snd_pcm_hw_params_get_period_size(hardware, &period, nullptr) <
            0 ||
        alsa_->snd_pcm_hw_params_get_buffer_size(hardware, &buffer) < 0 ||
        period == 0 || buffer < period) {
      Close();
      return {};
    }
    // Started only once it holds what it needs, not on the first frame.
    // Prepared again, as setting the hardware parameters prepared it before
    // the start threshold was known: a sound server's plugin sets up its
    // stream (what the server waits for before it plays) when prepared.
    std::vector<std::byte> software_space(alsa_->snd_pcm_sw_params_sizeof());
    auto* software =
        reinterpret_cast<snd_pcm_sw_params_t*>(software_space.data());
    snd_pcm_uframes_t start = 0;
    if (alsa_->snd_pcm_sw_params_current(pcm_, software) < 0 ||
        alsa_->snd_pcm_sw_params_set_start_threshold(
            pcm_, software, std::min(buffer, kPrimedPeriods * period)) < 0 ||
        alsa_->snd_pcm_sw_params(pcm_, software) < 0 ||
        alsa_->snd_pcm_sw_params_get_start_threshold(software, &start) < 0 ||
        alsa_->snd_pcm_prepare(pcm_) < 0) {
      Close();
      return {};
    }
    buffer_ = static_cast<long>(buffer);
    return {
        .chunk = std::min(static_cast<long>(period),
                          static_cast<long>(rate / kPiecesASecond)),
        .primed = static_cast<long>(std::min(buffer, std::max(start, period)))};
  }

  long Queued() override {
    // What the device has not taken yet, from the room left in its buffer.
    // Not snd_pcm_delay: through a sound server's plugin that is the
    // server's own latency guess, which adds what the server holds once the
    // stream plays and little of what waits before it starts, so an output
    // kept primed by it runs dry.
    const snd_pcm_sframes_t room = alsa_->snd_pcm_avail(pcm_);
    if (room < 0) {
      return 0;  // run dry or gone: it holds nothing
    }
    return std::max(0L, buffer_ - static_cast<long>(room));
  }

  bool Write(std::span<const std::int16_t> samples) override {
    using Clock = std::chrono::steady_clock;
    const auto stall = std::chrono::milliseconds(kStallMilliseconds);
    auto give_up = Clock::now() + stall;
    int failures = 0;
    while (!samples.empty()) {
      snd_pcm_sframes_t written =
          alsa_->snd_pcm_writei(pcm_, samples.data(), samples.size());
      if (written == -EAGAIN) {
        // Full: wait for room, but not for ever.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(
            give_up - Clock::now());
        if (left.count() <= 0) {
          return false;
        }
        const int waited =
            alsa_->snd_pcm_wait(pcm_, static_cast<int>(left.count()));
        if (waited >= 0) {
          continue;
        }
        written = waited;
      }
      if (written < 0) {
        // After an underrun or a suspend the rest is written again.
        if (++failures > kMostFailures ||
            alsa_->snd_pcm_recover(pcm_, static_cast<int>(written), 1) < 0) {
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
    alsa_->snd_pcm_drop(pcm_);
    alsa_->snd_pcm_prepare(pcm_);
  }

  // What is queued then is the silence after the last tune, so the output
  // stops at once rather than waiting (without limit) for it to play out.
  void Drain() override { Drop(); }

 private:
  void Close() {
    if (alsa_ == nullptr) {
      return;
    }
    if (pcm_ != nullptr) {
      alsa_->snd_pcm_close(pcm_);
      pcm_ = nullptr;
    }
    // The configuration is read again at the next open: which device
    // "default" is depends on whether a sound server was running when it
    // was read.
    alsa_->snd_config_update_free_global();
  }

  const AlsaLibrary* alsa_ = nullptr;
  snd_pcm_t* pcm_ = nullptr;
  long buffer_ = 0;
};

}  // namespace

std::unique_ptr<SoundOutput> MakeAlsaOutput() {
  return std::make_unique<AlsaOutput>();
}

}  // namespace qw
