#pragma once

#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "platform/machine.h"

// The games' tunes: notes of a pitch and a length, played through the
// speaker one after another.
namespace qw::kit {

// A tune: its notes (the speaker's) in the order they play.
using Tune = std::vector<Note>;

// A rest of `seconds`, as a note.
constexpr Note Rest(double seconds) {
  return {0, seconds * kTicksPerSecond};
}

// Plays the notes in order, as one tune, and returns when the last has
// ended. Keys typed meanwhile wait in the buffer.
void PlayTune(Machine& machine, const Tune& tune);
// Plays a music string ("L16N30", "N33": the note-number subset) through
// the speaker's own player, whose length, octave and tempo carry over from
// one string to the next as a tune is played piece by piece.
void PlayTune(Machine& machine, std::string_view music);

}  // namespace qw::kit
