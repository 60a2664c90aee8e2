#pragma once

#include <optional>
#include <string>

#include "platform/terminal/print_job.h"

namespace qw {

// `job` drawn as the dot-matrix printer would have printed it, one PDF page
// to each of its pages: pica columns and six lines to the inch in DejaVu
// Sans Mono, double width twice as wide, emphasized and double strike in the
// bold face. What is printed on a page is centred on the paper both ways
// (made smaller where the paper is), and its text reads as printed: one
// piece of text for each run, so that a search or a copy finds its words.
// Nothing when cairo cannot make the document.
std::optional<std::string> RenderPdf(const PrintJob& job);

}  // namespace qw
