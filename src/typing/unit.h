#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "kit/menu.h"
#include "kit/prompts.h"
#include "platform/machine.h"
#include "typing/course.h"
#include "typing/course_map.h"
#include "typing/course_state.h"

namespace qw::typing {

// The lesson menu of a unit, as UNIT1, UNIT2 and UNIT3 draw it: a single-line
// box from row 1, column 11 to row `box_bottom`, column 70 with the title on
// its top edge; the items "[i] text" in colour 11 two rows apart from row 4,
// column 28, a smiling face at column 24 beside each lesson whose status
// element is set; the legend and the prompt line. The items and their
// elements are the unit's on the course map; the last item leads back to the
// course menu and has no element.
struct UnitMenu {
  std::string_view title;
  int title_column;
  int box_bottom;
  int legend_row;
  int prompt_row;
  // Items 2 to this one want every item before them done; 0 when none do.
  // The unit's notice asks first whether the student goes on without them.
  int last_needing_earlier = 0;
  const kit::NoticeForm* notice = nullptr;
};

// The skeleton every unit with a lesson menu shares: the menu drawn from
// Status, the bar on the first lesson not done, the notice before a lesson
// whose earlier lessons are not done, the unit's own element set once its
// completing items are done, and the item's action. A unit derives from it
// and gives its menu and the lessons of its items on the course map, in the
// map's order, then the way back.
class Unit : public Course {
 public:
  [[noreturn]] void Menu();

 protected:
  Unit(Machine& machine,
       CourseState& state,
       const CourseVariant& variant,
       const UnitMenu& menu,
       std::vector<std::function<void()>> lessons,
       kit::MenuEntry way_back);

 private:
  void DrawMenu();
  // The first lesson not done, else the way back.
  int DefaultItem() const;
  bool EarlierLessonsDone(int item) const;

  const UnitMenu& menu_;
  const MapUnit& map_;
  // The lessons, then the way back.
  std::vector<std::function<void()>> actions_;
};

// A unit program's entry point: the unit's menu until it hands over.
template <typename UnitProgram>
[[noreturn]] void RunUnit(Machine& machine, CourseState& state) {
  UnitProgram unit(machine, state);
  unit.Menu();
}

}  // namespace qw::typing
