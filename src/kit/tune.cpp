/*
 * Passes tunes to the machine's speaker, as notes or music strings.
 */
#include "kit/tune.h"

namespace qw::kit {

void PlayTune(Machine& machine, const Tune& tune) {
  machine.speaker.Tune(tune);
}

void PlayTune(Machine& machine, std::string_view music) {
  machine.speaker.Play(music);
}

}  // namespace qw::kit
