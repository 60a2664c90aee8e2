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

// Items 1 to 6 are recorded in status elements 7 to 12; Lessons 2 to 5 want
// the lessons before them, Lesson 1 and the game nothing.
const typing::UnitMenu kUnitMenu{
    .items = kMenuItems,
    .first_element = 7,
    .box_bottom = 18,
    .title_column = 27,
    .title = " UNIT 2: Upper and Lower Rows ",
    .legend_row = 19,
    .prompt_row = 22,
    .last_needing_earlier = 5,
};
constexpr int kGameItem = 6;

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
    DrawUnitMenu(kUnitMenu);
    MenuChoice = DefaultUnitItem(kUnitMenu);
    HighlightMenu(/*first_row=*/4, /*column=*/32, kItemCount);
    try {
      RunItem(MenuChoice);
    } catch (const typing::BackToMenu&) {
      // Esc at a prompt or a drill's question: the menu is drawn afresh.
    }
  }
}

void Unit2::RunItem(int item) {
  if (!EarlierLessonsDone(kUnitMenu, item) &&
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
