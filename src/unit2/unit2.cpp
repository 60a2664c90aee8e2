#include "unit2/unit2.h"

#include <string>
#include <string_view>

#include "platform/cp437.h"
#include "typing/hand_overs.h"
#include "typing/variants.h"
#include "unit2/unit2_program.h"

namespace qw::unit2 {
namespace {

constexpr std::string_view kMenuItems[] = {
    " Right Hand Upper Row ",       " Left Hand Upper Row ",
    " Right Hand Lower Row ",       " Left Hand Lower Row ",
    " Shift Keys and Punctuation ", " Tic-Tac-Toe Game/Test ",
    " Return To Course Menu ",
};
constexpr int kItemCount = 7;
constexpr int kReturnItem = 7;
constexpr int kGameItem = 6;

// Menu item i (1 to 6) is recorded in status element i + 6.
constexpr int ElementOfItem(int item) {
  return item + 6;
}

constexpr int kSmilingFace = 2;

}  // namespace

void Run(Machine& machine, CourseState& state) {
  Unit2 unit(machine, state);
  unit.Menu();
}

Unit2::Unit2(Machine& machine, CourseState& state)
    : Course(machine, state, typing::variant::kUnit2) {
  for (std::string_view item : kMenuItems) {
    MenuItems.emplace_back(item);
  }
}

void Unit2::Menu() {
  for (;;) {
    DrawMenu();
    MenuChoice = DefaultChoice();
    HighlightMenu(/*first_row=*/4, /*column=*/32, kItemCount);
    try {
      RunItem(MenuChoice);
    } catch (const typing::BackToMenu&) {
      // Esc at a prompt or a drill's question: the menu is drawn afresh.
    }
  }
}

void Unit2::DrawMenu() {
  screen.SetColour(7, 0);
  screen.Clear();
  screen.ShowCursor(false);
  BoxTop = 1;
  BoxLeft = 11;
  BoxBottom = 18;
  BoxRight = 70;
  DrawSingleBox();
  screen.SetColour(0, 7);
  screen.PrintAt(1, 27, " UNIT 2: Upper and Lower Rows ");
  screen.SetColour(11, 0);
  for (int i = 1; i <= kItemCount; ++i) {
    screen.PrintAt(2 * i + 2, 28, "[" + std::to_string(i) + "] " + MenuItem(i));
  }
  screen.SetColour(4, 0);
  for (int i = 1; i < kReturnItem; ++i) {
    if (Status[ElementOfItem(i)] != FALSE) {
      screen.PrintAt(2 * i + 2, 24, Chr(kSmilingFace));
    }
  }
  screen.PrintAt(19, 31, Chr(kSmilingFace) + " = Lesson completed");
  screen.SetColour(7, 0);
  screen.PrintAt(22, 23, "Highlight your choice, then press Enter.");
}

int Unit2::DefaultChoice() const {
  for (int i = 1; i < kReturnItem; ++i) {
    if (Status[ElementOfItem(i)] != TRUE) {
      return i;
    }
  }
  return kReturnItem;
}

void Unit2::RunItem(int item) {
  if (!PreviousLessonsDone(item) &&
      !NoticeAnsweredYes(typing::variant::form::kUnitNotice)) {
    return;
  }
  switch (item) {
    case 1:
    case 2:
    case 3:
    case 4:
      RunRowLesson(item);
      break;
    case 5:
      Lesson5();
      break;
    case kGameItem:
      Lesson6();
      break;
    default:
      HandOver(typing::hand_over::kUnitToCourseMenu);
  }
}

// Lessons 2 to 5 want the lessons before them; Lesson 1 and the game want
// nothing.
bool Unit2::PreviousLessonsDone(int item) const {
  if (item < 2 || item >= kGameItem) {
    return true;
  }
  for (int earlier = 1; earlier < item; ++earlier) {
    if (Status[ElementOfItem(earlier)] != TRUE) {
      return false;
    }
  }
  return true;
}

void Unit2::RunDrillPage(const DrillPage& page) {
  ShowPage(page.page);
  ExerciseText = page.drill;
  ExerciseRow = page.row;
  CopyExercise();
}

std::vector<kit::NamedPage> Pages() {
  std::vector<kit::NamedPage> pages = RowLessonPages();
  for (const kit::NamedPage& page : Lesson5Pages()) {
    pages.push_back(page);
  }
  for (const kit::NamedPage& page : Lesson6Pages()) {
    pages.push_back(page);
  }
  for (const NamedDrill& drill : Drills()) {
    pages.push_back({drill.name, &drill.drill->page});
  }
  return pages;
}

std::vector<NamedDrill> Drills() {
  std::vector<NamedDrill> drills = RowLessonDrills();
  for (const NamedDrill& drill : Lesson5Drills()) {
    drills.push_back(drill);
  }
  return drills;
}

}  // namespace qw::unit2
