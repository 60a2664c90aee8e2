#pragma once

#include "platform/sound/tone_player.h"

namespace qw {

// The tone player's output through SDL's audio (PipeWire, PulseAudio or
// ALSA underneath), its queue kept as short as a device's buffer so that a
// tone sounds when it is asked for.
class SdlSoundOutput final : public SoundOutput {
 public:
  SdlSoundOutput() = default;
  ~SdlSoundOutput() override;
  SdlSoundOutput(const SdlSoundOutput&) = delete;
  SdlSoundOutput& operator=(const SdlSoundOutput&) = delete;

  OutputNeeds Open(unsigned rate) override;
  long Queued() override;
  bool Write(std::span<const std::int16_t> samples) override;
  void Drop() override;
  void Drain() override;

 private:
  // Sleeps until the queue holds at most `frames`; false when the device
  // has gone.
  bool WaitUntilQueued(long frames);
  void Close();

  unsigned device_ = 0;
  unsigned rate_ = 0;
  long buffer_ = 0;
  bool initialised_ = false;
};

}  // namespace qw
