#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "kit/menu.h"
#include "kit/pages.h"
#include "kit/prompts.h"
#include "platform/machine.h"
#include "platform/screen_commands.h"
#include "typing/course_state.h"
#include "typing/history.h"

namespace qw::typing {

// A program's notice and drive line for the status save.
struct SaveForm {
  std::string_view notice = "  One Moment Please...    ";
  std::string_view drive_line =
      "Be sure the diskette is in Drive A and the door is closed.";
};

// Everything in which one program's copy of the shared routines differs.
struct CourseVariant {
  kit::MenuForm menu;
  kit::SpacebarForm spacebar;
  SaveForm save;
  // The unit of the course map the program teaches (1 to kUnits), 0 for
  // none. A unit's name in the student's history comes from the map.
  int unit = 0;
  // The name in the history of a program that teaches no unit.
  std::string_view program{};
};

// The lesson kernel: the routines that carry course state or the program's
// own forms (its menu, prompt and save). A course program derives from it and
// keeps its own state beside these; everything else it calls from the kit
// directly, as kit::X(machine, ...), the same way a game does.
class Course {
 public:
  Course(Machine& machine, CourseState& state, const CourseVariant& variant);
  virtual ~Course() = default;
  Course(const Course&) = delete;
  Course& operator=(const Course&) = delete;

 protected:
  Machine& machine;
  Screen& screen;
  Keyboard& keyboard;
  CourseState& State;
  // The fields of State that every program reads, under their own names.
  StatusArray& Status;
  std::string& StudentName;
  const CourseVariant& variant;

  // The menu's item texts, item 1 first; each has a leading and a trailing
  // blank.
  std::vector<std::string> MenuItems;
  // The item under the bar; 0 until an item has been chosen.
  int MenuChoice = 0;
  // Item i stands at row first_row + 2i - 2, `column`. Leaves the confirmed
  // item in MenuChoice.
  void HighlightMenu(int first_row, int column, int count);
  const std::string& MenuItem(int i) const { return MenuItems.at(i - 1); }

  // "Press SPACEBAR to continue..." in this program's form. On Esc it throws
  // BackToMenu or hands over, as the form says, unless the form lets Esc
  // continue like any other key.
  void PressSpacebar();
  // Marks on the keyboard picture, by the key's upper-case legend, where
  // State's KeyRow and KeyColumn place it.
  void FlashKey(int legend, int colour);
  void HighlightKey(int legend);
  void RestoreKey(int legend);

  // A page of the program's text; its prompt entries are PressSpacebar.
  void ShowPage(kit::Page page);

  // Writes elements 1 to kStatusLines to the status file when element 0 is
  // TRUE, with the save notice; on a disk error shows the error screen and
  // retries the failed step until it succeeds.
  void SaveStatus();
  // The status element of item `item` of the program's unit (variant.unit)
  // on the course map.
  int ItemElement(int item) const;
  // The unit of the course map the program teaches.
  const MapUnit& UnitMap() const;
  // The element of the item chosen from the unit's menu (MenuChoice).
  std::int16_t& ChosenItemStatus();
  // The chosen item is done: its element is set TRUE and the status saved.
  void CompleteItem();
  // The program's unit is done: its element is set TRUE and the status
  // saved.
  void CompleteUnit();
  // Writes `lines` (each with its line end) as the whole of file `name`. A
  // step that fails shows the disk error screen, headed by `failure`, and is
  // tried again after a key until it succeeds; the old file stays whole
  // until the new one is in place.
  void WriteUntilDone(std::string_view name,
                      const std::vector<std::string>& lines,
                      std::string_view failure);
  // Adds a result to the student's history under this program's name and
  // the lesson of the unit's menu (MenuChoice); a guest's are not kept.
  // Never shows anything nor waits.
  void RecordResult(HistoryRecord record);
  // The number of the drill `text` within this run of the lesson, from 1 in
  // the order the drills came; a drill typed again keeps its number.
  int DrillNumber(std::string_view text);
  // A lesson begins (chosen from the unit's menu): its drills are numbered
  // from 1.
  void StartLesson();
  // The disk error screen headed by `failure`, with this program's drive
  // line; returns when a key has been pressed (a key typed ahead counts).
  void ShowDiskError(std::string_view failure);
  // The copy exercise: ExerciseText is typed under itself, on the row after
  // ExerciseRow, key by key; wrong keys beep and count. Returns when the
  // student answers N; Esc at its question throws BackToMenu.
  std::string ExerciseText;
  int ExerciseRow = 15;
  int ExerciseErrors = 0;
  bool ExerciseCompleted = false;
  void CopyExercise();  // at ExerciseRow as the caller set it
  // The usual entry of UNIT3's lessons: ExerciseRow becomes 15 first.
  void CopyExerciseOnRow15();

 private:
  // The program's name in the student's history.
  std::string_view ProgramName() const;
  // The drills of the lesson run since it started.
  std::vector<std::string> lesson_drills_;
};

}  // namespace qw::typing
