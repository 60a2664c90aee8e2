#include <optional>
#include <string>

#include "admin/admin_program.h"
#include "kit/keys.h"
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
          .releases_caps_lock = true,
          .hides_cursor = true};
}

constexpr Field kFirstName{"First Name: ", NameField(12, 12)};
constexpr Field kInitial{"Middle Int: ",
                         NameField(14, 1, kit::FieldForm::EmptyEnter::kTaken)};
constexpr Field kLastName{"Last  Name: ", NameField(16, 20)};

// clang-format off
constexpr kit::Entry kRosterFull[]{
  {8,  26, kBright, "THE STUDENT ROSTER IS FULL!"},
  {12, 6,  kText,   "A maximum of five students can be enrolled at one time in the course."},
  {15, 14, kText,   "You must delete a student before enrolling a new one."},
  kit::Prompt(),
};

// The name's fields stand between its rules.
constexpr kit::Entry kFormTop[]{
  {4,  1,  kText,  "Please type student's name as indicated below.  Press ENTER after each field."},
  {6,  1,  kText,  "Use the left arrow key on the top row to correct mistakes."},
  {9,  23, kPlain, "(You may use all lowercase letters)"},
  {10, 20, kText,  "────────────────────────────────────────"},
};
constexpr kit::Entry kFormBottom[]{
  {18, 20, kText,  "────────────────────────────────────────"},
  {24, 16, kPlain, "Press [Esc] to Quit enrollment and return to Menu."},
};

// The name stands after its first line, in white.
constexpr kit::Entry kConfirmation[]{
  {10, 1, kText,  "Student is enrolled as: "},
  {12, 1, kPlain, "Is this correct? (Y or N)"},
};
// clang-format on

}  // namespace

std::vector<kit::NamedPage> EnrolmentPages() {
  return {{"RosterFull", kRosterFull},
          {"FormTop", kFormTop},
          {"FormBottom", kFormBottom},
          {"Confirmation", kConfirmation}};
}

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
  ShowPage(kRosterFull);
}

void Admin::DrawEnrolmentForm() {
  ShowPage(kFormTop);
  for (const Field* field : {&kFirstName, &kInitial, &kLastName}) {
    screen.PrintAt(field->form.row, kLabelColumn, field->label);
    kit::DrawField(machine, field->form);
  }
  ShowPage(kFormBottom);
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
    throw kit::BackToMenu{};
  }
  return *text;
}

bool Admin::Confirmed(const std::string& name) {
  screen.Clear();
  Title(" ENROLL NEW STUDENT ", 30);
  kit::Print(machine, {10, 25, kBright, name});
  ShowPage(kConfirmation);
  return kit::AnswerYes(machine);
}

void Admin::Store(const std::string& name) {
  screen.Locate(12, 1);
  screen.PrintLine(std::string(50, ' '));
  bool full = false;
  UpdateRoster([&] {
    const int slot = roster_.FreeSlot();
    if (slot == 0) {
      // Another terminal took the last free slot meanwhile.
      full = true;
      return false;
    }
    // The new student's empty record and history go first: were the roster
    // written first and the run stopped between them, the new student would
    // take over the progress and results of the student who last held the
    // slot. A write given up leaves the student not enrolled.
    if (!CreateStatusFile(slot)) {
      return false;
    }
    roster_.names[slot - 1] = name;
    return true;
  });
  if (full) {
    screen.Clear();
    Title(" ENROLL NEW STUDENT ", 28);
    RosterFullPage();
  }
}

}  // namespace qw::admin
