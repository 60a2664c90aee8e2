#include "platform/terminal/alsa_output.h"

#include <alsa/asoundlib.h>

namespace qw {

namespace {

// The whole buffer: short, so that a tone sounds when it is asked for.
constexpr unsigned kLatencyMicroseconds = 30000;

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

}  // namespace

std::unique_ptr<SoundOutput> MakeAlsaOutput() {
  return std::make_unique<AlsaOutput>();
}

}  // namespace qw
