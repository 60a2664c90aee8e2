#pragma once

#include <vector>

#include "kit/pages.h"
#include "platform/machine.h"
#include "typing/course_state.h"

namespace qw::unit1 {

// UNIT1: Unit 1, the home row. Opens on the Unit 1 menu and ends by handing
// over to the course menu.
void Run(Machine& machine, CourseState& state);

// Every page of prose the unit shows.
std::vector<kit::NamedPage> Pages();

}  // namespace qw::unit1
