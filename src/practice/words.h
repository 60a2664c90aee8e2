#pragma once

#include <span>
#include <string_view>

namespace qw::practice {

// The practice's common English words, in alphabetical order: lower-case
// letters alone, 3 to 8 of them.
std::span<const std::string_view> Words();

}  // namespace qw::practice
