#pragma once

#include <vector>

#include "kit/pages.h"
#include "platform/machine.h"
#include "typing/course_state.h"

namespace qw::unit4 {

// UNIT4: Unit 4, multiple text lines. Always begins at its first page and
// ends by handing over to the course menu.
void Run(Machine& machine, CourseState& state);

// Every page of prose the unit shows.
std::vector<kit::NamedPage> Pages();

}  // namespace qw::unit4
