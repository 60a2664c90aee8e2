/*
 * Turns the lines of the score file into ranked lists and back, and ranks new scores.
 * ListsFromLines passes each line through ReadPlace and ReadScore, then sorts each list.
 * OfferScore needs that falling order, since it judges a score by the last place alone and moves
 * just one entry. LinesOf walks levels and ranks in the same order as the reader, so a list
 * written out comes back at the same places. No state is kept here: the caller owns the lists.
 */
#include "rapido/top_ten.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "platform/numbers.h"

namespace qw::rapido {
namespace {

std::string_view TrimBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) {
    return {};
  }
  const std::size_t last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

// The score field: one number between blanks, as the standard number form
// writes it (" 45.23077 ", "-2.5 ", " .5 ", " 1E+30 ").
std::optional<float> ReadScore(std::string_view field) {
  field = TrimBlanks(field);
  if (field.empty()) {
    return std::nullopt;
  }
  const std::optional<double> value = ParseNumber(field);
  if (!value) {
    return std::nullopt;
  }
  // The finite check comes after the narrowing: 1E+39 fits a double but not a float.
  const auto score = static_cast<float>(*value);
  if (!std::isfinite(score)) {
    return std::nullopt;
  }
  return score;
}

std::optional<Place> ReadPlace(std::string_view line) {
  const std::size_t comma = line.find(',');
  if (comma == std::string_view::npos) {
    return std::nullopt;
  }
  // A name of blanks alone gives npos here, which std::min turns into the full length, so the name
  // becomes empty.
  std::string_view name = line.substr(0, comma);
  // Leading blanks of the name are dropped, as they always were on reading.
  name.remove_prefix(std::min(name.find_first_not_of(' '), name.size()));
  if (!std::all_of(name.begin(), name.end(), [](char c) {
        return NameCharacter(static_cast<unsigned char>(c));
      })) {
    return std::nullopt;
  }
  const std::optional<float> score = ReadScore(line.substr(comma + 1));
  if (!score) {
    return std::nullopt;
  }
  // The cut comes after the character check, so a bad character past the sixteenth still rejects
  // the line.
  return Place{std::string(name.substr(0, kLongestName)), *score};
}

}  // namespace

std::string RegisteredName(std::string_view typed) {
  return std::string(TrimBlanks(typed));
}

bool NameCharacter(int code) {
  return code >= kLowestNameCode && code <= kHighestNameCode && code != ',';
}

bool OfferScore(List& list, std::string_view name, float score) {
  if (list[kRanks - 1].score > score) {
    return false;
  }
  int rank = kRanks;
  // An empty name matches the first free place too, and then takes that one instead of rank 10.
  const auto own = std::find_if(list.begin(), list.end(),
                                [&](const Place& p) { return p.name == name; });
  if (own != list.end()) {
    if (own->score > score) {
      return false;
    }
    own->score = score;
    rank = static_cast<int>(own - list.begin()) + 1;
  } else {
    list[kRanks - 1] = {std::string(name), score};
  }
  // One pass is enough, as the other entries are already in order: with 50, 40, 30 and the last
  // raised to 45, it passes 40 and stays below 50.
  for (int j = rank; j >= 2; --j) {
    if (list[j - 1].score > list[j - 2].score) {
      std::swap(list[j - 1], list[j - 2]);
    }
  }
  return true;
}

Lists ListsFromLines(const std::vector<std::string>& lines) {
  Lists lists{};
  for (int level = 0; level < kLevels; ++level) {
    List& list = lists[level];
    for (int rank = 0; rank < kRanks; ++rank) {
      const std::size_t line = static_cast<std::size_t>(level * kRanks + rank);
      if (line >= lines.size()) {
        break;
      }
      if (const std::optional<Place> place = ReadPlace(lines[line])) {
        list[rank] = *place;
      }
    }
    // Stable, so equal scores keep the order of the file.
    std::stable_sort(
        list.begin(), list.end(),
        [](const Place& a, const Place& b) { return a.score > b.score; });
  }
  return lists;
}

std::vector<std::string> LinesOf(const Lists& lists) {
  std::vector<std::string> lines;
  for (const List& list : lists) {
    for (const Place& place : list) {
      lines.push_back(place.name + "," + StandardNumber(place.score));
    }
  }
  return lines;
}

}  // namespace qw::rapido
