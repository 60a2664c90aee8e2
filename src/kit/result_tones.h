#pragma once

#include "platform/machine.h"

namespace qw::kit {

// The flourish of a results screen: twelve tones of random pitch from 300 to
// 1300 Hz, 2 ticks each, 0.15 seconds apart.
void PlayResultTones(Machine& machine);

}  // namespace qw::kit
