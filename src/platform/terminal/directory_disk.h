#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/disk.h"

namespace qw {

// The course directory on the real file system. Names are plain file names
// in it, matched without regard to case. A new version is written to a
// hidden temporary file beside the old one, flushed to the disk and renamed
// over it, so the old file stays whole until Close succeeds. A name that is
// a symbolic link is read and written through to the file the link names,
// but only a link owned by this user or by root: any other is refused as a
// failure, so that another user of a shared course directory cannot aim
// this user's saves at a file of theirs. In a directory shared by a class
// (class_directory.h) every file made, the lock file and each temporary file
// included, gets the directory's group and the group may read and write it,
// whatever the umask; elsewhere a new file is its owner's alone. A file
// rewritten keeps its mode and group. The directory's lock is a write
// lock on the whole of one file that is never replaced, kLockFile, an fcntl
// record lock (which NFS carries to the server): a lock on a file being
// replaced would stay with the old inode that the rename takes away.
class DirectoryDisk : public Disk {
 public:
  // Removes the temporary files that saves of this program cut short by a
  // crash left in the directory. A read-only disk (the report's) changes
  // nothing: it removes none, and every write and the lock fail.
  enum class Access { kReadWrite, kReadOnly };
  explicit DirectoryDisk(std::string directory,
                         Access access = Access::kReadWrite);
  // Abandons a file being written and not closed.
  ~DirectoryDisk() override;
  DirectoryDisk(const DirectoryDisk&) = delete;
  DirectoryDisk& operator=(const DirectoryDisk&) = delete;

  DiskResult Read(std::string_view name, std::string& bytes) override;
  bool Exists(std::string_view name) override;
  DiskResult Create(std::string_view name) override;
  DiskResult Write(std::string_view bytes) override;
  DiskResult Close() override;
  // O_APPEND, so that the line lands after whatever the file holds when it
  // is written; the file is synced, and its directory too when the append
  // made it. Other programs may be appending to the file meanwhile, so it is
  // never shortened: a write cut short (a full disk, the file-size limit)
  // gets its line end after the part that went, and a line that went in
  // right after another program's cut-short part, joined to it, is written
  // once more on a line of its own.
  DiskResult AppendLine(std::string_view name, std::string_view line) override;
  // The lock file is never followed as a link: every program must lock the
  // one file of the directory itself.
  LockResult TryLock() override;
  void Unlock() override;
  LockProblem LastLockProblem() const override { return lock_problem_; }
  SharingProblem LastSharingProblem() const override {
    return sharing_problem_;
  }

  static constexpr const char* kLockFile = kLockFileName;

  // What a refused lock call (its errno) means: another program holds the
  // lock, or the lock cannot be had. A file system that keeps no locks at
  // all (NFS without its lock service) takes the program on without one, as
  // before there was a lock: refusing would leave the roster never to be
  // written again.
  static LockResult LockRefused(int error);
  // Locks the whole of the open file `fd` for writing without waiting:
  // fcntl's result, errno set where it fails.
  static int LockWholeFile(int fd);

 private:
  // Looks `name` up in the directory: kOk with the matching entry's own
  // name in `found` (of several spellings, the first in byte order), kNotFound,
  // or kFailed when the directory cannot be read (the diskette is gone, not
  // "no such file").
  DiskResult Find(std::string_view name, std::string& found) const;
  // The path of the file `name` stands for: its entry as Find has it (or
  // `name` when there is none), followed through the links that may be
  // followed to a path whose last part is no link; it need not exist. kOk
  // or kNotFound (no entry), with `file` set; kFailed for a link that is
  // not to be followed, a loop of links, or a directory that cannot be read.
  DiskResult Locate(std::string_view name, std::string& file) const;
  // The calls behind Read, Create, Close, AppendLine and TryLock, which
  // note the sharing problem behind a failure.
  DiskResult ReadFile(std::string_view name, std::string& bytes);
  DiskResult CreateFile(std::string_view name);
  DiskResult CloseFile();
  DiskResult AppendToFile(std::string_view name, std::string_view line);
  LockResult TryLockFile();
  // `result`, after noting the sharing problem behind it when it is kFailed:
  // of the directory, or of the file `name` (none when empty) used as
  // `access` (R_OK, W_OK) asks.
  DiskResult Noted(DiskResult result, std::string_view name, int access);
  void Abandon();
  void RemoveStaleTemporaries() const;

  std::string directory_;
  Access access_;
  // The file being written: its descriptor, length so far, the paths of the
  // temporary file, of the file it replaces and of their directory, and
  // whether the rename has been done.
  int fd_ = -1;
  std::size_t length_ = 0;
  std::string temporary_;
  std::string target_;
  std::string target_directory_;
  bool renamed_ = false;
  // The lock file while the lock is held.
  int lock_fd_ = -1;
  LockProblem lock_problem_ = LockProblem::kNone;
  SharingProblem sharing_problem_;
};

// Where the course directory is: `option` (from --dir) when given, else
// $QUILLOWICK_DIR (a class's directory, set for every account), else
// $XDG_DATA_HOME/quillowick, else $HOME/.local/share/quillowick. It is made,
// with its parents, when missing, unless only an existing one will do (the
// report, which reads only): then a missing one is an error naming it.
struct CourseDirectory {
  std::string path;
  std::string error;  // empty when the directory is there
};
enum class DirectoryUse { kMadeWhenMissing, kExisting };
CourseDirectory ResolveCourseDirectory(
    std::optional<std::string_view> option,
    DirectoryUse use = DirectoryUse::kMadeWhenMissing);

// The path alone, from --dir and the values of QUILLOWICK_DIR, XDG_DATA_HOME
// and HOME (empty when unset); empty when none of them names one.
std::string CourseDirectoryPath(std::optional<std::string_view> option,
                                std::string_view class_directory,
                                std::string_view data_home,
                                std::string_view home);

// Whether the file `path` (which need not exist) would be in `directory`
// or one of its subdirectories, or names a file of it under another name: a
// symbolic link to one, or another hard link of one. A file the program
// writes for the user, such as the report's web page, must never take the
// place of a course file.
bool NamesCourseFile(const std::string& path, const std::string& directory);

// Writes `bytes` as the whole file at `path`, as Close does for a course
// file: into a new hidden file beside it, flushed to the disk and renamed
// over it, so the old file stays whole until the new one is in place. A
// link of this user's or root's to a regular file is followed as the
// course directory follows it, and the file it names is replaced beside
// itself (so /dev/stdout puts the page where the output goes, and stays);
// another user's link is replaced by the file, never written through; a
// device, a pipe or a directory there, or named by the link, is left alone
// and refused. Empty when written, else why not, in the system's words.
std::string ReplaceFile(const std::string& path, std::string_view bytes);

}  // namespace qw
