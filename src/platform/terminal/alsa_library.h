#pragma once

#include <alsa/asoundlib.h>

namespace qw {

// ALSA's library, loaded when the first tone is to be played rather than
// with the program, so that a run without sound (or one that never beeps)
// never maps it, nor the sound server's libraries its plugins bring.
struct AlsaLibrary {
#define QW_ALSA_FUNCTION(name) decltype(&::name) name = nullptr;
#include "platform/terminal/alsa_functions.inc"
#undef QW_ALSA_FUNCTION
};

// The library, loaded on the first call; nullptr when it is not installed
// or lacks a function. Called from the tone player's thread.
const AlsaLibrary* Alsa();

}  // namespace qw
