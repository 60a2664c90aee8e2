// The roster shared with other terminals of the course directory: each
// enrolment and deletion reads "students" again under the directory's lock.
#include <string>
#include <vector>

#include "admin/admin.h"
#include "admin_fixture.h"
#include "kit/directory_lock.h"

namespace qw::admin {
namespace {

using Kind = qw::testing::Outcome::Kind;

// Ends each name with CR LF, so a name's place in the list is its slot number and a free slot is a
// bare line end. {"Ann Lee", "", "Cy Young"} gives "Ann Lee\r\n\r\nCy Young\r\n"; callers pass
// five entries, the empty ones included, to keep all five slots.
std::string RosterFile(const std::vector<std::string>& names) {
  std::string file;
  for (const std::string& name : names) {
    file += name + "\r\n";
  }
  return file;
}

// The on_lock hook plays the other terminal: it fills slot 2 after the roster was first seen with
// that slot free, and before the reading under the lock that decides where the student goes.
TEST_F(AdminTest, EnrolmentKeepsAStudentEnrolledMeanwhileAtAnotherTerminal) {
  PutRoster({"Ann Lee", "", "", "", ""});
  box.disk.on_lock = [this] {
    box.disk.Put("students", RosterFile({"Ann Lee", "Zoe Park", "", "", ""}));
  };
  TypeEnrolment("bo", "", "ray");
  EXPECT_EQ(Run().kind, Kind::kWaitingForKey);
  EXPECT_TRUE(ShowsMainMenu());
  EXPECT_EQ(Roster(), (std::vector<std::string>{"Ann Lee", "Zoe Park", "Bo Ray",
                                                "", ""}));
  // The slot's files must follow the slot chosen under the lock. Slot 2 was free at first, so a
  // STATUS 2 file would mean that the number came from the outdated roster, and Zoe Park's record
  // would be overwritten.
  EXPECT_EQ(box.disk.Get("STATUS 3"), ZeroStatus());
  EXPECT_FALSE(box.disk.Get("STATUS 2").has_value());
  EXPECT_EQ(box.disk.Get("HISTORY 3"), "");
  // The status file, the empty history and the roster, all written under
  // the lock.
  EXPECT_EQ(box.disk.closes_locked, (std::vector<bool>{true, true, true}));
  EXPECT_FALSE(box.disk.locked());
}

TEST_F(AdminTest, EnrolmentIntoARosterFilledMeanwhileShowsTheFullPage) {
  const std::vector<std::string> five = {"A A", "B B", "C C", "D D", "E E"};
  PutRoster({"A A", "", "", "", ""});
  box.disk.on_lock = [&] { box.disk.Put("students", RosterFile(five)); };
  TypeEnrolment("bo", "", "ray");
  EXPECT_EQ(Run().kind, Kind::kWaitingForKey);
  EXPECT_TRUE(box.Shows("THE STUDENT ROSTER IS FULL!"));
  EXPECT_EQ(Roster(), five);
  // An empty list means that the program closed no file at all, so the full roster was noticed
  // before a status file or history was begun. The hook's own Put does not count as a close.
  EXPECT_TRUE(box.disk.closes_locked.empty());
  EXPECT_FALSE(box.disk.locked());
}

// A deletion is meant for the name the user confirmed, not just for the number. In the first case
// slot 2 still holds Bo Ray, so it is emptied and Cy Young stays; in the second it holds Zoe Park
// by then, so nothing is removed.
TEST_F(AdminTest, DeletionLeavesASlotChangedMeanwhileAndKeepsTheOthers) {
  const struct {
    const char* what;
    std::vector<std::string> meanwhile;
    std::vector<std::string> after;
  } kCases[] = {
      {"another student enrolled in a free slot",
       {"Ann Lee", "Bo Ray", "Cy Young", "", ""},
       {"Ann Lee", "", "Cy Young", "", ""}},
      {"the slot given to someone else",
       {"Ann Lee", "Zoe Park", "", "", ""},
       {"Ann Lee", "Zoe Park", "", "", ""}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // Each case gets its own harness, so the disk, the hook and the keys of one case cannot reach
    // the next.
    qw::testing::ProgramHarness shared;
    shared.box.disk.Put("students",
                        RosterFile({"Ann Lee", "Bo Ray", "", "", ""}));
    shared.box.disk.on_lock = [&] {
      shared.box.disk.Put("students", RosterFile(c.meanwhile));
    };
    shared.box.Type("2\rd2y");
    EXPECT_EQ(shared.Run(admin::Run).kind, Kind::kWaitingForKey);
    std::vector<std::string> lines;
    ReadLines(shared.box.disk, "students", lines);
    EXPECT_EQ(lines, c.after);
    EXPECT_FALSE(shared.box.disk.locked());
  }
}

TEST_F(AdminTest, ARosterInUseElsewhereShowsTheErrorPageAndATryAfterAKey) {
  // How many tries one wait for the lock makes.
  headless::HeadlessMachine probe;
  probe.disk.held_elsewhere = true;
  kit::DirectoryLock lock(probe.machine);
  ASSERT_EQ(lock.Take(), LockResult::kBusy);

  // The count is measured on the probe instead of written here, so the test holds if the length of
  // the wait changes. The lock stays busy for exactly one full wait: the page appears, and the
  // first try after the key succeeds.
  box.disk.busy_tries = probe.disk.lock_tries;
  TypeEnrolment("bo", "", "ray");
  box.TypeWhenShown(6, 1, "The student roster is in use at another terminal.",
                    "x");
  EXPECT_EQ(Run().kind, Kind::kWaitingForKey);
  EXPECT_TRUE(ShowsMainMenu());
  EXPECT_EQ(Roster(), (std::vector<std::string>{"Bo Ray", "", "", "", ""}));
  EXPECT_TRUE(box.backend.ScriptDone());
}

// A lock that another program keeps for good (a peer that hangs while it
// holds it) leaves a way out too: Esc at the page leaves nothing changed.
TEST_F(AdminTest, ARosterKeptInUseElsewhereForGoodCanBeLeftWithEsc) {
  const std::string busy = "The student roster is in use at another terminal.";
  PutRoster({"Ann Lee", "", "", "", ""});
  // Unlike a count of busy tries, this never runs out, so the try after "x" fails as well and only
  // Esc can end the enrolment.
  box.disk.held_elsewhere = true;
  TypeEnrolment("bo", "", "ray");
  box.TypeWhenShown(6, 1, busy, "x");
  box.TypeWhenShown(
      10, 1,
      "Then press any key to try again, or [Esc] to leave without saving.",
      "\x1b");
  EXPECT_EQ(Run().kind, Kind::kWaitingForKey);
  EXPECT_TRUE(box.backend.ScriptDone()) << box.Dump();
  EXPECT_TRUE(ShowsMainMenu());
  EXPECT_FALSE(box.Shows(busy));
  EXPECT_EQ(Roster(), (std::vector<std::string>{"Ann Lee", "", "", "", ""}));
}

// A lock that can never be had (here the lock file is a directory) says
// why; a key tries again, and Esc leaves with nothing changed.
TEST_F(AdminTest, ARosterThatCanNeverBeLockedSaysWhyAndEscLeavesItAsItWas) {
  const std::string failure =
      "The course directory cannot be locked: .quillowick.lock is a "
      "directory.";
  const struct {
    const char* what;
    const char* keys;
    const char* screen_after;
  } kCases[] = {
      {"an enrolment", "1\rbo\r\rray\ry", " Enroll New Student "},
      {"a deletion", "2\rd1y", "Press [D] to Delete a student"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    qw::testing::ProgramHarness shared;
    shared.box.disk.Put("students", RosterFile({"Ann Lee", "", "", "", ""}));
    shared.box.disk.lock_problem = LockProblem::kLockFileIsDirectory;
    shared.box.Type(c.keys);
    shared.box.TypeWhenShown(6, 1, failure, "x");
    shared.box.TypeWhenShown(6, 1, failure, "\x1b");
    EXPECT_EQ(shared.Run(admin::Run).kind, Kind::kWaitingForKey);
    EXPECT_TRUE(shared.box.backend.ScriptDone());
    // One try before the page and one after "x". A lock that cannot be had is reported at once,
    // without the repeated tries that a busy one gets, and Esc adds no further try.
    EXPECT_EQ(shared.box.disk.lock_tries, 2);
    EXPECT_TRUE(shared.box.Shows(c.screen_after)) << shared.box.Dump();
    EXPECT_FALSE(shared.box.Shows(failure));
    // Only "students" is on the disk, so the enrolment created no status file or history before it
    // had the lock.
    EXPECT_EQ(shared.box.disk.files().size(), 1u);
    EXPECT_EQ(shared.box.disk.Get("students"),
              RosterFile({"Ann Lee", "", "", "", ""}));
  }
}

}  // namespace
}  // namespace qw::admin
