#pragma once

#include <string>
#include <string_view>

#include "platform/machine.h"

namespace qw::kit {

// How long a program waits for the course directory's lock before it says
// so: another terminal holds it only while it reads and replaces one file.
constexpr double kLockWait = 3;

// The first line of the error page for a lock that cannot be had at all:
// "The course directory cannot be locked: " and why.
std::string CannotLockText(LockProblem problem);

// The course directory's advisory lock, for a read, change and write of a
// file that several terminals share; let go when the object goes.
class DirectoryLock {
 public:
  explicit DirectoryLock(Machine& machine) : machine_(machine) {}
  ~DirectoryLock() { Release(); }
  DirectoryLock(const DirectoryLock&) = delete;
  DirectoryLock& operator=(const DirectoryLock&) = delete;

  // Tries for the lock every tenth of a second, sleeping between tries, for
  // up to kLockWait seconds: kTaken once it is held, kBusy when another
  // terminal held it all that time. A lock that cannot be had at all (a
  // read-only directory) is kFailed at once; Problem() then says why.
  LockResult Take();
  LockProblem Problem() const { return machine_.disk.LastLockProblem(); }
  void Release();

 private:
  Machine& machine_;
  bool held_ = false;
};

}  // namespace qw::kit
