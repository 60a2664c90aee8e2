#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace qw {

// A console font in the PC screen font format (PSF1 or PSF2), as the Linux
// console loads it: glyph bitmaps, one bit a pixel, rows padded to whole
// bytes, and the Unicode characters each glyph draws.
struct PsfFont {
  int width = 0;
  int height = 0;
  int bytes_per_row = 0;
  std::vector<std::vector<std::uint8_t>> glyphs;
  // (character, glyph index), in the font's order.
  std::vector<std::pair<char32_t, int>> characters;
};

// Reads an uncompressed PSF1 or PSF2 font with a Unicode table. Returns
// nothing, and why in `error`, for a file that is not one or is cut short.
std::optional<PsfFont> ReadPsf(std::span<const std::uint8_t> bytes,
                               std::string& error);

// The 8x16 glyphs of the 256 code page 437 codes: a byte a row, the top row
// first, the leftmost pixel in the high bit.
using Glyph8x16 = std::array<std::uint8_t, 16>;
using Cp437Font = std::array<Glyph8x16, 256>;

// Each code's glyph from the first font of `fonts` that draws the code's
// character (code 0 and the no-break space blank). Returns nothing, with the
// codes no font draws in `error`, unless every code has a glyph: a screen
// with holes in it would hide what a program shows.
std::optional<Cp437Font> BuildCp437Font(std::span<const PsfFont> fonts,
                                        std::string& error);

}  // namespace qw
