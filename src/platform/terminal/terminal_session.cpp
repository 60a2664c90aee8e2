#include "platform/terminal/terminal_session.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace qw {

namespace {

// Everything the signal handlers touch lives here, in plain fixed storage:
// a handler may only make async-signal-safe calls on data it can reach
// without allocating.
struct Step {
  bool is_mode = false;
  termios apply_mode{};
  termios undo_mode{};
  std::array<char, 256> apply{};
  std::size_t apply_size = 0;
  std::array<char, 256> undo{};
  std::size_t undo_size = 0;
};

constexpr int kMaxSteps = 8;

// Every signal whose default action ends the process and that can be
// caught: the terminal is restored before it takes its course. The real-time
// signals (which end the process too) are added at run time, as SIGRTMIN is
// not a constant.
constexpr int kTerminatingSignals[] = {
    SIGINT,  SIGTERM, SIGHUP,    SIGQUIT, SIGPIPE, SIGALRM, SIGUSR1,
    SIGUSR2, SIGXCPU, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,  SIGSTKFLT};
// The signals a fault raises in the thread that caused it; SIGABRT too, as
// abort() ends the process even through a handler.
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS,  SIGFPE, SIGILL,
                                 SIGABRT, SIGTRAP, SIGSYS};
// The stops that come from the terminal: Ctrl-Z, and a read or a write of
// a process in the background.
constexpr int kStopSignals[] = {SIGTSTP, SIGTTIN, SIGTTOU};
constexpr int kOtherSignals[] = {SIGCONT, SIGWINCH};

template <typename F>
void ForEachTerminatingSignal(F&& f) {
  for (int s : kTerminatingSignals) {
    f(s);
  }
  for (int s = SIGRTMIN; s <= SIGRTMAX; ++s) {
    f(s);
  }
}

struct State {
  // The session's own duplicates of the descriptors it was given, so that
  // the terminal is restored even when those are closed or pointed
  // elsewhere meanwhile.
  int input = -1;
  int output = -1;
  std::array<Step, kMaxSteps> steps;
  std::atomic<int> count{0};
  // Whether the steps are in effect; the one who clears it unwinds.
  std::atomic<bool> applied{false};
  std::atomic<bool> active{false};
  std::atomic<bool> resized{false};
  std::atomic<bool> continued{false};
  int wake_read = -1;
  int wake_write = -1;
  struct sigaction previous[NSIG];
  bool installed[NSIG] = {};
};

State g_state;

// Handlers run on a stack of their own, so that a stack overflow can still
// restore the terminal.
alignas(16) char g_signal_stack[64 * 1024];

void WriteFully(int fd, const char* bytes, std::size_t size) {
  while (size > 0) {
    const ssize_t written = write(fd, bytes, size);
    if (written < 0) {
      if (errno == EINTR) {
        continue;
      }
      return;
    }
    bytes += written;
    size -= static_cast<std::size_t>(written);
  }
}

// Async-signal-safe.
void Unwind() {
  if (!g_state.applied.exchange(false)) {
    return;
  }
  // From the background, setting the mode back would stop the process by
  // SIGTTOU half-way through; blocked, the terminal is restored at once.
  sigset_t ttou;
  sigemptyset(&ttou);
  sigaddset(&ttou, SIGTTOU);
  sigset_t previous_mask;
  pthread_sigmask(SIG_BLOCK, &ttou, &previous_mask);
  for (int i = g_state.count - 1; i >= 0; --i) {
    const Step& step = g_state.steps[i];
    if (step.is_mode) {
      tcsetattr(g_state.input, TCSANOW, &step.undo_mode);
    } else {
      WriteFully(g_state.output, step.undo.data(), step.undo_size);
    }
  }
  pthread_sigmask(SIG_SETMASK, &previous_mask, nullptr);
}

// Async-signal-safe.
void Apply() {
  if (g_state.applied.exchange(true)) {
    return;
  }
  for (int i = 0; i < g_state.count; ++i) {
    const Step& step = g_state.steps[i];
    if (step.is_mode) {
      tcsetattr(g_state.input, TCSANOW, &step.apply_mode);
    } else {
      WriteFully(g_state.output, step.apply.data(), step.apply_size);
    }
  }
}

void Wake() {
  const char byte = 0;
  // A full pipe already wakes the reader.
  [[maybe_unused]] const ssize_t written = write(g_state.wake_write, &byte, 1);
}

// A terminating signal: the terminal is restored, then the signal is sent
// again to its default action, so the process ends with the usual status.
void OnTerminatingSignal(int signal_number, siginfo_t*, void*) {
  const int saved_errno = errno;
  Unwind();
  sigaction(signal_number, &g_state.previous[signal_number], nullptr);
  raise(signal_number);
  errno = saved_errno;
}

void OnCrash(int signal_number, siginfo_t* info, void*) {
  const int saved_errno = errno;
  Unwind();
  sigaction(signal_number, &g_state.previous[signal_number], nullptr);
  // A fault happens again when the handler returns, and goes to the handler
  // there was before; a signal that was sent (abort, kill) is sent again, as
  // are a trap and a refused system call, which do not happen again.
  const bool repeats = signal_number == SIGSEGV || signal_number == SIGBUS ||
                       signal_number == SIGFPE || signal_number == SIGILL;
  const bool fault = repeats && info != nullptr && info->si_code > 0;
  if (!fault) {
    raise(signal_number);
  }
  errno = saved_errno;
}

// Ctrl-Z, or a read or write from the background: the terminal is restored
// and the process stops.
void OnStop(int signal_number) {
  const int saved_errno = errno;
  Unwind();
  // Stop as the signal itself would, so the shell sees a job stopped by
  // Ctrl-Z or by terminal input or output: by its default action, which
  // takes effect when it is unblocked.
  struct sigaction stop {};
  struct sigaction ours {};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  sigaction(signal_number, &stop, &ours);
  sigset_t stop_signal;
  sigemptyset(&stop_signal);
  sigaddset(&stop_signal, signal_number);
  raise(signal_number);
  pthread_sigmask(SIG_UNBLOCK, &stop_signal, nullptr);
  sigaction(signal_number, &ours, nullptr);
  // Going on again, whether stopped and continued or never stopped: the
  // kernel drops the stop of a process group no shell looks after (started
  // straight from tmux or a terminal emulator). Either way the terminal is
  // set up again, if SIGCONT has not done it, and drawn afresh; set up from
  // the background, it stops the process again by SIGTTOU, restored.
  Apply();
  g_state.continued.store(true);
  Wake();
  errno = saved_errno;
}

void OnContinue(int) {
  const int saved_errno = errno;
  if (g_state.active.load()) {
    // The shell may have changed the mode while the process was stopped.
    g_state.applied.store(false);
    Apply();
    g_state.continued.store(true);
    Wake();
  }
  errno = saved_errno;
}

void OnResize(int) {
  const int saved_errno = errno;
  g_state.resized.store(true);
  Wake();
  errno = saved_errno;
}

enum class Takeover {
  kAlways,
  // A signal ignored from the start (nohup, a background job) stays ignored.
  kUnlessIgnored,
  // Only a signal that would end the process is taken over; one ignored or
  // handled by someone else from the start is left as it is.
  kIfDefault,
};

void Install(int signal_number,
             void (*handler)(int, siginfo_t*, void*),
             void (*simple_handler)(int),
             Takeover takeover) {
  struct sigaction previous {};
  sigaction(signal_number, nullptr, &previous);
  const bool plain = (previous.sa_flags & SA_SIGINFO) == 0;
  const bool ignored = plain && previous.sa_handler == SIG_IGN;
  const bool by_default = plain && previous.sa_handler == SIG_DFL;
  if ((takeover == Takeover::kUnlessIgnored && ignored) ||
      (takeover == Takeover::kIfDefault && !by_default)) {
    return;
  }
  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_ONSTACK;
  if (handler == nullptr && simple_handler == nullptr) {
    action.sa_handler = SIG_IGN;
  } else if (handler != nullptr) {
    action.sa_sigaction = handler;
    action.sa_flags |= SA_SIGINFO;
  } else {
    action.sa_handler = simple_handler;
    action.sa_flags |= SA_RESTART;
  }
  g_state.previous[signal_number] = previous;
  g_state.installed[signal_number] = true;
  sigaction(signal_number, &action, nullptr);
}

sigset_t HandledSignals() {
  sigset_t set;
  sigemptyset(&set);
  ForEachTerminatingSignal([&](int s) { sigaddset(&set, s); });
  for (int s : kStopSignals) {
    sigaddset(&set, s);
  }
  for (int s : kOtherSignals) {
    sigaddset(&set, s);
  }
  return set;
}

void CloseDescriptors() {
  for (int* fd : {&g_state.input, &g_state.output, &g_state.wake_read,
                  &g_state.wake_write}) {
    if (*fd >= 0) {
      close(*fd);
      *fd = -1;
    }
  }
}

void CopyInto(std::array<char, 256>& buffer,
              std::size_t& size,
              std::string_view text) {
  if (text.size() > buffer.size()) {
    throw std::length_error("terminal set-up sequence too long");
  }
  std::memcpy(buffer.data(), text.data(), text.size());
  size = text.size();
}

}  // namespace

void IgnoreFileSizeSignal() {
  Install(SIGXFSZ, nullptr, nullptr, Takeover::kIfDefault);
}

TerminalSession::TerminalSession(int input, int output) {
  if (g_state.active.exchange(true)) {
    throw std::logic_error("a terminal session is already open");
  }
  // Duplicates above the standard descriptors, so that closing one of those
  // cannot free a number a duplicate then takes.
  g_state.input = fcntl(input, F_DUPFD_CLOEXEC, 3);
  g_state.output = fcntl(output, F_DUPFD_CLOEXEC, 3);
  g_state.count = 0;
  g_state.applied.store(true);
  int pipe_fds[2];
  if (g_state.input < 0 || g_state.output < 0 ||
      pipe2(pipe_fds, O_CLOEXEC | O_NONBLOCK) != 0) {
    const std::string error = std::strerror(errno);
    CloseDescriptors();
    g_state.active.store(false);
    throw std::runtime_error("cannot set up the terminal: " + error);
  }
  g_state.wake_read = pipe_fds[0];
  g_state.wake_write = pipe_fds[1];

  stack_t current{};
  if (sigaltstack(nullptr, &current) == 0 &&
      (current.ss_flags & SS_DISABLE) != 0) {
    stack_t stack{};
    stack.ss_sp = g_signal_stack;
    stack.ss_size = sizeof g_signal_stack;
    sigaltstack(&stack, nullptr);
  }
  ForEachTerminatingSignal([](int s) {
    Install(s, OnTerminatingSignal, nullptr, Takeover::kIfDefault);
  });
  for (int s : kCrashSignals) {
    Install(s, OnCrash, nullptr, Takeover::kAlways);
  }
  for (int s : kStopSignals) {
    Install(s, nullptr, OnStop, Takeover::kUnlessIgnored);
  }
  Install(SIGCONT, nullptr, OnContinue, Takeover::kAlways);
  Install(SIGWINCH, nullptr, OnResize, Takeover::kAlways);
  IgnoreFileSizeSignal();
}

TerminalSession::~TerminalSession() {
  // No handler may run half-way through the unwinding; signals that come
  // meanwhile are delivered afterwards, to the handlers there were before.
  const sigset_t handled = HandledSignals();
  sigset_t previous_mask;
  pthread_sigmask(SIG_BLOCK, &handled, &previous_mask);
  Unwind();
  g_state.active.store(false);
  for (int s = 1; s < NSIG; ++s) {
    if (g_state.installed[s]) {
      sigaction(s, &g_state.previous[s], nullptr);
      g_state.installed[s] = false;
    }
  }
  CloseDescriptors();
  g_state.count = 0;
  pthread_sigmask(SIG_SETMASK, &previous_mask, nullptr);
}

void TerminalSession::PushMode(const termios& mode) {
  if (g_state.count == kMaxSteps) {
    throw std::length_error("too many terminal set-up steps");
  }
  Step& step = g_state.steps[g_state.count.load()];
  step.is_mode = true;
  if (tcgetattr(g_state.input, &step.undo_mode) != 0) {
    throw std::runtime_error(std::string("cannot read the terminal mode: ") +
                             std::strerror(errno));
  }
  step.apply_mode = mode;
  if (tcsetattr(g_state.input, TCSANOW, &mode) != 0) {
    throw std::runtime_error(std::string("cannot set the terminal mode: ") +
                             std::strerror(errno));
  }
  ++g_state.count;
}

void TerminalSession::PushOutput(std::string_view apply,
                                 std::string_view undo) {
  if (g_state.count == kMaxSteps) {
    throw std::length_error("too many terminal set-up steps");
  }
  Step& step = g_state.steps[g_state.count.load()];
  step.is_mode = false;
  CopyInto(step.apply, step.apply_size, apply);
  CopyInto(step.undo, step.undo_size, undo);
  ++g_state.count;
  WriteFully(g_state.output, apply.data(), apply.size());
}

int TerminalSession::wake_fd() const {
  return g_state.wake_read;
}

sigset_t HelperThreadSignals() {
  sigset_t set;
  sigfillset(&set);
  for (int s : kCrashSignals) {
    sigdelset(&set, s);
  }
  return set;
}

TerminalSession::Events TerminalSession::TakeEvents() {
  char drain[64];
  while (read(g_state.wake_read, drain, sizeof drain) > 0) {
  }
  Events events;
  events.resized = g_state.resized.exchange(false);
  events.continued = g_state.continued.exchange(false);
  return events;
}

}  // namespace qw
