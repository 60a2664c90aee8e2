#pragma once

#include <string_view>

#include "platform/machine.h"

namespace qw::kit {

// How long a program waits for the course directory's lock before it says
// so: another terminal holds it only while it reads and replaces one file.
constexpr double kLockWait = 3;

// The course directory's advisory lock, for a read, change and write of a
// file that several terminals share; let go when the object goes.
class DirectoryLock {
 public:
  explicit DirectoryLock(Machine& machine) : machine_(machine) {}
  ~DirectoryLock() { Release(); }
  DirectoryLock(const DirectoryLock&) = delete;
  DirectoryLock& operator=(const DirectoryLock&) = delete;

  // Tries for the lock every tenth of a second, sleeping between tries, for
  // up to kLockWait seconds; true once it is held. A lock that cannot be had
  // at all (a read-only directory) is false at once.
  bool Take();
  // Take, behind the disk error page headed by `failure`: each time the lock
  // is not had, the page, and after a key another try, until it is held.
  void TakeUntilDone(std::string_view failure, std::string_view drive_line);
  void Release();

 private:
  Machine& machine_;
  bool held_ = false;
};

}  // namespace qw::kit
