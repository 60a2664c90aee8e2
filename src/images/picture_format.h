#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/screen.h"

namespace qw::images {

// A picture file is plain text in three sections:
//
//   palette
//   a = 7 on 0          a letter for each colour used: foreground 0-15 on
//   b = 14 on 1 blink   background 0-7, "blink" for a blinking one
//   cells
//   |...|               25 rows of 80 characters between bars, in UTF-8,
//                       each a code page 437 character as it looks
//   colours
//   |...|               25 rows of 80 palette letters between bars
//
// Lines starting with "#" are comments; blank lines and a "#" comment after a
// palette entry are ignored. The bars keep trailing blanks visible and safe
// from editors; a bar inside a row is an ordinary character.
//
// The picture's cells, or nothing with the reason (and line) in `error`.
std::optional<Grid> ParsePicture(std::string_view text, std::string& error);

}  // namespace qw::images
