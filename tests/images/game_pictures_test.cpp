// The game pictures against what ARCADIA and RAPIDO print over them.
#include <gtest/gtest.h>

#include <string>

#include "images/image_service.h"
#include "platform/cp437.h"

namespace qw::images {
namespace {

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

// A place the program prints on: `length` cells of the picture that hold
// nothing, so that nothing of the picture shows around what is printed.
void ExpectFree(const Grid& grid, int row, int column, int length) {
  for (int i = 0; i < length; ++i) {
    EXPECT_EQ(At(grid, row, column + i).code, ' ')
        << "row " << row << ", column " << column + i;
  }
}

// A label the picture gives an item: drawn text from `column` on its row.
void ExpectLabel(const Grid& grid, int row, int column, const char* label) {
  EXPECT_EQ(
      Text(grid, row, column, static_cast<int>(std::string(label).size())),
      label)
      << "row " << row << ", column " << column;
}

struct Printed {
  int row;
  int column;
  int length;
};

TEST(ArcadiaPictureTest, LeavesFreeWhatTheMenuPrintsAndNamesEachGame) {
  const std::optional<Grid> picture = Picture("arcadia");
  ASSERT_TRUE(picture.has_value());
  const Grid& grid = *picture;
  const Printed kPrinted[] = {
      {1, 68, 10},   // "Quillowick"
      {10, 30, 3},   // " 1 "
      {14, 30, 3},   // " 2 "
      {18, 30, 3},   // " 3 "
      {23, 15, 57},  // the prompt
  };
  for (const Printed& printed : kPrinted) {
    ExpectFree(grid, printed.row, printed.column, printed.length);
  }
  // "Quillowick" is magenta on black over black.
  for (int column = 68; column < 78; ++column) {
    EXPECT_EQ(Background(At(grid, 1, column).attribute), 0);
  }
  // Each number stands inside its game's box, the game's name beside it.
  ExpectLabel(grid, 10, 35, "Timed Typing Tests");
  ExpectLabel(grid, 14, 35, "Tic-Tac-Toe");
  ExpectLabel(grid, 18, 35, "Escape");
  for (int row : {10, 14, 18}) {
    EXPECT_EQ(Text(grid, row - 1, 26, 1), "┌") << "row " << row;
    EXPECT_EQ(Text(grid, row, 26, 1), "│") << "row " << row;
    EXPECT_EQ(Text(grid, row + 1, 26, 1), "└") << "row " << row;
  }
}

TEST(RapidoboardPictureTest, LeavesFreeWhatTheMenuPagePrintsAndLabelsEachBox) {
  const std::optional<Grid> picture = Picture("rapidoboard");
  ASSERT_TRUE(picture.has_value());
  const Grid& grid = *picture;
  // Row 1 is written over whole; the name, the prompt and its " ? ".
  ExpectFree(grid, 1, 1, 80);
  ExpectFree(grid, 6, 14, 23);
  ExpectFree(grid, 25, 20, 41);
  const struct {
    Printed box;
    const char* label;
  } kItems[] = {
      {{5, 11, 3}, "Register your name"},
      {{5, 43, 3}, "Instructions"},
      {{14, 9, 3}, "Level 1"},
      {{14, 30, 3}, "Level 2"},
      {{14, 53, 3}, "Level 3"},
      {{20, 22, 3}, "Top 10 Lists"},
      {{20, 47, 3}, "End and Save"},
  };
  for (const auto& item : kItems) {
    SCOPED_TRACE(item.label);
    ExpectFree(grid, item.box.row, item.box.column, item.box.length);
    // One blank between the box and its label.
    ExpectFree(grid, item.box.row, item.box.column + 3, 1);
    ExpectLabel(grid, item.box.row, item.box.column + 4, item.label);
  }
  ExpectLabel(grid, 15, 13, "Easy");
  ExpectLabel(grid, 15, 34, "Medium");
  ExpectLabel(grid, 15, 57, "Difficult");
}

}  // namespace
}  // namespace qw::images
