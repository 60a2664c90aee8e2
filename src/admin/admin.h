#pragma once

#include <vector>

#include "kit/pages.h"
#include "platform/machine.h"
#include "typing/course_state.h"

namespace qw::admin {

// The course administration: the roster of at most five students, enrolment
// and deletion, and every student's progress records. Returns to SELECT.
void Run(Machine& machine, CourseState& state);

// Every page of text the program shows, for the walk over every page.
std::vector<kit::NamedPage> Pages();

}  // namespace qw::admin
