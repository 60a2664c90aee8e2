#pragma once

#include <vector>

#include "kit/pages.h"
#include "platform/machine.h"

namespace qw::rapido {

// RAPIDO: the timed typing tests with their top-ten lists. It leaves only
// through End, which starts the game menu again.
void Run(Machine& machine);

// Every page of prose RAPIDO shows.
std::vector<kit::NamedPage> Pages();

}  // namespace qw::rapido
