#pragma once

#include <cstdint>
#include <vector>

namespace qw {

// The window's icon is the desktop entry's (packaging/quillowick.svg), drawn
// from the picture's rectangles, which the build reads out of that file.
constexpr int kWindowIconSize = 64;

// The icon's kWindowIconSize x kWindowIconSize pixels, row by row from the
// top, each 0xAARRGGBB; outside every rectangle they are transparent.
std::vector<std::uint32_t> WindowIconPixels();

}  // namespace qw
