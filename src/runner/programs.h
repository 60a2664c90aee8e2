#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "platform/machine.h"
#include "typing/course_state.h"

namespace qw {

// One program of the family: a course program runs with CourseState, a game
// with nothing.
struct ProgramEntry {
  const char* name;  // the base file name, upper case: "SYLLABUS"
  void (*course)(Machine&, CourseState&);
  void (*game)(Machine&);
};

// A course program's entry, or a game's, told apart by the entry point's
// type.
constexpr ProgramEntry Entry(const char* name,
                             void (*course)(Machine&, CourseState&)) {
  return {name, course, nullptr};
}
constexpr ProgramEntry Entry(const char* name, void (*game)(Machine&)) {
  return {name, nullptr, game};
}

// The programs this build has (generated from the build's list of programs).
std::span<const ProgramEntry> BuiltPrograms();

// The program started as `name`, matched without regard to case and with or
// without its extension; nullptr when this build has no such program.
const ProgramEntry* FindProgram(std::string_view name);
// The base name of a program file name: "select.exe" -> "SELECT".
std::string BaseName(std::string_view name);

// RunPrograms over `programs` in place of this build's table, so that a test
// can run programs of its own through the runner; the first program is
// entered through `first_entry` where one is given.
void RunPrograms(
    Machine& machine,
    std::string_view first,
    std::span<const ProgramEntry> programs,
    const std::function<void(Machine&, CourseState&)>& first_entry = {});

}  // namespace qw
