#pragma once

#include <vector>

#include "platform/clock.h"
#include "platform/machine.h"

// The games' tunes: notes of a pitch and a length, which the speaker plays
// one after another, as one tune (Speaker::Tune).
namespace qw::kit {

// A tune: its notes (the speaker's) in the order they play.
using Tune = std::vector<Note>;

// A rest of `seconds`, as a note.
constexpr Note Rest(double seconds) {
  return {0, seconds * kTicksPerSecond};
}

}  // namespace qw::kit
