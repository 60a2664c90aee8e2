#pragma once

#include "platform/machine.h"
#include "typing/course_state.h"

namespace qw::select {

// The selection page: the first page of Quillowick.
void Run(Machine& machine, CourseState& state);

}  // namespace qw::select
