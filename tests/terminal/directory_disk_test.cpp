#include "platform/terminal/directory_disk.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>

namespace qw {
namespace {

namespace fs = std::filesystem;

// A fresh directory for each test, removed afterwards.
class DirectoryDiskTest : public testing::Test {
 protected:
  DirectoryDiskTest() {
    std::random_device random;
    do {
      root_ = fs::temp_directory_path() /
              ("quillowick-disk-" + std::to_string(random()));
    } while (!fs::create_directory(root_));
    course_ = root_ / "course";
    fs::create_directory(course_);
  }
  ~DirectoryDiskTest() override { fs::remove_all(root_); }

  void Put(const std::string& name, const std::string& contents) {
    std::ofstream(course_ / name, std::ios::binary) << contents;
  }
  std::string Get(const std::string& name) {
    std::ifstream in(course_ / name, std::ios::binary);
    std::stringstream contents;
    contents << in.rdbuf();
    return contents.str();
  }
  std::set<std::string> Names() {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(course_)) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }

  fs::path root_;
  fs::path course_;
};

TEST_F(DirectoryDiskTest, ReadsWithoutRegardToCase) {
  Put("STATUS 1", "-1\r\n0\r\n");
  DirectoryDisk disk(course_.string());
  for (const char* name : {"STATUS 1", "status 1", "Status 1"}) {
    std::string bytes;
    EXPECT_EQ(disk.Read(name, bytes), DiskResult::kOk) << name;
    EXPECT_EQ(bytes, "-1\r\n0\r\n") << name;
    EXPECT_TRUE(disk.Exists(name)) << name;
  }
  std::string bytes = "untouched";
  EXPECT_EQ(disk.Read("STATUS 2", bytes), DiskResult::kNotFound);
  EXPECT_EQ(bytes, "untouched");
  EXPECT_FALSE(disk.Exists("STATUS 2"));
}

TEST_F(DirectoryDiskTest, AGoneDirectoryIsAFailureNotAMissingFile) {
  Put("students", "Ann\r\n");
  DirectoryDisk disk(course_.string());
  fs::remove_all(course_);
  std::string bytes;
  EXPECT_EQ(disk.Read("students", bytes), DiskResult::kFailed);
  EXPECT_EQ(disk.Read("TOP10", bytes), DiskResult::kFailed);
  EXPECT_FALSE(disk.Exists("students"));
  EXPECT_EQ(disk.Create("students"), DiskResult::kFailed);
}

TEST_F(DirectoryDiskTest, ReplacesAFileUnderItsOwnSpelling) {
  Put("TOP10", "old\r\n");
  DirectoryDisk disk(course_.string());
  ASSERT_EQ(disk.Create("top10"), DiskResult::kOk);
  ASSERT_EQ(disk.Write("new "), DiskResult::kOk);
  ASSERT_EQ(disk.Write("list\r\n"), DiskResult::kOk);
  // Until Close the old file is whole.
  std::string bytes;
  ASSERT_EQ(disk.Read("TOP10", bytes), DiskResult::kOk);
  EXPECT_EQ(bytes, "old\r\n");
  ASSERT_EQ(disk.Close(), DiskResult::kOk);
  EXPECT_EQ(Names(), std::set<std::string>{"TOP10"});
  EXPECT_EQ(Get("TOP10"), "new list\r\n");

  // A new file takes the name as given.
  ASSERT_EQ(disk.Create("students"), DiskResult::kOk);
  ASSERT_EQ(disk.Write("Ann\r\n"), DiskResult::kOk);
  ASSERT_EQ(disk.Close(), DiskResult::kOk);
  EXPECT_EQ(Names(), (std::set<std::string>{"TOP10", "students"}));
  EXPECT_EQ(Get("students"), "Ann\r\n");
}

TEST_F(DirectoryDiskTest, AnAbandonedFileLeavesTheOldOneAndNoTrace) {
  Put("students", "Ann\r\n");
  {
    DirectoryDisk disk(course_.string());
    ASSERT_EQ(disk.Create("students"), DiskResult::kOk);
    ASSERT_EQ(disk.Write("Bob\r\n"), DiskResult::kOk);
    // A second Create abandons the first.
    ASSERT_EQ(disk.Create("STATUS 1"), DiskResult::kOk);
    ASSERT_EQ(disk.Write("0\r\n"), DiskResult::kOk);
  }
  EXPECT_EQ(Names(), std::set<std::string>{"students"});
  EXPECT_EQ(Get("students"), "Ann\r\n");
}

TEST_F(DirectoryDiskTest, AFailedCloseCanBeTriedAgain) {
  // A directory in the way makes the rename fail.
  fs::create_directory(course_ / "TOP10");
  Put("TOP10/inside", "x");
  DirectoryDisk disk(course_.string());
  ASSERT_EQ(disk.Create("TOP10"), DiskResult::kOk);
  ASSERT_EQ(disk.Write("scores\r\n"), DiskResult::kOk);
  EXPECT_EQ(disk.Close(), DiskResult::kFailed);
  fs::remove_all(course_ / "TOP10");
  EXPECT_EQ(disk.Close(), DiskResult::kOk);
  EXPECT_EQ(Get("TOP10"), "scores\r\n");
  EXPECT_EQ(Names(), std::set<std::string>{"TOP10"});
}

TEST_F(DirectoryDiskTest, WritingNeedsAFileBegun) {
  DirectoryDisk disk(course_.string());
  EXPECT_EQ(disk.Write("x"), DiskResult::kFailed);
  EXPECT_EQ(disk.Close(), DiskResult::kFailed);
  ASSERT_EQ(disk.Create("a"), DiskResult::kOk);
  ASSERT_EQ(disk.Close(), DiskResult::kOk);
  EXPECT_EQ(disk.Write("x"), DiskResult::kFailed);
  EXPECT_EQ(Get("a"), "");
}

TEST_F(DirectoryDiskTest, NamesThatAreNoPlainFileNameAreRejected) {
  Put("secret", "s");
  fs::create_directory(course_ / "sub");
  Put("sub/file", "f");
  DirectoryDisk disk(course_.string());
  const std::string names[] = {"",
                               ".",
                               "..",
                               "../secret",
                               "sub/file",
                               "/etc/passwd",
                               std::string("a\0b", 3)};
  for (const std::string& name : names) {
    std::string bytes;
    EXPECT_EQ(disk.Read(name, bytes), DiskResult::kFailed) << name;
    EXPECT_FALSE(disk.Exists(name)) << name;
    EXPECT_EQ(disk.Create(name), DiskResult::kFailed) << name;
  }
  // The directory's own entries are not files either.
  EXPECT_FALSE(disk.Exists("sub"));
  EXPECT_EQ(Names(), (std::set<std::string>{"secret", "sub"}));
  // Nothing was made beside the course directory.
  std::set<std::string> outside;
  for (const auto& entry : fs::directory_iterator(root_)) {
    outside.insert(entry.path().filename().string());
  }
  EXPECT_EQ(outside, std::set<std::string>{"course"});
}

TEST_F(DirectoryDiskTest, CourseDirectoryIsMadeWithItsParents) {
  const fs::path nested = root_ / "a" / "b" / "quillowick";
  const CourseDirectory made = ResolveCourseDirectory(nested.string());
  EXPECT_EQ(made.error, "");
  EXPECT_EQ(made.path, nested.string());
  EXPECT_TRUE(fs::is_directory(nested));
  // Made once, found the next time.
  EXPECT_EQ(ResolveCourseDirectory(nested.string()).error, "");

  Put("plain", "not a directory");
  EXPECT_NE(ResolveCourseDirectory((course_ / "plain").string()).error, "");
  EXPECT_NE(ResolveCourseDirectory((course_ / "plain" / "x").string()).error,
            "");
  EXPECT_NE(ResolveCourseDirectory(std::string()).error, "");
}

TEST(CourseDirectoryPathTest, OptionThenXdgThenHome) {
  struct Case {
    std::optional<std::string_view> option;
    std::string_view data_home;
    std::string_view home;
    std::string expected;
  };
  const Case cases[] = {
      {"/srv/course", "/data", "/home/ann", "/srv/course"},
      {std::nullopt, "/data", "/home/ann", "/data/quillowick"},
      {std::nullopt, "", "/home/ann", "/home/ann/.local/share/quillowick"},
      {std::nullopt, "relative", "/home/ann",
       "/home/ann/.local/share/quillowick"},
      {std::nullopt, "", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CourseDirectoryPath(c.option, c.data_home, c.home), c.expected)
        << c.data_home << " " << c.home;
  }
}

}  // namespace
}  // namespace qw
