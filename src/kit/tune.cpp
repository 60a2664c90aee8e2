#include "kit/tune.h"

namespace qw::kit {

void PlayTune(Machine& machine, const Tune& tune) {
  for (const Note& note : tune) {
    if (note.hertz > 0) {
      machine.speaker.Tone(note.hertz, note.ticks);
    } else {
      machine.clock.Pause(note.ticks / kTicksPerSecond);
    }
  }
}

void PlayTune(Machine& machine, std::string_view music) {
  machine.speaker.Play(music);
}

}  // namespace qw::kit
