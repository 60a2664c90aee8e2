#pragma once

#include <vector>

#include "kit/pages.h"
#include "platform/machine.h"
#include "typing/course_state.h"

namespace qw::intro {

// The course introduction: seven pages on a first visit, the review menu
// afterwards. It always hands over to the course menu or the selection page.
void Run(Machine& machine, CourseState& state);

// Every page of prose the introduction shows.
std::vector<kit::NamedPage> Pages();

}  // namespace qw::intro
