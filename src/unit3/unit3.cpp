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
constexpr int kReturnItem = 6;

// Lesson i (1 to 5) is recorded in status element 12 + i.
constexpr int ElementOfLesson(int lesson) {
  return 12 + lesson;
}

constexpr int kSmilingFace = 2;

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
    DrawMenu();
    MenuChoice = DefaultChoice();
    HighlightMenu(/*first_row=*/4, /*column=*/32, kItemCount);
    try {
      RunItem(MenuChoice);
    } catch (const typing::BackToMenu&) {
      // Esc at a prompt or at a drill's question: the menu is drawn afresh.
    }
  }
}

void Unit3::DrawMenu() {
  screen.SetColour(7, 0);
  screen.Clear();
  BoxTop = 1;
  BoxLeft = 11;
  BoxBottom = 17;
  BoxRight = 70;
  DrawSingleBox();
  kit::Print(machine,
             {1, 21, kTitle, " UNIT 3: Numbers and Special Characters "});
  screen.SetColour(11, 0);
  for (int i = 1; i <= kItemCount; ++i) {
    screen.PrintAt(2 * i + 2, 28,
                   "[" + std::to_string(i) + "] " + std::string(MenuItem(i)));
  }
  screen.SetColour(4, 0);
  for (int i = 1; i < kReturnItem; ++i) {
    if (Status[ElementOfLesson(i)] != FALSE) {
      screen.PrintAt(2 * i + 2, 24, Chr(kSmilingFace));
    }
  }
  screen.PrintAt(18, 31, Chr(kSmilingFace) + " = Lesson completed");
  screen.SetColour(7, 0);
  screen.PrintAt(21, 23, "Highlight your choice, then press Enter.");
}

int Unit3::DefaultChoice() const {
  for (int i = 1; i < kReturnItem; ++i) {
    if (Status[ElementOfLesson(i)] != TRUE) {
      return i;
    }
  }
  return kReturnItem;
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
