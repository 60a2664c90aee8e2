#include "platform/terminal/window_launch.h"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace qw {
namespace {

constexpr const char* kWindowProgram = "quillowick-window";

bool Set(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

// The directory of the running binary, with its final "/"; empty when the
// system does not tell.
std::string OwnDirectory() {
  std::array<char, 4096> path{};
  const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
  if (length <= 0 || static_cast<std::size_t>(length) >= path.size()) {
    return {};
  }
  std::string directory(path.data(), static_cast<std::size_t>(length));
  directory.resize(directory.rfind('/') + 1);
  return directory;
}

}  // namespace

bool NoTerminalButDisplay() {
  return isatty(STDIN_FILENO) == 0 &&
         (Set("DISPLAY") || Set("WAYLAND_DISPLAY"));
}

std::string StartWindowProgram(char** argv) {
  // Beside the binary first (the build tree), then where the install puts
  // it, from the binary's directory (bin/../libexec/quillowick).
  const std::string own = OwnDirectory();
  const std::array<std::string, 2> candidates = {
      own + kWindowProgram, own + QW_WINDOW_PROGRAM_DIR + "/" + kWindowProgram};
  int error = ENOENT;
  char* const own_name = argv[0];
  for (const std::string& path : candidates) {
    if (own.empty() || access(path.c_str(), X_OK) != 0) {
      continue;
    }
    argv[0] = const_cast<char*>(path.c_str());
    execv(path.c_str(), argv);
    error = errno;
  }
  argv[0] = own_name;
  return std::string("cannot start the window (") + kWindowProgram +
         "): " + std::strerror(error);
}

}  // namespace qw
