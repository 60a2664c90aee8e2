/*
 * Runs the page tables of the programs through PageFaults, which walks a page in order, remembers
 * the cells its texts hold and returns a line of text for each fault. A page passes when that list
 * is empty, so a failure prints the faults themselves. PageFaults is in turn tested on small pages
 * made for it, where only the number of faults is compared.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "escape/escape.h"
#include "final/final.h"
#include "intro/intro.h"
#include "kit/pages.h"
#include "noughts/noughts.h"
#include "rapido/rapido.h"
#include "support/case_names.h"
#include "unit1/unit1.h"
#include "unit2/unit2.h"
#include "unit3/unit3.h"
#include "unit4/unit4.h"

namespace qw::kit {
namespace {

using qw::testing::CaseName;
using qw::testing::PrintTo;

// What is wrong with a page: texts that leave the screen or run past column
// 80, and texts that stand on a cell another text of the same screen holds.
// A clear entry begins a new screen.
std::vector<std::string> PageFaults(const Page& page) {
  std::vector<std::string> faults;
  // Row and column pairs held since the last clear. A set takes any position, so texts off the
  // screen need no special care here.
  std::set<std::pair<int, int>> taken;
  for (const Entry& entry : page) {
    if (entry.kind == Entry::Kind::kClear) {
      taken.clear();
    }
    if (entry.kind != Entry::Kind::kText) {
      continue;
    }
    const std::string where = std::to_string(entry.row) + "," +
                              std::to_string(entry.column) + " \"" +
                              std::string(entry.text) + "\"";
    // The last cell the text covers: 80 cells from column 2 end at column 81.
    const int last = entry.column + CellWidth(entry.text) - 1;
    if (entry.row < 1 || entry.row > kRows || entry.column < 1) {
      faults.push_back("off the screen: " + where);
    } else if (last > kColumns) {
      faults.push_back("runs to column " + std::to_string(last) + ": " + where);
    }
    // Runs for misplaced texts too, so one text can add both a placement fault and an overlap.
    for (int column = entry.column; column <= last; ++column) {
      if (!taken.insert({entry.row, column}).second) {
        faults.push_back("overlaps another text at column " +
                         std::to_string(column) + ": " + where);
        // One report is enough for a text, however many cells it shares.
        break;
      }
    }
  }
  return faults;
}

// The programs that keep their pages as tables.
struct ProgramPages {
  const char* name;
  std::vector<NamedPage> (*pages)();
};
const ProgramPages kPrograms[] = {
    {"Intro", intro::Pages},   {"Unit1", unit1::Pages},
    {"Unit2", unit2::Pages},   {"Unit3", unit3::Pages},
    {"Unit4", unit4::Pages},   {"Final", final::Pages},
    {"Rapido", rapido::Pages}, {"Noughts", noughts::Pages},
    {"Escape", escape::Pages},
};

class ProgramPagesTest : public ::testing::TestWithParam<ProgramPages> {};

TEST_P(ProgramPagesTest, EveryTextStaysOnItsRowAndOverlapsNoOther) {
  const std::vector<NamedPage> pages = GetParam().pages();
  ASSERT_FALSE(pages.empty());
  for (const NamedPage& page : pages) {
    // Must stop the test here, as the page is dereferenced next.
    ASSERT_NE(page.page, nullptr) << page.name;
    EXPECT_FALSE(page.page->empty()) << page.name;
    EXPECT_EQ(PageFaults(*page.page), std::vector<std::string>{})
        << "on page " << page.name;
  }
}

INSTANTIATE_TEST_SUITE_P(Programs,
                         ProgramPagesTest,
                         ::testing::ValuesIn(kPrograms),
                         CaseName());

// The check itself, on pages made to fail it and pages that only look as if
// they might.
struct FaultCase {
  const char* name;
  Page page;
  // A count of reports, not of cells: an overlap of several cells adds one.
  std::size_t faults;
};

class PageFaultsTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(PageFaultsTest, FindsEachFault) {
  EXPECT_EQ(PageFaults(GetParam().page).size(), GetParam().faults);
}

const std::string k80(80, 'x');
const std::string k81(81, 'x');
// Each of these characters takes three bytes in UTF-8, so a width counted in bytes would come to
// 240 and wrongly fail the page.
const std::string kBoxes80 = Repeated("─", 80);

// "abc" at column 1 holds columns 1 to 3, so "def" fits at column 4 but shares a cell at column 3.
// A prompt leaves those cells held and "d" at column 2 is a fault; after a clear the same text is
// not.
INSTANTIATE_TEST_SUITE_P(
    Pages,
    PageFaultsTest,
    ::testing::Values(
        FaultCase{"EightyColumnsFit", {{1, 1, {7, 0}, k80}}, 0},
        FaultCase{"EightyOneColumnsDoNot", {{1, 1, {7, 0}, k81}}, 1},
        FaultCase{"ColumnTwoLeavesRoomFor79", {{2, 2, {7, 0}, k80}}, 1},
        FaultCase{"BoxCharactersCountAsOneCellEach",
                  {{3, 1, {7, 0}, kBoxes80}},
                  0},
        FaultCase{"RowTwentySixIsOffTheScreen", {{26, 1, {7, 0}, "x"}}, 1},
        FaultCase{"ColumnZeroIsOffTheScreen", {{5, 0, {7, 0}, "x"}}, 1},
        FaultCase{"SideBySideDoNotOverlap",
                  {{4, 1, {7, 0}, "abc"}, {4, 4, {7, 0}, "def"}},
                  0},
        FaultCase{"OneSharedCellOverlaps",
                  {{4, 1, {7, 0}, "abc"}, {4, 3, {7, 0}, "def"}},
                  1},
        FaultCase{"APromptKeepsTheScreen",
                  {{4, 1, {7, 0}, "abc"}, Prompt(), {4, 2, {7, 0}, "d"}},
                  1},
        FaultCase{"AClearBeginsANewScreen",
                  {{4, 1, {7, 0}, "abc"}, Clear({7, 0}), {4, 2, {7, 0}, "d"}},
                  0}),
    CaseName());

}  // namespace
}  // namespace qw::kit
