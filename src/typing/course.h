#pragma once

#include <array>
#include <initializer_list>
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
#include "typing/unit_menu.h"

namespace qw::typing {

// Thrown where Esc abandons an activity and the unit's menu takes over; the
// menu loop of the program catches it.
struct BackToMenu {};

using kit::ProgramMissing;

// The kit's forms, under the names the course programs know them by.
using kit::HandOverScreen;
using kit::MenuForm;
using kit::NoticeForm;
using kit::SpacebarForm;

// A program's notice and drive line for the status save.
struct SaveForm {
  std::string notice = "  One Moment Please...    ";
  std::string drive_line =
      "Be sure the diskette is in Drive A and the door is closed.";
};

// Everything in which one program's copy of the shared routines differs.
struct CourseVariant {
  MenuForm menu;
  SpacebarForm spacebar;
  SaveForm save;
  // The program's name in the student's history of results.
  std::string_view program{};
};

// The lesson kernel: the shared routines every course program carries, with
// the program's own variant. A course program derives from it and keeps its
// own state beside these. The routines that need no CourseState are the
// kit's; the members here give them the course's names and the program's
// forms.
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
  std::array<std::int16_t, 21>& Status;
  std::string& StudentName;
  const CourseVariant& variant;

  // Waits `seconds`; keys typed meanwhile wait in the buffer.
  void Pause(double seconds);
  bool CapsLockOn();
  void ReleaseCapsLock();
  // Discards every key typed ahead.
  void FlushKeyboard();
  // 300 Hz for 3 ticks, then 100 Hz for 2 ticks: a rejected key.
  void ErrorBeep();
  // Waits for Y, y, N or n and tells whether it was yes; every other key
  // sounds ErrorBeep.
  bool AnswerYes();
  // The prerequisite notice in `form`; whether the student goes on anyway.
  bool NoticeAnsweredYes(const NoticeForm& form);

  // Box corners, set before a box is drawn.
  int BoxTop = 0;
  int BoxLeft = 0;
  int BoxBottom = 0;
  int BoxRight = 0;
  void DrawDoubleBox();
  void DrawSingleBox();

  // The menu's item texts, item 1 first; each has a leading and a trailing
  // blank.
  std::vector<std::string> MenuItems;
  // The item under the bar; 0 until an item has been chosen.
  int MenuChoice = 0;
  // Item i stands at row first_row + 2i - 2, `column`. Leaves the confirmed
  // item in MenuChoice.
  void HighlightMenu(int first_row, int column, int count);
  const std::string& MenuItem(int i) const { return MenuItems.at(i - 1); }

  // A unit's lesson menu drawn from Status; the item the bar starts on (the
  // first lesson not done, else the way back); whether the lessons before
  // `item` are done, where the menu wants them.
  void DrawUnitMenu(const UnitMenu& menu);
  int DefaultUnitItem(const UnitMenu& menu) const;
  bool EarlierLessonsDone(const UnitMenu& menu, int item) const;

  // "Press SPACEBAR to continue..." in this program's form. On Esc it throws
  // BackToMenu or hands over, as the form says, unless the form lets Esc
  // continue like any other key.
  void PressSpacebar();
  // "Press SPACEBAR to continue... or [B] to go back one page"; B sets
  // PageBack.
  bool PageBack = false;
  void PressSpacebarOrBack();
  // The keyboard picture (page 1) with its title on row 1.
  void ShowKeyboardLayout();
  // Marks on the keyboard picture, by the key's upper-case legend, where
  // State's KeyRow and KeyColumn place it.
  void FlashKey(int legend, int colour);
  void HighlightKey(int legend);
  void RestoreKey(int legend);

  // A page of the program's text; its prompt entries are PressSpacebar.
  void ShowPage(const kit::Page& page);
  // A page of numbered choices; the choice taken, from 1.
  int NumberedChoice(const kit::ChoicePage& page);
  // Row 1's bar of double lines with `title` over it, on a cleared screen.
  void TitleBar(std::string_view title, int column = kit::kCentred);

  // The "One Moment Please" screen, then the next program in this one's
  // place. Throws ProgramMissing when the program cannot be started.
  [[noreturn]] void HandOver(const HandOverScreen& hand_over);

  // Writes elements 1 to 20 to the status file when element 0 is TRUE, with
  // the save notice; on a disk error shows the error screen and retries the
  // failed step until it succeeds.
  void SaveStatus();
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
  // The disk error screen headed by `failure`, with this program's drive
  // line; returns when a key has been pressed (a key typed ahead counts).
  void ShowDiskError(std::string_view failure);
  // The course's error page: a cleared screen, " * * *  E R R O R * * * " in
  // black on light grey on row 1, and `lines` in red from row 6. The caller
  // waits for the key it needs.
  void ShowErrorPage(std::initializer_list<std::string_view> lines);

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
  // The drills of the lesson run since the unit's menu was last drawn.
  std::vector<std::string> lesson_drills_;
};

}  // namespace qw::typing
