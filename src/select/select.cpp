#include "select/select.h"

#include <optional>
#include <string>
#include <string_view>

#include "kit/disk_errors.h"
#include "kit/keys.h"
#include "kit/line_input.h"
#include "kit/pages.h"
#include "platform/cp437.h"
#include "typing/course.h"
#include "typing/course_setup.h"
#include "typing/roster.h"
#include "typing/status_file.h"

namespace qw::select {
namespace {

constexpr typing::CourseVariant kVariant{
    // ADMIN's form of the bar menu, in the course menu's colour.
    .menu = {.foreground = 11,
             .background = 0,
             .esc = kit::MenuForm::Esc::kLastItem,
             .rejected = kit::MenuForm::Rejected::kKeepCurrent,
             .flushes_first = true,
             .digit_keys = true},
    // The pages that only inform wait for any key, Esc included.
    .spacebar = {.prompt = "Press any key to continue...",
                 .column = 26,
                 .sets_background = true,
                 .pause = 1,
                 .order = kit::SpacebarForm::Order::kPausePromptFlush,
                 .esc = kit::SpacebarForm::Esc::kContinues},
    // SELECT never saves a student's status.
    .save = {},
};

constexpr int kTextColour = 3;
constexpr int kMenuColour = 11;

constexpr kit::Colour kText{kTextColour, 0};
constexpr kit::Colour kNote{14, 0};
constexpr kit::Colour kPlain{7, 0};
constexpr kit::Colour kWarning{4, 0};

// The main menu's items and their numbers are drawn between its lines.
// clang-format off
constexpr kit::Entry kMainPage[]{
  {4,  22, kText,  "M A I N   S E L E C T I O N   P A G E"},
  {7,  20, kText,  "What would you like to do?"},
  {19, 11, kPlain, "Use the SPACEBAR or Cursor Keys to highlight your selection,"},
  {20, 11, kPlain, "or press its number... then press ENTER [◄─┘]"},
};

// Under the line naming the program that is missing.
constexpr kit::Entry kNotAvailable[]{
  {9,  10, kNote, "of Quillowick."},
  {12, 10, kText, "You will find it here in a later version."},
  kit::Prompt(),
};

// The students and the guest stand between its lines; one of the two notes
// below it may follow.
constexpr kit::Entry kStudentPage[]{
  {4,  10, kText,  "Who is taking the course?  Press the number in front of your name,"},
  {5,  10, kText,  "or 6 to take the course as a guest (a guest's progress is not saved)."},
  {23, 20, kPlain, "Press [Esc] to return to the Main Menu."},
};
constexpr kit::Entry kRosterUnreadable[]{
  {21, 6, kWarning, "The list of students could not be read: be sure the diskette is in Drive A."},
};
constexpr kit::Entry kNoneEnrolled[]{
  {21, 8, kPlain, "No students are enrolled yet: the Course Administration enrolls them."},
};

// The name field stands on row 11.
constexpr kit::Entry kGuestPage[]{
  {5,  10, kText,  "Welcome!  As a guest you can take the whole course, but your"},
  {6,  10, kText,  "progress is not saved: next time the course starts afresh."},
  {9,  10, kText,  "Please type your name and press ENTER:"},
  {14, 10, kPlain, "Letters and blanks only, up to 20 of them; BACKSPACE corrects."},
  {23, 10, kPlain, "Press ENTER on an empty name to return to the list of students."},
};

// Under the lines saying what is missing of the record.
constexpr kit::Entry kIncompleteRecord[]{
  {10, 6, kText, "The parts of the course that are not recorded count as not completed:"},
  {11, 6, kText, "you can simply take them again, and your record is written anew as"},
  {12, 6, kText, "you complete them."},
  {15, 6, kText, "If you think this is wrong, ask your teacher to look at the diskette."},
  kit::Prompt(),
};
// clang-format on

// The main menu (Select::menu_): item i stands at row 8 + 2i, column 27,
// its number in column 24.
constexpr int kMenuFirstRow = 10;
constexpr int kMenuColumn = 27;

// Where SELECT hands over to, and what it is called when it is missing.
struct Destination {
  kit::HandOverScreen hand_over;
  std::string_view title;
};
constexpr Destination kIntroduction{
    {10, 20, "One Moment Please... Going to Course Introduction", "INTRO.OVL"},
    "The Course Introduction"};
constexpr Destination kCourseMenu{
    {10, 20, "One Moment Please... Going to Course Menu", "SYLLABUS.OVL"},
    "The Course Menu"};
constexpr Destination kTypingExercises{
    {10, 20, "One Moment Please... Going to Touch Typing Exercises", "arcadia"},
    "The Touch Typing Exercises"};
constexpr Destination kAdministrationProgram{
    {10, 20, "One Moment Please... Going to Course Administration", "ADMIN"},
    "The Course Administration"};

constexpr int kGuestItem = 6;
// The student page: slot n (and 6, the guest) at row 6 + 2n.
constexpr int kNumberColumn = 25;
constexpr int kNameColumn = 28;

constexpr int kGuestNameLength = 20;
constexpr int kGuestRow = 11;
constexpr int kGuestColumn = 36;

bool IsGuestNameCharacter(int code) {
  return code == ' ' || (code >= 'A' && code <= 'Z') ||
         (code >= 'a' && code <= 'z');
}

// The guest's name: Enter on an empty name, or Esc, goes back to the student
// page.
constexpr kit::FieldForm kGuestField{
    .row = kGuestRow,
    .column = kGuestColumn,
    .width = kGuestNameLength,
    .marker_colour = kit::Colour{2},
    .typed_colour = kit::Colour{15},
    .accepts = IsGuestNameCharacter,
    .empty_enter = kit::FieldForm::EmptyEnter::kAbandons,
    .hides_cursor = true};

class Select : public typing::Course {
 public:
  Select(Machine& machine, CourseState& state)
      : Course(machine, state, kVariant) {
    for (const kit::MenuEntry& entry : menu_) {
      MenuItems.emplace_back(entry.text);
    }
  }

  [[noreturn]] void Main() {
    for (;;) {
      MainMenu();
      try {
        menu_.at(static_cast<std::size_t>(MenuChoice - 1)).run();
      } catch (const kit::BackToMenu&) {  // Esc on the student page
      }
    }
  }

 private:
  void MainMenu() {
    kit::TitleBar(machine, " Quillowick - \"A Touch Typing Tutor\" ");
    for (int i = 1; i <= static_cast<int>(MenuItems.size()); ++i) {
      const int row = kMenuFirstRow + 2 * i - 2;
      screen.SetColour(kTextColour, 0);
      screen.PrintAt(row, kMenuColumn - 3, std::to_string(i));
      screen.SetColour(kMenuColour, 0);
      screen.PrintAt(row, kMenuColumn, MenuItem(i));
    }
    ShowPage(kMainPage);
    HighlightMenu(kMenuFirstRow, kMenuColumn,
                  static_cast<int>(MenuItems.size()));
  }

  [[noreturn]] void Quit() {
    screen.SetColour(7, 0);
    screen.Clear();
    machine.End();
  }

  // The hand-over; a program this build does not have yet gets a page
  // saying so, and then the main menu.
  [[noreturn]] void Go(const Destination& destination) {
    try {
      kit::HandOver(machine, destination.hand_over);
    } catch (const kit::ProgramMissing&) {
      NotAvailable(destination.title);
      throw kit::BackToMenu{};
    }
  }

  void NotAvailable(std::string_view title) {
    kit::TitleBar(machine, " N O T   A V A I L A B L E ");
    kit::Print(machine,
               {8, 10, kNote,
                std::string(title) + " cannot be started in this version"});
    ShowPage(kNotAvailable);
  }

  // The student page: the enrolled students and the guest. It ends with the
  // start of the course, or Esc back to the main menu.
  void StudentPage() {
    for (;;) {
      typing::Roster roster;
      const bool unreadable =
          typing::ReadRoster(machine.disk, roster) == DiskResult::kFailed;
      // What keeps this account out of a class's roster is told before the
      // page, whose line speaks of the diskette.
      if (unreadable && machine.disk.LastSharingProblem().kind !=
                            SharingProblem::Kind::kNone) {
        kit::ShowDiskError(
            machine, "There was an error in reading the student roster.", {});
      }
      DrawStudentPage(roster, unreadable);
      const int choice = ChooseStudent(roster);
      if (choice == kGuestItem) {
        if (const std::optional<std::string> name = GuestName()) {
          StartGuest(*name);
        }
      } else {
        StartEnrolled(choice, roster.Name(choice));
      }
    }
  }

  void DrawStudentPage(const typing::Roster& roster, bool unreadable) {
    kit::TitleBar(machine, " S T A R T   T H E   C O U R S E ");
    ShowPage(kStudentPage);
    for (int slot = 1; slot <= kGuestItem; ++slot) {
      const int row = 6 + 2 * slot;
      screen.SetColour(kTextColour, 0);
      screen.PrintAt(row, kNumberColumn, std::to_string(slot));
      if (slot == kGuestItem) {
        screen.SetColour(kMenuColour, 0);
        screen.PrintAt(row, kNameColumn, " Guest ");
      } else if (!roster.Occupied(slot)) {
        screen.SetColour(8, 0);
        screen.PrintAt(row, kNameColumn, " - free - ");
      } else {
        screen.SetColour(kMenuColour, 0);
        screen.PrintAt(row, kNameColumn, " " + roster.Name(slot) + " ");
      }
    }
    if (unreadable) {
      ShowPage(kRosterUnreadable);
    } else if (roster.EnrolledCount() == 0) {
      ShowPage(kNoneEnrolled);
    }
    screen.SetColour(7, 0);
  }

  // The slot picked (1 to 5) or the guest (6). A free slot beeps; Esc goes
  // back to the main menu.
  int ChooseStudent(const typing::Roster& roster) {
    kit::FlushKeyboard(machine);
    for (;;) {
      const Key key = keyboard.ReadKey();
      if (key.Is(kEscape)) {
        throw kit::BackToMenu{};
      }
      const int digit = key.extended() ? 0 : key.code - '0';
      if (digit == kGuestItem ||
          (digit >= 1 && digit <= typing::kSlots && roster.Occupied(digit))) {
        return digit;
      }
      kit::ErrorBeep(machine);
    }
  }

  // The guest's name, or nothing when the student goes back to the student
  // page (Enter on an empty name, or Esc).
  std::optional<std::string> GuestName() {
    kit::TitleBar(machine, " G U E S T ");
    ShowPage(kGuestPage);
    kit::Print(machine, {kGuestRow, kGuestColumn - 6, {2, 0}, "Name: "});
    const std::optional<std::string> name =
        kit::ReadField(machine, kGuestField);
    const std::string_view typed = name ? Trim(*name) : std::string_view{};
    if (typed.empty()) {
      return std::nullopt;
    }
    return std::string(typed);
  }

  [[noreturn]] void StartGuest(const std::string& name) {
    typing::SetUpGuest(State, name);
    StartCourse();
  }

  // Returns only when the student goes back from an unreadable status file.
  void StartEnrolled(int slot, const std::string& name) {
    for (;;) {
      const typing::StatusReading reading =
          typing::SetUpStudent(machine.disk, State, slot, name);
      if (reading.disk != DiskResult::kFailed) {
        if (!reading.complete()) {
          IncompleteRecord(reading);
        }
        StartCourse();
      }
      // Going on without a record that is there but cannot be read would
      // overwrite it with nothing at the first save: the student tries again
      // or goes back.
      if (!ReadErrorRetried()) {
        return;
      }
    }
  }

  [[noreturn]] void StartCourse() {
    Go(Status[element::kIntroduction] == FALSE ? kIntroduction : kCourseMenu);
  }

  void IncompleteRecord(const typing::StatusReading& reading) {
    kit::TitleBar(machine, " P R O G R E S S   R E C O R D ");
    screen.SetColour(14, 0);
    const std::string record =
        "Your progress record (" + typing::FilesOfSlot(State.Slot).status + ")";
    if (reading.disk == DiskResult::kNotFound) {
      screen.PrintAt(6, 6, record + " is not on the diskette.");
    } else {
      screen.PrintAt(6, 6, record + " could not be read in full:");
      screen.PrintAt(7, 6,
                     "only " + std::to_string(reading.good_lines) + " of its " +
                         std::to_string(typing::kStatusLines) +
                         " entries could be read.");
    }
    ShowPage(kIncompleteRecord);
  }

  // The course's disk error page; true when the student asks to try again.
  bool ReadErrorRetried() {
    // clang-format off
    kit::ShowReadError(machine, "There was an error in reading the status records.", {
        "Be sure the diskette is in Drive A and the door is closed... then press ENTER",
        "to try again, or [Esc] to return to the list of students.",
    }, "Then press ENTER to try again, or [Esc] to return to the list of students.");
    // clang-format on
    kit::FlushKeyboard(machine);
    return kit::EnterBeforeEsc(machine, kit::Rejected::kBeeps);
  }

  const std::vector<kit::MenuEntry> menu_ = {
      {" Start the Course ", [this] { StudentPage(); }},
      {" Touch Typing Exercises ", [this] { Go(kTypingExercises); }},
      {" Course Administration ", [this] { Go(kAdministrationProgram); }},
      {" Quit ", [this] { Quit(); }},
  };
};

}  // namespace

std::vector<kit::NamedPage> Pages() {
  return {{"MainPage", kMainPage},
          {"NotAvailable", kNotAvailable},
          {"StudentPage", kStudentPage},
          {"RosterUnreadable", kRosterUnreadable},
          {"NoneEnrolled", kNoneEnrolled},
          {"GuestPage", kGuestPage},
          {"IncompleteRecord", kIncompleteRecord}};
}

void Run(Machine& machine, CourseState& state) {
  // Games load pictures of their own into the pages, so they are loaded
  // again each time the selection page is entered.
  typing::SetUpCourse(machine, state);
  Select select(machine, state);
  select.Main();
}

}  // namespace qw::select
