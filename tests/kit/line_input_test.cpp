#include <gtest/gtest.h>

#include <string>

#include "kit/line_input.h"
#include "platform/headless/headless.h"
#include "support/case_names.h"
#include "support/machine_checks.h"

namespace qw::kit {
namespace {

using qw::testing::CaseName;
using qw::testing::PrintTo;

int Beeps(const headless::HeadlessMachine& box) {
  return testing::ErrorBeeps(box);
}

struct LineCase {
  const char* name;
  int column;  // the line runs from here to column 80 of row 18
  const char* keys;
  const char* typed;
  const char* shown;  // row 18 from the column, as long as this
  int beeps;
};

class FreeTyping : public ::testing::TestWithParam<LineCase> {
 protected:
  headless::HeadlessMachine box;
};

TEST_P(FreeTyping, EditsTheLineWithinItsRow) {
  const LineCase& line = GetParam();
  // Marks on the rows around, to see that nothing scrolls or wraps.
  box.machine.screen.PrintAt(1, 1, "top");
  box.machine.screen.PrintAt(24, 1, "bottom");
  box.Type(line.keys);
  EXPECT_EQ(ReadLine(box.machine, 18, line.column), line.typed);
  EXPECT_EQ(box.TextAt(18, line.column,
                       static_cast<int>(std::string(line.shown).size())),
            line.shown);
  EXPECT_EQ(Beeps(box), line.beeps);
  EXPECT_EQ(box.TextAt(1, 1, 3), "top") << box.Dump();
  EXPECT_EQ(box.TextAt(24, 1, 6), "bottom") << box.Dump();
  EXPECT_EQ(box.Row(19), std::string(80, ' ')) << box.Dump();
  EXPECT_EQ(box.machine.screen.cursor_row(), 18);
}

INSTANTIATE_TEST_SUITE_P(
    LineInput,
    FreeTyping,
    ::testing::Values(
        LineCase{"Words", 4, "#$% &*\r", "#$% &*", "#$% &* ", 0},
        LineCase{"EmptyLine", 4, "\r", "", " ", 0},
        LineCase{"BackspaceTakesBackTheLast", 4, "ab\bc\r", "ac", "ac ", 0},
        LineCase{"BackspaceOnNothingBeeps", 4, "\ba\r", "a", "a ", 1},
        LineCase{"EscClearsTheLine", 4,
                 "abc\x1b"
                 "d\r",
                 "d", "d  ", 0},
        LineCase{"ControlKeysBeep", 4, "a\tb\r", "ab", "ab ", 1},
        LineCase{"TheRowEndStopsIt", 77, "abcdef\r", "abcd", "abcd", 2},
        LineCase{"BackspaceAtTheRowEnd", 77, "abcd\be\r", "abce", "abce", 0},
        // Two of them would begin a screen command.
        LineCase{"Code255IsRefused", 4, "x\u00a0\u00a0y\r", "xy", "xy ", 2}),
    CaseName());

TEST(FreeTypingCursor, StaysOnTheLastCellOfAFullRow) {
  headless::HeadlessMachine box;
  box.Type("abcd");
  EXPECT_THROW(ReadLine(box.machine, 18, 77), headless::ScriptEnded);
  EXPECT_EQ(box.machine.screen.cursor_row(), 18);
  EXPECT_EQ(box.machine.screen.cursor_column(), 80);
  EXPECT_TRUE(box.machine.screen.cursor_visible());
}

}  // namespace
}  // namespace qw::kit
