#include "platform/window/desktop.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <vector>

namespace qw {
namespace {

// The X display the window is on, or nothing under another display.
Display* XDisplayOf(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE ||
      info.subsystem != SDL_SYSWM_X11) {
    return nullptr;
  }
  return info.info.x11.display;
}

int IgnoreXError(Display* /*display*/, XErrorEvent* /*error*/) {
  return 0;
}

// The values of a property of 32-bit items (windows, atoms) of `window`;
// empty when it has none. A window that has gone (a window manager's check
// window left behind) is an X error, which must not end the program: it is
// caught here and counts as no property.
std::vector<unsigned long> Property(Display* display,
                                    Window window,
                                    const char* name,
                                    Atom type) {
  const Atom property = XInternAtom(display, name, True);
  if (property == None) {
    return {};
  }
  XSync(display, False);
  XErrorHandler previous = XSetErrorHandler(IgnoreXError);
  Atom actual_type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  const int status =
      XGetWindowProperty(display, window, property, 0, 1024, False, type,
                         &actual_type, &format, &count, &after, &data);
  XSync(display, False);
  XSetErrorHandler(previous);
  std::vector<unsigned long> values;
  if (status == Success && data != nullptr && actual_type == type &&
      format == 32) {
    // Items of format 32 come as longs, whatever their size on the wire.
    const auto* items = reinterpret_cast<const unsigned long*>(data);
    values.assign(items, items + count);
  }
  if (data != nullptr) {
    XFree(data);
  }
  return values;
}

}  // namespace

bool SwitchCapsLockOff(SDL_Window* window) {
  Display* display = XDisplayOf(window);
  if (display == nullptr) {
    return false;
  }
  const bool done =
      XkbLockModifiers(display, XkbUseCoreKbd, LockMask, 0) == True;
  XFlush(display);
  return done;
}

bool FullScreenIsManaged(SDL_Window* window) {
  Display* display = XDisplayOf(window);
  if (display == nullptr) {
    return true;
  }
  const Window root = DefaultRootWindow(display);
  // A window manager that runs names a window of its own on the root, and
  // that window names itself.
  const std::vector<unsigned long> check =
      Property(display, root, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
  if (check.empty() || Property(display, check[0], "_NET_SUPPORTING_WM_CHECK",
                                XA_WINDOW) != check) {
    return false;
  }
  const Atom full_screen =
      XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", True);
  const std::vector<unsigned long> supported =
      Property(display, root, "_NET_SUPPORTED", XA_ATOM);
  return full_screen != None && std::find(supported.begin(), supported.end(),
                                          full_screen) != supported.end();
}

}  // namespace qw
