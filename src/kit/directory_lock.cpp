#include "kit/directory_lock.h"

#include "kit/disk_errors.h"

namespace qw::kit {
namespace {

constexpr double kLockRetry = 0.1;
// Counted rather than timed, so that every wait makes the same tries.
constexpr int kLockRetries = static_cast<int>(kLockWait / kLockRetry + 0.5);

}  // namespace

bool DirectoryLock::Take() {
  if (held_) {
    return true;
  }
  for (int retries = 0;; ++retries) {
    const LockResult result = machine_.disk.TryLock();
    if (result == LockResult::kTaken) {
      held_ = true;
      return true;
    }
    if (result == LockResult::kFailed || retries == kLockRetries) {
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
