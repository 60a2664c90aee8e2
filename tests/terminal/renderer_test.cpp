/*
 * Renders screens to terminal bytes, applies those bytes to a TerminalModel and checks what the
 * model then shows, so most tests judge the picture and only a few the bytes themselves. Rig holds
 * the parts together: the test changes its cells, cursor or border, and Render compares them with
 * the view, sends the differences and applies them at once. The view stands for what the terminal
 * shows, so the two must be replaced together. The Expected functions translate PC colours and
 * codes into the model's names for them.
 */
#include "platform/terminal/renderer.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

#include "platform/cp437.h"
#include "terminal_model.h"

namespace qw {
namespace {

// The colour text screen's colours, as they must appear.
constexpr std::array<const char*, 16> kRgb = {
    "000000", "0000AA", "00AA00", "00AAAA", "AA0000", "AA00AA",
    "AA5500", "AAAAAA", "555555", "5555FF", "55FF55", "55FFFF",
    "FF5555", "FF55FF", "FFFF55", "FFFFFF"};
// ANSI numbers of colours 0-7 (ANSI counts red-green-blue).
constexpr std::array<int, 8> kAnsi = {0, 4, 2, 6, 1, 5, 3, 7};

// Gives the model's name for a foreground colour. Colour 12, light red, is "rgb:FF5555" in true
// colour, "bright:1" with 16 colours and "ansi:1+bold" with 8, where bold stands in for the
// missing bright half. Colour must be 0 to 15, as it indexes the table.
std::string ExpectedForeground(ColourDepth depth, int colour) {
  switch (depth) {
    case ColourDepth::kTrueColour:
      // Black and white go as the xterm colours that are exactly them.
      if (colour == 0 || colour == 15) {
        return colour == 0 ? "256:16" : "256:231";
      }
      return std::string("rgb:") + kRgb[colour];
    case ColourDepth::k256:
      // Takes the renderer's own choice, so a wrong entry would go unnoticed here;
      // NearestOf256Colours pins the sixteen values.
      return "256:" + std::to_string(Nearest256(colour));
    case ColourDepth::k16:
      return (colour < 8 ? "ansi:" : "bright:") +
             std::to_string(kAnsi[colour & 7]);
    case ColourDepth::k8:
      return "ansi:" + std::to_string(kAnsi[colour & 7]) +
             (colour < 8 ? "" : "+bold");
    case ColourDepth::kMonochrome:
      return "default";
  }
  return {};
}

// With 8 colours a background has no bright form, since bold acts on the letter: colour 12 becomes
// plain "ansi:1". At the other depths a background bears the same name as the foreground.
std::string ExpectedBackground(ColourDepth depth, int colour) {
  if (depth == ColourDepth::k8) {
    return "ansi:" + std::to_string(kAnsi[colour & 7]);
  }
  if (depth == ColourDepth::k16 && colour >= 8) {
    return "bright:" + std::to_string(kAnsi[colour & 7]);
  }
  std::string expected = ExpectedForeground(depth, colour);
  return expected;
}

// Characters that a terminal would obey rather than draw are expected as a blank. The result is a
// string because one character may take several UTF-8 bytes.
std::string ExpectedGlyph(std::uint8_t code) {
  const char32_t character = Cp437ToUnicode(code);
  std::string glyph;
  if (character < 0x20 || character == 0x7F) {
    return " ";
  }
  AppendUtf8(glyph, character);
  return glyph;
}

// A screen, a terminal and the renderer between them.
struct Rig {
  // View and terminal get the same size, and the view starts as unknown, so the first Render draws
  // the whole screen rather than differences.
  explicit Rig(int width = 80,
               int height = 25,
               RenderStyle render_style = RenderStyle{})
      : style(std::move(render_style)),
        view(UnknownView(width, height)),
        terminal(width, height) {}

  // Renders and applies; returns the bytes sent.
  std::string Render() {
    std::string out;
    const Frame frame{cells, cursor_row, cursor_column, cursor_visible, border};
    // The qualifier is needed: inside Rig the plain name finds this member and hides the free
    // function.
    qw::Render(style, frame, view, out);
    // Applied right after rendering, because the next call works from a view that already counts
    // these bytes as shown.
    terminal.Apply(out);
    return out;
  }

  // Row and column count from 1, the grid from 0: row 5, column 17 is index 4 * kColumns + 16.
  // Text is not cut at the right edge but runs on into the next row, so the caller has to keep it
  // inside the grid.
  void Print(int row, int column, std::string_view text, std::uint8_t attr) {
    for (char c : text) {
      cells[(row - 1) * kColumns + column - 1] = {static_cast<std::uint8_t>(c),
                                                  attr};
      ++column;
    }
  }

  // Checks that the terminal shows the screen, in UTF-8.
  void ExpectShown(const std::string& where) const {
    // A failed ASSERT leaves only this function, so a caller that loops has to ask HasFatalFailure
    // to stop.
    ASSERT_TRUE(terminal.errors().empty())
        << where << ": " << terminal.errors().front();
    // On a larger terminal the screen sits inside a margin; these offsets, counted from 0, turn a
    // grid place into a terminal place.
    const int left = ScreenLeft(view);
    const int top = ScreenTop(view);
    for (int row = 0; row < kRows; ++row) {
      for (int column = 0; column < kColumns; ++column) {
        const Cell& cell = cells[row * kColumns + column];
        const TerminalModel::Cell& shown =
            terminal.At(left + column, top + row);
        const std::string at = where + " at row " + std::to_string(row + 1) +
                               " column " + std::to_string(column + 1);
        ASSERT_EQ(shown.glyph, ExpectedGlyph(cell.code)) << at;
        // A space shows no foreground and cannot be seen to blink, so the pen may have been left
        // in another colour; its background still has to match.
        if (cell.code != ' ') {
          ASSERT_EQ(shown.foreground,
                    ExpectedForeground(style.depth, Foreground(cell.attribute)))
              << at;
          ASSERT_EQ(shown.blink, Blinks(cell.attribute)) << at;
        }
        ASSERT_EQ(shown.background,
                  ExpectedBackground(style.depth, Background(cell.attribute)))
            << at;
      }
    }
    ASSERT_EQ(terminal.cursor_visible(), cursor_visible) << where;
    // The cursor's place counts from 1 in the frame and from 0 in the model, hence the minus one.
    // Where a hidden cursor stands does not matter.
    if (cursor_visible) {
      EXPECT_EQ(terminal.cursor_x(), left + cursor_column - 1) << where;
      EXPECT_EQ(terminal.cursor_y(), top + cursor_row - 1) << where;
    }
  }

  RenderStyle style;
  TerminalView view;
  TerminalModel terminal;
  Grid cells{};
  int cursor_row = 1;
  int cursor_column = 1;
  bool cursor_visible = true;
  int border = 0;
};

// Every code and every attribute somewhere on the screen.
void FillWithEverything(Grid& cells) {
  // With 80 columns and 25 rows the 2000 cells run through the 256 codes more than seven times. An
  // attribute lasts seven cells, and 2000 / 7 gives more than 256 steps, so each attribute value
  // occurs too, with changes of colour in the middle of rows.
  for (int i = 0; i < kColumns * kRows; ++i) {
    cells[i] = {static_cast<std::uint8_t>(i % 256),
                static_cast<std::uint8_t>((i / 7) % 256)};
  }
}

// A small generator for repeatable changes.
struct Lcg {
  // The fixed seed makes a failing frame come up again on the next run.
  std::uint32_t state = 12345;
  int Next(int bound) {
    // Unsigned arithmetic wraps at 32 bits, which the generator relies on. The low 8 bits are
    // dropped because they repeat after short periods. The result lies in 0 to bound - 1, and
    // bound must be above 0.
    state = state * 1664525u + 1013904223u;
    return static_cast<int>((state >> 8) % static_cast<std::uint32_t>(bound));
  }
};

TEST(RendererTest, DrawsEveryCodeAndColourAtEachDepth) {
  for (ColourDepth depth : {ColourDepth::kTrueColour, ColourDepth::k256,
                            ColourDepth::k16, ColourDepth::k8}) {
    RenderStyle style;
    style.depth = depth;
    Rig rig(80, 25, style);
    FillWithEverything(rig.cells);
    // The last cell of a terminal that fits exactly: writing there may wrap or scroll on a
    // terminal, and the cursor must still end up on it.
    rig.cursor_row = 25;
    rig.cursor_column = 80;
    rig.Render();
    rig.ExpectShown("depth " + std::to_string(static_cast<int>(depth)));
  }
}

// A second render of the same frame has to be empty, which also proves that the view recorded
// everything the first one sent.
TEST(RendererTest, UnchangedScreenSendsNothing) {
  Rig rig(100, 30);
  FillWithEverything(rig.cells);
  rig.Render();
  EXPECT_EQ(rig.Render(), "");
  rig.cursor_visible = false;
  // Hiding the cursor is itself a change, so this output is passed over and only the repeat must
  // be empty.
  rig.Render();
  EXPECT_EQ(rig.Render(), "");
}

// The terminal has 21 columns and 6 rows to spare. Half of them, rounded down, puts the screen at
// column 10 and row 3, leaving 10 columns on the left and 11 on the right.
TEST(RendererTest, LargerTerminalIsCentredInTheBorderColour) {
  Rig rig(101, 31);
  rig.border = 1;
  rig.Print(1, 1, "Top left", 0x1F);
  rig.Render();
  rig.ExpectShown("first frame");
  EXPECT_EQ(ScreenLeft(rig.view), 10);
  EXPECT_EQ(ScreenTop(rig.view), 3);
  const std::string blue = ExpectedBackground(ColourDepth::kTrueColour, 1);
  // The corners, then the places next to each edge: the screen covers columns 10 to 89 and rows 3
  // to 27, so 9, 90, 2 and 28 are the first ones outside.
  for (auto [x, y] :
       {std::pair{0, 0}, {100, 30}, {9, 10}, {90, 10}, {50, 2}, {50, 28}}) {
    EXPECT_EQ(rig.terminal.At(x, y).background, blue) << x << "," << y;
    EXPECT_EQ(rig.terminal.At(x, y).glyph, " ") << x << "," << y;
  }
  // A new border colour repaints the border and nothing else is needed.
  rig.border = 12;
  rig.Render();
  rig.ExpectShown("border changed");
  EXPECT_EQ(rig.terminal.At(0, 0).background,
            ExpectedBackground(ColourDepth::kTrueColour, 12));
  EXPECT_EQ(rig.terminal.At(10, 3).glyph, "T");
}

// Whether two terminals show the same cells.
void ExpectSameCells(const TerminalModel& a,
                     const TerminalModel& b,
                     int width,
                     int height,
                     const std::string& where) {
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const TerminalModel::Cell& p = a.At(x, y);
      const TerminalModel::Cell& q = b.At(x, y);
      // A blank's foreground does not show.
      const bool blank = p.glyph == " ";
      // Blink is compared together with the foreground, as a blank has no letter to blink.
      // Underline and reverse are left out of the comparison.
      ASSERT_TRUE(
          p.glyph == q.glyph && p.background == q.background &&
          (blank || (p.foreground == q.foreground && p.blink == q.blink)))
          << where << " at " << x << "," << y << ": " << p.glyph << " "
          << p.foreground << " " << p.background << " / " << q.glyph << " "
          << q.foreground << " " << q.background;
    }
  }
}

// Updates a terminal through 40 random frames and compares it after each one with a terminal drawn
// from scratch. A cell the update forgot, or a colour it wrongly took as still set, shows up as a
// difference between the two.
TEST(RendererTest, ChangesFollowTheScreenFrameByFrame) {
  struct Case {
    int width;
    int height;
    bool utf8;
    ColourDepth depth;
  };
  // An exact fit, then 3 columns and 2 rows to spare, then a single column and row, where the
  // margin cannot be even.
  const Case cases[] = {{80, 25, true, ColourDepth::kTrueColour},
                        {83, 27, true, ColourDepth::k256},
                        {81, 26, false, ColourDepth::k8}};
  for (const Case& c : cases) {
    RenderStyle style;
    style.utf8 = c.utf8;
    style.depth = c.depth;
    Rig rig(c.width, c.height, style);
    FillWithEverything(rig.cells);
    rig.Render();
    // Made anew for each case, so a case starts from the same state whatever ran before it.
    Lcg random;
    for (int frame = 0; frame < 40; ++frame) {
      // Scattered cells, a run of text, and a cursor somewhere.
      for (int n = random.Next(8); n > 0; --n) {
        rig.cells[random.Next(kColumns * kRows)] = {
            static_cast<std::uint8_t>(random.Next(256)),
            static_cast<std::uint8_t>(random.Next(256))};
      }
      const int row = 1 + random.Next(kRows);
      // At most kColumns - 10, so the six letters of "typing" stay inside the row.
      const int column = 1 + random.Next(kColumns - 10);
      // The second text puts three box codes before the plain letters q and x, which are also the
      // bytes for lines in the line-drawing set: if that set stayed selected, the letters would
      // turn into lines.
      rig.Print(row, column, random.Next(2) ? "typing" : "\xc4\xcd\xb3qx",
                random.Next(2) ? 0x07 : 0x1E);
      rig.cursor_row = 1 + random.Next(kRows);
      rig.cursor_column = 1 + random.Next(kColumns);
      rig.cursor_visible = random.Next(4) != 0;
      rig.border = random.Next(10) == 0 ? random.Next(16) : rig.border;
      rig.Render();
      const std::string where =
          "case " + std::to_string(c.width) + " frame " + std::to_string(frame);
      // ExpectShown knows only UTF-8 glyphs; without UTF-8 the comparison with the fresh terminal
      // does the checking.
      if (c.utf8) {
        rig.ExpectShown(where);
      }
      // The same frame drawn afresh looks the same.
      Rig fresh(c.width, c.height, style);
      fresh.cells = rig.cells;
      fresh.border = rig.border;
      fresh.Render();
      ASSERT_TRUE(rig.terminal.errors().empty())
          << where << ": " << rig.terminal.errors().front();
      ExpectSameCells(rig.terminal, fresh.terminal, c.width, c.height, where);
      // The helpers' ASSERTs return from the helpers alone; without this test one bad frame would
      // be reported again in the frames after it.
      if (testing::Test::HasFatalFailure()) {
        return;
      }
    }
  }
}

// Typing must cost a few bytes for each key, not a redrawn row, which matters on a slow line. The
// first render draws the whole screen and is not counted.
TEST(RendererTest, EchoingAKeyCostsFewBytes) {
  Rig rig(120, 40);
  rig.Print(5, 1, "Type your name: ", 0x07);
  rig.cursor_row = 5;
  // The prompt has 16 characters, its last blank included, so typing starts at column 17.
  rig.cursor_column = 17;
  rig.Render();
  std::size_t most = 0;
  const std::string name = "Quillowick Student";
  for (std::size_t i = 0; i < name.size(); ++i) {
    rig.Print(5, rig.cursor_column, name.substr(i, 1), 0x07);
    ++rig.cursor_column;
    most = std::max(most, rig.Render().size());
  }
  // Backspace: the cursor goes back and the cell is blanked.
  --rig.cursor_column;
  rig.Print(5, rig.cursor_column, " ", 0x07);
  most = std::max(most, rig.Render().size());
  rig.ExpectShown("after typing");
  EXPECT_LE(most, 16u);
}

// The expected strings are the whole output, so a cursor move may not bring colours or other codes
// along. From column 40 to 2, CR and one step right take 4 bytes, while 38 steps left would take
// 5. LF is expected to keep the column, which is why the start of the next row needs a CR as well.
TEST(RendererTest, CursorMovesTakeTheShortestForm) {
  struct Case {
    const char* name;
    int from_row, from_column, to_row, to_column;
    std::string expected;
  };
  const Case cases[] = {
      {"start of the same row", 3, 40, 3, 1, "\r"},
      {"one to the left", 3, 40, 3, 39, "\b"},
      {"far left", 3, 40, 3, 2, "\r\x1b[C"},
      {"one down", 3, 40, 4, 40, "\n"},
      {"far down", 3, 40, 20, 40, "\x1b[17B"},
      {"one up", 3, 40, 2, 40, "\x1b[A"},
      {"somewhere else", 3, 40, 20, 10, "\x1b[20;10H"},
      {"home", 3, 40, 1, 1, "\x1b[H"},
      {"start of the next row", 3, 40, 4, 1, "\n\r"},
  };
  for (const Case& c : cases) {
    // A new Rig for each case: its first render puts the cursor at the starting place, and then
    // the cursor is the only change.
    Rig rig;
    rig.cursor_row = c.from_row;
    rig.cursor_column = c.from_column;
    rig.Render();
    rig.cursor_row = c.to_row;
    rig.cursor_column = c.to_column;
    EXPECT_EQ(rig.Render(), c.expected) << c.name;
    rig.ExpectShown(c.name);
  }
}

// Between changed cells the renderer can step over an unchanged one with ESC [ C, 3 bytes, or
// write it again, 1 byte. Writing is cheaper only if neither colour nor character set has to
// change: "b" is stepped over for its colour, "d" is written again in UTF-8 but stepped over when
// it is a line.
TEST(RendererTest, SkippedCellsAreWrittenAgainOnlyInThePensColours) {
  for (bool utf8 : {true, false}) {
    RenderStyle style;
    style.utf8 = utf8;
    Rig rig(80, 25, style);
    // With no cursor to put back, the output ends with the last cell written.
    rig.cursor_visible = false;
    rig.Print(1, 1, "abcde", 0x07);
    // "b" in another colour; without UTF-8, "d" is a line from the
    // line-drawing set, which is not selected when "C" has been written.
    rig.cells[1].attribute = 0x0E;
    if (!utf8) {
      rig.cells[3].code = 196;
    }
    rig.Render();
    rig.Print(1, 1, "A", 0x07);
    rig.Print(1, 3, "C", 0x07);
    rig.Print(1, 5, "E", 0x07);
    const std::string out = rig.Render();
    const std::string expected = utf8 ? "A\x1b[CCdE" : "A\x1b[CC\x1b[CE";
    // Guards the subtraction below, which would wrap around if the output were shorter than the
    // expected end.
    ASSERT_GE(out.size(), expected.size()) << utf8;
    // Only the end is compared, since cursor and colour codes may come before the first letter.
    EXPECT_EQ(out.substr(out.size() - expected.size()), expected) << utf8;
    ASSERT_TRUE(rig.terminal.errors().empty());
    // The cell must be right whichever way the renderer passed it.
    EXPECT_EQ(rig.terminal.At(3, 0).glyph, utf8 ? "d" : "acs:q");
  }
}

TEST(RendererTest, SmallTerminalShowsAMessageUntilItIsLargeEnough) {
  Rig rig(70, 20);
  FillWithEverything(rig.cells);
  rig.Render();
  ASSERT_TRUE(rig.terminal.errors().empty()) << rig.terminal.errors().front();
  std::string shown;
  // Rows are joined so that the message is found on whichever row it stands.
  for (int y = 0; y < 20; ++y) {
    shown += rig.terminal.RowText(y);
  }
  EXPECT_NE(shown.find("Quillowick needs a terminal of at least 80 columns"),
            std::string::npos)
      << shown;
  EXPECT_NE(shown.find("70 columns and 20 rows"), std::string::npos) << shown;
  EXPECT_FALSE(rig.terminal.cursor_visible());
  // The message too is remembered in the view and not sent twice.
  EXPECT_EQ(rig.Render(), "");

  // Made large enough: the whole screen comes back.
  rig.view = UnknownView(90, 25);
  // Replaced together with the view: a new terminal is blank, and a view that claimed otherwise
  // would leave cells undrawn.
  rig.terminal = TerminalModel(90, 25);
  rig.Render();
  rig.ExpectShown("after growing");
}

// Double and single lines share the same glyphs here: 205 becomes "acs:q", the single horizontal
// line. The accented letter loses its accent. The plain 'a' comes after 176, whose byte in the
// line-drawing set is also "a", so the renderer has to switch back to normal letters in between.
TEST(RendererTest, WithoutUtf8BoxesUseTheLineDrawingSet) {
  RenderStyle style;
  style.utf8 = false;
  Rig rig(80, 25, style);
  // ╔═╗ │ ├ ░ é a ] _
  const std::uint8_t codes[] = {201, 205, 187, 179, 195,
                                176, 130, 'a', ']', '_'};
  for (std::size_t i = 0; i < std::size(codes); ++i) {
    rig.cells[i] = {codes[i], 0x07};
  }
  const std::string out = rig.Render();
  for (char c : out) {
    // Without the cast, a byte above 127 would be negative where char is signed and would pass the
    // test.
    EXPECT_LT(static_cast<unsigned char>(c), 0x80) << "non-ASCII byte sent";
  }
  ASSERT_TRUE(rig.terminal.errors().empty()) << rig.terminal.errors().front();
  const char* expected[] = {"acs:l", "acs:q", "acs:k", "acs:x", "acs:t",
                            "acs:a", "e",     "a",     "]",     "_"};
  for (std::size_t i = 0; i < std::size(codes); ++i) {
    EXPECT_EQ(rig.terminal.At(static_cast<int>(i), 0).glyph, expected[i])
        << "code " << int{codes[i]};
  }
}

TEST(RendererTest, WithoutUtf8TheFullBlockIsABlankInReverseColours) {
  // The line-drawing set has only a checkerboard: a title or a board made of
  // full blocks is drawn solid, in the block's colour, at every colour
  // depth. The half blocks keep the checkerboard.
  for (const ColourDepth depth : {ColourDepth::kTrueColour, ColourDepth::k256,
                                  ColourDepth::k16, ColourDepth::k8}) {
    RenderStyle style;
    style.utf8 = false;
    style.depth = depth;
    Rig rig(80, 25, style);
    for (int colour = 0; colour < 16; ++colour) {
      // Every colour on a background of another, a letter between blocks.
      rig.cells[2 * colour] = {
          219, static_cast<std::uint8_t>(colour | ((colour + 3) % 8) << 4)};
      rig.cells[2 * colour + 1] = {'x', 0x1E};
    }
    // An upper half block at the start of row 2, outside the 32 columns that the loop below
    // checks.
    rig.cells[kColumns] = {223, 0x0E};
    const std::string where =
        "depth " + std::to_string(static_cast<int>(depth));
    const auto expect_shown = [&](const std::string& when) {
      ASSERT_TRUE(rig.terminal.errors().empty())
          << rig.terminal.errors().front();
      for (int column = 0; column < 32; ++column) {
        const Cell& cell = rig.cells[column];
        const TerminalModel::Cell& shown = rig.terminal.At(column, 0);
        const std::string at =
            where + ", " + when + ", column " + std::to_string(column + 1);
        if (cell.code == 219) {
          EXPECT_EQ(shown.glyph, " ") << at;
          // The block's foreground has to arrive as a background, so with 8 colours a bright block
          // loses its brightness, as other backgrounds do.
          EXPECT_EQ(shown.background,
                    ExpectedBackground(depth, Foreground(cell.attribute)))
              << at;
        } else {
          EXPECT_EQ(shown.glyph, "x") << at;
          EXPECT_EQ(shown.background, ExpectedBackground(depth, 1)) << at;
        }
      }
      EXPECT_EQ(rig.terminal.At(0, 1).glyph, "acs:a") << where;
    };
    rig.Render();
    expect_shown("drawn whole");
    // Changed in places, with unchanged blocks between them, which the
    // renderer may write again rather than move over.
    for (const int column : {2, 6, 7, 9}) {
      rig.cells[column] =
          rig.cells[column].code == 219 ? Cell{'x', 0x1E} : Cell{219, 0x4A};
    }
    rig.Render();
    expect_shown("changed");
  }
}

// In monochrome each attribute is shown as the PC's monochrome monitor
// showed it, and no colour is ever sent: the whole screen, the border and
// the changes keep the terminal's own colours.
TEST(RendererTest, MonochromeShowsThePcsAttributesAndNoColour) {
  struct Case {
    std::uint8_t attribute;
    bool shown;  // the character, or a blank
    bool bright;
    bool underline;
    bool reverse;
    bool blink;
  };
  const Case cases[] = {
      {0x07, true, false, false, false, false},   // light grey: normal
      {0x02, true, false, false, false, false},   // green: normal
      {0x08, true, false, false, false, false},   // dark grey: normal
      {0x0F, true, true, false, false, false},    // white: bright
      {0x1E, true, true, false, false, false},    // yellow on blue: bright
      {0x70, true, false, false, true, false},    // black on grey: reverse
      {0x30, true, false, false, true, false},    // black on cyan: reverse
      {0x01, true, false, true, false, false},    // blue: underline
      {0x09, true, true, true, false, false},     // light blue: both
      {0x87, true, false, false, false, true},    // blinking grey
      {0xF0, true, false, false, true, true},     // blinking reverse
      {0x00, false, false, false, false, false},  // black on black: hidden
  };
  for (const bool utf8 : {true, false}) {
    RenderStyle style;
    style.depth = ColourDepth::kMonochrome;
    style.utf8 = utf8;
    Rig rig(90, 30, style);
    // A border colour that must leave no trace: the loop over the whole terminal, margins
    // included, accepts only default colours.
    rig.border = 4;
    FillWithEverything(rig.cells);
    // The cases along row 1, in their order or reversed.
    constexpr std::size_t kCount = std::size(cases);
    // Reversed, cell i takes case 11 - i, so the first cell goes from normal grey to hidden and
    // the last from hidden to normal. Bright, underline, reverse and blink thus have to be
    // switched off as well as on.
    const auto place = [&](bool reversed) {
      for (std::size_t i = 0; i < kCount; ++i) {
        rig.cells[i] = {'A', cases[reversed ? kCount - 1 - i : i].attribute};
      }
    };
    const auto expect_shown = [&](const std::string& when, bool reversed) {
      ASSERT_TRUE(rig.terminal.errors().empty())
          << rig.terminal.errors().front();
      for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 90; ++x) {
          const TerminalModel::Cell& shown = rig.terminal.At(x, y);
          ASSERT_TRUE(shown.foreground == "default" ||
                      shown.foreground == "default+bold")
              << when << " at " << x << "," << y << ": " << shown.foreground;
          ASSERT_EQ(shown.background, "default")
              << when << " at " << x << "," << y;
        }
      }
      const int left = ScreenLeft(rig.view);
      const int top = ScreenTop(rig.view);
      for (std::size_t i = 0; i < kCount; ++i) {
        const Case& c = cases[reversed ? kCount - 1 - i : i];
        const TerminalModel::Cell& shown =
            rig.terminal.At(left + static_cast<int>(i), top);
        const std::string at = when + ", utf8 " + std::to_string(utf8) +
                               ", attribute " + std::to_string(c.attribute);
        // Reverse is read as a mode of its own, not as swapped colours, which is why the
        // background can be "default" in each cell even for 0x70.
        EXPECT_EQ(shown.glyph, c.shown ? "A" : " ") << at;
        EXPECT_EQ(shown.foreground, c.bright ? "default+bold" : "default")
            << at;
        EXPECT_EQ(shown.underline, c.underline) << at;
        EXPECT_EQ(shown.reverse, c.reverse) << at;
        EXPECT_EQ(shown.blink, c.blink) << at;
      }
    };
    place(false);
    rig.Render();
    expect_shown("drawn whole", false);
    // Every cell of the row changed but the middle one, which the renderer
    // may write again rather than move over.
    place(true);
    rig.Render();
    expect_shown("changed", true);
  }
}

// Values are from 16 up, as the first sixteen palette entries often follow the user's theme.
// Brown, AA5500, is 130 = 16 + 3 * 36 + 1 * 6, the cube colour (175, 95, 0). Light grey, 170 in
// each part, is 248, a grey of 168, nearer than the cube's 175.
TEST(RendererTest, NearestOf256Colours) {
  const int expected[16] = {16,  19, 34, 37, 124, 127, 130, 248,
                            240, 63, 83, 87, 203, 207, 227, 231};
  for (int colour = 0; colour < 16; ++colour) {
    EXPECT_EQ(Nearest256(colour), expected[colour]) << "colour " << colour;
  }
}

}  // namespace
}  // namespace qw
