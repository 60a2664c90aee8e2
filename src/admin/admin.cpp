#include "admin/admin.h"

#include <optional>

#include "admin/admin_program.h"
#include "kit/disk_errors.h"
#include "kit/pages.h"
#include "platform/numbers.h"
#include "typing/hand_overs.h"
#include "typing/status_file.h"
#include "typing/variants.h"

namespace qw::admin {
namespace {

constexpr int kMenuFirstRow = 10;
constexpr int kMenuColumn = 27;

// The number of students stands on row 4 and the items from row 10.
// clang-format off
constexpr kit::Entry kMenuPage[]{
  {7,  20, kText,  "Which function do you wish to perform?"},
  {19, 3,  kPlain, "          Use the SPACEBAR or Cursor Keys to highlight your selection..."},
  {20, 1,  kPlain, "                             then press ENTER [◄─┘]"},
};
// clang-format on

// The first line of the retry screen after a failed write, in the form of the
// status save's error screen.
constexpr std::string_view kRosterFailure =
    "There was an error in saving the student roster.";
constexpr std::string_view kStatusFailure =
    "There was an error in saving the status records.";
constexpr std::string_view kRosterInUse =
    "The student roster is in use at another terminal.";
constexpr std::string_view kRosterUnreadable =
    "There was an error in reading the student roster.";

}  // namespace

std::vector<kit::NamedPage> MenuPages() {
  return {{"MenuPage", kMenuPage}};
}

std::vector<kit::NamedPage> Pages() {
  std::vector<kit::NamedPage> pages = MenuPages();
  for (const auto& part : {EnrolmentPages(), RosterPages(), RecordsPages()}) {
    pages.insert(pages.end(), part.begin(), part.end());
  }
  return pages;
}

int DigitValue(const Key& key) {
  if (key.extended() || key.code < '1' || key.code > '9') {
    return 0;
  }
  return key.code - '0';
}

void Run(Machine& machine, CourseState& state) {
  Admin admin(machine, state);
  admin.Main();
}

Admin::Admin(Machine& machine, CourseState& state)
    : Course(machine, state, typing::variant::kAdmin),
      menu_{
          {" Enroll New Student ", [this] { Enrol(); }},
          {" See (or delete a student from) the Roster ",
           [this] { RosterPage(); }},
          {" See Students' Records ", [this] { RecordsView(); }},
          {" Return to Main Selection Page ",
           [this] {
             kit::HandOver(this->machine,
                           typing::hand_over::kAdminToSelectionPage);
           }},
      } {
  for (const kit::MenuEntry& entry : menu_) {
    MenuItems.emplace_back(entry.text);
  }
}

void Admin::Main() {
  StartUp();
  for (;;) {
    MainMenu();
    try {
      menu_.at(static_cast<std::size_t>(MenuChoice - 1)).run();
    } catch (const kit::BackToMenu&) {  // Esc in a name field
    }
  }
}

// A missing roster file is an empty roster. One that is there but cannot be
// read is never taken for an empty roster, which the next enrolment would
// write over it: ADMIN says so and goes back to the selection page.
void Admin::StartUp() {
  if (typing::ReadRoster(machine.disk, roster_) == DiskResult::kFailed) {
    ShowDiskError(kRosterUnreadable);
    kit::HandOver(machine, typing::hand_over::kAdminToSelectionPage);
  }
}

void Admin::MainMenu() {
  kit::TitleBar(machine, " C O U R S E    A D M I N I S T R A T I O N ", 20);

  screen.SetColour(2, 0);
  screen.PrintAt(4, 20,
                 "Number of Students Enrolled =" +
                     StandardNumber(roster_.EnrolledCount()));
  for (int i = 1; i <= static_cast<int>(MenuItems.size()); ++i) {
    screen.PrintAt(kMenuFirstRow + 2 * i - 2, kMenuColumn - 2,
                   "■ " + MenuItem(i));
  }
  ShowPage(kMenuPage);

  MenuChoice = 1;
  HighlightMenu(kMenuFirstRow, kMenuColumn, static_cast<int>(MenuItems.size()));
}

void Admin::Title(std::string_view text, int column) {
  screen.SetColour(0, 7);
  screen.PrintAt(1, column, text);
}

kit::SharedUpdate Admin::UpdateRoster(const std::function<bool()>& change) {
  const kit::SharedFileForm form{
      .name = kRosterFile,
      .most_lines = kSlots,
      .in_use = kRosterInUse,
      .unreadable = kRosterUnreadable,
      .unwritable = kRosterFailure,
      .drive_line = variant.save.drive_line,
      .unreadable_offers_retry = false,
      .write_retries_step = true,
  };
  // The roster as read under the lock, once it has been.
  std::optional<Roster> read;
  const kit::SharedUpdate update = kit::UpdateSharedFile(
      machine, form,
      [&](const std::vector<std::string>& lines)
          -> std::optional<std::vector<std::string>> {
        roster_ = typing::RosterFromLines(lines);
        read = roster_;
        if (!change()) {
          return std::nullopt;
        }
        screen.Print("One moment please... updating records");
        return roster_.Lines();
      });
  if (update == kit::SharedUpdate::kGivenUp && read) {
    roster_ = *read;
  }
  return update;
}

bool Admin::CreateStatusFile(int slot) {
  const typing::SlotFiles files = typing::FilesOfSlot(slot);
  const std::vector<std::string> zeros(typing::kStatusLines,
                                       typing::StatusLine(FALSE));
  // The slot's history starts empty too, so that none of the results of the
  // student who last held the slot shows under the new student's name.
  return kit::WriteUnlessGivenUp(machine, files.status, zeros, kStatusFailure,
                                 variant.save.drive_line) &&
         kit::WriteUnlessGivenUp(machine, files.history, {}, kStatusFailure,
                                 variant.save.drive_line);
}

}  // namespace qw::admin
