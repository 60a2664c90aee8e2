#pragma once

#include <string>
#include <string_view>

#include "platform/pc/printer_codes.h"

namespace qw {

// `job` as a web page to print from the browser's print dialog, laid out as
// the PDF of the terminal's printer lays it out: pica columns and six lines
// to the inch, 12-point DejaVu Sans Mono (the browser's monospaced face where
// it has none), double width twice as wide, emphasized and double strike in
// bold, what is printed on each page centred on an A4 sheet; `title` (UTF-8)
// is the page's title, which the print dialog offers as the file's name.
// The text reads as printed; markup in it and in the title is escaped.
std::string CertificateHtml(const PrintedJob& job, std::string_view title);

}  // namespace qw
