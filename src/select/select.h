#pragma once

#include <vector>

#include "kit/pages.h"
#include "platform/machine.h"
#include "typing/course_state.h"

namespace qw::select {

// The selection page: the first page of Quillowick.
void Run(Machine& machine, CourseState& state);

// Every page of text the program shows, for the walk over every page.
std::vector<kit::NamedPage> Pages();

}  // namespace qw::select
