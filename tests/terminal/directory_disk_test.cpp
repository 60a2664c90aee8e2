#include "platform/terminal/directory_disk.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <thread>
#include <utility>

#include "child_process.h"

namespace qw {
namespace {

namespace fs = std::filesystem;

// A fresh directory for each test, removed afterwards.
class DirectoryDiskTest : public testing::Test {
 protected:
  // create_directory returns false when the directory already exists, so a name in use is passed
  // over and another drawn. The course directory lies one level down, which lets tests put things
  // beside it and see whether anything was made outside it.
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

  // Opens the name exactly as spelled and empties an existing file. Binary mode keeps "\r\n" as
  // written, and the stream is closed by the end of the statement, so the disk sees the whole
  // contents.
  void Put(const std::string& name, const std::string& contents) {
    std::ofstream(course_ / name, std::ios::binary) << contents;
  }
  // A missing file reads as an empty string here, so tests that care whether it is there also look
  // at Names.
  std::string Get(const std::string& name) {
    std::ifstream in(course_ / name, std::ios::binary);
    std::stringstream contents;
    contents << in.rdbuf();
    return contents.str();
  }
  // Lists every entry, names with a leading dot and the lock file included, so a temporary file
  // left behind makes a comparison fail.
  std::set<std::string> Names() {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(course_)) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }

  // Writes `contents` as the whole of `name` through the disk.
  DiskResult Save(DirectoryDisk& disk,
                  const std::string& name,
                  const std::string& contents) {
    // Stops at the first step that fails and returns its result; after a failed Write, Close is
    // not called.
    if (const DiskResult made = disk.Create(name); made != DiskResult::kOk) {
      return made;
    }
    if (const DiskResult written = disk.Write(contents);
        written != DiskResult::kOk) {
      return written;
    }
    return disk.Close();
  }
  // The permission bits of a file.
  static fs::perms Mode(const fs::path& path) {
    // fs::status follows a symbolic link, so for a link this is the mode of its target.
    return fs::status(path).permissions() & fs::perms::mask;
  }

  fs::path root_;
  fs::path course_;
};

// The one file is found under three spellings. For a name that is not there, the caller's string
// keeps what it held.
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

// The disk is opened first and its directory removed afterwards. Even TOP10, which never existed,
// gives kFailed and not kNotFound, so a caller can tell lost records from records not yet made.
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

// Create is asked for "top10" while "TOP10" exists: the new contents have to land under the old
// spelling, with no second file beside it.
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

// The inner block ends with a save still open, so the destructor has to drop it. Neither the
// first, abandoned by the second Create, nor the second may leave a file.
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
  // The failed Close keeps what was written. Once the obstacle is gone a second Close finishes the
  // save, with no new Create or Write.
  EXPECT_EQ(disk.Close(), DiskResult::kFailed);
  fs::remove_all(course_ / "TOP10");
  EXPECT_EQ(disk.Close(), DiskResult::kOk);
  EXPECT_EQ(Get("TOP10"), "scores\r\n");
  EXPECT_EQ(Names(), std::set<std::string>{"TOP10"});
}

// Write and Close need a Create before them, and a Close that succeeds ends the save, so the next
// Write fails again. Create and Close with no Write between them still succeed.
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
  // The last name is built with its length because it holds a zero byte; from a plain literal it
  // would end after the "a" and be a valid name.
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
  // Names like "../secret" point out of the course directory, so its parent is looked at too.
  EXPECT_EQ(outside, std::set<std::string>{"course"});
}

// An empty `error` is the sign of success. Missing parents are made along the way, while a plain
// file in the place of the directory or of a parent is an error, as is an empty path.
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

// The default under ~/.local/share: the directories made and every file are
// their owner's alone, whatever the umask.
TEST_F(DirectoryDiskTest, APrivateDirectoryKeepsItsFilesToItsOwner) {
  const mode_t umask_was = umask(0);
  const fs::path home = root_ / "home" / "quillowick";
  const CourseDirectory made = ResolveCourseDirectory(home.string());
  ASSERT_EQ(made.error, "");
  DirectoryDisk disk(made.path);
  EXPECT_EQ(Save(disk, "students", "Ann\r\n"), DiskResult::kOk);
  EXPECT_EQ(disk.AppendLine("HISTORY 1", "line\r\n"), DiskResult::kOk);
  umask(umask_was);
  const fs::perms kOwners = fs::perms::owner_read | fs::perms::owner_write;
  EXPECT_EQ(Mode(root_ / "home"), kOwners | fs::perms::owner_exec);
  EXPECT_EQ(Mode(home), kOwners | fs::perms::owner_exec);
  EXPECT_EQ(Mode(home / "students"), kOwners);
  EXPECT_EQ(Mode(home / "HISTORY 1"), kOwners);
}

TEST_F(DirectoryDiskTest, AnythingButARegularFileFailsAtOnce) {
  // A named pipe with no writer once held the open for good.
  ASSERT_EQ(mkfifo((course_ / "students").c_str(), 0600), 0);
  ASSERT_EQ(mkfifo((course_ / "STATUS 1").c_str(), 0600), 0);
  fs::create_directory_symlink("/dev", course_ / "TOP10");
  // /dev/zero never comes to an end, so a read that followed this link without looking at the kind
  // of file would not finish.
  fs::create_symlink("/dev/zero", course_ / "STATUS 2");
  DirectoryDisk disk(course_.string());
  // Each name as asked for, and the entry it finds.
  const std::pair<const char*, const char*> names[] = {
      {"students", "students"},
      {"status 1", "STATUS 1"},
      {"TOP10", "TOP10"},
      {"STATUS 2", "STATUS 2"}};
  for (const auto& [name, entry] : names) {
    std::string bytes = "untouched";
    // The read runs in a thread of its own so that one which blocks shows up after five seconds
    // and does not hang the whole test.
    std::future<DiskResult> reading =
        std::async(std::launch::async,
                   [&, file = name] { return disk.Read(file, bytes); });
    if (reading.wait_for(std::chrono::seconds(5)) !=
        std::future_status::ready) {
      ADD_FAILURE() << name << ": the read waits for a writer";
      // A writer that comes and goes lets the read end.
      const int writer =
          open((course_ / entry).c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
      close(writer);
    }
    EXPECT_EQ(reading.get(), DiskResult::kFailed) << name;
    EXPECT_EQ(bytes, "untouched") << name;
    EXPECT_FALSE(disk.Exists(name)) << name;
  }
}

TEST_F(DirectoryDiskTest, AFileLargerThanAnyCourseFileIsTooLarge) {
  struct Case {
    const char* what;
    std::string contents;
    DiskResult read;
  };
  // kLargestFile itself is still allowed, and one byte more is too large.
  const Case cases[] = {
      {"at the bound", std::string(kLargestFile, 'x'), DiskResult::kOk},
      {"one byte over", std::string(kLargestFile + 1, 'x'),
       DiskResult::kTooLarge},
      {"newlines", std::string(2 * kLargestFile, '\n'), DiskResult::kTooLarge},
  };
  DirectoryDisk disk(course_.string());
  for (const Case& c : cases) {
    Put("STATUS 1", c.contents);
    std::string bytes = "untouched";
    EXPECT_EQ(disk.Read("STATUS 1", bytes), c.read) << c.what;
    // A file that is refused leaves the caller's string as it was; no first part of it is handed
    // over.
    EXPECT_EQ(bytes, c.read == DiskResult::kOk ? c.contents : "untouched")
        << c.what;
  }
  // Far beyond the bound, as a file of holes, it costs no more.
  fs::resize_file(course_ / "STATUS 1", std::uintmax_t{1} << 40);
  std::string bytes;
  EXPECT_EQ(disk.Read("status 1", bytes), DiskResult::kTooLarge);
}

// Needs a file system that tells upper case from lower case, or the second Put would write over
// the first file.
TEST_F(DirectoryDiskTest, TwoSpellingsAreOneFileForEveryReadAndWrite) {
  // The records view asks for "status 1", the course for "STATUS 1": both
  // must deal with the same file, whichever spellings are there.
  Put("status 1", "lower\r\n");
  Put("STATUS 1", "upper\r\n");
  DirectoryDisk disk(course_.string());
  for (const char* name : {"status 1", "STATUS 1", "Status 1"}) {
    std::string bytes;
    EXPECT_EQ(disk.Read(name, bytes), DiskResult::kOk) << name;
    EXPECT_EQ(bytes, "upper\r\n") << name;
    EXPECT_TRUE(disk.Exists(name)) << name;
  }
  for (const char* name : {"status 1", "STATUS 1"}) {
    // Saves under both spellings go to "STATUS 1" and "status 1" keeps its old line, so what one
    // spelling saves the other reads back.
    ASSERT_EQ(Save(disk, name, std::string(name) + "\r\n"), DiskResult::kOk);
    std::string bytes;
    EXPECT_EQ(disk.Read("status 1", bytes), DiskResult::kOk) << name;
    EXPECT_EQ(bytes, std::string(name) + "\r\n") << name;
    EXPECT_EQ(Get("STATUS 1"), std::string(name) + "\r\n") << name;
    EXPECT_EQ(Get("status 1"), "lower\r\n") << name;
    EXPECT_EQ(Names(), (std::set<std::string>{"STATUS 1", "status 1"})) << name;
  }
}

TEST_F(DirectoryDiskTest, ASaveKeepsTheModeOfTheFileItReplaces) {
  // The read-only mode has to stay last. Put opens the existing file for writing, which a user
  // other than root could not do with a file left read-only by the round before.
  const fs::perms modes[] = {
      fs::perms::owner_read | fs::perms::owner_write,
      fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read,
      fs::perms::owner_read};
  // Whatever the umask would give a new file.
  const mode_t umask_was = umask(0);
  DirectoryDisk disk(course_.string());
  for (const fs::perms mode : modes) {
    Put("STATUS 1", "old\r\n");
    fs::permissions(course_ / "STATUS 1", mode);
    EXPECT_EQ(Save(disk, "STATUS 1", "new\r\n"), DiskResult::kOk);
    EXPECT_EQ(Get("STATUS 1"), "new\r\n");
    EXPECT_EQ(Mode(course_ / "STATUS 1"), mode)
        << static_cast<int>(mode) << " became "
        << static_cast<int>(Mode(course_ / "STATUS 1"));
  }
  // A new file is its owner's alone.
  EXPECT_EQ(Save(disk, "STATUS 2", "new\r\n"), DiskResult::kOk);
  // The mode is 0600 although the umask would have let everything through.
  EXPECT_EQ(Mode(course_ / "STATUS 2"),
            fs::perms::owner_read | fs::perms::owner_write);
  umask(umask_was);
}

// A save through a link has to change the file it leads to and leave the link as it is. Replacing
// the name itself would turn the link into a plain file and leave the real roster old.
TEST_F(DirectoryDiskTest, ASymbolicLinkIsWrittenThrough) {
  const fs::path elsewhere = root_ / "kept";
  fs::create_directory(elsewhere);
  struct Case {
    const char* what;
    fs::path link;    // what "students" names
    fs::path target;  // the file that is to hold the roster
  };
  // A relative link counts from the directory it lies in, here the course directory, and not from
  // the working directory. The third case goes from "students" to "chain" and from there to the
  // roster.
  const Case cases[] = {
      {"relative", "../kept/roster", elsewhere / "roster"},
      {"absolute", elsewhere / "roster", elsewhere / "roster"},
      {"a link to a link", "chain", elsewhere / "roster"},
      {"to a file not yet there", "../kept/new roster",
       elsewhere / "new roster"},
  };
  fs::create_symlink(elsewhere / "roster", course_ / "chain");
  for (const Case& c : cases) {
    // Each round starts from the old roster and without "new roster", so what is read at the end
    // comes from this round's save. Removing "students" takes away the link, not its target.
    std::ofstream(elsewhere / "roster", std::ios::binary) << "Ann\r\n";
    fs::remove(elsewhere / "new roster");
    fs::remove(course_ / "students");
    fs::create_symlink(c.link, course_ / "students");
    DirectoryDisk disk(course_.string());
    ASSERT_EQ(Save(disk, "STUDENTS", "Ann\r\nBob\r\n"), DiskResult::kOk)
        << c.what;
    EXPECT_TRUE(fs::is_symlink(course_ / "students")) << c.what;
    // The text of the link has to be the same too, so a relative link stays relative.
    EXPECT_EQ(fs::read_symlink(course_ / "students"), c.link) << c.what;
    std::ifstream in(c.target, std::ios::binary);
    std::stringstream contents;
    contents << in.rdbuf();
    EXPECT_EQ(contents.str(), "Ann\r\nBob\r\n") << c.what;
    std::string bytes;
    EXPECT_EQ(disk.Read("students", bytes), DiskResult::kOk) << c.what;
    EXPECT_EQ(bytes, "Ann\r\nBob\r\n") << c.what;
    // No temporary file is left on either side.
    EXPECT_EQ(Names(), (std::set<std::string>{"chain", "students"})) << c.what;
    std::set<std::string> kept;
    for (const auto& entry : fs::directory_iterator(elsewhere)) {
      kept.insert(entry.path().filename().string());
    }
    EXPECT_EQ(kept.count(c.target.filename().string()), 1u) << c.what;
    // Two names are allowed because the last round has both "roster" and "new roster" here.
    EXPECT_LE(kept.size(), 2u) << c.what;
  }

  // Links that name each other name no file.
  fs::create_symlink("loop b", course_ / "loop a");
  fs::create_symlink("loop a", course_ / "loop b");
  DirectoryDisk disk(course_.string());
  EXPECT_EQ(disk.Create("loop a"), DiskResult::kFailed);
  // The failed Create must not have put a plain file in the place of the link.
  EXPECT_TRUE(fs::is_symlink(course_ / "loop a"));
}

// The account "nobody", for a second user beside root; none where the test
// cannot act as another user (only root can give a link to another owner).
std::optional<passwd> SecondUser() {
  // getpwnam returns a pointer to storage that later calls may overwrite, so the entry is returned
  // as a copy. Its strings still point into that storage; the tests use only the two numeric ids.
  const passwd* nobody = getpwnam("nobody");
  if (geteuid() != 0 || nobody == nullptr || nobody->pw_uid == 0) {
    return std::nullopt;
  }
  return *nobody;
}

// Runs `work` in a child process as `user` (or as this user when none is
// given) and returns what it wrote.
std::string AsUser(const std::optional<passwd>& user,
                   const std::function<std::string()>& work) {
  return test_child::InChild(
      [&] {
        return !user ||
               (setgid(user->pw_gid) == 0 && setuid(user->pw_uid) == 0);
      },
      work);
}

// The results are written out as words because they travel from the child process as text.
std::string ResultText(DiskResult result) {
  switch (result) {
    case DiskResult::kOk:
      return "ok";
    case DiskResult::kNotFound:
      return "not found";
    case DiskResult::kTooLarge:
      return "too large";
    case DiskResult::kFailed:
      return "failed";
  }
  return "?";
}

// The link's owner decides: links of the running user or of root are followed and others refused,
// by reading, saving and appending alike. Root gets no exception, so it does not follow a link
// that belongs to nobody.
TEST_F(DirectoryDiskTest, ALinkIsFollowedOnlyWhenItsOwnerIsThisUserOrRoot) {
  const std::optional<passwd> nobody = SecondUser();
  if (!nobody) {
    GTEST_SKIP() << "needs root, to give a link to another user";
  }
  // A uid that is no account: the owner of a link made by someone else.
  constexpr uid_t kStranger = 4242;
  const fs::path kept = root_ / "kept";
  const fs::path victim = kept / "scores";
  // Open to every user, as a shared course directory is to its users.
  for (const fs::path& directory : {root_, course_}) {
    // Gives 0755: "nobody" may enter and read these directories but not write in them.
    fs::permissions(directory, fs::perms::all & ~fs::perms::others_write &
                                   ~fs::perms::group_write);
  }
  struct Case {
    const char* what;
    bool as_nobody;  // the program runs as "nobody" rather than as root
    uid_t owner;
    bool followed;
  };
  const Case cases[] = {
      {"root's own link", false, 0, true},
      {"another user's link, for root", false, nobody->pw_uid, false},
      {"nobody's own link", true, nobody->pw_uid, true},
      {"root's link, for nobody", true, 0, true},
      {"a stranger's link, for nobody", true, kStranger, false},
  };
  // Every operation on the link's name, with what each gave.
  const auto attempts = [this] {
    // The disk is made inside the function so that it is opened by the child, after the change of
    // user.
    DirectoryDisk disk(course_.string());
    std::string bytes;
    std::string text = "read " + ResultText(disk.Read("top10", bytes));
    text += disk.Exists("TOP10") ? ", there" : ", not there";
    DiskResult saved = disk.Create("TOP10");
    if (saved == DiskResult::kOk) {
      saved = disk.Write("saved\r\n");
    }
    if (saved == DiskResult::kOk) {
      saved = disk.Close();
    }
    text += ", save " + ResultText(saved);
    // The append is tried even when the save failed, so a refused link is tested for each
    // operation.
    return text + ", append " +
           ResultText(disk.AppendLine("TOP10", "added\r\n"));
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<passwd> runner =
        c.as_nobody ? nobody : std::optional<passwd>();
    const uid_t runner_uid = c.as_nobody ? nobody->pw_uid : 0;
    const gid_t runner_gid = c.as_nobody ? nobody->pw_gid : 0;
    // The link's target may be written by whoever runs the program, so a
    // refusal is the rule's and not the file system's.
    fs::remove_all(kept);
    fs::create_directory(kept);
    std::ofstream(victim, std::ios::binary) << "mine\r\n";
    // The directory is handed over along with the file, since making new files beside the target
    // needs write permission on the directory.
    ASSERT_EQ(chown(kept.c_str(), runner_uid, runner_gid), 0);
    ASSERT_EQ(chown(victim.c_str(), runner_uid, runner_gid), 0);
    fs::remove(course_ / "TOP10");
    fs::create_symlink(victim, course_ / "TOP10");
    // lchown changes the owner of the link itself; chown would follow it and change the target.
    ASSERT_EQ(lchown((course_ / "TOP10").c_str(), c.owner, c.owner), 0);

    EXPECT_EQ(AsUser(runner, attempts),
              c.followed
                  ? "read ok, there, save ok, append ok"
                  : "read failed, not there, save failed, append failed");
    std::ifstream in(victim, std::ios::binary);
    std::stringstream contents;
    contents << in.rdbuf();
    // Save and append both went through the link, in that order; when refused, the target keeps
    // its first contents.
    EXPECT_EQ(contents.str(), c.followed ? "saved\r\nadded\r\n" : "mine\r\n");
    // The link is never replaced, and nothing is left beside it.
    EXPECT_TRUE(fs::is_symlink(course_ / "TOP10"));
    EXPECT_EQ(fs::read_symlink(course_ / "TOP10"), victim);
    EXPECT_EQ(Names(), std::set<std::string>{"TOP10"});
  }
}

// The id of a process that has ended.
pid_t EndedProcess() {
  // waitpid takes the ended child off the process table; until then its id would still belong to a
  // process.
  const pid_t child = fork();
  if (child == 0) {
    _exit(0);
  }
  waitpid(child, nullptr, 0);
  return child;
}

// Only an existing directory will do for a reader: a missing one is named,
// and neither it nor its parents are made.
TEST_F(DirectoryDiskTest, AnExistingCourseDirectoryIsNeverMade) {
  const fs::path missing = root_ / "a" / "quillowick";
  const CourseDirectory found =
      ResolveCourseDirectory(missing.string(), DirectoryUse::kExisting);
  EXPECT_EQ(found.error,
            "the course directory " + missing.string() + " does not exist");
  EXPECT_FALSE(fs::exists(root_ / "a"));
  EXPECT_EQ(
      ResolveCourseDirectory(course_.string(), DirectoryUse::kExisting).error,
      "");
  Put("plain", "not a directory");
  EXPECT_NE(ResolveCourseDirectory((course_ / "plain").string(),
                                   DirectoryUse::kExisting)
                .error,
            "");
}

// A read-only disk reads as any other and changes nothing: no temporary file
// removed, nothing written, appended or locked.
TEST_F(DirectoryDiskTest, AReadOnlyDiskChangesNothing) {
  const std::string gone = std::to_string(EndedProcess());
  Put("students", "Ann\r\n");
  Put(".students." + gone + "-0", "x");
  const std::set<std::string> before = Names();
  DirectoryDisk disk(course_.string(), DirectoryDisk::Access::kReadOnly);
  std::string bytes;
  EXPECT_EQ(disk.Read("STUDENTS", bytes), DiskResult::kOk);
  EXPECT_EQ(bytes, "Ann\r\n");
  EXPECT_NE(Save(disk, "students", "Bo\r\n"), DiskResult::kOk);
  EXPECT_NE(disk.AppendLine("HISTORY 1", "x\r\n"), DiskResult::kOk);
  EXPECT_EQ(disk.TryLock(), LockResult::kFailed);
  EXPECT_EQ(Names(), before);
  EXPECT_EQ(Get("students"), "Ann\r\n");
}

TEST_F(DirectoryDiskTest, TemporaryFilesOfEndedSavesGoWhenTheDirectoryOpens) {
  const std::string gone = std::to_string(EndedProcess());
  const std::string alive = std::to_string(getpid());
  Put("STATUS 1", "-1\r\n");
  // Left by saves whose process is gone.
  const std::set<std::string> stale = {".STATUS 1." + gone + "-0",
                                       ".students." + gone + "-17",
                                       ".a.b." + gone + "-3"};
  // Of a process that is running, or not of this program.
  const std::set<std::string> kept = {"STATUS 1",
                                      ".STATUS 1." + alive + "-0",
                                      ".STATUS 1.1-0",
                                      ".STATUS 1." + gone,
                                      ".STATUS 1." + gone + "-",
                                      ".STATUS 1." + gone + "-x",
                                      "STATUS 1." + gone + "-0",
                                      "." + gone + "-0",
                                      ".STATUS 1.-" + gone,
                                      ".locked." + gone + "-0"};
  // A temporary file's name is a dot, the file's name, a dot, a process id, a dash and a number.
  // With 123 as the ended process, ".STATUS 1.123-0" goes, but ".STATUS 1.123-", ".STATUS 1.123-x"
  // and "STATUS 1.123-0" are not of that form and stay. ".STATUS 1.1-0" stays because process 1 is
  // running. In ".a.b.123-3" the id comes after the last dot.
  for (const std::set<std::string>* names : {&stale, &kept}) {
    for (const std::string& name : *names) {
      Put(name, "x");
    }
  }
  // A process still writing holds its file locked; over a shared directory
  // its id may be that of no process here.
  int ready[2];
  int done[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(done), 0);
  const std::string locked = (course_ / (".locked." + gone + "-0")).string();
  // The lock is held by another process because a process's own fcntl locks never conflict with
  // each other.
  const pid_t writer = fork();
  if (writer == 0) {
    // Its end of `done` closed, so that the test's closing ends the wait.
    close(done[1]);
    const int fd = open(locked.c_str(), O_WRONLY);
    // The empty braces set start and length to 0, and a length of 0 means up to the end of the
    // file, so the whole file is locked.
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    char byte = fcntl(fd, F_SETLK, &lock) == 0 ? 'y' : 'n';
    // The test writes nothing to `done` but closes it, so a read of 0 bytes is the expected end
    // and only a negative result is a failure.
    if (write(ready[1], &byte, 1) != 1 || read(done[0], &byte, 1) < 0) {
      _exit(1);
    }
    _exit(0);
  }
  char locked_ok = 0;
  // Waits for the writer's word that it holds the lock. Without this the disk could open before
  // the file is locked, and remove it.
  ASSERT_EQ(read(ready[0], &locked_ok, 1), 1);
  EXPECT_EQ(locked_ok, 'y');

  // The clearing up is done by the constructor: no other call is made before the names are
  // compared.
  DirectoryDisk disk(course_.string());
  EXPECT_EQ(Names(), kept);

  close(done[1]);
  int writer_status = -1;
  waitpid(writer, &writer_status, 0);
  EXPECT_EQ(writer_status, 0);
  for (int fd : {ready[0], ready[1], done[0]}) {
    close(fd);
  }
}

TEST_F(DirectoryDiskTest, AppendingMakesTheFileThenAddsLineAfterLine) {
  DirectoryDisk disk(course_.string());
  EXPECT_EQ(disk.AppendLine("HISTORY 1", "one\r\n"), DiskResult::kOk);
  // The other spelling adds to the file already there and makes no second one.
  EXPECT_EQ(disk.AppendLine("history 1", "two\r\n"), DiskResult::kOk);
  EXPECT_EQ(Get("HISTORY 1"), "one\r\ntwo\r\n");
  EXPECT_EQ(Names(), std::set<std::string>{"HISTORY 1"});
  EXPECT_EQ(fs::status(course_ / "HISTORY 1").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  // A file being written is not disturbed by an append meanwhile.
  ASSERT_EQ(disk.Create("students"), DiskResult::kOk);
  ASSERT_EQ(disk.Write("Ann Lee\r\n"), DiskResult::kOk);
  EXPECT_EQ(disk.AppendLine("HISTORY 1", "three\r\n"), DiskResult::kOk);
  ASSERT_EQ(disk.Close(), DiskResult::kOk);
  EXPECT_EQ(Get("students"), "Ann Lee\r\n");
  EXPECT_EQ(Get("HISTORY 1"), "one\r\ntwo\r\nthree\r\n");
}

TEST_F(DirectoryDiskTest, AppendingKeepsTheSpellingThatIsThere) {
  Put("History 2", "old\r\n");
  DirectoryDisk disk(course_.string());
  EXPECT_EQ(disk.AppendLine("HISTORY 2", "new\r\n"), DiskResult::kOk);
  EXPECT_EQ(Names(), std::set<std::string>{"History 2"});
  EXPECT_EQ(Get("History 2"), "old\r\nnew\r\n");
}

// "cut sh" has no line end, so "\r\n" is written before the new line. Otherwise the two would run
// together as "cut shnext".
TEST_F(DirectoryDiskTest, ALastLineCutShortGetsALineEndBeforeTheNext) {
  Put("HISTORY 1", "whole\r\ncut sh");
  DirectoryDisk disk(course_.string());
  EXPECT_EQ(disk.AppendLine("HISTORY 1", "next\r\n"), DiskResult::kOk);
  EXPECT_EQ(Get("HISTORY 1"), "whole\r\ncut sh\r\nnext\r\n");
}

// Two programs append to one history; one of them may grow files by only a
// few bytes more (the file-size limit; a full disk or a quota does the
// same). Its line is cut short, and the file is never shortened for it:
// the other program's lines, saved before and after, are all there whole.
TEST_F(DirectoryDiskTest, AnAppendCutShortNeverShortensAFileOthersAppendTo) {
  const std::string first = "first of the other program\r\n";
  const std::string cut = std::string(100, 'c') + "\r\n";
  const std::string second = "second of the other program\r\n";
  // The line to be cut has 102 bytes and 40 of them fit. The first line has 28, so the limit is
  // set at 68.
  constexpr std::size_t kRoom = 40;
  DirectoryDisk other(course_.string());
  ASSERT_EQ(other.AppendLine("HISTORY 1", first), DiskResult::kOk);

  // The size limit holds for a whole process, so it is set in a child; `other` in the parent is
  // free of it.
  const pid_t limited = fork();
  ASSERT_GE(limited, 0);
  if (limited == 0) {
    // As the terminal session has it, so that the write past the limit
    // fails rather than ending the process.
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{first.size() + kRoom, first.size() + kRoom};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) {
      _exit(2);
    }
    DirectoryDisk disk(course_.string());
    // The append has to report kFailed although part of the line was written. The exit codes tell
    // a wrong result, 1, from a limit that could not be set, 2.
    _exit(disk.AppendLine("HISTORY 1", cut) == DiskResult::kFailed ? 0 : 1);
  }
  int status = -1;
  ASSERT_EQ(waitpid(limited, &status, 0), limited);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the cut-short append was not failed";
  // The part that went stays, as long as the limit let the file grow.
  EXPECT_EQ(Get("HISTORY 1"), first + cut.substr(0, kRoom));

  ASSERT_EQ(other.AppendLine("HISTORY 1", second), DiskResult::kOk);
  // The next append by the other program closes the cut line with "\r\n" first, so its own line
  // stands alone.
  EXPECT_EQ(Get("HISTORY 1"), first + cut.substr(0, kRoom) + "\r\n" + second);
}

// The same at full speed: one program's appends cut short again and again
// by its file-size limit, raised a little before each, while another
// appends line after line. Every line the other program was told it saved
// reads back whole.
TEST_F(DirectoryDiskTest, LinesSavedBesideAppendsCutShortAllReadBackWhole) {
  constexpr int kSaved = 300;
  // An upper bound in case the end of the pipe is not seen. Each cut append can add at most 30
  // bytes, so 20000 of them add no more than 600,000.
  constexpr int kMostCutShort = 20000;
  DirectoryDisk other(course_.string());
  ASSERT_EQ(other.AppendLine("HISTORY 1", "start\r\n"), DiskResult::kOk);
  // Open while the other program appends; its end tells the limited one
  // to stop.
  int running[2];
  ASSERT_EQ(pipe(running), 0);
  const pid_t limited = fork();
  ASSERT_GE(limited, 0);
  if (limited == 0) {
    // If the child kept its copy of the writing end, it would never see the pipe close.
    close(running[1]);
    // Without blocking, read returns -1 while the parent holds its end open and 0 once that is
    // closed, so the loop below can ask on each turn and carry on.
    fcntl(running[0], F_SETFL, O_NONBLOCK);
    signal(SIGXFSZ, SIG_IGN);
    DirectoryDisk disk(course_.string());
    const std::string line = std::string(60, 'c') + "\r\n";
    char byte = 0;
    // Each cut-short line adds its part: the file stays far from its bound.
    for (int i = 0; i < kMostCutShort && read(running[0], &byte, 1) < 0; ++i) {
      struct stat status {};
      stat((course_ / "HISTORY 1").c_str(), &status);
      // Leaves room for 30 of the line's 62 bytes beyond the present size. Only the soft limit is
      // lowered; a hard limit once lowered could not be raised again for the next turn by an
      // ordinary user.
      const rlimit limit{static_cast<rlim_t>(status.st_size) + 30,
                         RLIM_INFINITY};
      setrlimit(RLIMIT_FSIZE, &limit);
      disk.AppendLine("HISTORY 1", line);
    }
    _exit(0);
  }
  close(running[0]);
  std::vector<std::string> saved;
  for (int i = 0; i < kSaved; ++i) {
    const std::string line = "saved " + std::to_string(i);
    // Only lines reported as saved are remembered, since those are the ones that have to be found
    // again. The number in each makes it unlike the others.
    if (other.AppendLine("HISTORY 1", line + "\r\n") == DiskResult::kOk) {
      saved.push_back(line);
    }
  }
  // This has to come before waitpid: it is what tells the child to stop.
  close(running[1]);
  int status = -1;
  ASSERT_EQ(waitpid(limited, &status, 0), limited);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(saved.size(), static_cast<std::size_t>(kSaved));
  const std::string bytes = Get("HISTORY 1");
  std::set<std::string> lines;
  for (std::size_t start = 0; start < bytes.size();) {
    std::size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) {
      // A last piece without a line end is still taken as a line; `start` then lies past the end
      // and the loop stops.
      end = bytes.size();
    }
    lines.insert(bytes.substr(start, end - start));
    start = end + 2;
  }
  int missing = 0;
  for (const std::string& line : saved) {
    // A saved line joined to a cut one would be a different string in the set, so it counts as
    // missing here.
    missing += lines.count(line) == 0 ? 1 : 0;
  }
  EXPECT_EQ(missing, 0);
}

TEST_F(DirectoryDiskTest, AppendingRefusesWhatIsNoFileOrTooLarge) {
  ASSERT_EQ(mkfifo((course_ / "HISTORY 1").c_str(), 0600), 0);
  fs::create_directory(course_ / "HISTORY 2");
  // The file ends up 3 bytes short of the bound, and its last byte is a newline, so an append has
  // no line end to add.
  Put("HISTORY 3", std::string(kLargestFile - 4, 'x') + "\n");
  DirectoryDisk disk(course_.string());
  for (const char* name : {"HISTORY 1", "HISTORY 2", "../HISTORY 4", ""}) {
    // Run in a thread because opening a pipe can block; a wait of more than five seconds counts as
    // a failure.
    std::future<DiskResult> appending = std::async(
        std::launch::async, [&] { return disk.AppendLine(name, "a\r\n"); });
    ASSERT_EQ(appending.wait_for(std::chrono::seconds(5)),
              std::future_status::ready)
        << name << ": the append waits";
    EXPECT_EQ(appending.get(), DiskResult::kFailed) << name;
  }
  // These 6 bytes would go 3 over the bound, so nothing is written and the size stays. The 3 bytes
  // of "a\r\n" then fill the file exactly to it.
  EXPECT_EQ(disk.AppendLine("HISTORY 3", "abcd\r\n"), DiskResult::kTooLarge);
  EXPECT_EQ(fs::file_size(course_ / "HISTORY 3"), kLargestFile - 3);
  EXPECT_EQ(disk.AppendLine("HISTORY 3", "a\r\n"), DiskResult::kOk);
  EXPECT_EQ(fs::file_size(course_ / "HISTORY 3"), kLargestFile);
}

// A writer killed at any moment leaves whole lines and at most one cut
// short at the end, after which the next line stands alone.
TEST_F(DirectoryDiskTest, AKillDuringAppendsCutsAtMostTheLastLine) {
  const std::string line = std::string(200, 'r') + "\r\n";
  // The kill comes after different delays so that it falls at different points; with 0 the writer
  // may not have written anything yet.
  for (int delay_ms : {0, 1, 3, 10}) {
    fs::remove(course_ / "HISTORY 1");
    const pid_t writer = fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
      DirectoryDisk disk(course_.string());
      // The loop has no end: only the kill stops the child.
      for (;;) {
        disk.AppendLine("HISTORY 1", line);
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(delay_ms));
    kill(writer, SIGKILL);
    int status = 0;
    waitpid(writer, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    // A new disk, as when the program is started again; its first append has to close a line that
    // was cut.
    DirectoryDisk disk(course_.string());
    ASSERT_EQ(disk.AppendLine("HISTORY 1", "last\r\n"), DiskResult::kOk);
    std::string bytes = Get("HISTORY 1");
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < bytes.size();) {
      const std::size_t end = bytes.find("\r\n", start);
      // After that append each line in the file has its end, the cut one included.
      ASSERT_NE(end, std::string::npos) << "a line without its end";
      lines.push_back(bytes.substr(start, end - start));
      start = end + 2;
    }
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "last") << delay_ms;
    int cut = 0;
    // Leaves out the last line, which is "last". A cut line may stand only just before it: of 5
    // lines that is index 3, where i + 2 is 5.
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
      if (lines[i] != line.substr(0, 200)) {
        ++cut;
        EXPECT_EQ(i + 2, lines.size()) << "a cut line before the last one";
      }
    }
    EXPECT_LE(cut, 1) << delay_ms;
  }
}

// The two disks are in one process and still shut each other out, so the lock belongs to the
// object that took it and not to the whole process.
TEST_F(DirectoryDiskTest, TwoProgramsOnOneDirectoryTakeItsLockInTurn) {
  DirectoryDisk first(course_.string());
  DirectoryDisk second(course_.string());
  EXPECT_EQ(first.TryLock(), LockResult::kTaken);
  // Taking it again is no conflict with itself.
  EXPECT_EQ(first.TryLock(), LockResult::kTaken);
  EXPECT_EQ(second.TryLock(), LockResult::kBusy);
  first.Unlock();
  EXPECT_EQ(second.TryLock(), LockResult::kTaken);
  EXPECT_EQ(first.TryLock(), LockResult::kBusy);
  second.Unlock();
  second.Unlock();  // nothing held: nothing happens
  EXPECT_EQ(first.TryLock(), LockResult::kTaken);
}

TEST_F(DirectoryDiskTest,
       TheLockStaysOnOneFileWhileTheFilesItGuardsAreReplaced) {
  DirectoryDisk first(course_.string());
  DirectoryDisk second(course_.string());
  ASSERT_EQ(first.TryLock(), LockResult::kTaken);
  const fs::path lock_file = course_ / DirectoryDisk::kLockFile;
  // The inode number tells whether it is the same file later on, which the name alone would not.
  struct stat before {};
  ASSERT_EQ(stat(lock_file.c_str(), &before), 0);
  ASSERT_EQ(Save(first, "TOP10", "Ace, 20 \r\n"), DiskResult::kOk);
  ASSERT_EQ(Save(first, "TOP10", "Bob, 30 \r\n"), DiskResult::kOk);
  EXPECT_EQ(second.TryLock(), LockResult::kBusy);
  first.Unlock();
  // Neither the saves nor a new start of the program in the directory took
  // the lock file away.
  DirectoryDisk third(course_.string());
  struct stat after {};
  ASSERT_EQ(stat(lock_file.c_str(), &after), 0);
  // If the lock file were replaced, a program holding the old one and a program locking the new
  // one would both believe they had the lock.
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(Names(),
            (std::set<std::string>{DirectoryDisk::kLockFile, "TOP10"}));
  EXPECT_EQ(third.TryLock(), LockResult::kTaken);
}

TEST_F(DirectoryDiskTest, AnotherProcessHoldingTheLockMakesItBusyUntilItEnds) {
  int ready[2];
  int done[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(done), 0);
  // The child takes the lock, reports it through `ready` and keeps it until a byte comes through
  // `done`, so the parent's first TryLock is certain to come while it is held.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    DirectoryDisk disk(course_.string());
    const char taken = disk.TryLock() == LockResult::kTaken ? 'y' : 'n';
    char unused = 0;
    if (write(ready[1], &taken, 1) != 1 || read(done[0], &unused, 1) != 1) {
      _exit(1);
    }
    // Ends without Unlock and without the disk's destructor, so it is the system that gives the
    // lock back.
    _exit(0);
  }
  char taken = 0;
  ASSERT_EQ(read(ready[0], &taken, 1), 1);
  EXPECT_EQ(taken, 'y');
  DirectoryDisk disk(course_.string());
  EXPECT_EQ(disk.TryLock(), LockResult::kBusy);
  ASSERT_EQ(write(done[1], "x", 1), 1);
  int status = 0;
  // The child has to be gone before the lock is tried again, or the second try could still find it
  // busy.
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_EQ(status, 0);
  // The lock went with the process.
  EXPECT_EQ(disk.TryLock(), LockResult::kTaken);
  for (int fd : {ready[0], ready[1], done[0], done[1]}) {
    close(fd);
  }
}

TEST_F(DirectoryDiskTest, ALockFileThatIsNoRegularFileFailsRatherThanBlocks) {
  const fs::path lock_file = course_ / DirectoryDisk::kLockFile;
  // `make` puts the obstacle in place, and `problem` is the reason that LastLockProblem has to
  // give for it.
  struct Case {
    const char* what;
    std::function<void()> make;
    LockProblem problem;
  };
  const Case cases[] = {
      {"a directory", [&] { fs::create_directory(lock_file); },
       LockProblem::kLockFileIsDirectory},
      // A named pipe once held the open until a reader came.
      {"a named pipe", [&] { mkfifo(lock_file.c_str(), 0666); },
       LockProblem::kLockFileIsPipe},
      {"a link to a file",
       [&] {
         std::ofstream(root_ / "elsewhere") << "";
         fs::create_symlink(root_ / "elsewhere", lock_file);
       },
       LockProblem::kLockFileIsLink},
      {"a link to nothing",
       [&] { fs::create_symlink(root_ / "nothing", lock_file); },
       LockProblem::kLockFileIsLink},
      {"a course directory that is gone", [&] { fs::remove(course_); },
       LockProblem::kDirectoryGone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The round before removed the course directory, so each case starts with an empty one.
    fs::create_directories(course_);
    c.make();
    DirectoryDisk disk(course_.string());
    // The lock is tried in a thread, so one that hangs on opening the pipe is reported after five
    // seconds.
    std::future<LockResult> locking =
        std::async(std::launch::async, [&] { return disk.TryLock(); });
    ASSERT_EQ(locking.wait_for(std::chrono::seconds(5)),
              std::future_status::ready)
        << "the lock waits";
    EXPECT_EQ(locking.get(), LockResult::kFailed);
    EXPECT_EQ(disk.LastLockProblem(), c.problem);
    // Nothing was made in its place or through it.
    EXPECT_FALSE(fs::exists(root_ / "nothing"));
    fs::remove_all(course_);
  }
  fs::create_directories(course_);
  DirectoryDisk disk(course_.string());
  EXPECT_EQ(disk.TryLock(), LockResult::kTaken);
  // A lock that is taken reports no problem.
  EXPECT_EQ(disk.LastLockProblem(), LockProblem::kNone);
}

TEST_F(DirectoryDiskTest, ALockThatThisUserMayNotTakeSaysWhy) {
  const std::optional<passwd> nobody = SecondUser();
  if (!nobody) {
    GTEST_SKIP() << "needs root, to act as another user";
  }
  const fs::path lock_file = course_ / DirectoryDisk::kLockFile;
  // Lets "nobody" pass through to the course directory, so a failure comes from that directory or
  // its lock file.
  fs::permissions(root_, fs::perms::all & ~fs::perms::others_write &
                             ~fs::perms::group_write);
  struct Case {
    const char* what;
    fs::perms directory;              // the course directory's mode, root's own
    // Without a value no lock file is made, and the program would have to create it itself.
    std::optional<uid_t> lock_owner;  // the lock file's, if it is there
    fs::perms lock_mode;
    LockProblem problem;
  };
  const fs::perms kReadAll = fs::perms::owner_read | fs::perms::owner_write |
                             fs::perms::group_read | fs::perms::others_read;
  // The first case fails on creating the lock file, as the directory is 0755 and root's. In the
  // other two the directory is open to all and the file itself stands in the way: root's at 0644,
  // or the user's own at 0400.
  const Case cases[] = {
      {"a directory only root may write",
       kReadAll | fs::perms::owner_exec | fs::perms::group_exec |
           fs::perms::others_exec,
       std::nullopt, fs::perms::none, LockProblem::kDirectoryReadOnly},
      {"root's lock file that others may only read", fs::perms::all, 0,
       kReadAll, LockProblem::kLockFileOthers},
      {"nobody's own lock file, read-only", fs::perms::all, nobody->pw_uid,
       fs::perms::owner_read, LockProblem::kLockFileReadOnly},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(lock_file);
    fs::permissions(course_, c.directory);
    if (c.lock_owner) {
      std::ofstream(lock_file) << "";
      ASSERT_EQ(chown(lock_file.c_str(), *c.lock_owner, *c.lock_owner), 0);
      fs::permissions(lock_file, c.lock_mode);
    }
    // The reason is kept in the disk object, which lives in the child, so result and reason are
    // both asked for there and come back as two numbers in one text.
    EXPECT_EQ(AsUser(nobody,
                     [&] {
                       DirectoryDisk disk(course_.string());
                       const LockResult result = disk.TryLock();
                       return std::to_string(static_cast<int>(result)) + " " +
                              std::to_string(
                                  static_cast<int>(disk.LastLockProblem()));
                     }),
              std::to_string(static_cast<int>(LockResult::kFailed)) + " " +
                  std::to_string(static_cast<int>(c.problem)));
  }
}

// A file written for the user outside the course: where it may not go.
TEST_F(DirectoryDiskTest, AFileNamesTheCourseWhereverItsPathLeads) {
  Put("STATUS 1", "-1 \r\n");
  const fs::path out = root_ / "out";
  fs::create_directory(out);
  fs::create_symlink(course_ / "STATUS 1", out / "link.html");
  fs::create_hard_link(course_ / "STATUS 1", out / "hard.html");
  fs::create_directory_symlink(course_, out / "course");
  fs::create_directory(course_ / "sub");
  std::ofstream(course_ / "sub" / "old.html") << "x";
  fs::create_symlink(course_ / "sub" / "old.html", out / "sub-link.html");
  std::ofstream(out / "own.html") << "x";
  struct Case {
    fs::path path;
    bool course;
  };
  for (const Case& c : {
           Case{course_ / "page.html", true},
           Case{course_ / "STATUS 1", true},
           Case{course_ / "sub" / "page.html", true},
           Case{out / ".." / "course" / "x", true},
           Case{out / "link.html", true},
           Case{out / "sub-link.html", true},
           Case{out / "hard.html", true},
           Case{out / "course" / "new.html", true},
           Case{out / "own.html", false},
           Case{out / "new.html", false},
           Case{root_ / "course-not" / "x", false},
           Case{root_ / "coursex", false},
       }) {
    EXPECT_EQ(NamesCourseFile(c.path.string(), course_.string()), c.course)
        << c.path;
    // The course named by another path is the same.
    EXPECT_EQ(NamesCourseFile(c.path.string(), (out / "course").string()),
              c.course)
        << c.path;
  }
}

// The file is put in place whole by a rename, beside the file it replaces:
// a link of this user's leads to that file (as /dev/stdout leads to the
// file the output goes to, and is itself left alone); another user's link
// is replaced rather than written through; a device, a pipe or a directory
// is left alone.
TEST_F(DirectoryDiskTest, AFileIsReplacedBesideItselfNeverThroughALink) {
  const fs::path out = root_ / "out";
  fs::create_directory(out);
  std::ofstream(out / "target.txt") << "keep";
  // Only root may give a link to another user.
  const bool others_link = geteuid() == 0;
  if (others_link) {
    fs::create_symlink(out / "target.txt", out / "link.html");
    ASSERT_EQ(lchown((out / "link.html").c_str(), 65534, 65534), 0);
  }
  std::ofstream(out / "output.html") << "old";
  fs::create_directory(out / "dev");
  fs::create_symlink(out / "output.html", out / "fd-1");
  fs::create_symlink(out / "fd-1", out / "dev" / "stdout");
  EXPECT_EQ(ReplaceFile((out / "dev" / "stdout").string(), "page"), "");
  EXPECT_TRUE(fs::is_symlink(out / "dev" / "stdout"));
  EXPECT_TRUE(fs::is_symlink(out / "fd-1"));
  std::ifstream output(out / "output.html");
  std::string written;
  std::getline(output, written);
  EXPECT_EQ(written, "page");
  fs::remove_all(out / "dev");
  fs::remove(out / "fd-1");
  fs::create_symlink(out / "nowhere.txt", out / "dangling.html");
  std::ofstream(out / "old.html") << "old";
  fs::permissions(out / "old.html", fs::perms::owner_read |
                                        fs::perms::owner_write |
                                        fs::perms::group_read);
  ASSERT_EQ(mkfifo((out / "pipe").c_str(), 0600), 0);
  fs::create_symlink(out / "pipe", out / "to-pipe.html");
  for (const char* name :
       {"new.html", "link.html", "dangling.html", "old.html"}) {
    if (!others_link && std::string_view(name) == "link.html") {
      continue;
    }
    EXPECT_EQ(ReplaceFile((out / name).string(), "page"), "") << name;
    EXPECT_FALSE(fs::is_symlink(out / name)) << name;
    std::ifstream in(out / name);
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text, "page") << name;
  }
  EXPECT_EQ(Mode(out / "old.html"), fs::perms::owner_read |
                                        fs::perms::owner_write |
                                        fs::perms::group_read);
  std::ifstream target(out / "target.txt");
  std::string kept;
  std::getline(target, kept);
  EXPECT_EQ(kept, "keep");
  EXPECT_FALSE(fs::exists(out / "nowhere.txt"));
  for (const char* name : {"pipe", "to-pipe.html"}) {
    EXPECT_EQ(ReplaceFile((out / name).string(), "page"), "not a regular file")
        << name;
  }
  EXPECT_TRUE(fs::is_fifo(out / "pipe"));
  EXPECT_TRUE(fs::is_symlink(out / "to-pipe.html"));
  EXPECT_NE(ReplaceFile(out.string(), "page"), "");
  EXPECT_NE(ReplaceFile((root_ / "none" / "x.html").string(), "page"), "");
  // Nothing is left beside the files.
  for (const auto& entry : fs::directory_iterator(out)) {
    EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
  }
}

TEST(CourseDirectoryPathTest, OptionThenClassThenXdgThenHome) {
  struct Case {
    std::optional<std::string_view> option;
    std::string_view class_directory;  // QUILLOWICK_DIR
    std::string_view data_home;
    std::string_view home;
    std::string expected;
  };
  const Case cases[] = {
      {"/srv/course", "/srv/typing", "/data", "/home/ann", "/srv/course"},
      {std::nullopt, "/srv/typing", "/data", "/home/ann", "/srv/typing"},
      {std::nullopt, "", "/data", "/home/ann", "/data/quillowick"},
      {std::nullopt, "", "", "/home/ann", "/home/ann/.local/share/quillowick"},
      {std::nullopt, "", "relative", "/home/ann",
       "/home/ann/.local/share/quillowick"},
      {std::nullopt, "/srv/typing", "", "", "/srv/typing"},
      {std::nullopt, "", "", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(
        CourseDirectoryPath(c.option, c.class_directory, c.data_home, c.home),
        c.expected)
        << c.class_directory << " " << c.data_home << " " << c.home;
  }
}

// EAGAIN and EACCES are how fcntl says that someone else holds the lock. ENOLCK, EOPNOTSUPP and
// ENOSYS mean that no lock can be had there, and they count as taken so that the program goes on
// without one. The other errors tried are failures.
TEST(DirectoryDiskLock, ARefusedLockIsBusyFailedOrGoneWithout) {
  struct Case {
    int error;
    LockResult result;
  };
  for (const Case& c :
       {Case{EAGAIN, LockResult::kBusy}, Case{EACCES, LockResult::kBusy},
        Case{ENOLCK, LockResult::kTaken}, Case{EOPNOTSUPP, LockResult::kTaken},
        Case{ENOSYS, LockResult::kTaken}, Case{EBADF, LockResult::kFailed},
        Case{EIO, LockResult::kFailed}}) {
    EXPECT_EQ(DirectoryDisk::LockRefused(c.error), c.result) << c.error;
  }
}

}  // namespace
}  // namespace qw
