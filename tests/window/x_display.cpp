/*
 * Each call opens its own connection to the named display, reads the keyboard state or writes one
 * root window property, and closes it again, so calls share nothing.
 */
#include "x_display.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace qw {

std::optional<bool> CapsLockLight(const std::string& display) {
  Display* connection = XOpenDisplay(display.c_str());
  if (connection == nullptr) {
    return std::nullopt;
  }
  XkbStateRec state{};
  const bool read = XkbGetState(connection, XkbUseCoreKbd, &state) == Success;
  XCloseDisplay(connection);
  if (!read) {
    return std::nullopt;
  }
  // Locked modifiers only: a Shift or Control being held down does not count.
  return (state.locked_mods & LockMask) != 0;
}

bool SetWorkArea(const std::string& display, long width, long height) {
  Display* connection = XOpenDisplay(display.c_str());
  if (connection == nullptr) {
    return false;
  }
  // Items of format 32 are passed as longs.
  const long area[] = {0, 0, width, height};
  // The 4 counts items, not bytes.
  XChangeProperty(connection, DefaultRootWindow(connection),
                  XInternAtom(connection, "_NET_WORKAREA", False), XA_CARDINAL,
                  32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(area), 4);
  // Waits until the server has handled the change, so a program started next finds it.
  XSync(connection, False);
  XCloseDisplay(connection);
  return true;
}

}  // namespace qw
