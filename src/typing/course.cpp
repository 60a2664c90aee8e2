/*
 * Binds the kit's free routines to one course program: each method adds the machine, the program's
 * forms from variant and the key positions from State, then lets the kit do the work. Esc at a
 * prompt leaves by exception, so callers need no return value to test.
 */
#include "typing/course.h"

#include "kit/disk_errors.h"
#include "kit/keyboard_picture.h"

namespace qw::typing {

// Only references are kept, so the machine, state and variant must outlive the course; Status and
// StudentName are fields of the same state.
Course::Course(Machine& machine_in,
               CourseState& state,
               const CourseVariant& variant_in)
    : machine(machine_in),
      screen(machine_in.screen),
      keyboard(machine_in.keyboard),
      State(state),
      Status(state.Status),
      StudentName(state.StudentName),
      variant(variant_in) {}

void Course::HighlightMenu(int first_row, int column, int count) {
  kit::HighlightMenu(machine, variant.menu,
                     {MenuItems, first_row, column, count}, MenuChoice);
}

void Course::PressSpacebar() {
  const SpacebarForm& form = variant.spacebar;
  if (kit::PressSpacebar(machine, form) == kit::PromptAnswer::kEscape) {
    if (form.esc == SpacebarForm::Esc::kHandOver) {
      kit::HandOver(machine, form.esc_hand_over);
    }
    throw BackToMenu{};
  }
}

// SetUpCourse must have filled the key tables first; until then they hold zeros.
void Course::FlashKey(int legend, int colour) {
  kit::FlashKey(machine, {State.KeyRow, State.KeyColumn}, legend, colour);
}

void Course::HighlightKey(int legend) {
  kit::HighlightKey(machine, {State.KeyRow, State.KeyColumn}, legend);
}

void Course::RestoreKey(int legend) {
  kit::RestoreKey(machine, {State.KeyRow, State.KeyColumn}, legend);
}

// The prompt is the member routine, so Esc on a page can throw BackToMenu out through the kit's
// ShowPage.
void Course::ShowPage(const kit::Page& page) {
  kit::ShowPage(machine, page, [this] { PressSpacebar(); });
}

void Course::ShowDiskError(std::string_view failure) {
  kit::ShowDiskError(machine, failure, variant.save.drive_line);
}

void Course::WriteUntilDone(std::string_view name,
                            const std::vector<std::string>& lines,
                            std::string_view failure) {
  kit::WriteUntilDone(machine, name, lines, failure, variant.save.drive_line);
}

}  // namespace qw::typing
