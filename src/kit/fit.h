#pragma once

#include <string>
#include <string_view>

namespace qw::kit {

// The first `cells` characters of a UTF-8 text (all of it when it is
// shorter), cut between characters: a text built from a name stays within
// its row.
std::string FitToCells(std::string_view utf8, int cells);

}  // namespace qw::kit
