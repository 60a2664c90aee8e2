// The error page, the disk error page and the retrying writer.

#include "kit/disk_errors.h"

#include <string>
#include <vector>

#include "kit/fit.h"
#include "kit/kit_fixture.h"
#include "support/case_names.h"

namespace qw::kit {
namespace {

using qw::testing::CaseName;
using qw::testing::PrintTo;

using headless::MemoryDisk;
using headless::ScriptEnded;

constexpr std::string_view kDriveLine =
    "Be sure the diskette is in Drive A and the door is closed.";

TEST_F(KitTest, ErrorPageClearsTheScreenAndShowsItsLinesFromRowSix) {
  box.machine.screen.SetColour(2, 0);
  // Something to clear, in a colour of its own, away from the rows the page prints on.
  box.machine.screen.PrintAt(3, 3, "left over");
  ShowErrorPage(machine, {"first line", "", "third line"});
  EXPECT_FALSE(box.Shows("left over"));
  EXPECT_EQ(box.TextAt(1, 1, 24), " * * *  E R R O R * * * ");
  EXPECT_EQ(box.ColourAt(1, 1), "0 on 7");
  EXPECT_EQ(box.TextAt(6, 1, 10), "first line");
  EXPECT_EQ(box.ColourAt(6, 1), "4 on 0");
  // An empty string in the list still takes up its row, which is how callers space out their
  // lines.
  EXPECT_EQ(box.Row(7), std::string(80, ' '));
  EXPECT_EQ(box.TextAt(8, 1, 10), "third line");
  // The caller waits for the key it needs.
  EXPECT_DOUBLE_EQ(Now(), 0);
}

TEST_F(KitTest, DiskErrorPageWaitsForAKeyTypedAheadOrNot) {
  // A key typed before the page came up is accepted as its answer and used up.
  TypeAhead('q');
  ShowDiskError(machine, "The roster could not be written.", kDriveLine);
  EXPECT_EQ(box.TextAt(6, 1, 32), "The roster could not be written.");
  EXPECT_EQ(box.TextAt(8, 1, static_cast<int>(kDriveLine.size())), kDriveLine);
  EXPECT_EQ(box.TextAt(10, 1, 31), "Then press any key to continue.");
  EXPECT_FALSE(box.machine.keyboard.KeyWaiting());
  // With the key gone, the second page has to wait, and the empty script ends the run. This shows
  // that the page does ask for a key.
  EXPECT_THROW(ShowDiskError(machine, "Again.", kDriveLine), ScriptEnded);
}

// The writer behind the disk error page: each failed step shows the page,
// takes a key and is tried again; the file comes out whole.
struct WriteCase {
  const char* name;
  MemoryDisk::Operation failing;
  // Counts operations of that kind from 1, so kWrite with 2 is the second line written.
  int nth;
  int pages;  // disk error pages shown
};

class WriteUntilDoneTest : public KitTableTest<WriteCase> {};

TEST_P(WriteUntilDoneTest, EachFailedStepIsTriedAgainAfterAKey) {
  const WriteCase& write = GetParam();
  box.disk.Put("ROSTER", "old\r\n");
  // The case without pages still names an operation, but no failure is set up for it.
  if (write.pages > 0) {
    box.disk.FailAt(write.failing, write.nth);
  }
  // One key for each expected page. A page too many would run out of keys, and one too few would
  // leave the script unfinished below.
  box.Type(std::string(static_cast<std::size_t>(write.pages), ' '));
  WriteUntilDone(machine, "ROSTER", {"one\r\n", "two\r\n", "three\r\n"},
                 "The roster could not be written.", kDriveLine);
  // No line is missing or doubled after a retry: if the second line fails, "one" must still be
  // there just once.
  EXPECT_EQ(box.disk.Get("ROSTER"), "one\r\ntwo\r\nthree\r\n");
  EXPECT_TRUE(box.backend.ScriptDone());
  EXPECT_EQ(box.Shows("The roster could not be written."), write.pages > 0);
}

// One failure for each stage of a write: creating, writing a line and closing. Close counts too,
// since it can fail after each line has gone through.
INSTANTIATE_TEST_SUITE_P(
    Writes,
    WriteUntilDoneTest,
    ::testing::Values(
        WriteCase{"AtOnce", MemoryDisk::Operation::kCreate, 1, 0},
        WriteCase{"CreateFailsOnce", MemoryDisk::Operation::kCreate, 1, 1},
        WriteCase{"SecondLineFailsOnce", MemoryDisk::Operation::kWrite, 2, 1},
        WriteCase{"CloseFailsOnce", MemoryDisk::Operation::kClose, 1, 1}),
    CaseName());

TEST_F(KitTest, AWriteThatKeepsFailingKeepsTheOldFileAndTheErrorPage) {
  box.disk.Put("ROSTER", "old\r\n");
  box.disk.FailAlways(MemoryDisk::Operation::kClose);
  // Two keys answer two pages; the third failure finds none and ends the run, as a write that
  // never succeeds would otherwise go on asking.
  box.Type("  ");
  EXPECT_THROW(WriteUntilDone(machine, "ROSTER", {"new\r\n"},
                              "The roster could not be written.", kDriveLine),
               ScriptEnded);
  // The new text was written but never closed successfully, so it must not have replaced the old
  // file.
  EXPECT_EQ(box.disk.Get("ROSTER"), "old\r\n");
  EXPECT_TRUE(box.Shows("The roster could not be written."));
}

// What keeps a classmate out, from a disk that names it: which, and the
// command that mends it, on rows of their own in place of the drive line;
// its long path is broken at blanks, never past column 80.
TEST_F(KitTest, TheDiskErrorPageSaysWhatKeepsAClassmateOutAndHowToMendIt) {
  using Kind = SharingProblem::Kind;
  const std::string long_path = "/srv/typing/" + std::string(60, 'x');
  const struct {
    SharingProblem problem;
    std::vector<std::string> rows;  // from row 8
  } cases[] = {
      {{Kind::kFileNotShared, "/srv/typing/STATUS 1", "bo", "teacher", "class",
        "chgrp class '/srv/typing/STATUS 1' && chmod g+rw "
        "'/srv/typing/STATUS 1'"},
       {"STATUS 1 is teacher's, and bo may not read and write it.",
        "To mend it, teacher or root runs:",
        "chgrp class '/srv/typing/STATUS 1' && chmod g+rw '/srv/typing/STATUS "
        "1'"}},
      {{Kind::kFileNotShared, "/srv/typing/.quillowick.lock", "bo", "root",
        "class", "chmod g+rw /srv/typing/.quillowick.lock"},
       {".quillowick.lock is root's, and bo may not read and write it.",
        "To mend it, root runs:", "chmod g+rw /srv/typing/.quillowick.lock"}},
      {{Kind::kNotInGroup, "/srv/typing", "bo", "teacher", "class",
        "usermod -a -G class bo"},
       {"bo is not in the group class, which shares the course directory "
        "/srv/typing.",
        "To mend it, root runs:", "usermod -a -G class bo",
        "and bo logs in again."}},
      {{Kind::kDirectoryNotShared, long_path, "bo", "teacher", "teacher",
        "chgrp -R teacher " + long_path},
       {"The course directory", long_path + " is",
        "teacher's, and not shared with bo.",
        "To mend it, teacher or root runs:", "chgrp -R teacher", long_path}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.problem.path);
    box.disk.FailAt(MemoryDisk::Operation::kCreate);
    box.disk.sharing_problem = c.problem;
    EXPECT_EQ(box.disk.Create("STATUS 1"), DiskResult::kFailed);
    TypeAhead(static_cast<char>(kEscape));
    EXPECT_FALSE(
        AskToTryAgain(machine, "The records could not be saved.", kDriveLine));
    EXPECT_EQ(box.TextAt(6, 1, 31), "The records could not be saved.");
    int row = 8;
    for (const std::string& text : c.rows) {
      ASSERT_LE(CellWidth(text), kColumns);
      EXPECT_EQ(box.Row(row),
                text + std::string(kColumns - CellWidth(text), ' '))
          << row;
      ++row;
    }
    EXPECT_FALSE(box.Shows(kDriveLine));
    EXPECT_EQ(box.TextAt(row + 1, 1, 31), "Then press any key to try again");
  }
  // Once a call has gone right, the page is the diskette's again.
  EXPECT_EQ(box.disk.Create("STATUS 1"), DiskResult::kOk);
  TypeAhead(static_cast<char>(kEscape));
  AskToTryAgain(machine, "The records could not be saved.", kDriveLine);
  EXPECT_TRUE(box.Shows(kDriveLine));
}

// A write that only the class's owners can mend may be left with Esc: the
// old file stays; one that fails for a reason a key may mend is tried again.
TEST_F(KitTest, AWriteKeptOutOfAClassFileMayBeLeftWithEsc) {
  box.disk.Put("STATUS 1", "old\r\n");
  box.disk.FailAlways(MemoryDisk::Operation::kCreate);
  box.disk.sharing_problem = {SharingProblem::Kind::kFileNotShared,
                              "/srv/typing/STATUS 1",
                              "bo",
                              "teacher",
                              "class",
                              "chgrp class '/srv/typing/STATUS 1'"};
  TypeAhead('x');
  TypeAhead(static_cast<char>(kEscape));
  WriteUntilDone(machine, "STATUS 1", {"new\r\n"},
                 "The records could not be saved.", kDriveLine);
  EXPECT_EQ(box.disk.Get("STATUS 1"), "old\r\n");
  EXPECT_TRUE(box.backend.ScriptDone());
  EXPECT_TRUE(box.Shows("To mend it, teacher or root runs:"));
}

}  // namespace
}  // namespace qw::kit
