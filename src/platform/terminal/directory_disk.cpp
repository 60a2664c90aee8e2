#include "platform/terminal/directory_disk.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

#include "platform/terminal/class_directory.h"

namespace qw {

namespace {

// A plain file name in the course directory; never a path.
bool ValidName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find('/') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

bool WriteAt(int fd, std::string_view bytes, std::size_t offset) {
  while (!bytes.empty()) {
    const ssize_t written =
        pwrite(fd, bytes.data(), bytes.size(), static_cast<off_t>(offset));
    if (written < 0 && errno == EINTR) {
      continue;
    }
    if (written <= 0) {
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
    offset += static_cast<std::size_t>(written);
  }
  return true;
}

// Whether a symbolic link owned by `owner` may be followed: only this
// user's own and root's, as the kernel's rule for links in shared
// directories has it. Anyone who may write in a shared course directory
// could otherwise point "TOP10" at a file of another user, whose next save
// would overwrite it.
bool MayFollow(uid_t owner) {
  return owner == geteuid() || owner == 0;
}

// The file `path` stands for at the end of its symbolic links, if any; it
// need not exist yet. False for a link that may not be followed, a loop of
// links or an unreadable one.
bool FollowLinks(std::string path, std::string& file) {
  // As many links as the kernel itself follows in one path.
  constexpr int kMostLinks = 40;
  for (int links = 0; links <= kMostLinks; ++links) {
    // The entry itself, opened once, so that the owner and the text read
    // are of one link even if another takes its place meanwhile.
    const int entry = open(path.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (entry < 0) {
      if (errno != ENOENT) {
        return false;
      }
      file = std::move(path);
      return true;
    }
    struct stat status {};
    if (fstat(entry, &status) != 0) {
      close(entry);
      return false;
    }
    if (!S_ISLNK(status.st_mode)) {
      close(entry);
      file = std::move(path);
      return true;
    }
    std::string text(PATH_MAX, '\0');
    const ssize_t length = MayFollow(status.st_uid)
                               ? readlinkat(entry, "", text.data(), text.size())
                               : -1;
    close(entry);
    if (length <= 0 || static_cast<std::size_t>(length) >= text.size()) {
      return false;
    }
    text.resize(static_cast<std::size_t>(length));
    // A relative link is relative to the directory that holds it.
    path =
        text.front() == '/' ? text : path.substr(0, path.rfind('/') + 1) + text;
  }
  return false;
}

// Whether the byte before `offset` of the file `fd` ends a line (the file's
// start does); false when it cannot be read.
bool LineStartsAt(int fd, off_t offset, bool& starts) {
  char before = '\n';
  if (offset > 0 && pread(fd, &before, 1, offset - 1) != 1) {
    return false;
  }
  starts = before == '\n';
  return true;
}

// One write at the end of the file `fd` (opened O_APPEND), so that it is
// never interleaved with another process's: the count written, or -1.
ssize_t AppendBytes(int fd, std::string_view bytes) {
  ssize_t written = -1;
  do {
    written = write(fd, bytes.data(), bytes.size());
  } while (written < 0 && errno == EINTR);
  return written;
}

// The directory that holds the file at `path`, a path that may have no
// slash.
std::string DirectoryOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) {
    return ".";
  }
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Flushes the entries of `directory` to the disk: a file made or renamed
// there is on the disk only when they are.
bool SyncDirectory(const std::string& directory) {
  const int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    return false;
  }
  const bool synced = fsync(fd) == 0;
  close(fd);
  return synced;
}

// Opens `path` with `flags`, making it with `mode` where it is missing;
// `made` says whether this call made it, so that only a file this program
// made gets the mode of a new one. -1 with errno as the open left it.
int OpenOrMake(const std::string& path, int flags, mode_t mode, bool& made) {
  made = false;
  // A file removed between the two opens is made again; a few rounds, so
  // that no pair of programs can keep each other going.
  for (int attempt = 0; attempt < 8; ++attempt) {
    int fd = open(path.c_str(), flags | O_CREAT | O_EXCL, mode);
    if (fd >= 0) {
      made = true;
      return fd;
    }
    if (errno != EEXIST) {
      return -1;
    }
    fd = open(path.c_str(), flags);
    if (fd >= 0 || errno != ENOENT) {
      return fd;
    }
  }
  return -1;
}

// Makes the hidden temporary file "." BASE "." PID "-" COUNT in `directory`,
// a name no other file has, for this user alone until it is renamed: its
// descriptor, with its path in `temporary`, or -1.
int OpenTemporary(const std::string& directory,
                  const std::string& base,
                  std::string& temporary) {
  static unsigned counter = 0;
  int fd = -1;
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = directory + "/." + base + "." + std::to_string(getpid()) + "-" +
                std::to_string(counter++);
    fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
              S_IRUSR | S_IWUSR);
    if (fd >= 0 || errno != EEXIST) {
      break;
    }
  }
  if (fd < 0) {
    temporary.clear();
  }
  return fd;
}

// What stands in the lock file's place, when it is no regular file.
LockProblem KindProblem(mode_t mode) {
  if (S_ISDIR(mode)) {
    return LockProblem::kLockFileIsDirectory;
  }
  if (S_ISLNK(mode)) {
    return LockProblem::kLockFileIsLink;
  }
  if (S_ISFIFO(mode)) {
    return LockProblem::kLockFileIsPipe;
  }
  return LockProblem::kLockFileIsNoFile;
}

// Why the lock file at `path` could not be opened (or made) for writing,
// from the open's `error`.
LockProblem OpenProblem(const std::string& path, int error) {
  struct stat status {};
  const bool there = lstat(path.c_str(), &status) == 0;
  if (there && !S_ISREG(status.st_mode)) {
    return KindProblem(status.st_mode);
  }
  if (error == ENOSPC || error == EDQUOT) {
    return LockProblem::kDiskFull;
  }
  if (error == EACCES || error == EPERM || error == EROFS) {
    if (!there || error == EROFS) {
      return LockProblem::kDirectoryReadOnly;
    }
    return status.st_uid == geteuid() ? LockProblem::kLockFileReadOnly
                                      : LockProblem::kLockFileOthers;
  }
  if (error == ENOENT || error == ENOTDIR) {
    return LockProblem::kDirectoryGone;
  }
  return LockProblem::kOther;
}

// Takes a lock of `type` on the whole file without waiting; false when
// another process holds one that conflicts, or locks are not to be had.
bool LockWhole(int fd, short type) {
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  return fcntl(fd, F_SETLK, &lock) == 0;
}

// The process that made `entry` when it is one of the temporary files that
// Create makes: "." NAME "." PID "-" COUNT.
std::optional<pid_t> TemporaryOwner(std::string_view entry) {
  const std::size_t dot = entry.rfind('.');
  if (entry.empty() || entry.front() != '.' || dot == std::string_view::npos ||
      dot < 2) {
    return std::nullopt;
  }
  const std::string_view tail = entry.substr(dot + 1);
  const std::size_t dash = tail.find('-');
  if (dash == std::string_view::npos) {
    return std::nullopt;
  }
  const std::string_view pid = tail.substr(0, dash);
  const std::string_view count = tail.substr(dash + 1);
  const auto digits = [](std::string_view text) {
    return !text.empty() && text.size() <= 10 &&
           std::all_of(text.begin(), text.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
  };
  if (!digits(pid) || !digits(count)) {
    return std::nullopt;
  }
  long long value = 0;
  std::from_chars(pid.data(), pid.data() + pid.size(), value);
  if (value <= 0 || value > std::numeric_limits<pid_t>::max()) {
    return std::nullopt;
  }
  return static_cast<pid_t>(value);
}

// Whether the temporary file `name` was left by a save that can no longer
// finish: its process is gone from this machine, and no process holds the
// lock a save keeps while it writes (which a writer on another machine
// sharing the directory shows, whose process id means nothing here).
bool Stale(int directory, const std::string& name) {
  const std::optional<pid_t> owner = TemporaryOwner(name);
  if (!owner || kill(*owner, 0) == 0 || errno != ESRCH) {
    return false;
  }
  const int fd =
      openat(directory, name.c_str(),
             O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    return false;
  }
  struct stat status {};
  const bool stale = fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
                     LockWhole(fd, F_RDLCK);
  close(fd);
  return stale;
}

}  // namespace

DirectoryDisk::DirectoryDisk(std::string directory, Access access)
    : directory_(std::move(directory)), access_(access) {
  if (access_ == Access::kReadWrite) {
    RemoveStaleTemporaries();
  }
}

DirectoryDisk::~DirectoryDisk() {
  Abandon();
  Unlock();
}

void DirectoryDisk::RemoveStaleTemporaries() const {
  DIR* directory = opendir(directory_.c_str());
  // A directory that cannot be read is reported by the first use.
  if (directory == nullptr) {
    return;
  }
  std::vector<std::string> names;
  while (const dirent* entry = readdir(directory)) {
    if (TemporaryOwner(entry->d_name)) {
      names.emplace_back(entry->d_name);
    }
  }
  for (const std::string& name : names) {
    if (Stale(dirfd(directory), name)) {
      unlinkat(dirfd(directory), name.c_str(), 0);
    }
  }
  closedir(directory);
}

DiskResult DirectoryDisk::Find(std::string_view name,
                               std::string& found) const {
  DIR* directory = opendir(directory_.c_str());
  if (directory == nullptr) {
    return DiskResult::kFailed;
  }
  found.clear();
  for (;;) {
    errno = 0;
    const dirent* entry = readdir(directory);
    if (entry == nullptr) {
      break;
    }
    // Of several spellings always the same one, whichever is asked for, so
    // every reader and writer of a name deals with one file.
    const std::string_view entry_name = entry->d_name;
    if (SameFileName(entry_name, name) &&
        (found.empty() || entry_name < found)) {
      found = std::string(entry_name);
    }
  }
  const bool listed = errno == 0;
  closedir(directory);
  if (!listed) {
    return DiskResult::kFailed;
  }
  return found.empty() ? DiskResult::kNotFound : DiskResult::kOk;
}

DiskResult DirectoryDisk::Noted(DiskResult result,
                                std::string_view name,
                                int access) {
  sharing_problem_ = {};
  if (result == DiskResult::kFailed) {
    std::string file;
    if (!ValidName(name) || Locate(name, file) == DiskResult::kFailed) {
      file.clear();
    }
    sharing_problem_ = FindSharingProblem(directory_, file, access);
  }
  return result;
}

DiskResult DirectoryDisk::Read(std::string_view name, std::string& bytes) {
  return Noted(ReadFile(name, bytes), name, R_OK);
}

DiskResult DirectoryDisk::ReadFile(std::string_view name, std::string& bytes) {
  if (!ValidName(name)) {
    return DiskResult::kFailed;
  }
  std::string file;
  if (const DiskResult result = Locate(name, file); result != DiskResult::kOk) {
    return result;
  }
  // Without O_NONBLOCK a named pipe would hold the open until a writer came.
  // O_NOFOLLOW: a link put in the file's place since is not followed.
  const int fd = open(
      file.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    return errno == ENOENT ? DiskResult::kNotFound : DiskResult::kFailed;
  }
  DiskResult result = DiskResult::kOk;
  struct stat status {};
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    result = DiskResult::kFailed;
  } else if (static_cast<std::uintmax_t>(status.st_size) > kLargestFile) {
    result = DiskResult::kTooLarge;
  }
  std::string contents;
  char buffer[8192];
  // One byte past the bound shows a file that grew too large since fstat.
  while (result == DiskResult::kOk) {
    const std::size_t wanted =
        std::min(sizeof buffer, kLargestFile + 1 - contents.size());
    const ssize_t count = read(fd, buffer, wanted);
    if (count < 0 && errno == EINTR) {
      continue;
    }
    if (count <= 0) {
      if (count < 0) {
        result = DiskResult::kFailed;
      }
      break;
    }
    contents.append(buffer, static_cast<std::size_t>(count));
    if (contents.size() > kLargestFile) {
      result = DiskResult::kTooLarge;
    }
  }
  close(fd);
  if (result == DiskResult::kOk) {
    bytes = std::move(contents);
  }
  return result;
}

bool DirectoryDisk::Exists(std::string_view name) {
  if (!ValidName(name)) {
    return false;
  }
  std::string file;
  struct stat status {};
  return Locate(name, file) == DiskResult::kOk &&
         lstat(file.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

DiskResult DirectoryDisk::Locate(std::string_view name,
                                 std::string& file) const {
  std::string entry;
  const DiskResult looked_up = Find(name, entry);
  if (looked_up == DiskResult::kFailed) {
    return DiskResult::kFailed;
  }
  if (looked_up == DiskResult::kNotFound) {
    entry = std::string(name);
  }
  if (!FollowLinks(directory_ + "/" + entry, file)) {
    return DiskResult::kFailed;
  }
  return looked_up;
}

DiskResult DirectoryDisk::Create(std::string_view name) {
  return Noted(CreateFile(name), name, W_OK);
}

DiskResult DirectoryDisk::CreateFile(std::string_view name) {
  Abandon();
  if (access_ == Access::kReadOnly || !ValidName(name)) {
    return DiskResult::kFailed;
  }
  // A file that is there keeps its spelling. A link that may be followed
  // is written through: the file it names is replaced beside itself, so a
  // roster kept elsewhere stays the one in use.
  std::string target;
  if (Locate(name, target) == DiskResult::kFailed) {
    return DiskResult::kFailed;
  }
  const std::string base = target.substr(target.rfind('/') + 1);
  if (base.empty()) {
    return DiskResult::kFailed;
  }
  // Another user's file that this one may not write is never replaced:
  // the rename that a writable directory allows would take it from its
  // owner, with a new version of this user's that they may not read.
  if (OthersUnwritableFile(target)) {
    return DiskResult::kFailed;
  }
  target_directory_ = DirectoryOf(target);
  // The new version keeps the old one's mode and group; a new file has those
  // of a new file of its directory: the group's too in a shared one, else its
  // owner's alone, as the course directory is.
  NewFileMode mode = ModeForNewFile(target_directory_);
  struct stat status {};
  if (lstat(target.c_str(), &status) == 0 && S_ISREG(status.st_mode)) {
    mode = {status.st_mode & (S_IRWXU | S_IRWXG | S_IRWXO), status.st_gid};
  }
  fd_ = OpenTemporary(target_directory_, base, temporary_);
  if (fd_ < 0) {
    temporary_.clear();
    target_directory_.clear();
    return DiskResult::kFailed;
  }
  // Before the rename, so that the file is never seen with another mode.
  ApplyMode(fd_, mode);
  // Held until the file is closed, so that no other machine sharing the
  // directory takes it for one left by a crash; where locks are not to be
  // had, the save goes on without.
  LockWhole(fd_, F_WRLCK);
  target_ = std::move(target);
  length_ = 0;
  renamed_ = false;
  return DiskResult::kOk;
}

DiskResult DirectoryDisk::Write(std::string_view bytes) {
  sharing_problem_ = {};
  if (fd_ < 0 || renamed_) {
    return DiskResult::kFailed;
  }
  if (!WriteAt(fd_, bytes, length_)) {
    // All or nothing: the part that went is taken back.
    if (ftruncate(fd_, static_cast<off_t>(length_)) != 0) {
      Abandon();
    }
    return DiskResult::kFailed;
  }
  length_ += bytes.size();
  return DiskResult::kOk;
}

DiskResult DirectoryDisk::Close() {
  // The rename fails for the directory, whatever the file.
  return Noted(CloseFile(), {}, W_OK);
}

DiskResult DirectoryDisk::CloseFile() {
  if (fd_ < 0) {
    return DiskResult::kFailed;
  }
  if (!renamed_) {
    if (fsync(fd_) != 0 || rename(temporary_.c_str(), target_.c_str()) != 0) {
      return DiskResult::kFailed;
    }
    renamed_ = true;
  }
  if (!SyncDirectory(target_directory_)) {
    return DiskResult::kFailed;
  }
  close(fd_);
  fd_ = -1;
  temporary_.clear();
  target_.clear();
  target_directory_.clear();
  return DiskResult::kOk;
}

DiskResult DirectoryDisk::AppendLine(std::string_view name,
                                     std::string_view line) {
  return Noted(AppendToFile(name, line), name, R_OK | W_OK);
}

DiskResult DirectoryDisk::AppendToFile(std::string_view name,
                                       std::string_view line) {
  if (access_ == Access::kReadOnly || !ValidName(name)) {
    return DiskResult::kFailed;
  }
  std::string file;
  if (Locate(name, file) == DiskResult::kFailed) {
    return DiskResult::kFailed;
  }
  // O_NONBLOCK: a named pipe in the file's place fails at once rather than
  // waiting for a reader. O_NOFOLLOW: a link put in its place since is not
  // followed.
  bool made = false;
  const int fd = OpenOrMake(
      file, O_RDWR | O_APPEND | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC,
      S_IRUSR | S_IWUSR, made);
  if (fd < 0) {
    return DiskResult::kFailed;
  }
  if (made) {
    ApplyMode(fd, ModeForNewFile(DirectoryOf(file)));
  }
  const auto finish = [fd](DiskResult result) {
    close(fd);
    return result;
  };
  struct stat status {};
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    return finish(DiskResult::kFailed);
  }
  off_t end = status.st_size;
  bool line_start = true;
  if (!LineStartsAt(fd, end, line_start)) {
    return finish(DiskResult::kFailed);
  }
  // Twice at the most: a second copy has its own line end before it.
  for (;;) {
    // A last line that a crash cut short gets a line end first, so that
    // this line stays one of its own.
    const std::string bytes =
        (line_start ? std::string() : std::string("\r\n")) + std::string(line);
    const auto size = static_cast<std::size_t>(end);
    if (size > kLargestFile || bytes.size() > kLargestFile - size) {
      return finish(DiskResult::kTooLarge);
    }
    const ssize_t written = AppendBytes(fd, bytes);
    if (written != static_cast<ssize_t>(bytes.size())) {
      // The part that went stays: taking it back could also take a line
      // that another program appended after it meanwhile. Ended here, it is
      // a line of its own, which the reader's checksum refuses; where even
      // the line end does not fit, the next line gets one before it.
      if (written > 0) {
        AppendBytes(fd, "\r\n");
      }
      return finish(DiskResult::kFailed);
    }
    if (!line_start) {
      break;
    }
    // Another program's write cut short (its full disk, its file-size
    // limit) may have gone in between the look at the last byte and this
    // write, joining this line to it: then the line goes once more, on a
    // line of its own, and the joined copy fails the reader's checksum.
    end = lseek(fd, 0, SEEK_CUR);
    if (end < 0 ||
        !LineStartsAt(fd, end - static_cast<off_t>(bytes.size()), line_start)) {
      return finish(DiskResult::kFailed);
    }
    if (line_start) {
      break;
    }
  }
  if (fsync(fd) != 0) {
    return finish(DiskResult::kFailed);
  }
  if (made && !SyncDirectory(DirectoryOf(file))) {
    return finish(DiskResult::kFailed);
  }
  return finish(DiskResult::kOk);
}

LockResult DirectoryDisk::TryLock() {
  const LockResult result = TryLockFile();
  sharing_problem_ =
      result == LockResult::kFailed
          ? FindSharingProblem(directory_, directory_ + "/" + kLockFile,
                               R_OK | W_OK)
          : SharingProblem{};
  return result;
}

LockResult DirectoryDisk::TryLockFile() {
  if (access_ == Access::kReadOnly) {
    // The lock file would be made; a reader needs no lock.
    lock_problem_ = LockProblem::kDirectoryReadOnly;
    return LockResult::kFailed;
  }
  if (lock_fd_ >= 0) {
    return LockResult::kTaken;
  }
  // Made by whoever needs it first, and then never removed nor replaced, so
  // every program locks the same inode.
  const std::string path = directory_ + "/" + kLockFile;
  lock_problem_ = LockProblem::kNone;
  // O_NONBLOCK: a named pipe in its place neither waits for a reader nor
  // blocks the lock call.
  bool made = false;
  const int fd = OpenOrMake(
      path, O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC,
      S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH, made);
  if (fd < 0) {
    lock_problem_ = OpenProblem(path, errno);
    return LockResult::kFailed;
  }
  // Every member of a class locks it: whatever the umask, the group may
  // write it. Elsewhere it keeps the mode the umask gives, as it always had.
  if (made && GroupShared(directory_)) {
    ApplyMode(fd, ModeForNewFile(directory_));
  }
  struct stat status {};
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    lock_problem_ = KindProblem(status.st_mode);
    close(fd);
    return LockResult::kFailed;
  }
  if (LockWholeFile(fd) != 0) {
    const LockResult refused = LockRefused(errno);
    if (refused != LockResult::kTaken) {
      if (refused == LockResult::kFailed) {
        lock_problem_ = LockProblem::kLocksRefused;
      }
      close(fd);
      return refused;
    }
  }
  lock_fd_ = fd;
  return LockResult::kTaken;
}

int DirectoryDisk::LockWholeFile(int fd) {
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  // A lock of the open file rather than of the process, so that it goes
  // only with this descriptor; a kernel without such locks takes the
  // process's lock instead.
  const int locked = fcntl(fd, F_OFD_SETLK, &lock);
  if (locked != 0 && errno == EINVAL) {
    return fcntl(fd, F_SETLK, &lock);
  }
  return locked;
}

LockResult DirectoryDisk::LockRefused(int error) {
  switch (error) {
    case EAGAIN:
    case EACCES:
      return LockResult::kBusy;
    case ENOLCK:
    case EOPNOTSUPP:
    case ENOSYS:
      return LockResult::kTaken;
    default:
      return LockResult::kFailed;
  }
}

void DirectoryDisk::Unlock() {
  if (lock_fd_ < 0) {
    return;
  }
  // Closing the descriptor lets the lock go.
  close(lock_fd_);
  lock_fd_ = -1;
}

void DirectoryDisk::Abandon() {
  if (fd_ < 0) {
    return;
  }
  close(fd_);
  fd_ = -1;
  if (!renamed_) {
    unlink(temporary_.c_str());
  }
  temporary_.clear();
  target_.clear();
  target_directory_.clear();
}

namespace {

// Why `path` cannot serve as the course directory; empty when it can.
std::string DirectoryError(const std::string& path) {
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) {
    return errno == ENOENT ? "the course directory " + path + " does not exist"
                           : "cannot use the course directory " + path + ": " +
                                 std::strerror(errno);
  }
  if (!S_ISDIR(status.st_mode)) {
    return "the course directory " + path + " is not a directory";
  }
  return {};
}

// mkdir -p; new directories are private to the user, as the XDG base
// directories are, but for one made in a shared directory: that one is
// shared by its group too.
std::string MakeDirectories(const std::string& path) {
  for (std::size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
    const std::string prefix =
        end == std::string::npos ? path : path.substr(0, end);
    if (prefix.empty()) {
      continue;
    }
    if (mkdir(prefix.c_str(), S_IRWXU) == 0) {
      const int made =
          open(prefix.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
      if (made >= 0) {
        ApplyMode(made, ModeForNewDirectory(DirectoryOf(prefix)));
        close(made);
      }
    } else if (errno != EEXIST) {
      return "cannot make the course directory " + path + ": " +
             std::strerror(errno);
    }
    if (end == std::string::npos) {
      break;
    }
  }
  return DirectoryError(path);
}

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

}  // namespace

std::string CourseDirectoryPath(std::optional<std::string_view> option,
                                std::string_view class_directory,
                                std::string_view data_home,
                                std::string_view home) {
  if (option) {
    return std::string(*option);
  }
  if (!class_directory.empty()) {
    return std::string(class_directory);
  }
  // A relative XDG_DATA_HOME is to be ignored.
  if (!data_home.empty() && data_home[0] == '/') {
    return std::string(data_home) + "/quillowick";
  }
  if (!home.empty()) {
    return std::string(home) + "/.local/share/quillowick";
  }
  return {};
}

CourseDirectory ResolveCourseDirectory(std::optional<std::string_view> option,
                                       DirectoryUse use) {
  CourseDirectory result;
  result.path =
      CourseDirectoryPath(option, Variable("QUILLOWICK_DIR"),
                          Variable("XDG_DATA_HOME"), Variable("HOME"));
  if (result.path.empty()) {
    result.error =
        option ? "--dir needs a directory"
               : "none of QUILLOWICK_DIR, XDG_DATA_HOME and HOME is set: name "
                 "the course directory with --dir DIR";
    return result;
  }
  result.error = use == DirectoryUse::kMadeWhenMissing
                     ? MakeDirectories(result.path)
                     : DirectoryError(result.path);
  return result;
}

namespace {

// `path` with every link and "." or ".." resolved; empty when it cannot be.
std::string RealPath(const std::string& path) {
  char* real = realpath(path.c_str(), nullptr);
  if (real == nullptr) {
    return {};
  }
  std::string resolved = real;
  std::free(real);
  return resolved;
}

}  // namespace

bool NamesCourseFile(const std::string& path, const std::string& directory) {
  const std::string course = RealPath(directory);
  const std::string parent = RealPath(DirectoryOf(path));
  if (course.empty() || parent.empty()) {
    return false;
  }
  if (parent == course || course == "/" || parent.starts_with(course + "/")) {
    return true;
  }
  // A link to a course file, or another name (a hard link) of one.
  struct stat file {};
  if (stat(path.c_str(), &file) != 0) {
    return false;
  }
  // A link to a file in one of its subdirectories.
  const std::string real = RealPath(path);
  if (real.starts_with(course + "/")) {
    return true;
  }
  DIR* listing = opendir(course.c_str());
  if (listing == nullptr) {
    return false;
  }
  bool found = false;
  while (const dirent* entry = readdir(listing)) {
    struct stat status {};
    if (fstatat(dirfd(listing), entry->d_name, &status, 0) == 0 &&
        status.st_dev == file.st_dev && status.st_ino == file.st_ino) {
      found = true;
      break;
    }
  }
  closedir(listing);
  return found;
}

namespace {

// The file that `path` names when its links are followed as the course
// directory follows them: a link of this user's or root's to a regular file
// leads to that file (/dev/stdout to the file the output goes to); any
// other link is where the path ends, to be replaced or refused itself.
std::string FollowedLinks(const std::string& path) {
  std::string file = path;
  // As many links as the system follows in one path.
  for (int hop = 0; hop < 40; ++hop) {
    struct stat link {};
    struct stat named {};
    if (lstat(file.c_str(), &link) != 0 || !S_ISLNK(link.st_mode) ||
        (link.st_uid != geteuid() && link.st_uid != 0) ||
        stat(file.c_str(), &named) != 0 || !S_ISREG(named.st_mode)) {
      break;
    }
    std::vector<char> target(PATH_MAX + 1);
    const ssize_t length = readlink(file.c_str(), target.data(), PATH_MAX);
    if (length <= 0) {
      break;
    }
    const std::string to(target.data(), static_cast<std::size_t>(length));
    file = to.front() == '/' ? to : DirectoryOf(file) + "/" + to;
  }
  return file;
}

}  // namespace

std::string ReplaceFile(const std::string& named_path, std::string_view bytes) {
  const std::string path = FollowedLinks(named_path);
  const std::string directory = DirectoryOf(path);
  const std::string base = path.substr(path.rfind('/') + 1);
  if (base.empty() || base == "." || base == "..") {
    return "not a file name";
  }
  // Only a regular file, or a link to one or to nothing, is replaced: a
  // device, a pipe or a directory in the file's place (or named by the
  // link, as /dev/stdout names the terminal) is no file to put a page in.
  struct stat status {};
  struct stat named {};
  mode_t mode = 0;
  if (lstat(path.c_str(), &status) == 0) {
    const bool link = S_ISLNK(status.st_mode);
    if (S_ISDIR(status.st_mode) ||
        (link && stat(path.c_str(), &named) == 0 && S_ISDIR(named.st_mode))) {
      return std::strerror(EISDIR);
    }
    if ((!link && !S_ISREG(status.st_mode)) ||
        (link && stat(path.c_str(), &named) == 0 && !S_ISREG(named.st_mode))) {
      return "not a regular file";
    }
    // An old file keeps its permissions.
    if (!link) {
      mode = status.st_mode & (S_IRWXU | S_IRWXG | S_IRWXO);
    }
  }
  // A new file gets those the user's umask gives any new file.
  if (mode == 0) {
    const mode_t mask = umask(0);
    umask(mask);
    mode = static_cast<mode_t>(0666 & ~mask);
  }
  std::string temporary;
  const int fd = OpenTemporary(directory, base, temporary);
  if (fd < 0) {
    return std::strerror(errno);
  }
  const auto fail = [&](int error) {
    close(fd);
    unlink(temporary.c_str());
    return std::string(std::strerror(error));
  };
  if (!WriteAt(fd, bytes, 0)) {
    return fail(errno != 0 ? errno : ENOSPC);
  }
  // A file system without modes refuses this; the file is written anyway.
  fchmod(fd, mode);
  // The rename replaces a link left at `path` itself, never the file it
  // names.
  if (fsync(fd) != 0 || rename(temporary.c_str(), path.c_str()) != 0) {
    return fail(errno);
  }
  close(fd);
  if (!SyncDirectory(directory)) {
    return std::strerror(errno);
  }
  return {};
}

}  // namespace qw
