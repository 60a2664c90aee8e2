#include "kit/directory_lock.h"

namespace qw::kit {
namespace {

constexpr double kLockRetry = 0.1;
// Counted rather than timed, so that every wait makes the same tries.
constexpr int kLockRetries = static_cast<int>(kLockWait / kLockRetry + 0.5);

// Why the lock cannot be had, as the error page says it after
// "The course directory cannot be locked: ": of the lock file, after its
// name, or of the directory.
struct ProblemText {
  LockProblem problem;
  bool of_lock_file;
  std::string_view reason;
};
constexpr ProblemText kProblemTexts[] = {
    {LockProblem::kLockFileIsDirectory, true, "is a directory."},
    {LockProblem::kLockFileIsLink, true, "is a symbolic link."},
    {LockProblem::kLockFileIsPipe, true, "is a named pipe."},
    {LockProblem::kLockFileIsNoFile, true, "is not a file."},
    {LockProblem::kLockFileOthers, true, "is another user's file."},
    {LockProblem::kLockFileReadOnly, true, "is read-only."},
    {LockProblem::kDirectoryReadOnly, false, "this user may not write in it."},
    {LockProblem::kDirectoryGone, false, "it is not there."},
    {LockProblem::kDiskFull, false, "the disk is full."},
    {LockProblem::kLocksRefused, false, "its file system refuses locks."},
};
constexpr ProblemText kUnknownProblem{LockProblem::kOther, true,
                                      "cannot be opened."};

}  // namespace

std::string CannotLockText(LockProblem problem) {
  ProblemText text = kUnknownProblem;
  for (const ProblemText& known : kProblemTexts) {
    if (known.problem == problem) {
      text = known;
    }
  }
  std::string line = "The course directory cannot be locked: ";
  if (text.of_lock_file) {
    line += std::string(kLockFileName) + " ";
  }
  return line + std::string(text.reason);
}

LockResult DirectoryLock::Take() {
  if (held_) {
    return LockResult::kTaken;
  }
  for (int retries = 0;; ++retries) {
    const LockResult result = machine_.disk.TryLock();
    if (result == LockResult::kTaken) {
      held_ = true;
      return result;
    }
    if (result == LockResult::kFailed || retries == kLockRetries) {
      return result;
    }
    machine_.clock.Pause(kLockRetry);
  }
}

void DirectoryLock::Release() {
  if (held_) {
    machine_.disk.Unlock();
    held_ = false;
  }
}

}  // namespace qw::kit
