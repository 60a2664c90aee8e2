#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The keys the practice drills: those with a legend of their own on the
// course's keyboard picture (typing::KeyboardKeyOf), known by the character
// they type unshifted.
namespace qw::practice {

// The key as the keyboard picture and the report name it: "Q", "1", ";".
std::string KeyName(char key);
// The finger that types the key, as the lessons name it: "left LITTLE".
std::string FingerOf(char key);

// At most this many keys are practised at once: more would thin each out,
// and the page names six.
constexpr std::size_t kMostFocus = 6;

// The keys named in `text` (--keys): letters of either case, digits, ";",
// "'", "," (always the comma key) and ".", with or without blanks between
// them, each once, in the order named, kMostFocus at most. An error names
// what is no key of the course's keyboard; a text naming no key at all, or
// more than kMostFocus, is an error too.
struct ParsedKeys {
  std::vector<char> keys;
  std::string error;
};
ParsedKeys ParseKeys(std::string_view text);

}  // namespace qw::practice
