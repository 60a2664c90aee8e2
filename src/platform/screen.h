#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace qw {

constexpr int kColumns = 80;
constexpr int kRows = 25;

// The colour text screen's attribute byte: bits 0-3 foreground, 4-6
// background, 7 blink.
constexpr std::uint8_t MakeAttribute(int foreground, int background) {
  // Foreground 16-31 is the blinking form of 0-15, as on the colour screen.
  return static_cast<std::uint8_t>((foreground & 15) | ((background & 7) << 4) |
                                   ((foreground & 16) != 0 ? 0x80 : 0));
}
constexpr int Foreground(std::uint8_t attribute) {
  return attribute & 15;
}
constexpr int Background(std::uint8_t attribute) {
  return (attribute >> 4) & 7;
}
constexpr bool Blinks(std::uint8_t attribute) {
  return (attribute & 0x80) != 0;
}

struct Cell {
  std::uint8_t code = ' ';        // code page 437
  std::uint8_t attribute = 0x07;  // 7 on 0
  friend bool operator==(const Cell&, const Cell&) = default;
};

// Cells in row-major order: row r, column c (both from 1) is at
// (r - 1) * kColumns + (c - 1).
using Grid = std::array<Cell, kColumns * kRows>;

// Receives the commands that a program prints after the two-character prefix
// (code 255 twice), up to but not including the closing "/".
class ScreenCommandHandler {
 public:
  virtual ~ScreenCommandHandler() = default;
  virtual void OnScreenCommand(std::string_view command) = 0;
};

// The 80x25 text screen: cells, cursor, current colour and border.
// Printing follows the text-screen rules: it advances the cursor, wraps after
// column 80, a line end goes to column 1 of the next row, a line end on row 24
// scrolls rows 1-24 up, and row 25 never scrolls. Rows and columns count
// from 1.
class Screen {
 public:
  Screen();

  // COLOR foreground, background. Foreground 16-31 blinks.
  void SetColour(int foreground, int background);
  // COLOR foreground: the background is left as it was.
  void SetForeground(int foreground);
  void SetBorder(int colour);
  int border() const { return border_; }
  std::uint8_t attribute() const { return attribute_; }

  // Moves the cursor; positions outside the screen are clamped to it.
  void Locate(int row, int column);
  void ShowCursor(bool visible);

  // Prints UTF-8 text at the cursor without a line end. Each character is
  // converted to its code page 437 code; one without a code prints as "?".
  void Print(std::string_view utf8);
  // Prints UTF-8 text, then a line end.
  void PrintLine(std::string_view utf8 = {});
  // Locate, then Print.
  void PrintAt(int row, int column, std::string_view utf8);
  // Prints code page 437 codes as they stand (a typed key, a cell's code).
  void PrintCodes(std::string_view codes);
  // A line end: column 1 of the next row, scrolling rows 1-24 from row 24.
  void NewLine();

  // CLS: every cell blank in the current colour, cursor at row 1, column 1.
  void Clear();

  // Pictures: replaces every cell; the cursor and colour are not touched.
  void PutCells(const Grid& cells);

  void SetCommandHandler(ScreenCommandHandler* handler) { handler_ = handler; }

  // Reading back.
  const Grid& cells() const { return cells_; }
  const Cell& At(int row, int column) const;
  int cursor_row() const { return row_; }
  int cursor_column() const { return column_; }
  bool cursor_visible() const { return cursor_visible_; }
  // Row `row` as UTF-8 text, all 80 columns.
  std::string RowText(int row) const;
  // Increases on every change of cells, cursor or border, so a renderer can
  // tell an unchanged screen without comparing it.
  std::uint64_t version() const { return version_; }

 private:
  void PutCode(std::uint8_t code);
  void EndPendingPrefix();
  void Scroll();
  Cell& CellAt(int row, int column);

  Grid cells_{};
  std::uint8_t attribute_ = 0x07;
  int border_ = 0;
  int row_ = 1;
  int column_ = 1;
  // After column 80 is written the cursor waits there; the wrap happens when
  // the next character comes, so 80 characters and a line end advance one row.
  bool wrap_pending_ = false;
  bool cursor_visible_ = true;
  // Screen-command recognition: 0 outside, 1 after one code 255, 2 inside.
  int command_state_ = 0;
  std::string command_;
  ScreenCommandHandler* handler_ = nullptr;
  std::uint64_t version_ = 0;
};

}  // namespace qw
