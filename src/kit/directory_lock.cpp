#include "kit/directory_lock.h"

#include "kit/disk_errors.h"

namespace qw::kit {
namespace {

constexpr double kLockRetry = 0.1;

}  // namespace

bool DirectoryLock::Take() {
  if (held_) {
    return true;
  }
  const double give_up = machine_.clock.Now() + kLockWait;
  for (;;) {
    const LockResult result = machine_.disk.TryLock();
    if (result == LockResult::kTaken) {
      held_ = true;
      return true;
    }
    if (result == LockResult::kFailed || machine_.clock.Now() >= give_up) {
      return false;
    }
    machine_.clock.Pause(kLockRetry);
  }
}

void DirectoryLock::TakeUntilDone(std::string_view failure,
                                  std::string_view drive_line) {
  while (!Take()) {
    ShowDiskError(machine_, failure, drive_line);
  }
}

void DirectoryLock::Release() {
  if (held_) {
    machine_.disk.Unlock();
    held_ = false;
  }
}

}  // namespace qw::kit
