#include "platform/terminal/terminal_info.h"

#include <gtest/gtest.h>

namespace qw {
namespace {

TEST(TerminalInfoTest, DepthFromColortermAndTheColourCount) {
  struct Case {
    const char* colorterm;  // null: not set
    int colours;            // terminfo's "colors"; -1 when the entry lacks it
    ColourDepth depth;
  };
  const Case cases[] = {
      {"truecolor", 8, ColourDepth::kTrueColour},
      {"24bit", 256, ColourDepth::kTrueColour},
      {nullptr, 1 << 24, ColourDepth::kTrueColour},  // xterm-direct
      {"yes", 256, ColourDepth::k256},
      {nullptr, 256, ColourDepth::k256},
      {nullptr, 88, ColourDepth::k16},
      {nullptr, 16, ColourDepth::k16},
      {nullptr, 8, ColourDepth::k8},
      {"", -1, ColourDepth::k8},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChooseDepth(c.colorterm, c.colours), c.depth)
        << (c.colorterm != nullptr ? c.colorterm : "(unset)") << " "
        << c.colours;
  }
}

TEST(TerminalInfoTest, ColourOnlyOnATerminalAndNeverWithNoColor) {
  struct Case {
    bool terminal;
    const char* no_color;
    const char* term;
    bool colour;
  };
  for (const Case& c :
       {Case{true, nullptr, "xterm", true}, Case{true, "", "xterm", true},
        Case{true, nullptr, nullptr, true}, Case{true, "1", "xterm", false},
        Case{true, nullptr, "dumb", false},
        Case{false, nullptr, "xterm", false}}) {
    EXPECT_EQ(ColourWanted(c.terminal, c.no_color, c.term), c.colour)
        << c.terminal << " " << (c.no_color ? c.no_color : "(unset)") << " "
        << (c.term ? c.term : "(unset)");
  }
}

}  // namespace
}  // namespace qw
