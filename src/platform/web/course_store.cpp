/*
 * Presents a FileStore as the disk of course files, and moves the whole set out and in as a tar
 * archive. StoreDisk looks names up by SameFileName and then uses the spelling already kept; a
 * file being written gathers in memory from Create through Write, and reaches the store in Close.
 * PackCourse and LoadCourse share the block size, the checksum and the rule for names. Loading
 * checks the whole archive before its one call that changes the store.
 */
#include "platform/web/course_store.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

namespace qw {
namespace {

constexpr std::size_t kBlock = 512;
// More files than any course directory holds: an archive with more is not
// one.
constexpr std::size_t kMostFiles = 256;

// A field of a tar header: octal digits, ended by a NUL or a blank.
std::optional<std::size_t> Octal(std::string_view field) {
  // Blanks and NULs before the first digit are skipped, the first one after a digit ends the
  // number, and a field without digits is no number: "0000644" gives 420.
  std::size_t value = 0;
  bool any = false;
  for (const char c : field) {
    if (c == '\0' || c == ' ') {
      if (any) {
        break;
      }
      continue;
    }
    // The bound is tested before multiplying, so a long row of digits is refused rather than
    // growing on.
    if (c < '0' || c > '7' || value > (kLargestFile << 3)) {
      return std::nullopt;
    }
    value = value * 8 + static_cast<std::size_t>(c - '0');
    any = true;
  }
  return any ? std::optional<std::size_t>(value) : std::nullopt;
}

// Fills from the right with leading zeros: 1000 in a width of 12 becomes "00000001750" and the
// NUL.
void PutOctal(std::string& header,
              std::size_t offset,
              std::size_t width,
              std::size_t value) {
  // width - 1 digits and a NUL.
  for (std::size_t i = width - 1; i-- > 0;) {
    header[offset + i] = static_cast<char>('0' + (value & 7));
    value >>= 3;
  }
  header[offset + width - 1] = '\0';
}

std::size_t Checksum(std::string_view header) {
  std::size_t sum = 0;
  for (std::size_t i = 0; i < kBlock; ++i) {
    // The checksum's own field counts as blanks.
    const bool in_field = i >= 148 && i < 156;
    sum += in_field ? ' ' : static_cast<unsigned char>(header[i]);
  }
  return sum;
}

// A name a course file may have: printable ASCII without a path, not a
// hidden file (the terminal's lock file, say).
bool PlainName(std::string_view name) {
  // 100 bytes is the width of the header's name field; a name that long fills it with no NUL.
  return !name.empty() && name.size() <= 100 && name.front() != '.' &&
         std::all_of(name.begin(), name.end(), [](char c) {
           return c > ' ' && c < 127 && c != '/' && c != '\\';
         });
}

std::string Padded(std::string bytes) {
  // Rounds up to whole blocks: 513 bytes become 1024, while 512 and 0 stay as they are.
  bytes.resize((bytes.size() + kBlock - 1) / kBlock * kBlock, '\0');
  return bytes;
}

}  // namespace

std::optional<std::string> StoreDisk::Spelling(std::string_view name) {
  for (std::string& kept : store_.Names()) {
    // Writing under another spelling thus replaces the kept file instead of adding a second one.
    if (SameFileName(kept, name)) {
      return std::move(kept);
    }
  }
  return std::nullopt;
}

DiskResult StoreDisk::Read(std::string_view name, std::string& bytes) {
  const std::optional<std::string> kept = Spelling(name);
  if (!kept) {
    return DiskResult::kNotFound;
  }
  std::optional<std::string> file = store_.Get(*kept);
  // A name that is listed but gives no bytes is a failure, not a missing file.
  if (!file) {
    return DiskResult::kFailed;
  }
  if (file->size() > kLargestFile) {
    return DiskResult::kTooLarge;
  }
  bytes = std::move(*file);
  return DiskResult::kOk;
}

bool StoreDisk::Exists(std::string_view name) {
  return Spelling(name).has_value();
}

DiskResult StoreDisk::Create(std::string_view name) {
  // The store is untouched until Close, so the old contents can still be read meanwhile.
  writing_ = Spelling(name).value_or(std::string(name));
  written_.clear();
  return DiskResult::kOk;
}

DiskResult StoreDisk::Write(std::string_view bytes) {
  // The limit holds for all the bytes since Create together; a refused piece adds nothing.
  if (!writing_ || written_.size() + bytes.size() > kLargestFile) {
    return DiskResult::kFailed;
  }
  written_ += bytes;
  return DiskResult::kOk;
}

DiskResult StoreDisk::Close() {
  // When the store refuses, the name and bytes are kept, so Close can be tried again.
  if (!writing_ || !store_.Put(*writing_, written_)) {
    return DiskResult::kFailed;
  }
  writing_.reset();
  written_.clear();
  return DiskResult::kOk;
}

// Reads the whole file, extends it in memory and puts it back; a missing file starts empty. The
// line is stored as given, without an ending added.
DiskResult StoreDisk::AppendLine(std::string_view name, std::string_view line) {
  const std::optional<std::string> kept = Spelling(name);
  std::string file;
  if (kept) {
    std::optional<std::string> old = store_.Get(*kept);
    if (!old) {
      return DiskResult::kFailed;
    }
    file = std::move(*old);
  }
  // A file loaded from elsewhere may end in a line cut short.
  if (!file.empty() && file.back() != '\n') {
    file += "\r\n";
  }
  if (file.size() + line.size() > kLargestFile) {
    return DiskResult::kTooLarge;
  }
  file += line;
  return store_.Put(kept.value_or(std::string(name)), file)
             ? DiskResult::kOk
             : DiskResult::kFailed;
}

std::string PackCourse(FileStore& store) {
  std::vector<std::string> names = store.Names();
  // Sorted names and a fixed time make the same files give the same archive.
  std::sort(names.begin(), names.end());
  std::string archive;
  for (const std::string& name : names) {
    const std::optional<std::string> bytes = store.Get(name);
    if (!bytes || !PlainName(name)) {
      continue;
    }
    std::string header(kBlock, '\0');
    std::copy(name.begin(), name.end(), header.begin());
    PutOctal(header, 100, 8, 0600);  // mode
    PutOctal(header, 108, 8, 0);     // owner
    PutOctal(header, 116, 8, 0);     // group
    PutOctal(header, 124, 12, bytes->size());
    PutOctal(header, 136, 12, 0);  // modification time
    header[156] = '0';             // a regular file
    // The length is given because the text holds a NUL, and the literal is split so that the zeros
    // after it are not read as part of the escape.
    header.replace(257, 8,
                   std::string_view("ustar\0"
                                    "00",
                                    8));
    // Last, because it sums the other fields. The sum is at most 512 * 255 = 130560, which fits
    // the six digits.
    PutOctal(header, 148, 7, Checksum(header));
    header[155] = ' ';
    archive += header;
    archive += Padded(*bytes);
  }
  // Two zero blocks end the archive.
  archive.append(2 * kBlock, '\0');
  return archive;
}

std::string LoadCourse(std::string_view archive, FileStore& store) {
  std::vector<std::pair<std::string, std::string>> files;
  std::size_t at = 0;
  for (;;) {
    // `at` never passes the archive's end, so the subtraction cannot wrap. An archive that stops
    // without a zero block ends here too.
    if (archive.size() - at < kBlock) {
      return "the file is cut short: it is no whole course archive";
    }
    const std::string_view header = archive.substr(at, kBlock);
    at += kBlock;
    // One zero block is enough to end the reading; what follows it is ignored.
    if (std::all_of(header.begin(), header.end(),
                    [](char c) { return c == '\0'; })) {
      break;
    }
    const std::optional<std::size_t> sum = Octal(header.substr(148, 8));
    const std::optional<std::size_t> size = Octal(header.substr(124, 12));
    if (!sum || *sum != Checksum(header) || !size) {
      return "the file is no course archive (a tar file of the course "
             "directory)";
    }
    std::string_view name = header.substr(0, 100);
    name = name.substr(0, name.find('\0'));
    if (name.starts_with("./")) {
      name.remove_prefix(2);
    }
    const char type = header[156];
    // Compared with what is left before the size is rounded up, so that the rounding cannot
    // overflow.
    if (*size > archive.size() - at) {
      return "the file is cut short: it is no whole course archive";
    }
    const std::string_view bytes = archive.substr(at, *size);
    // The padding to a whole block may be cut off: the next header's read
    // then finds the archive cut short.
    at += std::min((*size + kBlock - 1) / kBlock * kBlock, archive.size() - at);
    // "./" has become empty by now. A directory of another name is refused by the next check.
    if (type == '5' && (name.empty() || name == ".")) {
      continue;  // the directory itself
    }
    // Older tar files mark a plain file with a NUL.
    if (type != '0' && type != '\0') {
      return "the archive holds something other than plain files";
    }
    if (!PlainName(name)) {
      return "the archive holds a file whose name no course file has";
    }
    if (*size > kLargestFile) {
      return "the archive holds a file larger than any course file";
    }
    // Tested before adding: the 256th file is taken, the 257th refused.
    if (files.size() == kMostFiles) {
      return "the archive holds more files than a course directory";
    }
    for (const auto& file : files) {
      // The same comparison as in StoreDisk::Spelling, which would find only the first of two such
      // names.
      if (SameFileName(file.first, name)) {
        return "the archive holds a file twice";
      }
    }
    files.emplace_back(std::string(name), std::string(bytes));
  }
  if (!store.ReplaceAll(files)) {
    return "the browser's storage has no room for the course's files: the "
           "course kept is as it was";
  }
  return {};
}

}  // namespace qw
