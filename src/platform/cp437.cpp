/*
 * Converts between UTF-8 text and code page 437 bytes, with one 256-entry table as the source of
 * both directions. Going to UTF-8, a code indexes the table and the character found is encoded.
 * Going back, a character is decoded from the front of the text and looked up in a map built from
 * the same table on first use. Codes survive a trip to UTF-8 and back, but control characters do
 * not survive the opposite trip: a line feed becomes code 10, which comes back as the glyph
 * U+25D9.
 */
#include "platform/cp437.h"

#include <array>
#include <unordered_map>

namespace qw {
namespace {

// Code page 437 as the colour text screen draws it: codes 1-31 and 127 are
// the glyphs the screen shows for them, 255 is the no-break space. Eight
// codes to a row, so that a code is easy to find.
// clang-format off
constexpr std::array<char32_t, 256> kTable = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};
// clang-format on

const std::unordered_map<char32_t, int>& ReverseTable() {
  // Built once, on the first call, and deliberately never freed, so lookups still work while other
  // static objects are being destroyed at exit.
  static const auto* const reverse = [] {
    auto* map = new std::unordered_map<char32_t, int>;
    for (int code = 0; code < 256; ++code) {
      // emplace keeps an entry that is already there, so the table's own characters take
      // precedence over the aliases added below.
      map->emplace(kTable[code], code);
    }
    // Control characters pass through as their own codes.
    for (int code = 0; code < 32; ++code) {
      map->emplace(static_cast<char32_t>(code), code);
    }
    // Code 127 needs its own alias, since the table holds U+2302 there and the loop above stops at
    // 31.
    map->emplace(char32_t{0x7F}, 0x7F);
    // Look-alikes a keyboard or an editor produces for the same glyphs.
    map->emplace(char32_t{0x03B2}, 0xE1);  // Greek beta for sharp s
    map->emplace(char32_t{0x2126}, 0xEA);  // ohm sign for omega
    map->emplace(char32_t{0x2211}, 0xE4);  // n-ary sum for sigma
    map->emplace(char32_t{0x220A}, 0xEE);  // small element of for epsilon
    map->emplace(char32_t{0x2205}, 0xED);  // empty set for phi
    return map;
  }();
  return *reverse;
}

}  // namespace

char32_t Cp437ToUnicode(unsigned char code) {
  return kTable[code];
}

int UnicodeToCp437(char32_t character) {
  const auto& reverse = ReverseTable();
  auto found = reverse.find(character);
  // -1 marks a miss because 0 is itself a valid code.
  return found == reverse.end() ? -1 : found->second;
}

// The lead byte carries the top bits and each later byte six more: U+2500 becomes E2 94 80.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// C0 and C1 could only begin overlong forms, and F5 and above would pass U+10FFFF, so they give 0
// just as the continuation bytes 80 to BF do.
int Utf8Length(unsigned char lead) {
  if (lead < 0x80) {
    return 1;
  }
  if (lead >= 0xC2 && lead <= 0xDF) {
    return 2;
  }
  if (lead >= 0xE0 && lead <= 0xEF) {
    return 3;
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    return 4;
  }
  return 0;
}

// `text` must not be empty, as its first byte is read unchecked.
int DecodeUtf8(std::string_view text, char32_t& character) {
  // By length: the bits of the lead byte, and the least value that needs
  // that many bytes (a smaller one is an overlong form).
  static constexpr unsigned char kLeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
  static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  const auto byte = [&](std::size_t i) {
    return static_cast<unsigned char>(text[i]);
  };
  // Set first, so that every early return below reports the replacement character.
  character = 0xFFFD;
  const int length = Utf8Length(byte(0));
  if (length == 0 || static_cast<std::size_t>(length) > text.size()) {
    // Only one byte is given up, so decoding resumes at the very next one: E2 followed by "A"
    // yields U+FFFD and then "A".
    return 1;
  }
  char32_t value = byte(0) & kLeadBits[length];
  for (int i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) {
      return 1;
    }
    value = (value << 6) | (byte(i) & 0x3F);
  }
  if (value < kLeast[length] || (value >= 0xD800 && value <= 0xDFFF) ||
      value > 0x10FFFF) {
    return 1;
  }
  character = value;
  return length;
}

std::string ToCp437(std::string_view utf8) {
  std::string codes;
  // Each pass consumes at least one byte and adds exactly one code, so the result never outgrows
  // the input.
  codes.reserve(utf8.size());
  while (!utf8.empty()) {
    char32_t character;
    const int length = DecodeUtf8(utf8, character);
    utf8.remove_prefix(length);
    const int code = UnicodeToCp437(character);
    codes += static_cast<char>(code < 0 ? '?' : code);
  }
  return codes;
}

std::string FromCp437(std::string_view codes) {
  std::string utf8;
  for (char code : codes) {
    // Without the cast, codes 128 to 255 would be negative indexes where char is signed.
    AppendUtf8(utf8, kTable[static_cast<unsigned char>(code)]);
  }
  return utf8;
}

std::string Chr(int code) {
  std::string utf8;
  // The mask keeps the index inside the table: 256 wraps to 0 and -1 to 255.
  AppendUtf8(utf8, kTable[code & 0xFF]);
  return utf8;
}

// `blanks` is a set of single bytes, not a string to match whole. The result points into `text`,
// so it is valid only as long as those characters are.
std::string_view Trim(std::string_view text, std::string_view blanks) {
  const std::size_t first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) {
    return {};
  }
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

}  // namespace qw
