#include "unit2/unit2.h"
#include "unit2/unit2_program.h"

namespace qw::unit2 {

void Unit2::Lesson1() {}
void Unit2::Lesson2() {}
void Unit2::Lesson3() {}
void Unit2::Lesson4() {}

std::vector<kit::NamedPage> Pages() {
  return {};
}

}  // namespace qw::unit2
