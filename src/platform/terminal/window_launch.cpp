/*
 * Decides whether a run without a terminal should go to the display, and replaces the running
 * process with the window program. The launch takes the binary's directory from /proc/self/exe,
 * builds two candidate paths on it and hands the first that exists to execv. A successful execv
 * does not return, so a string that comes back explains a failure.
 */
#include "platform/terminal/window_launch.h"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace qw {
namespace {

constexpr const char* kWindowProgram = "quillowick-window";
// The Debian package that installs it.
constexpr const char* kWindowPackage = "quillowick-window";

bool Set(const char* variable) {
  // A variable set to nothing counts as unset.
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

// The directory of the running binary, with its final "/"; empty when the
// system does not tell.
std::string OwnDirectory() {
  std::array<char, 4096> path{};
  const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
  // readlink cuts a long path short without an error, so a length that fills the buffer is
  // refused.
  if (length <= 0 || static_cast<std::size_t>(length) >= path.size()) {
    return {};
  }
  std::string directory(path.data(), static_cast<std::size_t>(length));
  // "/usr/bin/x" has its last slash at 8 and is cut to the 9 characters "/usr/bin/".
  directory.resize(directory.rfind('/') + 1);
  return directory;
}

}  // namespace

bool NoTerminalButDisplay() {
  return isatty(STDIN_FILENO) == 0 &&
         (Set("DISPLAY") || Set("WAYLAND_DISPLAY"));
}

std::string StartWindowProgram(char** argv) {
  if (!QW_WINDOW_BUILT) {
    return "this quillowick is built without the window (the build found no "
           "SDL2, or was told -DQW_WINDOW=OFF)";
  }
  const std::string own = OwnDirectory();
  if (own.empty()) {
    return std::string(
               "cannot start the window: the system does not tell "
               "where this program is, so ") +
           kWindowProgram + " cannot be found";
  }
  // Beside the binary first (the build tree), then where the install puts
  // it, from the binary's directory (bin/../libexec/quillowick).
  const std::array<std::filesystem::path, 2> candidates = {
      std::filesystem::path(own) / kWindowProgram,
      (std::filesystem::path(own) / QW_WINDOW_PROGRAM_DIR / kWindowProgram)
          .lexically_normal()};
  char* const own_name = argv[0];
  for (const std::filesystem::path& path : candidates) {
    if (access(path.c_str(), F_OK) != 0) {
      continue;
    }
    argv[0] = const_cast<char*>(path.c_str());
    execv(path.c_str(), argv);
    // Saved at once, since building the message may change errno.
    const int error = errno;
    // The borrowed pointer leads into `candidates`, which ends with this function.
    argv[0] = own_name;
    return "cannot start the window program " + path.string() + ": " +
           std::strerror(error);
  }
  return std::string("cannot start the window: there is no ") + kWindowProgram +
         " in " + candidates[0].parent_path().string() + "/ or " +
         candidates[1].parent_path().string() + "/ (install the package " +
         kWindowPackage + ")";
}

}  // namespace qw
