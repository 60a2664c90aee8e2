#pragma once

#include <string>

#include "platform/terminal/renderer.h"

namespace qw {

// What the renderer and the set-up need to know of the terminal.
struct TerminalInfo {
  // Empty where the terminal can show the full screen; else why it cannot
  // (TERM unset, unknown to terminfo, or naming one that cannot place the
  // cursor), for the message that refuses to start.
  std::string not_full_screen;
  ColourDepth depth = ColourDepth::k8;
  bool utf8 = false;
  std::string enter_alternate_screen;
  std::string leave_alternate_screen;
  // Sent once so that the line-drawing set can be selected (some terminals).
  std::string enable_line_drawing;
  std::string enter_line_drawing;
  std::string leave_line_drawing;
};

// Reads the terminal's terminfo entry ($TERM), COLORTERM and the locale's
// character set; standard sequences stand in for what the entry lacks.
TerminalInfo QueryTerminal();

// How text written to an output stream (the report) may look: UTF-8 where
// the locale's character set is, colour only on a terminal, as wide as the
// terminal is (else COLUMNS, else 80; never fewer than 80).
struct TextOutput {
  bool utf8 = false;
  bool colour = false;
  int width = 80;  // columns
};
TextOutput QueryTextOutput(int output);
// Colour is for a terminal whose TERM is not "dumb", and never while
// NO_COLOR is set to anything but the empty text (either may be null).
bool ColourWanted(bool terminal, const char* no_color, const char* term);

// The colour depth from NO_COLOR and COLORTERM (either may be null) and
// terminfo's colour count: monochrome where NO_COLOR is set to anything but
// the empty text or the terminal has fewer than eight colours.
ColourDepth ChooseDepth(const char* no_color,
                        const char* colorterm,
                        int colours);

// Why a terminal cannot show the full screen, or "" when it can: `term` is
// TERM (may be null), `described` whether terminfo knows it and
// `addressable` whether its entry can place the cursor (cup).
std::string NotFullScreen(const char* term, bool described, bool addressable);

}  // namespace qw
