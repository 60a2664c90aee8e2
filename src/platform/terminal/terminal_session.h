#pragma once

#include <signal.h>
#include <termios.h>

#include <string_view>

namespace qw {

// A write past the file-size limit fails with EFBIG, which the disk reports
// like a full disk, rather than ending the process by SIGXFSZ (leaving a
// half-written temporary file, and a terminal raw): SIGXFSZ is ignored
// where nothing else handles it. Every program of the binary calls this
// before it writes, with a terminal session or without.
void IgnoreFileSizeSignal();

// The terminal's set-up as a stack of steps, each with its undo. The stack
// unwinds when the session ends, and from the signal handlers the session
// installs: on every signal that would end the process and can be caught
// (SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, the timers, the user and
// real-time signals, ...) and on a crash (SIGSEGV, SIGBUS, SIGFPE, SIGILL,
// SIGABRT, SIGTRAP, SIGSYS), it restores the terminal and lets the signal
// take its usual course. Ctrl-Z restores the terminal before the process
// stops; when it goes on (continued, or never stopped because no shell
// looks after it) the terminal is set up again. SIGXFSZ is ignored, so that
// a write past the file-size limit fails instead of ending the process.
// One session at a time.
class TerminalSession {
 public:
  // Takes over the terminal on `input` and `output`. The session works on
  // duplicates of them, so it restores the terminal even after the caller's
  // descriptors are closed or replaced.
  TerminalSession(int input, int output);
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  // Sets the terminal's mode; undone by setting the mode it had before.
  void PushMode(const termios& mode);
  // Sends `apply` now and `undo` when unwinding.
  void PushOutput(std::string_view apply, std::string_view undo);

  // Readable when something below has happened.
  int wake_fd() const;
  struct Events {
    bool resized = false;
    // The process went on after Ctrl-Z (stopped and continued, or its stop
    // dropped): the terminal may show something else now and has been set
    // up again.
    bool continued = false;
  };
  // Takes the events that have happened since the last call.
  Events TakeEvents();
};

// The signals a helper thread blocks, so that the main thread takes the
// terminating and job-control signals: all but the faults. The kernel gives a
// fault to the thread that caused it, and a blocked one kills the process
// without running the handler that restores the terminal.
sigset_t HelperThreadSignals();

}  // namespace qw
