#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/line_input.h"
#include "kit/menu.h"
#include "kit/pages.h"
#include "kit/shared_file.h"
#include "typing/course.h"
#include "typing/roster.h"

namespace qw::admin {

using typing::kLongestName;
using typing::kRosterFile;
using typing::kSlots;
using typing::Roster;

// The colours of ADMIN's pages.
constexpr kit::Colour kText{2, 0};
constexpr kit::Colour kPlain{7, 0};
constexpr kit::Colour kBright{15, 0};

// The pages of each part, for the walk over every page.
std::vector<kit::NamedPage> MenuPages();
std::vector<kit::NamedPage> EnrolmentPages();
std::vector<kit::NamedPage> RosterPages();
std::vector<kit::NamedPage> RecordsPages();

// The numeric value of a one-character key: 1 to 9 for a digit, 0 otherwise.
int DigitValue(const Key& key);

// ADMIN's state: the roster held from start-up to the return to SELECT.
class Admin : public typing::Course {
 public:
  Admin(Machine& machine, CourseState& state);

  [[noreturn]] void Main();

 private:
  void StartUp();
  void MainMenu();

  // Enrolment.
  void Enrol();
  void RosterFullPage();
  void DrawEnrolmentForm();
  std::string TypeName();
  std::string ReadField(const kit::FieldForm& form);
  bool Confirmed(const std::string& name);
  void Store(const std::string& name);

  // The roster page and deletion.
  void RosterPage();
  bool RosterList();
  void ShowRosterList();
  bool Deletion();

  // The records view.
  void RecordsView();
  bool ShowRecords();
  void ShowStudentOfColumn(int slot);
  void DiskErrorPage(const std::string& name);

  void Title(std::string_view text, int column);

  // The new student's status file and history, each written whole; a
  // failed step is tried again after the retry screen, which also offers
  // Esc, as a read-only course directory never lets the write succeed.
  // False when Esc gave up.
  bool CreateStatusFile(int slot);
  // Other terminals may share the course directory: an enrolment or a
  // deletion takes the directory's lock and reads "students" again under it
  // into roster_, so that what another terminal changed meanwhile is kept;
  // `change` changes roster_ (false: nothing to write), and the roster is
  // written, a failed step tried again as above. A roster that can no longer
  // be read is not written: its error page ends the update. A write given
  // up leaves roster_ as the disk holds it.
  kit::SharedUpdate UpdateRoster(const std::function<bool()>& change);

  Roster roster_;
  // The main menu, item 1 first.
  std::vector<kit::MenuEntry> menu_;
};

}  // namespace qw::admin
