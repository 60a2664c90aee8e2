/*
 * Loops around write and read, because either call may move fewer bytes than asked for.
 */
#include "platform/terminal/descriptors.h"

#include <unistd.h>

#include <array>
#include <cerrno>

namespace qw {

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) {
      continue;
    }
    // A write of 0 bytes counts as failure, since repeating it might never end.
    if (written <= 0) {
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

bool ReadAll(int fd, std::string& text, std::size_t most) {
  std::array<char, 65536> buffer{};
  for (;;) {
    const ssize_t got = read(fd, buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got <= 0) {
      return got == 0;
    }
    text.append(buffer.data(), static_cast<std::size_t>(got));
    // Tested after appending, so on failure the text keeps what was read; anything it held before
    // the call counts towards the limit.
    if (text.size() > most) {
      return false;
    }
  }
}

}  // namespace qw
