#include "unit1/unit1.h"

#include <string>

#include "platform/cp437.h"
#include "typing/hand_overs.h"
#include "typing/variants.h"
#include "unit1/unit1_program.h"

namespace qw::unit1 {
namespace {

constexpr std::string_view kMenuItems[] = {
    " Home Position ",
    " Left Hand Home Keys ",
    " Right Hand Home Keys ",
    " Home Row Practice Exercises ",
    " Unit Test ",
    " Return To Course Menu ",
};
constexpr int kItemCount = 6;

// Items 1 to 5 are recorded in status elements 2 to 6; Lessons 2 to 4 want
// the lessons before them.
const typing::UnitMenu kUnitMenu{
    .items = kMenuItems,
    .first_element = 2,
    .box_bottom = 17,
    .title_column = 27,
    .title = " UNIT 1: Home Row Position ",
    .legend_row = 18,
    .prompt_row = 21,
    .last_needing_earlier = 4,
};

}  // namespace

std::vector<kit::NamedPage> Pages() {
  std::vector<kit::NamedPage> pages;
  for (const auto& part :
       {Lesson1Pages(), Lessons2And3Pages(), Lesson4Pages(), UnitTestPages()}) {
    pages.insert(pages.end(), part.begin(), part.end());
  }
  return pages;
}

void Run(Machine& machine, CourseState& state) {
  Unit1 unit(machine, state);
  unit.Menu();
}

Unit1::Unit1(Machine& machine, CourseState& state)
    : Course(machine, state, typing::variant::kUnit1) {
  for (std::string_view item : kMenuItems) {
    MenuItems.emplace_back(item);
  }
}

void Unit1::Menu() {
  for (;;) {
    DrawUnitMenu(kUnitMenu);
    MenuChoice = DefaultUnitItem(kUnitMenu);
    HighlightMenu(/*first_row=*/4, /*column=*/32, kItemCount);
    try {
      RunItem(MenuChoice);
    } catch (const typing::BackToMenu&) {
      // Esc at a prompt inside the unit: the menu is drawn afresh.
    }
  }
}

void Unit1::RunItem(int item) {
  if (!EarlierLessonsDone(kUnitMenu, item) &&
      !NoticeAnsweredYes(typing::variant::form::kUnitNotice)) {
    return;
  }
  switch (item) {
    case 1:
      Lesson1();
      break;
    case 2:
      Lesson2();
      break;
    case 3:
      Lesson3();
      break;
    case 4:
      Lesson4();
      break;
    case 5:
      UnitTest();
      break;
    default:
      HandOver(typing::hand_over::kUnitToCourseMenu);
  }
}

// Screen pieces.

void Unit1::NewPage(int foreground) {
  screen.SetColour(foreground, 0);
  screen.Clear();
}

void Unit1::ClearRows(int first, int last) {
  screen.SetColour(7, 0);
  for (int row = first; row <= last; ++row) {
    screen.PrintAt(row, 1, std::string(80, ' '));
  }
}

void Unit1::SetBox(int top, int left, int bottom, int right) {
  BoxTop = top;
  BoxLeft = left;
  BoxBottom = bottom;
  BoxRight = right;
}

}  // namespace qw::unit1
