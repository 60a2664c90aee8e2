#include <string>
#include <vector>

#include "admin/admin.h"
#include "admin_fixture.h"
#include "images/image_service.h"

namespace qw::admin {
namespace {

using Kind = qw::testing::Outcome::Kind;
using admin::PrintTo;
using Operation = headless::MemoryDisk::Operation;

const std::string kListPrompt =
    "           Press [D] to Delete a student... or ENTER to return to Menu  "
    "       ";
const std::string kNumberPrompt =
    "Press the NUMBER of the student you wish to delete (1 thru 5)... [Esc] "
    "to Quit";

TEST_F(AdminTest, EmptyRosterPageOffersOnlyTheReturn) {
  box.Type("2\r");
  EXPECT_EQ(Run().kind, Kind::kWaitingForKey);
  EXPECT_EQ(box.TextAt(22, 9, 63),
            "No students currently enrolled... press ENTER to return to Menu");
  EXPECT_EQ(box.ColourAt(22, 9), "7 on 0");

  box.Type("2\rd");
  EXPECT_EQ(Run().kind, Kind::kWaitingForKey);
  EXPECT_TRUE(ShowsMainMenu());
}

TEST_F(AdminTest, RosterListShowsEachNameOnItsSlotRow) {
  PutRoster({"Ann Lee", "", "Cy Young", "", "Ed Fox"});
  box.Type("2\rx");
  EXPECT_EQ(Run().kind, Kind::kWaitingForKey);
  EXPECT_EQ(box.TextAt(9, 25, 8), "Ann Lee ");
  EXPECT_EQ(box.TextAt(13, 25, 9), "Cy Young ");
  EXPECT_EQ(box.TextAt(17, 25, 7), "Ed Fox ");
  EXPECT_EQ(box.TextAt(11, 25, 36), std::string(36, ' '));
  EXPECT_EQ(box.TextAt(15, 25, 36), std::string(36, ' '));
  EXPECT_EQ(box.ColourAt(9, 25), "7 on 0");
  EXPECT_EQ(box.Row(22).substr(0, kListPrompt.size()), kListPrompt);
  EXPECT_EQ(box.ColourAt(22, 12), "15 on 0");
  EXPECT_FALSE(box.machine.screen.cursor_visible());
  EXPECT_EQ(Beeps(), 1);
}

TEST_F(AdminTest, RosterPageIsPaintedOnItsPicture) {
  PutRoster({"Ann Lee", "", "", "", ""});
  box.Type("2\r");
  EXPECT_EQ(Run().kind, Kind::kWaitingForKey);
  EXPECT_NE(box.Row(1).find("S T U D E N T    R O S T E R"), std::string::npos)
      << box.Dump();
  // Each slot's number stands before its name row.
  for (int slot = 1; slot <= 5; ++slot) {
    EXPECT_EQ(box.TextAt(2 * slot + 7, 20, 2), std::to_string(slot) + ".")
        << box.Dump();
  }
}

// The longest name fits on each name row, and the prompt rows are free.
TEST(RosterPicture, LeavesRoomForNamesAndPrompts) {
  const std::optional<Grid> picture = images::Picture("roster");
  ASSERT_TRUE(picture.has_value());
  const auto code = [&](int row, int column) {
    return (*picture)[(row - 1) * kColumns + column - 1].code;
  };
  for (int slot = 1; slot <= 5; ++slot) {
    for (int column = 25; column < 25 + 36; ++column) {
      EXPECT_EQ(code(2 * slot + 7, column), ' ') << slot << ", " << column;
    }
  }
  for (int row = 22; row <= 25; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      EXPECT_EQ(code(row, column), ' ') << row << ", " << column;
    }
  }
}

TEST_F(AdminTest, DeletionPromptsAndTheirWaysBack) {
  PutRoster({"Ann Lee", "", "Cy Young", "", ""});
  // A free slot's number goes back to the list.
  box.Type("2\rd9x2");
  EXPECT_EQ(Run().kind, Kind::kWaitingForKey);
  EXPECT_EQ(Beeps(), 2);
  EXPECT_EQ(box.Row(22).substr(0, kListPrompt.size()), kListPrompt);

  box.Type("2\rd");
  EXPECT_EQ(Run().kind, Kind::kWaitingForKey);
  EXPECT_EQ(box.Row(22).substr(0, kNumberPrompt.size()), kNumberPrompt);
  EXPECT_EQ(box.ColourAt(22, 1), "15 on 0");

  box.Type("2\rd\x1b");
  EXPECT_EQ(Run().kind, Kind::kWaitingForKey);
  EXPECT_EQ(box.Row(22).substr(0, kListPrompt.size()), kListPrompt);

  box.Type("2\rd3q");
  EXPECT_EQ(Run().kind, Kind::kWaitingForKey);
  EXPECT_EQ(box.Row(22), std::string(80, ' '));
  EXPECT_EQ(box.TextAt(23, 1, 46),
            "You wish to delete all records for Cy Young...");
  EXPECT_EQ(box.TextAt(24, 1, 28), "   Is this correct? (Y or N)");

  box.Type("2\rd3n");
  EXPECT_EQ(Run().kind, Kind::kWaitingForKey);
  EXPECT_EQ(box.Row(22).substr(0, kListPrompt.size()), kListPrompt);
  EXPECT_EQ(box.Row(23), std::string(80, ' '));
  EXPECT_EQ(box.Row(24), std::string(80, ' '));
  EXPECT_EQ(Roster(),
            (std::vector<std::string>{"Ann Lee", "", "Cy Young", "", ""}));
}

TEST_F(AdminTest, DeletionFreesTheSlotAndTheNextEnrolmentTakesIt) {
  PutRoster({"Ann Lee", "Bo Ray", "Cy Young", "", ""});
  PutStatus(2, {-1, -1, -1});
  const std::string kept = *box.disk.Get("STATUS 2");
  box.Type("2\rd2y");
  EXPECT_EQ(Run().kind, Kind::kWaitingForKey);
  // The roster page again, without the deleted student.
  EXPECT_EQ(box.TextAt(9, 25, 7), "Ann Lee");
  EXPECT_EQ(box.TextAt(11, 25, 6), "      ");
  EXPECT_EQ(box.TextAt(13, 25, 8), "Cy Young");
  EXPECT_EQ(Roster(),
            (std::vector<std::string>{"Ann Lee", "", "Cy Young", "", ""}));
  EXPECT_EQ(box.disk.Get("STATUS 2"), kept);

  box.Type("\r");
  TypeEnrolment("dan", "", "fox");
  EXPECT_EQ(Run().kind, Kind::kWaitingForKey);
  EXPECT_EQ(box.TextAt(4, 20, 32), "Number of Students Enrolled = 3 ");
  EXPECT_EQ(Roster(), (std::vector<std::string>{"Ann Lee", "Dan Fox",
                                                "Cy Young", "", ""}));
  EXPECT_EQ(box.disk.Get("STATUS 2"), ZeroStatus());
}

TEST_F(AdminTest, DeletingTheLastStudentLeavesAnEmptyRosterPage) {
  PutRoster({"", "", "", "Di Ho", ""});
  box.Type("2\rd4y");
  EXPECT_EQ(Run().kind, Kind::kWaitingForKey);
  EXPECT_EQ(box.TextAt(22, 9, 30), "No students currently enrolled");
  EXPECT_EQ(Roster(), (std::vector<std::string>{"", "", "", "", ""}));
}

// A change to the roster, and the roster file it leaves. The file holds a
// name edited by hand past the longest the form makes, one with a character
// the screen does not show, and one with blanks around it.
struct RosterChange {
  const char* what;
  std::string keys;
  std::vector<std::string> stored;
};

const std::string kHandEdited = "Bartholomew Quentin Abcdefghijklmnopqrst";

class RosterWriteBackTest : public AdminTest,
                            public ::testing::WithParamInterface<RosterChange> {
};

TEST_P(RosterWriteBackTest, SlotsNotTouchedAreWrittenAsTheyWereRead) {
  const RosterChange& change = GetParam();
  PutRoster({kHandEdited, "", "Cy Young\x07", "  Di Ho  ", "Ed Fox"});
  box.Type(change.keys);
  EXPECT_EQ(Run().kind, Kind::kWaitingForKey) << change.what;
  EXPECT_EQ(Roster(), change.stored) << change.what;
  // The screen still shows the names as cleaned.
  box.Type("2\r");
  EXPECT_EQ(Run().kind, Kind::kWaitingForKey) << change.what;
  EXPECT_EQ(box.TextAt(9, 25, 37), kHandEdited.substr(0, 36) + " ")
      << change.what;
  EXPECT_EQ(box.TextAt(13, 25, 9), "Cy Young ") << change.what;
  EXPECT_EQ(box.TextAt(15, 25, 6), "Di Ho ") << change.what;
}

INSTANTIATE_TEST_SUITE_P(
    Changes,
    RosterWriteBackTest,
    ::testing::Values(RosterChange{"enrolment",
                                   "1\rbo\r\rray\ry",
                                   {kHandEdited, "Bo Ray", "Cy Young\x07",
                                    "  Di Ho  ", "Ed Fox"}},
                      RosterChange{
                          "deletion",
                          "2\rd5y",
                          {kHandEdited, "", "Cy Young\x07", "  Di Ho  ", ""}}),
    CaseName());

// A result of the student who held slot 2 before.
const std::string kOldHistory =
    "QWR1 program=UNIT1 exercise=unit%20test keys=30 errors=0 sum=0\r\n";

// A write that fails at one step, and the failure the retry screen names.
struct WriteFault {
  const char* what;
  Operation operation;
  int nth;
  bool on_roster;  // the fault hits "students", after the status file
  // The fault hits the slot's history, after the status file, before
  // "students".
  bool on_history = false;
};

class WriteRetryTest : public ::testing::TestWithParam<WriteFault> {
 protected:
  // Enrols "Bo Ray" into slot 2 of a roster with Ann Lee in slot 1 and an old
  // status file of slot 2, with the fault injected.
  static qw::testing::Outcome Enrol(qw::testing::ProgramHarness& harness,
                                    const std::string& after) {
    harness.box.disk.Put("students", "Ann Lee\r\n\r\n\r\n\r\n\r\n");
    harness.box.disk.Put("STATUS 2", "-1 \r\n");
    harness.box.disk.Put("HISTORY 2", kOldHistory);
    harness.box.disk.FailAt(GetParam().operation, GetParam().nth);
    harness.box.Type("1\rbo\r\rray\ry" + after);
    return harness.Run(qw::admin::Run);
  }
};

TEST_P(WriteRetryTest, ShowsTheRetryScreenAndKeepsTheOldFileWhole) {
  const WriteFault& fault = GetParam();
  qw::testing::ProgramHarness harness;
  EXPECT_EQ(Enrol(harness, "").kind, Kind::kWaitingForKey);
  headless::HeadlessMachine& box = harness.box;
  EXPECT_EQ(box.TextAt(1, 1, 24), " * * *  E R R O R * * * ") << fault.what;
  EXPECT_EQ(box.ColourAt(1, 1), "0 on 7");
  EXPECT_EQ(box.TextAt(6, 1, 49),
            fault.on_roster
                ? "There was an error in saving the student roster. "
                : "There was an error in saving the status records. ")
      << fault.what;
  EXPECT_EQ(box.ColourAt(6, 1), "4 on 0");
  EXPECT_EQ(box.TextAt(8, 1, 58),
            "Be sure the diskette is in Drive A and the door is closed.");
  EXPECT_EQ(box.TextAt(10, 1, 66),
            "Then press any key to try again, or [Esc] to leave without "
            "saving.");
  // The old roster stays whole; the new student's record is in place before
  // the roster names the student.
  EXPECT_EQ(box.disk.Get("students"), "Ann Lee\r\n\r\n\r\n\r\n\r\n")
      << fault.what;
  EXPECT_EQ(box.disk.Get("STATUS 2"), fault.on_roster || fault.on_history
                                          ? Repeat(" 0 \r\n", 20)
                                          : "-1 \r\n")
      << fault.what;
  // The old student's results go before the roster names the new student.
  EXPECT_EQ(box.disk.Get("HISTORY 2"), fault.on_roster ? "" : kOldHistory)
      << fault.what;
}

TEST_P(WriteRetryTest, AKeyRetriesTheFailedStepUntilBothFilesAreWritten) {
  const WriteFault& fault = GetParam();
  qw::testing::ProgramHarness harness;
  EXPECT_EQ(Enrol(harness, " ").kind, Kind::kWaitingForKey);
  headless::HeadlessMachine& box = harness.box;
  EXPECT_NE(box.Row(1).find("C O U R S E"), std::string::npos) << fault.what;
  EXPECT_EQ(box.disk.Get("students"), "Ann Lee\r\nBo Ray\r\n\r\n\r\n\r\n")
      << fault.what;
  std::string zeros;
  for (int i = 0; i < 20; ++i) {
    zeros += " 0 \r\n";
  }
  EXPECT_EQ(box.disk.Get("STATUS 2"), zeros) << fault.what;
  EXPECT_EQ(box.disk.Get("HISTORY 2"), "") << fault.what;
}

// The status file takes one creation, twenty lines and a close; the empty
// history one creation and a close; "students" comes next with its five
// lines.
INSTANTIATE_TEST_SUITE_P(
    Faults,
    WriteRetryTest,
    ::testing::Values(
        WriteFault{"status file not creatable", Operation::kCreate, 1, false},
        WriteFault{"status line 7", Operation::kWrite, 7, false},
        WriteFault{"status file close", Operation::kClose, 1, false},
        WriteFault{"history not creatable", Operation::kCreate, 2, false, true},
        WriteFault{"history close", Operation::kClose, 2, false, true},
        WriteFault{"roster not creatable", Operation::kCreate, 3, true},
        WriteFault{"roster line 3", Operation::kWrite, 23, true},
        WriteFault{"roster close", Operation::kClose, 3, true}),
    CaseName());

TEST_F(AdminTest, FailedRosterWriteOnDeletionIsRetried) {
  PutRoster({"Ann Lee", "Bo Ray", "", "", ""});
  box.disk.FailAt(Operation::kWrite, 2);
  box.Type("2\rd1y ");
  EXPECT_EQ(Run().kind, Kind::kWaitingForKey);
  EXPECT_EQ(Roster(), (std::vector<std::string>{"", "Bo Ray", "", "", ""}));
  EXPECT_EQ(box.TextAt(11, 25, 6), "Bo Ray");
}

// A write that can never succeed (a read-only course directory, whose lock
// file is there from an earlier run) says so with a way out: Esc leaves the
// enrolment or the deletion undone, the roster as it was.
TEST(AdminWriteGivenUp, EscLeavesTheRosterAsItWas) {
  const std::string try_again =
      "Then press any key to try again, or [Esc] to leave without saving.";
  const std::string ann_only = "Ann Lee\r\n\r\n\r\n\r\n\r\n";
  const struct {
    const char* what;
    const char* keys;
    Operation operation;
    int nth;  // 0: every time
    const char* failure;
    const char* screen_after;
  } kCases[] = {
      {"an enrolment, every creation refused", "1\rbo\r\rray\ry",
       Operation::kCreate, 0,
       "There was an error in saving the status records.",
       "Number of Students Enrolled = 1 "},
      {"an enrolment, the roster's creation refused", "1\rbo\r\rray\ry",
       Operation::kCreate, 3,
       "There was an error in saving the student roster.",
       "Number of Students Enrolled = 1 "},
      {"a deletion, every creation refused", "2\rd1y", Operation::kCreate, 0,
       "There was an error in saving the student roster.",
       "Press [D] to Delete a student"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    qw::testing::ProgramHarness harness;
    headless::HeadlessMachine& box = harness.box;
    box.disk.Put("students", ann_only);
    if (c.nth == 0) {
      box.disk.FailAlways(c.operation);
    } else {
      box.disk.FailAt(c.operation, c.nth);
    }
    box.Type(c.keys);
    // A step that fails every time is tried once more before Esc.
    box.TypeWhenShown(6, 1, c.failure, c.nth == 0 ? "x" : "\x1b");
    if (c.nth == 0) {
      box.TypeWhenShown(10, 1, try_again, "\x1b");
    }
    EXPECT_EQ(harness.Run(admin::Run).kind, Kind::kWaitingForKey);
    EXPECT_TRUE(box.backend.ScriptDone()) << box.Dump();
    EXPECT_TRUE(box.Shows(c.screen_after)) << box.Dump();
    EXPECT_FALSE(box.Shows(try_again));
    EXPECT_EQ(box.disk.Get("students"), ann_only);
    if (c.nth == 0) {
      EXPECT_EQ(box.disk.files().size(), 1u);
    }
  }
}

}  // namespace
}  // namespace qw::admin
