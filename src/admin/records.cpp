#include <array>
#include <cstdint>
#include <string>

#include "admin/admin_program.h"
#include "kit/keys.h"
#include "platform/numbers.h"
#include "platform/screen_commands.h"
#include "typing/status_file.h"

namespace qw::admin {
namespace {

// Status elements 1 to 19 are shown; element 20 is not.
constexpr int kShownElements = 19;
constexpr int kStudentRow = 24;
constexpr int kStudentColumn = 17;
// "Student 5 - " and the longest name.
constexpr int kStudentLineWidth = 12 + kLongestName;

// Element j stands on row j + 3, slot n in column 6n + 43.
int ElementRow(int element) {
  return element + 3;
}
int SlotColumn(int slot) {
  return 6 * slot + 43;
}

// The heading stands over the picture in the colour the menu left, the
// menu's own.
// clang-format off
constexpr kit::Entry kHeading[]{
  {1,  1,  kText, "STUDENT STATUS RECORDS                        - - - - - Students  - - - - -"},
  {25, 30, kText, "One Moment Please..."},
};

// Row 25 once the marks stand.
constexpr kit::Entry kNoneRegistered[]{
  // "The are" is the page's own wording, kept as it has always read.
  {25, 3, kPlain, " The are no students currently registered... press ENTER to return to Menu"},
};
constexpr kit::Entry kNumberPrompt[]{
  {25, 3, kPlain, "Press a Number (1 - 5) to see student's name.... or ENTER to return to Menu"},
};

// The student's name stands on row 7.
constexpr kit::Entry kDiskError[]{
  {6,  10, kText, "You have encountered an error in reading student records"},
  {10, 23, kText, "Press ENTER to return to menu"},
};
// clang-format on

}  // namespace

std::vector<kit::NamedPage> RecordsPages() {
  return {{"Heading", kHeading},
          {"NoneRegistered", kNoneRegistered},
          {"NumberPrompt", kNumberPrompt},
          {"DiskError", kDiskError}};
}

void Admin::RecordsView() {
  screen.Clear();
  screen.Locate(1, 1);
  screen.ShowCursor(true);
  screen.Print(ShowImage("stats"));
  screen.ShowCursor(false);
  ShowPage(kHeading);
  kit::Pause(machine, 2);

  if (!ShowRecords()) {
    return;
  }
  ShowPage(roster_.EnrolledCount() == 0 ? kNoneRegistered : kNumberPrompt);
  for (;;) {
    const Key key = keyboard.ReadKey();
    if (key.Is(kEnter) || key.Is(kEscape)) {
      return;
    }
    const int slot = DigitValue(key);
    if (slot >= 1 && slot <= kSlots && roster_.Occupied(slot)) {
      ShowStudentOfColumn(slot);
    } else {
      kit::ErrorBeep(machine);
    }
  }
}

// Marks every enrolled student's completed items; false after the disk-error
// page, which ends the view.
bool Admin::ShowRecords() {
  screen.SetColour(7, 0);
  for (int slot = 1; slot <= kSlots; ++slot) {
    if (!roster_.Occupied(slot)) {
      continue;
    }
    typing::StatusArray elements{};
    const typing::StatusReading reading = typing::ReadStatusFile(
        machine.disk, typing::FilesOfSlot(slot).status, elements);
    // A missing or unreadable file, or one without the values shown.
    if (reading.disk != DiskResult::kOk ||
        reading.leading_good_lines < kShownElements) {
      DiskErrorPage(roster_.Name(slot));
      return false;
    }
    for (int element = 1; element <= kShownElements; ++element) {
      if (elements[element] != 0) {
        screen.PrintAt(ElementRow(element), SlotColumn(slot), "*");
      }
    }
  }
  return true;
}

// The whole width of the longest line is blanked, so no part of the previous
// student's name is left standing beside a shorter one.
void Admin::ShowStudentOfColumn(int slot) {
  screen.PrintAt(kStudentRow, kStudentColumn,
                 std::string(kStudentLineWidth, ' '));
  screen.PrintAt(kStudentRow, kStudentColumn,
                 "Student" + StandardNumber(slot) + "- " + roster_.Name(slot));
}

void Admin::DiskErrorPage(const std::string& name) {
  screen.Clear();
  Title(" *** DISC ERROR *** ", 1);
  ShowPage(kDiskError);
  kit::Print(machine, {7, 1, kText, "         for " + name + "."});
  keyboard.ReadKey();
}

}  // namespace qw::admin
