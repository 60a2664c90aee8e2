#pragma once

#include <optional>
#include <string>

namespace qw {

// What the window's tests ask of the X display `display` itself, apart
// from the tests, whose test framework the X headers' macros would break.

// The keyboard's Caps Lock as the X server keeps it (its light); nothing
// when the display cannot be opened.
std::optional<bool> CapsLockLight(const std::string& display);

// Sets the work area a desktop announces (_NET_WORKAREA on the root: the
// screen less its panels) to `width` x `height` from the top-left corner.
// The property lasts only while the server does not reset: start it with
// -noreset. False when the display cannot be opened.
bool SetWorkArea(const std::string& display, long width, long height);

}  // namespace qw
