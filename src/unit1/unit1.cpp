/*
 * Sets up Unit 1 and the pieces its lessons share. The constructor gives the shared unit menu its
 * layout, the five lesson callbacks and the way back to the course menu; Run then starts that
 * menu. Pages joins the prose of the parts in lesson order, and NewPage and ClearRows prepare the
 * screen for the lessons.
 */
#include "unit1/unit1.h"

#include <string>

#include "typing/hand_overs.h"
#include "typing/variants.h"
#include "unit1/unit1_program.h"

namespace qw::unit1 {
namespace {

// Lessons 2 to 4 want the lessons before them.
constexpr typing::UnitMenu kUnitMenu{
    .title = " UNIT 1: Home Row Position ",
    .title_column = 27,
    .box_bottom = 17,
    .legend_row = 18,
    .prompt_row = 21,
    .last_needing_earlier = 4,
    .notice = &typing::variant::form::kUnitNotice,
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
  typing::RunUnit<Unit1>(machine, state);
}

// The callbacks capture this, so the object must stay in place for as long as the menu can call
// them.
Unit1::Unit1(Machine& machine, CourseState& state)
    : Unit(machine,
           state,
           typing::variant::kUnit1,
           kUnitMenu,
           // The lessons of the unit's items on the course map, item 1 first.
           {
               [this] { Lesson1(); },
               [this] { Lesson2(); },
               [this] { Lesson3(); },
               [this] { Lesson4(); },
               [this] { UnitTest(); },
           },
           {" Return To Course Menu ", [this] {
              kit::HandOver(this->machine,
                            typing::hand_over::kUnitToCourseMenu);
            }}) {}

// Screen pieces.

void Unit1::NewPage(int foreground) {
  screen.SetColour(foreground, 0);
  screen.Clear();
}

// Both end rows are included; first greater than last clears nothing.
void Unit1::ClearRows(int first, int last) {
  screen.SetColour(7, 0);
  for (int row = first; row <= last; ++row) {
    screen.PrintAt(row, 1, std::string(80, ' '));
  }
}

}  // namespace qw::unit1
