#include "kit/directory_lock.h"

#include <gtest/gtest.h>

#include "platform/headless/headless.h"

namespace qw::kit {
namespace {

TEST(DirectoryLockTest, TakenAtOnceWhenFreeAndLetGoWhenTheHolderGoes) {
  headless::HeadlessMachine box;
  {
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
  EXPECT_EQ(box.disk.lock_tries, 1);
  EXPECT_EQ(box.backend.Now(), 0);
}

TEST(DirectoryLockTest, UntilDoneShowsTheErrorPageAndTriesAgainAfterAKey) {
  headless::HeadlessMachine box;
  box.disk.held_elsewhere = true;
  box.TypeWhenShown(1, 1, " * * *  E R R O R * * * ", "x");
  DirectoryLock lock(box.machine);
  EXPECT_THROW(lock.TakeUntilDone("The list is in use.", "Check drive A."),
               headless::ScriptEnded);
  // The page came once, was answered, and came again after the next wait.
  EXPECT_TRUE(box.Shows("The list is in use."));
  EXPECT_TRUE(box.Shows("Check drive A."));
  EXPECT_TRUE(box.backend.ScriptDone());
  EXPECT_GE(box.backend.Now(), 2 * kLockWait - 1e-9);

  // Held for exactly one wait: after the page and its key, the lock is had.
  headless::HeadlessMachine counting;
  counting.disk.held_elsewhere = true;
  DirectoryLock probe(counting.machine);
  ASSERT_EQ(probe.Take(), LockResult::kBusy);
  headless::HeadlessMachine freed;
  freed.disk.busy_tries = counting.disk.lock_tries;
  freed.TypeWhenShown(1, 1, " * * *  E R R O R * * * ", "x");
  DirectoryLock second(freed.machine);
  second.TakeUntilDone("The list is in use.", "Check drive A.");
  EXPECT_TRUE(freed.disk.locked());
  EXPECT_TRUE(freed.backend.ScriptDone());
  EXPECT_EQ(freed.disk.lock_tries, counting.disk.lock_tries + 1);
}

}  // namespace
}  // namespace qw::kit
