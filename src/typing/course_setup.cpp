/*
 * Prepares CourseState for a run: the pictures and key positions once for the machine, then either
 * a guest or an enrolled student. Both kinds of student start from a cleared status, and element 0
 * then decides whether results are kept.
 */
#include "typing/course_setup.h"

#include <string>

#include "images/image_service.h"
#include "platform/screen_commands.h"

namespace qw::typing {

void SetUpCourse(Machine& machine, CourseState& state) {
  machine.screen.Print(FetchPage(1, images::kKeyboardPicture));
  machine.screen.Print(FetchPage(2, images::kCourseMenuPicture));
  // Codes without a legend keep 0 in both tables; at() throws for a code above 92.
  state.KeyRow.fill(0);
  state.KeyColumn.fill(0);
  for (const images::KeyLegend& key : images::KeyboardLegends()) {
    const auto code = static_cast<std::size_t>(key.legend);
    state.KeyRow.at(code) = static_cast<std::int16_t>(key.row);
    state.KeyColumn.at(code) = static_cast<std::int16_t>(key.column);
  }
}

void SetUpGuest(CourseState& state, std::string_view name) {
  state.StudentName = std::string(name);
  state.Slot = 0;
  state.Status.fill(FALSE);
  state.LostResults = 0;
}

StatusReading SetUpStudent(Disk& disk,
                           CourseState& state,
                           int slot,
                           std::string_view name) {
  state.StudentName = std::string(name);
  state.Slot = slot;
  // Cleared before the file is read, so elements the reading does not fill stay FALSE.
  state.Status.fill(FALSE);
  state.Status[element::kEnrolled] = TRUE;
  // A count left by an earlier student must not enter this one's history.
  state.LostResults = 0;
  return ReadStatusFile(disk, FilesOfSlot(slot).status, state.Status);
}

}  // namespace qw::typing
