#include "platform/terminal/printers.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <ctime>
#include <filesystem>

#include "platform/terminal/pdf_page.h"
#include "platform/terminal/printer_codes.h"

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

// Writes to a pipe (or a named one) whose reader may have gone without
// killing the process with SIGPIPE: the signal is held back and taken away
// again.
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

double Elapsed(const timespec& since) {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec - since.tv_sec) +
         static_cast<double>(now.tv_nsec - since.tv_nsec) * 1e-9;
}

// Opens the printer file (`mode`: O_APPEND or O_TRUNC) without blocking on a
// named pipe that has no reader yet: the open is tried again every 50 ms,
// sleeping in between, until `reader_wait` seconds have passed. Once open,
// writes block as usual, so a slow reader is waited for rather than failed.
int OpenPrinterFile(const std::string& path, double reader_wait, int mode) {
  constexpr long kRetryNanoseconds = 50'000'000;
  timespec start{};
  clock_gettime(CLOCK_MONOTONIC, &start);
  for (;;) {
    const int fd = open(
        path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK | mode, 0644);
    if (fd >= 0) {
      const int flags = fcntl(fd, F_GETFL);
      if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        close(fd);
        return -1;
      }
      return fd;
    }
    // ENXIO: a named pipe that nobody reads.
    if (errno != ENXIO || Elapsed(start) >= reader_wait) {
      return -1;
    }
    const timespec retry{0, kRetryNanoseconds};
    nanosleep(&retry, nullptr);
  }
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

FilePrinter::FilePrinter(std::string path, double reader_wait, Job job)
    : path_(std::move(path)), reader_wait_(reader_wait), job_(job) {}

FilePrinter::~FilePrinter() {
  if (fd_ >= 0) {
    close(fd_);
  }
}

bool FilePrinter::Send(std::string_view bytes) {
  if (fd_ < 0) {
    // Opened for each job, so a printer switched on later still prints.
    fd_ = OpenPrinterFile(path_, reader_wait_,
                          job_ == Job::kAppend ? O_APPEND : O_TRUNC);
    if (fd_ < 0) {
      return false;
    }
  }
  return WriteToPipe(fd_, bytes);
}

bool FilePrinter::EndJob() {
  if (fd_ < 0) {
    return true;
  }
  const int fd = fd_;
  fd_ = -1;
  return close(fd) == 0;
}

PdfPrinter::PdfPrinter(std::unique_ptr<Printer> output, std::string paper_file)
    : output_(std::move(output)), paper_file_(std::move(paper_file)) {}

bool PdfPrinter::Send(std::string_view bytes) {
  job_ += bytes;
  return true;
}

bool PdfPrinter::EndJob() {
  const std::string job = std::move(job_);
  job_.clear();
  if (job.empty()) {
    return true;
  }
  const std::optional<std::string> pdf =
      RenderPdf(ReadPrinterCodes(job), ReadPaperSize(paper_file_));
  if (!pdf) {
    return false;
  }
  // The output is closed even when the send failed.
  const bool sent = output_->Send(*pdf);
  const bool ended = output_->EndJob();
  return sent && ended;
}

std::unique_ptr<Printer> MakePrinter(
    const std::optional<std::string>& setting) {
  if (!setting) {
    return std::make_unique<PdfPrinter>(std::make_unique<SpoolerPrinter>());
  }
  std::string extension = std::filesystem::path(*setting).extension();
  for (char& c : extension) {
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  if (extension == ".pdf") {
    return std::make_unique<PdfPrinter>(std::make_unique<FilePrinter>(
        *setting, FilePrinter::kReaderWait, FilePrinter::Job::kReplace));
  }
  return std::make_unique<FilePrinter>(*setting);
}

}  // namespace qw
