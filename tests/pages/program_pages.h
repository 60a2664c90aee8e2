#pragma once

#include <span>
#include <vector>

#include "kit/pages.h"

namespace qw::testing {

// A program and the pages it shows.
struct ProgramPages {
  const char* name;
  std::vector<kit::NamedPage> (*pages)();
};

// Every program of the build, in the order of the build's list of programs.
std::span<const ProgramPages> EveryProgramsPages();

}  // namespace qw::testing
