// A course directory shared by a class: the modes and groups of what is made
// there, a classmate's saves, what keeps a classmate out, and the check.
#include "platform/terminal/class_directory.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/terminal/class_check.h"
#include "platform/terminal/directory_disk.h"

#include "child_process.h"

namespace qw {
namespace {

namespace fs = std::filesystem;

// The class's group and another, by number: root may give a file any.
constexpr gid_t kClass = 4242;
constexpr gid_t kOtherGroup = 4343;

// What the tests read of a file: its permission bits (with set-group-ID)
// and its group.
struct Made {
  mode_t mode;
  gid_t group;
  bool operator==(const Made&) const = default;
};
// GoogleTest finds this by its argument's type and uses it in failure messages. The mode is
// printed in octal and the stream set back to decimal, so a shared file reads "660 group 4242".
void PrintTo(const Made& made, std::ostream* out) {
  *out << std::oct << made.mode << std::dec << " group " << made.group;
}

// Uses lstat, so a symbolic link is described itself and not its target. A path that can't be read
// gives mode 0 and group 0, which matches none of the values expected here, so a missing file
// fails the comparison.
Made MadeOf(const fs::path& path) {
  struct stat status {};
  if (lstat(path.c_str(), &status) != 0) {
    return {0, 0};
  }
  // Drops the file type: a directory's 042770 becomes 02770 and a regular file's 0100660 becomes
  // 0660.
  return {status.st_mode & (S_ISGID | 0777), status.st_gid};
}

// A fresh directory for each test with the course directory in it, shared
// by kClass; removed afterwards. Needs root, to give it a group and to act
// as a classmate.
class ClassDirectoryTest : public testing::Test {
 protected:
  void SetUp() override {
    const passwd* nobody = getpwnam("nobody");
    // Skipping returns from SetUp while root_ is still empty, which is how TearDown knows there is
    // no umask to restore and nothing to remove.
    if (geteuid() != 0 || nobody == nullptr || nobody->pw_uid == 0) {
      GTEST_SKIP() << "needs root, to give files a group and to act as a "
                      "classmate";
    }
    // Copied because getpwnam may reuse its storage on a later call. The copy's strings still
    // point into that storage, so only the numeric ids are used.
    classmate_ = *nobody;
    std::random_device random;
    do {
      root_ = fs::temp_directory_path() /
              ("quillowick-class-" + std::to_string(random()));
    } while (!fs::create_directory(root_));
    // The classmate has to pass through root_ to reach the course, and the umask in force may have
    // removed these bits at creation.
    fs::permissions(root_, fs::perms(0755));
    course_ = root_ / "course";
    fs::create_directory(course_);
    Share(course_);
    // Set once the directories stand. From here a plain creation gives a file at most 0600, so a
    // 0660 on a file the disk made can't have come from the umask.
    umask_was_ = umask(077);
  }
  void TearDown() override {
    if (!root_.empty()) {
      umask(umask_was_);
      fs::remove_all(root_);
    }
  }

  // Mode 02770 lets the group read, write and enter and shuts out others; the set-group-ID bit
  // gives what is made inside the directory's group rather than its maker's.
  static void Share(const fs::path& directory) {
    ASSERT_EQ(chown(directory.c_str(), 0, kClass), 0);
    ASSERT_EQ(chmod(directory.c_str(), 02770), 0);
  }
  // A file of root's, as a program of an earlier version left it.
  void PutAsOf(const std::string& name, mode_t mode, gid_t group) {
    std::ofstream(course_ / name, std::ios::binary) << "old\r\n";
    ASSERT_EQ(chown((course_ / name).c_str(), 0, group), 0);
    ASSERT_EQ(chmod((course_ / name).c_str(), mode), 0);
  }
  std::string Get(const std::string& name) const {
    std::ifstream in(course_ / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in),
            std::istreambuf_iterator<char>()};
  }
  // Stops at the first step that fails and returns its result. The bytes stand under the final
  // name after Close, so a Write that succeeds has not yet replaced anything.
  static DiskResult Save(Disk& disk,
                         const std::string& name,
                         const std::string& bytes) {
    if (const DiskResult made = disk.Create(name); made != DiskResult::kOk) {
      return made;
    }
    if (const DiskResult written = disk.Write(bytes);
        written != DiskResult::kOk) {
      return written;
    }
    return disk.Close();
  }

  // Runs `work` in a child process as the classmate, a member of `groups`
  // (none: not of the class), with a umask that would keep every file
  // private, and returns what it wrote.
  std::string AsClassmate(const std::vector<gid_t>& groups,
                          const std::function<std::string()>& work) const {
    return test_child::InChild(
        [&] {
          umask(077);
          // The groups and the group id go first, because after setuid the process no longer has
          // the privilege to change them. An empty list also drops the supplementary groups
          // inherited from root.
          return setgroups(groups.size(), groups.data()) == 0 &&
                 setgid(classmate_.pw_gid) == 0 &&
                 setuid(classmate_.pw_uid) == 0;
        },
        work);
  }

  passwd classmate_{};
  fs::path root_;
  fs::path course_;
  mode_t umask_was_ = 0;
};

TEST_F(ClassDirectoryTest, AllMadeThereIsTheGroupsToReadAndWriteWhateverUmask) {
  DirectoryDisk disk(course_.string());
  ASSERT_EQ(Save(disk, "students", "Ann\r\n"), DiskResult::kOk);
  ASSERT_EQ(disk.AppendLine("HISTORY 1", "line\r\n"), DiskResult::kOk);
  ASSERT_EQ(disk.TryLock(), LockResult::kTaken);
  disk.Unlock();
  // The temporary file has its mode and group before the rename.
  ASSERT_EQ(disk.Create("TOP10"), DiskResult::kOk);
  ASSERT_EQ(disk.Write("Ann,10\r\n"), DiskResult::kOk);
  // Stays empty if no temporary file is found, and an empty optional does not equal a Made, so the
  // check below then fails instead of being skipped.
  std::optional<Made> temporary;
  for (const auto& entry : fs::directory_iterator(course_)) {
    if (entry.path().filename().string().starts_with(".TOP10.")) {
      temporary = MadeOf(entry.path());
    }
  }
  EXPECT_EQ(temporary, (Made{0660, kClass}));
  ASSERT_EQ(disk.Close(), DiskResult::kOk);
  // Neither level exists yet, so both "room 2" and "quillowick" are made by this call, and both
  // are checked for the set-group-ID bit at the end.
  const CourseDirectory room =
      ResolveCourseDirectory((course_ / "room 2" / "quillowick").string());
  ASSERT_EQ(room.error, "");

  for (const char* name :
       {"students", "HISTORY 1", ".quillowick.lock", "TOP10"}) {
    EXPECT_EQ(MadeOf(course_ / name), (Made{0660, kClass})) << name;
  }
  EXPECT_EQ(MadeOf(course_ / "room 2"), (Made{02770, kClass}));
  EXPECT_EQ(MadeOf(room.path), (Made{02770, kClass}));
}

TEST_F(ClassDirectoryTest, ARewrittenFileKeepsItsModeAndGroup) {
  // Mode 0640 and group 4343 differ from the 0660 and 4242 a new file gets here, so finding them
  // after the save shows they were taken over from the replaced file.
  PutAsOf("STATUS 1", 0640, kOtherGroup);
  DirectoryDisk disk(course_.string());
  ASSERT_EQ(Save(disk, "STATUS 1", "new\r\n"), DiskResult::kOk);
  EXPECT_EQ(Get("STATUS 1"), "new\r\n");
  EXPECT_EQ(MadeOf(course_ / "STATUS 1"), (Made{0640, kOtherGroup}));
}

// A classmate replaces the teacher's files and appends to them; what they
// write stays the class's.
TEST_F(ClassDirectoryTest, AClassmateSavesAndTheFilesStayTheClasss) {
  {
    DirectoryDisk disk(course_.string());
    ASSERT_EQ(Save(disk, "students", "Ann\r\n"), DiskResult::kOk);
    ASSERT_EQ(disk.AppendLine("HISTORY 1", "one\r\n"), DiskResult::kOk);
    // The lock is not let go by hand: it ends with the disk at the end of this block, and the
    // classmate's TryLock below depends on that.
    ASSERT_EQ(disk.TryLock(), LockResult::kTaken);
  }
  EXPECT_EQ(AsClassmate({kClass},
                        [&] {
                          DirectoryDisk disk(course_.string());
                          std::string bytes;
                          const bool done =
                              disk.Read("students", bytes) == DiskResult::kOk &&
                              disk.TryLock() == LockResult::kTaken &&
                              Save(disk, "students", bytes + "Bo\r\n") ==
                                  DiskResult::kOk &&
                              disk.AppendLine("HISTORY 1", "two\r\n") ==
                                  DiskResult::kOk &&
                              Save(disk, "TOP10", "Bo,9\r\n") ==
                                  DiskResult::kOk;
                          return done ? "saved" : "failed";
                        }),
            "saved");
  EXPECT_EQ(Get("students"), "Ann\r\nBo\r\n");
  EXPECT_EQ(Get("HISTORY 1"), "one\r\ntwo\r\n");
  for (const char* name : {"students", "HISTORY 1", "TOP10"}) {
    EXPECT_EQ(MadeOf(course_ / name), (Made{0660, kClass})) << name;
  }
  struct stat status {};
  ASSERT_EQ(stat((course_ / "students").c_str(), &status), 0);
  // The classmate owns the file because the save renamed a new one into place; writing into the
  // teacher's file would have left root as its owner.
  EXPECT_EQ(status.st_uid, classmate_.pw_uid);
}

// What the disk says of each: the result, the kind of sharing problem, its
// path and the command that mends it.
TEST_F(ClassDirectoryTest, WhatKeepsAClassmateOutIsNamedWithItsMend) {
  const std::string dir = course_.string();
  const std::string status_file = "'" + dir + "/STATUS 1'";
  const std::string lock_file = dir + "/.quillowick.lock";
  struct Case {
    const char* what;
    std::vector<gid_t> groups;
    std::function<void()> before;
    std::function<std::string(DirectoryDisk&)> call;
    std::string said;
  };
  const auto read = [](DirectoryDisk& disk) {
    std::string bytes;
    return std::to_string(static_cast<int>(disk.Read("STATUS 1", bytes)));
  };
  // Each expected text is the result number, the kind, the path, the owner and the command. With
  // no problem the path and owner are empty, so a good read gives "0 none", two spaces and a
  // colon. The numbers are enumerator values: reordering DiskResult, LockResult or LockProblem
  // changes them.
  const Case cases[] = {
      {"a file made private by an earlier version",
       {kClass},
       [&] { PutAsOf("STATUS 1", 0600, kClass); },
       [&](DirectoryDisk& disk) {
         return std::to_string(
             static_cast<int>(Save(disk, "STATUS 1", "new\r\n")));
       },
       "3 file " + dir + "/STATUS 1 root: chgrp 4242 " + status_file +
           " && chmod g+rw " + status_file},
      {"a file the group may read only",
       {kClass},
       [&] { PutAsOf("STATUS 1", 0640, kClass); },
       read,
       "0 none  : "},
      {"a file the group may not read",
       {kClass},
       [&] { PutAsOf("STATUS 1", 0600, kClass); },
       read,
       "3 file " + dir + "/STATUS 1 root: chgrp 4242 " + status_file +
           " && chmod g+rw " + status_file},
      {"a lock file of an earlier version",
       {kClass},
       [&] { PutAsOf(".quillowick.lock", 0644, kClass); },
       [](DirectoryDisk& disk) {
         const LockResult result = disk.TryLock();
         return std::to_string(static_cast<int>(result)) + "," +
                std::to_string(static_cast<int>(disk.LastLockProblem()));
       },
       "2,5 file " + lock_file + " root: chgrp 4242 " + lock_file +
           " && chmod g+rw " + lock_file},
      {"a classmate not in the group",
       {},
       [] {},
       read,
       "3 group " + dir + " root: usermod -a -G 4242 nobody"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(course_ / "STATUS 1");
    fs::remove(course_ / ".quillowick.lock");
    c.before();
    // Read as root, so a file the classmate can't open is still compared; a refused save has to
    // leave these bytes as they were.
    const std::string before = Get("STATUS 1");
    EXPECT_EQ(
        AsClassmate(c.groups,
                    [&] {
                      DirectoryDisk disk(course_.string());
                      const std::string result = c.call(disk);
                      const SharingProblem problem = disk.LastSharingProblem();
                      using Kind = SharingProblem::Kind;
                      const char* kind =
                          problem.kind == Kind::kNone            ? "none"
                          : problem.kind == Kind::kNotInGroup    ? "group"
                          : problem.kind == Kind::kFileNotShared ? "file"
                                                                 : "directory";
                      return result + " " + kind + " " + problem.path + " " +
                             problem.owner + ": " + problem.fix;
                    }),
        c.said);
    EXPECT_EQ(Get("STATUS 1"), before);
  }
}

TEST_F(ClassDirectoryTest, TheCheckSaysWhoMayTakePartAndHowToMendTheRest) {
  const std::string dir = course_.string();
  {
    DirectoryDisk disk(dir);
    ASSERT_EQ(Save(disk, "students", "Ann\r\n"), DiskResult::kOk);
    ASSERT_EQ(disk.TryLock(), LockResult::kTaken);
  }
  struct Case {
    const char* what;
    std::vector<gid_t> groups;
    std::function<void()> before;
    bool ok;
    std::vector<std::string> lines;  // each somewhere in the text
  };
  // The cases share one directory and it is not rebuilt between them. The last two spoil it, first
  // by taking off the set-group-ID bit and then by removing it, so a new case belongs before them.
  // In the TOP10 case the classmate is outside group 4343 and falls under the last digit of 0664,
  // which grants reading but not writing.
  const Case cases[] = {
      {"a member, all shared",
       {kClass},
       [] {},
       true,
       {"The course directory " + dir + ": root's, group 4242, mode 2770\n",
        "  shared by the group 4242: ok\n",
        "  nobody is in the group 4242: ok\n",
        "  students: root's, group 4242, mode 0660: ok\n",
        "  the lock: taken and let go: ok\n",
        "nobody can take part in the class at " + dir + ".\n"}},
      {"a lock file of an earlier version",
       {kClass},
       [&] { PutAsOf(".quillowick.lock", 0644, kClass); },
       false,
       {"  .quillowick.lock: root's, group 4242, mode 0644: the lock file of "
        "an earlier version; nobody may not read and write it\n",
        "    to mend it, as root: chgrp 4242 " + dir +
            "/.quillowick.lock && chmod g+rw " + dir + "/.quillowick.lock\n",
        "until the problem above is mended.\n"}},
      {"another group's file",
       {kClass},
       [&] { PutAsOf("TOP10", 0664, kOtherGroup); },
       false,
       {"  TOP10: root's, group 4343, mode 0664: nobody may not read and "
        "write it\n",
        "    to mend it, as root: chgrp 4242 " + dir + "/TOP10 && chmod g+rw " +
            dir + "/TOP10\n"}},
      {"not a member",
       {},
       [] {},
       false,
       {"  nobody is not in the group 4242\n",
        "    to mend it, as root: usermod -a -G 4242 nobody (then nobody logs "
        "in again)\n",
        "  its files can be checked once that is mended\n",
        "until the problem above is mended.\n"}},
      {"a directory not shared",
       {kClass},
       [&] { fs::permissions(course_, fs::perms(0770)); },
       false,
       {"  not shared by a group: a class needs group write and the "
        "set-group-ID bit (2770)\n",
        "    to mend it, as root: chgrp -R 4242 " + dir +
            " && chmod -R g+rwX " + dir + " && chmod g+s " + dir + "\n"}},
      {"no directory",
       {kClass},
       [&] { fs::remove_all(course_); },
       false,
       {"The course directory " + dir + " does not exist.\n",
        "install -d -m 2770 -g GROUP " + dir + "\n"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.before();
    const std::string said = AsClassmate(c.groups, [&] {
      const ClassCheck check = CheckClassDirectory(dir);
      // Text is all that comes back from the child, so the flag travels as its first line.
      return std::string(check.ok ? "ok\n" : "not ok\n") + check.text;
    });
    EXPECT_TRUE(said.starts_with(c.ok ? "ok\n" : "not ok\n")) << said;
    for (const std::string& line : c.lines) {
      EXPECT_NE(said.find(line), std::string::npos) << line << "\n" << said;
    }
    fs::remove(course_ / "TOP10");
    fs::remove(course_ / ".quillowick.lock");
  }
}

// A classmate names files as they like: no control of any kind, nor a byte
// of no character, reaches the terminal from the check, and the command
// that mends the file names it exactly.
TEST_F(ClassDirectoryTest, TheCheckShowsNoClassmatesControlFromAFileName) {
  const std::string dir = course_.string();
  // The literal is split because a hex escape takes in every hex digit after it: joined, the 2
  // would become part of \x9b. The bytes C2 9B are the control U+009B in UTF-8, which a terminal
  // may take as the start of a sequence, and 2J would then clear the screen.
  PutAsOf(
      "a\xc2\x9b"
      "2Jb",
      0600, kClass);
  PutAsOf(
      "c\xff"
      "d",
      0600, kClass);
  const std::string said =
      AsClassmate({kClass}, [&] { return CheckClassDirectory(dir).text; });
  EXPECT_EQ(said.find("\xc2\x9b"), std::string::npos) << said;
  EXPECT_EQ(said.find('\xff'), std::string::npos) << said;
  EXPECT_NE(said.find("  a?2Jb: root's, group 4242, mode 0600: "),
            std::string::npos)
      << said;
  // The command spells the bytes as escapes inside $'...', so the shell rebuilds the exact name
  // while the terminal receives printable characters.
  EXPECT_NE(said.find("chgrp 4242 $'" + dir + "/a\\xc2\\x9b2Jb' && "),
            std::string::npos)
      << said;
  EXPECT_NE(said.find("  c?d: "), std::string::npos) << said;
}

TEST(ShellWordTest, QuotesWhatTheShellWouldSplitOrTake) {
  // A plain path stays bare, and a space or shell character brings single quotes. A quote inside
  // closes the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'. A control
  // or a broken byte switches the whole word to $'...', where backslash and quote are written as
  // hex too, here \x5c and \x27. Valid letters such as ü pass unchanged within single quotes, and
  // an empty word needs '' to remain an argument.
  const std::pair<std::string, std::string> cases[] = {
      {"/srv/typing", "/srv/typing"},
      {"/srv/typing/STATUS 1", "'/srv/typing/STATUS 1'"},
      {"it's", "'it'\\''s'"},
      {"$HOME;rm", "'$HOME;rm'"},
      {"", "''"},
      {"a\nb\\'", "$'a\\x0ab\\x5c\\x27'"},
      {"\xc2\x9b"
       "2J",
       "$'\\xc2\\x9b2J'"},
      {"c\xff"
       "d",
       "$'c\\xffd'"},
      {"M\xc3\xbcller", "'M\xc3\xbcller'"},
  };
  for (const auto& [text, word] : cases) {
    EXPECT_EQ(ShellWord(text), word) << text;
  }
}

}  // namespace
}  // namespace qw
