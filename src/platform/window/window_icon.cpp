#include "platform/window/window_icon.h"

#include <algorithm>
#include <cmath>

#include "platform/window/window_icon_rectangles.h"

namespace qw {
namespace {

// Whether the point (x, y) lies inside `rectangle`, its corners rounded.
bool Inside(const IconRectangle& rectangle, double x, double y) {
  const double right = rectangle.x + rectangle.width;
  const double bottom = rectangle.y + rectangle.height;
  if (x < rectangle.x || x > right || y < rectangle.y || y > bottom) {
    return false;
  }
  const double radius = rectangle.corner_radius;
  const double dx =
      std::max({rectangle.x + radius - x, x - (right - radius), 0.0});
  const double dy =
      std::max({rectangle.y + radius - y, y - (bottom - radius), 0.0});
  return dx * dx + dy * dy <= radius * radius;
}

}  // namespace

std::vector<std::uint32_t> WindowIconPixels() {
  std::vector<std::uint32_t> pixels(kWindowIconSize * kWindowIconSize, 0);
  // Later rectangles lie over earlier ones, as in the picture.
  for (const IconRectangle& rectangle : kIconRectangles) {
    for (int y = 0; y < kWindowIconSize; ++y) {
      for (int x = 0; x < kWindowIconSize; ++x) {
        // Each pixel by its middle.
        if (Inside(rectangle, x + 0.5, y + 0.5)) {
          pixels[static_cast<std::size_t>(y * kWindowIconSize + x)] =
              0xFF000000U | rectangle.rgb;
        }
      }
    }
  }
  return pixels;
}

}  // namespace qw
