#include "unit2/unit2_program.h"

namespace qw::unit2 {

void Unit2::Lesson5() {}

}  // namespace qw::unit2
