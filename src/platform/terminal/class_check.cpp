/*
 * Examines a shared directory from the outside in and writes a report with a command for what can
 * be mended. CheckClassDirectory looks at the directory itself, then its sharing bits, this user's
 * membership, the user's actual access, the files and last the lock; a step that fails in a way
 * that makes later ones pointless cuts them short. The findings gather in one CheckLines, whose
 * problem count decides the verdict and the closing sentence. Questions about rights are asked for
 * the effective user, the one the report names.
 */
#include "platform/terminal/class_check.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <vector>

#include "platform/terminal/class_directory.h"
#include "platform/terminal/directory_disk.h"

namespace qw {

namespace {

// `text` for a line of the check: each control and each byte of no
// character as "?", so that no name in the directory reaches the terminal
// raw.
std::string Shown(std::string_view text) {
  std::string shown;
  while (!text.empty()) {
    // One "?" stands for a whole character, even a control that takes two bytes. The loop moves on
    // by the decoded length, so that must be at least 1.
    const FrontCharacter character = FrontCharacterOf(text);
    const std::size_t length = static_cast<std::size_t>(character.length);
    shown += character.printable ? text.substr(0, length) : "?";
    text.remove_prefix(length);
  }
  return shown;
}

// The permission bits of a mode in octal, with the set-group-ID bit: "2770".
std::string ModeText(mode_t mode) {
  // The mask leaves at most four octal digits, so the text and its end mark fit in 8 bytes. The
  // set-user-ID and sticky bits are not shown.
  char text[8];
  std::snprintf(
      text, sizeof text, "%04o",
      static_cast<unsigned>(mode & (S_ISGID | S_IRWXU | S_IRWXG | S_IRWXO)));
  return text;
}

// Who may run a command that mends a file or directory of `owner`.
std::string OwnerOrRoot(uid_t owner) {
  return owner == 0 ? "root" : UserName(owner) + " or root";
}

// The lines of the check, and how many problems they tell.
struct CheckLines {
  std::string text;
  int problems = 0;

  // The newline is added after Shown has run, as Shown would turn it into "?". A newline inside a
  // file name therefore cannot start a line of its own.
  void Line(const std::string& line) { text += Shown(line) + "\n"; }
  void Problem(const std::string& line,
               const std::string& who,
               const std::string& command) {
    // Counts once though it writes two lines. Advice that is no problem of its own goes through
    // Line, so that the total stays right.
    ++problems;
    Line(line);
    Line("    to mend it, as " + who + ": " + command);
  }
};

// One file of a shared directory: this user reads and writes it, and so may
// every member of the group.
void CheckFile(CheckLines& lines,
               const std::string& path,
               const std::string& name,
               const struct stat& directory) {
  struct stat status {};
  // lstat looks at a link itself, not its target. A file that has vanished since the directory was
  // listed is passed over in silence.
  if (lstat(path.c_str(), &status) != 0) {
    return;
  }
  const std::string shown_name = "  " + name + ": ";
  if (S_ISLNK(status.st_mode)) {
    if (status.st_uid != geteuid() && status.st_uid != 0) {
      lines.Problem(shown_name + "a link of " + UserName(status.st_uid) +
                        ", which is never followed",
                    OwnerOrRoot(status.st_uid), "rm " + ShellWord(path));
      return;
    }
    // A link of this user or of root is followed: status now describes the target, and the checks
    // below judge that.
    if (stat(path.c_str(), &status) != 0) {
      lines.Problem(shown_name + "a link to nothing",
                    OwnerOrRoot(status.st_uid), "rm " + ShellWord(path));
      return;
    }
  }
  const bool lock_file = name == DirectoryDisk::kLockFile;
  // Subdirectories and other things that are not files are passed over, except under the lock
  // file's name.
  if (!S_ISREG(status.st_mode)) {
    if (lock_file) {
      lines.Problem(shown_name + "not a file, so it cannot be locked",
                    OwnerOrRoot(status.st_uid), "rm -r " + ShellWord(path));
    }
    return;
  }
  const std::string facts = UserName(status.st_uid) + "'s, group " +
                            GroupName(status.st_gid) + ", mode " +
                            ModeText(status.st_mode);
  const bool usable = MayUse(path, R_OK | W_OK);
  // Both halves are needed: read and write bits for the group help nobody in the class if the file
  // belongs to some other group.
  const bool shared = status.st_gid == directory.st_gid &&
                      (status.st_mode & kGroupReadWrite) == kGroupReadWrite;
  if (usable && shared) {
    lines.Line(shown_name + facts + ": ok");
    return;
  }
  // A file can fail for either reason. This user's own file with mode 0644 is usable but not
  // shared, so the group is named; where this user is shut out, that is told instead, even if the
  // group is shut out too.
  std::string why = usable ? "the group " + GroupName(directory.st_gid) +
                                 " may not read and write it"
                           : UserName(geteuid()) + " may not read and write it";
  if (lock_file) {
    why = "the lock file of an earlier version; " + why;
  }
  lines.Problem(shown_name + facts + ": " + why, OwnerOrRoot(status.st_uid),
                ShareFileCommand(path, GroupName(directory.st_gid)));
}

// The lock, taken and let go at once: another program holding it just now
// shows that it can be had.
void CheckLock(CheckLines& lines, const std::string& directory) {
  const std::string path = directory + "/" + DirectoryDisk::kLockFile;
  // Without O_CREAT the check leaves no lock file behind. O_NOFOLLOW refuses a link in its place,
  // and O_NOCTTY keeps a terminal there from becoming the controlling one.
  const int fd = open(path.c_str(),
                      O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) {
      lines.Line(
          "  the lock: its file is not made yet; the first program that "
          "needs it makes it");
    } else {
      // The file's own line above says why.
      lines.Line("  the lock: its file cannot be opened");
    }
    return;
  }
  // errno is judged here, before close, which may overwrite it.
  const LockResult result = DirectoryDisk::LockWholeFile(fd) == 0
                                ? LockResult::kTaken
                                : DirectoryDisk::LockRefused(errno);
  close(fd);
  switch (result) {
    case LockResult::kTaken:
      lines.Line("  the lock: taken and let go: ok");
      break;
    case LockResult::kBusy:
      lines.Line("  the lock: held by another program just now: ok");
      break;
    case LockResult::kFailed:
      // Counted by hand rather than through Problem, as there is no command to offer for it.
      ++lines.problems;
      lines.Line("  the lock: its file system refuses locks");
      break;
  }
}

}  // namespace

ClassCheck CheckClassDirectory(const std::string& directory) {
  CheckLines lines;
  const uid_t user = geteuid();
  const std::string user_name = UserName(user);
  struct stat status {};
  // stat follows links, so a link to a directory will do as the course directory.
  const bool there = stat(directory.c_str(), &status) == 0;
  if (!there || !S_ISDIR(status.st_mode)) {
    // GROUP stays a word for the reader to fill in: with no directory there is no group to read
    // from it.
    lines.Problem("The course directory " + directory +
                      (there || errno != ENOENT ? " is not a directory."
                                                : " does not exist."),
                  "root or a member of the class's group GROUP",
                  "install -d -m 2770 -g GROUP " + ShellWord(directory));
    return {false, lines.text + user_name + " cannot take part in a class at " +
                       Shown(directory) + ".\n"};
  }
  const std::string group = GroupName(status.st_gid);
  lines.Line("The course directory " + directory + ": " +
             UserName(status.st_uid) + "'s, group " + group + ", mode " +
             ModeText(status.st_mode));
  const bool shared = GroupShared(status);
  if (shared) {
    lines.Line("  shared by the group " + group + ": ok");
  } else {
    // The command names the directory's present group, which may be the wrong one, such as its
    // owner's private group; the line after it says so.
    lines.Problem(
        "  not shared by a group: a class needs group write and the "
        "set-group-ID bit (2770)",
        OwnerOrRoot(status.st_uid), ShareDirectoryCommand(directory, group));
    lines.Line("    (with the class's group in place of " + group +
               " where that is not it)");
  }
  // Root and the owner pass without being in the group, as neither depends on the group bits for
  // access.
  const bool member =
      user == 0 || user == status.st_uid || InGroup(status.st_gid);
  if (member) {
    lines.Line("  " + user_name +
               (user == status.st_uid ? " owns it"
                : user == 0           ? " is root"
                                      : " is in the group " + group) +
               ": ok");
  } else {
    lines.Problem("  " + user_name + " is not in the group " + group, "root",
                  JoinGroupCommand(user_name, group) + " (then " + user_name +
                      " logs in again)");
  }
  // Asked of members too, since membership does not prove access: an owner whose own bits are
  // cleared, as in mode 2070, is a member and still shut out. For someone outside the group the
  // problem is already counted, so a plain line follows. With mode 2777 an outsider gets past this
  // test and the files are checked as well.
  if (!MayUse(directory, R_OK | W_OK | X_OK)) {
    if (member) {
      lines.Problem("  " + user_name + " may not read and write in it",
                    OwnerOrRoot(status.st_uid),
                    "chmod 2770 " + ShellWord(directory));
    } else {
      lines.Line("  its files can be checked once that is mended");
    }
  } else if (DIR* listing = opendir(directory.c_str())) {
    std::vector<std::string> names;
    while (const dirent* entry = readdir(listing)) {
      // Copied at once, as the next readdir may overwrite the entry.
      const std::string name = entry->d_name;
      // Hidden files are no course files, but for the lock file: the
      // temporary files of saves under way among them.
      if (name.front() != '.' || name == DirectoryDisk::kLockFile) {
        names.push_back(name);
      }
    }
    closedir(listing);
    // readdir promises no order; sorting makes two runs comparable.
    std::sort(names.begin(), names.end());
    // In an unshared directory the files are not judged one by one: the command given above works
    // through the whole tree, and its group may not be the right one to compare with.
    if (shared) {
      for (const std::string& name : names) {
        CheckFile(lines, directory + "/" + name, name, status);
      }
    }
    CheckLock(lines, directory);
  }
  // The count alone decides, so whatever should make the check fail has to raise it.
  if (lines.problems == 0) {
    return {true, lines.text + user_name + " can take part in the class at " +
                      Shown(directory) + ".\n"};
  }
  return {false, lines.text + user_name + " cannot take part in a class at " +
                     Shown(directory) + " until the " +
                     (lines.problems == 1 ? std::string("problem above is")
                                          : std::to_string(lines.problems) +
                                                " problems above are") +
                     " mended.\n"};
}

}  // namespace qw
