/*
 * Turns the text of a key list into drill keys, and a drill key into its legend and its finger.
 * ParseKeys reduces each character to its keyboard key first; the two lookups work on that
 * unshifted form, so FingerOf('Q') finds nothing while FingerOf('q') does. No state is kept
 * between calls.
 */
#include "practice/keys.h"

#include <algorithm>

#include "typing/key_figures.h"

namespace qw::practice {
namespace {

// The finger of each drill key, as touch typing assigns them.
struct Finger {
  std::string_view keys;
  std::string_view name;
};
constexpr Finger kFingers[] = {
    {"1qaz", "left LITTLE"},     {"2wsx", "left RING"},
    {"3edc", "left MIDDLE"},     {"45rtfgvb", "left INDEX"},
    {"67yuhjnm", "right INDEX"}, {"8ik,", "right MIDDLE"},
    {"9ol.", "right RING"},      {"0p;'", "right LITTLE"},
};

}  // namespace

std::string KeyName(char key) {
  if (key >= 'a' && key <= 'z') {
    return std::string(1, static_cast<char>(key - 'a' + 'A'));
  }
  return std::string(1, key);
}

std::string FingerOf(char key) {
  for (const Finger& finger : kFingers) {
    if (finger.keys.find(key) != std::string_view::npos) {
      return std::string(finger.name);
    }
  }
  // Empty for a key in no finger's list.
  return {};
}

ParsedKeys ParseKeys(std::string_view text) {
  ParsedKeys parsed;
  for (const char character : text) {
    // Unsigned, so that bytes above 127 reach the lookup as 128 to 255, not as negative numbers.
    const auto c = static_cast<unsigned char>(character);
    if (c == ' ') {
      continue;
    }
    const std::optional<char> key = typing::KeyboardKeyOf(c);
    if (!key) {
      const std::string shown =
          c >= 32 && c < 127
              ? "\"" + std::string(1, static_cast<char>(c)) + "\""
              : "a character that is not plain ASCII";
      parsed.error = shown +
                     " is no key of the course's keyboard: practise letters, "
                     "digits, ; ' , and .";
      // Keys accepted before the bad character go too: a result with an error holds no keys.
      parsed.keys.clear();
      return parsed;
    }
    // Compared after the lookup, so repeats do not count towards the limit: "aabbccddeeff" gives
    // six keys and passes.
    if (std::find(parsed.keys.begin(), parsed.keys.end(), *key) ==
        parsed.keys.end()) {
      parsed.keys.push_back(*key);
    }
  }
  if (parsed.keys.empty()) {
    parsed.error = "--keys names no key to practise";
  } else if (parsed.keys.size() > kMostFocus) {
    parsed.error = "--keys names " + std::to_string(parsed.keys.size()) +
                   " keys: practise at most " + std::to_string(kMostFocus) +
                   " at once";
    parsed.keys.clear();
  }
  return parsed;
}

}  // namespace qw::practice
