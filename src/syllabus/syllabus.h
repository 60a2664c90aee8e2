#pragma once

#include "platform/machine.h"
#include "typing/course_state.h"

namespace qw::syllabus {

// The course menu: progress marks, the bar on the first unfinished unit, and
// the way to every other part of the course. It always hands over or ends the
// run.
void Run(Machine& machine, CourseState& state);

}  // namespace qw::syllabus
