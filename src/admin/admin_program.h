#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "kit/directory_lock.h"
#include "kit/line_input.h"
#include "kit/pages.h"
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
  void RunFunction(int choice);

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

  // "students" and the status files, each written whole; a failed step is
  // tried again after the retry screen, which also offers Esc, as a read-only
  // course directory never lets the write succeed. False when Esc gave up.
  bool WriteRoster();
  bool CreateStatusFile(int slot);
  // Other terminals may share the course directory: an enrolment or a
  // deletion takes the directory's lock and reads "students" again under it,
  // so that what another terminal changed meanwhile is kept. False, after
  // the error page, when the roster can no longer be read or the lock can
  // never be had and Esc gave up; it is then not written.
  bool LockAndRereadRoster(kit::DirectoryLock& lock);

  Roster roster_;
};

}  // namespace qw::admin
