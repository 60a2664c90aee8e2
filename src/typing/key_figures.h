#pragma once

#include <optional>
#include <vector>

#include "typing/history.h"

// How well a student knows each key of the course's keyboard, from the
// history: how often it was missed against how often it was typed, and how
// long it took to find where that was timed. The practice draws its focus
// keys from it and the report suggests the practice with it.
namespace qw::typing {

// The key of the keyboard picture that types `code` unshifted: 'q' for "q"
// and "Q", '1', ';'. Nothing for a code no legend of the picture stands for
// (the space bar, Enter, a shifted symbol).
std::optional<char> KeyboardKeyOf(int code);

// The key's share of the characters of ordinary English text: letters by
// their usual frequency, a digit or a punctuation mark taken as 1 %.
float EnglishShare(char key);

struct KeyFigures {
  char key = 0;
  // Times typed right (counted where timed, else estimated from the
  // result's keystrokes and the key's English share) and missed.
  float typed = 0;
  int missed = 0;
  // Times found with a time taken, and their mean in seconds.
  int timed = 0;
  float mean_seconds = 0;
  // missed / (typed + missed).
  float miss_rate = 0;
  // How much slower than the student's mean key it is found (0: no slower);
  // taken only where it was timed at least kFewestTimes times.
  float slowness = 0;
  // The miss rate, and a twentieth of the slowness: a key found twice as
  // slowly as the others weighs as a 5 % miss rate.
  float weakness = 0;
};

constexpr int kFewestTimes = 5;

// The figures of every key of the picture that `records` typed or missed,
// in the order of their codes.
std::vector<KeyFigures> KeyFiguresOf(const std::vector<HistoryRecord>& records);

// Whether the figures make a weak key: missed at least once in every fifty
// times, or found half as slowly again as the student's mean key.
bool IsWeak(const KeyFigures& figures);

// The weak keys of `records`, weakest first, `most` at most.
std::vector<char> WeakestKeys(const std::vector<HistoryRecord>& records,
                              std::size_t most = 3);

}  // namespace qw::typing
