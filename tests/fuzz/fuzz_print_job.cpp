// The PDF drawing program's reader of its standard input, over any bytes:
// a job it takes is one the printer could have printed (every run on a page
// of the job, within the form, without a control byte, and a title without
// one), and it writes back as the same text.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "fuzz_check.h"
#include "platform/pc/printer_codes.h"
#include "platform/terminal/print_job.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::optional<qw::PrintJob> job = qw::ReadPrintJob(text);
  if (!job) {
    return 0;
  }
  FUZZ_CHECK(job->printed.pages >= 1);
  for (const char c : job->title) {
    FUZZ_CHECK(static_cast<unsigned char>(c) >= ' ' &&
               static_cast<unsigned char>(c) != 127);
  }
  FUZZ_CHECK(job->paper.width > 0 && job->paper.height > 0);
  for (const qw::PrintedRun& run : job->printed.runs) {
    FUZZ_CHECK(run.page >= 0 && run.page < job->printed.pages);
    FUZZ_CHECK(run.line >= 0 && run.line < qw::kPrinterLinesPerPage);
    const int width = run.double_width ? 2 : 1;
    FUZZ_CHECK(run.column >= 0 &&
               run.column + static_cast<int>(run.text.size()) * width <=
                   qw::kPrinterColumns);
    for (const char c : run.text) {
      FUZZ_CHECK(static_cast<unsigned char>(c) >= ' ' &&
                 static_cast<unsigned char>(c) != 127);
    }
  }
  FUZZ_CHECK(qw::ReadPrintJob(qw::WritePrintJob(*job)) == job);
  return 0;
}
