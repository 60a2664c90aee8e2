// Every page of every program that keeps its pages as tables: nothing past
// column 80, nothing on the prompt's row 25, no two entries on the same
// cells of one screen.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "intro/intro.h"
#include "kit/pages.h"
#include "platform/screen.h"
#include "unit2/unit2.h"

namespace qw::kit {
namespace {

constexpr int kPromptRow = 25;

struct ProgramPages {
  const char* name;
  // A function, not a list, so the pages are fetched when the test runs.
  std::vector<NamedPage> (*pages)();
};

class PageWalk : public ::testing::TestWithParam<ProgramPages> {};

TEST_P(PageWalk, EveryPageFitsTheScreenWithoutOverlaps) {
  const auto pages = GetParam().pages();
  ASSERT_FALSE(pages.empty());
  for (const NamedPage& named : pages) {
    SCOPED_TRACE(std::string(named.name));
    // One larger each way, so that rows and columns counted from 1 index it directly.
    std::array<std::array<bool, kColumns + 1>, kRows + 1> taken{};
    for (const Entry& entry : *named.page) {
      if (entry.kind == Entry::Kind::kClear) {
        taken = {};
        continue;
      }
      // Only texts occupy cells here; other entries leave the record as it is.
      if (entry.kind != Entry::Kind::kText) {
        continue;
      }
      // Width in screen cells, which for box characters is less than the number of bytes.
      const int width = CellWidth(entry.text);
      EXPECT_GE(entry.row, 1) << entry.text;
      EXPECT_LT(entry.row, kPromptRow) << entry.text;
      EXPECT_GE(entry.column, 1) << entry.text;
      EXPECT_LE(entry.column + width - 1, kColumns) << entry.text;
      // The expectations above do not stop the test, so a bad row must be skipped before it is
      // used as an index.
      if (entry.row < 1 || entry.row >= kPromptRow) {
        continue;
      }
      // Held to columns 1 to 80 for the same reason: a text of 5 cells at column 78 marks 78 to 80
      // only.
      for (int c = std::max(entry.column, 1);
           c < entry.column + width && c <= kColumns; ++c) {
        EXPECT_FALSE(taken[entry.row][c])
            << "row " << entry.row << ", column " << c << ": " << entry.text;
        taken[entry.row][c] = true;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Programs,
                         PageWalk,
                         ::testing::Values(ProgramPages{"Intro", intro::Pages},
                                           ProgramPages{"Unit2", unit2::Pages}),
                         [](const auto& info) {
                           // The program's name becomes the last part of the test's name.
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace qw::kit
