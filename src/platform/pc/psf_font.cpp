/*
 * Turns PC screen font files, in two formats, into glyph bitmaps with a list of character and
 * glyph number pairs, and picks from such fonts one 8x16 glyph for each code page 437 code.
 * ReadPsf tells the formats apart by their first bytes, checks the header, copies the bitmaps,
 * then walks the Unicode table that follows them. BuildCp437Font searches the resulting pairs,
 * with earlier fonts taking precedence. Both return nothing on failure and put the reason in the
 * error string, which success leaves untouched.
 */
#include "platform/pc/psf_font.h"

#include "platform/cp437.h"

namespace qw {
namespace {

constexpr std::uint8_t kPsf1Magic[] = {0x36, 0x04};
constexpr std::uint8_t kPsf2Magic[] = {0x72, 0xB5, 0x4A, 0x86};
constexpr std::uint8_t kPsf1Has512 = 0x01;
constexpr std::uint8_t kPsf1HasTable = 0x02;
constexpr std::uint32_t kPsf2HasTable = 0x01;
// Glyph counts and sizes past these are no console font: a damaged header
// must not make the reader allocate gigabytes.
constexpr std::uint32_t kMostGlyphs = 65536;
constexpr std::uint32_t kMostPixels = 64;

// Characters that console fonts draw under a neighbour's name: the PC's
// pointers as the geometric triangles.
constexpr std::pair<char32_t, char32_t> kAlternatives[] = {
    {0x25BA, 0x25B6},  // right-pointing pointer, triangle
    {0x25C4, 0x25C0},  // left-pointing pointer, triangle
};

// The caller must have checked that four bytes exist from `at`. Widening before the shift keeps a
// top byte of 0x80 or more out of the sign bit of an int.
std::uint32_t Le32(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint32_t>(bytes[at]) |
         static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
         static_cast<std::uint32_t>(bytes[at + 2]) << 16 |
         static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

bool StartsWith(std::span<const std::uint8_t> bytes,
                std::span<const std::uint8_t> magic) {
  return bytes.size() >= magic.size() &&
         std::equal(magic.begin(), magic.end(), bytes.begin());
}

// The glyphs of `count` bitmaps of `size` bytes from `at`; false when the
// file is shorter.
bool ReadGlyphs(std::span<const std::uint8_t> bytes,
                std::size_t at,
                std::size_t count,
                std::size_t size,
                PsfFont& font) {
  // Dividing the bytes left avoids a product that could overflow, and the first test keeps the
  // subtraction from wrapping. With 4100 bytes, `at` 4 and size 16, 4096 / 16 leaves room for 256
  // glyphs, so a count of 512 fails. `size` must not be zero.
  if (at > bytes.size() || (bytes.size() - at) / size < count) {
    return false;
  }
  for (std::size_t i = 0; i < count; ++i) {
    const auto first =
        bytes.begin() + static_cast<std::ptrdiff_t>(at + i * size);
    // Appending in file order makes a glyph's index here the number that the character pairs refer
    // to.
    font.glyphs.emplace_back(first, first + static_cast<std::ptrdiff_t>(size));
  }
  return true;
}

}  // namespace

std::optional<PsfFont> ReadPsf(std::span<const std::uint8_t> bytes,
                               std::string& error) {
  PsfFont font;
  std::size_t table = 0;
  if (StartsWith(bytes, kPsf1Magic)) {
    if (bytes.size() < 4) {
      error = "the font's header is cut short";
      return std::nullopt;
    }
    const std::uint8_t mode = bytes[2];
    font.width = 8;
    font.height = bytes[3];
    font.bytes_per_row = 1;
    const std::size_t count = (mode & kPsf1Has512) != 0 ? 512 : 256;
    // A zero height has to be refused before ReadGlyphs divides by the glyph size.
    if (font.height == 0 || (mode & kPsf1HasTable) == 0) {
      error = font.height == 0 ? "the font's glyphs have no height"
                               : "the font has no Unicode table";
      return std::nullopt;
    }
    if (!ReadGlyphs(bytes, 4, count, static_cast<std::size_t>(font.height),
                    font)) {
      error = "the font's glyphs are cut short";
      return std::nullopt;
    }
    table = 4 + count * static_cast<std::size_t>(font.height);
    // Each glyph's characters as 16-bit values, ended by 0xFFFF; 0xFFFE
    // starts sequences (combining forms), which a text screen never needs.
    for (std::size_t glyph = 0; glyph < count; ++glyph) {
      // A sequence lasts to the end of its glyph's entry; its values are still read, so that the
      // next glyph starts at the right place.
      bool in_sequence = false;
      for (;;) {
        if (table + 2 > bytes.size()) {
          error = "the font's Unicode table is cut short";
          return std::nullopt;
        }
        // Low byte first: 0xBA, 0x25 gives 0x25BA.
        const char32_t value = bytes[table] | bytes[table + 1] << 8;
        table += 2;
        if (value == 0xFFFF) {
          break;
        }
        if (value == 0xFFFE) {
          in_sequence = true;
        } else if (!in_sequence) {
          font.characters.emplace_back(value, static_cast<int>(glyph));
        }
      }
    }
    return font;
  }
  if (!StartsWith(bytes, kPsf2Magic)) {
    error = "not a PC screen font (PSF1 or PSF2)";
    return std::nullopt;
  }
  if (bytes.size() < 32) {
    error = "the font's header is cut short";
    return std::nullopt;
  }
  const std::uint32_t header_size = Le32(bytes, 8);
  const std::uint32_t flags = Le32(bytes, 12);
  const std::uint32_t count = Le32(bytes, 16);
  const std::uint32_t glyph_size = Le32(bytes, 20);
  const std::uint32_t height = Le32(bytes, 24);
  const std::uint32_t width = Le32(bytes, 28);
  // Rows are padded to whole bytes, so 8x16 needs 16 bytes a glyph and 9x16 needs 32. The limits
  // are tested first, which keeps this arithmetic from overflowing.
  if (width == 0 || height == 0 || width > kMostPixels ||
      height > kMostPixels || count == 0 || count > kMostGlyphs ||
      glyph_size != height * ((width + 7) / 8)) {
    error = "the font's header is damaged";
    return std::nullopt;
  }
  if ((flags & kPsf2HasTable) == 0) {
    error = "the font has no Unicode table";
    return std::nullopt;
  }
  font.width = static_cast<int>(width);
  font.height = static_cast<int>(height);
  font.bytes_per_row = static_cast<int>((width + 7) / 8);
  if (!ReadGlyphs(bytes, header_size, count, glyph_size, font)) {
    error = "the font's glyphs are cut short";
    return std::nullopt;
  }
  // The glyphs start at the header size the file states, which need not be 32, and the table
  // follows the last of them.
  table = header_size + static_cast<std::size_t>(count) * glyph_size;
  // Each glyph's characters in UTF-8, ended by 0xFF; 0xFE starts sequences.
  for (std::uint32_t glyph = 0; glyph < count; ++glyph) {
    bool in_sequence = false;
    for (;;) {
      if (table >= bytes.size()) {
        error = "the font's Unicode table is cut short";
        return std::nullopt;
      }
      // Neither 0xFF nor 0xFE can occur in UTF-8, so both can be tested before decoding.
      if (bytes[table] == 0xFF) {
        ++table;
        break;
      }
      if (bytes[table] == 0xFE) {
        in_sequence = true;
        ++table;
        continue;
      }
      char32_t character = 0;
      const std::string_view rest(
          reinterpret_cast<const char*>(bytes.data()) + table,
          bytes.size() - table);
      table += static_cast<std::size_t>(DecodeUtf8(rest, character));
      // U+FFFD is Unicode's replacement character; no glyph is listed under it.
      if (!in_sequence && character != 0xFFFD) {
        font.characters.emplace_back(character, static_cast<int>(glyph));
      }
    }
  }
  return font;
}

std::optional<Cp437Font> BuildCp437Font(std::span<const PsfFont> fonts,
                                        std::string& error) {
  // Starts zeroed, so the codes skipped as blank keep an empty glyph.
  Cp437Font result{};
  std::string missing;
  for (int code = 0; code < 256; ++code) {
    const char32_t character = Cp437ToUnicode(static_cast<unsigned char>(code));
    if (code == 0 || character == 0x00A0) {
      continue;  // blank
    }
    char32_t alternative = character;
    for (const auto& [name, other] : kAlternatives) {
      alternative = name == character ? other : alternative;
    }
    const std::vector<std::uint8_t>* found = nullptr;
    for (const PsfFont& font : fonts) {
      // Fonts of another size are passed over without an error. The size also guarantees the 16
      // bytes copied below.
      if (font.width != 8 || font.height != 16) {
        continue;
      }
      // Within a font the character's own name is tried before its alternative, yet an earlier
      // font's alternative still beats a later font's exact match.
      for (const char32_t wanted : {character, alternative}) {
        for (const auto& [drawn, glyph] : font.characters) {
          if (found == nullptr && drawn == wanted) {
            found = &font.glyphs[static_cast<std::size_t>(glyph)];
          }
        }
      }
      if (found != nullptr) {
        break;
      }
    }
    if (found == nullptr) {
      // Collects every missing code, so one message names them all.
      missing += (missing.empty() ? "" : " ") + std::to_string(code);
      continue;
    }
    std::copy(found->begin(), found->end(),
              result[static_cast<std::size_t>(code)].begin());
  }
  if (!missing.empty()) {
    error = "no 8x16 glyph for code page 437 codes " + missing;
    return std::nullopt;
  }
  return result;
}

}  // namespace qw
