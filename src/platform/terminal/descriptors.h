#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qw {

// Writes all of `bytes` to `fd`, again after an interrupted write; false on
// an error (errno tells which) or when nothing more can be written.
bool WriteAll(int fd, std::string_view bytes);

// Reads `fd` to its end into `text`, again after an interrupted read; false
// on an error or when it holds more than `most` bytes.
bool ReadAll(int fd, std::string& text, std::size_t most);

}  // namespace qw
