// The console font reader on small planted fonts, PSF1 and PSF2, whole and
// damaged, and the font the window draws with.
#include "platform/pc/psf_font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/pc/pc_font.h"
#include "support/case_names.h"

namespace qw {
namespace {

using testing::CaseName;
using testing::PrintTo;
using Bytes = std::vector<std::uint8_t>;

void Le32(Bytes& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) {
    out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
  }
}

// A PSF1 font of 256 8x16 glyphs, glyph g filled with the byte g, glyph g
// drawing character `first + g`.
Bytes Psf1(char32_t first) {
  Bytes out = {0x36, 0x04, 0x02, 16};
  for (int glyph = 0; glyph < 256; ++glyph) {
    out.insert(out.end(), 16, static_cast<std::uint8_t>(glyph));
  }
  for (int glyph = 0; glyph < 256; ++glyph) {
    const char32_t character = first + static_cast<char32_t>(glyph);
    out.push_back(static_cast<std::uint8_t>(character));
    out.push_back(static_cast<std::uint8_t>(character >> 8));
    out.push_back(0xFF);
    out.push_back(0xFF);
  }
  return out;
}

// A PSF2 font of `count` glyphs of `width` x `height`, glyph g filled with
// the byte g + 1, drawing the code page 437 characters of codes g and, for
// glyph 0, a sequence after 0xFE that must not count.
Bytes Psf2(std::uint32_t count, std::uint32_t width, std::uint32_t height) {
  Bytes out = {0x72, 0xB5, 0x4A, 0x86};
  const std::uint32_t size = height * ((width + 7) / 8);
  Le32(out, 0);
  Le32(out, 32);
  Le32(out, 1);
  Le32(out, count);
  Le32(out, size);
  Le32(out, height);
  Le32(out, width);
  for (std::uint32_t glyph = 0; glyph < count; ++glyph) {
    out.insert(out.end(), size, static_cast<std::uint8_t>(glyph + 1));
  }
  for (std::uint32_t glyph = 0; glyph < count; ++glyph) {
    std::string utf8;
    AppendUtf8(utf8, Cp437ToUnicode(static_cast<unsigned char>(glyph)));
    if (glyph == 0) {
      utf8 += "\xFE";
      AppendUtf8(utf8, U'A');
    }
    out.insert(out.end(), utf8.begin(), utf8.end());
    out.push_back(0xFF);
  }
  return out;
}

TEST(PsfFont, APsf1FontReadsWithItsTable) {
  std::string error;
  const auto font = ReadPsf(Psf1(0x100), error);
  ASSERT_TRUE(font) << error;
  EXPECT_EQ(font->width, 8);
  EXPECT_EQ(font->height, 16);
  ASSERT_EQ(font->glyphs.size(), 256U);
  EXPECT_EQ(font->glyphs[7], Bytes(16, 7));
  ASSERT_EQ(font->characters.size(), 256U);
  EXPECT_EQ(font->characters[7], std::make_pair(char32_t{0x107}, 7));
}

TEST(PsfFont, APsf2FontReadsAndSkipsSequences) {
  std::string error;
  const auto font = ReadPsf(Psf2(256, 8, 16), error);
  ASSERT_TRUE(font) << error;
  EXPECT_EQ(font->glyphs[65], Bytes(16, 66));
  // Glyph 0's sequence names no character of its own: 'A' is glyph 65's.
  const auto a =
      std::find_if(font->characters.begin(), font->characters.end(),
                   [](const auto& entry) { return entry.first == U'A'; });
  ASSERT_NE(a, font->characters.end());
  EXPECT_EQ(a->second, 65);
  EXPECT_EQ(
      std::count_if(font->characters.begin(), font->characters.end(),
                    [](const auto& entry) { return entry.first == U'A'; }),
      1);
}

struct DamagedCase {
  const char* name;
  Bytes bytes;
  const char* error;
};

Bytes Cut(Bytes bytes, std::size_t size) {
  bytes.resize(size);
  return bytes;
}

Bytes WithByte(Bytes bytes, std::size_t at, std::uint8_t value) {
  bytes[at] = value;
  return bytes;
}

class DamagedFont : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedFont, IsRefusedWithTheReason) {
  std::string error;
  EXPECT_FALSE(ReadPsf(GetParam().bytes, error));
  EXPECT_EQ(error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    PsfFont,
    DamagedFont,
    ::testing::Values(
        DamagedCase{"Empty", {}, "not a PC screen font (PSF1 or PSF2)"},
        DamagedCase{"OtherFile", Bytes{'G', 'I', 'F', '8', '9', 'a'},
                    "not a PC screen font (PSF1 or PSF2)"},
        DamagedCase{"Psf1HeaderCut", Cut(Psf1(0), 3),
                    "the font's header is cut short"},
        DamagedCase{"Psf1GlyphsCut", Cut(Psf1(0), 4 + 100 * 16),
                    "the font's glyphs are cut short"},
        DamagedCase{"Psf1TableCut", Cut(Psf1(0), 4 + 256 * 16 + 10),
                    "the font's Unicode table is cut short"},
        DamagedCase{"Psf1WithoutTable", WithByte(Psf1(0), 2, 0),
                    "the font has no Unicode table"},
        DamagedCase{"Psf1NoHeight", WithByte(Psf1(0), 3, 0),
                    "the font's glyphs have no height"},
        DamagedCase{"Psf2HeaderCut", Cut(Psf2(256, 8, 16), 20),
                    "the font's header is cut short"},
        DamagedCase{"Psf2GlyphsCut", Cut(Psf2(256, 8, 16), 32 + 16 * 10),
                    "the font's glyphs are cut short"},
        DamagedCase{"Psf2TableCut", Cut(Psf2(256, 8, 16), 32 + 16 * 256 + 5),
                    "the font's Unicode table is cut short"},
        DamagedCase{"Psf2WithoutTable", WithByte(Psf2(256, 8, 16), 12, 0),
                    "the font has no Unicode table"},
        // A count of four thousand million glyphs must not be believed.
        DamagedCase{"Psf2HugeCount", WithByte(Psf2(256, 8, 16), 19, 0xFF),
                    "the font's header is damaged"},
        DamagedCase{"Psf2SizeNotItsGlyphs", WithByte(Psf2(256, 8, 16), 20, 17),
                    "the font's header is damaged"},
        DamagedCase{"Psf2NoWidth", WithByte(Psf2(256, 8, 16), 28, 0),
                    "the font's header is damaged"}),
    CaseName());

TEST(PsfFont, EveryCodeTakesItsGlyphFromTheFirstFontThatDrawsIt) {
  std::string error;
  // The first font draws code page 437's characters 0-127 only.
  PsfFont low = *ReadPsf(Psf2(128, 8, 16), error);
  const PsfFont all = *ReadPsf(Psf2(256, 8, 16), error);
  for (auto& glyph : low.glyphs) {
    std::fill(glyph.begin(), glyph.end(), std::uint8_t{0xAA});
  }
  const std::vector<PsfFont> fonts = {low, all};
  const auto table = BuildCp437Font(fonts, error);
  ASSERT_TRUE(table) << error;
  EXPECT_EQ((*table)['A'][0], 0xAA);
  EXPECT_EQ((*table)[200][0], 201);
  // Code 0 and the no-break space are blank whatever the fonts hold.
  EXPECT_EQ((*table)[0], Glyph8x16{});
  EXPECT_EQ((*table)[255], Glyph8x16{});
}

TEST(PsfFont, CodesNoFontDrawsAreNamed) {
  std::string error;
  const std::vector<PsfFont> fonts = {*ReadPsf(Psf2(250, 8, 16), error),
                                      // Not 8x16: not used at all.
                                      *ReadPsf(Psf2(256, 8, 14), error)};
  EXPECT_FALSE(BuildCp437Font(fonts, error));
  EXPECT_EQ(error, "no 8x16 glyph for code page 437 codes 250 251 252 253 254");
}

TEST(PsfFont, ThePointersMayBeDrawnAsTheTriangles) {
  std::string error;
  PsfFont font = *ReadPsf(Psf2(256, 8, 16), error);
  for (auto& [character, glyph] : font.characters) {
    if (character == 0x25BA) {
      character = 0x25B6;
    } else if (character == 0x25C4) {
      character = 0x25C0;
    }
  }
  const std::vector<PsfFont> fonts = {font};
  const auto table = BuildCp437Font(fonts, error);
  ASSERT_TRUE(table) << error;
  EXPECT_EQ((*table)[16][0], 17);
  EXPECT_EQ((*table)[17][0], 18);
}

// The window's own font: every code but the blanks has ink, and the block
// characters are the shapes every PC font gives them.
TEST(PcFont, EveryCodeHasItsGlyph) {
  for (int code = 0; code < 256; ++code) {
    const Glyph8x16& glyph = kPcFont[static_cast<std::size_t>(code)];
    const bool blank = std::all_of(glyph.begin(), glyph.end(),
                                   [](std::uint8_t row) { return row == 0; });
    EXPECT_EQ(blank, code == 0 || code == ' ' || code == 255) << code;
  }
  for (int row = 0; row < 16; ++row) {
    EXPECT_EQ(kPcFont[219][static_cast<std::size_t>(row)], 0xFF);
    EXPECT_EQ(kPcFont[220][static_cast<std::size_t>(row)], row < 8 ? 0 : 0xFF);
    EXPECT_EQ(kPcFont[221][static_cast<std::size_t>(row)], 0xF0);
    EXPECT_EQ(kPcFont[196][static_cast<std::size_t>(row)], row == 7 ? 0xFF : 0);
  }
}

}  // namespace
}  // namespace qw
