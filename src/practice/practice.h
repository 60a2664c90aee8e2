#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "kit/pages.h"
#include "platform/disk.h"
#include "platform/machine.h"
#include "typing/course_state.h"

// `quillowick practice [N|STUDENT] [--keys KEYS]`: lines of real words drawn
// from a student's weak keys, typed as the copy exercise is typed, each
// line's result kept in the history.
namespace qw::practice {

// What the command line asks of the practice.
struct Request {
  // The enrolled student's roster slot and name; slot 0 for a guest.
  int slot = 0;
  std::string name{};
  // The focus keys named by --keys; empty: drawn from the history.
  std::vector<char> keys{};
};

// Finds the enrolled student that `who` names (a slot 1 to 5, or a name
// matched without regard to case) and fills the request's slot and name;
// an empty `who` leaves a guest. Returns the exit status for an error (2
// for a number that is no slot, 1 for no such student or an unreadable
// roster) with `error` saying why, or 0.
int FindStudent(Disk& disk,
                std::string_view who,
                Request& request,
                std::string& error);

// The practice for whoever CourseState holds (a guest, or the enrolled
// student it names). Ends the run when the student leaves it.
void Run(Machine& machine, CourseState& state);
// The practice as the command line asked for it.
void Practise(Machine& machine, CourseState& state, const Request& request);

// Every page of text the practice shows.
std::vector<kit::NamedPage> Pages();

}  // namespace qw::practice
