/*
 * Checks how a DirectoryLock is taken, waited for, refused and let go on a headless machine. The
 * tests that take a lock then read the result, the disk's state and the clock, which starts at 0
 * and so shows how long Take() waited. The last test needs no machine and checks the wording for
 * each refusal.
 */
#include "kit/directory_lock.h"

#include <gtest/gtest.h>

#include "platform/headless/headless.h"

namespace qw::kit {
namespace {

TEST(DirectoryLockTest, TakenAtOnceWhenFreeAndLetGoWhenTheHolderGoes) {
  headless::HeadlessMachine box;
  {
    // The inner block ends the lock's life before that of box, so the disk can still be asked
    // whether the lock was let go.
    DirectoryLock lock(box.machine);
    EXPECT_EQ(lock.Take(), LockResult::kTaken);
    EXPECT_TRUE(box.disk.locked());
    EXPECT_EQ(box.backend.Now(), 0);
  }
  EXPECT_FALSE(box.disk.locked());
}

TEST(DirectoryLockTest, WaitsWithoutSpinningWhileAnotherTerminalHoldsIt) {
  const struct {
    const char* what;
    // Tries the disk refuses first: after 5 the sixth succeeds, so most_tries is 6, while 1000
    // outlasts the wait.
    int busy_tries;
    LockResult taken;
    int most_tries;
  } kCases[] = {
      {"let go after five tries", 5, LockResult::kTaken, 6},
      {"held longer than the wait", 1000, LockResult::kBusy, 32},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    headless::HeadlessMachine box;
    box.disk.busy_tries = c.busy_tries;
    DirectoryLock lock(box.machine);
    EXPECT_EQ(lock.Take(), c.taken);
    EXPECT_EQ(box.disk.locked(), c.taken == LockResult::kTaken);
    // Each try after the first follows a tenth of a second's sleep.
    EXPECT_LE(box.disk.lock_tries, c.most_tries);
    EXPECT_LE(box.backend.Now(), kLockWait + 0.1);
    if (c.taken != LockResult::kTaken) {
      // Tenths of a second have no exact binary form, so their sum may end a hair short of the
      // wait.
      EXPECT_GE(box.backend.Now(), kLockWait - 1e-9);
    }
  }
}

TEST(DirectoryLockTest, ALockThatCannotBeHadIsRefusedAtOnce) {
  headless::HeadlessMachine box;
  box.disk.lock_problem = LockProblem::kDirectoryReadOnly;
  DirectoryLock lock(box.machine);
  EXPECT_EQ(lock.Take(), LockResult::kFailed);
  EXPECT_EQ(lock.Problem(), LockProblem::kDirectoryReadOnly);
  // A single try and no time gone: unlike a busy lock, this problem is not waited out.
  EXPECT_EQ(box.disk.lock_tries, 1);
  EXPECT_EQ(box.backend.Now(), 0);
}

TEST(DirectoryLockTest, EveryReasonForALockThatCannotBeHadFitsItsRow) {
  const struct {
    LockProblem problem;
    const char* reason;
  } kCases[] = {
      {LockProblem::kLockFileIsDirectory, ".quillowick.lock is a directory."},
      {LockProblem::kLockFileIsLink, ".quillowick.lock is a symbolic link."},
      {LockProblem::kLockFileIsPipe, ".quillowick.lock is a named pipe."},
      {LockProblem::kLockFileIsNoFile, ".quillowick.lock is not a file."},
      {LockProblem::kLockFileOthers,
       ".quillowick.lock is another user's file."},
      {LockProblem::kLockFileReadOnly, ".quillowick.lock is read-only."},
      {LockProblem::kDirectoryReadOnly, "this user may not write in it."},
      {LockProblem::kDirectoryGone, "it is not there."},
      {LockProblem::kDiskFull, "the disk is full."},
      {LockProblem::kLocksRefused, "its file system refuses locks."},
      {LockProblem::kOther, ".quillowick.lock cannot be opened."},
      {LockProblem::kNone, ".quillowick.lock cannot be opened."},
  };
  for (const auto& c : kCases) {
    const std::string text = CannotLockText(c.problem);
    // The opening words take 39 characters and the longest reason, another user's file, takes 40:
    // 79 in all, the most the limit below allows.
    EXPECT_EQ(text, std::string("The course directory cannot be locked: ") +
                        c.reason);
    // Printed from column 1 with its line end, it stays on its row.
    EXPECT_LT(text.size(), 80u) << text;
  }
}

}  // namespace
}  // namespace qw::kit
