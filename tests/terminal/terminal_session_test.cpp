#include "platform/terminal/terminal_session.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <thread>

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
    {"SIGINT", [] { raise(SIGINT); }},
    {"SIGTERM", [] { raise(SIGTERM); }},
    {"SIGHUP", [] { raise(SIGHUP); }},
    {"SIGQUIT", [] { raise(SIGQUIT); }},
    {"abort", [] { std::abort(); }},
    {"fault", Fault},
    {"fault in a helper thread", FaultInHelperThread},
};

TEST(TerminalSessionDeathTest, EveryEndingRestoresTheTerminal) {
  for (const Ending& ending : kEndings) {
    int pipe_fds[2];
    ASSERT_EQ(pipe2(pipe_fds, O_NONBLOCK), 0);
    EXPECT_EXIT(
        {
          TerminalSession session(pipe_fds[1], pipe_fds[1]);
          session.PushOutput("set up;", "restored");
          ending.end();
          std::_Exit(0);  // not reached when the ending ends the process
        },
        [](int status) { return status != 0; }, "")
        << ending.name;
    char bytes[64] = {};
    const ssize_t count = read(pipe_fds[0], bytes, sizeof bytes);
    EXPECT_EQ(std::string(bytes, count > 0 ? count : 0), "set up;restored")
        << ending.name;
    close(pipe_fds[0]);
    close(pipe_fds[1]);
  }
}

}  // namespace
}  // namespace qw
