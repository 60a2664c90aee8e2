#include <optional>
#include <string>

#include "admin/admin_program.h"
#include "kit/line_input.h"
#include "kit/pages.h"

namespace qw::admin {
namespace {

// The name form: one field per part of the name, at column 36 just after its
// label. The keys show as typed; the text keeps the first one capitalised.
// Esc abandons the whole enrolment; only the initial may be left empty.
struct Field {
  const char* label;
  kit::FieldForm form;
};
constexpr int kLabelColumn = 24;
constexpr int kFieldColumn = 36;

// Keys a name may hold: the capitals, the small letters and the six
// characters between them.
constexpr int kLowestNameKey = 65;
constexpr int kHighestNameKey = 122;

bool NameKey(int code) {
  return code >= kLowestNameKey && code <= kHighestNameKey;
}

constexpr kit::FieldForm NameField(int row,
                                   int width,
                                   kit::FieldForm::EmptyEnter empty_enter =
                                       kit::FieldForm::EmptyEnter::kRejected) {
  return {.row = row,
          .column = kFieldColumn,
          .width = width,
          .marker_colour = kit::Colour{2},
          .typed_colour = kit::Colour{15},
          .accepts = NameKey,
          .case_rule = kit::FieldForm::Case::kFirstCapital,
          .empty_enter = empty_enter,
          .releases_caps_lock = true};
}

constexpr Field kFirstName{"First Name: ", NameField(12, 12)};
constexpr Field kInitial{"Middle Int: ",
                         NameField(14, 1, kit::FieldForm::EmptyEnter::kTaken)};
constexpr Field kLastName{"Last  Name: ", NameField(16, 20)};

}  // namespace

void Admin::Enrol() {
  // "N" at the confirmation starts again with an empty form.
  for (;;) {
    screen.Clear();
    Title(" ENROLL NEW STUDENT ", 28);
    screen.SetColour(2, 0);
    if (roster_.Full()) {
      RosterFullPage();
      return;
    }
    DrawEnrolmentForm();
    const std::string name = TypeName();
    if (Confirmed(name)) {
      Store(name);
      return;
    }
  }
}

void Admin::RosterFullPage() {
  screen.SetColour(15, 0);
  screen.PrintAt(8, 26, "THE STUDENT ROSTER IS FULL!");
  screen.SetForeground(2);
  screen.PrintAt(
      12, 6,
      "A maximum of five students can be enrolled at one time in the course.");
  screen.PrintAt(15, 14,
                 "You must delete a student before enrolling a new one.");
  PressSpacebar();
}

void Admin::DrawEnrolmentForm() {
  screen.PrintAt(4, 1,
                 "Please type student's name as indicated below.  Press ENTER "
                 "after each field.");
  screen.PrintAt(6, 1,
                 "Use the left arrow key on the top row to correct mistakes.");
  screen.SetForeground(7);
  screen.PrintAt(9, 23, "(You may use all lowercase letters)");
  screen.SetForeground(2);
  screen.PrintAt(10, 20, kit::Repeated("─", 40));
  for (const Field* field : {&kFirstName, &kInitial, &kLastName}) {
    screen.PrintAt(field->form.row, kLabelColumn,
                   field->label + kit::Repeated("■", field->form.width));
  }
  screen.PrintAt(18, 20, kit::Repeated("─", 40));
  screen.SetForeground(7);
  screen.PrintAt(24, 16, "Press [Esc] to Quit enrollment and return to Menu.");
}

std::string Admin::TypeName() {
  const std::string first = ReadField(kFirstName.form);
  const std::string initial = ReadField(kInitial.form);
  const std::string last = ReadField(kLastName.form);
  std::string name = first + " ";
  if (!initial.empty()) {
    name += initial + ". ";
  }
  return name + last;
}

std::string Admin::ReadField(const kit::FieldForm& form) {
  const std::optional<std::string> text = kit::ReadField(machine, form);
  if (!text) {
    throw typing::BackToMenu{};
  }
  screen.ShowCursor(false);
  return *text;
}

bool Admin::Confirmed(const std::string& name) {
  screen.Clear();
  Title(" ENROLL NEW STUDENT ", 30);
  screen.SetColour(2, 0);
  screen.PrintAt(10, 1, "Student is enrolled as: ");
  screen.SetForeground(15);
  screen.PrintLine(name);
  screen.SetForeground(7);
  screen.PrintLine();
  screen.Print("Is this correct? (Y or N)");
  return AnswerYes();
}

void Admin::Store(const std::string& name) {
  screen.Locate(12, 1);
  screen.PrintLine(std::string(50, ' '));
  kit::DirectoryLock lock(machine);
  if (!LockAndRereadRoster(lock)) {
    return;
  }
  const int slot = roster_.FreeSlot();
  if (slot == 0) {
    // Another terminal took the last free slot meanwhile.
    lock.Release();
    screen.Clear();
    Title(" ENROLL NEW STUDENT ", 28);
    RosterFullPage();
    return;
  }
  roster_.names[slot - 1] = name;
  // The new student's empty record and history go first: were the roster
  // written first and the run stopped between them, the new student would
  // take over the progress and results of the student who last held the
  // slot.
  CreateStatusFile(slot);
  WriteRoster();
}

}  // namespace qw::admin
