#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/pages.h"
#include "platform/clock.h"
#include "platform/machine.h"

// ESCAPE: the player runs along a path of 34 boxes through a maze, one box
// for each character typed right and back one for each wrong key, while a
// face follows one box at a time on a clock of its own.
namespace qw::escape {

// ESCAPE: it leaves by starting the game menu again.
void Run(Machine& machine);

// Every page of prose ESCAPE shows.
std::vector<kit::NamedPage> Pages();

// The centre of a box of the path; the face covers it and one column on
// each side. Box i (from 1) is kPath[i - 1].
struct PathBox {
  int row;
  int column;
};
constexpr int kBoxes = 34;
extern const std::array<PathBox, kBoxes> kPath;
// The player box past the last box: the player has escaped.
constexpr int kEscaped = kBoxes + 1;
// SAFETY, at the end of the path.
constexpr int kSafetyRow = 24;
constexpr int kSafetyColumn = 70;
constexpr int kSafetyWidth = 6;

// The kinds of characters: lower-case letters, upper-case letters, digits
// and special characters, in that order.
using Kinds = std::array<bool, 4>;
// The pool the characters are drawn from, as code page 437 codes. Beside
// another kind, the lower-case letters come again, so they are drawn more
// often.
std::string BuildPool(const Kinds& kinds);
// A character of the pool, every position equally likely.
char DrawCharacter(Random& random, std::string_view pool);

// How fast the face chases.
struct Speed {
  float step_seconds;
  std::string_view label;
};
// The speed an answer to the speed question chooses by its first character
// (S, M or F in either case); nothing for any other answer, the empty one
// included.
std::optional<Speed> SpeedFor(std::string_view answer);

// Where the player goes: one box on for a right key, one back for a wrong
// one, though never back onto the face's starting box.
int BoxAfterRightKey(int player_box);
int BoxAfterWrongKey(int player_box);
// After the face has stepped: the player is caught unless still ahead.
bool Caught(int player_box, int face_box);

}  // namespace qw::escape
