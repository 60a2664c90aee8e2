#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <string>
#include <string_view>

#include "platform/disk.h"

namespace qw {

// Read and write for the group.
constexpr mode_t kGroupReadWrite = S_IRGRP | S_IWGRP;

// A course directory shared by a class: its group may write in it and its
// set-group-ID bit is set, as `install -d -m 2770 -g GROUP DIR` makes it,
// so that whatever is made in it gets its group.
bool GroupShared(const struct stat& directory);
bool GroupShared(const std::string& directory);

// The mode and group a file or directory made in `directory` is to have:
// read and write (and search, for a directory) for the group of a shared
// directory, whatever the umask; its owner's alone in any other.
struct NewFileMode {
  mode_t mode;
  // The shared directory's group; -1 (left as it is) in any other.
  gid_t group;
};
NewFileMode ModeForNewFile(const std::string& directory);
NewFileMode ModeForNewDirectory(const std::string& directory);
// Gives the file open at `fd` its group, then its mode. A file system
// without modes or groups (a FAT diskette) refuses them; the file is used
// without.
void ApplyMode(int fd, const NewFileMode& mode);

// What to run to mend each kind of problem: `usermod` to put `user` in
// `group` (for root), and the `chgrp` and `chmod` that share a directory
// and all in it, or one file, with `group` (for the owner or root).
std::string JoinGroupCommand(const std::string& user, const std::string& group);
std::string ShareDirectoryCommand(const std::string& directory,
                                  const std::string& group);
std::string ShareFileCommand(const std::string& file, const std::string& group);

// What keeps this user from using the course directory `directory` or its
// file `file` (a path, empty when the directory alone is in question) as
// `access` (R_OK and W_OK) asks, where a class's sharing is the cause; kNone
// when nothing of that kind does.
SharingProblem FindSharingProblem(const std::string& directory,
                                  const std::string& file,
                                  int access);

// Whether this user may not write `file`, another user's: a directory that
// this user may write lets a rename replace the file all the same, which
// would take it from its owner.
bool OthersUnwritableFile(const std::string& file);

// Whether this user, as the kernel sees it, may use `path` as `access` asks.
bool MayUse(const std::string& path, int access);
// Whether the group `group` is this user's, as the kernel counts its groups.
bool InGroup(gid_t group);
// Names of accounts and groups, their numbers where they have none.
std::string UserName(uid_t user);
std::string GroupName(gid_t group);

// The character at the front of `text` (which is not empty): its length in
// bytes, and whether a terminal shows it as it stands. A control (C0, DEL
// or C1) would be taken as a command, and a byte of no UTF-8 character may
// start one.
struct FrontCharacter {
  int length = 1;
  bool printable = false;
};
FrontCharacter FrontCharacterOf(std::string_view text);

// `text` as a shell reads it back as one word: in single quotes where it
// holds anything but plain letters, digits and "/._-+,:@%="; bytes that are
// no printable character as $'\xHH'.
std::string ShellWord(const std::string& text);

}  // namespace qw
