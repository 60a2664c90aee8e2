#pragma once

#include <span>
#include <string_view>

namespace qw::images {

// A picture file as embedded at build time: its name (the file name without
// ".pic", in lower case) and its text.
struct PictureSource {
  std::string_view name;
  std::string_view text;
};

// Every embedded picture, by name in alphabetical order (generated).
std::span<const PictureSource> PictureSources();

}  // namespace qw::images
