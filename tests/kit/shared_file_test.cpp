/*
 * Runs UpdateSharedFile on a headless machine with an in-memory disk and checks what is read,
 * written and shown, and when the lock is held. Add() passes in a change that appends one name and
 * records what it was given, while the form's after_page hook records the lock at each page it
 * follows. The plain tests cover success and an update with nothing to write. The table then sets
 * up one disk or lock fault per case before the update starts, scripts the answers to its pages
 * and compares the records with the expected outcome.
 */
#include "kit/shared_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/directory_lock.h"
#include "platform/headless/headless.h"

namespace qw::kit {
namespace {

using Operation = headless::MemoryDisk::Operation;

constexpr std::string_view kTryAgain =
    "Then press any key to try again, or [Esc] to leave without saving.";

// A shared list of names; each update adds one, read afresh under the lock.
class SharedFileTest : public ::testing::Test {
 protected:
  // The hook captures `this`, so a form must not be used after its fixture is gone.
  SharedFileForm Form() {
    return {.name = "LIST",
            .most_lines = 5,
            .in_use = "The list is in use.",
            .unreadable = "The list cannot be read.",
            .unwritable = "The list cannot be saved.",
            .drive_line = "Check drive A.",
            .after_page = [this](bool again) {
              // One entry per call of the hook, so an empty list means that no page with a call to
              // it came up.
              answers.push_back(again);
              // What the lock was when the page was answered.
              locked_at_pages.push_back(box.disk.locked());
            }};
  }
  // The change may run more than once in a single update: `changes` counts the runs and `read`
  // keeps the lines of the last one. It always returns a list, so an update through Add() never
  // ends as kUnchanged.
  SharedUpdate Add(const SharedFileForm& form, std::string name) {
    return UpdateSharedFile(box.machine, form,
                            [&, name](const std::vector<std::string>& lines)
                                -> std::optional<std::vector<std::string>> {
                              EXPECT_TRUE(box.disk.locked());
                              ++changes;
                              read = lines;
                              std::vector<std::string> added = lines;
                              added.push_back(name);
                              return added;
                            });
  }

  headless::HeadlessMachine box;
  std::vector<std::string> read;
  std::vector<bool> answers;
  std::vector<bool> locked_at_pages;
  int changes = 0;
};

TEST_F(SharedFileTest, ReadsAgainUnderTheLockChangesAndWrites) {
  // Another terminal added a name since this one read the list.
  box.disk.Put("LIST", "Ann\r\n");
  // The other terminal's name appears at the moment the lock is taken. An update that used lines
  // read earlier would write back "Ann" and "Cy" and lose "Bo".
  box.disk.on_lock = [&] { box.disk.Put("LIST", "Ann\r\nBo\r\n"); };
  EXPECT_EQ(Add(Form(), "Cy"), SharedUpdate::kWritten);
  EXPECT_EQ(read, (std::vector<std::string>{"Ann", "Bo"}));
  EXPECT_EQ(box.disk.Get("LIST"), "Ann\r\nBo\r\nCy\r\n");
  // One entry for each file closed, telling whether the lock was held: the list was written once,
  // and the lock was let go only afterwards.
  EXPECT_EQ(box.disk.closes_locked, std::vector<bool>{true});
  EXPECT_FALSE(box.disk.locked());
  EXPECT_TRUE(answers.empty());
}

TEST_F(SharedFileTest, AMissingFileIsNoLinesAndNothingToWriteWritesNothing) {
  EXPECT_EQ(Add(Form(), "Ann"), SharedUpdate::kWritten);
  EXPECT_EQ(read, std::vector<std::string>{});
  EXPECT_EQ(box.disk.Get("LIST"), "Ann\r\n");

  // Returning no value, as opposed to an empty list, is how a change says there is nothing to
  // write.
  const SharedUpdate unchanged = UpdateSharedFile(
      box.machine, Form(),
      [](const std::vector<std::string>&)
          -> std::optional<std::vector<std::string>> { return std::nullopt; });
  EXPECT_EQ(unchanged, SharedUpdate::kUnchanged);
  // Still the single close from the first update, so the second wrote nothing.
  EXPECT_EQ(box.disk.closes_locked.size(), 1u);
  EXPECT_FALSE(box.disk.locked());
}

// Each failure, answered with a key and then with Esc, in either form of
// retry: what was written, which pages came and whether the lock was held
// while they stood.
struct FailureCase {
  const char* what;
  // Chooses what a failed write repeats: the failed step alone under the same lock, or the whole
  // update with a new read and change.
  bool write_retries_step;
  bool offers_retry;
  void (*fail)(headless::MemoryDisk& disk);
  std::string_view heading;
  // One key per page, in order; Esc gives up where a retry is offered.
  std::string answers;
  SharedUpdate result;
  int changes;
  std::vector<bool> locked_at_pages;
  // No value means that the list must not exist at the end.
  std::optional<std::string> file;
};

// The two "unwritable once" cases differ in `changes`: repeating the whole update runs the change
// twice, while repeating the step runs it once and never calls the hook. In the last case creating
// the file keeps failing, so "x" leads to a second change and a second page, which Esc ends.
const FailureCase kFailures[] = {
    {"in use, then free",
     false,
     true,
     [](headless::MemoryDisk& disk) { disk.busy_tries = 40; },
     "The list is in use.",
     "x",
     SharedUpdate::kWritten,
     1,
     {false},
     "Ann\r\n"},
    {"in use for good, Esc",
     false,
     true,
     [](headless::MemoryDisk& disk) { disk.held_elsewhere = true; },
     "The list is in use.",
     "\x1b",
     SharedUpdate::kGivenUp,
     0,
     {false},
     std::nullopt},
    {"never lockable, twice then Esc",
     true,
     true,
     [](headless::MemoryDisk& disk) {
       // This heading describes the lock's own problem and isn't one of the form's texts. "x" and
       // "y" each try again, so three pages come before the update is given up.
       disk.lock_problem = LockProblem::kLockFileIsPipe;
     },
     "The course directory cannot be locked: .quillowick.lock is a named "
     "pipe.",
     "xy\x1b",
     SharedUpdate::kGivenUp,
     0,
     {false, false, false},
     std::nullopt},
    {"unreadable once, tried again",
     false,
     true,
     [](headless::MemoryDisk& disk) { disk.FailAt(Operation::kRead); },
     "The list cannot be read.",
     "x",
     SharedUpdate::kWritten,
     1,
     {false},
     "Ann\r\n"},
    {"unreadable, no retry offered",
     true,
     false,
     [](headless::MemoryDisk& disk) { disk.FailAt(Operation::kRead); },
     "The list cannot be read.",
     "x",
     SharedUpdate::kGivenUp,
     0,
     {},
     std::nullopt},
    {"unwritable once, the whole update again",
     false,
     true,
     [](headless::MemoryDisk& disk) { disk.FailAt(Operation::kClose); },
     "The list cannot be saved.",
     "x",
     SharedUpdate::kWritten,
     2,
     {false},
     "Ann\r\n"},
    {"unwritable once, the failed step again under the lock",
     true,
     true,
     [](headless::MemoryDisk& disk) { disk.FailAt(Operation::kWrite); },
     "The list cannot be saved.",
     "x",
     SharedUpdate::kWritten,
     1,
     {},
     "Ann\r\n"},
    {"unwritable for good, Esc",
     false,
     true,
     [](headless::MemoryDisk& disk) { disk.FailAlways(Operation::kCreate); },
     "The list cannot be saved.",
     "x\x1b",
     SharedUpdate::kGivenUp,
     2,
     {false, false},
     std::nullopt},
};

class Failures : public SharedFileTest,
                 public ::testing::WithParamInterface<FailureCase> {};

TEST_P(Failures, ShowTheirPageAndTryAgainOrGiveUp) {
  const FailureCase& c = GetParam();
  SharedFileForm form = Form();
  form.write_retries_step = c.write_retries_step;
  form.unreadable_offers_retry = c.offers_retry;
  c.fail(box.disk);
  // The first key waits until the heading stands at row 6, column 1, so it can't be used up before
  // the page is there. The remaining keys, if there are any, follow it.
  box.TypeWhenShown(6, 1, std::string(c.heading), c.answers.substr(0, 1));
  box.Type(c.answers.substr(1));
  EXPECT_EQ(Add(form, "Ann"), c.result) << box.Dump();
  EXPECT_TRUE(box.backend.ScriptDone());
  // The page is still on the screen after the update returns, even when the retry succeeded, so
  // its lines can be checked here.
  EXPECT_TRUE(box.Shows("Check drive A.")) << box.Dump();
  EXPECT_EQ(box.Shows(kTryAgain), c.offers_retry);
  EXPECT_EQ(changes, c.changes);
  // The program's own screen follows only the pages that offer another try
  // (the step retry's pages are the writer's own); the lock was let go
  // before each of them.
  EXPECT_EQ(locked_at_pages, c.locked_at_pages);
  EXPECT_EQ(box.disk.Get("LIST"), c.file);
  EXPECT_FALSE(box.disk.locked());
}

INSTANTIATE_TEST_SUITE_P(SharedFile,
                         Failures,
                         ::testing::ValuesIn(kFailures),
                         [](const ::testing::TestParamInfo<FailureCase>& info) {
                           // Test names may hold only letters, digits and underscores, so the rest
                           // is dropped: "in use, then free" becomes "inusethenfree". Two
                           // descriptions must not become equal this way.
                           std::string name;
                           for (const char* c = info.param.what; *c != '\0';
                                ++c) {
                             // The cast is needed because std::isalnum is undefined for negative
                             // values, which a plain char can have.
                             if (std::isalnum(static_cast<unsigned char>(*c)) !=
                                 0) {
                               name += *c;
                             }
                           }
                           return name;
                         });

}  // namespace
}  // namespace qw::kit
