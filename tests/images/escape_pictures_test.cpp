// ESCAPE's three pictures against what ESCAPE prints over them: the path's
// boxes, SAFETY, the label blanked when a chase begins, the speed's place,
// and the keys the title and the menu name.
#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <set>
#include <string>
#include <utility>

#include "escape/escape.h"
#include "images/image_service.h"
#include "platform/cp437.h"

namespace qw::images {
namespace {

using escape::kPath;
using escape::PathBox;

const Cell& At(const Grid& grid, int row, int column) {
  return grid[(row - 1) * kColumns + (column - 1)];
}

std::string Text(const Grid& grid, int row, int column, int length) {
  std::string codes;
  for (int i = 0; i < length; ++i) {
    codes += static_cast<char>(At(grid, row, column + i).code);
  }
  return FromCp437(codes);
}

bool Blue(const Grid& grid, int row, int column) {
  return Background(At(grid, row, column).attribute) == 1;
}

Grid Load(std::string_view name) {
  const std::optional<Grid> picture = Picture(name);
  EXPECT_TRUE(picture.has_value()) << name;
  return picture.value_or(Grid{});
}

// Each box is three blank blue cells around its centre, where the face and
// the characters are drawn, and its neighbours are not blue: the boxes
// stand apart.
TEST(EscgamePictureTest, EachBoxIsThreeBlueBlanksAtItsPlace) {
  const Grid grid = Load("escgame");
  for (int box = 1; box <= escape::kBoxes; ++box) {
    SCOPED_TRACE("box " + std::to_string(box));
    const PathBox& place = kPath[box - 1];
    for (int column = place.column - 1; column <= place.column + 1; ++column) {
      EXPECT_EQ(At(grid, place.row, column).code, ' ') << column;
      EXPECT_TRUE(Blue(grid, place.row, column)) << column;
    }
    EXPECT_FALSE(Blue(grid, place.row, place.column - 2));
    EXPECT_FALSE(Blue(grid, place.row, place.column + 2));
  }
}

// The path can be followed box by box: through blank cells, each box
// reaches the next without passing another, and the last one reaches
// SAFETY.
TEST(EscgamePictureTest, ThePathLeadsFromEachBoxToTheNextAndOnToSafety) {
  const Grid grid = Load("escgame");
  std::array<int, kColumns * kRows> box_at{};
  for (int box = 1; box <= escape::kBoxes; ++box) {
    const PathBox& place = kPath[box - 1];
    for (int column = place.column - 1; column <= place.column + 1; ++column) {
      box_at[(place.row - 1) * kColumns + column - 1] = box;
    }
  }
  const auto reaches = [&](int from, int row, int column) {
    // From the centre of box `from` to (row, column), over blank cells of
    // no other box, SAFETY's cells counting as blank.
    std::set<std::pair<int, int>> seen;
    std::deque<std::pair<int, int>> queue{
        {kPath[from - 1].row, kPath[from - 1].column}};
    while (!queue.empty()) {
      const auto [r, c] = queue.front();
      queue.pop_front();
      if (r == row && c == column) {
        return true;
      }
      if (r < 2 || r > kRows || c < 1 || c > kColumns ||
          !seen.insert({r, c}).second) {
        continue;
      }
      const int other = box_at[(r - 1) * kColumns + c - 1];
      const bool safety = r == escape::kSafetyRow &&
                          c >= escape::kSafetyColumn &&
                          c < escape::kSafetyColumn + escape::kSafetyWidth;
      if ((At(grid, r, c).code != ' ' && !safety) ||
          (other != 0 && other != from && other != from + 1)) {
        continue;
      }
      for (const auto& [dr, dc] : {std::pair{1, 0}, std::pair{-1, 0},
                                   std::pair{0, 1}, std::pair{0, -1}}) {
        queue.push_back({r + dr, c + dc});
      }
    }
    return false;
  };
  for (int box = 1; box < escape::kBoxes; ++box) {
    EXPECT_TRUE(reaches(box, kPath[box].row, kPath[box].column))
        << "box " << box << " to box " << box + 1;
  }
  EXPECT_TRUE(
      reaches(escape::kBoxes, escape::kSafetyRow, escape::kSafetyColumn))
      << "the last box to SAFETY";
}

TEST(EscgamePictureTest, LeavesFreeWhatTheChasePrintsAndNamesSafety) {
  const Grid grid = Load("escgame");
  // Row 1: the prompt and the instruction title, in yellow on black, and
  // their blanking in 7 on 0.
  for (int column = 1; column <= kColumns; ++column) {
    EXPECT_EQ(At(grid, 1, column).code, ' ') << column;
    EXPECT_EQ(Background(At(grid, 1, column).attribute), 0) << column;
  }
  // SAFETY on blue, where WINNER blinks or the face ends up.
  EXPECT_EQ(Text(grid, escape::kSafetyRow, escape::kSafetyColumn,
                 escape::kSafetyWidth),
            "SAFETY");
  for (int i = 0; i < escape::kSafetyWidth; ++i) {
    EXPECT_TRUE(Blue(grid, escape::kSafetyRow, escape::kSafetyColumn + i)) << i;
  }
  // The label blanked in blue when a chase begins.
  for (int column = 19; column <= 29; ++column) {
    EXPECT_TRUE(Blue(grid, 3, column)) << column;
  }
  EXPECT_EQ(Text(grid, 3, 19, 11), "◄─ THE FACE");
  // The speed, "(Medium)" at most, in red on blue.
  for (int column = 1; column <= 8; ++column) {
    EXPECT_EQ(At(grid, 25, column).code, ' ') << column;
    EXPECT_TRUE(Blue(grid, 25, column)) << column;
  }
}

TEST(EscapePictureTest, AsksTheQuestionThatTheTitleWaitsFor) {
  const Grid grid = Load("escape");
  EXPECT_EQ(Text(grid, 18, 18, 45),
            "Do you want to see the instructions? (Y or N)");
  // Esc there opens ESCAPE's own menu page, whose title the line names.
  EXPECT_EQ(Text(grid, 21, 26, 29), "[Esc] goes to the ESCAPE MENU");
  EXPECT_EQ(Text(Load("escmenu"), 5, 31, 21), "E S C A P E   M E N U");
}

TEST(EscmenuPictureTest, NamesTheThreeKeysAndLeavesRowOneFree) {
  const Grid grid = Load("escmenu");
  for (int column = 1; column <= kColumns; ++column) {
    EXPECT_EQ(At(grid, 1, column).code, ' ') << column;
  }
  const struct {
    int row;
    const char* label;
  } kKeys[] = {
      {10, "[1]   Play the game"},
      {13, "[2]   Instructions"},
      {16, "[3]   Return to the game menu"},
  };
  for (const auto& key : kKeys) {
    EXPECT_EQ(Text(grid, key.row, 24,
                   static_cast<int>(std::string(key.label).size())),
              key.label);
  }
  EXPECT_EQ(Text(grid, 21, 17, 53),
            "Press 1, 2 or 3   (Esc also returns to the game menu)");
}

}  // namespace
}  // namespace qw::images
