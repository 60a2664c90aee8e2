// quillowick-pdf: draws a printed job as PDF. Reads the job (see
// WritePrintJob) on standard input and writes the PDF to standard output;
// exits 1, saying why on standard error, when the job cannot be read or
// drawn. Quillowick runs it for each PDF print, so that the drawing
// libraries are loaded by this program alone, and only when a page is
// printed as PDF.
#include <unistd.h>

#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "platform/terminal/descriptors.h"
#include "platform/terminal/pdf/pdf_page.h"
#include "platform/terminal/print_job.h"

namespace {

// Far more than a job of 66 lines of 80 letters on each page holds.
constexpr std::size_t kLargestJob = 16 << 20;

int Fail(std::string_view why) {
  std::cerr << "quillowick-pdf: " << why << "\n";
  return 1;
}

}  // namespace

int main() {
  std::string text;
  if (!qw::ReadAll(STDIN_FILENO, text, kLargestJob)) {
    return Fail("cannot read the job");
  }
  const std::optional<qw::PrintJob> job = qw::ReadPrintJob(text);
  if (!job) {
    return Fail("the job cannot be read as a print job");
  }
  const std::optional<std::string> pdf = qw::RenderPdf(*job);
  if (!pdf) {
    return Fail("cairo cannot draw the PDF");
  }
  if (!qw::WriteAll(STDOUT_FILENO, *pdf)) {
    return Fail("cannot write the PDF");
  }
  return 0;
}
