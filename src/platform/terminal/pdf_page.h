#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/terminal/printer_codes.h"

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

// `job` drawn as the dot-matrix printer would have printed it, one PDF page
// to each of its pages: pica columns and six lines to the inch in DejaVu
// Sans Mono, double width twice as wide, emphasized and double strike in the
// bold face, the printer's form centred on `paper` (made smaller where the
// paper is). Nothing when cairo cannot make the document.
std::optional<std::string> RenderPdf(const PrintedJob& job,
                                     const PaperSize& paper);

}  // namespace qw
