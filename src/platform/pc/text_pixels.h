#pragma once

#include <cstdint>
#include <vector>

#include "platform/pc/psf_font.h"
#include "platform/screen.h"

namespace qw {

constexpr int kCellWidth = 8;
constexpr int kCellHeight = 16;
constexpr int kPictureWidth = kColumns * kCellWidth;  // 640
constexpr int kPictureHeight = kRows * kCellHeight;   // 400

// The colour screen's blink: blinking text shows for 16 frames and hides
// for 16, the cursor at twice that rate, at 60 frames a second.
constexpr double kTextBlinkHalfPeriod = 16.0 / 60.0;
constexpr double kCursorBlinkHalfPeriod = 8.0 / 60.0;

// Whether a blink of phases `half_period` long shows at `now` (seconds).
bool BlinkShown(double now, double half_period);
// When the picture of `screen` next changes by itself: the blink's next
// turn where something blinks (the cursor, a blinking cell); never
// (infinity) otherwise.
double NextBlink(const Screen& screen, double now);

// What the picture should show: the screen's cells and cursor, and the
// phases of the blink.
struct TextFrame {
  const Grid& cells;
  int cursor_row = 1;  // from 1
  int cursor_column = 1;
  bool cursor_visible = true;
  bool text_blink_shown = true;  // blinking cells show their characters
  bool cursor_blink_shown = true;
};

// A part of the picture, in pixels.
struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool empty() const { return width <= 0 || height <= 0; }
};

// The 640x400 picture of the text screen, one 0xRRGGBB pixel each, kept
// between frames so that only the cells that changed are drawn again.
class TextPicture {
 public:
  explicit TextPicture(const Cp437Font& font);

  // Draws what differs from the last frame; returns the rectangle that
  // holds every pixel changed (empty when none did).
  PixelRect Update(const TextFrame& frame);
  // Forgets what was drawn: the next Update draws every cell.
  void Invalidate() { drawn_ = false; }

  const std::vector<std::uint32_t>& pixels() const { return pixels_; }

 private:
  // What a cell was drawn as: its code and attribute as shown (a blink off
  // phase shows a blank), and whether it had the cursor.
  struct Shown {
    std::uint8_t code = 0;
    std::uint8_t attribute = 0;
    bool cursor = false;
    friend bool operator==(const Shown&, const Shown&) = default;
  };
  void DrawCell(int index, const Shown& shown);

  const Cp437Font& font_;
  std::vector<std::uint32_t> pixels_;
  std::vector<Shown> shown_;
  bool drawn_ = false;
};

}  // namespace qw
