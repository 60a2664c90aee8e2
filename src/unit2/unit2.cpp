/*
 * Joins the unit's lessons into one program run from a menu, and gathers their pages and drills
 * into lists. Run starts the shared typing::RunUnit with Unit2, whose constructor ties each menu
 * item to a lesson method. The row lessons go through RunDrillPage for each drill, while Pages and
 * Drills merge the lists of the single lessons.
 */
#include "unit2/unit2.h"

#include <string>
#include <string_view>

#include "typing/hand_overs.h"
#include "typing/variants.h"
#include "unit2/unit2_program.h"

namespace qw::unit2 {
namespace {

// Lessons 2 to 5 want the lessons before them, Lesson 1 and the game
// nothing.
constexpr typing::UnitMenu kUnitMenu{
    .title = " UNIT 2: Upper and Lower Rows ",
    .title_column = 27,
    .box_bottom = 18,
    .legend_row = 19,
    .prompt_row = 22,
    .last_needing_earlier = 5,
    .notice = &typing::variant::form::kUnitNotice,
};

}  // namespace

void Run(Machine& machine, CourseState& state) {
  typing::RunUnit<Unit2>(machine, state);
}

// The lambdas capture `this`, so they hold only while the object stays where it was built.
Unit2::Unit2(Machine& machine, CourseState& state)
    : Unit(machine,
           state,
           typing::variant::kUnit2,
           kUnitMenu,
           // The lessons of the unit's items on the course map, item 1 first.
           {
               [this] { RunRowLesson(1); },
               [this] { RunRowLesson(2); },
               [this] { RunRowLesson(3); },
               [this] { RunRowLesson(4); },
               [this] { Lesson5(); },
               [this] { Lesson6(); },
           },
           {" Return To Course Menu ", [this] {
              kit::HandOver(this->machine,
                            typing::hand_over::kUnitToCourseMenu);
            }}) {}

// The text and row must be set before CopyExercise, which takes no arguments.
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
  // Each drill's page is listed under the drill's name, after the other pages.
  for (const NamedDrill& drill : Drills()) {
    pages.push_back({drill.name, drill.drill->page});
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
