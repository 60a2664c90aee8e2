/*
 * Checks the text form of a print job from both sides. Jobs parsed from printer bytes by
 * ReadPrinterCodes are written with WritePrintJob and must come back equal from ReadPrintJob, one
 * small job pins the exact text, and a table of malformed texts must each give nullopt. A round
 * trip alone would pass if writer and reader shared a mistake, so the pinned text is what holds
 * the form itself steady.
 */
#include "platform/terminal/print_job.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/pc/printer_codes.h"

namespace qw {
namespace {

// Binary mode keeps the CRs and control bytes as they are. A fixture that fails to open gives an
// empty string and so a job without pages, which the reader refuses: the round trip then fails
// instead of passing on no data.
std::string Certificate() {
  std::ifstream in(
      std::filesystem::path(QW_PRINTER_FIXTURES) / "certificate_13.prn",
      std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(PrintJobTest, AJobReadsBackAsWritten) {
  // Escape letters stand in separate literals because a C++ hex escape takes every hex digit that
  // follows: in "\x1bE" the E would become part of the number.
  const struct {
    const char* name;
    PrintJob job;
  } cases[] = {
      {"the certificate on A4",
       {kA4, ReadPrinterCodes(Certificate()), "Certificate - Zoë Lee"}},
      {"every style, blanks inside, letters past 127, letter paper",
       {{612, 792},
        ReadPrinterCodes("\x1b"
                         "E\x1bG\x0e"
                         "a b\x14"
                         "c  d\x1b"
                         "F\xb0\xdb\r\n\x1b"
                         "H\x1b"
                         "E-\f\n\n   last\r\n"),
        ""}},
      {"half-point paper", {{595.5, 841.25}, ReadPrinterCodes("x"), " a b "}},
      {"A4 from millimetres, no short decimal",
       {{210 / 25.4 * 72, 297 / 25.4 * 72}, ReadPrinterCodes("x"), ""}},
  };
  for (const auto& c : cases) {
    const std::string text = WritePrintJob(c.job);
    EXPECT_EQ(ReadPrintJob(text), c.job) << c.name << ":\n" << text;
  }
}

// "bold" fills columns 0 to 3 and the blank only moves the head, so "plain" starts at column 5.
// The closing form feed ends the page without adding another, hence pages 1.
TEST(PrintJobTest, TheFormIsLinesOfText) {
  EXPECT_EQ(WritePrintJob({{612, 792},
                           ReadPrinterCodes("\x1b"
                                            "Ebold\x1b"
                                            "F plain\r\n\x1bG\x0e"
                                            "wide\f"),
                           "Certificate"}),
            "quillowick print job 1\n"
            "title Certificate\n"
            "paper 612 792\n"
            "pages 1\n"
            "run 0 0 0 e bold\n"
            "run 0 0 5 - plain\n"
            "run 0 1 0 sw wide\n");
}

TEST(PrintJobTest, AnythingElseIsRefused) {
  // Two pages allow page numbers 0 and 1, so "run 2" is just out of range. Three letters at column
  // 78 would end at 81, and three double-width ones at column 76 take 6 columns and end at 82,
  // both past 80.
  const std::string head =
      "quillowick print job 1\ntitle \npaper 595 842\npages 2\n";
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"nothing", ""},
      {"another heading",
       "quillowick print job 2\ntitle \npaper 595 842\npages 1\n"},
      {"no line end at the end", head + "run 0 0 0 - x"},
      {"no pages", "quillowick print job 1\ntitle \npaper 595 842\n"},
      {"no page", "quillowick print job 1\ntitle \npaper 595 842\npages 0\n"},
      {"too many pages",
       "quillowick print job 1\ntitle \npaper 595 842\npages 1001\n"},
      {"paper too small",
       "quillowick print job 1\ntitle \npaper 71 842\npages 1\n"},
      {"paper too large",
       "quillowick print job 1\ntitle \npaper 595 14401\npages 1\n"},
      {"paper not a number",
       "quillowick print job 1\ntitle \npaper nan 842\npages 1\n"},
      {"paper of one side",
       "quillowick print job 1\ntitle \npaper 595\npages 1\n"},
      {"more after the paper",
       "quillowick print job 1\ntitle \npaper 1 2 3\npages 1\n"},
      {"a run past the last page", head + "run 2 0 0 - x\n"},
      {"a negative page", head + "run -1 0 0 - x\n"},
      {"a line past the form", head + "run 0 66 0 - x\n"},
      {"a column past the line", head + "run 0 0 80 - x\n"},
      {"letters past the line", head + "run 0 0 78 - xyz\n"},
      {"double width past the line", head + "run 0 0 76 w xyz\n"},
      {"no text", head + "run 0 0 0 -\n"},
      {"an empty text", head + "run 0 0 0 - \n"},
      {"a control byte", head + "run 0 0 0 - a\x1b"
                                "b\n"},
      {"a carriage return", head + "run 0 0 0 - a\r\n"},
      {"a delete", head + "run 0 0 0 - a\x7f\n"},
      {"an unknown style", head + "run 0 0 0 x a\n"},
      {"a style twice", head + "run 0 0 0 ee a\n"},
      {"no style", head + "run 0 0 0  a\n"},
      {"a number with a sign", head + "run +0 0 0 - a\n"},
      {"a number with letters", head + "run 0 1x 0 - a\n"},
      {"another line", head + "page 0\n"},
      {"no title", "quillowick print job 1\npaper 595 842\npages 1\n"},
      {"a control byte in the title",
       "quillowick print job 1\ntitle a\x1b"
       "b\npaper 595 842\npages 1\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReadPrintJob(c.text), std::nullopt) << c.name;
  }
}

}  // namespace
}  // namespace qw
