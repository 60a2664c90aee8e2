// Every page of the unit fits the screen, and every drill fits under its
// page.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "kit/pages.h"
#include "platform/cp437.h"
#include "unit2/unit2.h"

namespace qw::unit2 {
namespace {

constexpr int kPromptRow = 25;

TEST(Unit2Pages, EveryPageFitsTheScreenWithoutOverlaps) {
  const auto pages = Pages();
  ASSERT_FALSE(pages.empty());
  for (const kit::NamedPage& named : pages) {
    SCOPED_TRACE(std::string(named.name));
    std::array<std::array<bool, kColumns + 1>, kRows + 1> taken{};
    for (const kit::Entry& entry : *named.page) {
      if (entry.kind == kit::Entry::Kind::kClear) {
        taken = {};
        continue;
      }
      if (entry.kind != kit::Entry::Kind::kText) {
        continue;
      }
      const int width = kit::CellWidth(entry.text);
      EXPECT_GE(entry.row, 1);
      // Row 25 belongs to the prompt.
      EXPECT_LT(entry.row, kPromptRow) << entry.text;
      EXPECT_GE(entry.column, 1);
      EXPECT_LE(entry.column + width - 1, kColumns) << entry.text;
      if (entry.row < 1 || entry.row >= kPromptRow) {
        continue;
      }
      for (int c = entry.column; c < entry.column + width && c <= kColumns;
           ++c) {
        EXPECT_FALSE(taken[entry.row][c])
            << "row " << entry.row << ", column " << c << ": " << entry.text;
        taken[entry.row][c] = true;
      }
    }
  }
}

TEST(Unit2Pages, EveryDrillFitsUnderItsPage) {
  const auto drills = Drills();
  ASSERT_FALSE(drills.empty());
  for (const NamedDrill& named : drills) {
    SCOPED_TRACE(std::string(named.name));
    const DrillPage& drill = *named.drill;
    EXPECT_GE(drill.drill.size(), 1u);
    // The copy exercise centres at most 78 characters; the lines in use
    // are no longer than 75.
    EXPECT_LE(drill.drill.size(), 75u);
    // The model line, the typing line and the questions down to row r + 6.
    EXPECT_LE(drill.row + 6, kPromptRow - 1);
    for (const kit::Entry& entry : drill.page) {
      if (entry.kind == kit::Entry::Kind::kText) {
        EXPECT_LT(entry.row, drill.row) << entry.text;
      }
    }
  }
}

}  // namespace
}  // namespace qw::unit2
