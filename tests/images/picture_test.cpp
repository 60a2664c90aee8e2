// The two course pictures against what the course programs print over them,
// and the picture file format.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "images/image_service.h"
#include "images/picture_format.h"
#include "platform/cp437.h"

namespace qw::images {
namespace {

const Cell& At(const Grid& grid, int row, int column) {
  return grid[(row - 1) * kColumns + (column - 1)];
}

std::string Text(const Grid& grid, int row, int column, int length) {
  std::string codes;
  for (int i = 0; i < length; ++i) {
    codes += static_cast<char>(At(grid, row, column + i).code);
  }
  return FromCp437(codes);
}

bool Blank(const Grid& grid, int row, int column) {
  return At(grid, row, column).code == ' ';
}

// A cell's colour as "fg on bg", so that a wrong one reads in the message.
std::string Colour(const Grid& grid, int row, int column) {
  const std::uint8_t attribute = At(grid, row, column).attribute;
  return std::to_string(Foreground(attribute)) + " on " +
         std::to_string(Background(attribute)) +
         (Blinks(attribute) ? " blink" : "");
}

TEST(PicturesTest, EveryPictureFileParses) {
  const std::vector<std::string_view> names = PictureNames();
  EXPECT_NE(std::find(names.begin(), names.end(), kKeyboardPicture),
            names.end());
  EXPECT_NE(std::find(names.begin(), names.end(), kCourseMenuPicture),
            names.end());
  EXPECT_NE(std::find(names.begin(), names.end(), kCertificatePicture),
            names.end());
  for (std::string_view name : names) {
    EXPECT_TRUE(Picture(name).has_value()) << name;
  }
}

TEST(KeyboardPictureTest, LegendTableCoversEveryKeyTheLessonsMark) {
  std::set<char> expected = {';', ',', '.', '\''};
  for (char c = 'A'; c <= 'Z'; ++c) {
    expected.insert(c);
  }
  for (char c = '0'; c <= '9'; ++c) {
    expected.insert(c);
  }
  std::set<char> listed;
  std::set<std::pair<int, int>> places;
  for (const KeyLegend& key : KeyboardLegends()) {
    EXPECT_TRUE(listed.insert(key.legend).second) << "twice: " << key.legend;
    EXPECT_TRUE(places.insert({key.row, key.column}).second)
        << "shared place: " << key.legend;
  }
  EXPECT_EQ(listed, expected);
}

// A lesson writes blank, key, blank from column - 1 in 0 on 7 and restores
// the key by writing the same in 7 on 0: the picture must hold exactly that.
TEST(KeyboardPictureTest, EachLegendStandsAloneAtItsPlace) {
  const Grid grid = Picture(kKeyboardPicture).value();
  for (const KeyLegend& key : KeyboardLegends()) {
    SCOPED_TRACE(std::string("legend ") + key.legend);
    ASSERT_GE(key.row, 2);
    ASSERT_LE(key.row, 15);
    ASSERT_GE(key.column, 2);
    ASSERT_LE(key.column, kColumns - 1);
    const std::string alone = {' ', key.legend, ' '};
    EXPECT_EQ(Text(grid, key.row, key.column - 1, 3), alone);
    for (int column = key.column - 1; column <= key.column + 1; ++column) {
      EXPECT_EQ(Colour(grid, key.row, column), "7 on 0") << "column " << column;
    }
  }
}

TEST(KeyboardPictureTest, ShiftKeysCarryTheirArrowsWhereTheLessonMarksThem) {
  const Grid grid = Picture(kKeyboardPicture).value();
  for (int column : {5, 65}) {
    SCOPED_TRACE("column " + std::to_string(column));
    EXPECT_EQ(At(grid, 13, column).code, 24);  // the up-arrow
    EXPECT_TRUE(Blank(grid, 13, column - 1));
    EXPECT_TRUE(Blank(grid, 13, column + 1));
  }
}

TEST(KeyboardPictureTest, RowsOneAndSixteenOnAreFreeAndTheKeyboardIsDrawn) {
  const Grid grid = Picture(kKeyboardPicture).value();
  for (int row = 1; row <= kRows; ++row) {
    int drawn = 0;
    for (int column = 1; column <= kColumns; ++column) {
      drawn += Blank(grid, row, column) ? 0 : 1;
    }
    if (row == 1 || row >= 16) {
      EXPECT_EQ(drawn, 0) << "row " << row;
    } else if (row >= 3 && row <= 14) {
      EXPECT_GT(drawn, 40) << "row " << row;
    }
  }
}

constexpr const char* kMenuItems[] = {
    " Selection Page ",
    " Course Introduction and Objective ",
    " Unit 1: Home Row Position ",
    " Unit 2: Upper and Lower Rows ",
    " Unit 3: Numbers and Special Characters ",
    " Unit 4: Practice Exercises ",
    " Final Test ",
    " Quit Course ",
};

// The course menu re-prints an item in 11 on 0 when its bar moves on; the
// picture must look the same there.
TEST(CourseMenuPictureTest, ItemsStandAsTheMenuReprintsThem) {
  const Grid grid = Picture(kCourseMenuPicture).value();
  for (int item = 1; item <= 8; ++item) {
    const std::string text = kMenuItems[item - 1];
    const int row = 2 * item + 2;
    SCOPED_TRACE(text);
    EXPECT_EQ(Text(grid, row, 22, static_cast<int>(text.size())), text);
    for (int i = 0; i < static_cast<int>(text.size()); ++i) {
      EXPECT_EQ(Colour(grid, row, 22 + i), "11 on 0") << "column " << 22 + i;
    }
    EXPECT_TRUE(Blank(grid, row, 18)) << "the mark column";
  }
}

TEST(CourseMenuPictureTest, PlacesTheMenuPrintsOnAreFree) {
  const Grid grid = Picture(kCourseMenuPicture).value();
  for (int column = 1; column <= kColumns; ++column) {
    EXPECT_TRUE(Blank(grid, 1, column)) << "row 1, column " << column;
  }
  // "(Your place in the course" and "will not be saved)".
  for (int column = 37; column < 37 + 25; ++column) {
    EXPECT_TRUE(Blank(grid, 18, column)) << "row 18, column " << column;
  }
  for (int column = 38; column < 38 + 18; ++column) {
    EXPECT_TRUE(Blank(grid, 19, column)) << "row 19, column " << column;
  }
}

// FINAL writes the name on row 19, up to 70 characters with its middle at
// column 39, in the picture's own 14 on 1, and the after-test menu on row 25
// from column 7 to 74: those cells must be blank, and the name's cells in
// that colour so that the name reads as part of the certificate.
TEST(CertificatePictureTest, TheNameRowAndTheMenuRowAreFree) {
  const Grid grid = Picture(kCertificatePicture).value();
  for (int length = 1; length <= 70; ++length) {
    const int start = 39 - length / 2;
    for (int column = start; column < start + length; ++column) {
      ASSERT_TRUE(Blank(grid, 19, column))
          << "a name of " << length << " at column " << column;
      ASSERT_EQ(Colour(grid, 19, column), "14 on 1")
          << "a name of " << length << " at column " << column;
    }
  }
  for (int column = 7; column <= 74; ++column) {
    EXPECT_TRUE(Blank(grid, 25, column)) << "row 25, column " << column;
  }
}

TEST(CertificatePictureTest, IsFramedAndTitledOnBlue) {
  const Grid grid = Picture(kCertificatePicture).value();
  EXPECT_EQ(Text(grid, 2, 2, 1), "╔");
  EXPECT_EQ(Text(grid, 24, 79, 1), "╝");
  EXPECT_EQ(Text(grid, 19, 2, 1), "║");
  EXPECT_EQ(Text(grid, 19, 79, 1), "║");
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      ASSERT_EQ(Background(At(grid, row, column).attribute), 1)
          << row << ", " << column;
    }
  }
}

// A picture text: the palette, then `cells` and `colours` rows (each padded
// with the first character to 80 and repeated to 25 rows).
std::string PictureText(const std::string& palette,
                        const std::string& cells,
                        const std::string& colours,
                        int rows = kRows) {
  std::string text = "# a test picture\npalette\n" + palette + "\ncells\n";
  for (int row = 0; row < rows; ++row) {
    text += "|" + cells + "|\n";
  }
  text += "\ncolours\n";
  for (int row = 0; row < rows; ++row) {
    text += "|" + colours + "|\r\n";
  }
  return text;
}

TEST(PictureFormatTest, ReadsCharactersAsTheyLookAndColoursByLetter) {
  const std::string cells = "↑|╔" + std::string(77, ' ');
  const std::string colours = "ab" + std::string(78, 'a');
  std::string error;
  const std::optional<Grid> grid = ParsePicture(
      PictureText("a = 7 on 0   # blanks\nb = 14 on 1 blink", cells, colours),
      error);
  ASSERT_TRUE(grid.has_value()) << error;
  EXPECT_EQ(At(*grid, 25, 1), (Cell{24, MakeAttribute(7, 0)}));
  EXPECT_EQ(At(*grid, 25, 2), (Cell{'|', MakeAttribute(14 + 16, 1)}));
  EXPECT_EQ(At(*grid, 1, 3), (Cell{201, MakeAttribute(7, 0)}));
  EXPECT_EQ(At(*grid, 1, 80), (Cell{' ', MakeAttribute(7, 0)}));
}

TEST(PictureFormatTest, RefusesAMalformedPictureSayingWhere) {
  const std::string row(80, ' ');
  const std::string letters(80, 'a');
  const struct {
    const char* what;
    std::string text;
  } kCases[] = {
      {"a short row", PictureText("a = 7 on 0", std::string(79, ' '), letters)},
      {"a long row", PictureText("a = 7 on 0", row + " ", letters)},
      {"no code page 437 form",
       PictureText("a = 7 on 0", "☃" + row.substr(1), letters)},
      {"an undefined letter",
       PictureText("a = 7 on 0", row, "b" + letters.substr(1))},
      {"a foreground above 15", PictureText("a = 16 on 0", row, letters)},
      {"a background above 7", PictureText("a = 7 on 8", row, letters)},
      {"no \"on\"", PictureText("a = 7 0", row, letters)},
      {"24 rows", PictureText("a = 7 on 0", row, letters, 24)},
      {"26 rows", PictureText("a = 7 on 0", row, letters, 26)},
      {"a row without bars", "palette\na = 7 on 0\ncells\n" + row + "\n"},
      {"text before a section", "hello\n"},
  };
  for (const auto& bad : kCases) {
    std::string error;
    EXPECT_FALSE(ParsePicture(bad.text, error).has_value()) << bad.what;
    EXPECT_EQ(error.rfind("line ", 0), 0u) << bad.what << ": " << error;
  }
}

}  // namespace
}  // namespace qw::images
