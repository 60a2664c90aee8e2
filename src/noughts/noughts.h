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
// letters and the six characters between the two cases).
bool NameKey(int typed);
// The code page 437 code stored for an accepted key: as the first character
// codes above 90 lose 32 (a-z become A-Z, "[" becomes ";"), as a later one
// codes below 97 gain 32 (A-Z become a-z, "_" becomes code 127).
int StoredCode(int typed, bool first);

}  // namespace qw::noughts
