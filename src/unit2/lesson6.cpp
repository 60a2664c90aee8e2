#include "unit2/unit2_program.h"

namespace qw::unit2 {

// Lesson 6, the tic-tac-toe test: this build has no game yet, so the item
// leads straight back to the Unit 2 menu.
void Unit2::Lesson6() {}

}  // namespace qw::unit2
