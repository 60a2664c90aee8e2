#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/disk.h"

namespace qw {

// Where the browser keeps the course directory's files: each file whole,
// under its name, as one string of bytes. Every call is done when it
// returns, so a file put is kept even if the tab is closed at once.
class FileStore {
 public:
  virtual ~FileStore() = default;
  // The names of the files kept, as they were put.
  virtual std::vector<std::string> Names() = 0;
  // The file's bytes, or nothing when there is no such file or the store
  // cannot be read.
  virtual std::optional<std::string> Get(const std::string& name) = 0;
  // Keeps `bytes` as the whole of `name` in one step; false, with the old
  // file kept, when the browser refuses (its storage full or forbidden).
  virtual bool Put(const std::string& name, std::string_view bytes) = 0;
  virtual void Remove(const std::string& name) = 0;
  // Keeps `files` (name, bytes) in place of every file kept, in one step:
  // false, with the old files kept, when the browser refuses.
  virtual bool ReplaceAll(
      const std::vector<std::pair<std::string, std::string>>& files) = 0;
};

// The course directory over a file store, with the disk's rules: names
// matched without regard to case, a file replaced whole when it is closed
// (so a failure leaves the old one), every failure returned as an error.
// One page holds the course at a time, so the directory's lock is always
// had.
class StoreDisk : public Disk {
 public:
  explicit StoreDisk(FileStore& store) : store_(store) {}

  DiskResult Read(std::string_view name, std::string& bytes) override;
  bool Exists(std::string_view name) override;
  DiskResult Create(std::string_view name) override;
  DiskResult Write(std::string_view bytes) override;
  DiskResult Close() override;
  DiskResult AppendLine(std::string_view name, std::string_view line) override;
  LockResult TryLock() override { return LockResult::kTaken; }
  void Unlock() override {}
  LockProblem LastLockProblem() const override { return LockProblem::kNone; }

 private:
  // The name `name` is kept under, in the spelling already there.
  std::optional<std::string> Spelling(std::string_view name);

  FileStore& store_;
  std::optional<std::string> writing_;  // the file being created
  std::string written_;
};

// The course directory as one file to download: a tar archive (POSIX ustar)
// of every file kept, which `tar -xf` unpacks into a course directory of the
// terminal's.
std::string PackCourse(FileStore& store);

// Puts the files of a tar archive in the store in place of all it held, or
// none of them. Only a whole, sound archive of plain files with plain names,
// each at most kLargestFile, is taken: anything else changes nothing and
// returns why, in words for the page. The files' contents are the programs' to
// judge, by the readers they use on any course directory. Returns an empty
// string when the course was loaded.
std::string LoadCourse(std::string_view archive, FileStore& store);

}  // namespace qw
