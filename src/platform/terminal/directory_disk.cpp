#include "platform/terminal/directory_disk.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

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

}  // namespace

DirectoryDisk::DirectoryDisk(std::string directory)
    : directory_(std::move(directory)) {}

DirectoryDisk::~DirectoryDisk() {
  Abandon();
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
    const std::string_view entry_name = entry->d_name;
    if (entry_name == name) {
      found = std::string(entry_name);
      break;
    }
    // Of several spellings, always the same one.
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

DiskResult DirectoryDisk::Read(std::string_view name, std::string& bytes) {
  if (!ValidName(name)) {
    return DiskResult::kFailed;
  }
  std::string found;
  if (const DiskResult result = Find(name, found); result != DiskResult::kOk) {
    return result;
  }
  const int fd = open((directory_ + "/" + found).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    return errno == ENOENT ? DiskResult::kNotFound : DiskResult::kFailed;
  }
  std::string contents;
  struct stat status {};
  bool ok = fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
  char buffer[8192];
  while (ok) {
    const ssize_t count = read(fd, buffer, sizeof buffer);
    if (count < 0 && errno == EINTR) {
      continue;
    }
    if (count <= 0) {
      ok = count == 0;
      break;
    }
    contents.append(buffer, static_cast<std::size_t>(count));
  }
  close(fd);
  if (!ok) {
    return DiskResult::kFailed;
  }
  bytes = std::move(contents);
  return DiskResult::kOk;
}

bool DirectoryDisk::Exists(std::string_view name) {
  if (!ValidName(name)) {
    return false;
  }
  std::string found;
  struct stat status {};
  return Find(name, found) == DiskResult::kOk &&
         stat((directory_ + "/" + found).c_str(), &status) == 0 &&
         S_ISREG(status.st_mode);
}

DiskResult DirectoryDisk::Create(std::string_view name) {
  Abandon();
  if (!ValidName(name)) {
    return DiskResult::kFailed;
  }
  // A file that is there keeps its spelling.
  const DiskResult looked_up = Find(name, target_);
  if (looked_up == DiskResult::kFailed) {
    return DiskResult::kFailed;
  }
  if (looked_up == DiskResult::kNotFound) {
    target_ = std::string(name);
  }
  static unsigned counter = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary_ = "." + target_ + "." + std::to_string(getpid()) + "-" +
                 std::to_string(counter++);
    fd_ = open((directory_ + "/" + temporary_).c_str(),
               O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd_ >= 0 || errno != EEXIST) {
      break;
    }
  }
  if (fd_ < 0) {
    temporary_.clear();
    target_.clear();
    return DiskResult::kFailed;
  }
  length_ = 0;
  renamed_ = false;
  return DiskResult::kOk;
}

DiskResult DirectoryDisk::Write(std::string_view bytes) {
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
  if (fd_ < 0) {
    return DiskResult::kFailed;
  }
  if (!renamed_) {
    if (fsync(fd_) != 0 || rename((directory_ + "/" + temporary_).c_str(),
                                  (directory_ + "/" + target_).c_str()) != 0) {
      return DiskResult::kFailed;
    }
    renamed_ = true;
  }
  // The rename itself is on the disk only when the directory is.
  const int directory =
      open(directory_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (directory < 0) {
    return DiskResult::kFailed;
  }
  const bool synced = fsync(directory) == 0;
  close(directory);
  if (!synced) {
    return DiskResult::kFailed;
  }
  close(fd_);
  fd_ = -1;
  temporary_.clear();
  target_.clear();
  return DiskResult::kOk;
}

void DirectoryDisk::Abandon() {
  if (fd_ < 0) {
    return;
  }
  close(fd_);
  fd_ = -1;
  if (!renamed_) {
    unlink((directory_ + "/" + temporary_).c_str());
  }
  temporary_.clear();
  target_.clear();
}

namespace {

// mkdir -p; new directories are private to the user, as the XDG base
// directories are.
std::string MakeDirectories(const std::string& path) {
  for (std::size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
    const std::string prefix =
        end == std::string::npos ? path : path.substr(0, end);
    if (!prefix.empty() && mkdir(prefix.c_str(), 0700) != 0 &&
        errno != EEXIST) {
      return "cannot make the course directory " + path + ": " +
             std::strerror(errno);
    }
    if (end == std::string::npos) {
      break;
    }
  }
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) {
    return "cannot use the course directory " + path + ": " +
           std::strerror(errno);
  }
  if (!S_ISDIR(status.st_mode)) {
    return "the course directory " + path + " is not a directory";
  }
  return {};
}

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

}  // namespace

std::string CourseDirectoryPath(std::optional<std::string_view> option,
                                std::string_view data_home,
                                std::string_view home) {
  if (option) {
    return std::string(*option);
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

CourseDirectory ResolveCourseDirectory(std::optional<std::string_view> option) {
  CourseDirectory result;
  result.path =
      CourseDirectoryPath(option, Variable("XDG_DATA_HOME"), Variable("HOME"));
  if (result.path.empty()) {
    result.error =
        option ? "--dir needs a directory"
               : "neither XDG_DATA_HOME nor HOME is set: name the course "
                 "directory with --dir DIR";
    return result;
  }
  result.error = MakeDirectories(result.path);
  return result;
}

}  // namespace qw
