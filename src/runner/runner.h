#pragma once

#include <functional>
#include <string_view>

#include "platform/machine.h"
#include "typing/course_state.h"

namespace qw {

// Whether `name` is a program of the family (file names as the programs use
// them, without regard to case; the extension may be left out). One that
// this build does not have yet shows a page saying so, then the selection
// page.
bool IsProgramName(std::string_view name);

// Runs programs one after another, from `first`, until the run ends. A course
// program other than the selection page started first runs for a guest, set
// up as the selection page sets up the course.
void RunPrograms(Machine& machine, std::string_view first);

// A course program's entry with what the command line asked of it.
using CourseEntry = std::function<void(Machine&, CourseState&)>;
// RunPrograms from the course program `first`, entered through
// `first_entry` in place of its entry in the table; the programs it hands
// over to start as usual.
void RunPrograms(Machine& machine,
                 std::string_view first,
                 const CourseEntry& first_entry);

}  // namespace qw
