#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/printer.h"

namespace qw {

// The system's print spooler: the job's bytes are kept until EndJob, which
// hands them to the spooler command as a raw job on its standard input.
class SpoolerPrinter : public Printer {
 public:
  // `command`: the program (looked up in PATH) and its arguments.
  explicit SpoolerPrinter(std::vector<std::string> command = {"lp", "-o",
                                                              "raw"});

  bool Send(std::string_view bytes) override;
  // Runs the command and waits for it; a command that cannot be started or
  // does not succeed is a printer error.
  bool EndJob() override;

 private:
  std::vector<std::string> command_;
  std::string job_;
};

// A printer device or a file: every Send writes at once (appending to a
// file), EndJob closes it. A named pipe with no reader is waited for up to
// `reader_wait` seconds; after that, or when the reader goes away, Send is a
// printer error.
class FilePrinter : public Printer {
 public:
  explicit FilePrinter(std::string path, double reader_wait = 2.0);
  ~FilePrinter() override;
  FilePrinter(const FilePrinter&) = delete;
  FilePrinter& operator=(const FilePrinter&) = delete;

  bool Send(std::string_view bytes) override;
  bool EndJob() override;

 private:
  std::string path_;
  double reader_wait_;
  int fd_ = -1;
};

}  // namespace qw
