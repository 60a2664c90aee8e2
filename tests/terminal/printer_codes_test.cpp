/*
 * Feeds printer byte streams to ReadPrinterCodes and compares the page count and the list of
 * styled text runs it returns. A table covers the codes, wrapping and page ends one at a time, an
 * empty job has its own test, and a whole certificate from a fixture file shows them working
 * together. Expected runs are built with Printed from a place, a text and a Style, and PrintTo
 * makes a mismatch readable.
 */
#include "platform/pc/printer_codes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace qw {

// GoogleTest finds this by argument-dependent lookup when a comparison of runs fails, so it has to
// stay in PrintedRun's own namespace, outside the unnamed one below. Modes that are off are left
// out of the text.
void PrintTo(const PrintedRun& run, std::ostream* out) {
  *out << "{page " << run.page << ", line " << run.line << ", column "
       << run.column << ", \"" << run.text << "\""
       << (run.emphasized ? ", emphasized" : "")
       << (run.double_strike ? ", double strike" : "")
       << (run.double_width ? ", double width" : "") << "}";
}

namespace {

using namespace std::string_literals;

// Bundles the three modes so that an expected run names one style; a mode not mentioned in an
// initializer stays off.
struct Style {
  bool emphasized = false;
  bool double_strike = false;
  bool double_width = false;
};
constexpr Style kPlain{};
constexpr Style kEmphasized{.emphasized = true};
constexpr Style kDoubleStrike{.double_strike = true};
constexpr Style kDoubleWidth{.double_width = true};

// Page, line and column count from 0, and column is where the first letter stands, after any
// blanks the head passed over: "  x  y  " is expected as "x  y" at column 2.
PrintedRun Printed(int page,
                   int line,
                   int column,
                   std::string text,
                   Style style) {
  return {.page = page,
          .line = line,
          .column = column,
          .text = std::move(text),
          .emphasized = style.emphasized,
          .double_strike = style.double_strike,
          .double_width = style.double_width};
}

// The runs are compared as a sequence, so they must be listed in the order the job prints them,
// even where one overprints another, as after a lone CR.
struct Case {
  const char* name;
  std::string bytes;
  int pages;
  std::vector<PrintedRun> runs;
};

TEST(PrinterCodesTest, EachCode) {
  // Kept apart from the letters that follow and joined at run time, since "\x1bE" and "\x1bF" in
  // one literal would be read as longer hex numbers.
  const std::string esc = "\x1b";
  const std::string so = "\x0e";
  const std::string dc4 = "\x14";
  const Style both{.emphasized = true, .double_strike = true};
  const Style all{
      .emphasized = true, .double_strike = true, .double_width = true};
  // A double-width letter takes two columns: after one, "b" stands at column 2; 40 of them fill
  // the line, so the 41st wraps; and after 79 narrow letters one column is left, too few for a
  // wide "y". Page counts show that line ends after a final FF add nothing, while a job of line
  // ends alone still makes one page. The s suffix keeps the zero byte, which would otherwise end
  // the string.
  const Case cases[] = {
      {"plain text", "AB", 1, {Printed(0, 0, 0, "AB", kPlain)}},
      {"ESC E and ESC F",
       esc + "Ea" + esc + "Fb",
       1,
       {Printed(0, 0, 0, "a", kEmphasized), Printed(0, 0, 1, "b", kPlain)}},
      {"ESC G and ESC H",
       esc + "Ga" + esc + "Hb",
       1,
       {Printed(0, 0, 0, "a", kDoubleStrike), Printed(0, 0, 1, "b", kPlain)}},
      {"emphasized and double strike at once",
       esc + "E" + esc + "Ga",
       1,
       {Printed(0, 0, 0, "a", both)}},
      {"SO takes two columns a letter, to the end of the line",
       so + "ab\r\nc",
       1,
       {Printed(0, 0, 0, "ab", kDoubleWidth), Printed(0, 1, 0, "c", kPlain)}},
      {"DC4 ends double width",
       so + "a" + dc4 + "b",
       1,
       {Printed(0, 0, 0, "a", kDoubleWidth), Printed(0, 0, 2, "b", kPlain)}},
      {"a bare LF ends double width and goes to column 1",
       so + "ab\ncd",
       1,
       {Printed(0, 0, 0, "ab", kDoubleWidth), Printed(0, 1, 0, "cd", kPlain)}},
      {"emphasis and double strike outlast the line",
       esc + "E" + esc + "Ga\r\nb",
       1,
       {Printed(0, 0, 0, "a", both), Printed(0, 1, 0, "b", both)}},
      {"blanks move the head; inner ones stay in the run",
       "  x  y  \r\n",
       1,
       {Printed(0, 0, 2, "x  y", kPlain)}},
      {"CR alone goes back over the line",
       "abc\rX",
       1,
       {Printed(0, 0, 0, "abc", kPlain), Printed(0, 0, 0, "X", kPlain)}},
      {"FF starts a page",
       "a\r\n\fb",
       2,
       {Printed(0, 0, 0, "a", kPlain), Printed(1, 0, 0, "b", kPlain)}},
      {"FF ends double width",
       so + "a\fb",
       2,
       {Printed(0, 0, 0, "a", kDoubleWidth), Printed(1, 0, 0, "b", kPlain)}},
      {"FF then a line end at the job's end adds no page",
       "a\r\n\f\r\n",
       1,
       {Printed(0, 0, 0, "a", kPlain)}},
      {"FF alone ejects a blank page", "\f", 1, {}},
      {"two FFs eject two", "\f\f", 2, {}},
      {"a job of line ends is a blank page", "\r\n\r\n", 1, {}},
      {"the 81st letter goes to the next line",
       std::string(81, 'x'),
       1,
       {Printed(0, 0, 0, std::string(80, 'x'), kPlain),
        Printed(0, 1, 0, "x", kPlain)}},
      {"the 41st double-width letter goes to the next line, still wide",
       so + std::string(41, 'x'),
       1,
       {Printed(0, 0, 0, std::string(40, 'x'), kDoubleWidth),
        Printed(0, 1, 0, "x", kDoubleWidth)}},
      {"a double-width letter that would straddle the edge wraps",
       std::string(79, 'x') + so + "y",
       1,
       {Printed(0, 0, 0, std::string(79, 'x'), kPlain),
        Printed(0, 1, 0, "y", kDoubleWidth)}},
      {"the line after the form's last is on the next page",
       std::string(kPrinterLinesPerPage - 1, '\n') + "a\nb",
       2,
       {Printed(0, kPrinterLinesPerPage - 1, 0, "a", kPlain),
        Printed(1, 0, 0, "b", kPlain)}},
      {"ESC @ turns every mode off",
       esc + "E" + esc + "G" + so + "a" + esc + "@b",
       1,
       {Printed(0, 0, 0, "a", all), Printed(0, 0, 2, "b", kPlain)}},
      {"another escape sequence prints nothing, nor changes a mode",
       "a" + esc + "4b",
       1,
       {Printed(0, 0, 0, "ab", kPlain)}},
      {"ESC as the job's last byte",
       "a" + esc,
       1,
       {Printed(0, 0, 0, "a", kPlain)}},
      {"other control bytes and DEL print nothing",
       "a\x07\x7f\x01\x00"s + "b",
       1,
       {Printed(0, 0, 0, "ab", kPlain)}},
      {"code page 437 letters pass as codes",
       "\x82\xe1\xff",
       1,
       {Printed(0, 0, 0, "\x82\xe1\xff", kPlain)}},
  };
  // Pages are compared apart from runs because a blank page leaves no run behind: "\f\f" gives two
  // pages and an empty list.
  for (const Case& c : cases) {
    const PrintedJob job = ReadPrinterCodes(c.bytes);
    EXPECT_EQ(job.pages, c.pages) << c.name;
    EXPECT_EQ(job.runs, c.runs) << c.name;
  }
}

// Differs from a job of line ends only, which counts as one blank page.
TEST(PrinterCodesTest, AnEmptyJobHasNoPage) {
  const PrintedJob job = ReadPrinterCodes("");
  EXPECT_EQ(job.pages, 0);
  EXPECT_TRUE(job.runs.empty());
}

// Read in binary so that CR LF pairs reach the parser unchanged. If the file cannot be opened the
// result is empty, and the page count of 0 fails the test.
std::string Fixture(const char* name) {
  std::ifstream in(std::filesystem::path(QW_PRINTER_FIXTURES) / name,
                   std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The certificate for "Robin Q. Hood": the escape letters and SO print
// nothing, so the title and the name, in double width, stand in the middle
// of the 80 columns.
TEST(PrinterCodesTest, TheCertificate) {
  // One star and 26 times three characters make 79, the same width as the side borders: a star, 77
  // blanks and a star.
  const std::string rule = [] {
    std::string line = "*";
    for (int k = 1; k < 27; ++k) {
      line += "  *";
    }
    return line;
  }();
  const std::string border = "*" + std::string(77, ' ') + "*";
  constexpr Style kTitle{.double_strike = true, .double_width = true};
  constexpr Style kName{
      .emphasized = true, .double_strike = true, .double_width = true};
  // In double width the title's 25 letters take 50 columns, 14 to 63, and the name's 13 letters
  // take 26 columns, 26 to 51.
  const std::vector<PrintedRun> text_lines = {
      Printed(0, 11, 14, "CERTIFICATE OF COMPLETION", kTitle),
      Printed(0, 17, 30, "This Certifies that", kPlain),
      Printed(0, 21, 26, "Robin Q. Hood", kName),
      Printed(0, 25, 19, "has successfully met the Objectives for", kPlain),
      Printed(0, 27, 20, "Quillowick - \"A Touch Typing Tutor\"", kEmphasized),
      Printed(0, 29, 12, "and, in recognition thereof, is hereby awarded this",
              kPlain),
      Printed(0, 31, 23, "Certificate on January 1, 1983.", kPlain),
  };
  // Built top to bottom to match the parser's order. Borders fall on even lines and the text on
  // odd ones, so a line gives at most one run.
  std::vector<PrintedRun> expected;
  for (int line = 4; line <= 38; ++line) {
    if (line == 4 || line == 38) {
      expected.push_back(Printed(0, line, 0, rule, kPlain));
    } else if (line % 2 == 0) {
      expected.push_back(Printed(0, line, 0, border, kPlain));
    }
    for (const PrintedRun& run : text_lines) {
      if (run.line == line) {
        expected.push_back(run);
      }
    }
  }

  const PrintedJob job = ReadPrinterCodes(Fixture("certificate_13.prn"));
  EXPECT_EQ(job.pages, 1);
  EXPECT_EQ(job.runs, expected);
}

}  // namespace
}  // namespace qw
