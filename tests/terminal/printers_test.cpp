#include "platform/terminal/printers.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <random>
#include <sstream>
#include <thread>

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

// Sends `bytes` to a printer on a named pipe, away from the test's thread;
// a send still blocked after a few seconds is set free by opening the pipe
// for reading, and fails the test.
bool SendToFifo(FilePrinter& printer,
                const fs::path& fifo,
                const std::string& bytes) {
  auto sent =
      std::async(std::launch::async, [&] { return printer.Send(bytes); });
  if (sent.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
    ADD_FAILURE() << "the printer blocks on a named pipe with no reader";
    const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    const bool result = sent.get();
    close(reader);
    return result;
  }
  return sent.get();
}

TEST_F(PrinterTest, NamedPipePrinterWaitsBrieflyForAReader) {
  const fs::path fifo = root_ / "printer";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  {
    FilePrinter printer(fifo.string(), /*reader_wait=*/0.2);
    EXPECT_FALSE(SendToFifo(printer, fifo, "nobody reads"));
  }
  {
    // A reader that comes within the wait gets the job.
    FilePrinter printer(fifo.string(), /*reader_wait=*/5);
    std::string received;
    std::thread reader([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      std::ifstream in(fifo, std::ios::binary);
      std::stringstream contents;
      contents << in.rdbuf();
      received = contents.str();
    });
    EXPECT_TRUE(SendToFifo(printer, fifo, "certificate"));
    EXPECT_TRUE(printer.EndJob());
    reader.join();
    EXPECT_EQ(received, "certificate");
  }
  {
    // A reader that goes away is a printer error, not the end of the
    // program.
    const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    FilePrinter printer(fifo.string(), /*reader_wait=*/0.2);
    EXPECT_TRUE(SendToFifo(printer, fifo, "a"));
    close(reader);
    EXPECT_FALSE(SendToFifo(printer, fifo, "b"));
  }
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
