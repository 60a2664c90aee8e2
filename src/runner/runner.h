#pragma once

#include <string_view>

#include "platform/machine.h"

namespace qw {

// Whether `name` is a program of the family (file names as the programs use
// them, without regard to case; the extension may be left out). One that
// this build does not have yet shows a page saying so, then the selection
// page.
bool IsProgramName(std::string_view name);

// Runs programs one after another, from `first`, until the run ends. A course
// program other than the selection page started first runs for a guest, set
// up as the selection page sets up the course.
void RunPrograms(Machine& machine, std::string_view first);

}  // namespace qw
