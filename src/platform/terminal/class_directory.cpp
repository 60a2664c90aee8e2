#include "platform/terminal/class_directory.h"

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <vector>

#include "platform/terminal/directory_disk.h"

namespace qw {

namespace {

constexpr mode_t kGroupReadWrite = S_IRGRP | S_IWGRP;

// Whether `byte` stands for itself in a shell word without quotes.
bool PlainShellByte(unsigned char byte) {
  constexpr std::string_view kPlain = "/._-+,:@%=";
  return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
         (byte >= '0' && byte <= '9') ||
         kPlain.find(static_cast<char>(byte)) != std::string_view::npos;
}

// A byte that a terminal would take as a command rather than show.
bool ControlByte(unsigned char byte) {
  return byte < 0x20 || byte == 0x7f;
}

// `text` for a line of the check: its control bytes as "?", so that no
// name in the directory reaches the terminal raw.
std::string Shown(const std::string& text) {
  std::string shown = text;
  std::replace_if(
      shown.begin(), shown.end(),
      [](char c) { return ControlByte(static_cast<unsigned char>(c)); }, '?');
  return shown;
}

// The permission bits of a mode in octal, with the set-group-ID bit: "2770".
std::string ModeText(mode_t mode) {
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

  void Line(const std::string& line) { text += Shown(line) + "\n"; }
  void Problem(const std::string& line,
               const std::string& who,
               const std::string& command) {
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
    if (stat(path.c_str(), &status) != 0) {
      lines.Problem(shown_name + "a link to nothing",
                    OwnerOrRoot(status.st_uid), "rm " + ShellWord(path));
      return;
    }
  }
  const bool lock_file = name == DirectoryDisk::kLockFile;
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
  const bool shared = status.st_gid == directory.st_gid &&
                      (status.st_mode & kGroupReadWrite) == kGroupReadWrite;
  if (usable && shared) {
    lines.Line(shown_name + facts + ": ok");
    return;
  }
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
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  int locked = fcntl(fd, F_OFD_SETLK, &lock);
  if (locked != 0 && errno == EINVAL) {
    locked = fcntl(fd, F_SETLK, &lock);
  }
  const LockResult result =
      locked == 0 ? LockResult::kTaken : DirectoryDisk::LockRefused(errno);
  close(fd);
  switch (result) {
    case LockResult::kTaken:
      lines.Line("  the lock: taken and let go: ok");
      break;
    case LockResult::kBusy:
      lines.Line("  the lock: held by another program just now: ok");
      break;
    case LockResult::kFailed:
      ++lines.problems;
      lines.Line("  the lock: its file system refuses locks");
      break;
  }
}

}  // namespace

bool GroupShared(const struct stat& directory) {
  return S_ISDIR(directory.st_mode) && (directory.st_mode & S_IWGRP) != 0 &&
         (directory.st_mode & S_ISGID) != 0;
}

bool GroupShared(const std::string& directory) {
  struct stat status {};
  return stat(directory.c_str(), &status) == 0 && GroupShared(status);
}

NewFileMode ModeForNewFile(const std::string& directory) {
  struct stat status {};
  if (stat(directory.c_str(), &status) == 0 && GroupShared(status)) {
    return {S_IRUSR | S_IWUSR | kGroupReadWrite, status.st_gid};
  }
  return {S_IRUSR | S_IWUSR, static_cast<gid_t>(-1)};
}

NewFileMode ModeForNewDirectory(const std::string& directory) {
  struct stat status {};
  if (stat(directory.c_str(), &status) == 0 && GroupShared(status)) {
    return {S_ISGID | S_IRWXU | S_IRWXG, status.st_gid};
  }
  return {S_IRWXU, static_cast<gid_t>(-1)};
}

void ApplyMode(int fd, const NewFileMode& mode) {
  // The group first: a change of group may clear the set-group-ID bit.
  if (mode.group != static_cast<gid_t>(-1)) {
    static_cast<void>(fchown(fd, static_cast<uid_t>(-1), mode.group));
  }
  static_cast<void>(fchmod(fd, mode.mode));
}

bool MayUse(const std::string& path, int access) {
  return faccessat(AT_FDCWD, path.c_str(), access, AT_EACCESS) == 0;
}

bool InGroup(gid_t group) {
  if (getegid() == group) {
    return true;
  }
  const int count = getgroups(0, nullptr);
  if (count <= 0) {
    return false;
  }
  std::vector<gid_t> groups(static_cast<std::size_t>(count));
  const int listed = getgroups(count, groups.data());
  groups.resize(static_cast<std::size_t>(std::max(listed, 0)));
  return std::find(groups.begin(), groups.end(), group) != groups.end();
}

std::string UserName(uid_t user) {
  passwd entry{};
  passwd* found = nullptr;
  std::vector<char> buffer(16384);
  if (getpwuid_r(user, &entry, buffer.data(), buffer.size(), &found) == 0 &&
      found != nullptr) {
    return found->pw_name;
  }
  return std::to_string(user);
}

std::string GroupName(gid_t group) {
  struct group entry {};
  struct group* found = nullptr;
  std::vector<char> buffer(16384);
  if (getgrgid_r(group, &entry, buffer.data(), buffer.size(), &found) == 0 &&
      found != nullptr) {
    return found->gr_name;
  }
  return std::to_string(group);
}

std::string ShellWord(const std::string& text) {
  if (!text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return PlainShellByte(static_cast<unsigned char>(c));
      })) {
    return text;
  }
  if (std::none_of(text.begin(), text.end(), [](char c) {
        return ControlByte(static_cast<unsigned char>(c));
      })) {
    std::string word = "'";
    for (char c : text) {
      word += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return word + "'";
  }
  std::string word = "$'";
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (ControlByte(byte) || c == '\'' || c == '\\') {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02x", byte);
      word += escape;
    } else {
      word += c;
    }
  }
  return word + "'";
}

std::string JoinGroupCommand(const std::string& user,
                             const std::string& group) {
  return "usermod -a -G " + ShellWord(group) + " " + ShellWord(user);
}

std::string ShareDirectoryCommand(const std::string& directory,
                                  const std::string& group) {
  const std::string word = ShellWord(directory);
  return "chgrp -R " + ShellWord(group) + " " + word + " && chmod -R g+rwX " +
         word + " && chmod g+s " + word;
}

std::string ShareFileCommand(const std::string& file,
                             const std::string& group) {
  const std::string word = ShellWord(file);
  return "chgrp " + ShellWord(group) + " " + word + " && chmod g+rw " + word;
}

SharingProblem FindSharingProblem(const std::string& directory,
                                  const std::string& file,
                                  int access) {
  SharingProblem problem;
  struct stat status {};
  if (stat(directory.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) {
    return problem;
  }
  const uid_t user = geteuid();
  problem.user = UserName(user);
  problem.group = GroupName(status.st_gid);
  if (!MayUse(directory, R_OK | W_OK | X_OK)) {
    // This user's own directory, made private to them, is theirs to mend.
    if (status.st_uid == user) {
      return {};
    }
    problem.path = directory;
    problem.owner = UserName(status.st_uid);
    if (GroupShared(status) && !InGroup(status.st_gid)) {
      problem.kind = SharingProblem::Kind::kNotInGroup;
      problem.fix = JoinGroupCommand(problem.user, problem.group);
    } else {
      problem.kind = SharingProblem::Kind::kDirectoryNotShared;
      problem.fix = ShareDirectoryCommand(directory, problem.group);
    }
    return problem;
  }
  struct stat file_status {};
  if (file.empty() || lstat(file.c_str(), &file_status) != 0 ||
      !S_ISREG(file_status.st_mode) || file_status.st_uid == user ||
      MayUse(file, access)) {
    return {};
  }
  problem.kind = SharingProblem::Kind::kFileNotShared;
  problem.path = file;
  problem.owner = UserName(file_status.st_uid);
  problem.fix = ShareFileCommand(file, problem.group);
  return problem;
}

bool OthersUnwritableFile(const std::string& file) {
  struct stat status {};
  return lstat(file.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
         status.st_uid != geteuid() && !MayUse(file, W_OK);
}

ClassCheck CheckClassDirectory(const std::string& directory) {
  CheckLines lines;
  const uid_t user = geteuid();
  const std::string user_name = UserName(user);
  struct stat status {};
  const bool there = stat(directory.c_str(), &status) == 0;
  if (!there || !S_ISDIR(status.st_mode)) {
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
    lines.Problem(
        "  not shared by a group: a class needs group write and the "
        "set-group-ID bit (2770)",
        OwnerOrRoot(status.st_uid), ShareDirectoryCommand(directory, group));
    lines.Line("    (with the class's group in place of " + group +
               " where that is not it)");
  }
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
      const std::string name = entry->d_name;
      // Hidden files are no course files, but for the lock file: the
      // temporary files of saves under way among them.
      if (name.front() != '.' || name == DirectoryDisk::kLockFile) {
        names.push_back(name);
      }
    }
    closedir(listing);
    std::sort(names.begin(), names.end());
    if (shared) {
      for (const std::string& name : names) {
        CheckFile(lines, directory + "/" + name, name, status);
      }
    }
    CheckLock(lines, directory);
  }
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
