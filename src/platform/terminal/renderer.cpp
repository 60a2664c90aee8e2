#include "platform/terminal/renderer.h"

#include <array>
#include <string_view>
#include <vector>

#include "platform/cp437.h"
#include "platform/palette.h"

namespace qw {

namespace {

// ANSI numbers the colours red-green-blue; the text screen blue-green-red.
constexpr std::array<int, 8> kAnsi = {0, 4, 2, 6, 1, 5, 3, 7};

// Without UTF-8: the line-drawing set's letters for code page 437 codes
// 179-218 (double lines drawn single, which the set does not have).
constexpr std::string_view kBoxLetters =
    "xuuukkuxkjjjkmvwtqnttmlvwtqnvvwwmmllnnjl";
// GlyphOf indexes the letters with code - 179: code 196 gives place 17, the 'q' that shows as a
// horizontal line.
static_assert(kBoxLetters.size() == 218 - 179 + 1);

// Other codes the line-drawing set shows well.
struct LineDrawingCode {
  std::uint8_t code;
  char letter;
};
constexpr LineDrawingCode kLineDrawingCodes[] = {
    {4, '`'},   {7, '~'},   {156, '}'}, {176, 'a'}, {177, 'a'}, {178, 'a'},
    {220, 'a'}, {221, 'a'}, {222, 'a'}, {223, 'a'}, {227, '{'}, {241, 'g'},
    {242, 'z'}, {243, 'y'}, {248, 'f'}, {249, '~'}, {250, '~'}, {254, '~'}};

// ASCII stand-ins for codes 0-31 and 128-255 (the box codes are drawn from
// the line-drawing set instead).
constexpr std::string_view kLowStandIns = " @@*`**~#o#oodd*><|!PS_|^v><L-^v";
static_assert(kLowStandIns.size() == 32);
// Indexed by code - 128. The three rows of '#' stand for codes 176-223, which GlyphOf has already
// answered from the two line-drawing tables; they keep the later rows at their right places.
constexpr std::string_view kHighStandIns =
    "CueaaaaceeeiiiAA"
    "EaAooouuyOUcLYPf"
    "aiounNao?--%%!<>"
    "################"
    "################"
    "################"
    "aBGpSsutFTOd8pen"
    "=+><()/=o..Vn2# ";
static_assert(kHighStandIns.size() == 128);

// How a cell's character is written.
struct Glyph {
  std::string bytes;
  // 1: needs the line-drawing set, 0: needs the normal set, -1: either.
  int line_drawing = -1;
  // Drawn in reverse colours: the cell's foreground fills it.
  bool reverse = false;
};

// Without UTF-8 the full block is a blank in reverse colours, solid as the
// block, where the line-drawing set has only a checkerboard.
constexpr std::uint8_t kFullBlock = 219;

// Bytes 0x5F-0x7E are the ones the line-drawing set replaces.
int SetFor(char ascii) {
  // A 'q' sent while the line-drawing set is on would show as a line, so it needs the normal set;
  // 'Q' or a digit looks the same in both and costs no switch.
  return ascii >= 0x5F && ascii <= 0x7E ? 0 : -1;
}

Glyph GlyphOf(const RenderStyle& style, std::uint8_t code) {
  Glyph glyph;
  if (style.utf8) {
    const char32_t character = Cp437ToUnicode(code);
    if (character < 0x20 || character == 0x7F) {
      glyph.bytes = " ";
    } else {
      AppendUtf8(glyph.bytes, character);
    }
    glyph.line_drawing = glyph.bytes.size() == 1 ? SetFor(glyph.bytes[0]) : -1;
    return glyph;
  }
  if (code == kFullBlock) {
    glyph.bytes = " ";
    glyph.reverse = true;
    return glyph;
  }
  if (code >= 179 && code <= 218) {
    glyph.bytes = kBoxLetters[code - 179];
    glyph.line_drawing = 1;
    return glyph;
  }
  for (const LineDrawingCode& entry : kLineDrawingCodes) {
    if (entry.code == code) {
      glyph.bytes = entry.letter;
      glyph.line_drawing = 1;
      return glyph;
    }
  }
  char ascii = '^';  // code 127, the house
  if (code < 32) {
    ascii = kLowStandIns[code];
  } else if (code >= 128) {
    ascii = kHighStandIns[code - 128];
  } else if (code < 127) {
    ascii = static_cast<char>(code);
  }
  glyph.bytes = ascii;
  glyph.line_drawing = SetFor(ascii);
  return glyph;
}

// The colours a cell is drawn in, its glyph's reversal taken into account.
struct CellPen {
  int foreground;
  int background;
  int blink;
};

// In monochrome a pen's foreground holds these bits, and its background is
// 0: the PC's monochrome attributes besides blink.
constexpr int kBright = 1;
constexpr int kUnderline = 2;
constexpr int kReverse = 4;

// A colour attribute as the monochrome adapter's: black on black is
// invisible (a blank); black on any field is reverse video, as on light
// grey, so a bar or a title stays one; blue is the adapter's underline; the
// bright colours are bright, dark grey (a dim colour) normal.
bool Invisible(std::uint8_t attribute) {
  return Foreground(attribute) == 0 && Background(attribute) == 0;
}

int MonochromeLook(std::uint8_t attribute) {
  const int foreground = Foreground(attribute);
  if (foreground == 0) {
    return Background(attribute) != 0 ? kReverse : 0;
  }
  int look = foreground > 8 ? kBright : 0;
  if ((foreground & 7) == 1) {
    look |= kUnderline;
  }
  return look;
}

CellPen PenOf(const RenderStyle& style,
              std::uint8_t attribute,
              const Glyph& glyph) {
  const int blink = Blinks(attribute) ? 1 : 0;
  if (style.depth == ColourDepth::kMonochrome) {
    const int look = MonochromeLook(attribute);
    return {glyph.reverse ? look ^ kReverse : look, 0, blink};
  }
  if (glyph.reverse) {
    return {Background(attribute), Foreground(attribute), blink};
  }
  return {Foreground(attribute), Background(attribute), blink};
}

// How a cell is drawn: its glyph and its pen.
struct Look {
  Glyph glyph;
  CellPen pen;
};

Look LookOf(const RenderStyle& style, const Cell& cell) {
  Look look{GlyphOf(style, cell.code), {}};
  if (style.depth == ColourDepth::kMonochrome && Invisible(cell.attribute)) {
    look.glyph = Glyph{" ", -1, false};
  }
  look.pen = PenOf(style, cell.attribute, look.glyph);
  return look;
}

void AppendNumber(std::string& out, int number) {
  out += std::to_string(number);
}

// Red, green and blue in decimal: 0xAA5500 gives "170;85;0".
void AppendRgb(std::string& out, std::uint32_t rgb) {
  AppendNumber(out, static_cast<int>((rgb >> 16) & 0xFF));
  out += ';';
  AppendNumber(out, static_cast<int>((rgb >> 8) & 0xFF));
  out += ';';
  AppendNumber(out, static_cast<int>(rgb & 0xFF));
}

// The cursor position sequence, with the parameters that are 1 left out.
std::string CursorPosition(int x, int y) {
  // A parameter left out counts as 1: (0, 0) gives ESC [ H, (0, 4) gives ESC [ 5 H and (9, 0)
  // gives ESC [ ; 10 H.
  std::string out = "\x1b[";
  if (y > 0) {
    AppendNumber(out, y + 1);
  }
  if (x > 0) {
    out += ';';
    AppendNumber(out, x + 1);
  }
  out += 'H';
  return out;
}

// A relative move of `count` cells with final byte `direction`.
std::string CursorStep(int count, char direction) {
  // `count` must be at least 1: a missing number means one cell, so 0 would still move the cursor.
  std::string out = "\x1b[";
  if (count > 1) {
    AppendNumber(out, count);
  }
  out += direction;
  return out;
}

// Gives `a` when both are equally long. The result refers to one of the arguments, so with a
// temporary it must be copied within the same statement.
const std::string& Shorter(const std::string& a, const std::string& b) {
  return b.size() < a.size() ? b : a;
}

// Writes into one frame's bytes and keeps the view in step with them.
class Painter {
 public:
  Painter(const RenderStyle& style, TerminalView& view, std::string& out)
      : style_(style), view_(view), out_(out) {}

  void MoveTo(int x, int y) {
    if (view_.cursor_x == x && view_.cursor_y == y) {
      return;
    }
    std::string best = CursorPosition(x, y);
    // A relative move needs a known starting point; after UnknownView, or a Put at the right edge,
    // only the absolute position will do.
    if (view_.cursor_x >= 0 && view_.cursor_y >= 0) {
      best = Shorter(best, Vertical(y) + Horizontal(x, y));
    }
    out_ += best;
    view_.cursor_x = x;
    view_.cursor_y = y;
  }

  // Colours 0-15 and blink 0/1; -1 leaves that part as it is (the colour of
  // a blank's foreground does not show).
  void SetPen(int foreground, int background, int blink) {
    std::string parameters;
    auto add = [&parameters](const std::string& parameter) {
      if (!parameters.empty()) {
        parameters += ';';
      }
      parameters += parameter;
    };
    if (view_.blink < 0) {
      // Nothing is known of the pen: clear what this renderer never sets.
      add("0");
      // The reset also took the colours away, so both must count as unknown for the tests below to
      // send them again.
      view_.foreground = -1;
      view_.background = -1;
      view_.blink = 0;
    }
    if (foreground >= 0 && foreground != view_.foreground) {
      // The parameters are made before the view takes the new colour, because with 8 colours they
      // depend on whether the old one was bright.
      add(ForegroundParameters(foreground));
      view_.foreground = foreground;
    }
    if (background >= 0 && background != view_.background) {
      add(BackgroundParameters(background));
      view_.background = background;
    }
    if (blink >= 0 && blink != view_.blink) {
      add(blink != 0 ? "5" : "25");
      view_.blink = blink;
    }
    if (!parameters.empty()) {
      out_ += "\x1b[" + parameters + "m";
    }
  }

  void SetCellPen(const CellPen& pen) {
    if (style_.depth == ColourDepth::kMonochrome) {
      SetMonochromePen(pen);
    } else {
      SetPen(pen.foreground, pen.background, pen.blink);
    }
  }

  // The border's blanks: its colour, or the normal attribute in monochrome.
  void SetBorderPen(int border) {
    if (style_.depth == ColourDepth::kMonochrome) {
      SetMonochromePen({0, 0, 0});
    } else {
      SetPen(-1, border, -1);
    }
  }

  // A glyph must fill exactly one cell, as the cursor column goes up by one whatever the number of
  // bytes.
  void Put(const Glyph& glyph) {
    SelectSet(glyph.line_drawing);
    out_ += glyph.bytes;
    ++view_.cursor_x;
    if (view_.cursor_x >= view_.width) {
      // At the right edge terminals wait to wrap, and differ in how they move
      // from there: the next move is absolute.
      view_.cursor_x = -1;
      view_.cursor_y = -1;
    }
  }

 private:
  // The attributes are set whole, from the normal one: there are few, and
  // the sequence stays short.
  void SetMonochromePen(const CellPen& pen) {
    if (view_.blink >= 0 && pen.foreground == view_.foreground &&
        pen.blink == view_.blink) {
      return;
    }
    out_ += "\x1b[0";
    if ((pen.foreground & kBright) != 0) {
      out_ += ";1";
    }
    if ((pen.foreground & kUnderline) != 0) {
      out_ += ";4";
    }
    if (pen.blink != 0) {
      out_ += ";5";
    }
    if ((pen.foreground & kReverse) != 0) {
      out_ += ";7";
    }
    out_ += 'm';
    view_.foreground = pen.foreground;
    view_.background = 0;
    view_.blink = pen.blink;
  }

  void SelectSet(int line_drawing) {
    if (line_drawing < 0 || line_drawing == view_.line_drawing) {
      return;
    }
    out_ += line_drawing == 1 ? style_.enter_line_drawing
                              : style_.leave_line_drawing;
    view_.line_drawing = line_drawing;
  }

  // The xterm-256 colour that is exactly `colour`, or -1.
  static int ExactXterm256(int colour) {
    if (kPalette[colour] == 0x000000) {
      // The first and last entries of the 6x6x6 cube: 16 is 0,0,0 and 231, that is 16 + 215, is
      // 255,255,255.
      return 16;
    }
    if (kPalette[colour] == 0xFFFFFF) {
      return 231;
    }
    return -1;
  }

  std::string ForegroundParameters(int colour) const {
    std::string out;
    switch (style_.depth) {
      case ColourDepth::kTrueColour:
        // Black and white are exact xterm colours, and shorter to send.
        if (ExactXterm256(colour) >= 0) {
          out = "38;5;";
          AppendNumber(out, ExactXterm256(colour));
        } else {
          out = "38;2;";
          AppendRgb(out, kPalette[colour]);
        }
        break;
      case ColourDepth::k256:
        out = "38;5;";
        AppendNumber(out, Nearest256(colour));
        break;
      case ColourDepth::k16:
        AppendNumber(out, (colour < 8 ? 30 : 90) + kAnsi[colour & 7]);
        break;
      case ColourDepth::k8: {
        const bool bright = colour >= 8;
        const bool was_bright = view_.foreground >= 8;
        if (bright != was_bright) {
          out = bright ? "1;" : "22;";
        }
        AppendNumber(out, 30 + kAnsi[colour & 7]);
        break;
      }
      case ColourDepth::kMonochrome:
        // No colour: SetMonochromePen sets the attributes instead.
        break;
    }
    return out;
  }

  std::string BackgroundParameters(int colour) const {
    std::string out;
    switch (style_.depth) {
      case ColourDepth::kTrueColour:
        // Black and white are exact xterm colours, and shorter to send.
        if (ExactXterm256(colour) >= 0) {
          out = "48;5;";
          AppendNumber(out, ExactXterm256(colour));
        } else {
          out = "48;2;";
          AppendRgb(out, kPalette[colour]);
        }
        break;
      case ColourDepth::k256:
        out = "48;5;";
        AppendNumber(out, Nearest256(colour));
        break;
      case ColourDepth::k16:
        AppendNumber(out, (colour < 8 ? 40 : 100) + kAnsi[colour & 7]);
        break;
      case ColourDepth::k8:
        AppendNumber(out, 40 + kAnsi[colour & 7]);
        break;
      case ColourDepth::kMonochrome:
        break;
    }
    return out;
  }

  std::string Vertical(int y) const {
    // A line feed has to leave the column alone, since Horizontal reckons from the old one; the
    // terminal's output must not turn it into a carriage return and line feed.
    const int rows = y - view_.cursor_y;
    if (rows > 0) {
      // Line feeds never scroll here: the target row is on the terminal.
      return rows <= 3 ? std::string(rows, '\n') : CursorStep(rows, 'B');
    }
    return rows < 0 ? CursorStep(-rows, 'A') : std::string();
  }

  // The shortest way along row `y` from the cursor's column to `x`.
  std::string Horizontal(int x, int y) const {
    const int from = view_.cursor_x;
    if (x == from) {
      return {};
    }
    if (x == 0) {
      return "\r";
    }
    // Returning to column 0 first makes the cost depend on `x` alone: from 120 to 3 this takes 5
    // bytes, a step back of 117 takes 6.
    std::string best = "\r" + CursorStep(x, 'C');
    if (x < from) {
      const int count = from - x;
      best = Shorter(
          best, count <= 3 ? std::string(count, '\b') : CursorStep(count, 'D'));
    } else {
      best = Shorter(best, CursorStep(x - from, 'C'));
      if (std::string again; Rewrite(from, x, y, again)) {
        best = Shorter(best, again);
      }
    }
    return best;
  }

  // Writing again the cells the cursor would skip, where that is the same
  // to see: they are known, in the pen's colours and character set.
  bool Rewrite(int from, int to, int y, std::string& out) const {
    constexpr int kMostCells = 6;
    const int left = ScreenLeft(view_);
    const int top = ScreenTop(view_);
    if (!view_.drawn || to - from > kMostCells || from < left ||
        to > left + kColumns || y < top || y >= top + kRows) {
      return false;
    }
    for (int x = from; x < to; ++x) {
      const Look look =
          LookOf(style_, view_.cells[(y - top) * kColumns + (x - left)]);
      const Glyph& glyph = look.glyph;
      const CellPen& pen = look.pen;
      if (pen.foreground != view_.foreground ||
          pen.background != view_.background || pen.blink != view_.blink ||
          (glyph.line_drawing >= 0 &&
           glyph.line_drawing != view_.line_drawing)) {
        return false;
      }
      out += glyph.bytes;
    }
    return true;
  }

  const RenderStyle& style_;
  TerminalView& view_;
  std::string& out_;
};

void PaintBorder(Painter& painter, const TerminalView& view, int border) {
  const int left = ScreenLeft(view);
  const int top = ScreenTop(view);
  const int right = left + kColumns;
  const int bottom = top + kRows;
  if (top == 0 && bottom == view.height && left == 0 && right == view.width) {
    return;
  }
  painter.SetBorderPen(border);
  const Glyph blank{" ", -1};
  auto paint = [&](int y, int from, int to) {
    if (from >= to) {
      return;
    }
    painter.MoveTo(from, y);
    for (int x = from; x < to; ++x) {
      painter.Put(blank);
    }
  };
  for (int y = 0; y < view.height; ++y) {
    if (y < top || y >= bottom) {
      paint(y, 0, view.width);
    } else {
      paint(y, 0, left);
      paint(y, right, view.width);
    }
  }
}

// Splits `text` into lines of at most `width` characters at blanks.
std::vector<std::string> WrapWords(std::string_view text, int width) {
  std::vector<std::string> lines(1);
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string_view::npos) {
      end = text.size();
    }
    std::string_view word = text.substr(start, end - start);
    start = end + 1;
    while (!word.empty()) {
      std::string& line = lines.back();
      // No underflow: a line never grows beyond `width`. `width` must be at least 1, or a word
      // would never get shorter and the loop would not end.
      const std::size_t room = static_cast<std::size_t>(width) - line.size();
      const std::size_t needed = word.size() + (line.empty() ? 0 : 1);
      if (needed <= room) {
        if (!line.empty()) {
          line += ' ';
        }
        line += word;
        word = {};
      } else if (line.empty()) {
        // A word longer than a whole line is cut: 12 letters at width 5 become 5, 5 and 2.
        line = word.substr(0, room);
        word.remove_prefix(room);
        lines.emplace_back();
      } else {
        lines.emplace_back();
      }
    }
  }
  return lines;
}

void ShowTooSmall(const RenderStyle& style,
                  TerminalView& view,
                  std::string& out) {
  if (view.message_shown) {
    return;
  }
  const std::string message =
      "Quillowick needs a terminal of at least 80 columns and 25 rows. This "
      "one has " +
      std::to_string(view.width) + " columns and " +
      std::to_string(view.height) +
      " rows: please make it larger, for example by dragging the window's "
      "edge, or with resize -s 25 80 before starting Quillowick.";
  out += "\x1b[0m" + style.leave_line_drawing + "\x1b[?25l\x1b[H\x1b[2J";
  const std::vector<std::string> lines =
      WrapWords(message, view.width > 0 ? view.width : 1);
  for (int y = 0; y < static_cast<int>(lines.size()) && y < view.height; ++y) {
    out += CursorPosition(0, y) + lines[y];
  }
  view = UnknownView(view.width, view.height);
  view.message_shown = true;
  view.cursor_shown = 0;
  view.line_drawing = 0;
  view.blink = 0;
}

}  // namespace

TerminalView UnknownView(int width, int height) {
  TerminalView view;
  view.width = width;
  view.height = height;
  return view;
}

int ScreenLeft(const TerminalView& view) {
  // An odd column left over goes to the right: a width of 83 gives 1 on the left and 2 on the
  // right. Render turns away smaller terminals before it uses this.
  return (view.width - kColumns) / 2;
}

int ScreenTop(const TerminalView& view) {
  return (view.height - kRows) / 2;
}

void Render(const RenderStyle& style,
            const Frame& frame,
            TerminalView& view,
            std::string& out) {
  if (view.width < kColumns || view.height < kRows) {
    ShowTooSmall(style, view, out);
    return;
  }
  if (view.message_shown) {
    view = UnknownView(view.width, view.height);
  }
  Painter painter(style, view, out);
  const int left = ScreenLeft(view);
  const int top = ScreenTop(view);
  const int border = frame.border & 15;
  const bool full = !view.drawn;
  if (full || view.border != border) {
    PaintBorder(painter, view, border);
    view.border = border;
  }
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      const int index = row * kColumns + column;
      const Cell& cell = frame.cells[index];
      if (!full && view.cells[index] == cell) {
        continue;
      }
      painter.MoveTo(left + column, top + row);
      const Look look = LookOf(style, cell);
      painter.SetCellPen(look.pen);
      painter.Put(look.glyph);
      view.cells[index] = cell;
    }
  }
  view.drawn = true;
  if (frame.cursor_visible) {
    painter.MoveTo(left + frame.cursor_column - 1, top + frame.cursor_row - 1);
    if (view.cursor_shown != 1) {
      out += "\x1b[?25h";
      view.cursor_shown = 1;
    }
  } else if (view.cursor_shown != 0) {
    out += "\x1b[?25l";
    view.cursor_shown = 0;
  }
}

int Nearest256(int colour) {
  // Worked out at the first call and kept, as the palette does not change.
  static const std::array<int, 16> kNearest = [] {
    static constexpr std::array<int, 6> kLevels = {0, 95, 135, 175, 215, 255};
    std::array<int, 16> nearest{};
    for (int text = 0; text < 16; ++text) {
      const std::uint32_t rgb = kPalette[text];
      const int red = static_cast<int>((rgb >> 16) & 0xFF);
      const int green = static_cast<int>((rgb >> 8) & 0xFF);
      const int blue = static_cast<int>(rgb & 0xFF);
      int best_distance = -1;
      for (int index = 16; index < 256; ++index) {
        int r = 0;
        int g = 0;
        int b = 0;
        if (index < 232) {
          // The cube counts blue fastest: 0xAA5500 comes nearest to levels 175, 95, 0, which is 16
          // + 3 * 36 + 1 * 6 = 130.
          const int cube = index - 16;
          r = kLevels[cube / 36];
          g = kLevels[(cube / 6) % 6];
          b = kLevels[cube % 6];
        } else {
          r = g = b = 8 + 10 * (index - 232);
        }
        const int distance = (r - red) * (r - red) + (g - green) * (g - green) +
                             (b - blue) * (b - blue);
        // Of equally near colours the lowest index stays.
        if (best_distance < 0 || distance < best_distance) {
          nearest[text] = index;
          best_distance = distance;
        }
      }
    }
    return nearest;
  }();
  return kNearest[colour & 15];
}

}  // namespace qw
