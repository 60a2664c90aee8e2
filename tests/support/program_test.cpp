/*
 * Builds a harness that runs one program against a headless machine and tells how the run stopped.
 * Run and RunGame hand the program to Catch, which turns the exception that ends it into an
 * Outcome. SetGuest and SetEnrolled fill the same CourseState that Run passes on, so a test calls
 * them first.
 */
#include "support/program_test.h"

#include <algorithm>
#include <cctype>
#include <iterator>

#include "runner/program_names.h"
#include "typing/course.h"
#include "typing/course_setup.h"

namespace qw::testing {
namespace {

// Takes what stands before the first dot in upper case: "menu.exe" gives "MENU", and a name that
// begins with a dot gives an empty string.
std::string Base(std::string_view name) {
  std::string base;
  for (char c : name) {
    if (c == '.') {
      break;
    }
    base += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return base;
}

}  // namespace

std::string Describe(const Outcome& outcome) {
  switch (outcome.kind) {
    case Outcome::Kind::kHandOver:
      return "hand-over to " + outcome.program;
    case Outcome::Kind::kEnded:
      return "end of run";
    case Outcome::Kind::kWaitingForKey:
      return "waiting for a key";
    case Outcome::Kind::kReturned:
      return "returned";
    case Outcome::Kind::kProgramMissing:
      return "program missing: " + outcome.program;
  }
  return "?";
}

std::string TextLike(const headless::HeadlessMachine& box,
                     int row,
                     int column,
                     std::string_view like) {
  // An é is the bytes C3 A9: C3 & C0 is C0 and counts, A9 & C0 is 80 and does not, so it takes one
  // column.
  const int columns = static_cast<int>(std::count_if(
      like.begin(), like.end(), [](char c) { return (c & 0xC0) != 0x80; }));
  return box.TextAt(row, column, columns);
}

std::string StatusFileWith(std::initializer_list<int> elements) {
  std::string bytes;
  // Elements count from 1, so {2} makes the second line -1; a number past kStatusLines changes
  // nothing.
  for (int element = 1; element <= typing::kStatusLines; ++element) {
    const bool set =
        std::find(elements.begin(), elements.end(), element) != elements.end();
    bytes += set ? "-1 \r\n" : " 0 \r\n";
  }
  return bytes;
}

ProgramHarness::ProgramHarness()
    : programs(std::begin(kProgramNames), std::end(kProgramNames)) {
  machine.screen.SetCommandHandler(&images);
  // The set is looked up at each call, so a test may change programs after construction.
  machine.program_exists = [this](std::string_view name) {
    return programs.count(Base(name)) != 0;
  };
}

Outcome ProgramHarness::Run(void (*course_program)(Machine&, CourseState&)) {
  return Catch([&] { course_program(machine, state); });
}

Outcome ProgramHarness::RunGame(void (*game)(Machine&)) {
  return Catch([&] { game(machine); });
}

void ProgramHarness::LoadCoursePages() {
  typing::SetUpCourse(machine, state);
}

void ProgramHarness::SetGuest(std::string_view name) {
  state.StudentName = std::string(name);
  state.Slot = 0;
  state.Status.fill(FALSE);
  LoadCoursePages();
}

void ProgramHarness::SetEnrolled(std::string_view name, int slot) {
  state.StudentName = std::string(name);
  state.Slot = slot;
  state.Status.fill(FALSE);
  state.Status[element::kEnrolled] = TRUE;
  LoadCoursePages();
}

}  // namespace qw::testing
