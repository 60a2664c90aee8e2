#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"

// The texts the timed tests are typed from: the Level 1 word pool and the
// fixed paragraphs of Levels 2 and 3.
namespace qw::rapido {

constexpr int kPoolSize = 406;
// A Level 1 line is words joined by single blanks until it is this long.
constexpr int kShortestLine = 65;
constexpr int kLevel1Lines = 4;
constexpr int kLevel2Texts = 5;
constexpr int kLevel3Texts = 4;

// The Level 1 words in their stored order ("fluid", "knock" and "night" are
// there twice, and so twice as likely).
const std::array<std::string_view, kPoolSize>& PoolWords();

// The words of the pool not yet drawn since it was last filled.
class WordPool {
 public:
  WordPool() { Fill(); }

  // Puts every word back.
  void Fill();
  // The lines of a Level 1 test, each of words drawn at random and taken out
  // of the pool, at least kShortestLine characters and with no blank at its
  // end. A pool too far drawn down to finish the test is filled first, so
  // that no line lacks a word and no test repeats one.
  std::vector<std::string> BuildTest(Random& random);
  int Remaining() const { return remaining_; }

 private:
  std::string BuildLine(Random& random);
  // A word at random, every remaining one as likely: a random place among
  // all of them, tried again while that place is already drawn.
  std::string_view Draw(Random& random);

  std::array<bool, kPoolSize> drawn_{};
  int remaining_ = 0;
};

// Level 2 text 1 to 5, or Level 3 text 1 to 4: 5 to 7 lines each.
std::span<const std::string_view> Text(int level, int number);

}  // namespace qw::rapido
