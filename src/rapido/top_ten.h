#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

// The three top-ten lists and the file "TOP10" that keeps them.
namespace qw::rapido {

constexpr int kLevels = 3;
constexpr int kRanks = 10;
// A registered name is at most this long; a longer one read back is cut.
constexpr int kLongestName = 16;
// Registered names hold the characters from the blank to "z".
constexpr int kLowestNameCode = 32;
constexpr int kHighestNameCode = 122;
constexpr const char* kTopTenFile = "TOP10";

// A place in a list: a free one has an empty name and the score 0.
struct Place {
  std::string name;
  float score = 0;
  friend bool operator==(const Place&, const Place&) = default;
};
using List = std::array<Place, kRanks>;   // rank 1 first
using Lists = std::array<List, kLevels>;  // level 1 first

// Whether a character may stand in a registered name. The comma may not: it
// ends the name in the file, so such a name would not read back.
bool NameCharacter(int code);

// The name as registered from what was typed: without the blanks before
// and after it, which the file would not keep.
std::string RegisteredName(std::string_view typed);

// Offers score `score` of player `name` to `list`, by the ranking rule: a
// score below rank 10's, or below the player's own entry, changes nothing;
// otherwise the player's entry (or rank 10, for a new name) takes the score
// and moves up past every lower score, never past an equal one. True when
// the list was adjusted, which an equal score over the player's own entry
// also is.
bool OfferScore(List& list, std::string_view name, float score);

// The lists from the lines of a TOP10 file: line 10(L - 1) + r is rank r of
// level L, the name, a comma and the score. A line that cannot be read (no
// comma, a score that is not a finite number, a name with characters no
// registration gives) is a free place and the lines after it still count;
// a missing line is a free place. Names are cut to kLongestName. Each list
// is then put in order of score, so a damaged line cannot leave a free place
// above a score.
Lists ListsFromLines(const std::vector<std::string>& lines);
// The 30 lines of the file, each "name,score" with the score in the
// standard number form.
std::vector<std::string> LinesOf(const Lists& lists);

}  // namespace qw::rapido
