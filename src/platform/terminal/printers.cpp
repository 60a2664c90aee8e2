#include "platform/terminal/printers.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <functional>
#include <utility>

#include "platform/pc/printer_codes.h"
#include "platform/terminal/descriptors.h"
#include "platform/terminal/local_clock.h"
#include "platform/terminal/print_job.h"

extern char** environ;

namespace qw {

namespace {

// Holds SIGPIPE back while it lives, so that writing to a pipe (or a named
// one) whose reader has gone is an error (EPIPE) instead of the end of the
// process; a signal raised meanwhile is taken away before it is let through.
class PipeSignalHeld {
 public:
  PipeSignalHeld() {
    sigemptyset(&pipe_signal_);
    sigaddset(&pipe_signal_, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe_signal_, &previous_);
  }
  ~PipeSignalHeld() {
    const timespec no_wait{};
    while (sigtimedwait(&pipe_signal_, nullptr, &no_wait) == SIGPIPE) {
    }
    pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
  }
  PipeSignalHeld(const PipeSignalHeld&) = delete;
  PipeSignalHeld& operator=(const PipeSignalHeld&) = delete;

 private:
  sigset_t pipe_signal_{};
  sigset_t previous_{};
};

bool WriteToPipe(int fd, std::string_view bytes) {
  const PipeSignalHeld held;
  return WriteAll(fd, bytes);
}

// Opens the printer file (`mode`: O_APPEND or O_TRUNC) without blocking on a
// named pipe that has no reader yet: the open is tried again every 50 ms,
// sleeping in between, until `reader_wait` seconds have passed. Once open,
// writes block as usual, so a slow reader is waited for rather than failed.
int OpenPrinterFile(const std::string& path, double reader_wait, int mode) {
  constexpr long kRetryNanoseconds = 50'000'000;
  const double start = MonotonicSeconds();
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
    if (errno != ENXIO || MonotonicSeconds() - start >= reader_wait) {
      return -1;
    }
    const timespec retry{0, kRetryNanoseconds};
    nanosleep(&retry, nullptr);
  }
}

// Far more than a PDF of a printed job.
constexpr std::size_t kLargestOutput = 64 << 20;

// A command of a print, started with plain signal handling whatever this
// process has set up for the terminal, its standard error (the spooler's
// complaints, a crash's message) kept off the screen.
class Command {
 public:
  // `output`: where its standard output goes (null: nowhere).
  bool Start(std::vector<std::string> command, std::string* output) {
    if (command.empty() || command.front().empty() ||
        pipe2(input_, O_CLOEXEC) != 0) {
      return false;
    }
    if (output != nullptr && pipe2(output_, O_CLOEXEC) != 0) {
      return false;
    }
    output_text_ = output;
    std::vector<char*> arguments;
    for (std::string& argument : command) {
      arguments.push_back(argument.data());
    }
    arguments.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input_[0], STDIN_FILENO);
    if (output != nullptr) {
      posix_spawn_file_actions_adddup2(&actions, output_[1], STDOUT_FILENO);
    } else {
      posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null",
                                       O_WRONLY, 0);
    }
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null",
                                     O_WRONLY, 0);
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
    const int spawned = posix_spawnp(&child_, arguments[0], &actions,
                                     &attributes, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    Close(input_[0]);
    Close(output_[1]);
    if (spawned != 0) {
      child_ = -1;
      return false;
    }
    // The child's end is watched for its exit, so that a child that hangs
    // can be given up at a deadline without a busy wait.
    // (glibc 2.36's <sys/pidfd.h> declares pidfd_open without C linkage.)
    child_fd_ = static_cast<int>(syscall(SYS_pidfd_open, child_, 0));
    return child_fd_ >= 0 && SetNonBlocking(input_[1]) &&
           (output == nullptr || SetNonBlocking(output_[0]));
  }

  // Gives `input` to the command, takes its output, and waits for it to
  // end, at most `seconds`; a command still running then is killed. True
  // when it took all of the input and exited with status 0.
  bool Finish(std::string_view input, double seconds) {
    const PipeSignalHeld held;
    const double start = MonotonicSeconds();
    bool exited = false;
    bool fed = input.empty();
    if (fed) {
      Close(input_[1]);
    }
    while (!exited) {
      const double left = seconds - (MonotonicSeconds() - start);
      if (left <= 0) {
        break;
      }
      pollfd ready[3] = {{child_fd_, POLLIN, 0},
                         {input_[1], POLLOUT, 0},
                         {output_[0], POLLIN, 0}};
      const int count =
          poll(ready, 3, static_cast<int>(std::ceil(left * 1000)));
      if (count < 0 && errno != EINTR) {
        break;
      }
      if (count <= 0) {
        continue;
      }
      if ((ready[1].revents & (POLLOUT | POLLERR | POLLHUP)) != 0 &&
          !Feed(input, fed)) {
        break;
      }
      if ((ready[2].revents & (POLLIN | POLLHUP)) != 0 && !TakeOutput()) {
        break;
      }
      exited = (ready[0].revents & POLLIN) != 0;
    }
    // What an exited command left in the pipe.
    const bool taken = exited && TakeOutput();
    return Reap(!exited) && fed && taken;
  }

  ~Command() {
    Reap(true);
    for (int& fd : {std::ref(input_[0]), std::ref(input_[1]),
                    std::ref(output_[0]), std::ref(output_[1])}) {
      Close(fd);
    }
  }
  Command() = default;
  Command(const Command&) = delete;
  Command& operator=(const Command&) = delete;

 private:
  static void Close(int& fd) {
    if (fd >= 0) {
      close(fd);
      fd = -1;
    }
  }

  static bool SetNonBlocking(int fd) {
    const int flags = fcntl(fd, F_GETFL);
    return flags >= 0 && fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
  }

  // Writes what the pipe takes of `input`; its end closes the pipe.
  bool Feed(std::string_view& input, bool& fed) {
    const ssize_t written = write(input_[1], input.data(), input.size());
    if (written < 0) {
      return errno == EAGAIN || errno == EINTR;
    }
    input.remove_prefix(static_cast<std::size_t>(written));
    if (input.empty()) {
      fed = true;
      Close(input_[1]);
    }
    return true;
  }

  // Reads what the output pipe holds; false on an error or too much.
  bool TakeOutput() {
    if (output_[0] < 0) {
      return true;
    }
    char buffer[65536];
    for (;;) {
      const ssize_t got = read(output_[0], buffer, sizeof buffer);
      if (got == 0) {
        Close(output_[0]);
        return true;
      }
      if (got < 0) {
        return errno == EAGAIN || errno == EINTR;
      }
      output_text_->append(buffer, static_cast<std::size_t>(got));
      if (output_text_->size() > kLargestOutput) {
        return false;
      }
    }
  }

  // Waits for the child to end, killing it first when `kill_first`; true
  // when it exited with status 0.
  bool Reap(bool kill_first) {
    if (child_ < 0) {
      return false;
    }
    if (kill_first) {
      kill(child_, SIGKILL);
    }
    int status = 0;
    while (waitpid(child_, &status, 0) < 0 && errno == EINTR) {
    }
    child_ = -1;
    Close(child_fd_);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }

  pid_t child_ = -1;
  int child_fd_ = -1;
  int input_[2] = {-1, -1};
  int output_[2] = {-1, -1};
  std::string* output_text_ = nullptr;
};

// Runs `command` with `input` on its standard input (see Command).
bool RunCommand(std::vector<std::string> command,
                std::string_view input,
                std::string* output,
                double seconds) {
  Command running;
  return running.Start(std::move(command), output) &&
         running.Finish(input, seconds);
}

}  // namespace

SpoolerPrinter::SpoolerPrinter(std::vector<std::string> command, double wait)
    : command_(std::move(command)), wait_(wait) {}

bool SpoolerPrinter::Send(std::string_view bytes) {
  job_ += bytes;
  return true;
}

bool SpoolerPrinter::EndJob() {
  const std::string job = std::move(job_);
  job_.clear();
  const std::string title = std::exchange(title_, {});
  if (job.empty()) {
    return true;
  }
  std::vector<std::string> command = command_;
  if (!title.empty()) {
    // An argument of its own: no shell reads it.
    command.insert(command.end(), {"-t", title});
  }
  // What the spooler says (its request id) must not land on the screen.
  return RunCommand(command, job, nullptr, wait_);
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

PdfPrinter::PdfPrinter(std::unique_ptr<Printer> output,
                       std::string drawer,
                       std::string paper_file,
                       double wait)
    : output_(std::move(output)),
      drawer_(std::move(drawer)),
      paper_file_(std::move(paper_file)),
      wait_(wait) {}

bool PdfPrinter::Send(std::string_view bytes) {
  job_ += bytes;
  return true;
}

bool PdfPrinter::EndJob() {
  const std::string job = std::move(job_);
  job_.clear();
  const std::string title = std::exchange(title_, {});
  if (job.empty()) {
    return true;
  }
  const std::string input = WritePrintJob({.paper = ReadPaperSize(paper_file_),
                                           .printed = ReadPrinterCodes(job),
                                           .title = title});
  std::string pdf;
  if (!RunCommand({drawer_}, input, &pdf, wait_) || !pdf.starts_with("%PDF-")) {
    return false;
  }
  output_->NameJob(title);
  // The output is closed even when the send failed.
  const bool sent = output_->Send(pdf);
  const bool ended = output_->EndJob();
  return sent && ended;
}

std::string InstalledPdfDrawer() {
  std::error_code error;
  const std::filesystem::path binary =
      std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) {
    return {};
  }
  // The window program is itself installed beside the drawing program.
  const std::filesystem::path beside = binary.parent_path() / "quillowick-pdf";
  if (std::filesystem::exists(beside, error)) {
    return beside.string();
  }
  return (binary.parent_path() / QW_PDF_DRAWER_FROM_BINARY)
      .lexically_normal()
      .string();
}

std::unique_ptr<Printer> MakePrinter(const std::optional<std::string>& setting,
                                     const std::string& drawer) {
  if (!setting) {
    return std::make_unique<PdfPrinter>(std::make_unique<SpoolerPrinter>(),
                                        drawer);
  }
  std::string extension = std::filesystem::path(*setting).extension();
  for (char& c : extension) {
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  if (extension == ".pdf") {
    return std::make_unique<PdfPrinter>(
        std::make_unique<FilePrinter>(*setting, FilePrinter::kReaderWait,
                                      FilePrinter::Job::kReplace),
        drawer);
  }
  return std::make_unique<FilePrinter>(*setting);
}

}  // namespace qw
