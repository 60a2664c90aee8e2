#include "platform/terminal/terminal_info.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace qw {
namespace {

TEST(TerminalInfoTest, DepthFromNoColorColortermAndTheColourCount) {
  struct Case {
    const char* no_color;   // null: not set
    const char* colorterm;  // null: not set
    int colours;            // terminfo's "colors"; -1 when the entry lacks it
    ColourDepth depth;
  };
  const Case cases[] = {
      {nullptr, "truecolor", 8, ColourDepth::kTrueColour},
      {nullptr, "24bit", 256, ColourDepth::kTrueColour},
      {nullptr, nullptr, 1 << 24, ColourDepth::kTrueColour},  // xterm-direct
      {nullptr, "yes", 256, ColourDepth::k256},
      {nullptr, nullptr, 256, ColourDepth::k256},
      {nullptr, nullptr, 88, ColourDepth::k16},
      {nullptr, nullptr, 16, ColourDepth::k16},
      {"", nullptr, 8, ColourDepth::k8},
      // vt100 has no colours, whatever COLORTERM claims.
      {nullptr, "", -1, ColourDepth::kMonochrome},
      {nullptr, "truecolor", -1, ColourDepth::kMonochrome},
      {nullptr, nullptr, 2, ColourDepth::kMonochrome},
      {"1", "truecolor", 1 << 24, ColourDepth::kMonochrome},
      {"no", nullptr, 256, ColourDepth::kMonochrome},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChooseDepth(c.no_color, c.colorterm, c.colours), c.depth)
        << (c.no_color != nullptr ? c.no_color : "(unset)") << " "
        << (c.colorterm != nullptr ? c.colorterm : "(unset)") << " "
        << c.colours;
  }
}

// TERM unset, unknown to terminfo or naming a terminal that cannot place
// the cursor gets the reason; what comes from TERM is shown printable.
TEST(TerminalInfoTest, OnlyAnAddressableTerminalShowsTheFullScreen) {
  struct Case {
    const char* term;
    bool described;
    bool addressable;
    const char* reason;  // "" for a full-screen terminal
  };
  const Case cases[] = {
      {"xterm-256color", true, true, ""},
      {"vt100", true, true, ""},
      {nullptr, false, false,
       "Quillowick needs a full-screen terminal, and TERM is not set"},
      {"", false, false,
       "Quillowick needs a full-screen terminal, and TERM is not set"},
      {"dumb", true, false,
       "Quillowick needs a full-screen terminal, and the terminal \"dumb\" "
       "(TERM) cannot place the cursor"},
      {"nosuch\x1b[31m", false, false,
       "Quillowick needs a full-screen terminal, and terminfo knows no "
       "terminal \"nosuch?[31m\" (TERM)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NotFullScreen(c.term, c.described, c.addressable), c.reason)
        << (c.term != nullptr ? c.term : "(unset)");
  }
}

TEST(TerminalInfoTest, ColourOnlyOnATerminalAndNeverWithNoColor) {
  struct Case {
    bool terminal;
    const char* no_color;
    const char* term;
    bool colour;
  };
  // An empty NO_COLOR counts as not set, and a missing TERM does not turn colour off, though
  // "dumb" does.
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

// Off a terminal (a pipe), the report's width is COLUMNS's, kept between 80
// and a bound no terminal reaches; 80 where COLUMNS says nothing usable.
TEST(TerminalInfoTest, TheWidthOffATerminalComesFromColumns) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  const char* saved = std::getenv("COLUMNS");
  // Copied because changing COLUMNS below may invalidate the pointer getenv returned; afterwards
  // `saved` only tells whether the variable was set.
  const std::string kept = saved != nullptr ? saved : "";
  struct Case {
    const char* columns;  // nullptr: unset
    int width;
  };
  for (const Case& c :
       {Case{"132", 132}, Case{"80", 80}, Case{"20", 80}, Case{"junk", 80},
        Case{"99999999", 1000}, Case{"-5", 80}, Case{nullptr, 80}}) {
    if (c.columns != nullptr) {
      setenv("COLUMNS", c.columns, 1);
    } else {
      unsetenv("COLUMNS");
    }
    EXPECT_EQ(QueryTextOutput(ends[1]).width, c.width)
        << (c.columns != nullptr ? c.columns : "unset");
  }
  if (saved != nullptr) {
    setenv("COLUMNS", kept.c_str(), 1);
  } else {
    unsetenv("COLUMNS");
  }
  close(ends[0]);
  close(ends[1]);
}

}  // namespace
}  // namespace qw
