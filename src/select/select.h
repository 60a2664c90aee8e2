#pragma once

#include "platform/machine.h"
#include "typing/course_setup.h"
#include "typing/course_state.h"

namespace qw::select {

// The selection page: the first page of Quillowick.
void Run(Machine& machine, CourseState& state);

// The course's set-up is the kernel's; the runner and the test harness reach
// it through the selection page, which runs it on every entry.
using typing::SetUpCourse;

}  // namespace qw::select
