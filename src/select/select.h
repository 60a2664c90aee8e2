#pragma once

#include "platform/machine.h"
#include "typing/course_state.h"

namespace qw::select {

// The selection page: the first page of Quillowick.
void Run(Machine& machine, CourseState& state);

// Loads the course's picture pages (1: the keyboard, 2: the course menu) and
// fills KeyRow and KeyColumn to match the keyboard picture.
void SetUpCourse(Machine& machine, CourseState& state);

}  // namespace qw::select
