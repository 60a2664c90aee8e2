#include "kit/result_tones.h"

#include <cmath>

#include "kit/keys.h"

namespace qw::kit {
namespace {

constexpr int kTones = 12;
constexpr double kToneTicks = 2;
constexpr double kToneGap = 0.15;

}  // namespace

void PlayResultTones(Machine& machine) {
  for (int i = 0; i < kTones; ++i) {
    const float r = machine.random.Next();
    machine.speaker.Tone(std::round(r * 1000 + 300), kToneTicks);
    Pause(machine, kToneGap);
  }
}

}  // namespace qw::kit
