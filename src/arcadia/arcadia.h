#pragma once

#include "platform/machine.h"

namespace qw::arcadia {

// ARCADIA: the game menu. It starts the chosen game in its own place, or
// ends the run on Esc.
void Run(Machine& machine);

}  // namespace qw::arcadia
