#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qw {

// The dot-matrix printer's paper: 80 columns of pica (10 to the inch) on a
// form of 66 lines (6 to the inch, 11 inches).
inline constexpr int kPrinterColumns = 80;
inline constexpr int kPrinterLinesPerPage = 66;

// Text that the printer puts on paper in one style: a stretch of one line
// with no change of mode inside it.
struct PrintedRun {
  int page = 0;      // from 0
  int line = 0;      // from 0, within the page
  int column = 0;    // from 0, in pica columns; a double-width letter takes two
  std::string text;  // code page 437 codes, no control bytes
  bool emphasized = false;
  bool double_strike = false;
  bool double_width = false;

  bool operator==(const PrintedRun&) const = default;
};

struct PrintedJob {
  int pages = 0;
  std::vector<PrintedRun> runs;  // in the order they were printed

  bool operator==(const PrintedJob&) const = default;
};

// What an Epson-compatible printer makes of `bytes`: ESC "E" / ESC "F"
// emphasized on / off, ESC "G" / ESC "H" double strike on / off, ESC "@"
// every mode off, SO double width until the line ends or DC4, CR back to
// column 1, LF to column 1 of the next line, FF to the next page. A letter
// that does not fit in the line goes to the start of the next one in the
// same modes, and a line past the form's last goes onto the next page. Other
// escape sequences (ESC and one byte) and control bytes print nothing. A job
// that is not empty has at least one page; a form feed at its end adds no blank
// page after it.
PrintedJob ReadPrinterCodes(std::string_view bytes);

}  // namespace qw
