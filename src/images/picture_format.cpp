/*
 * Turns the text of a picture into a grid of character codes and colour attributes, in one pass
 * over its lines. A section heading decides how the lines after it are read: palette entries fill
 * a table of attributes, cell rows write codes, and colour rows look their letters up in that
 * table. Palette letters must therefore be defined before the first colour row that uses them. The
 * first fault ends the parse with no grid and a reason that carries the line number.
 */
#include "images/picture_format.h"

#include <array>
#include <charconv>
#include <vector>

#include "platform/cp437.h"

namespace qw::images {
namespace {

// What is trimmed from around a text: blanks, tabs and a line's CR.
constexpr std::string_view kBlanks = " \t\r";

// Trimming before each word means a run of blanks never yields an empty word. The words are views
// into `text`, so they last only as long as its characters do.
std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  while (!(text = Trim(text, kBlanks)).empty()) {
    const std::size_t end = text.find_first_of(" \t");
    words.push_back(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end);
  }
  return words;
}

// The whole word must be a number from 0 to `highest`: "7x" fails because parsing stops before the
// end, and an overflowing number fails through `fault`.
std::optional<int> Number(std::string_view word, int highest) {
  int value = 0;
  const auto [end, fault] =
      std::from_chars(word.data(), word.data() + word.size(), value);
  if (fault != std::errc() || end != word.data() + word.size() || value < 0 ||
      value > highest) {
    return std::nullopt;
  }
  return value;
}

// "F on B" or "F on B blink" as an attribute.
std::optional<std::uint8_t> Colour(std::string_view text) {
  const std::vector<std::string_view> words = Words(text);
  if (words.size() < 3 || words.size() > 4 || words[1] != "on" ||
      (words.size() == 4 && words[3] != "blink")) {
    return std::nullopt;
  }
  const std::optional<int> foreground = Number(words[0], 15);
  const std::optional<int> background = Number(words[2], 7);
  if (!foreground || !background) {
    return std::nullopt;
  }
  // Foreground 16-31 is the blinking form.
  return MakeAttribute(*foreground + (words.size() == 4 ? 16 : 0), *background);
}

// The inside of a "|...|" row, or nothing when the line is not one.
std::optional<std::string_view> RowInside(std::string_view line) {
  // Only what lies outside the bars is trimmed, so blanks inside the row survive. The length test
  // keeps a lone "|" from serving as both bars.
  line = Trim(line, kBlanks);
  if (line.size() < 2 || line.front() != '|' || line.back() != '|') {
    return std::nullopt;
  }
  return line.substr(1, line.size() - 2);
}

enum class Section { kNone, kPalette, kCells, kColours };

}  // namespace

std::optional<Grid> ParsePicture(std::string_view text, std::string& error) {
  // Indexed by the letter's 7-bit code; an empty entry marks a letter not yet defined.
  std::array<std::optional<std::uint8_t>, 128> palette{};
  Grid grid{};
  Section section = Section::kNone;
  int cell_rows = 0;
  int colour_rows = 0;
  int line_number = 0;
  const auto fail = [&](const std::string& reason) {
    error = "line " + std::to_string(line_number) + ": " + reason;
    return std::nullopt;
  };

  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    // A last line without a newline takes the rest of the text; `end + 1` would wrap to 0 there
    // and the loop would never finish.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ++line_number;

    const std::string_view trimmed = Trim(line, kBlanks);
    if (trimmed.empty() || trimmed.front() == '#') {
      continue;
    }
    // A heading may come again: the row counts are not reset, so its rows carry on where that
    // section stopped.
    if (trimmed == "palette" || trimmed == "cells" || trimmed == "colours") {
      section = trimmed == "palette" ? Section::kPalette
                : trimmed == "cells" ? Section::kCells
                                     : Section::kColours;
      continue;
    }
    switch (section) {
      case Section::kNone:
        return fail("expected \"palette\", \"cells\" or \"colours\"");
      case Section::kPalette: {
        const std::string_view entry = trimmed.substr(0, trimmed.find('#'));
        const std::size_t equals = entry.find('=');
        const std::string_view letter =
            Trim(entry.substr(0, equals == std::string_view::npos ? 0 : equals),
                 kBlanks);
        if (equals == std::string_view::npos || letter.size() != 1 ||
            static_cast<unsigned char>(letter[0]) > 127) {
          return fail("a palette entry is one letter, \"=\" and a colour");
        }
        const std::optional<std::uint8_t> colour =
            Colour(entry.substr(equals + 1));
        if (!colour) {
          return fail("a colour is \"F on B\" or \"F on B blink\"");
        }
        palette[static_cast<unsigned char>(letter[0])] = colour;
        break;
      }
      case Section::kCells: {
        const std::optional<std::string_view> inside = RowInside(line);
        if (!inside || cell_rows == kRows) {
          return fail("expected at most 25 rows of cells between bars");
        }
        std::string_view rest = *inside;
        int column = 0;
        while (!rest.empty()) {
          char32_t character = 0;
          rest.remove_prefix(DecodeUtf8(rest, character));
          const int code = UnicodeToCp437(character);
          // Tested before the write, so an 81st character cannot spill into the next row.
          if (code < 0 || column == kColumns) {
            return fail(code < 0 ? "a character outside code page 437"
                                 : "a row of more than 80 cells");
          }
          grid[cell_rows * kColumns + column++].code =
              static_cast<std::uint8_t>(code);
        }
        if (column != kColumns) {
          return fail("a row of fewer than 80 cells");
        }
        ++cell_rows;
        break;
      }
      case Section::kColours: {
        const std::optional<std::string_view> inside = RowInside(line);
        if (!inside || colour_rows == kRows) {
          return fail("expected at most 25 rows of colours between bars");
        }
        if (inside->size() != kColumns) {
          return fail("a row of colours is 80 palette letters");
        }
        for (int column = 0; column < kColumns; ++column) {
          const auto letter = static_cast<unsigned char>((*inside)[column]);
          // The range test comes first because it guards the palette index.
          if (letter > 127 || !palette[letter]) {
            return fail("a letter that the palette does not define");
          }
          grid[colour_rows * kColumns + column].attribute = *palette[letter];
        }
        ++colour_rows;
        break;
      }
    }
  }
  // Too many rows were refused above, so this catches missing ones; the line reported is the
  // text's last.
  if (cell_rows != kRows || colour_rows != kRows) {
    return fail("a picture has 25 rows of cells and 25 rows of colours");
  }
  return grid;
}

}  // namespace qw::images
