/*
 * Gives the course programs their shared routines by joining the kit's functions to one program's
 * variant and the student's state. The drawing and prompting methods pass the machine and that
 * program's form on to the kit. The status methods go from MenuChoice through the course map to
 * one element of Status, set it and then save, so a menu choice must stand before an item is
 * completed.
 */
#include "typing/course.h"

#include <stdexcept>

#include "kit/disk_errors.h"
#include "kit/keyboard_picture.h"

namespace qw::typing {

// The machine, the state and the variant are held by reference, so all three must outlive the
// course.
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
  const kit::SpacebarForm& form = variant.spacebar;
  if (kit::PressSpacebar(machine, form) == kit::PromptAnswer::kEscape) {
    if (form.esc == kit::SpacebarForm::Esc::kHandOver) {
      kit::HandOver(machine, form.esc_hand_over);
    }
    // An Esc that the kit reports does not come back to the caller as a normal return: control
    // ends at this throw unless the hand-over has already left.
    throw kit::BackToMenu{};
  }
}

void Course::FlashKey(int legend, int colour) {
  kit::FlashKey(machine, {State.KeyRow, State.KeyColumn}, legend, colour);
}

void Course::HighlightKey(int legend) {
  kit::HighlightKey(machine, {State.KeyRow, State.KeyColumn}, legend);
}

void Course::RestoreKey(int legend) {
  kit::RestoreKey(machine, {State.KeyRow, State.KeyColumn}, legend);
}

// The page's prompts run through this course's PressSpacebar, so Esc on a page can leave ShowPage
// by BackToMenu.
void Course::ShowPage(kit::Page page) {
  kit::ShowPage(machine, page, [this] { PressSpacebar(); });
}

void Course::ShowDiskError(std::string_view failure) {
  kit::ShowDiskError(machine, failure, variant.save.drive_line);
}

const MapUnit& Course::UnitMap() const {
  // Guards the unchecked index in UnitOnMap; unit 0, a program without a unit, also throws.
  if (variant.unit < 1 || variant.unit > kUnits) {
    throw std::logic_error("the program teaches no unit of the course map");
  }
  return UnitOnMap(variant.unit);
}

int Course::ItemElement(int item) const {
  const std::span<const MapItem> items = UnitMap().items;
  // Items count from 1 and the span from 0: item 2 of UNIT3 reads items[1], element 14. Choice 0
  // and units without items throw.
  if (item < 1 || item > static_cast<int>(items.size())) {
    throw std::logic_error("no such item of the unit");
  }
  return items[static_cast<std::size_t>(item - 1)].element;
}

std::int16_t& Course::ChosenItemStatus() {
  return Status[static_cast<std::size_t>(ItemElement(MenuChoice))];
}

void Course::CompleteItem() {
  ChosenItemStatus() = TRUE;
  SaveStatus();
}

void Course::CompleteUnit() {
  // For UNIT1 this is element 6, its last item's; for UNIT3 it is its own element, 20.
  Status[static_cast<std::size_t>(UnitMap().Element())] = TRUE;
  SaveStatus();
}

std::string_view Course::ProgramName() const {
  return variant.unit != 0 ? UnitMap().program : variant.program;
}

void Course::WriteUntilDone(std::string_view name,
                            const std::vector<std::string>& lines,
                            std::string_view failure) {
  kit::WriteUntilDone(machine, name, lines, failure, variant.save.drive_line);
}

}  // namespace qw::typing
