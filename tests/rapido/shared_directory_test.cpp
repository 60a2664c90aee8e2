// Two players at two terminals of one course directory end RAPIDO at the
// same moment: each program in its own process over the real directory,
// both saving TOP10. Both results are kept.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "images/image_service.h"
#include "platform/numbers.h"
#include "platform/terminal/directory_disk.h"
#include "rapido_fixture.h"

namespace qw::rapido {
namespace {

namespace fs = std::filesystem;

void SleepFor(double seconds) {
  timespec time{0, static_cast<long>(seconds * 1e9)};
  while (nanosleep(&time, &time) != 0) {
  }
}

// The real course directory, with the two programs brought to its lock
// together: the first try waits for the other process to come to its own.
// The lock is then held a while, and a busy try takes real time, so that
// the other program's wait for the lock spans the holder's save.
class MeetingDisk : public Disk {
 public:
  MeetingDisk(Disk& disk, int tell, int hear)
      : disk_(disk), tell_(tell), hear_(hear) {}

  DiskResult Read(std::string_view name, std::string& bytes) override {
    return disk_.Read(name, bytes);
  }
  bool Exists(std::string_view name) override { return disk_.Exists(name); }
  DiskResult Create(std::string_view name) override {
    return disk_.Create(name);
  }
  DiskResult Write(std::string_view bytes) override {
    return disk_.Write(bytes);
  }
  DiskResult Close() override { return disk_.Close(); }
  DiskResult AppendLine(std::string_view name, std::string_view line) override {
    return disk_.AppendLine(name, line);
  }
  LockResult TryLock() override {
    if (!met_) {
      char unused = 0;
      met_ = write(tell_, "x", 1) == 1 && read(hear_, &unused, 1) == 1;
    }
    const LockResult result = disk_.TryLock();
    if (result == LockResult::kTaken) {
      SleepFor(0.3);
    } else if (result == LockResult::kBusy) {
      ++busy;
      SleepFor(0.05);
    }
    return result;
  }
  void Unlock() override { disk_.Unlock(); }
  LockProblem LastLockProblem() const override {
    return disk_.LastLockProblem();
  }

  int busy = 0;

 private:
  Disk& disk_;
  int tell_;
  int hear_;
  bool met_ = false;
};

// One player's RAPIDO: registers, types a faultless Level 2 test and ends.
// The exit status: 0 saved, 1 saved after finding the lock busy, 2 not.
[[noreturn]] void Play(const std::string& directory,
                       const std::string& name,
                       const std::vector<std::string>& lines,
                       int tell,
                       int hear) {
  headless::HeadlessBackend backend;
  DirectoryDisk directory_disk(directory);
  MeetingDisk disk(directory_disk, tell, hear);
  headless::CapturedPrinter printer;
  Machine machine(backend, disk, printer);
  images::ImageService images(machine.screen);
  machine.screen.SetCommandHandler(&images);
  machine.program_exists = [](std::string_view) { return true; };
  const std::string menu = " Press Corresponding Letter or Number ";
  backend.AddKey({'r'}, std::nullopt);
  const auto when = [&](int row, int column, const std::string& shown,
                        const std::string& keys) {
    // The first key waits for the page; the rest follow it.
    backend.AddKeyWhenShown({static_cast<std::uint8_t>(keys.front())}, row,
                            column, ToCp437(shown));
    for (char key : keys.substr(1)) {
      backend.AddKey({static_cast<std::uint8_t>(key)}, std::nullopt);
    }
  };
  when(1, 28, " R E G I S T R A T I O N ", name + "\r");
  when(25, 20, menu, "2");
  when(16, 8, "Press any key to begin exercise...", "x");
  when(1, 1, "Press the SPACEBAR to begin...", " " + Typed(lines));
  when(24, 8, "Press ENTER to repeat this test...", "m");
  when(25, 20, menu, "e");
  try {
    rapido::Run(machine);
  } catch (const ProgramStart& start) {
    machine.screen.SetCommandHandler(nullptr);
    _exit(start.name == "arcadia" ? (disk.busy > 0 ? 1 : 0) : 2);
  } catch (const std::exception& error) {
    // What stopped the program, for the test's output.
    std::fprintf(stderr, "%s: %s\n", name.c_str(), error.what());
  }
  _exit(2);
}

TEST(SharedDirectoryTest, TwoResultsSavedAtOnceAreBothKept) {
  std::random_device random;
  fs::path directory;
  do {
    directory = fs::temp_directory_path() /
                ("quillowick-top10-" + std::to_string(random()));
  } while (!fs::create_directory(directory));
  const std::vector<std::string> lines = FirstTest(2);

  int to_second[2];
  int to_first[2];
  ASSERT_EQ(pipe(to_second), 0);
  ASSERT_EQ(pipe(to_first), 0);
  const pid_t first = fork();
  ASSERT_GE(first, 0);
  if (first == 0) {
    Play(directory, "Ann", lines, to_second[1], to_first[0]);
  }
  const pid_t second = fork();
  ASSERT_GE(second, 0);
  if (second == 0) {
    Play(directory, "Bob", lines, to_first[1], to_second[0]);
  }
  int first_status = 0;
  int second_status = 0;
  ASSERT_EQ(waitpid(first, &first_status, 0), first);
  ASSERT_EQ(waitpid(second, &second_status, 0), second);
  for (int fd : {to_second[0], to_second[1], to_first[0], to_first[1]}) {
    close(fd);
  }
  ASSERT_TRUE(WIFEXITED(first_status));
  ASSERT_TRUE(WIFEXITED(second_status));
  EXPECT_LE(WEXITSTATUS(first_status), 1);
  EXPECT_LE(WEXITSTATUS(second_status), 1);
  // One of them found the other holding the lock and waited for it.
  EXPECT_EQ(WEXITSTATUS(first_status) + WEXITSTATUS(second_status), 1);

  std::ifstream in(directory / "TOP10", std::ios::binary);
  std::stringstream file;
  file << in.rdbuf();
  fs::remove_all(directory);
  const std::string score =
      StandardNumber(static_cast<float>(Counted(lines)) / 5.0f / 1.0f * 60.0f);
  // Equal scores: the one saved second stands after the first.
  const std::string ann = "Ann," + score + "\r\n";
  const std::string bob = "Bob," + score + "\r\n";
  const std::string& earlier = WEXITSTATUS(first_status) == 0 ? ann : bob;
  const std::string& later = WEXITSTATUS(first_status) == 0 ? bob : ann;
  std::string expected;
  for (int line = 1; line <= 30; ++line) {
    expected += line == 11   ? earlier
                : line == 12 ? later
                             : std::string(", 0 \r\n");
  }
  EXPECT_EQ(file.str(), expected);
}

}  // namespace
}  // namespace qw::rapido
