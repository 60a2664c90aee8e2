#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/screen.h"

namespace qw::images {

// The screen-image service: paints named pictures and holds pages 1 and 2
// for the whole run, across hand-overs.
class ImageService : public ScreenCommandHandler {
 public:
  explicit ImageService(Screen& screen) : screen_(screen) {}

  // "name" shows a picture; "*fp p name" holds it as page p; "*dp p" shows
  // page p. Unknown names and pages change nothing.
  void OnScreenCommand(std::string_view command) override;

 private:
  Screen& screen_;
  std::array<std::optional<Grid>, 2> pages_;
};

// A picture by name (without regard to case), or nothing.
std::optional<Grid> Picture(std::string_view name);
// The names of every picture of this build (the files of pictures/).
std::vector<std::string_view> PictureNames();

// The names under which the course's pictures are known.
inline constexpr std::string_view kKeyboardPicture = "keyboard";
inline constexpr std::string_view kCourseMenuPicture = "coursemenu";
// The frame of the final test's certificate of completion.
inline constexpr std::string_view kCertificatePicture = "certif";

// Where a key's legend stands on the keyboard picture.
struct KeyLegend {
  char legend;  // upper-case letter, digit, ';', ',', '.' or '\''
  int row;
  int column;
};
std::span<const KeyLegend> KeyboardLegends();

}  // namespace qw::images
