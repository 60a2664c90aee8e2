#pragma once

#include <string>
#include <string_view>

#include "platform/cp437.h"

namespace qw {

// Commands to the screen-image service, printed as ordinary text: the prefix
// (code 255 twice), the command and "/".
inline std::string ScreenCommandPrefix() {
  return Chr(255) + Chr(255);
}
// Picture `name` is on screen at once.
inline std::string ShowImage(std::string_view name) {
  return ScreenCommandPrefix() + std::string(name) + "/";
}
// Picture `name` is held as page 1 or 2; the screen is unchanged.
inline std::string FetchPage(int page, std::string_view name) {
  return ScreenCommandPrefix() + "*fp " + std::to_string(page) + " " +
         std::string(name) + "/";
}
// The held page is on screen at once.
inline std::string DisplayPage(int page) {
  return ScreenCommandPrefix() + "*dp " + std::to_string(page) + "/";
}

}  // namespace qw
