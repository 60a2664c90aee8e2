#pragma once

#include <string_view>

#include "platform/machine.h"
#include "typing/course_state.h"
#include "typing/status_file.h"

// Filling CourseState before the course starts.
namespace qw::typing {

// Loads the course's picture pages (1: the keyboard, 2: the course menu) and
// fills KeyRow and KeyColumn to match the keyboard picture.
void SetUpCourse(Machine& machine, CourseState& state);

// A guest: the name alone, no status file, nothing done.
void SetUpGuest(CourseState& state, std::string_view name);

// The enrolled student of roster slot `slot`: element 0 TRUE and elements 1
// to 20 from the student's status file, as far as it could be read.
StatusReading SetUpStudent(Disk& disk,
                           CourseState& state,
                           int slot,
                           std::string_view name);

}  // namespace qw::typing
