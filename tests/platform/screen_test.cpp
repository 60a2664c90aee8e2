/*
 * Checks the mapping between UTF-8 and code page 437, then the text screen whose cells hold those
 * codes beside a colour attribute. Each screen test prints to a fresh Screen and reads back cells,
 * row texts or the cursor, with rows and columns counted from 1. State carries over from one print
 * to the next: the current colour, a cursor that waits at column 80, and a 255 that may yet prove
 * to be a blank or half of a command's prefix. Commands go out through the handler and leave no
 * trace in the cells.
 */
#include <gtest/gtest.h>

#include "platform/cp437.h"
#include "platform/screen.h"

namespace qw {
namespace {

struct RecordingHandler : ScreenCommandHandler {
  std::vector<std::string> commands;
  void OnScreenCommand(std::string_view command) override {
    commands.emplace_back(command);
  }
};

TEST(Cp437, BoxCharactersAndSymbolsBothWays) {
  struct Case {
    const char* utf8;
    int code;
  };
  const Case cases[] = {{"╔", 201}, {"═", 205}, {"╗", 187}, {"║", 186},
                        {"┌", 218}, {"─", 196}, {"■", 254}, {"░", 176},
                        {"☻", 2},   {"»", 175}, {"A", 65},  {"é", 130}};
  for (const Case& c : cases) {
    EXPECT_EQ(ToCp437(c.utf8), std::string(1, static_cast<char>(c.code)))
        << c.utf8;
    EXPECT_EQ(Chr(c.code), c.utf8) << c.code;
  }
  EXPECT_EQ(ToCp437("€"), "?");  // no code page 437 form
  EXPECT_EQ(UnicodeToCp437(U'€'), -1);
  // Malformed UTF-8 never becomes a character, a control one least of all:
  // each byte of it prints as "?".
  struct Malformed {
    const char* utf8;
    const char* codes;
  };
  const Malformed malformed[] = {
      {"\xc3", "?"},                 // cut short
      {"\xc3x", "?x"},               // cut short by a character
      {"\xe0\x80\x8d", "???"},       // overlong CR
      {"\xf0\x80\x80\x9b", "????"},  // overlong ESC
      {"\xed\xa0\x80", "???"},       // a surrogate
      {"\xf5\x80\x80\x80", "????"},  // past U+10FFFF
  };
  for (const Malformed& c : malformed) {
    EXPECT_EQ(ToCp437(c.utf8), c.codes) << testing::PrintToString(c.utf8);
  }
  // The round trip covers the control codes and 255 as well, so no two codes from 1 to 255 may
  // share a UTF-8 form. Code 0 is left out.
  for (int code = 1; code < 256; ++code) {
    EXPECT_EQ(ToCp437(Chr(code)), std::string(1, static_cast<char>(code)))
        << code;
  }
}

TEST(Screen, PrintsInTheCurrentColourAndAdvances) {
  Screen screen;
  screen.SetColour(14, 1);
  screen.PrintAt(3, 10, "Hi ■");
  EXPECT_EQ(screen.At(3, 10).code, 'H');
  EXPECT_EQ(screen.At(3, 13).code, 254);
  EXPECT_EQ(screen.At(3, 10).attribute, MakeAttribute(14, 1));
  // The four characters fill columns 10 to 13. ■ takes three bytes in UTF-8 but only one cell, so
  // the cursor must advance by characters and not by bytes.
  EXPECT_EQ(screen.cursor_column(), 14);
  // 23 is 16 + 7: the 16 asks for blinking and the 7 is the colour that Foreground gives back.
  screen.SetForeground(23);  // blinking light grey, background kept
  screen.Print("x");
  EXPECT_EQ(Foreground(screen.At(3, 14).attribute), 7);
  EXPECT_EQ(Background(screen.At(3, 14).attribute), 1);
  EXPECT_TRUE(Blinks(screen.At(3, 14).attribute));
}

TEST(Screen, EightyCharactersAndALineEndAdvanceOneRow) {
  Screen screen;
  screen.Locate(1, 1);
  // The 80th dash leaves the cursor waiting on row 1, so the line end moves it to row 2. Wrapping
  // at once would make it row 3.
  screen.PrintLine(std::string(80, '-'));
  EXPECT_EQ(screen.cursor_row(), 2);
  EXPECT_EQ(screen.cursor_column(), 1);
  screen.Locate(5, 79);
  screen.Print("abc");  // wraps after column 80
  EXPECT_EQ(screen.At(5, 80).code, 'b');
  EXPECT_EQ(screen.At(6, 1).code, 'c');
}

TEST(Screen, WrapAtColumn80WaitsForTheNextCharacter) {
  struct Case {
    const char* name;
    int row;
    int column;
    std::string text;  // printed from (row, column)
    bool line_end;     // and then a line end
    int cursor_row;
    int cursor_column;
    int scrolls;  // rows the marker on row 2 moved up
  };
  const std::string full_row(80, 'x');
  const Case cases[] = {
      {"80 characters wait at column 80", 5, 1, full_row, false, 5, 80, 0},
      {"a line end after them is one", 5, 1, full_row, true, 6, 1, 0},
      {"on row 24 it scrolls once", 24, 1, full_row, true, 24, 1, 1},
      {"the 81st character on row 24 scrolls", 24, 80, "ab", false, 24, 2, 1},
      {"row 25 wraps onto itself", 25, 80, "ab", false, 25, 2, 0},
      {"a line end on row 25 stays there", 25, 1, full_row, true, 25, 1, 0},
  };
  for (const Case& c : cases) {
    Screen screen;
    screen.PrintAt(2, 1, "marker");
    // With "ab" from column 80, a takes the last cell and b forces the wrap. On row 24 that
    // scrolls and puts b at (24, 1); on row 25 b lands at (25, 1) with nothing moved. Either way
    // the cursor ends at column 2.
    screen.PrintAt(c.row, c.column, c.text);
    if (c.line_end) {
      screen.NewLine();
    }
    EXPECT_EQ(screen.cursor_row(), c.cursor_row) << c.name;
    EXPECT_EQ(screen.cursor_column(), c.cursor_column) << c.name;
    // One scroll takes the marker from row 2 to row 1, so both a missing scroll and a second one
    // show here.
    EXPECT_EQ(screen.RowText(2 - c.scrolls).substr(0, 6), "marker") << c.name;
  }
}

TEST(Screen, LineEndOnRow24ScrollsRowsOneTo24Only) {
  Screen screen;
  screen.PrintAt(1, 1, "first");
  screen.PrintAt(2, 1, "second");
  screen.PrintAt(25, 1, "status");
  screen.PrintAt(24, 1, "last");
  // "first" drops off the top, "last" goes from row 24 to 23, and row 24 comes up blank under a
  // cursor that stays on it.
  screen.NewLine();
  EXPECT_EQ(screen.RowText(1).substr(0, 6), "second");
  EXPECT_EQ(screen.RowText(23).substr(0, 4), "last");
  EXPECT_EQ(screen.RowText(24), std::string(80, ' '));
  EXPECT_EQ(screen.RowText(25).substr(0, 6), "status");
  EXPECT_EQ(screen.cursor_row(), 24);
  // Row 25 never scrolls.
  screen.Locate(25, 1);
  screen.NewLine();
  EXPECT_EQ(screen.cursor_row(), 25);
  EXPECT_EQ(screen.RowText(25).substr(0, 6), "status");
}

TEST(Screen, CommandsGoToTheHandlerAndNeverReachACell) {
  Screen screen;
  RecordingHandler handler;
  screen.SetCommandHandler(&handler);
  screen.Locate(1, 1);
  // Two 255s in a row open a command and the next "/" closes it; neither they nor the text between
  // them is printed.
  const std::string prefix = Chr(255) + Chr(255);
  screen.Print("a" + prefix + "*dp 1/b");
  // A command split over two prints is still one command.
  screen.Print(Chr(255));
  screen.Print(Chr(255) + "roster");
  screen.Print("/c");
  EXPECT_EQ(handler.commands, (std::vector<std::string>{"*dp 1", "roster"}));
  EXPECT_EQ(screen.RowText(1).substr(0, 4), "abc ");
  // A lone 255 is an ordinary blank character, also at the end of a print
  // followed by a move of the cursor.
  screen.Print(Chr(255) + "d");
  EXPECT_EQ(screen.At(1, 4).code, 255);
  EXPECT_EQ(screen.At(1, 5).code, 'd');
  screen.Print("e" + Chr(255));
  // The 255 held back by the print before must be settled before the cursor moves: it belongs at
  // (1, 7), after e in column 6. Settled late, it would turn up on row 3.
  screen.PrintAt(3, 1, "f");
  EXPECT_EQ(screen.At(1, 7).code, 255);
  EXPECT_EQ(screen.At(3, 1).code, 'f');
  EXPECT_EQ(screen.At(3, 2).code, ' ');
}

TEST(Screen, ClearUsesTheCurrentBackground) {
  Screen screen;
  screen.SetColour(4, 1);
  screen.Clear();
  EXPECT_EQ(screen.At(25, 80).attribute, MakeAttribute(4, 1));
  EXPECT_EQ(screen.cursor_row(), 1);
  EXPECT_EQ(screen.cursor_column(), 1);
}

}  // namespace
}  // namespace qw
