#include "platform/terminal/terminfo_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>

namespace qw {

namespace {

// The two magic numbers: 0432 for 16-bit numbers, 01036 for 32-bit ones.
constexpr int kLegacyMagic = 0432;
constexpr int kExtendedNumbersMagic = 01036;
// Six short integers: the magic number, then the sizes of the sections.
constexpr std::size_t kHeaderSize = 12;

// Where the Debian terminfo library looks after the environment's
// directories (`infocmp -D`), and what an empty one in TERMINFO_DIRS means.
constexpr const char* kSystemDirectories[] = {"/etc/terminfo", "/lib/terminfo",
                                              "/usr/share/terminfo"};
constexpr const char* kSystemDirectory = "/etc/terminfo";

int LittleEndianShort(std::string_view bytes, std::size_t at) {
  const auto low = static_cast<unsigned char>(bytes[at]);
  const auto high = static_cast<unsigned char>(bytes[at + 1]);
  return static_cast<std::int16_t>(low | (high << 8));
}

// Up to TerminfoEntry::kLargest bytes of a regular file; nullopt for
// anything else. Opened without blocking, so that a FIFO named like an
// entry cannot hold the start.
std::optional<std::string> ReadEntryFile(const std::string& path) {
  const int file =
      open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (file < 0) {
    return std::nullopt;
  }
  struct stat status {};
  std::optional<std::string> bytes;
  if (fstat(file, &status) == 0 && S_ISREG(status.st_mode)) {
    // As large as the file is, so that a start touches no more memory
    // than the entry takes (a few kB).
    bytes.emplace(std::min(static_cast<std::size_t>(status.st_size),
                           TerminfoEntry::kLargest),
                  '\0');
    std::size_t filled = 0;
    while (filled < bytes->size()) {
      const ssize_t got =
          read(file, bytes->data() + filled, bytes->size() - filled);
      if (got < 0 && errno == EINTR) {
        continue;
      }
      if (got <= 0) {
        break;
      }
      filled += static_cast<std::size_t>(got);
    }
    bytes->resize(filled);
  }
  close(file);
  return bytes;
}

}  // namespace

std::optional<TerminfoEntry> TerminfoEntry::Parse(std::string_view bytes) {
  if (bytes.size() < kHeaderSize) {
    return std::nullopt;
  }
  const int magic = LittleEndianShort(bytes, 0);
  if (magic != kLegacyMagic && magic != kExtendedNumbersMagic) {
    return std::nullopt;
  }
  const int names_size = LittleEndianShort(bytes, 2);
  const int flag_count = LittleEndianShort(bytes, 4);
  const int number_count = LittleEndianShort(bytes, 6);
  const int string_count = LittleEndianShort(bytes, 8);
  const int table_size = LittleEndianShort(bytes, 10);
  if (names_size < 0 || flag_count < 0 || number_count < 0 ||
      string_count < 0 || table_size < 0) {
    return std::nullopt;
  }
  TerminfoEntry entry(bytes);
  entry.number_size_ = magic == kExtendedNumbersMagic ? 4 : 2;
  entry.flags_ = kHeaderSize + static_cast<std::size_t>(names_size);
  entry.flag_count_ = flag_count;
  // The numbers begin on an even byte: a NUL pads the flags where needed.
  entry.numbers_ = entry.flags_ + static_cast<std::size_t>(flag_count);
  entry.numbers_ += entry.numbers_ % 2;
  entry.number_count_ = number_count;
  entry.strings_ = entry.numbers_ +
                   static_cast<std::size_t>(number_count) * entry.number_size_;
  entry.string_count_ = string_count;
  entry.table_ = entry.strings_ + static_cast<std::size_t>(string_count) * 2;
  entry.table_size_ = static_cast<std::size_t>(table_size);
  // The header's sizes are at most 32767 each, so these sums cannot wrap.
  const std::size_t end = entry.table_ + entry.table_size_;
  if (end > bytes.size()) {
    return std::nullopt;
  }
  // What follows (the extended capabilities) is not read.
  entry.bytes_.resize(end);
  return entry;
}

int TerminfoEntry::Short(std::size_t at) const {
  return LittleEndianShort(bytes_, at);
}

bool TerminfoEntry::Flag(int index) const {
  // A cancelled flag is stored as -2, an absent one as 0.
  return index >= 0 && index < flag_count_ &&
         bytes_[flags_ + static_cast<std::size_t>(index)] == 1;
}

std::optional<int> TerminfoEntry::Number(int index) const {
  if (index < 0 || index >= number_count_) {
    return std::nullopt;
  }
  const std::size_t at =
      numbers_ + static_cast<std::size_t>(index) * number_size_;
  int value = 0;
  if (number_size_ == 4) {
    const auto high =
        static_cast<std::uint32_t>(static_cast<std::uint16_t>(Short(at + 2)));
    const auto low =
        static_cast<std::uint32_t>(static_cast<std::uint16_t>(Short(at)));
    value = static_cast<std::int32_t>((high << 16) | low);
  } else {
    value = Short(at);
  }
  // -1 is absent, -2 cancelled; no other negative value is valid.
  if (value < 0) {
    return std::nullopt;
  }
  return value;
}

std::optional<std::string> TerminfoEntry::String(int index) const {
  if (index < 0 || index >= string_count_) {
    return std::nullopt;
  }
  // -1 is absent, -2 cancelled; no other negative offset is valid.
  const int offset = Short(strings_ + static_cast<std::size_t>(index) * 2);
  if (offset < 0 || static_cast<std::size_t>(offset) >= table_size_) {
    return std::nullopt;
  }
  const std::string_view table =
      std::string_view(bytes_).substr(table_, table_size_);
  const std::size_t end = table.find('\0', static_cast<std::size_t>(offset));
  if (end == std::string_view::npos) {
    return std::nullopt;
  }
  return std::string(table.substr(static_cast<std::size_t>(offset),
                                  end - static_cast<std::size_t>(offset)));
}

std::vector<std::string> TerminfoDirectories(const char* terminfo,
                                             const char* home,
                                             const char* terminfo_dirs) {
  std::vector<std::string> directories;
  // Unlike what terminfo(5) says, the library goes on past TERMINFO to the
  // other directories (`infocmp -D`); the program has always done so.
  if (terminfo != nullptr && *terminfo != '\0') {
    directories.emplace_back(terminfo);
  }
  if (home != nullptr && *home != '\0') {
    directories.push_back(std::string(home) + "/.terminfo");
  }
  if (terminfo_dirs != nullptr && *terminfo_dirs != '\0') {
    std::string_view rest(terminfo_dirs);
    for (;;) {
      const std::size_t colon = rest.find(':');
      const std::string_view directory = rest.substr(0, colon);
      directories.emplace_back(directory.empty() ? kSystemDirectory
                                                 : directory);
      if (colon == std::string_view::npos) {
        break;
      }
      rest.remove_prefix(colon + 1);
    }
  }
  for (const char* directory : kSystemDirectories) {
    directories.emplace_back(directory);
  }
  return directories;
}

std::optional<TerminfoEntry> FindTerminfoEntry(
    std::string_view name,
    const std::vector<std::string>& directories) {
  if (name.empty() || name == "." || name == ".." ||
      name.find_first_of(std::string_view("/\0", 2)) !=
          std::string_view::npos) {
    return std::nullopt;
  }
  char hex[3];
  std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(name[0]));
  const std::string leaf(name);
  for (const std::string& directory : directories) {
    // The usual tree has the first character; some systems its hex digits.
    for (const std::string& subdirectory :
         {std::string(1, name[0]), std::string(hex)}) {
      const std::optional<std::string> bytes =
          ReadEntryFile(directory + "/" + subdirectory + "/" + leaf);
      if (!bytes) {
        continue;
      }
      // A file that is no entry is passed over, as the library does.
      std::optional<TerminfoEntry> entry = TerminfoEntry::Parse(*bytes);
      if (entry) {
        return entry;
      }
    }
  }
  return std::nullopt;
}

}  // namespace qw
