#include "platform/terminal/terminal_session.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/terminal/directory_disk.h"

namespace qw {
namespace {

// Reads a page that may not be read: a fault, which no sanitizer turns into
// a report of its own before the signal.
void Fault() {
  void* page =
      mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  [[maybe_unused]] const char byte = *static_cast<volatile char*>(page);
}

// A fault on a thread that blocks what helper threads block.
void FaultInHelperThread() {
  const sigset_t blocked = HelperThreadSignals();
  sigset_t previous;
  pthread_sigmask(SIG_BLOCK, &blocked, &previous);
  std::thread helper(Fault);
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  helper.join();
}

struct Ending {
  const char* name;
  void (*end)();
};

const Ending kEndings[] = {
    {"abort", [] { std::abort(); }},
    {"fault", Fault},
    {"fault in a helper thread", FaultInHelperThread},
};

// Every signal whose default action ends the process and that a handler can
// catch.
std::vector<std::pair<std::string, int>> FatalSignals() {
  std::vector<std::pair<std::string, int>> signals = {
      {"SIGINT", SIGINT},       {"SIGTERM", SIGTERM},     {"SIGHUP", SIGHUP},
      {"SIGQUIT", SIGQUIT},     {"SIGPIPE", SIGPIPE},     {"SIGALRM", SIGALRM},
      {"SIGUSR1", SIGUSR1},     {"SIGUSR2", SIGUSR2},     {"SIGXCPU", SIGXCPU},
      {"SIGVTALRM", SIGVTALRM}, {"SIGPROF", SIGPROF},     {"SIGIO", SIGIO},
      {"SIGPWR", SIGPWR},       {"SIGSTKFLT", SIGSTKFLT}, {"SIGTRAP", SIGTRAP},
      {"SIGSYS", SIGSYS},       {"SIGABRT", SIGABRT},     {"SIGSEGV", SIGSEGV},
      {"SIGBUS", SIGBUS},       {"SIGFPE", SIGFPE},       {"SIGILL", SIGILL},
  };
  for (int s = SIGRTMIN; s <= SIGRTMAX; ++s) {
    signals.emplace_back("SIGRT " + std::to_string(s), s);
  }
  return signals;
}

// Runs `end` in a child process inside a session whose one step writes
// "set up;" and "restored"; what reached the terminal.
std::string TerminalAfter(const std::string& name,
                          const std::function<void()>& end) {
  int pipe_fds[2];
  if (pipe2(pipe_fds, O_NONBLOCK) != 0) {
    ADD_FAILURE() << "no pipe";
    return {};
  }
  // A child of its own, as a death test forks one.
  const pid_t child = fork();
  if (child == 0) {
    TerminalSession session(pipe_fds[1], pipe_fds[1]);
    session.PushOutput("set up;", "restored");
    end();
    std::_Exit(0);  // not reached when the ending ends the process
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << name << ": the ending did not end the process";
  char bytes[64] = {};
  const ssize_t count = read(pipe_fds[0], bytes, sizeof bytes);
  close(pipe_fds[0]);
  close(pipe_fds[1]);
  return std::string(bytes, count > 0 ? count : 0);
}

TEST(TerminalSessionDeathTest, EveryEndingRestoresTheTerminal) {
  for (const Ending& ending : kEndings) {
    EXPECT_EQ(TerminalAfter(ending.name, ending.end), "set up;restored")
        << ending.name;
  }
  for (const auto& [name, signal_number] : FatalSignals()) {
    const int s = signal_number;
    EXPECT_EQ(TerminalAfter(name, [s] { raise(s); }), "set up;restored")
        << name;
  }
}

TEST(TerminalSessionDeathTest, AWritePastTheFileSizeLimitFailsInstead) {
  const std::filesystem::path directory =
      std::filesystem::temp_directory_path() /
      ("quillowick-fsize-" + std::to_string(getpid()));
  std::filesystem::create_directory(directory);
  EXPECT_EXIT(
      {
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &limit);
        int out[2];
        if (pipe2(out, O_NONBLOCK) != 0) {
          _exit(3);
        }
        DiskResult written = DiskResult::kOk;
        {
          TerminalSession session(out[1], out[1]);
          DirectoryDisk disk(directory.string());
          written = disk.Create("STATUS 1");
          if (written == DiskResult::kOk) {
            written = disk.Write(" 0 \r\n");
          }
        }
        std::_Exit(written == DiskResult::kFailed ? 0 : 3);
      },
      ::testing::ExitedWithCode(0), "");
  std::filesystem::remove_all(directory);
}

// A child that takes a stop signal (Ctrl-Z, or a read or write from the
// background) in a session and then tells what its terminal was sent,
// whether the session saw it go on, and by which signal it stopped.
struct StopResult {
  std::string terminal;
  bool went_on = false;
  int stopped_by = 0;  // 0: never stopped
};

StopResult StopAndGoOn(int stop_signal, bool orphaned) {
  int out[2];
  if (pipe2(out, O_NONBLOCK) != 0) {
    ADD_FAILURE() << "no pipe";
    return {};
  }
  const pid_t child = fork();
  if (child == 0) {
    // A session of its own makes the process group orphaned: the kernel
    // drops its stop. A group of its own in this session is stopped.
    if (orphaned ? setsid() < 0 : setpgid(0, 0) != 0) {
      std::_Exit(4);
    }
    bool went_on = false;
    {
      TerminalSession session(out[1], out[1]);
      session.PushOutput("set up;", "restored;");
      raise(stop_signal);
      went_on = session.TakeEvents().continued;
    }
    std::_Exit(went_on ? 0 : 3);
  }
  int status = 0;
  waitpid(child, &status, WUNTRACED);
  StopResult result;
  if (WIFSTOPPED(status)) {
    result.stopped_by = WSTOPSIG(status);
    kill(child, SIGCONT);
    waitpid(child, &status, 0);
  }
  char bytes[128] = {};
  const ssize_t count = read(out[0], bytes, sizeof bytes);
  result.terminal = std::string(bytes, count > 0 ? count : 0);
  result.went_on = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  close(out[0]);
  close(out[1]);
  return result;
}

TEST(TerminalSession, AfterAStopTheTerminalIsSetUpAgainStoppedOrNot) {
  const struct {
    const char* name;
    int signal;
  } kStops[] = {
      {"Ctrl-Z", SIGTSTP},
      {"read from the background", SIGTTIN},
      {"write from the background", SIGTTOU},
  };
  for (const auto& stop : kStops) {
    for (const bool orphaned : {false, true}) {
      const StopResult result = StopAndGoOn(stop.signal, orphaned);
      const std::string name =
          std::string(stop.name) +
          (orphaned ? ", stop dropped" : ", stopped and continued");
      // The shell sees the job stopped by the signal itself.
      EXPECT_EQ(result.stopped_by, orphaned ? 0 : stop.signal) << name;
      // Where the continue handler runs only after the stop handler has set
      // the terminal up (a sanitizer's runtime delays signals), it is set up a
      // second time, which does no harm.
      const bool as_expected =
          result.terminal == "set up;restored;set up;restored;" ||
          (!orphaned &&
           result.terminal == "set up;restored;set up;set up;restored;");
      EXPECT_TRUE(as_expected) << name << ": " << result.terminal;
      EXPECT_TRUE(result.went_on) << name << ": a full redraw is asked for";
    }
  }
}

// A pseudo-terminal: the controlling side and a descriptor of the terminal.
struct Pty {
  int master = -1;
  int tty = -1;
  Pty() {
    master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (master >= 0 && grantpt(master) == 0 && unlockpt(master) == 0) {
      tty = open(ptsname(master), O_RDWR | O_NOCTTY);
    }
  }
  ~Pty() {
    close(tty);
    close(master);
  }
  Pty(const Pty&) = delete;
  Pty& operator=(const Pty&) = delete;
};

TEST(TerminalSession, RestoresOnItsOwnDescriptorWhenTheGivenOneIsGone) {
  struct Case {
    const char* name;
    bool closed;  // closed, or else pointed at another file
  };
  for (const Case& c :
       {Case{"closed", true}, Case{"replaced by another file", false}}) {
    Pty pty;
    ASSERT_GE(pty.tty, 0) << "no pseudo-terminal";
    termios original{};
    ASSERT_EQ(tcgetattr(pty.tty, &original), 0);
    const int given = dup(pty.tty);
    {
      TerminalSession session(given, given);
      termios raw = original;
      cfmakeraw(&raw);
      session.PushMode(raw);
      session.PushOutput("<", ">");
      if (c.closed) {
        close(given);
      } else {
        const int null = open("/dev/null", O_RDWR);
        dup2(null, given);
        close(null);
      }
    }
    if (!c.closed) {
      close(given);
    }
    termios after{};
    ASSERT_EQ(tcgetattr(pty.tty, &after), 0);
    EXPECT_EQ(after.c_lflag, original.c_lflag) << c.name;
    EXPECT_EQ(after.c_iflag, original.c_iflag) << c.name;
    EXPECT_EQ(after.c_oflag, original.c_oflag) << c.name;
    // The pty may hand the two writes over in separate reads.
    std::string sent;
    for (int attempt = 0; attempt < 100 && sent.size() < 2; ++attempt) {
      char bytes[16] = {};
      const ssize_t count = read(pty.master, bytes, sizeof bytes);
      if (count > 0) {
        sent.append(bytes, static_cast<std::size_t>(count));
      } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
    }
    EXPECT_EQ(sent, "<>") << c.name;
  }
}

}  // namespace
}  // namespace qw
