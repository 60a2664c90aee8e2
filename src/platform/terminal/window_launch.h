#pragma once

#include <string>

namespace qw {

// Whether the run should open a window by itself: standard input is no
// terminal but there is a display, as when started from the desktop's menu.
bool NoTerminalButDisplay();

// Replaces this process with the window program (quillowick-window, beside
// this program's binary or where it is installed), with the same arguments
// and environment. Returns only when it cannot, with the reason: where it
// looked and the package that installs it, or that this build has no
// window.
std::string StartWindowProgram(char** argv);

}  // namespace qw
