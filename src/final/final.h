#pragma once

#include <vector>

#include "kit/pages.h"
#include "platform/machine.h"
#include "typing/course_state.h"

namespace qw::final {

// FINAL: the final test and the certificate of completion. Decides whether
// the test may be taken now, runs it, and ends by handing over to the course
// menu or by ending the course.
void Run(Machine& machine, CourseState& state);

// Every page of prose the program shows.
std::vector<kit::NamedPage> Pages();

}  // namespace qw::final
