#pragma once

#include <vector>

#include "kit/pages.h"
#include "platform/machine.h"
#include "typing/course_state.h"

namespace qw::unit2 {

// UNIT2: Unit 2, the upper and lower rows. Opens on the Unit 2 menu and ends
// by handing over to the course menu.
void Run(Machine& machine, CourseState& state);

// Every page of prose the unit shows.
std::vector<kit::NamedPage> Pages();

}  // namespace qw::unit2
