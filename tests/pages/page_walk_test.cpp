#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "kit/pages.h"
#include "program_pages.h"
#include "runner/programs.h"
#include "support/case_names.h"

namespace qw::kit {
namespace {

using qw::testing::CaseName;
using qw::testing::PrintTo;

// What is wrong with a page: texts that leave the screen or run past column
// 80, and texts that stand on a cell another text of the same screen holds.
// A clear entry begins a new screen.
std::vector<std::string> PageFaults(Page page) {
  std::vector<std::string> faults;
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
    const int last = entry.column + CellWidth(entry.text) - 1;
    if (entry.row < 1 || entry.row > kRows || entry.column < 1) {
      faults.push_back("off the screen: " + where);
    } else if (last > kColumns) {
      faults.push_back("runs to column " + std::to_string(last) + ": " + where);
    }
    for (int column = entry.column; column <= last; ++column) {
      if (!taken.insert({entry.row, column}).second) {
        faults.push_back("overlaps another text at column " +
                         std::to_string(column) + ": " + where);
        break;
      }
    }
  }
  return faults;
}

using qw::testing::ProgramPages;

class ProgramPagesTest : public ::testing::TestWithParam<ProgramPages> {};

TEST_P(ProgramPagesTest, EveryTextStaysOnItsRowAndOverlapsNoOther) {
  const std::vector<NamedPage> pages = GetParam().pages();
  ASSERT_FALSE(pages.empty());
  for (const NamedPage& page : pages) {
    EXPECT_FALSE(page.page.empty()) << page.name;
    EXPECT_EQ(PageFaults(page.page), std::vector<std::string>{})
        << "on page " << page.name;
  }
}

INSTANTIATE_TEST_SUITE_P(Programs,
                         ProgramPagesTest,
                         ::testing::ValuesIn(qw::testing::EveryProgramsPages()),
                         CaseName());

// The walk takes its programs from the build's list, as the runner's table
// does: a program added to the list is walked without another list to edit.
TEST(ProgramPagesList, IsTheRunnersTableOfPrograms) {
  std::vector<std::string> walked;
  for (const ProgramPages& program : qw::testing::EveryProgramsPages()) {
    walked.push_back(BaseName(program.name));
  }
  std::vector<std::string> run;
  for (const ProgramEntry& entry : BuiltPrograms()) {
    run.emplace_back(entry.name);
  }
  EXPECT_FALSE(walked.empty());
  EXPECT_EQ(walked, run);
}

// The check itself, on pages made to fail it and pages that only look as if
// they might.
struct FaultCase {
  const char* name;
  std::vector<Entry> page;
  std::size_t faults;
};

class PageFaultsTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(PageFaultsTest, FindsEachFault) {
  EXPECT_EQ(PageFaults(GetParam().page).size(), GetParam().faults);
}

const std::string k80(80, 'x');
const std::string k81(81, 'x');
const std::string kBoxes80 = Repeated("─", 80);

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
