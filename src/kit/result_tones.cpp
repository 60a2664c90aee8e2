/*
 * Builds one tune of random tones and rests, then hands it to the speaker in a single call.
 */
#include "kit/result_tones.h"

#include <cmath>

#include "kit/tune.h"

namespace qw::kit {
namespace {

constexpr double kToneTicks = 2;

}  // namespace

void PlayResultTones(Machine& machine, const ResultTones& tones) {
  Tune tune;
  for (int i = 0; i < tones.count; ++i) {
    const float r = machine.random.Next();
    // An `r` of 0.5 gives 800 Hz.
    tune.push_back({std::round(r * 1000 + 300), kToneTicks});
    tune.push_back(Rest(tones.gap));
  }
  machine.speaker.Tune(tune);
}

}  // namespace qw::kit
