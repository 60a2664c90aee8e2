#include "platform/terminal/printers.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

extern char** environ;

namespace qw {

namespace {

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) {
      continue;
    }
    if (written <= 0) {
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// Writes to a pipe whose reader may have gone without killing the process
// with SIGPIPE: the signal is held back and taken away again.
bool WriteToPipe(int fd, std::string_view bytes) {
  sigset_t pipe_signal;
  sigset_t previous;
  sigemptyset(&pipe_signal);
  sigaddset(&pipe_signal, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe_signal, &previous);
  const bool written = WriteAll(fd, bytes);
  if (!written && errno == EPIPE) {
    const timespec no_wait{};
    sigtimedwait(&pipe_signal, nullptr, &no_wait);
  }
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  return written;
}

}  // namespace

SpoolerPrinter::SpoolerPrinter(std::vector<std::string> command)
    : command_(std::move(command)) {}

bool SpoolerPrinter::Send(std::string_view bytes) {
  job_ += bytes;
  return true;
}

bool SpoolerPrinter::EndJob() {
  const std::string job = std::move(job_);
  job_.clear();
  if (job.empty()) {
    return true;
  }
  int pipe_fds[2];
  if (pipe2(pipe_fds, O_CLOEXEC) != 0) {
    return false;
  }
  std::vector<char*> arguments;
  for (std::string& argument : command_) {
    arguments.push_back(argument.data());
  }
  arguments.push_back(nullptr);

  // The job on standard input; what the spooler says (its request id, its
  // complaints) must not land on the screen.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe_fds[0], STDIN_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null",
                                   O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null",
                                   O_WRONLY, 0);
  // The spooler starts with plain signal handling, whatever this process
  // has set up for the terminal.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t no_signals;
  sigset_t default_signals;
  sigemptyset(&no_signals);
  sigfillset(&default_signals);
  posix_spawnattr_setsigmask(&attributes, &no_signals);
  posix_spawnattr_setsigdefault(&attributes, &default_signals);
  posix_spawnattr_setflags(&attributes,
                           POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  pid_t child = 0;
  const int spawned = posix_spawnp(&child, arguments[0], &actions, &attributes,
                                   arguments.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  close(pipe_fds[0]);
  if (spawned != 0) {
    close(pipe_fds[1]);
    return false;
  }
  const bool written = WriteToPipe(pipe_fds[1], job);
  close(pipe_fds[1]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) {
      return false;
    }
  }
  return written && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

FilePrinter::FilePrinter(std::string path) : path_(std::move(path)) {}

FilePrinter::~FilePrinter() {
  if (fd_ >= 0) {
    close(fd_);
  }
}

bool FilePrinter::Send(std::string_view bytes) {
  if (fd_ < 0) {
    // Opened for each job, so a printer switched on later still prints.
    fd_ = open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd_ < 0) {
      return false;
    }
  }
  return WriteAll(fd_, bytes);
}

bool FilePrinter::EndJob() {
  if (fd_ < 0) {
    return true;
  }
  const int fd = fd_;
  fd_ = -1;
  return close(fd) == 0;
}

}  // namespace qw
