#pragma once

#include <string_view>
#include <vector>

#include "kit/pages.h"
#include "platform/machine.h"
#include "typing/course_state.h"

namespace qw::unit2 {

// UNIT2: Unit 2, the upper and lower rows. Opens on the Unit 2 menu and ends
// by handing over to the course menu.
void Run(Machine& machine, CourseState& state);

// A page of instructions and the drill typed under it: the model line on
// `row`, the typing line below it, the questions on the rows after.
struct DrillPage {
  kit::Page page;
  std::string_view drill;
  int row;
};

struct NamedDrill {
  std::string_view name;
  const DrillPage* drill;
};

// Every page of prose the unit shows, and every drill with its page.
std::vector<kit::NamedPage> Pages();
std::vector<NamedDrill> Drills();

}  // namespace qw::unit2
