#include "typing/course.h"

#include "kit/boxes.h"
#include "kit/disk_errors.h"
#include "kit/keyboard_picture.h"
#include "kit/keys.h"
#include "platform/cp437.h"

namespace qw::typing {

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

void Course::Pause(double seconds) {
  kit::Pause(machine, seconds);
}

bool Course::CapsLockOn() {
  return kit::CapsLockOn(machine);
}

void Course::ReleaseCapsLock() {
  kit::ReleaseCapsLock(machine);
}

void Course::FlushKeyboard() {
  kit::FlushKeyboard(machine);
}

void Course::ErrorBeep() {
  kit::ErrorBeep(machine);
}

bool Course::AnswerYes() {
  return kit::AnswerYes(machine);
}

bool Course::NoticeAnsweredYes(const NoticeForm& form) {
  // The notice leaves its corners in the program's box, as it always has.
  BoxTop = 5;
  BoxLeft = 17;
  BoxBottom = 17;
  BoxRight = 60;
  return kit::NoticeAnsweredYes(machine, form);
}

void Course::DrawDoubleBox() {
  kit::DrawDoubleBox(machine, {BoxTop, BoxLeft, BoxBottom, BoxRight});
}

void Course::DrawSingleBox() {
  kit::DrawSingleBox(machine, {BoxTop, BoxLeft, BoxBottom, BoxRight});
}

void Course::HighlightMenu(int first_row, int column, int count) {
  kit::HighlightMenu(machine, variant.menu,
                     {MenuItems, first_row, column, count}, MenuChoice);
}

void Course::PressSpacebar() {
  const SpacebarForm& form = variant.spacebar;
  if (kit::PressSpacebar(machine, form) == kit::PromptAnswer::kEscape) {
    if (form.esc == SpacebarForm::Esc::kHandOver) {
      HandOver(form.esc_hand_over);
    }
    throw BackToMenu{};
  }
}

void Course::PressSpacebarOrBack() {
  PageBack = kit::PressSpacebarOrBack(machine);
}

void Course::ShowKeyboardLayout() {
  kit::ShowKeyboardLayout(machine);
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

void Course::ShowPage(const kit::Page& page) {
  kit::ShowPage(machine, page, [this] { PressSpacebar(); });
}

int Course::NumberedChoice(const kit::ChoicePage& page) {
  return kit::NumberedChoice(machine, page);
}

void Course::TitleBar(std::string_view title, int column) {
  kit::TitleBar(machine, title, column);
}

void Course::ShowErrorPage(std::initializer_list<std::string_view> lines) {
  kit::ShowErrorPage(machine, lines);
}

void Course::ShowDiskError(std::string_view failure) {
  kit::ShowDiskError(machine, failure, variant.save.drive_line);
}

void Course::WriteUntilDone(std::string_view name,
                            const std::vector<std::string>& lines,
                            std::string_view failure) {
  kit::WriteUntilDone(machine, name, lines, failure, variant.save.drive_line);
}

void Course::HandOver(const HandOverScreen& hand_over) {
  kit::HandOver(machine, hand_over);
}

namespace {
constexpr int kSmilingFace = 2;
}

void Course::DrawUnitMenu(const UnitMenu& menu) {
  screen.SetColour(7, 0);
  screen.Clear();
  // The bar shows the choice; a cursor left on from a lesson would not.
  screen.ShowCursor(false);
  BoxTop = 1;
  BoxLeft = 11;
  BoxBottom = menu.box_bottom;
  BoxRight = 70;
  DrawSingleBox();
  kit::Print(machine, {1, menu.title_column, {0, 7}, menu.title});
  const int count = static_cast<int>(menu.items.size());
  screen.SetColour(11, 0);
  for (int i = 1; i <= count; ++i) {
    screen.PrintAt(
        2 * i + 2, 28,
        "[" + std::to_string(i) + "] " +
            std::string(menu.items[static_cast<std::size_t>(i - 1)]));
  }
  screen.SetColour(4, 0);
  for (int i = 1; i < count; ++i) {
    if (Status[menu.first_element + i - 1] != FALSE) {
      screen.PrintAt(2 * i + 2, 24, Chr(kSmilingFace));
    }
  }
  screen.PrintAt(menu.legend_row, 31,
                 Chr(kSmilingFace) + " = Lesson completed");
  screen.SetColour(7, 0);
  screen.PrintAt(menu.prompt_row, 23,
                 "Highlight your choice, then press Enter.");
}

int Course::DefaultUnitItem(const UnitMenu& menu) const {
  const int count = static_cast<int>(menu.items.size());
  for (int i = 1; i < count; ++i) {
    if (Status[menu.first_element + i - 1] != TRUE) {
      return i;
    }
  }
  return count;
}

bool Course::EarlierLessonsDone(const UnitMenu& menu, int item) const {
  if (item < 2 || item > menu.last_needing_earlier) {
    return true;
  }
  for (int earlier = 1; earlier < item; ++earlier) {
    if (Status[menu.first_element + earlier - 1] != TRUE) {
      return false;
    }
  }
  return true;
}

}  // namespace qw::typing
