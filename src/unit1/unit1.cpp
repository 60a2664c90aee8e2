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
constexpr int kReturnItem = 6;

// Menu item i (1 to 5) is recorded in status element i + 1.
constexpr int ElementOfItem(int item) {
  return item + 1;
}

constexpr int kSmilingFace = 2;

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
    DrawMenu();
    MenuChoice = DefaultChoice();
    HighlightMenu(/*first_row=*/4, /*column=*/32, kItemCount);
    try {
      RunItem(MenuChoice);
    } catch (const typing::BackToMenu&) {
      // Esc at a prompt inside the unit: the menu is drawn afresh.
    }
  }
}

void Unit1::DrawMenu() {
  NewPage(7);
  SetBox(1, 11, 17, 70);
  DrawSingleBox();
  kit::Print(machine, {1, 27, kTitle, " UNIT 1: Home Row Position "});
  screen.SetColour(11, 0);
  for (int i = 1; i <= kItemCount; ++i) {
    screen.PrintAt(2 * i + 2, 28,
                   "[" + std::to_string(i) + "] " + std::string(MenuItem(i)));
  }
  screen.SetColour(4, 0);
  for (int i = 1; i < kReturnItem; ++i) {
    if (Status[ElementOfItem(i)] != FALSE) {
      screen.PrintAt(2 * i + 2, 24, Chr(kSmilingFace));
    }
  }
  screen.PrintAt(18, 31, Chr(kSmilingFace) + " = Lesson completed");
  screen.SetColour(7, 0);
  screen.PrintAt(21, 23, "Highlight your choice, then press Enter.");
}

int Unit1::DefaultChoice() const {
  for (int i = 1; i < kReturnItem; ++i) {
    if (Status[ElementOfItem(i)] != TRUE) {
      return i;
    }
  }
  return kReturnItem;
}

void Unit1::RunItem(int item) {
  if (!PreviousLessonsDone(item) &&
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

// Lessons 2 to 4 want the lessons before them; Lesson 1 and the unit test
// want nothing.
bool Unit1::PreviousLessonsDone(int item) const {
  if (item < 2 || item > 4) {
    return true;
  }
  for (int earlier = 1; earlier < item; ++earlier) {
    if (Status[ElementOfItem(earlier)] != TRUE) {
      return false;
    }
  }
  return true;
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
