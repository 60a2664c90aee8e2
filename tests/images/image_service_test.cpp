// The screen-image service as the programs drive it: commands printed to the
// screen.
#include <gtest/gtest.h>

#include "images/image_service.h"
#include "platform/screen_commands.h"

namespace qw::images {
namespace {

class ImageServiceTest : public ::testing::Test {
 protected:
  ImageServiceTest() {
    screen.SetCommandHandler(&service);
    screen.SetColour(14, 1);
    screen.Clear();
    screen.PrintAt(3, 7, "before");
    before = screen.cells();
  }

  Grid PictureOf(std::string_view name) { return Picture(name).value(); }

  Screen screen;
  ImageService service{screen};
  Grid before;
};

TEST_F(ImageServiceTest, ShowImagePutsThePictureOnScreenInItsOwnColours) {
  screen.Locate(12, 40);
  screen.Print(ShowImage("KeyBoard"));
  // Nothing of the command reached a cell, and the picture's colours are its
  // own although 14 on 1 is set.
  EXPECT_EQ(screen.cells(), PictureOf(kKeyboardPicture));
  EXPECT_EQ(screen.cursor_row(), 12);
  EXPECT_EQ(screen.cursor_column(), 40);
  EXPECT_EQ(screen.attribute(), MakeAttribute(14, 1));
}

TEST_F(ImageServiceTest, FetchedPagesAreHeldUntilDisplayed) {
  screen.Print(FetchPage(1, kKeyboardPicture));
  screen.Print(FetchPage(2, kCourseMenuPicture));
  EXPECT_EQ(screen.cells(), before);
  EXPECT_EQ(screen.cursor_row(), 3);
  EXPECT_EQ(screen.cursor_column(), 13);

  screen.Print(DisplayPage(2));
  EXPECT_EQ(screen.cells(), PictureOf(kCourseMenuPicture));
  screen.Print(DisplayPage(1));
  EXPECT_EQ(screen.cells(), PictureOf(kKeyboardPicture));
  // Displaying does not use a page up.
  screen.Print(DisplayPage(2));
  EXPECT_EQ(screen.cells(), PictureOf(kCourseMenuPicture));
  EXPECT_EQ(screen.attribute(), MakeAttribute(14, 1));
}

TEST_F(ImageServiceTest, AFetchReplacesTheHeldPage) {
  screen.Print(FetchPage(1, kKeyboardPicture));
  screen.Print(FetchPage(1, kCourseMenuPicture));
  screen.Print(DisplayPage(1));
  EXPECT_EQ(screen.cells(), PictureOf(kCourseMenuPicture));
}

TEST_F(ImageServiceTest, UnknownNamesAndPagesChangeNothing) {
  screen.Print(FetchPage(1, kKeyboardPicture));
  const std::string prefix = ScreenCommandPrefix();
  for (const std::string command :
       {"nosuch/", "*fp 3 keyboard/", "*fp 0 coursemenu/", "*fp 1 nosuch/",
        "*fp 1/", "*dp 2/", "*dp 3/", "*dp/", "/", "*fp 2 keyboard extra/"}) {
    screen.Print(prefix + command);
    EXPECT_EQ(screen.cells(), before) << command;
  }
  // Page 1 kept its picture through the failed fetch; page 2 is still empty.
  screen.Print(DisplayPage(2));
  EXPECT_EQ(screen.cells(), before);
  screen.Print(DisplayPage(1));
  EXPECT_EQ(screen.cells(), PictureOf(kKeyboardPicture));
}

}  // namespace
}  // namespace qw::images
