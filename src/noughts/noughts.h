#pragma once

#include <vector>

#include "kit/pages.h"
#include "platform/machine.h"

namespace qw::noughts {

// NOUGHTS: tic-tac-toe against Zarkel the Computer, a square won by typing a
// sentence in time. It leaves by starting the game menu again.
void Run(Machine& machine);

// Every page of prose NOUGHTS shows.
std::vector<kit::NamedPage> Pages();

// The longest player name.
constexpr int kLongestName = 10;

// Whether the registration takes a key of code `typed` (65 to 122 only:
// letters and the six characters between the two cases). The name keeps the
// first key capitalised and every later one small (the field's case rule).
bool NameKey(int typed);

}  // namespace qw::noughts
