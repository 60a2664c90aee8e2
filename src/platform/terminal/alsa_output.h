#pragma once

#include <memory>

#include "platform/sound/tone_player.h"

namespace qw {

// The sound system's default output, through ALSA (on a desktop, the sound
// server reached through ALSA's plugin). Opened by the tone player's thread.
std::unique_ptr<SoundOutput> MakeAlsaOutput();

}  // namespace qw
