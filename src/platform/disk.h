#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace qw {

enum class DiskResult {
  kOk,
  kNotFound,  // no file of that name
  kTooLarge,  // larger than any course file: a damaged one
  kFailed,    // anything else: unreadable, not a file, not writable, full, ...
};

// What a try for the course directory's lock found.
enum class LockResult {
  kTaken,   // the lock is held by this program until Unlock
  kBusy,    // another program holds it
  kFailed,  // it cannot be had here (a read-only directory, say)
};

// The file of a course directory on a file system whose lock is the
// directory's lock; it holds nothing.
inline constexpr char kLockFileName[] = ".quillowick.lock";

// Why the lock cannot be had, after a try that was LockResult::kFailed.
enum class LockProblem {
  kNone,
  kLockFileIsDirectory,
  kLockFileIsLink,
  kLockFileIsPipe,
  kLockFileIsNoFile,   // a device or a socket
  kLockFileOthers,     // another user's file, which this one may not write
  kLockFileReadOnly,   // this user's own, but not writable
  kDirectoryReadOnly,  // the lock file cannot be made
  kDirectoryGone,
  kDiskFull,
  kLocksRefused,  // the file system refuses the lock itself
  kOther,
};

// Why the last failed call of a disk could not use the course directory or
// one of its files, where those who own them can mend it: a directory shared
// by a group this user is not in, a directory of another user that is not
// shared, or a file of another user that this one may not read or write
// (one made private, or by an earlier version, in a shared directory).
struct SharingProblem {
  enum class Kind {
    kNone,
    kNotInGroup,
    kDirectoryNotShared,
    kFileNotShared,
  };
  Kind kind = Kind::kNone;
  std::string path;   // the directory or the file
  std::string user;   // the user running the program
  std::string owner;  // the directory's or the file's owner
  std::string group;  // the directory's group: the class's when it is shared
  std::string fix;    // the shell command that mends it
};

// No course file comes near this size. Reading stops here, so a huge file in
// the course directory costs neither memory nor time.
constexpr std::size_t kLargestFile = std::size_t{1} << 20;

// The course directory (the diskette). Names are matched without regard to
// case. One file is written at a time: Create, Write as often as needed, then
// Close, which puts the new file in place of the old one in one step, so a
// crash or a failure at any step leaves the old file whole.
class Disk {
 public:
  virtual ~Disk() = default;

  // Reads the whole file, at most kLargestFile bytes: a larger one is
  // kTooLarge. Anything but a regular file is kFailed, and reading never
  // waits for a writer. `bytes` is set only on kOk.
  virtual DiskResult Read(std::string_view name, std::string& bytes) = 0;
  virtual bool Exists(std::string_view name) = 0;

  // Begins a new version of `name` beside the old one. Abandons any file
  // being written and not yet closed. Where several spellings of `name` are
  // there, Read, Exists and Create all take the same one of them.
  virtual DiskResult Create(std::string_view name) = 0;
  // Appends to the file being created: either all of `bytes` or nothing, so a
  // failed write can be tried again.
  virtual DiskResult Write(std::string_view bytes) = 0;
  // Flushes the new version to the disk and renames it over the old one.
  // After a failure the file is still open and Close can be tried again.
  virtual DiskResult Close() = 0;

  // Adds `line` (one text line with its line end) at the end of `name`,
  // making the file when there is none, in one write that is flushed to the
  // disk before this returns: a crash loses at most this line, never one
  // before it. A last line that a crash cut short gets a line end first, so
  // that it stays a line of its own. kTooLarge, with nothing written, when
  // the file would grow past kLargestFile. Independent of a file being
  // created and written.
  virtual DiskResult AppendLine(std::string_view name,
                                std::string_view line) = 0;
  // The advisory lock of the whole course directory, for a read, change and
  // write of a file that several terminals share: whoever holds it may read
  // the file and replace it knowing that no other program of the family does
  // the same meanwhile. One try, without waiting. Taking a lock already held
  // by this program is kTaken again; the lock outlives Create and Close.
  virtual LockResult TryLock() = 0;
  // Lets the lock go; nothing when it is not held.
  virtual void Unlock() = 0;
  // Why the last TryLock was kFailed; kNone after any other result.
  virtual LockProblem LastLockProblem() const = 0;
  // What the last call that failed (a read, a step of a write, an append or
  // a try for the lock) found wrong with the sharing of the directory;
  // kNone after a call that succeeded or failed for another reason. A disk
  // of one user alone never has one.
  virtual SharingProblem LastSharingProblem() const { return {}; }
};

// Text files are lines ended by CR LF; a bare LF or a bare CR is accepted on
// reading. Reads the first `most_lines` lines of `name`; the last line needs
// no line end. `lines` is empty unless the result is kOk.
DiskResult ReadLines(
    Disk& disk,
    std::string_view name,
    std::vector<std::string>& lines,
    std::size_t most_lines = std::numeric_limits<std::size_t>::max());
// Writes `lines` as the whole of `name`, each ended by CR LF.
DiskResult WriteLines(Disk& disk,
                      std::string_view name,
                      const std::vector<std::string>& lines);
// The bytes of one text line: `text`, CR and LF.
std::string TextLine(std::string_view text);
// Whether two file names are the same without regard to case.
bool SameFileName(std::string_view a, std::string_view b);

}  // namespace qw
