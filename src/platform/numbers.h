#pragma once

#include <string>

namespace qw {

// Numbers as the programs print them without a format: a blank or a minus
// sign, the shortest digits (up to 7 significant), and a trailing blank.
// " 5 ", "-1 ", " 26.8 ", " .5 ".
std::string StandardNumber(double value);
// The standard number form without the trailing blank, as STR$ gives it:
// " 5", "-1".
std::string NumberText(double value);
// The "###.#" field: rounded to one decimal, right-aligned in five characters;
// a wider value is written in full after "%".
std::string Fixed31(double value);

}  // namespace qw
