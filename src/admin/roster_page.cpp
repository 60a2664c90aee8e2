#include <string>
#include <string_view>

#include "admin/admin_program.h"
#include "kit/keys.h"
#include "kit/pages.h"
#include "platform/screen_commands.h"

namespace qw::admin {
namespace {

constexpr int kNameColumn = 25;
constexpr int kPromptRow = 22;
constexpr std::string_view kRowBlank = kit::Blanks<78>();

// The prompts on row 22 under the list of names.
// clang-format off
constexpr kit::Entry kNoStudents[]{
  {kPromptRow, 9, kPlain,  "No students currently enrolled... press ENTER to return to Menu"},
};
constexpr kit::Entry kListPrompt[]{
  {kPromptRow, 1, kBright, "           Press [D] to Delete a student... or ENTER to return to Menu         "},
};
constexpr kit::Entry kDeletePrompt[]{
  {kPromptRow, 1, kBright, "Press the NUMBER of the student you wish to delete (1 thru 5)... [Esc] to Quit"},
};
// clang-format on

// Slot n's name stands at row 2n + 7: rows 9 to 17.
int NameRow(int slot) {
  return 2 * slot + 7;
}

}  // namespace

std::vector<kit::NamedPage> RosterPages() {
  return {{"NoStudents", kNoStudents},
          {"ListPrompt", kListPrompt},
          {"DeletePrompt", kDeletePrompt}};
}

void Admin::RosterPage() {
  // Shown again after each deletion.
  for (;;) {
    screen.Clear();
    screen.Locate(1, 1);
    screen.ShowCursor(true);
    screen.Print(ShowImage("roster"));
    screen.ShowCursor(false);
    screen.SetColour(2, 0);
    if (roster_.EnrolledCount() <= 0) {
      ShowPage(kNoStudents);
      keyboard.ReadKey();
      return;
    }
    if (!RosterList()) {
      return;
    }
  }
}

// The roster list and its keys; true once a student has been deleted,
// false for the way back to the main menu.
bool Admin::RosterList() {
  ShowRosterList();
  for (;;) {
    const Key key = keyboard.ReadKey();
    if (key.Is(kEnter) || key.Is(kEscape)) {
      return false;
    }
    if (key.Is('D') || key.Is('d')) {
      if (Deletion()) {
        return true;
      }
      ShowRosterList();
    } else {
      kit::ErrorBeep(machine);
    }
  }
}

void Admin::ShowRosterList() {
  screen.SetColour(7, 0);
  for (int slot = 1; slot <= kSlots; ++slot) {
    screen.PrintAt(NameRow(slot), kNameColumn, roster_.Name(slot));
  }
  ShowPage(kListPrompt);
  screen.SetColour(2, 0);
}

// True when a student was deleted; false for the way back to the list.
bool Admin::Deletion() {
  screen.PrintAt(kPromptRow, 1, kRowBlank);
  ShowPage(kDeletePrompt);
  int slot = 0;
  for (;;) {
    const Key key = keyboard.ReadKey();
    if (key.Is(kEscape)) {
      return false;
    }
    slot = DigitValue(key);
    if (slot >= 1 && slot <= kSlots) {
      break;
    }
    kit::ErrorBeep(machine);
  }
  if (!roster_.Occupied(slot)) {
    return false;
  }

  screen.Locate(kPromptRow, 1);
  screen.PrintLine(kRowBlank);
  screen.PrintLine("You wish to delete all records for " + roster_.Name(slot) +
                   "...");
  screen.Print("   Is this correct? (Y or N)");
  if (!kit::AnswerYes(machine)) {
    screen.PrintAt(kPromptRow + 1, 1, kRowBlank);
    screen.PrintAt(kPromptRow + 2, 1, kRowBlank);
    return false;
  }

  // Only the roster slot is freed: the status file stays on the diskette
  // until a new student is enrolled into the slot.
  const std::string confirmed = roster_.Name(slot);
  // Given up, the student stays enrolled, as on the disk.
  UpdateRoster([&] {
    // A slot another terminal emptied or gave to someone else meanwhile is
    // left as it now stands.
    if (roster_.Name(slot) != confirmed) {
      return false;
    }
    roster_.names[slot - 1].clear();
    screen.Locate(24, 1);
    return true;
  });
  return true;
}

}  // namespace qw::admin
