/*
 * Measures, cuts and wraps UTF-8 text by screen cells. FirstCells does the counting for all of it:
 * the other functions give it a limit in cells and cut at the number of bytes it returns, so cuts
 * fall between decoded characters.
 */
#include "kit/fit.h"

#include <algorithm>
#include <climits>

#include "platform/cp437.h"
#include "platform/screen.h"

namespace qw::kit {
namespace {

// The first `most` characters of a text: the bytes they take and how many
// they are (fewer where the text is shorter).
struct Cells {
  std::size_t bytes = 0;
  int count = 0;
};

// A limit of 0 or less gives no cells. The loop ends only because each decoding takes at least one
// byte.
Cells FirstCells(std::string_view utf8, int most) {
  Cells cells;
  while (cells.count < most && cells.bytes < utf8.size()) {
    char32_t character;
    cells.bytes += static_cast<std::size_t>(
        DecodeUtf8(utf8.substr(cells.bytes), character));
    ++cells.count;
  }
  return cells;
}

}  // namespace

int CellWidth(std::string_view utf8) {
  return FirstCells(utf8, INT_MAX).count;
}

std::string FitToCells(std::string_view utf8, int cells) {
  return std::string(utf8.substr(0, FirstCells(utf8, cells).bytes));
}

std::string_view FitToRow(int column, std::string_view utf8) {
  // Column 80 leaves room for one cell; a column beyond it leaves none.
  const int room = std::max(0, kColumns - column + 1);
  return utf8.substr(0, FirstCells(utf8, room).bytes);
}

std::string SentenceWithName(int column,
                             std::string_view before,
                             std::string_view name,
                             std::string_view after) {
  // From column 1, with 9 cells before and 1 after, the name gets 70. Only the name is ever cut.
  const int room = kColumns - column + 1 - CellWidth(before) - CellWidth(after);
  return std::string(before) + FitToCells(name, std::max(0, room)) +
         std::string(after);
}

std::vector<std::string> WrapToRows(std::string_view utf8, int cells) {
  std::vector<std::string> rows;
  while (!utf8.empty()) {
    // At least one cell a row, so that each round takes something off the text.
    const Cells row = FirstCells(utf8, std::max(cells, 1));
    if (row.bytes == utf8.size()) {
      rows.emplace_back(utf8);
      break;
    }
    // The last blank within the row, or the one just after it.
    const std::size_t blank = utf8.substr(0, row.bytes + 1).rfind(' ');
    // "ab cd" in rows of 2 finds the blank just after "ab" and gives "ab" and "cd". A blank at the
    // very start would make an empty row, so the row is then cut at its full width.
    const std::size_t end =
        blank == std::string_view::npos || blank == 0 ? row.bytes : blank;
    rows.emplace_back(utf8.substr(0, end));
    utf8.remove_prefix(end);
    if (!utf8.empty() && utf8.front() == ' ') {
      utf8.remove_prefix(1);
    }
  }
  return rows;
}

}  // namespace qw::kit
