// The certificate's print page: where the printed runs stand, in what
// style, and the text escaped.
#include "platform/web/certificate_page.h"

#include <gtest/gtest.h>

namespace qw {
namespace {

TEST(CertificatePage, PlacesEachRunAsPrintedCentredOnTheSheet) {
  const PrintedJob job = ReadPrinterCodes(
      "\x0e"
      "CERTIFICATE\x14\r\n\r\n"
      "\x1b"
      "EAnn <b>&\x1b"
      "F\r\n\x0c");
  const std::string html = CertificateHtml(job, "Certificate <Ann>");
  EXPECT_NE(html.find("<title>Certificate &lt;Ann&gt;</title>"),
            std::string::npos);
  EXPECT_NE(html.find("@page { size: A4"), std::string::npos);
  // Three lines, 22 columns wide (the title in double width): the block
  // is 158.4 pt by 36 pt on the 595.28 by 841.89 pt sheet.
  EXPECT_NE(html.find("<div class=\"run wide\" style=\"left:218.44pt;"
                      "top:402.94pt\"><span><i>C</i></span>"),
            std::string::npos)
      << html;
  EXPECT_NE(html.find("<div class=\"run bold\" style=\"left:218.44pt;"
                      "top:426.94pt\"><span>A</span>"),
            std::string::npos)
      << html;
  EXPECT_NE(html.find("<span>&lt;</span><span>b</span><span>&gt;</span>"
                      "<span>&amp;</span>"),
            std::string::npos);
  EXPECT_EQ(html.find("<b>"), std::string::npos);
  EXPECT_EQ(html.find("class=\"page\""), html.rfind("class=\"page\""));
}

}  // namespace
}  // namespace qw
