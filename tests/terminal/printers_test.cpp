#include "platform/terminal/printers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace qw {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

class PrinterTest : public testing::Test {
 protected:
  PrinterTest() {
    std::random_device random;
    do {
      root_ = fs::temp_directory_path() /
              ("quillowick-printer-" + std::to_string(random()));
    } while (!fs::create_directory(root_));
  }
  ~PrinterTest() override { fs::remove_all(root_); }

  std::string Get(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream contents;
    contents << in.rdbuf();
    return contents.str();
  }

  fs::path root_;
};

TEST_F(PrinterTest, FilePrinterAppendsEachJob) {
  const fs::path file = root_ / "printout";
  FilePrinter printer(file.string());
  ASSERT_TRUE(printer.Send("\x1b@Certificate"));
  ASSERT_TRUE(printer.Send("\r\n\f\0"s));
  ASSERT_TRUE(printer.EndJob());
  EXPECT_EQ(Get(file), "\x1b@Certificate\r\n\f\0"s);
  ASSERT_TRUE(printer.Send("second"));
  ASSERT_TRUE(printer.EndJob());
  EXPECT_EQ(Get(file), "\x1b@Certificate\r\n\f\0second"s);
}

TEST_F(PrinterTest, FilePrinterThatCannotOpenIsAnError) {
  FilePrinter printer((root_ / "no such directory" / "printout").string());
  EXPECT_FALSE(printer.Send("x"));
}

TEST_F(PrinterTest, SpoolerGetsTheJobOnItsInput) {
  const fs::path file = root_ / "spooled";
  SpoolerPrinter printer({"tee", file.string()});
  ASSERT_TRUE(printer.Send("line one\r\n"));
  ASSERT_TRUE(printer.Send("line two\r\n"));
  // Nothing goes to the spooler before the job ends.
  EXPECT_FALSE(fs::exists(file));
  ASSERT_TRUE(printer.EndJob());
  EXPECT_EQ(Get(file), "line one\r\nline two\r\n");
}

TEST_F(PrinterTest, SpoolerFailuresArePrinterErrors) {
  struct Case {
    const char* name;
    std::vector<std::string> command;
  };
  const Case cases[] = {
      {"no such command", {"quillowick-no-such-spooler", "-o", "raw"}},
      {"command fails", {"false"}},
      // Exits without reading the job: the write fails quietly.
      {"command does not read", {"sh", "-c", "exit 3"}},
  };
  for (const Case& c : cases) {
    SpoolerPrinter printer(c.command);
    ASSERT_TRUE(printer.Send(std::string(1 << 20, 'x'))) << c.name;
    EXPECT_FALSE(printer.EndJob()) << c.name;
  }
}

}  // namespace
}  // namespace qw
