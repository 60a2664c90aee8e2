#pragma once

#include <vector>

#include "kit/pages.h"
#include "platform/machine.h"
#include "typing/course_state.h"

namespace qw::syllabus {

// The course menu: progress marks, the bar on the first unfinished unit, and
// the way to every other part of the course. It always hands over or ends the
// run.
void Run(Machine& machine, CourseState& state);

// Every page of text the program shows, for the walk over every page.
std::vector<kit::NamedPage> Pages();

}  // namespace qw::syllabus
