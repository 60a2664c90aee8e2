#include "platform/window/sdl_sound_output.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace qw {
namespace {

// The queue's most: as the terminal's sound device buffer.
constexpr double kBufferSeconds = 0.030;
constexpr int kChunkFrames = 512;

}  // namespace

SdlSoundOutput::~SdlSoundOutput() {
  Close();
}

void SdlSoundOutput::Close() {
  if (device_ != 0) {
    SDL_CloseAudioDevice(device_);
    device_ = 0;
  }
  // Quit, so that the next open looks again for a sound server or device
  // that may have come since.
  if (initialised_) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    initialised_ = false;
  }
}

OutputNeeds SdlSoundOutput::Open(unsigned rate) {
  Close();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    return {};
  }
  initialised_ = true;
  SDL_AudioSpec wanted{};
  wanted.freq = static_cast<int>(rate);
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = kChunkFrames;
  SDL_AudioSpec got{};
  // SDL converts to what the device takes; the queue is always in `wanted`.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, 0);
  if (device_ == 0 || got.freq <= 0) {
    Close();
    return {};
  }
  rate_ = rate;
  buffer_ =
      std::max<long>(kChunkFrames, static_cast<long>(kBufferSeconds * rate));
  SDL_PauseAudioDevice(device_, 0);
  // The device takes its buffer at a time from the queue, which must then
  // hold that much (at the queue's rate) or the device plays silence.
  const long taken = std::max<long>(
      1, std::lround(static_cast<double>(got.samples) * rate / got.freq));
  return {.chunk = kChunkFrames, .primed = taken};
}

long SdlSoundOutput::Queued() {
  return static_cast<long>(SDL_GetQueuedAudioSize(device_) /
                           sizeof(std::int16_t));
}

bool SdlSoundOutput::WaitUntilQueued(long frames) {
  for (;;) {
    if (SDL_GetAudioDeviceStatus(device_) == SDL_AUDIO_STOPPED) {
      return false;  // the device has gone
    }
    const long over = Queued() - frames;
    if (over <= 0) {
      return true;
    }
    // The queue empties at the device's rate: sleep until it has room.
    std::this_thread::sleep_for(
        std::chrono::duration<double>(static_cast<double>(over) / rate_));
  }
}

bool SdlSoundOutput::Write(std::span<const std::int16_t> samples) {
  if (!WaitUntilQueued(buffer_)) {
    return false;
  }
  return SDL_QueueAudio(device_, samples.data(),
                        static_cast<Uint32>(samples.size_bytes())) == 0;
}

void SdlSoundOutput::Drop() {
  SDL_ClearQueuedAudio(device_);
}

void SdlSoundOutput::Drain() {
  WaitUntilQueued(0);
}

}  // namespace qw
