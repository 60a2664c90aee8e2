// The final test on the real terminal: a guest types the seven lines without
// a fault, fast enough to pass, and prints the certificate to a file named
// with --printer: the printer's bytes, or a PDF for a file named *.pdf.
#include <stdio.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/command.h"
#include "tmux_session.h"
#include "typing_steps.h"

namespace qw::e2e {
namespace {

constexpr Colours kBar{0, 7};

// A file of its own for the printer, removed with the test.
class PrinterFile {
 public:
  explicit PrinterFile(const std::string& extension = ".prn")
      : path_(std::filesystem::temp_directory_path() /
              ("quillowick-final-" + std::to_string(getpid()) + extension)) {
    std::filesystem::remove(path_);
  }
  ~PrinterFile() { std::filesystem::remove(path_); }
  std::string path() const { return path_.string(); }
  std::string Bytes() const {
    std::ifstream file(path_, std::ios::binary);
    return {std::istreambuf_iterator<char>(file),
            std::istreambuf_iterator<char>()};
  }

 private:
  std::filesystem::path path_;
};

// The guest passes the test and asks to print the certificate dated May 5,
// 1985.
void PassAndAskToPrint(const TmuxSession& session) {
  ASSERT_TRUE(session.ShowsAt(1, 29, "  F I N A L    T E S T  ", kBar));
  ASSERT_TRUE(
      session.Answer(25, 25, "  Press SPACEBAR to continue...", "Space"));
  ASSERT_TRUE(session.ShowsAt(1, 1, "Final Test Instructions:"));
  session.Press("Space");
  ASSERT_TRUE(session.ShowsAt(
      1, 1, "Press SPACEBAR to begin... or ENTER to see instructions again."));
  session.Press("Space");
  ASSERT_TRUE(session.Leaves(1, 1, "Press SPACEBAR to begin..."));

  // clang-format off
  const std::vector<std::string> lines = {
    "Word processing is a buzzword that identifies the effort currently being",
    "made to enable an executive to turn his or her ideas into letters and",
    "reports at top speed, with utmost accuracy, with the least work, and at",
    "the lowest cost.  The equipment that plays the most vital part in this",
    "process is the computer.  Many competent experts report that the frequency",
    "of the use of writing papers by this new process will multiply by more",
    "than twelve times in just the next few years.",
  };
  // clang-format on
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const int row = 3 * static_cast<int>(k + 1) + 2;
    ASSERT_TRUE(session.ShowsAt(row - 1, 1, lines[k], kBar));
    ASSERT_TRUE(TypeLine(session, row, 1, lines[k])) << lines[k];
  }

  // 391 letters and marks and 7 Enters count; the blanks do not.
  ASSERT_TRUE(session.ShowsAt(1, 27, "  FINAL TEST RESULTS  ", kBar));
  EXPECT_TRUE(session.ShowsAt(9, 28, "■  WORDS TYPED:  79.6"));
  EXPECT_TRUE(session.ShowsAt(15, 28, "■  ERRORS:  0 "));
  ASSERT_TRUE(session.ShowsAt(
      20, 12, "         * * *  C O N G R A T U L A T I O N S  * * *"));
  ASSERT_TRUE(
      session.Answer(25, 25, "  Press SPACEBAR to continue...", "Space"));

  // The certificate screen types the guest's name, then the menu comes.
  ASSERT_TRUE(session.ShowsAt(19, 37, "Guest", Colours{14, 1}));
  ASSERT_TRUE(session.ShowsAt(25, 7, " 1 ", kBar));
  session.Type("3");
  ASSERT_TRUE(session.ShowsAt(1, 25, " PRINT CERTIFICATE ", kBar));
  ASSERT_TRUE(session.ShowsAt(8, 20, "»» "));
  session.Type("May 5, 1985");
  ASSERT_TRUE(session.ShowsAt(8, 23, "May 5, 1985"));
  session.Press("Enter");
  ASSERT_TRUE(
      session.ShowsAt(11, 1, "Is May 5, 1985 the correct date? (Y or N)"));
  session.Type("y");
  ASSERT_TRUE(
      session.ShowsAt(17, 1, "Press ENTER to print... (or [Esc] to Quit)"));
  session.Press("Enter");
}

// As PassAndAskToPrint, and the certificate prints; the after-test menu is
// shown at the end.
void PassAndPrint(const TmuxSession& session) {
  PassAndAskToPrint(session);
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  ASSERT_TRUE(session.ShowsAt(
      10, 18, "Printing Completed... What do you want to do next?"));
  ASSERT_TRUE(session.ShowsAt(25, 7, " 1 ", kBar));
}

TEST(FinalE2e, GuestPassesAndPrintsTheCertificateToAFile) {
  const PrinterFile printer;
  TmuxSession session({"--printer", printer.path(), "final"});
  PassAndPrint(session);
  ASSERT_FALSE(HasFatalFailure());

  const std::string page = printer.Bytes();
  EXPECT_TRUE(page.starts_with("\r\n\r\n\r\n\r\n*  *  *"));
  EXPECT_TRUE(page.ends_with("\r\n\f\r\n"));
  std::size_t line_ends = 0;
  for (std::size_t at = page.find("\r\n"); at != std::string::npos;
       at = page.find("\r\n", at + 2)) {
    ++line_ends;
  }
  EXPECT_EQ(line_ends, 40u);
  // The name in double width from the pad column INT(23 - 5 / 2) = 20.
  EXPECT_NE(page.find("\x1b"
                      "E"
                      "\x1b"
                      "G"
                      "\x0e" +
                      std::string(17, ' ') +
                      "Guest\x1b"
                      "F"
                      "\x1b"
                      "H\r\n"),
            std::string::npos);
  // "Certificate on May 5, 1985." from INT(40 - 27 / 2) = 26.
  EXPECT_NE(page.find("\r\n" + std::string(25, ' ') +
                      "Certificate on May 5, 1985.\r\n"),
            std::string::npos);

  session.Type("2");
  EXPECT_TRUE(session.Ended(0));
}

// What a command of poppler-utils prints; `command` is a shell line.
std::string Poppler(const std::string& command) {
  const qw::shell::Run run = qw::shell::RunCommand(command + " 2>&1");
  EXPECT_TRUE(run.ok()) << command << ": " << run.output;
  return run.output;
}

TEST(FinalE2e, GuestPassesAndPrintsTheCertificateAsPdf) {
  const PrinterFile printer(".pdf");
  TmuxSession session({"--printer", printer.path(), "final"});
  PassAndPrint(session);
  ASSERT_FALSE(HasFatalFailure());

  EXPECT_TRUE(printer.Bytes().starts_with("%PDF-"));
  const std::string file = "'" + printer.path() + "'";
  const std::string info = Poppler("pdfinfo " + file);
  EXPECT_NE(info.find("\nPages:           1\n"), std::string::npos) << info;
  const std::string text = Poppler("pdftotext -layout " + file + " -");
  EXPECT_NE(text.find("Guest"), std::string::npos) << text;
  EXPECT_NE(text.find("Certificate on May 5, 1985."), std::string::npos)
      << text;

  session.Type("2");
  EXPECT_TRUE(session.Ended(0));
}

// quillowick copied into a directory of its own, laid out as installed
// (bin/quillowick), with a shell script as its PDF drawing program, or none;
// removed with the test.
class InstalledCopy {
 public:
  explicit InstalledCopy(const std::string& drawer_script) {
    char root[] = "/tmp/qw-e2e-installed-XXXXXX";
    if (mkdtemp(root) == nullptr) {
      throw std::runtime_error("cannot make a directory for the copy");
    }
    root_ = root;
    std::filesystem::create_directory(root_ / "bin");
    std::filesystem::copy_file(QW_BINARY, binary());
    if (!drawer_script.empty()) {
      const std::filesystem::path drawer =
          (root_ / "bin" / QW_PDF_DRAWER_FROM_BINARY).lexically_normal();
      std::filesystem::create_directories(drawer.parent_path());
      std::ofstream(drawer) << "#!/bin/sh\n" << drawer_script << "\n";
      std::filesystem::permissions(drawer, std::filesystem::perms::owner_all);
    }
  }
  ~InstalledCopy() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  InstalledCopy(const InstalledCopy&) = delete;
  InstalledCopy& operator=(const InstalledCopy&) = delete;

  std::string binary() const { return (root_ / "bin" / "quillowick").string(); }

 private:
  std::filesystem::path root_;
};

// A PDF drawing program that is missing, crashes or hangs costs the print
// only: the printer error page comes (for a hang, once the drawer's time is
// up, well within the test's patience), nothing is written, and the program
// goes on and ends with the terminal restored. Each case is a test of its
// own, so that they run side by side.
struct BrokenDrawer {
  const char* name;
  const char* script;  // empty: no drawer
};

class FinalDrawerE2e : public ::testing::TestWithParam<BrokenDrawer> {};

TEST_P(FinalDrawerE2e, ABrokenDrawerIsAPrinterError) {
  const InstalledCopy copy(GetParam().script);
  const PrinterFile printer(".pdf");
  TmuxSession session({}, {"--printer", printer.path(), "final"},
                      copy.binary());
  PassAndAskToPrint(session);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_TRUE(session.ShowsAt(10, 25, " * * *  PRINTER ERROR  * * * ", kBar));
  EXPECT_TRUE(session.ShowsAt(25, 7, " 1 ", kBar));
  EXPECT_FALSE(std::filesystem::exists(printer.path()));
  session.Type("2");
  EXPECT_TRUE(session.Ended(0));
}

INSTANTIATE_TEST_SUITE_P(
    Drawers,
    FinalDrawerE2e,
    ::testing::Values(BrokenDrawer{"Missing", ""},
                      BrokenDrawer{"Crashing", "kill -SEGV $$"},
                      BrokenDrawer{"Hanging", "exec sleep 60"}),
    [](const ::testing::TestParamInfo<BrokenDrawer>& info) {
      return std::string(info.param.name);
    });

}  // namespace
}  // namespace qw::e2e
