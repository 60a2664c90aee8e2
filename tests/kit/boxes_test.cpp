// Frames of double and single lines.

#include "kit/boxes.h"

#include <string>
#include <vector>

#include "kit/kit_fixture.h"
#include "support/case_names.h"

namespace qw::kit {
namespace {

using qw::testing::CaseName;
using qw::testing::PrintTo;

struct BoxCase {
  const char* name;
  bool double_lines;
  // Top, left, bottom, right: {3, 10, 6, 15} covers rows 3 to 6 and columns 10 to 15, edges
  // included.
  Box box;
  std::vector<std::string> rows;  // from (top, left - 1) to (bottom, right + 1)
};

class BoxTest : public KitTableTest<BoxCase> {};

TEST_P(BoxTest, FrameInTheCurrentColourWithTheInsideKept) {
  const BoxCase& box_case = GetParam();
  // Named frame because box is already the fixture's headless machine.
  const Box& frame = box_case.box;
  // The inside and the surroundings are filled first; only the frame changes.
  box.machine.screen.SetColour(7, 0);
  for (int row = frame.top; row <= frame.bottom; ++row) {
    box.machine.screen.PrintAt(row, frame.left - 1,
                               std::string(frame.right - frame.left + 3, 'x'));
  }
  // Differs from the filling colour, so a cell's colour tells whether the drawing touched it.
  box.machine.screen.SetColour(14, 1);
  if (box_case.double_lines) {
    DrawDoubleBox(machine, frame);
  } else {
    DrawSingleBox(machine, frame);
  }
  // One cell more on each side than the frame, to catch drawing outside it: columns 10 to 15 give
  // 15 - 10 + 3 = 8 cells.
  const int width = frame.right - frame.left + 3;
  for (int row = frame.top; row <= frame.bottom; ++row) {
    EXPECT_EQ(box.TextAt(row, frame.left - 1, width),
              box_case.rows[row - frame.top])
        << box.Dump();
    for (int column = frame.left; column <= frame.right; ++column) {
      // Edge cells must have the new colour and inside cells the old one, so an inside redrawn
      // with the same letters would still fail.
      const bool edge = row == frame.top || row == frame.bottom ||
                        column == frame.left || column == frame.right;
      EXPECT_EQ(box.ColourAt(row, column), edge ? "14 on 1" : "7 on 0")
          << row << "," << column;
    }
  }
  // The last character drawn is the left edge's top end.
  const bool tall = frame.bottom - frame.top > 1;
  // A frame with inside rows ends on its left side at top + 1: for rows 3 to 6 the cursor is on
  // row 4. Rows 10 and 11 leave no side to draw, so the cursor stays on the bottom row.
  EXPECT_EQ(box.machine.screen.cursor_row(),
            tall ? frame.top + 1 : frame.bottom);
  EXPECT_EQ(box.machine.screen.cursor_column(), frame.left + 1);
}

// The narrow and flat cases have no inside at all: corners must meet without a stray line between
// them, and a loop over the missing cells must run zero times.
INSTANTIATE_TEST_SUITE_P(
    Boxes,
    BoxTest,
    ::testing::Values(BoxCase{"Double",
                              true,
                              {3, 10, 6, 15},
                              {"x╔════╗x", "x║xxxx║x", "x║xxxx║x", "x╚════╝x"}},
                      BoxCase{"Single",
                              false,
                              {20, 2, 22, 6},
                              {"x┌───┐x", "x│xxx│x", "x└───┘x"}},
                      BoxCase{"DoubleOneColumnApart",
                              true,
                              {5, 30, 8, 31},
                              {"x╔╗x", "x║║x", "x║║x", "x╚╝x"}},
                      BoxCase{"SingleOneColumnApart",
                              false,
                              {5, 30, 8, 31},
                              {"x┌┐x", "x││x", "x││x", "x└┘x"}},
                      BoxCase{"SingleOneRowApart",
                              false,
                              {10, 40, 11, 44},
                              {"x┌───┐x", "x└───┘x"}}),
    CaseName());

}  // namespace
}  // namespace qw::kit
