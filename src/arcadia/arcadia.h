#pragma once

#include <vector>

#include "kit/pages.h"
#include "platform/machine.h"

namespace qw::arcadia {

// ARCADIA: the game menu. It starts the chosen game in its own place, or
// ends the run on Esc.
void Run(Machine& machine);

// Every page of text the program shows, for the walk over every page.
std::vector<kit::NamedPage> Pages();

}  // namespace qw::arcadia
