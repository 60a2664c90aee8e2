/*
 * Works out who may use a shared directory and its files, what modes new entries there should get,
 * and which shell command would mend a lack of access. Sharing is judged in two ways that can
 * differ: GroupShared reads the mode bits, while MayUse asks the system what this process may
 * really do. FindSharingProblem combines them, first for the directory and then for one file, and
 * fills in a command from the builders above it. Those commands are returned as text and not run
 * here, and the names in them go through ShellWord.
 */
#include "platform/terminal/class_directory.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <vector>

#include "platform/cp437.h"

namespace qw {

namespace {

// Whether `byte` stands for itself in a shell word without quotes.
bool PlainShellByte(unsigned char byte) {
  // Bytes outside ASCII are not in the list either, so such names go on to the quoted forms.
  constexpr std::string_view kPlain = "/._-+,:@%=";
  return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
         (byte >= '0' && byte <= '9') ||
         kPlain.find(static_cast<char>(byte)) != std::string_view::npos;
}

}  // namespace

FrontCharacter FrontCharacterOf(std::string_view text) {
  char32_t code = 0;
  const int length = DecodeUtf8(text, code);
  // A U+FFFD decoded from one byte stands for a byte of no character.
  const bool bad = code == 0xFFFD && length == 1;
  // Controls are the codes below 0x20 and those from 0x7F to 0x9F. A U+FFFD really written in the
  // text takes three bytes, so it still counts as printable.
  return {length, !bad && code >= 0x20 && (code < 0x7F || code > 0x9F)};
}

bool GroupShared(const struct stat& directory) {
  // Group write lets members add files, and the set-group-ID bit gives those files the directory's
  // group instead of their maker's.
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
  // A group of -1 tells ApplyMode to leave the group alone. A directory that cannot be examined
  // gets this private mode too.
  return {S_IRUSR | S_IWUSR, static_cast<gid_t>(-1)};
}

NewFileMode ModeForNewDirectory(const std::string& directory) {
  struct stat status {};
  if (stat(directory.c_str(), &status) == 0 && GroupShared(status)) {
    // The set-group-ID bit is passed on, so that GroupShared holds for the new directory and for
    // what is made inside it in turn.
    return {S_ISGID | S_IRWXU | S_IRWXG, status.st_gid};
  }
  return {S_IRWXU, static_cast<gid_t>(-1)};
}

void ApplyMode(int fd, const NewFileMode& mode) {
  // The group first: a change of group may clear the set-group-ID bit.
  if (mode.group != static_cast<gid_t>(-1)) {
    static_cast<void>(fchown(fd, static_cast<uid_t>(-1), mode.group));
  }
  // fchmod sets the bits as given, whereas a mode passed when a file is created is cut down by the
  // umask.
  static_cast<void>(fchmod(fd, mode.mode));
}

bool MayUse(const std::string& path, int access) {
  // AT_EACCESS tests the effective user and group; the plain call would test the real ones. With
  // several bits in access, all must be granted.
  return faccessat(AT_FDCWD, path.c_str(), access, AT_EACCESS) == 0;
}

bool InGroup(gid_t group) {
  // Tested apart, as the list from getgroups need not include the effective group.
  if (getegid() == group) {
    return true;
  }
  // A size of 0 asks for the count alone. The list is that of the running process, so someone just
  // added to a group is not seen in it until they log in again.
  const int count = getgroups(0, nullptr);
  if (count <= 0) {
    return false;
  }
  std::vector<gid_t> groups(static_cast<std::size_t>(count));
  const int listed = getgroups(count, groups.data());
  // A failed second call gives -1, which becomes an empty list and so the answer no.
  groups.resize(static_cast<std::size_t>(std::max(listed, 0)));
  return std::find(groups.begin(), groups.end(), group) != groups.end();
}

std::string UserName(uid_t user) {
  passwd entry{};
  passwd* found = nullptr;
  std::vector<char> buffer(16384);
  // A missing user is reported as success with found left null, so both are tested. The number
  // then stands in for the name, as it does when the entry does not fit the buffer.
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
    // Copied into the returned string before the buffer that holds it goes away.
    return found->gr_name;
  }
  return std::to_string(group);
}

std::string ShellWord(const std::string& text) {
  // Uses the plainest of three forms that will do: bare, in single quotes, or in $'...' with
  // escapes. An empty text must not go bare, or the argument would vanish from the command; it
  // comes out as ''.
  if (!text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return PlainShellByte(static_cast<unsigned char>(c));
      })) {
    return text;
  }
  bool printable = true;
  for (std::size_t at = 0; at < text.size() && printable;) {
    const FrontCharacter character = FrontCharacterOf(text.substr(at));
    printable = character.printable;
    at += static_cast<std::size_t>(character.length);
  }
  if (printable) {
    std::string word = "'";
    for (char c : text) {
      // A single quote cannot stand inside single quotes, so they are closed, an escaped quote is
      // added and they are opened again: it's becomes 'it'\''s'.
      word += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return word + "'";
  }
  std::string word = "$'";
  for (std::size_t at = 0; at < text.size();) {
    const FrontCharacter character = FrontCharacterOf(text.substr(at));
    // Taken from text itself, not from the temporary copy above, which is gone by the time bytes
    // is used.
    const std::string_view bytes = std::string_view(text).substr(
        at, static_cast<std::size_t>(character.length));
    at += bytes.size();
    if (character.printable && bytes != "'" && bytes != "\\") {
      word += bytes;
      continue;
    }
    for (char c : bytes) {
      char escape[8];
      // The cast keeps a byte above 0x7F from being widened as a negative number and printed with
      // eight digits. In bash \x takes at most two digits, so a newline followed by b is \x0ab and
      // still reads as two characters.
      std::snprintf(escape, sizeof escape, "\\x%02x",
                    static_cast<unsigned char>(c));
      word += escape;
    }
  }
  return word + "'";
}

std::string JoinGroupCommand(const std::string& user,
                             const std::string& group) {
  // Without -a the -G option would replace the user's other supplementary groups.
  return "usermod -a -G " + ShellWord(group) + " " + ShellWord(user);
}

std::string ShareDirectoryCommand(const std::string& directory,
                                  const std::string& group) {
  const std::string word = ShellWord(directory);
  // The set-group-ID bit comes last, as chgrp may clear it. The capital X adds execute for
  // directories and for files that already have it, not for plain data files.
  return "chgrp -R " + ShellWord(group) + " " + word + " && chmod -R g+rwX " +
         word + " && chmod g+s " + word;
}

std::string ShareFileCommand(const std::string& file,
                             const std::string& group) {
  const std::string word = ShellWord(file);
  // Joined by &&, so that the old group is not given access when the change of group fails.
  return "chgrp " + ShellWord(group) + " " + word + " && chmod g+rw " + word;
}

SharingProblem FindSharingProblem(const std::string& directory,
                                  const std::string& file,
                                  int access) {
  SharingProblem problem;
  struct stat status {};
  if (stat(directory.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) {
    // An untouched SharingProblem is the answer when nothing is found; the empty returns below
    // also discard the names filled in meanwhile.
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
    // Joining helps if the group bits are right and the user is outside the group. In every other
    // case the directory's own settings are to be mended.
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
  // Reached once the directory itself is usable. An empty name asks about the directory alone, and
  // lstat keeps links from counting as files. A file of this user's own is not reported, even if
  // it is closed to them.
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
  // A file that does not exist gives false, as do a link and a file of this user's own.
  return lstat(file.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
         status.st_uid != geteuid() && !MayUse(file, W_OK);
}

}  // namespace qw
