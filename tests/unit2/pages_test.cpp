// Every drill fits under its page. The walk over every page of the
// program is in tests/kit.

#include <gtest/gtest.h>

#include <string>

#include "kit/pages.h"
#include "platform/screen.h"
#include "unit2/unit2.h"

namespace qw::unit2 {
namespace {

constexpr int kPromptRow = 25;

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
