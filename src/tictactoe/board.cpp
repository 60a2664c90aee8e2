// The board: who holds each square, the win lines and where the squares
// stand on the screen.

#include <algorithm>

#include "tictactoe/tictactoe.h"

namespace qw::tictactoe {

std::optional<Line> Board::WinFor(Side side) const {
  for (const Line& line : kWinLines) {
    if (std::all_of(line.begin(), line.end(),
                    [&](int square) { return At(square) == side; })) {
      return line;
    }
  }
  return std::nullopt;
}

bool Board::EveryLineBlocked() const {
  return std::all_of(kWinLines.begin(), kWinLines.end(), [&](const Line& line) {
    return std::any_of(line.begin(), line.end(),
                       [&](int square) { return At(square) == Side::kZarkel; });
  });
}

Place PlaceOf(int square) {
  // Three rows of three, four rows and eight columns apart.
  return {6 + (square - 1) / 3 * 4, 30 + (square - 1) % 3 * 8};
}

}  // namespace qw::tictactoe
