#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qw {

// A small terminal for checking what the renderer sends: a grid of cells
// that the bytes act on as on an xterm-like terminal. Anything it does not
// know, and any move whose result differs between terminals (a relative move
// from the right edge's pending wrap, a scroll), is recorded as an error.
class TerminalModel {
 public:
  struct Cell {
    // The character as UTF-8, or "acs:" and the letter in the line-drawing
    // set.
    std::string glyph = " ";
    // Colours as "rgb:RRGGBB", "256:N", "ansi:N", "bright:N", "default";
    // "+bold" is added to a foreground written in bold.
    std::string foreground = "default";
    std::string background = "default";
    bool blink = false;
    bool underline = false;
    bool reverse = false;
  };

  TerminalModel(int width, int height);

  void Apply(std::string_view bytes);

  const Cell& At(int x, int y) const { return cells_[y * width_ + x]; }
  int cursor_x() const { return x_; }
  int cursor_y() const { return y_; }
  bool cursor_visible() const { return cursor_visible_; }
  const std::vector<std::string>& errors() const { return errors_; }
  // The text of row `y`, glyphs joined.
  std::string RowText(int y) const;

 private:
  void Control(char final_byte, std::string_view parameters);
  void Graphic(std::string_view parameters);
  void Put(std::string glyph);
  void Error(std::string what);

  int width_;
  int height_;
  std::vector<Cell> cells_;
  int x_ = 0;
  int y_ = 0;
  bool pending_wrap_ = false;
  bool cursor_visible_ = true;
  bool line_drawing_ = false;
  Cell pen_;
  bool bold_ = false;
  std::vector<std::string> errors_;
};

}  // namespace qw
