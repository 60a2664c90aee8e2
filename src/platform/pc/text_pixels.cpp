/*
 * Draws the text screen into a pixel buffer and works out when blinking next alters it. Time is
 * divided into equal phases counted from zero, the even ones shown. Update reduces each cell to
 * what it would look like now, compares that with what was last drawn there, and has DrawCell
 * repaint only the cells that differ.
 */
#include "platform/pc/text_pixels.h"

#include <algorithm>
#include <cmath>

#include "platform/palette.h"

namespace qw {
namespace {

// The colour screen's cursor: the two scan lines under the character, as
// the BIOS sets it, at the font's height.
constexpr int kCursorTop = 13;
constexpr int kCursorBottom = 14;

// The end of the blink phase `now` is in, for phases `half_period` long.
double NextTurn(double now, double half_period) {
  // Adding 1 after the floor keeps the result later than `now` even exactly on a turn: with phases
  // of 0.25, both 0.5 and 0.6 give 0.75.
  return (std::floor(now / half_period) + 1) * half_period;
}

}  // namespace

bool BlinkShown(double now, double half_period) {
  return static_cast<long long>(std::floor(now / half_period)) % 2 == 0;
}

double NextBlink(const Screen& screen, double now) {
  double next = HUGE_VAL;
  if (screen.cursor_visible()) {
    next = NextTurn(now, kCursorBlinkHalfPeriod);
  }
  const Grid& cells = screen.cells();
  // A blank cell with the blink bit counts too; Update then finds it unchanged and draws nothing.
  if (std::any_of(cells.begin(), cells.end(),
                  [](const Cell& cell) { return Blinks(cell.attribute); })) {
    next = std::min(next, NextTurn(now, kTextBlinkHalfPeriod));
  }
  return next;
}

// The font is held by reference, so it must outlive the picture.
TextPicture::TextPicture(const Cp437Font& font)
    : font_(font),
      pixels_(static_cast<std::size_t>(kPictureWidth * kPictureHeight)),
      shown_(static_cast<std::size_t>(kColumns * kRows)) {}

PixelRect TextPicture::Update(const TextFrame& frame) {
  // The bounds start inside out, so the first cell drawn sets all four and `right` stays -1 if
  // none is.
  int left = kColumns;
  int right = -1;
  int top = kRows;
  int bottom = -1;
  // Row 2, column 3 gives index 82; -1 matches no cell.
  const int cursor_index =
      frame.cursor_visible && frame.cursor_blink_shown
          ? (frame.cursor_row - 1) * kColumns + (frame.cursor_column - 1)
          : -1;
  for (int index = 0; index < kColumns * kRows; ++index) {
    const Cell& cell = frame.cells[static_cast<std::size_t>(index)];
    Shown shown{cell.code, cell.attribute, index == cursor_index};
    // Only the code is blanked, so the background colour stays.
    if (Blinks(cell.attribute) && !frame.text_blink_shown) {
      shown.code = ' ';
    }
    if (drawn_ && shown == shown_[static_cast<std::size_t>(index)]) {
      continue;
    }
    DrawCell(index, shown);
    shown_[static_cast<std::size_t>(index)] = shown;
    const int row = index / kColumns;
    const int column = index % kColumns;
    left = std::min(left, column);
    right = std::max(right, column);
    top = std::min(top, row);
    bottom = std::max(bottom, row);
  }
  drawn_ = true;
  if (right < 0) {
    return {};
  }
  // Both ends are inclusive: columns 2 to 5 give x 16 and width 32.
  return {left * kCellWidth, top * kCellHeight, (right - left + 1) * kCellWidth,
          (bottom - top + 1) * kCellHeight};
}

void TextPicture::DrawCell(int index, const Shown& shown) {
  const std::uint32_t ink =
      kPalette[static_cast<std::size_t>(Foreground(shown.attribute))];
  const std::uint32_t paper =
      kPalette[static_cast<std::size_t>(Background(shown.attribute))];
  const Glyph8x16& glyph = font_[shown.code];
  const int x0 = (index % kColumns) * kCellWidth;
  const int y0 = (index / kColumns) * kCellHeight;
  for (int y = 0; y < kCellHeight; ++y) {
    std::uint32_t* row = pixels_.data() +
                         static_cast<std::ptrdiff_t>(y0 + y) * kPictureWidth +
                         x0;
    const bool cursor_line =
        shown.cursor && y >= kCursorTop && y <= kCursorBottom;
    const unsigned bits =
        cursor_line ? 0xFFu : glyph[static_cast<std::size_t>(y)];
    for (int x = 0; x < kCellWidth; ++x) {
      row[x] = (bits & (0x80u >> x)) != 0 ? ink : paper;
    }
  }
}

}  // namespace qw
