#include "platform/terminal/terminal_backend.h"

#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/timerfd.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include "platform/screen.h"
#include "platform/sound/tone_player.h"
#include "platform/terminal/alsa_output.h"
#include "platform/terminal/key_parser.h"
#include "platform/terminal/local_clock.h"
#include "platform/terminal/renderer.h"
#include "platform/terminal/terminal_info.h"
#include "platform/terminal/terminal_session.h"

namespace qw {

namespace {

constexpr int kInput = STDIN_FILENO;
constexpr int kOutput = STDOUT_FILENO;

// Esc answers at once, yet an escape sequence split by the terminal still
// arrives whole well inside this.
constexpr double kEscapeTimeout = 0.02;
constexpr double kSequenceTimeout = 0.5;

termios RawMode(termios mode) {
  // As cfmakeraw, but ISIG stays so that Ctrl-C, Ctrl-\ and Ctrl-Z still
  // raise their signals.
  mode.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP |
                                         INLCR | IGNCR | ICRNL | IXON);
  // Without OPOST a newline no longer brings a carriage return with it, so output has to position
  // itself.
  mode.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  mode.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | IEXTEN);
  mode.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  mode.c_cflag |= CS8;
  mode.c_cc[VMIN] = 1;
  mode.c_cc[VTIME] = 0;
  return mode;
}

// Sends all of `bytes`; false when the terminal will not take them.
bool WriteAll(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(kOutput, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) {
        continue;
      }
      // A non-blocking descriptor can be full for now; the poll has no timeout, so this waits as
      // long as the terminal takes to accept more.
      if (errno == EAGAIN) {
        pollfd out{kOutput, POLLOUT, 0};
        poll(&out, 1, -1);
        continue;
      }
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

void TerminalSize(int& width, int& height) {
  winsize size{};
  if (ioctl(kOutput, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 &&
      size.ws_row > 0) {
    width = size.ws_col;
    height = size.ws_row;
  } else {
    // Nothing to go by: take it to fit.
    width = kColumns;
    height = kRows;
  }
}

}  // namespace

struct TerminalBackend::Parts {
  TerminalSession session{kInput, kOutput};
  RenderStyle style;
  TerminalView view;
  KeyParser parser{kEscapeTimeout, kSequenceTimeout};
  std::optional<TonePlayer> tones;
  // Waits end on this timer rather than on poll's own timeout, which the
  // kernel lets run late by a thousandth of its length: a 10 s pause would
  // end 10 ms late.
  int timer = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
  // Null means nothing drawn counts as current, so the next Draw renders whatever the version is.
  const Screen* drawn_screen = nullptr;
  std::uint64_t drawn_version = 0;

  Parts() = default;
  Parts(const Parts&) = delete;
  Parts& operator=(const Parts&) = delete;
  ~Parts() {
    if (timer >= 0) {
      close(timer);
    }
  }

  // Arms the timer for the monotonic time `until`; false when there is no
  // timer to arm.
  bool ArmTimer(double until) {
    // Callers arm only for a time still ahead; an all-zero it_value would disarm the timer instead
    // of firing it.
    if (timer < 0) {
      return false;
    }
    itimerspec when{};
    when.it_value.tv_sec = static_cast<time_t>(until);
    // Rounded up so the timer does not fire early: 12.25 gives 12 s and 250000000 ns. A fraction
    // such as 0.9999999999 rounds up to a full 1000000000 ns, which the kernel refuses, so it is
    // carried into the seconds.
    when.it_value.tv_nsec = static_cast<long>(
        std::ceil((until - static_cast<double>(when.it_value.tv_sec)) * 1e9));
    if (when.it_value.tv_nsec >= 1000000000L) {
      ++when.it_value.tv_sec;
      when.it_value.tv_nsec -= 1000000000L;
    }
    return timerfd_settime(timer, TFD_TIMER_ABSTIME, &when, nullptr) == 0;
  }

  void ResetView() {
    int width = 0;
    int height = 0;
    TerminalSize(width, height);
    view = UnknownView(width, height);
    drawn_screen = nullptr;
  }

  // A terminal short of 80x25 (a default window of 80x24) is asked to grow
  // with xterm's window-size request, and given a moment to; one that does
  // not grow (the request is refused or unknown) gets the page asking to be
  // made larger.
  void AskToGrow() {
    constexpr double kGrowthTime = 0.5;
    int width = 0;
    int height = 0;
    TerminalSize(width, height);
    if (width >= kColumns && height >= kRows) {
      return;
    }
    if (!WriteAll("\x1b[8;" + std::to_string(std::max(height, kRows)) + ";" +
                  std::to_string(std::max(width, kColumns)) + "t")) {
      throw TerminalClosed();
    }
    const double until = MonotonicSeconds() + kGrowthTime;
    for (double now = MonotonicSeconds(); now < until;
         now = MonotonicSeconds()) {
      pollfd wake{session.wake_fd(), POLLIN, 0};
      const int milliseconds =
          static_cast<int>(std::ceil((until - now) * 1000.0));
      if (poll(&wake, 1, milliseconds) > 0 && session.TakeEvents().resized) {
        TerminalSize(width, height);
        if (width >= kColumns && height >= kRows) {
          return;
        }
      }
    }
  }

  void Draw(const Screen& screen) {
    if (drawn_screen == &screen && drawn_version == screen.version()) {
      return;
    }
    const Frame frame{screen.cells(), screen.cursor_row(),
                      screen.cursor_column(), screen.cursor_visible(),
                      screen.border()};
    std::string out;
    Render(style, frame, view, out);
    if (!WriteAll(out)) {
      throw TerminalClosed();
    }
    // Recorded only once every byte is out, so a failed write never marks the screen as drawn.
    drawn_screen = &screen;
    drawn_version = screen.version();
  }

  void HandleEvents() {
    const TerminalSession::Events events = session.TakeEvents();
    // Continuing takes precedence because ResetView measures the size anyway. A resize alone
    // forces a full redraw only if the size really differs.
    if (events.continued) {
      ResetView();
    } else if (events.resized) {
      int width = 0;
      int height = 0;
      TerminalSize(width, height);
      if (width != view.width || height != view.height) {
        ResetView();
      }
    }
  }

  void ReadInput(KeyBuffer& keys, double now) {
    char bytes[4096];
    const ssize_t count = read(kInput, bytes, sizeof bytes);
    // Anything beyond the buffer stays queued and makes the next poll return at once. A count of 0
    // is end of input; EINTR and EAGAIN just leave the reading to a later round.
    if (count > 0) {
      parser.Feed(std::string_view(bytes, static_cast<std::size_t>(count)), now,
                  keys.codes);
    } else if (count == 0 || (errno != EINTR && errno != EAGAIN)) {
      throw TerminalClosed();
    }
  }
};

TerminalBackend::TerminalBackend(TerminalOptions options) {
  if (isatty(kInput) == 0 || isatty(kOutput) == 0) {
    throw std::runtime_error("standard input and output must be a terminal");
  }
  termios original{};
  if (tcgetattr(kInput, &original) != 0) {
    throw std::runtime_error(std::string("cannot read the terminal mode: ") +
                             std::strerror(errno));
  }
  const TerminalInfo info = QueryTerminal();
  if (!info.not_full_screen.empty()) {
    // Refused before anything is sent: such a terminal would print the
    // escape sequences as text.
    throw std::runtime_error(info.not_full_screen);
  }
  parts_ = std::make_unique<Parts>();
  parts_->style.depth = info.depth;
  parts_->style.utf8 = info.utf8;
  parts_->style.enter_line_drawing = info.enter_line_drawing;
  parts_->style.leave_line_drawing = info.leave_line_drawing;

  TerminalSession& session = parts_->session;
  session.PushMode(RawMode(original));
  session.PushOutput(info.enter_alternate_screen + info.enable_line_drawing,
                     info.leave_alternate_screen);
  // The pen and character set the renderer leaves behind.
  session.PushOutput("", "\x1b[0m" + info.leave_line_drawing);
  session.PushOutput("\x1b[?25l", "\x1b[?25h");
  parts_->AskToGrow();
  parts_->ResetView();
  if (options.sound) {
    // Signals go to the main thread, whose handlers restore the terminal; a
    // fault in the sound library is still caught on the player's own.
    const sigset_t blocked = HelperThreadSignals();
    sigset_t previous;
    pthread_sigmask(SIG_BLOCK, &blocked, &previous);
    parts_->tones.emplace(MakeAlsaOutput());
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  }
}

// Defined here because unique_ptr can delete Parts only where the type is complete.
TerminalBackend::~TerminalBackend() = default;

double TerminalBackend::Now() {
  return MonotonicSeconds();
}

double TerminalBackend::TimeOfDay() {
  return LocalTimeOfDay();
}

std::optional<DateTime> TerminalBackend::LocalDateTime() {
  // Qualified, as the bare name would find this member and recurse.
  return qw::LocalDateTime();
}

void TerminalBackend::Wait(double deadline,
                           bool wake_on_key,
                           const Screen& screen,
                           KeyBuffer& keys) {
  Parts& parts = *parts_;
  // Only keys added during this call end the wait; those already in the buffer do not.
  const std::size_t keys_before = keys.codes.size();
  parts.HandleEvents();
  parts.Draw(screen);
  for (;;) {
    double now = Now();
    const double until = std::min(deadline, parts.parser.deadline());
    // Stays zero when the deadline has already passed, so ppoll returns at once but pending input
    // is still read once.
    timespec timeout{};
    const timespec* limit = &timeout;
    if (until > now && std::isinf(until)) {
      limit = nullptr;
    } else if (until > now && parts.ArmTimer(until)) {
      limit = nullptr;
    } else if (until > now) {
      // Without a timer, poll's own timeout; rounded up, so the wait never
      // ends a hair early and goes round again.
      const double wait = std::min(until - now, 86400.0);
      timeout.tv_sec = static_cast<time_t>(wait);
      timeout.tv_nsec = static_cast<long>(
          std::ceil((wait - static_cast<double>(timeout.tv_sec)) * 1e9));
      if (timeout.tv_nsec >= 1000000000L) {
        ++timeout.tv_sec;
        timeout.tv_nsec -= 1000000000L;
      }
    }
    pollfd fds[3] = {{kInput, POLLIN, 0},
                     {parts.session.wake_fd(), POLLIN, 0},
                     {parts.timer, POLLIN, 0}};
    // The timer is polled only when no timeout is given; otherwise its revents keeps the initial
    // 0.
    const int ready = ppoll(fds, limit == nullptr && parts.timer >= 0 ? 3 : 2,
                            limit, nullptr);
    // Reading clears the expiry, which would otherwise keep the descriptor readable and make later
    // polls return immediately.
    if (fds[2].revents != 0) {
      std::uint64_t expirations = 0;
      (void)!read(parts.timer, &expirations, sizeof expirations);
    }
    if (ready < 0 && errno != EINTR) {
      throw TerminalClosed();
    }
    // Handled before the input, so that message_shown below reflects the new size.
    if (ready > 0 && fds[1].revents != 0) {
      parts.HandleEvents();
      parts.Draw(screen);
    }
    if (ready > 0 && fds[0].revents != 0) {
      if (parts.view.message_shown) {
        // Keys typed at the too-small message would act on a screen nobody
        // can see: they are read and dropped.
        KeyBuffer unseen;
        parts.ReadInput(unseen, Now());
      } else {
        parts.ReadInput(keys, Now());
      }
    }
    now = Now();
    // Expiry follows the read, so bytes that arrived this round reach the parser before its
    // timeouts are judged.
    parts.parser.Expire(now, keys.codes);
    if (wake_on_key && keys.codes.size() > keys_before) {
      return;
    }
    if (now >= deadline) {
      return;
    }
  }
}

void TerminalBackend::Present(const Screen& screen) {
  parts_->HandleEvents();
  parts_->Draw(screen);
}

void TerminalBackend::StartTune(std::span<const TuneNote> notes) {
  if (parts_->tones) {
    parts_->tones->Start(notes);
  }
}

bool TerminalBackend::Audible() {
  return parts_->tones && parts_->tones->ready();
}

void TerminalBackend::Bell() {
  // A failed write is ignored here, whereas Draw throws.
  WriteAll("\a");
}

}  // namespace qw
