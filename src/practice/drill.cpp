#include "practice/drill.h"

#include <algorithm>

#include "practice/keys.h"
#include "typing/key_figures.h"

namespace qw::practice {
namespace {

// A word is drawn from the best this many of the kScanned words of a key
// weighed for it, so that lines differ without thinning the keys out.
constexpr std::size_t kChoices = 12;
constexpr std::size_t kScanned = 1200;
// A word is taken over a letter group unless the group fills more than this
// many times as much of what the keys need.
constexpr float kWordPreference = 2.0f;
// What a focus key's share counts in a word's score beside what it fills.
constexpr float kDensity = 0.01f;
// With no focus, words of at most this many letters, so that a line brings
// many different letters.
constexpr std::size_t kShortWord = 6;

// Keys so common together that three times their shares would crowd
// everything else out (e, t and a would need 90 % of the letters) share
// kMostFocusShare of the line, in proportion.
float FocusScale(const std::vector<char>& focus) {
  float wanted = 0;
  for (char key : focus) {
    wanted += kShareOverEnglish * typing::EnglishShare(key);
  }
  return std::min(1.0f, kMostFocusShare / std::max(wanted, 1e-6f));
}

// How much of what the focus keys lack `token` gives: each key's share of
// it, taken no further than the key's gap.
float Fill(std::string_view token, const std::vector<KeyNeed>& needs) {
  float fill = 0;
  for (const KeyNeed& need : needs) {
    fill += std::min(ShareOf(need.key, token), need.gap);
  }
  return fill;
}

// The key that lacks the greatest part of its share, and the next that
// lacks any (0 where none does).
std::pair<char, char> Lagging(const std::vector<KeyNeed>& needs) {
  char first = needs.front().key;
  char second = 0;
  float most = -1;
  float next = 0;
  for (const KeyNeed& need : needs) {
    if (need.part > most) {
      if (most > 0) {
        second = first;
        next = most;
      }
      first = need.key;
      most = need.part;
    } else if (need.part > next) {
      second = need.key;
      next = need.part;
    }
  }
  return {first, second};
}

int Pick(std::size_t count, Random& random) {
  const auto at =
      static_cast<std::size_t>(random.Next() * static_cast<float>(count));
  return static_cast<int>(std::min(at, count - 1));
}

bool InLine(const std::vector<std::string>& line, std::string_view word) {
  return std::find(line.begin(), line.end(), word) != line.end();
}

std::size_t Length(const std::vector<std::string>& line) {
  std::size_t length = 0;
  for (const std::string& token : line) {
    length += token.size() + (length > 0 ? 1 : 0);
  }
  return length;
}

std::string Joined(const std::vector<std::string>& tokens) {
  std::string text;
  for (const std::string& token : tokens) {
    text += (text.empty() ? "" : " ") + token;
  }
  return text;
}

}  // namespace

LineBuilder::LineBuilder(std::span<const std::string_view> words) {
  words_.reserve(words.size());
  for (std::string_view text : words) {
    Word word{.text = text};
    for (char c : text) {
      if (c >= 'a' && c <= 'z') {
        ++word.letters[static_cast<std::size_t>(c - 'a')];
      }
    }
    words_.push_back(word);
  }
  for (std::size_t letter = 0; letter < 26; ++letter) {
    std::vector<int>& list = by_letter_[letter];
    for (std::size_t i = 0; i < words_.size(); ++i) {
      if (words_[i].letters[letter] > 0) {
        list.push_back(static_cast<int>(i));
      }
    }
  }
}

std::string_view LineBuilder::FocusWord(char key,
                                        const std::vector<KeyNeed>& needs,
                                        const std::vector<std::string>& line,
                                        Random& random) const {
  // Of the words holding `key`, those that best fill what the focus keys
  // still need, for their length; one of the best few.
  const std::vector<int>& list = WordsWith(key);
  if (list.empty()) {
    return {};
  }
  // At most kScanned of them, from a place drawn at random, so that a common
  // key's thousands of words cost no more than a rare key's hundreds.
  const std::size_t scanned = std::min(kScanned, list.size());
  const auto from = static_cast<std::size_t>(Pick(list.size(), random));
  std::vector<std::pair<float, int>> scored;
  scored.reserve(scanned);
  for (std::size_t n = 0; n < scanned; ++n) {
    const int index = list[(from + n) % list.size()];
    const Word& word = words_[static_cast<std::size_t>(index)];
    const float length = static_cast<float>(word.text.size());
    float fill = 0;
    float density = 0;
    for (const KeyNeed& need : needs) {
      if (need.key >= 'a' && need.key <= 'z') {
        const float share =
            static_cast<float>(
                word.letters[static_cast<std::size_t>(need.key - 'a')]) /
            length;
        fill += std::min(share, need.gap);
        density += share;
      }
    }
    scored.emplace_back(fill + kDensity * density, index);
  }
  const std::size_t best = std::min(kChoices, scored.size());
  std::partial_sort(
      scored.begin(), scored.begin() + static_cast<std::ptrdiff_t>(best),
      scored.end(),
      [](const auto& a, const auto& b) { return a.first > b.first; });
  for (int draw = 0; draw < 6 && best > 0; ++draw) {
    const std::string_view text =
        words_[static_cast<std::size_t>(
                   scored[static_cast<std::size_t>(Pick(best, random))].second)]
            .text;
    if (!InLine(line, text)) {
      return text;
    }
  }
  return {};
}

std::vector<KeyNeed> LineBuilder::Needs(const std::vector<char>& focus,
                                        const std::string& text) const {
  std::vector<KeyNeed> needs;
  const float scale = FocusScale(focus);
  for (char key : focus) {
    const float target = scale * kShareOverEnglish * typing::EnglishShare(key);
    const float gap = std::max(0.0f, target - ShareOf(key, text));
    needs.push_back({key, gap, gap / target});
  }
  return needs;
}

std::string_view LineBuilder::EvenWord(const std::vector<std::string>& line,
                                       Random& random) const {
  // The letter given least so far (the first of a tie after a random
  // start), in a short word.
  const int start = Pick(26, random);
  std::size_t least = static_cast<std::size_t>(start);
  for (int step = 0; step < 26; ++step) {
    const auto letter = static_cast<std::size_t>((start + step) % 26);
    if (given_[letter] < given_[least] && !by_letter_[letter].empty()) {
      least = letter;
    }
  }
  // The first short word not in the line from a place drawn at random: a
  // few draws alone could miss a rare letter's few short words and end the
  // line there.
  const std::vector<int>& list = by_letter_[least];
  const auto from =
      static_cast<std::size_t>(list.empty() ? 0 : Pick(list.size(), random));
  for (std::size_t n = 0; n < list.size(); ++n) {
    const Word& word =
        words_[static_cast<std::size_t>(list[(from + n) % list.size()])];
    if (word.text.size() <= kShortWord && !InLine(line, word.text)) {
      return word.text;
    }
  }
  return {};
}

std::string LineBuilder::Build(const std::vector<char>& focus, Random& random) {
  std::vector<std::string> line;
  // The key of each token that is a letter group; 0 for a word.
  std::vector<char> group_keys;
  const auto fits = [&](std::size_t size) {
    return Length(line) + (line.empty() ? 0 : 1) + size <=
           static_cast<std::size_t>(kLongestLine);
  };
  while (Length(line) < static_cast<std::size_t>(kLineLength)) {
    std::string token;
    char group_key = 0;
    if (focus.empty()) {
      token = std::string(EvenWord(line, random));
    } else {
      // For the key furthest short of its share: a word, or a letter group
      // where the words cannot give what the keys need (a key no word
      // holds, or keys so common that words fall short).
      const std::string text = Joined(line);
      const std::vector<KeyNeed> needs = Needs(focus, text);
      const auto [lagging, second] = Lagging(needs);
      std::string word;
      if (lagging >= 'a' && lagging <= 'z') {
        word = std::string(FocusWord(lagging, needs, line, random));
      }
      std::string group = LetterGroup(
          lagging, second != 0 ? second : PartnerOf(lagging), random, 4);
      // Once every key has its share, words alone.
      const bool lacking =
          std::any_of(needs.begin(), needs.end(),
                      [](const KeyNeed& need) { return need.gap > 0; });
      if (!word.empty() && (!lacking || kWordPreference * Fill(word, needs) >=
                                            Fill(group, needs))) {
        token = std::move(word);
      } else {
        token = std::move(group);
        group_key = lagging;
      }
    }
    if (token.empty() || !fits(token.size())) {
      break;
    }
    if (focus.empty()) {
      for (char c : token) {
        ++given_[static_cast<std::size_t>(c - 'a')];
      }
    }
    line.push_back(std::move(token));
    group_keys.push_back(group_key);
  }
  // Letter groups make up for the keys the words left short of their
  // shares: each group of the key furthest short, with the next furthest (or
  // its finger's home key), added where there is room and else in the place
  // of the last word (or, once only groups are left, the last group of
  // another key).
  constexpr int kMostRounds = 160;
  for (int round = 0; round < kMostRounds && !focus.empty(); ++round) {
    const std::vector<KeyNeed> needs = Needs(focus, Joined(line));
    if (std::none_of(needs.begin(), needs.end(),
                     [](const KeyNeed& need) { return need.gap > 0; })) {
      break;
    }
    const auto [first, second] = Lagging(needs);
    if (fits(4)) {
      line.push_back(LetterGroup(first, second != 0 ? second : PartnerOf(first),
                                 random, 4));
      group_keys.push_back(first);
      continue;
    }
    std::size_t at = line.size();
    for (std::size_t i = line.size(); i-- > 0 && at == line.size();) {
      at = group_keys[i] == 0 ? i : at;
    }
    for (std::size_t i = line.size(); i-- > 0 && at == line.size();) {
      at = group_keys[i] != first ? i : at;
    }
    if (at == line.size()) {
      break;
    }
    line.erase(line.begin() + static_cast<std::ptrdiff_t>(at));
    group_keys.erase(group_keys.begin() + static_cast<std::ptrdiff_t>(at));
  }
  return Joined(line);
}

// The home key of the finger that types `key`; for a home key, the home
// key of the same finger of the other hand.
char PartnerOf(char key) {
  constexpr std::string_view kHome = "asdfjkl;";
  const std::string finger = FingerOf(key);
  for (char home : kHome) {
    if (FingerOf(home) == finger && home != key) {
      return home;
    }
  }
  const std::size_t at = kHome.find(key);
  // The same finger of the other hand: a <-> ;, s <-> l, d <-> k, f <-> j.
  return at != std::string_view::npos ? kHome[kHome.size() - 1 - at] : 'f';
}

std::string LetterGroup(char key,
                        char partner,
                        Random& random,
                        std::size_t most) {
  const std::string patterns[] = {{key, partner, key},
                                  {key, key, partner},
                                  {partner, key, key},
                                  {key, partner, key, key}};
  const std::size_t count = most >= 4 ? std::size(patterns) : 3;
  return patterns[static_cast<std::size_t>(Pick(count, random))];
}

float ShareOf(char key, std::string_view line) {
  int all = 0;
  int of_key = 0;
  for (char c : line) {
    if (c != ' ') {
      ++all;
      of_key += c == key ? 1 : 0;
    }
  }
  return all == 0 ? 0.0f : static_cast<float>(of_key) / static_cast<float>(all);
}

}  // namespace qw::practice
