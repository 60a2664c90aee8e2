#pragma once

#include <optional>
#include <string>
#include <string_view>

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

// `value` with `decimals` digits after the point, correctly rounded, as
// files and reports write rates: "12.5", "-0.3", "7".
std::string FixedText(double value, int decimals);
// A number written as FixedText writes it: an optional minus sign, digits
// and at most one point, nothing else; correctly rounded to single
// precision. Nothing for any other text or a value beyond single precision.
std::optional<float> ParseFixed(std::string_view text);
// A number as the standard number form writes it, or FixedText: that form,
// or with an exponent ("1E+30", "2.5e-3"); nothing for any other text or a
// value beyond double precision.
std::optional<double> ParseNumber(std::string_view text);

}  // namespace qw
