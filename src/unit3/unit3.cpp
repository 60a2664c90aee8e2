#include "unit3/unit3.h"

#include <string>

#include "platform/cp437.h"
#include "typing/hand_overs.h"
#include "typing/variants.h"
#include "unit3/unit3_program.h"

namespace qw::unit3 {
namespace {

constexpr std::string_view kMenuItems[] = {
    " Left Hand Numbers ",  " Right Hand Numbers ", " Pipe Organ Method ",
    " Special Characters ", " Practice Exercises ", " Return To Course Menu ",
};
constexpr int kItemCount = 6;

// Lessons 1 to 5 are recorded in status elements 13 to 17.
const typing::UnitMenu kUnitMenu{
    .items = kMenuItems,
    .first_element = 13,
    .box_bottom = 17,
    .title_column = 21,
    .title = " UNIT 3: Numbers and Special Characters ",
    .legend_row = 18,
    .prompt_row = 21,
};

}  // namespace

std::vector<kit::NamedPage> Pages() {
  std::vector<kit::NamedPage> pages = LessonPages();
  for (const kit::NamedPage& page : PracticePages()) {
    pages.push_back(page);
  }
  return pages;
}

void Run(Machine& machine, CourseState& state) {
  Unit3 unit(machine, state);
  unit.Menu();
}

Unit3::Unit3(Machine& machine, CourseState& state)
    : Course(machine, state, typing::variant::kUnit3) {
  for (std::string_view item : kMenuItems) {
    MenuItems.emplace_back(item);
  }
}

void Unit3::Menu() {
  for (;;) {
    // Unit 3 is complete with its first four lessons; the element is set
    // here, in memory only, and reaches the status file with the next save.
    if ((Status[13] & Status[14] & Status[15] & Status[16]) != 0) {
      Status[element::kUnit3] = TRUE;
    }
    DrawUnitMenu(kUnitMenu);
    MenuChoice = DefaultUnitItem(kUnitMenu);
    HighlightMenu(/*first_row=*/4, /*column=*/32, kItemCount);
    try {
      RunItem(MenuChoice);
    } catch (const typing::BackToMenu&) {
      // Esc at a prompt or at a drill's question: the menu is drawn afresh.
    }
  }
}

void Unit3::RunItem(int item) {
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
      Lesson5();
      break;
    default:
      HandOver(typing::hand_over::kFourDotsToCourseMenu);
  }
}

}  // namespace qw::unit3
