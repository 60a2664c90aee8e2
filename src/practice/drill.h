#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/clock.h"

// Practice lines: real words chosen for the keys to practise, and short
// letter groups for a key that no word holds often enough.
namespace qw::practice {

// A line is built to at least this many characters, where the words allow,
// and never more than kLongestLine.
constexpr int kLineLength = 56;
constexpr int kLongestLine = 64;
// A focus key's share of a line's characters (blanks left out) is at least
// this many times its share in ordinary English text.
constexpr float kShareOverEnglish = 3.0f;
// Keys so common that three times their shares add up to more than this
// share of a line get this share between them, in proportion.
constexpr float kMostFocusShare = 0.75f;

// What a focus key still lacks of its share in a line being built: `gap`,
// the share it lacks; `part`, that as a part of its share (1: all of it).
struct KeyNeed {
  char key;
  float gap;
  float part;
};

class LineBuilder {
 public:
  // Indexes `words` (lower-case letters alone) once; they must outlive the
  // builder.
  explicit LineBuilder(std::span<const std::string_view> words);

  // A line of words separated by single blanks: for `focus` (drill keys),
  // each word holds a focus key and every focus key comes at least
  // kShareOverEnglish times as often as in English, letter groups standing
  // in where the words cannot give that; with no focus, words that bring
  // the letters this builder has given least so far, so that over a few
  // lines every letter comes about evenly.
  std::string Build(const std::vector<char>& focus, Random& random);

 private:
  struct Word {
    std::string_view text;
    // How often each letter stands in it.
    std::array<std::uint8_t, 26> letters{};
  };
  // The words that hold `letter`, in the list's order.
  const std::vector<int>& WordsWith(char letter) const {
    return by_letter_[static_cast<std::size_t>(letter - 'a')];
  }
  // What each focus key still lacks of its share in `text`, as weights.
  std::vector<KeyNeed> Needs(const std::vector<char>& focus,
                             const std::string& text) const;
  std::string_view FocusWord(char key,
                             const std::vector<KeyNeed>& needs,
                             const std::vector<std::string>& line,
                             Random& random) const;
  std::string_view EvenWord(const std::vector<std::string>& line,
                            Random& random) const;

  std::vector<Word> words_;
  std::array<std::vector<int>, 26> by_letter_;
  // The letters given by lines without a focus, for the even spread.
  std::array<int, 26> given_{};
};

// The home key of the finger that types `key`; for a home key, the home key
// of the same finger of the other hand.
char PartnerOf(char key);

// A short group of `key` with `partner` ("qaq", "qqa", "aqq", "qaqq"), of 3
// or 4 characters but never more than `most` (at least 3), for a key no word
// gives often enough.
std::string LetterGroup(char key,
                        char partner,
                        Random& random,
                        std::size_t most);

// The share of `key` among the characters of `line` that are not blanks.
float ShareOf(char key, std::string_view line);

}  // namespace qw::practice
