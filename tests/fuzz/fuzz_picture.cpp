// The picture format over any text: a picture parses, or the parser says
// which line is wrong; a picture that parses, written out again, parses as
// the same cells.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "images/picture_format.h"
#include "platform/cp437.h"

namespace {

// Palette letters that need no care in a palette entry or a colour row.
constexpr std::string_view kLetters =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
    "!\"$%&'()*+,-./:;<>?@[\\]^_`{}~";

// The picture's text, or nothing when it uses more colours than there are
// letters above.
std::optional<std::string> Write(const qw::Grid& grid) {
  std::array<int, 256> letter_of{};
  letter_of.fill(-1);
  std::string text = "palette\n";
  std::size_t used = 0;
  for (const qw::Cell& cell : grid) {
    if (letter_of[cell.attribute] >= 0) {
      continue;
    }
    if (used == kLetters.size()) {
      return std::nullopt;
    }
    letter_of[cell.attribute] = static_cast<int>(used);
    const int foreground = cell.attribute & 15;
    const int background = (cell.attribute >> 4) & 7;
    text += std::string(1, kLetters[used++]) + " = " +
            std::to_string(foreground) + " on " + std::to_string(background) +
            ((cell.attribute & 0x80) != 0 ? " blink\n" : "\n");
  }
  text += "cells\n";
  for (int row = 0; row < qw::kRows; ++row) {
    std::string codes;
    for (int column = 0; column < qw::kColumns; ++column) {
      codes += static_cast<char>(grid[row * qw::kColumns + column].code);
    }
    text += "|" + qw::FromCp437(codes) + "|\n";
  }
  text += "colours\n";
  for (int row = 0; row < qw::kRows; ++row) {
    text += "|";
    for (int column = 0; column < qw::kColumns; ++column) {
      text += kLetters[letter_of[grid[row * qw::kColumns + column].attribute]];
    }
    text += "|\n";
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const std::optional<qw::Grid> grid = qw::images::ParsePicture(text, error);
  if (!grid) {
    FUZZ_CHECK(error.starts_with("line "));
    return 0;
  }
  const std::optional<std::string> written = Write(*grid);
  if (!written) {
    return 0;
  }
  std::string second_error;
  const std::optional<qw::Grid> again =
      qw::images::ParsePicture(*written, second_error);
  FUZZ_CHECK(again.has_value());
  FUZZ_CHECK(*again == *grid);
  return 0;
}
