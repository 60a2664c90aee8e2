#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/pc/printer_codes.h"
#include "platform/terminal/pdf/pdf_page.h"
#include "platform/terminal/print_job.h"
#include "platform/terminal/printers.h"
#include "support/command.h"

namespace qw {
namespace {

namespace fs = std::filesystem;

std::string Contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Put(const fs::path& path, const std::string& contents) {
  std::ofstream(path, std::ios::binary) << contents;
}

std::string Certificate() {
  return Contents(fs::path(QW_PRINTER_FIXTURES) / "certificate_13.prn");
}

// What a command of poppler-utils prints; `arguments` are shell words
// already quoted.
std::string Output(const std::string& arguments) {
  const qw::shell::Run run = qw::shell::RunCommand(arguments + " 2>&1");
  if (!run.ok()) {
    ADD_FAILURE() << arguments << " failed:\n" << run.output;
  }
  return run.output;
}

std::string Quoted(const fs::path& path) {
  return "'" + path.string() + "'";
}

// The page's words as pdftotext lays them out at one character to a pica
// column: each line of text, by the column its words start at, with the
// printer's left edge at column 0. Double-width letters are one character
// wide there, so their words are told apart by the column each starts at.
using Words = std::vector<std::pair<int, std::string>>;

std::vector<Words> LaidOutWords(const fs::path& pdf, double column_width) {
  std::ostringstream command;
  command << "pdftotext -layout -fixed " << column_width << " " << Quoted(pdf)
          << " -";
  std::istringstream text(Output(command.str()));
  std::vector<Words> lines;
  std::string line;
  while (std::getline(text, line)) {
    // Words are parted by two blanks or more; a form feed ends each page.
    std::erase(line, '\f');
    Words words;
    for (std::size_t at = line.find_first_not_of(' '); at != std::string::npos;
         at = line.find_first_not_of(' ', at)) {
      std::size_t end = line.find("  ", at);
      if (end == std::string::npos) {
        end = line.find_last_not_of(' ') + 1;
      }
      words.emplace_back(static_cast<int>(at), line.substr(at, end - at));
      at = end;
    }
    if (!words.empty()) {
      lines.push_back(std::move(words));
    }
  }
  if (!lines.empty()) {
    const int edge = lines.front().front().first;
    for (Words& words : lines) {
      for (auto& [column, text] : words) {
        column -= edge;
      }
    }
  }
  return lines;
}

// The fonts pdffonts lists, without their subset tags.
std::vector<std::string> Fonts(const fs::path& pdf) {
  std::istringstream listing(Output("pdffonts " + Quoted(pdf)));
  std::vector<std::string> fonts;
  std::string line;
  for (int header = 0; header < 2 && std::getline(listing, line); ++header) {
  }
  while (std::getline(listing, line)) {
    std::string name = line.substr(0, line.find(' '));
    if (const std::size_t plus = name.find('+'); plus != std::string::npos) {
      name.erase(0, plus + 1);
    }
    fonts.push_back(name);
  }
  return fonts;
}

std::string Info(const fs::path& pdf, const std::string& field) {
  std::istringstream info(Output("pdfinfo " + Quoted(pdf)));
  std::string line;
  while (std::getline(info, line)) {
    if (line.starts_with(field + ":")) {
      const std::size_t value = line.find_first_not_of(' ', field.size() + 1);
      return line.substr(value);
    }
  }
  return {};
}

class PdfPrinterTest : public testing::Test {
 protected:
  PdfPrinterTest() {
    std::random_device random;
    do {
      root_ = fs::temp_directory_path() /
              ("quillowick-pdf-" + std::to_string(random()));
    } while (!fs::create_directory(root_));
  }
  ~PdfPrinterTest() override { fs::remove_all(root_); }

  // The page `bytes` as a PDF on `paper`, in a file of the test.
  fs::path Render(const std::string& bytes,
                  const PaperSize& paper = kA4,
                  const std::string& name = "page.pdf") {
    const std::optional<std::string> pdf =
        RenderPdf({.paper = paper,
                   .printed = ReadPrinterCodes(bytes),
                   .title = "Certificate - Ann Lee"});
    EXPECT_TRUE(pdf.has_value());
    const fs::path file = root_ / name;
    Put(file, pdf.value_or(""));
    return file;
  }

  fs::path root_;
};

Words Rule() {
  Words words;
  for (int k = 0; k < 27; ++k) {
    words.emplace_back(3 * k, "*");
  }
  return words;
}

TEST_F(PdfPrinterTest, TheCertificateReadsAsPrinted) {
  const fs::path pdf = Render(Certificate());
  EXPECT_EQ(Info(pdf, "Pages"), "1");
  EXPECT_EQ(Info(pdf, "Page size"), "595 x 842 pts (A4)");

  const Words border = {{0, "*"}, {78, "*"}};
  // The title and the name in double width start at the column their
  // letters start at on paper, with one blank between words as printed.
  const std::vector<Words> expected = {
      Rule(),
      border,
      border,
      border,
      {{14, "CERTIFICATE OF COMPLETION"}},
      border,
      border,
      border,
      {{30, "This Certifies that"}},
      border,
      border,
      {{26, "Robin Q. Hood"}},
      border,
      border,
      {{19, "has successfully met the Objectives for"}},
      border,
      {{20, "Quillowick - \"A Touch Typing Tutor\""}},
      border,
      {{12, "and, in recognition thereof, is hereby awarded this"}},
      border,
      {{23, "Certificate on January 1, 1983."}},
      border,
      border,
      border,
      Rule(),
  };
  // On A4 the block (78 columns and an asterisk's ink, about 5.1 points)
  // would come nearer the edges than a quarter inch, so it is made as much
  // smaller as it takes.
  const double column = 7.2 * (595 - 36) / (78 * 7.2 + 5.1);
  EXPECT_EQ(LaidOutWords(pdf, column), expected);
}

TEST_F(PdfPrinterTest, TheTextReadsLineByLineAsPrinted) {
  // pdftotext with no options: its reading order, its word breaks.
  std::istringstream text(
      Output("pdftotext " + Quoted(Render(Certificate())) + " -"));
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(text, line)) {
    line.erase(0, line.find_first_not_of(' '));
    if (!line.empty() && !line.starts_with("*")) {
      lines.push_back(line);
    }
  }
  const std::vector<std::string> expected = {
      "CERTIFICATE OF COMPLETION",
      "This Certifies that",
      "Robin Q. Hood",
      "has successfully met the Objectives for",
      "Quillowick - \"A Touch Typing Tutor\"",
      "and, in recognition thereof, is hereby awarded this",
      "Certificate on January 1, 1983.",
      "\f",
  };
  EXPECT_EQ(lines, expected);
}

TEST_F(PdfPrinterTest, EmphasizedAndDoubleStrikeAreTheBoldFace) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> fonts;
  };
  const Case cases[] = {
      {"plain", "plain\r\n", {"DejaVuSansMono"}},
      {"double width alone",
       "\x0e"
       "wide\r\n",
       {"DejaVuSansMono"}},
      {"emphasized",
       "\x1b"
       "Ebold\r\n",
       {"DejaVuSansMono-Bold"}},
      {"double strike", "\x1bGbold\r\n", {"DejaVuSansMono-Bold"}},
      {"the certificate",
       Certificate(),
       {"DejaVuSansMono", "DejaVuSansMono-Bold"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> fonts = Fonts(Render(c.bytes));
    std::sort(fonts.begin(), fonts.end());
    EXPECT_EQ(fonts, c.fonts) << c.name;
  }
}

// Where the first page of `pdf` has ink, in points from the paper's top
// left corner, read from pdftoppm's grey image at `dpi` dots to the inch.
struct InkBox {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
  double width = 0;   // of the paper
  double height = 0;  // of the paper
};

InkBox Ink(const fs::path& pdf, int dpi = 288) {
  const fs::path image = pdf.parent_path() / "ink";
  Output("pdftoppm -gray -singlefile -r " + std::to_string(dpi) + " " +
         Quoted(pdf) + " " + Quoted(image));
  std::istringstream pgm(Contents(image.string() + ".pgm"));
  std::string magic;
  int columns = 0;
  int rows = 0;
  int most = 0;
  pgm >> magic >> columns >> rows >> most;
  pgm.get();
  EXPECT_EQ(magic, "P5");
  EXPECT_EQ(most, 255);
  std::string pixels(static_cast<std::size_t>(columns) * rows, '\0');
  pgm.read(pixels.data(), static_cast<std::streamsize>(pixels.size()));
  int left = columns;
  int right = -1;
  int top = rows;
  int bottom = -1;
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < columns; ++x) {
      if (static_cast<unsigned char>(pixels[y * columns + x]) < 128) {
        left = std::min(left, x);
        right = std::max(right, x + 1);
        top = std::min(top, y);
        bottom = std::max(bottom, y + 1);
      }
    }
  }
  EXPECT_GE(right, 0) << "no ink on " << pdf;
  const double point = 72.0 / dpi;
  return {left * point,   top * point,     right * point,
          bottom * point, columns * point, rows * point};
}

// Where pdftotext finds the page's asterisks, top to bottom, left to right.
struct Box {
  double x_min;
  double y_min;
};

std::vector<Box> Asterisks(const fs::path& pdf) {
  const std::string html = Output("pdftotext -bbox " + Quoted(pdf) + " -");
  std::vector<Box> boxes;
  // <word xMin="18.000000" yMin="81.683118" xMax="..." yMax="...">*</word>
  const std::string x_min = "xMin=\"";
  const std::string y_min = "yMin=\"";
  for (std::size_t at = html.find("<word "); at != std::string::npos;
       at = html.find("<word ", at + 1)) {
    const std::size_t end = html.find("</word>", at);
    if (end == std::string::npos || html.compare(end - 2, 2, ">*") != 0) {
      continue;
    }
    const std::size_t x = html.find(x_min, at) + x_min.size();
    const std::size_t y = html.find(y_min, at) + y_min.size();
    boxes.push_back({std::stod(html.substr(x)), std::stod(html.substr(y))});
  }
  std::sort(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) {
    return std::pair(a.y_min, a.x_min) < std::pair(b.y_min, b.x_min);
  });
  return boxes;
}

struct Paper {
  const char* name;
  PaperSize size;
  const char* info;  // pdfinfo's "Page size"
};

const Paper kPapersToTry[] = {
    {"A4", kA4, "595 x 842 pts (A4)"},
    {"letter", {612, 792}, "612 x 792 pts (letter)"},
    {"legal", {612, 1008}, "612 x 1008 pts"},
    {"A3", {842, 1191}, "842 x 1191 pts (A3)"},
    {"A5", {420, 595}, "420 x 595 pts (A5)"},
};

// The ink's margins on each side are the same, to a point (the image's
// pixels at each edge may be counted as ink or not), and at least the
// quarter inch that printers cannot reach.
void ExpectCentred(const InkBox& ink, const std::string& name) {
  constexpr double kTolerance = 1;
  const double right_margin = ink.width - ink.right;
  const double bottom_margin = ink.height - ink.bottom;
  EXPECT_NEAR(ink.left, right_margin, kTolerance) << name;
  EXPECT_NEAR(ink.top, bottom_margin, kTolerance) << name;
  EXPECT_GE(std::min({ink.left, ink.top, right_margin, bottom_margin}),
            18 - kTolerance)
      << name;
}

TEST_F(PdfPrinterTest, ThePrintedBlockIsCentredOnThePaper) {
  for (const Paper& paper : kPapersToTry) {
    // The certificate through the drawing program, as a print makes it.
    const fs::path file = root_ / (std::string(paper.name) + ".pdf");
    const fs::path paper_file = root_ / "papersize";
    Put(paper_file, std::string(paper.name) + "\n");
    PdfPrinter printer(
        std::make_unique<FilePrinter>(file.string(), FilePrinter::kReaderWait,
                                      FilePrinter::Job::kReplace),
        QW_PDF_DRAWER, paper_file.string());
    ASSERT_TRUE(printer.Send(Certificate()));
    ASSERT_TRUE(printer.EndJob()) << paper.name;
    EXPECT_EQ(Info(file, "Page size"), paper.info);
    ExpectCentred(Ink(file), paper.name);
    // A lone word near the form's corner comes to the middle as well.
    ExpectCentred(Ink(Render("\x1b"
                             "Eword",
                             paper.size)),
                  std::string("a word on ") + paper.name);
  }
}

TEST_F(PdfPrinterTest, ColumnsAndLinesKeepThePrintersPitch) {
  for (const Paper& paper : kPapersToTry) {
    // An asterisk at column 1 of the third line, one at column 79 ten lines
    // below.
    const std::string page =
        "\r\n\r\n*" + std::string(10, '\n') + std::string(78, ' ') + "*";
    const fs::path pdf = Render(page, paper.size);
    const std::vector<Box> boxes = Asterisks(pdf);
    ASSERT_EQ(boxes.size(), 2u) << paper.name;
    // Pica columns and six lines to the inch, made smaller alike both ways
    // where the block is wider than the paper within its margins.
    const double across = (boxes[1].x_min - boxes[0].x_min) / (78 * 7.2);
    const double down = (boxes[1].y_min - boxes[0].y_min) / (10 * 12);
    EXPECT_NEAR(across, down, 0.001) << paper.name;
    if (paper.size.width >= 612) {
      EXPECT_NEAR(across, 1, 0.001) << paper.name;
    } else {
      EXPECT_LT(across, 1) << paper.name;
    }
  }
}

TEST_F(PdfPrinterTest, ThePaperSizeFile) {
  struct Case {
    const char* name;
    const char* contents;  // nullptr: no file
    PaperSize size;
  };
  const Case cases[] = {
      {"a4", "a4\n", kA4},
      {"letter", "letter\n", {612, 792}},
      {"any case, around blanks and comments",
       "# the paper\n\n  Letter  \n",
       {612, 792}},
      {"legal", "legal", {612, 1008}},
      {"A3", "a3\n", {842, 1191}},
      {"A5", "a5\n", {420, 595}},
      {"a size not known here", "c6\n", kA4},
      {"only the first size counts", "foolscap\nletter\n", kA4},
      {"empty", "", kA4},
      {"no file", nullptr, kA4},
  };
  for (const Case& c : cases) {
    const fs::path file = root_ / "papersize";
    fs::remove(file);
    if (c.contents != nullptr) {
      Put(file, c.contents);
    }
    EXPECT_EQ(ReadPaperSize(file.string()), c.size) << c.name;
  }
}

TEST_F(PdfPrinterTest, APdfFileHoldsTheLastJob) {
  for (const char* name : {"certificate.pdf", "CERTIFICATE.PDF"}) {
    const fs::path file = root_ / name;
    Put(file, "an older file, longer than nothing");
    const std::unique_ptr<Printer> printer =
        MakePrinter(file.string(), QW_PDF_DRAWER);
    ASSERT_TRUE(printer->Send("first job\r\n\f"));
    ASSERT_TRUE(printer->EndJob());
    // Line by line, as the final test sends it.
    std::istringstream lines(Certificate());
    std::string line;
    while (std::getline(lines, line)) {
      ASSERT_TRUE(printer->Send(line + "\n"));
    }
    ASSERT_TRUE(printer->EndJob());
    const std::string pdf = Contents(file);
    EXPECT_TRUE(pdf.starts_with("%PDF-")) << name;
    EXPECT_EQ(Info(file, "Pages"), "1") << name;
    const std::string text = Output("pdftotext " + Quoted(file) + " -");
    EXPECT_NE(text.find("This Certifies that"), std::string::npos) << name;
    EXPECT_EQ(text.find("first job"), std::string::npos) << name;
  }
}

TEST_F(PdfPrinterTest, AnyOtherFileGetsTheBytes) {
  const fs::path file = root_ / "certificate.prn";
  const std::unique_ptr<Printer> printer =
      MakePrinter(file.string(), QW_PDF_DRAWER);
  ASSERT_TRUE(printer->Send(Certificate()));
  ASSERT_TRUE(printer->EndJob());
  ASSERT_TRUE(printer->Send("again"));
  ASSERT_TRUE(printer->EndJob());
  EXPECT_EQ(Contents(file), Certificate() + "again");
}

TEST_F(PdfPrinterTest, AFileThatCannotBeWrittenIsAPrinterError) {
  fs::create_directory(root_ / "a directory.pdf");
  for (const fs::path& file : {root_ / "no such directory" / "certificate.pdf",
                               root_ / "a directory.pdf"}) {
    const std::unique_ptr<Printer> printer =
        MakePrinter(file.string(), QW_PDF_DRAWER);
    ASSERT_TRUE(printer->Send(Certificate()));
    EXPECT_FALSE(printer->EndJob()) << file;
  }
}

// A PATH for the test alone, given back when it ends.
class PathForTest {
 public:
  explicit PathForTest(const std::string& path) {
    if (const char* old = getenv("PATH")) {
      old_ = old;
    }
    setenv("PATH", path.c_str(), 1);
  }
  ~PathForTest() { setenv("PATH", old_.c_str(), 1); }
  PathForTest(const PathForTest&) = delete;
  PathForTest& operator=(const PathForTest&) = delete;

 private:
  std::string old_;
};

class SpoolerTest : public PdfPrinterTest {
 protected:
  // An `lp` in a directory of its own that keeps its arguments and its
  // input, and ends with `status`.
  fs::path FakeLp(int status) {
    const fs::path bin = root_ / "bin";
    fs::create_directory(bin);
    Put(bin / "lp", "#!/bin/sh\nprintf '%s\\n' \"$@\" > " +
                        Quoted(root_ / "arguments") + "\ncat > " +
                        Quoted(root_ / "job.pdf") + "\nexit " +
                        std::to_string(status) + "\n");
    fs::permissions(bin / "lp", fs::perms::owner_all);
    return bin;
  }
};

TEST_F(SpoolerTest, TheSpoolerGetsThePdfAsANormalJob) {
  const PathForTest path(FakeLp(0).string() + ":/usr/bin:/bin");
  const std::unique_ptr<Printer> printer =
      MakePrinter(std::nullopt, QW_PDF_DRAWER);
  ASSERT_TRUE(printer->Send(Certificate()));
  // Nothing goes to the spooler before the job ends.
  EXPECT_FALSE(fs::exists(root_ / "job.pdf"));
  ASSERT_TRUE(printer->EndJob());
  // `lp` alone: no option, nothing of the page.
  EXPECT_EQ(Contents(root_ / "arguments"), "\n");
  EXPECT_EQ(Info(root_ / "job.pdf", "Pages"), "1");
  const std::string text =
      Output("pdftotext " + Quoted(root_ / "job.pdf") + " -");
  EXPECT_NE(text.find("Certificate on January 1, 1983."), std::string::npos);
}

TEST_F(SpoolerTest, ANamedJobIsSpooledUnderItsNameWhichThePdfCarries) {
  const PathForTest path(FakeLp(0).string() + ":/usr/bin:/bin");
  const std::unique_ptr<Printer> printer =
      MakePrinter(std::nullopt, QW_PDF_DRAWER);
  printer->NameJob("Certificate - Zoë Lee");
  ASSERT_TRUE(printer->Send(Certificate()));
  ASSERT_TRUE(printer->EndJob());
  // The title as one argument of its own after "-t".
  EXPECT_EQ(Contents(root_ / "arguments"), "-t\nCertificate - Zoë Lee\n");
  EXPECT_EQ(Info(root_ / "job.pdf", "Title"), "Certificate - Zoë Lee");
  // The name was the job's: the next one has none.
  ASSERT_TRUE(printer->Send(Certificate()));
  ASSERT_TRUE(printer->EndJob());
  EXPECT_EQ(Contents(root_ / "arguments"), "\n");
  EXPECT_EQ(Info(root_ / "job.pdf", "Title"), "");
}

TEST_F(SpoolerTest, SpoolerFailuresArePrinterErrors) {
  {
    // No lp at all.
    fs::create_directory(root_ / "empty");
    const PathForTest path((root_ / "empty").string());
    const std::unique_ptr<Printer> printer =
        MakePrinter(std::nullopt, QW_PDF_DRAWER);
    ASSERT_TRUE(printer->Send(Certificate()));
    EXPECT_FALSE(printer->EndJob()) << "no lp";
  }
  {
    // No printer, or the job refused: lp ends with a failure.
    const PathForTest path(FakeLp(1).string() + ":/usr/bin:/bin");
    const std::unique_ptr<Printer> printer =
        MakePrinter(std::nullopt, QW_PDF_DRAWER);
    ASSERT_TRUE(printer->Send(Certificate()));
    EXPECT_FALSE(printer->EndJob()) << "refused";
  }
}

// The drawing program is a program of its own: whatever goes wrong with it
// (missing, failing, crashing, hanging, writing something else) is a
// printer error, the spooler gets nothing, and a drawer still running at
// the deadline is stopped.
TEST_F(SpoolerTest, ADrawerThatFailsIsAPrinterError) {
  const PathForTest path(FakeLp(0).string() + ":/usr/bin:/bin");
  const fs::path pid_file = root_ / "drawer.pid";
  const std::string keeps_pid = "echo $$ > " + Quoted(pid_file) + "; ";
  const struct {
    const char* name;
    std::string script;  // empty: no drawer at all
    bool hangs;
  } cases[] = {
      {"missing", "", false},
      {"fails", "cat >/dev/null; exit 1", false},
      {"crashes", "kill -SEGV $$", false},
      {"writes no PDF", "cat >/dev/null; echo a page", false},
      {"hangs without reading", keeps_pid + "exec sleep 60", true},
      {"hangs after its PDF",
       "cat >/dev/null; printf '%%PDF-1.5'; exec >&-; " + keeps_pid +
           "exec sleep 60",
       true},
  };
  for (const auto& c : cases) {
    const fs::path drawer = root_ / "quillowick-pdf";
    fs::remove(drawer);
    fs::remove(pid_file);
    if (!c.script.empty()) {
      Put(drawer, "#!/bin/sh\n" + c.script + "\n");
      fs::permissions(drawer, fs::perms::owner_all);
    }
    PdfPrinter printer(std::make_unique<SpoolerPrinter>(), drawer.string(),
                       "/etc/papersize", /*wait=*/1);
    ASSERT_TRUE(printer.Send(Certificate()));
    EXPECT_FALSE(printer.EndJob()) << c.name;
    EXPECT_FALSE(fs::exists(root_ / "job.pdf")) << c.name;
    if (c.hangs) {
      std::ifstream pid_text(pid_file);
      pid_t pid = 0;
      ASSERT_TRUE(pid_text >> pid) << c.name;
      EXPECT_EQ(kill(pid, 0), -1) << c.name << ": the drawer still runs";
      EXPECT_EQ(errno, ESRCH) << c.name;
    }
  }
  // And the next print, with the drawer of the build, prints.
  PdfPrinter printer(std::make_unique<SpoolerPrinter>(), QW_PDF_DRAWER);
  ASSERT_TRUE(printer.Send(Certificate()));
  EXPECT_TRUE(printer.EndJob());
  EXPECT_EQ(Info(root_ / "job.pdf", "Pages"), "1");
}

TEST_F(SpoolerTest, AnEmptyJobPrintsNothing) {
  const PathForTest path(FakeLp(1).string() + ":/usr/bin:/bin");
  const std::unique_ptr<Printer> printer =
      MakePrinter(std::nullopt, QW_PDF_DRAWER);
  EXPECT_TRUE(printer->EndJob());
  EXPECT_FALSE(fs::exists(root_ / "arguments"));
}

}  // namespace
}  // namespace qw
