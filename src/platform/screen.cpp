/*
 * Turns printed text into cells of an 80x25 grid and picks embedded screen commands out of the
 * stream. Text is converted to code page 437, run through a small state machine, and either
 * collected for the command handler or stored at the cursor. That state lasts between calls, so a
 * prefix or command may be split over several prints.
 */
#include "platform/screen.h"

#include <algorithm>

#include "platform/cp437.h"

namespace qw {
namespace {
constexpr std::uint8_t kCommandPrefix = 255;
constexpr char kCommandEnd = '/';
}  // namespace

Screen::Screen() {
  Clear();
}

void Screen::EndPendingPrefix() {
  // A lone 255 at the end of a print is a blank character after all when
  // what follows is not printing: it stands where it was printed.
  if (command_state_ == 1) {
    // Reset before PutCode: with a wrap pending, PutCode calls NewLine, which comes back here and
    // would otherwise recurse without end.
    command_state_ = 0;
    PutCode(kCommandPrefix);
  }
}

void Screen::SetColour(int foreground, int background) {
  // The held 255 must be placed first so that it takes the old colour, not the new one.
  EndPendingPrefix();
  attribute_ = MakeAttribute(foreground, background);
}

void Screen::SetForeground(int foreground) {
  EndPendingPrefix();
  // 0x70 keeps the background and 0x8F takes foreground and blink: 0x17 with foreground 30 gives
  // 0x10 | 0x8E = 0x9E.
  attribute_ = static_cast<std::uint8_t>((attribute_ & 0x70) |
                                         (MakeAttribute(foreground, 0) & 0x8F));
}

void Screen::SetBorder(int colour) {
  border_ = colour & 15;
  ++version_;
}

void Screen::Locate(int row, int column) {
  EndPendingPrefix();
  row_ = std::clamp(row, 1, kRows);
  column_ = std::clamp(column, 1, kColumns);
  wrap_pending_ = false;
  ++version_;
}

void Screen::ShowCursor(bool visible) {
  cursor_visible_ = visible;
  ++version_;
}

void Screen::Print(std::string_view utf8) {
  PrintCodes(ToCp437(utf8));
}

void Screen::PrintLine(std::string_view utf8) {
  Print(utf8);
  NewLine();
}

void Screen::PrintAt(int row, int column, std::string_view utf8) {
  Locate(row, column);
  Print(utf8);
}

void Screen::PrintCodes(std::string_view codes) {
  for (char c : codes) {
    const auto code = static_cast<std::uint8_t>(c);
    // A screen command is two codes 255, the command and "/"; its characters
    // never reach a cell. A lone 255 is an ordinary (blank) character.
    if (command_state_ == 2) {
      if (c == kCommandEnd) {
        // The state is reset before the handler runs, so text it prints to this screen is not
        // added to the command.
        command_state_ = 0;
        if (handler_ != nullptr) {
          handler_->OnScreenCommand(command_);
        }
        command_.clear();
      } else {
        command_ += c;
      }
    } else if (code == kCommandPrefix) {
      if (command_state_ == 1) {
        command_state_ = 2;
      } else {
        command_state_ = 1;
      }
    } else {
      if (command_state_ == 1) {
        command_state_ = 0;
        PutCode(kCommandPrefix);
      }
      PutCode(code);
    }
  }
}

void Screen::PutCode(std::uint8_t code) {
  if (wrap_pending_) {
    NewLine();
  }
  CellAt(row_, column_) = Cell{code, attribute_};
  if (column_ == kColumns) {
    wrap_pending_ = true;
  } else {
    ++column_;
  }
  ++version_;
}

void Screen::NewLine() {
  EndPendingPrefix();
  wrap_pending_ = false;
  column_ = 1;
  if (row_ == kRows - 1) {
    Scroll();
  } else if (row_ < kRows - 1) {
    ++row_;
  }
  // Row 25 never scrolls: a line end there stays on row 25.
  ++version_;
}

void Screen::Scroll() {
  // Rows 2-24 move to rows 1-23; the forward copy is sound because the target starts before the
  // source. Row 25, from index 1920, is untouched.
  std::copy(cells_.begin() + kColumns, cells_.begin() + (kRows - 1) * kColumns,
            cells_.begin());
  std::fill(cells_.begin() + (kRows - 2) * kColumns,
            cells_.begin() + (kRows - 1) * kColumns, Cell{' ', attribute_});
}

void Screen::Clear() {
  // A lone held 255 is dropped, since its cell would be blanked anyway, but a command already
  // begun goes on collecting.
  command_state_ = command_state_ == 1 ? 0 : command_state_;
  cells_.fill(Cell{' ', attribute_});
  row_ = 1;
  column_ = 1;
  wrap_pending_ = false;
  ++version_;
}

void Screen::PutCells(const Grid& cells) {
  cells_ = cells;
  ++version_;
}

// Does no clamping, unlike At: it relies on row_ and column_ staying within the screen.
Cell& Screen::CellAt(int row, int column) {
  return cells_[(row - 1) * kColumns + (column - 1)];
}

const Cell& Screen::At(int row, int column) const {
  row = std::clamp(row, 1, kRows);
  column = std::clamp(column, 1, kColumns);
  return cells_[(row - 1) * kColumns + (column - 1)];
}

std::string Screen::RowText(int row) const {
  std::string codes;
  for (int column = 1; column <= kColumns; ++column) {
    codes += static_cast<char>(At(row, column).code);
  }
  return FromCp437(codes);
}

}  // namespace qw
