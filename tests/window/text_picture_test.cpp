// The window's picture of the text screen: pages of the programs drawn as
// pixels and compared with fixture images (tests/window/fixtures, gzipped
// PPM files, which any image viewer shows), and what a frame draws again.
#include "platform/pc/text_pixels.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "escape/escape.h"
#include "platform/palette.h"
#include "platform/pc/pc_font.h"
#include "rapido/rapido.h"
#include "support/case_names.h"
#include "support/program_test.h"
#include "syllabus/syllabus.h"
#include "unit2/unit2.h"

namespace qw {
namespace {

using testing::CaseName;
using testing::Outcome;
using testing::PrintTo;
using Pixels = std::vector<std::uint32_t>;

// A gzipped binary PPM of the 640x400 picture.
bool WritePicture(const std::string& path, const Pixels& pixels) {
  // The 9 asks zlib for its strongest compression.
  gzFile file = gzopen(path.c_str(), "wb9");
  if (file == nullptr) {
    return false;
  }
  std::string bytes = "P6\n640 400\n255\n";
  // A pixel is 0xRRGGBB and a PPM wants red, green, blue. Each cast keeps the low eight bits of
  // the shifted value, so 0x55FFAA is written as 55, FF, AA.
  for (const std::uint32_t rgb : pixels) {
    bytes += static_cast<char>(rgb >> 16);
    bytes += static_cast<char>(rgb >> 8);
    bytes += static_cast<char>(rgb);
  }
  const bool written =
      gzwrite(file, bytes.data(), static_cast<unsigned>(bytes.size())) ==
      static_cast<int>(bytes.size());
  // The file is closed before the result of the write is looked at, so the handle is released even
  // after a failed write. Closing also flushes what zlib still holds, so it can fail by itself.
  return gzclose(file) == Z_OK && written;
}

// The pixels of a picture WritePicture wrote; empty when it cannot be read.
Pixels ReadPicture(const std::string& path) {
  gzFile file = gzopen(path.c_str(), "rb");
  if (file == nullptr) {
    return {};
  }
  const std::string header = "P6\n640 400\n255\n";
  // Room for exactly one picture: the 15 bytes of the header and three for each pixel.
  std::string bytes(header.size() + 3 * kPictureWidth * kPictureHeight, '\0');
  const int read =
      gzread(file, bytes.data(), static_cast<unsigned>(bytes.size()));
  gzclose(file);
  // A short file, a read error and another size or format all end here, since both the length and
  // the header must match.
  if (read != static_cast<int>(bytes.size()) || !bytes.starts_with(header)) {
    return {};
  }
  Pixels pixels;
  for (std::size_t at = header.size(); at < bytes.size(); at += 3) {
    // Where char is signed, a byte of 0xFF would be -1 and would fill the colours above it with
    // ones; going through unsigned char prevents that.
    pixels.push_back(static_cast<std::uint32_t>(
        static_cast<unsigned char>(bytes[at]) << 16 |
        static_cast<unsigned char>(bytes[at + 1]) << 8 |
        static_cast<unsigned char>(bytes[at + 2])));
  }
  return pixels;
}

// The picture is new on each call, so its first Update draws the whole screen and nothing depends
// on an earlier frame.
Pixels Draw(const Screen& screen) {
  TextPicture picture(kPcFont);
  picture.Update({screen.cells(), screen.cursor_row(), screen.cursor_column(),
                  screen.cursor_visible()});
  return picture.pixels();
}

struct PageCase {
  const char* name;
  // Brings the harness's screen to the page; false when it is not there.
  std::function<bool(testing::ProgramHarness&)> reach;
};

// Stopping for a key shows that the program has finished drawing and has not ended; the text shows
// that it stopped on the right page.
bool CourseMenu(testing::ProgramHarness& h) {
  h.SetGuest("Guest");
  return h.Run(syllabus::Run).kind == Outcome::Kind::kWaitingForKey &&
         h.box.Shows("C O U R S E   M E N U");
}

bool Unit2Keyboard(testing::ProgramHarness& h) {
  h.SetEnrolled("Robin", 2);
  // The keys are queued before the run: choice 1 with Enter, then two spaces to move on to the
  // page wanted.
  h.box.Type("1\r  ");
  return h.Run(unit2::Run).kind == Outcome::Kind::kWaitingForKey &&
         h.box.Shows("The right hand upper row keys are highlighted above.");
}

bool EscapeMaze(testing::ProgramHarness& h) {
  // No instructions, the characters as they are, slow: the maze waits for
  // the spacebar.
  h.box.Type("n1\rs\r");
  return h.RunGame(escape::Run).kind == Outcome::Kind::kWaitingForKey &&
         h.box.Shows("Press SPACEBAR to begin...");
}

bool RapidoTopTen(testing::ProgramHarness& h) {
  // Thirty lines, ten a level: a name and a score on each level's first.
  std::string top_ten;
  for (int line = 1; line <= 30; ++line) {
    top_ten += line == 1    ? "Zed, 12.5 \r\n"
               : line == 11 ? "Ann, 30.2 \r\n"
               : line == 21 ? "Max, 41.7 \r\n"
                            : ", 0 \r\n";
  }
  // The scores must be on the disk before the game runs and is asked for them with "t".
  h.box.disk.Put("TOP10", top_ten);
  h.box.Type("t");
  return h.RunGame(rapido::Run).kind == Outcome::Kind::kWaitingForKey &&
         h.box.Shows("T O P   10");
}

class ProgramPage : public ::testing::TestWithParam<PageCase> {};

// QW_UPDATE_FIXTURES=1 writes the fixtures anew from the pictures drawn, for
// a page that changed on purpose; look at them before committing.
TEST_P(ProgramPage, IsDrawnAsItsFixture) {
  testing::ProgramHarness h;
  ASSERT_TRUE(GetParam().reach(h)) << h.box.Dump();
  const Pixels pixels = Draw(h.machine.screen);
  const std::string fixture =
      std::string(QW_WINDOW_FIXTURES) + "/" + GetParam().name + ".ppm.gz";
  // After writing, the test goes on and reads the fixture back, so an update also proves that the
  // file can be read.
  if (std::getenv("QW_UPDATE_FIXTURES") != nullptr) {
    ASSERT_TRUE(WritePicture(fixture, pixels)) << fixture;
  }
  const Pixels expected = ReadPicture(fixture);
  // An unreadable fixture comes back empty. The test must stop here, because the loop below
  // indexes both pictures by the same number.
  ASSERT_EQ(expected.size(), pixels.size()) << "cannot read " << fixture;
  int differing = 0;
  std::size_t first = 0;
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    if (pixels[i] != expected[i]) {
      // The count is compared before it goes up, so the index is kept at the first difference
      // alone.
      first = differing++ == 0 ? i : first;
    }
  }
  if (differing > 0) {
    // The picture drawn goes to the directory the test runs in, not over the fixture. The message
    // turns the index into a place: pixel 20500 is x 20, y 32, which is row 3, column 3 counted
    // from 1.
    const std::string actual = std::string(GetParam().name) + ".actual.ppm.gz";
    WritePicture(actual, pixels);
    ADD_FAILURE() << differing << " pixels differ from " << fixture
                  << ", the first at x " << first % kPictureWidth << ", y "
                  << first / kPictureWidth << " (cell row "
                  << first / kPictureWidth / kCellHeight + 1 << ", column "
                  << first % kPictureWidth / kCellWidth + 1
                  << "); the picture drawn is in " << actual << "\n"
                  << h.box.Dump();
  }
}

// Each name is also the fixture's file name, so renaming a case means renaming its file.
INSTANTIATE_TEST_SUITE_P(
    TextPicture,
    ProgramPage,
    ::testing::Values(PageCase{"CourseMenu", CourseMenu},
                      PageCase{"Unit2Keyboard", Unit2Keyboard},
                      PageCase{"EscapeMaze", EscapeMaze},
                      PageCase{"RapidoTopTen", RapidoTopTen}),
    CaseName());

// Pixels lie row after row from the top left, counted from 0.
std::uint32_t PixelAt(const TextPicture& picture, int x, int y) {
  return picture.pixels()[static_cast<std::size_t>(y * kPictureWidth + x)];
}

TEST(TextPicture, ACellIsItsGlyphInItsColours) {
  Screen screen;
  screen.SetColour(14, 1);
  // Rows and columns count from 1, so row 3, column 5 starts at y 32, x 32. The full block shows
  // the text colour over its whole cell, and the space beside it shows the background.
  screen.PrintAt(3, 5, "█ ");
  TextPicture picture(kPcFont);
  picture.Update({screen.cells(), 1, 1, false});
  for (int y = 32; y < 48; ++y) {
    for (int x = 32; x < 40; ++x) {
      ASSERT_EQ(PixelAt(picture, x, y), kPalette[14]) << x << ", " << y;
      ASSERT_EQ(PixelAt(picture, x + 8, y), kPalette[1]) << x << ", " << y;
    }
  }
}

TEST(TextPicture, OnlyWhatChangedIsDrawnAgain) {
  Screen screen;
  TextPicture picture(kPcFont);
  // The first Update has nothing to compare with and reports the whole picture. The second finds
  // the same cells and reports nothing.
  const PixelRect all = picture.Update({screen.cells(), 1, 1, false});
  EXPECT_EQ(all.width, kPictureWidth);
  EXPECT_EQ(all.height, kPictureHeight);
  EXPECT_TRUE(picture.Update({screen.cells(), 1, 1, false}).empty());
  screen.PrintAt(2, 3, "ab");
  screen.PrintAt(4, 10, "c");
  // The two changes come back as one rectangle around both: columns 3 to 10 are 8 cells wide, and
  // rows 2 to 4 are 3 cells high.
  const PixelRect changed = picture.Update({screen.cells(), 1, 1, false});
  EXPECT_EQ(changed.x, 2 * kCellWidth);
  EXPECT_EQ(changed.y, 1 * kCellHeight);
  EXPECT_EQ(changed.width, 8 * kCellWidth);
  EXPECT_EQ(changed.height, 3 * kCellHeight);
  // With the cells unchanged, only this call makes the next Update draw everything.
  picture.Invalidate();
  EXPECT_EQ(picture.Update({screen.cells(), 1, 1, false}).width, kPictureWidth);
}

TEST(TextPicture, BlinkingTextHidesInTheOffPhaseOnItsBackground) {
  Screen screen;
  // Adding 16 to the text colour makes it blink; the colour itself is still 15.
  screen.SetColour(15 + 16, 4);
  screen.PrintAt(1, 1, "█");
  TextPicture picture(kPcFont);
  picture.Update({screen.cells(), 1, 1, false, true});
  EXPECT_EQ(PixelAt(picture, 0, 0), kPalette[15]);
  // No cell has changed, only the phase, the last value given. The blinking cell must be drawn
  // again all the same, and it alone.
  const PixelRect turned = picture.Update({screen.cells(), 1, 1, false, false});
  EXPECT_EQ(turned.width, kCellWidth);
  EXPECT_EQ(PixelAt(picture, 0, 0), kPalette[4]);
}

TEST(TextPicture, TheCursorIsTwoLinesUnderTheCharacterWhileItBlinksOn) {
  Screen screen;
  screen.SetColour(10, 0);
  TextPicture picture(kPcFont);
  // The last two values are the phase of blinking text and that of the cursor, which turn
  // separately.
  picture.Update({screen.cells(), 5, 7, true, true, true});
  const int x = 6 * kCellWidth;
  const int y = 4 * kCellHeight;
  EXPECT_EQ(PixelAt(picture, x, y + 12), kPalette[0]);
  EXPECT_EQ(PixelAt(picture, x, y + 13), kPalette[7]);
  EXPECT_EQ(PixelAt(picture, x + 7, y + 14), kPalette[7]);
  EXPECT_EQ(PixelAt(picture, x, y + 15), kPalette[0]);
  picture.Update({screen.cells(), 5, 7, true, true, false});
  EXPECT_EQ(PixelAt(picture, x, y + 13), kPalette[0]);
}

}  // namespace
}  // namespace qw
