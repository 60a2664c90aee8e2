#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/printer.h"

namespace qw {

// The system's print spooler: the job's bytes are kept until EndJob, which
// hands them to the spooler command on its standard input, as a normal job
// of the type the spooler finds in them.
class SpoolerPrinter : public Printer {
 public:
  // The most seconds the spooler is given to take a job.
  static constexpr double kSpoolerWait = 30;
  // `command`: the program (looked up in PATH) and its arguments; no shell
  // reads it, and nothing of the job is on it.
  explicit SpoolerPrinter(std::vector<std::string> command = {"lp"},
                          double wait = kSpoolerWait);

  // The job's name goes to the spooler as its title ("-t"), so that jobs
  // are told apart in its queue and by what it names their files.
  void NameJob(std::string_view title) override { title_ = title; }
  bool Send(std::string_view bytes) override;
  // Runs the command and waits for it; a command that cannot be started,
  // does not succeed or is still running after `wait` seconds (it is then
  // stopped) is a printer error.
  bool EndJob() override;

 private:
  std::vector<std::string> command_;
  double wait_;
  std::string title_;
  std::string job_;
};

// A printer device or a file: every Send writes at once, EndJob closes it.
// Each job is added to the end of a file, or with `replace` takes the
// place of what the file held. A named pipe with no reader is waited for up
// to `reader_wait` seconds; after that, or when the reader goes away, Send is
// a printer error.
class FilePrinter : public Printer {
 public:
  enum class Job { kAppend, kReplace };
  static constexpr double kReaderWait = 2.0;
  explicit FilePrinter(std::string path,
                       double reader_wait = kReaderWait,
                       Job job = Job::kAppend);
  ~FilePrinter() override;
  FilePrinter(const FilePrinter&) = delete;
  FilePrinter& operator=(const FilePrinter&) = delete;

  // Bytes have no name: the device or file takes none.
  void NameJob(std::string_view /*title*/) override {}
  bool Send(std::string_view bytes) override;
  bool EndJob() override;

 private:
  std::string path_;
  double reader_wait_;
  Job job_;
  int fd_ = -1;
};

// The dot-matrix page on today's printers: the job's bytes, with the
// printer's control codes, are kept until EndJob, which has the PDF drawing
// program `drawer` (quillowick-pdf) draw them on the paper named in
// `paper_file` and sends its PDF to `output` as one job. The drawing is done
// by a program of its own so that this process never loads the drawing
// libraries, and so that a drawing that crashes or hangs costs a printer
// error, never the program or its terminal. A drawer that cannot be started,
// fails, or is still running after `wait` seconds (it is then stopped) is a
// printer error.
class PdfPrinter : public Printer {
 public:
  static constexpr double kDrawingWait = 8;
  PdfPrinter(std::unique_ptr<Printer> output,
             std::string drawer,
             std::string paper_file = "/etc/papersize",
             double wait = kDrawingWait);

  // The name is the PDF's title, and the job's name at the output.
  void NameJob(std::string_view title) override { title_ = title; }
  bool Send(std::string_view bytes) override;
  bool EndJob() override;

 private:
  std::unique_ptr<Printer> output_;
  std::string drawer_;
  std::string paper_file_;
  double wait_;
  std::string title_;
  std::string job_;
};

// The PDF drawing program as installed beside this program's binary (the
// build tree has it at the same place); empty when this program's own path
// cannot be read.
std::string InstalledPdfDrawer();

// The printer of the --printer setting: none is the spooler, sent a PDF; a
// file named *.pdf gets the PDF, each job in place of the last; any other
// device or file the bytes as they stand, each job after the last. `drawer`
// draws the PDFs.
std::unique_ptr<Printer> MakePrinter(
    const std::optional<std::string>& setting,
    const std::string& drawer = InstalledPdfDrawer());

}  // namespace qw
