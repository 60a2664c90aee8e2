#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/pc/printer_codes.h"

namespace qw {

// A sheet of paper, in PostScript points (1/72 inch).
struct PaperSize {
  double width = 0;
  double height = 0;

  bool operator==(const PaperSize&) const = default;
};

inline constexpr PaperSize kA4{595.0, 842.0};

// The size named by a paper-size file such as /etc/papersize (its first line
// that is not a comment: "a4", "letter", ...); A4 when the file cannot be
// read or names a size not known here.
PaperSize ReadPaperSize(const std::string& path);

// What the PDF drawing program is given: the printed job and its paper.
struct PrintJob {
  PaperSize paper;
  PrintedJob printed;
  // The document's title (UTF-8, no control byte); empty: none.
  std::string title;

  bool operator==(const PrintJob&) const = default;
};

// The job as lines of text for the PDF drawing program's standard input:
//   quillowick print job 1
//   title TEXT                          (TEXT may be empty)
//   paper WIDTH HEIGHT
//   pages N
//   run PAGE LINE COLUMN STYLE TEXT     (one line for each run)
// STYLE is "-" or the letters of its modes ("e" emphasized, "s" double
// strike, "w" double width); TEXT is the run's code page 437 codes as they
// stand, which hold no control byte.
std::string WritePrintJob(const PrintJob& job);

// The job that WritePrintJob wrote; nothing for any other text, and for a
// job the printer could not have printed (a run off its page or past the
// form, a control byte, a paper too small or too large to draw on).
std::optional<PrintJob> ReadPrintJob(std::string_view text);

}  // namespace qw
