/*
 * Sets up Unit 3 as a menu of five lessons and gathers its pages into one list. Run leaves the
 * driving to typing::RunUnit; the constructor gives the base class the menu layout, one callback
 * per lesson and a last choice that hands over to the course menu.
 */
#include "unit3/unit3.h"

#include <string>

#include "typing/hand_overs.h"
#include "typing/variants.h"
#include "unit3/unit3_program.h"

namespace qw::unit3 {
namespace {

constexpr typing::UnitMenu kUnitMenu{
    .title = " UNIT 3: Numbers and Special Characters ",
    .title_column = 21,
    .box_bottom = 17,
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
  typing::RunUnit<Unit3>(machine, state);
}

Unit3::Unit3(Machine& machine, CourseState& state)
    : Unit(machine,
           state,
           typing::variant::kUnit3,
           kUnitMenu,
           // The lessons of the unit's items on the course map, item 1 first.
           {
               [this] { Lesson1(); },
               [this] { Lesson2(); },
               [this] { Lesson3(); },
               [this] { Lesson4(); },
               [this] { Lesson5(); },
           },
           {" Return To Course Menu ", [this] {
              // The member is named through this because the constructor's parameter has the same
              // name and the lambda does not capture it.
              kit::HandOver(this->machine,
                            typing::hand_over::kFourDotsToCourseMenu);
            }}) {}

}  // namespace qw::unit3
