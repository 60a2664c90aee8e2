#pragma once

#include "platform/pc/psf_font.h"

namespace qw {

// The PC text screen's 8x16 font, every code page 437 code, made at build
// time from the console fonts (see CMakeLists.txt), so the window needs no
// font file at run time.
extern const Cp437Font kPcFont;

}  // namespace qw
