#pragma once

#include "platform/machine.h"

namespace qw::kit {

// How a results screen's flourish goes: how many tones, and the rest after
// each, in seconds.
struct ResultTones {
  int count = 12;
  double gap = 0.15;
};

// The flourish of a results screen: tones of random pitch from 300 to
// 1300 Hz, 2 ticks each, as `tones` says.
void PlayResultTones(Machine& machine, const ResultTones& tones = {});

}  // namespace qw::kit
