#pragma once

#include <vector>

#include "kit/pages.h"
#include "platform/machine.h"
#include "typing/course_state.h"

namespace qw::unit3 {

// UNIT3: Unit 3, numbers and special characters. Opens on the Unit 3 menu
// and ends by handing over to the course menu.
void Run(Machine& machine, CourseState& state);

// Every page of prose the unit shows.
std::vector<kit::NamedPage> Pages();

}  // namespace qw::unit3
