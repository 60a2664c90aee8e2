#pragma once

#include <cstdint>
#include <string>

#include "platform/screen.h"

namespace qw {

// How many colours the terminal can show.
enum class ColourDepth {
  kTrueColour,  // 24-bit: the text colours exactly
  k256,         // the nearest of xterm's 256 colours
  k16,          // the ANSI colours, bright ones with 90-97 and 100-107
  k8,           // the ANSI colours, bright foregrounds as bold
  // No colour: the PC's monochrome attributes (normal, bright, reverse,
  // underline, blink) as the terminal's bold, reverse, underline and blink.
  kMonochrome,
};

struct RenderStyle {
  ColourDepth depth = ColourDepth::kTrueColour;
  // Cells as UTF-8; otherwise the line-drawing set and ASCII stand-ins.
  bool utf8 = true;
  // Select and leave the line-drawing set (used when not utf8).
  std::string enter_line_drawing = "\x1b(0";
  std::string leave_line_drawing = "\x1b(B";
};

// What should be shown: the screen's cells, cursor and border.
struct Frame {
  const Grid& cells;
  int cursor_row = 1;  // from 1
  int cursor_column = 1;
  bool cursor_visible = true;
  int border = 0;
};

// What the terminal shows, as far as the renderer has made it. Unknown parts
// are -1 (or `drawn` false for the cells) and are sent in full next time.
struct TerminalView {
  int width = 0;
  int height = 0;
  bool drawn = false;
  Grid cells{};
  int border = -1;
  // The terminal's cursor, from 0; -1 when unknown.
  int cursor_x = -1;
  int cursor_y = -1;
  int cursor_shown = -1;
  // The pen: colours 0-15, blink 0/1, line-drawing set 0/1.
  int foreground = -1;
  int background = -1;
  int blink = -1;
  int line_drawing = -1;
  // The terminal is too small and shows the message saying so.
  bool message_shown = false;
};

// A terminal of `width` x `height` whose contents are unknown.
TerminalView UnknownView(int width, int height);

// Where the 80x25 screen stands on a larger terminal: centred, the border
// colour all around it, as a monitor shows its border.
int ScreenLeft(const TerminalView& view);
int ScreenTop(const TerminalView& view);

// Appends to `out` the bytes that turn what the terminal shows (`view`) into
// `frame`, and updates `view` to match. Sends only what changed: nothing for
// an unchanged frame, no cursor movement where writing leaves the cursor, no
// colour already in effect. A terminal smaller than 80x25 gets a message
// instead.
void Render(const RenderStyle& style,
            const Frame& frame,
            TerminalView& view,
            std::string& out);

// The xterm-256 colour nearest to text colour `colour`, from the 6x6x6 cube
// and the grey ramp (16-255), which do not follow the terminal's theme.
int Nearest256(int colour);

}  // namespace qw
