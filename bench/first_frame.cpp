// first_frame [--starts N] -- COMMAND [ARG]...
// Starts COMMAND N times (default 10) on the X display of $DISPLAY, with
// standard input /dev/null, and measures from just before each start to the
// moment its window is mapped and to the first picture in it that is not all
// black, reading the window's pixels every millisecond. Prints each start
// and the medians. The window is closed (SIGTERM) after each start.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

double Milliseconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double, std::milli>(
             std::chrono::steady_clock::now() - since)
      .count();
}

bool AnyInk(Display* display, Window window) {
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(display, window, &attributes) == 0 ||
      attributes.map_state != IsViewable) {
    return false;
  }
  XImage* image =
      XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
  if (image == nullptr) {
    return false;
  }
  bool ink = false;
  for (int y = 0; y < attributes.height && !ink; y += 2) {
    for (int x = 0; x < attributes.width && !ink; ++x) {
      ink = (XGetPixel(image, x, y) & 0xFFFFFF) != 0;
    }
  }
  XDestroyImage(image);
  return ink;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  int starts = 10;
  int first = 1;
  if (argc > 2 && std::strcmp(argv[1], "--starts") == 0) {
    starts = std::max(1, std::atoi(argv[2]));
    first = 3;
  }
  if (first < argc && std::strcmp(argv[first], "--") == 0) {
    ++first;
  }
  if (first >= argc) {
    std::fprintf(stderr, "usage: first_frame [--starts N] -- COMMAND...\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "first_frame: no display\n");
    return 1;
  }
  const Window root = DefaultRootWindow(display);
  XSelectInput(display, root, SubstructureNotifyMask);
  std::vector<double> mapped_times;
  std::vector<double> frame_times;
  for (int run = 0; run < starts; ++run) {
    XSync(display, True);  // events of the last run dropped
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
      const int null = open("/dev/null", O_RDWR);
      dup2(null, STDIN_FILENO);
      dup2(null, STDOUT_FILENO);
      execvp(argv[first], argv + first);
      _exit(127);
    }
    Window window = 0;
    double mapped = -1;
    double frame = -1;
    while (frame < 0 && Milliseconds(start) < 10000) {
      while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MapNotify && window == 0) {
          window = event.xmap.window;
          mapped = Milliseconds(start);
        }
      }
      if (window != 0 && AnyInk(display, window)) {
        frame = Milliseconds(start);
      } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    }
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    std::printf("start %d: window mapped at %.1f ms, first frame at %.1f ms\n",
                run + 1, mapped, frame);
    mapped_times.push_back(mapped);
    frame_times.push_back(frame);
  }
  std::printf(
      "median of %d: window mapped at %.1f ms, first frame at %.1f ms\n",
      starts, Median(mapped_times), Median(frame_times));
  XCloseDisplay(display);
  return 0;
}
