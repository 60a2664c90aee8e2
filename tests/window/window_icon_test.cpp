// The window's icon against the desktop entry's picture
// (packaging/quillowick.svg): its rectangles' colours where they lie, their
// rounded corners, and nothing outside them.

#include "platform/window/window_icon.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace qw {
namespace {

TEST(WindowIcon, IsTheDesktopEntrysPicture) {
  const std::vector<std::uint32_t> pixels = WindowIconPixels();
  ASSERT_EQ(pixels.size(),
            static_cast<std::size_t>(kWindowIconSize * kWindowIconSize));
  const struct {
    const char* what;
    int x;
    int y;
    std::uint32_t argb;
  } kPoints[] = {
      {"outside every rectangle", 0, 0, 0},
      {"the screen's frame", 5, 20, 0xFF555555},
      {"the frame's rounded corner", 4, 6, 0},
      {"just inside the rounding", 5, 8, 0xFF555555},
      {"the blue screen", 30, 38, 0xFF0000AA},
      {"the cyan line over it", 12, 14, 0xFF55FFFF},
      {"the yellow line", 47, 25, 0xFFFFFF55},
      {"the cursor block", 19, 35, 0xFFAAAAAA},
      {"the stand", 30, 48, 0xFF555555},
      {"a key", 15, 55, 0xFFFFFFFF},
      {"the keyboard between keys", 21, 55, 0xFFAAAAAA},
      {"below the keyboard", 30, 62, 0},
  };
  for (const auto& point : kPoints) {
    EXPECT_EQ(
        pixels[static_cast<std::size_t>(point.y * kWindowIconSize + point.x)],
        point.argb)
        << point.what;
  }
}

}  // namespace
}  // namespace qw
