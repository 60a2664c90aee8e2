#include "kit/result_tones.h"

#include <cmath>

#include "kit/tune.h"

namespace qw::kit {
namespace {

constexpr int kTones = 12;
constexpr double kToneTicks = 2;
constexpr double kToneGap = 0.15;

}  // namespace

void PlayResultTones(Machine& machine) {
  Tune tones;
  for (int i = 0; i < kTones; ++i) {
    const float r = machine.random.Next();
    tones.push_back({std::round(r * 1000 + 300), kToneTicks});
    tones.push_back(Rest(kToneGap));
  }
  PlayTune(machine, tones);
}

}  // namespace qw::kit
