/*
 * Turns a print job into one self-contained HTML text, with a sheet-sized box for each page and an
 * absolutely placed element for each run that has text. Every page goes over the runs twice: the
 * first pass measures the printed block, the second places its runs with the shift that centres
 * it. Positions are computed from the constants in points, while the style sheet holds the same
 * sizes as literal numbers, so the two must change together.
 */
#include "platform/web/certificate_page.h"

#include <algorithm>
#include <cstdio>

#include "platform/cp437.h"

namespace qw {
namespace {

// The printer's pitch, in points: pica columns, six lines to the inch.
constexpr double kColumnWidth = 72.0 / 10;
constexpr double kLinePitch = 72.0 / 6;
// A4, in points.
constexpr double kPaperWidth = 595.28;
constexpr double kPaperHeight = 841.89;

std::string Points(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.2fpt", value);
  return buffer;
}

void AppendEscaped(std::string& html, char32_t character) {
  switch (character) {
    case '<':
      html += "&lt;";
      break;
    case '>':
      html += "&gt;";
      break;
    case '&':
      html += "&amp;";
      break;
    case '"':
      html += "&quot;";
      break;
    default:
      AppendUtf8(html, character);
  }
}

// In columns, not points: ten double-width characters take 20. The text is in code page 437, one
// byte to a character, so its size counts characters.
double RunWidth(const PrintedRun& run) {
  return static_cast<double>(run.text.size()) * (run.double_width ? 2 : 1);
}

}  // namespace

std::string CertificateHtml(const PrintedJob& job, std::string_view title) {
  std::string html =
      "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
      "<title>";
  while (!title.empty()) {
    char32_t character = 0;
    // At least one byte goes each time, so that the loop ends whatever the decoder returns.
    title.remove_prefix(
        static_cast<std::size_t>(std::max(1, DecodeUtf8(title, character))));
    AppendEscaped(html, character);
  }
  html +=
      "</title><style>\n"
      "@page { size: A4; margin: 0 }\n"
      "html, body { margin: 0; background: #fff; color: #000 }\n"
      ".page { position: relative; width: 595.28pt; height: 841.89pt; "
      "overflow: hidden; break-after: page }\n"
      ".page:last-child { break-after: auto }\n"
      ".run { position: absolute; white-space: pre; font: 12pt/12pt "
      "'DejaVu Sans Mono', monospace }\n"
      ".run span { display: inline-block; width: 7.2pt; text-align: left }\n"
      ".wide span { width: 14.4pt }\n"
      ".wide span i { display: inline-block; transform: "
      "scaleX(2); transform-origin: 0 0; font-style: normal }\n"
      ".bold { font-weight: bold }\n"
      "</style></head><body>\n";
  for (int page = 0; page < job.pages; ++page) {
    // The printed block: from its first line to its last, its leftmost
    // column to its rightmost, centred on the paper.
    double left = 1e9;
    // The limits start inside out: a page without text keeps right below left and bottom below
    // top, and its shifts stay 0.
    double right = -1e9;
    double top = 1e9;
    double bottom = -1e9;
    for (const PrintedRun& run : job.runs) {
      if (run.page != page || run.text.empty()) {
        continue;
      }
      left = std::min(left, run.column * kColumnWidth);
      right = std::max(right, (run.column + RunWidth(run)) * kColumnWidth);
      top = std::min(top, run.line * kLinePitch);
      bottom = std::max(bottom, (run.line + 1) * kLinePitch);
    }
    // A block from column 10 to 70 reaches from 72 to 504 points; (595.28 - 432) / 2 - 72 gives a
    // shift of 9.64, so its left edge lands at 81.64.
    const double shift_x =
        right > left ? (kPaperWidth - (right - left)) / 2 - left : 0;
    const double shift_y =
        bottom > top ? (kPaperHeight - (bottom - top)) / 2 - top : 0;
    html += "<div class=\"page\">\n";
    for (const PrintedRun& run : job.runs) {
      if (run.page != page || run.text.empty()) {
        continue;
      }
      html += "<div class=\"run";
      html += run.double_width ? " wide" : "";
      html += run.emphasized || run.double_strike ? " bold" : "";
      html += "\" style=\"left:" + Points(run.column * kColumnWidth + shift_x) +
              ";top:" + Points(run.line * kLinePitch + shift_y) + "\">";
      // A box of fixed width for each character keeps the columns in line even where a substitute
      // font has other widths.
      for (const char code : run.text) {
        // A transform does not change the layout, so the span reserves the two columns and the
        // inner element is stretched.
        html += run.double_width ? "<span><i>" : "<span>";
        AppendEscaped(html, Cp437ToUnicode(static_cast<unsigned char>(code)));
        html += run.double_width ? "</i></span>" : "</span>";
      }
      html += "</div>\n";
    }
    html += "</div>\n";
  }
  html += "</body></html>\n";
  return html;
}

}  // namespace qw
