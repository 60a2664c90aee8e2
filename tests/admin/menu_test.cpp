/*
 * Checks ADMIN's main menu and how the roster file is read, written back and protected. The menu
 * and disk tests run the whole program and look at the screen and files, while the table of roster
 * cases calls RosterFromLines directly, without ADMIN. That table serves two tests: one reads the
 * cleaned names, the count and the free slot, the other the lines to be written back, which keep
 * their original text.
 */
#include <string>
#include <vector>

#include "admin_fixture.h"
#include "typing/roster.h"

namespace qw::admin {
namespace {

using Kind = qw::testing::Outcome::Kind;
using admin::PrintTo;

TEST_F(AdminTest, MainMenuShowsTitleCountAndItems) {
  PutRoster({"Ann Lee", "", "Cy Young", "", ""});
  EXPECT_EQ(Run().kind, Kind::kWaitingForKey);

  // The title from column 20 over a bar of 78 "═" between two blanks.
  const std::string title = " C O U R S E    A D M I N I S T R A T I O N ";
  // The title is 44 columns wide, so the row is 1 blank, 18 bars, the title, 16 bars and 1 blank,
  // 80 in all. Its size() can stand for its width because it is plain ASCII, which the bars are
  // not.
  EXPECT_EQ(box.Row(1), " " + Repeat("═", 18) + title +
                            Repeat("═", 78 - 18 - title.size()) + " ");
  EXPECT_EQ(box.ColourAt(1, 1), "0 on 7");
  EXPECT_EQ(box.TextAt(4, 20, 32), "Number of Students Enrolled = 2 ");
  EXPECT_EQ(box.ColourAt(4, 20), "2 on 0");
  EXPECT_EQ(box.TextAt(7, 20, 38), "Which function do you wish to perform?");
  EXPECT_EQ(box.TextAt(10, 25, 22), "■  Enroll New Student ");
  EXPECT_EQ(box.TextAt(12, 25, 45),
            "■  See (or delete a student from) the Roster ");
  EXPECT_EQ(box.TextAt(14, 25, 25), "■  See Students' Records ");
  EXPECT_EQ(box.TextAt(16, 25, 33), "■  Return to Main Selection Page ");
  EXPECT_EQ(box.TextAt(19, 3, 72),
            "          Use the SPACEBAR or Cursor Keys to highlight your "
            "selection...");
  EXPECT_EQ(box.TextAt(20, 1, 51),
            "                             then press ENTER [◄─┘]");
  EXPECT_EQ(box.ColourAt(19, 13), "7 on 0");
  // The bar starts on item 1.
  EXPECT_EQ(box.ColourAt(10, 27), "0 on 7");
  // Column 27 is the blank just before an item's text, so its colour tells whether the bar is on
  // that item.
  EXPECT_EQ(box.ColourAt(12, 27), "2 on 0");
  EXPECT_FALSE(box.machine.screen.cursor_visible());
}

TEST_F(AdminTest, EscOnlyMovesTheBarAndEnterReturnsToSelect) {
  box.Type("\x1b");
  EXPECT_EQ(Run().kind, Kind::kWaitingForKey);
  EXPECT_EQ(box.ColourAt(16, 27), "0 on 7");
  EXPECT_EQ(box.ColourAt(10, 27), "2 on 0");

  // The new run puts the bar back on item 1, so Esc is typed again to reach item 4 before Enter
  // chooses it.
  box.Type("\x1b\r");
  const qw::testing::Outcome outcome = Run();
  EXPECT_EQ(outcome.kind, Kind::kHandOver);
  EXPECT_EQ(outcome.program, "SELECT");
  EXPECT_EQ(box.TextAt(10, 15, 48),
            "One Moment Please... Returning to Selection Page");
  EXPECT_EQ(box.ColourAt(10, 15), "7 on 0");
}

TEST_F(AdminTest, RejectedKeyKeepsTheCurrentItem) {
  // The digit alone moves the bar, to item 3 on row 14, without choosing it. The "x" then beeps
  // and leaves the bar there.
  box.Type("3x");
  EXPECT_EQ(Run().kind, Kind::kWaitingForKey);
  EXPECT_EQ(box.ColourAt(14, 27), "0 on 7");
  EXPECT_EQ(Beeps(), 1);
}

// What start-up makes of the lines of "students", damaged or not.
struct RosterCase {
  const char* what;
  std::vector<std::string> lines;
  std::vector<std::string> names;  // the five slots
  // Slots that hold a name once the line has been cleaned.
  int count;
  // The lowest empty slot, counted from 1, or 0 when all five are taken.
  int free_slot;
};

class RosterFileTest : public ::testing::TestWithParam<RosterCase> {};

TEST_P(RosterFileTest, ReadsOnlyNamesOfTheFirstFiveLines) {
  const RosterCase& c = GetParam();
  const typing::Roster roster = typing::RosterFromLines(c.lines);
  for (int slot = 1; slot <= typing::kSlots; ++slot) {
    EXPECT_EQ(roster.Name(slot), c.names[slot - 1])
        << c.what << ", slot " << slot;
  }
  EXPECT_EQ(roster.EnrolledCount(), c.count) << c.what;
  EXPECT_EQ(roster.FreeSlot(), c.free_slot) << c.what;
}

// Forty letters, four more than a name may keep. The longest name the enrolment form can build is
// 36: 12 for the first name, a blank, the initial with its point, a blank and 20 for the last
// name.
const std::string k40 = "Abcdefghijklmnopqrstuvwxyzabcdefghijklmn";

// A line's position is its slot, so empty lines count as places and a sixth line never moves up
// into a gap: "F" is dropped although slot 2 is free. Control characters and bytes such as 0xff
// vanish from names, and a line with nothing else in it leaves its slot free.
INSTANTIATE_TEST_SUITE_P(
    Damaged,
    RosterFileTest,
    ::testing::Values(RosterCase{"whole",
                                 {"A B", "", "C D", "", ""},
                                 {"A B", "", "C D", "", ""},
                                 2,
                                 2},
                      RosterCase{"absent", {}, {"", "", "", "", ""}, 0, 1},
                      RosterCase{"cut short",
                                 {"A B", "C D"},
                                 {"A B", "C D", "", "", ""},
                                 2,
                                 3},
                      RosterCase{"blank lines",
                                 {"   ", "A B", "\t", "", " "},
                                 {"", "A B", "", "", ""},
                                 1,
                                 1},
                      RosterCase{"more than five lines",
                                 {"A", "B", "C", "D", "E", "F", "G"},
                                 {"A", "B", "C", "D", "E"},
                                 5,
                                 0},
                      RosterCase{"extra lines after a free slot",
                                 {"A", "", "C", "D", "E", "F"},
                                 {"A", "", "C", "D", "E"},
                                 4,
                                 2},
                      RosterCase{"surrounding blanks",
                                 {"  Ann Lee  "},
                                 {"Ann Lee", "", "", "", ""},
                                 1,
                                 2},
                      RosterCase{"over-long",
                                 {k40},
                                 {k40.substr(0, 36), "", "", "", ""},
                                 1,
                                 2},
                      RosterCase{"non-text bytes",
                                 {std::string("An\x01n\xff\x80 Lee\x1b"),
                                  std::string(3, '\0')},
                                 {"Ann Lee", "", "", "", ""},
                                 1,
                                 2}),
    CaseName());

TEST_F(AdminTest, DamagedRosterFileGivesAnHonestCountAndAFreeSlot) {
  // Blank-looking lines counted as students once made the count disagree
  // with the slots, and the search for a free slot could fail.
  box.disk.Put("students", "Ann Lee\r\n  \r\nCy Young\n\r\n\x01\x02\r\nEd\r\n");
  // The file reads as "Ann Lee", two blanks, "Cy Young" (ended by a bare line feed), an empty line
  // and the garbled one. "Ed" is a sixth line and is lost on writing. Slot 2 is thus the first
  // free one, and the count goes from 2 to 3.
  TypeEnrolment("bo", "", "ray");
  EXPECT_EQ(Run().kind, Kind::kWaitingForKey);
  EXPECT_EQ(box.TextAt(4, 20, 32), "Number of Students Enrolled = 3 ");
  // The garbled line is a free slot on the screen, and the enrolment, which
  // did not touch it, writes it back as it was.
  EXPECT_EQ(Roster(), (std::vector<std::string>{"Ann Lee", "Bo Ray", "Cy Young",
                                                "", "\x01\x02"}));
  EXPECT_EQ(box.disk.Get("STATUS 2"), ZeroStatus());
}

// Cleaning affects only what Name returns. "  Ann Lee  " goes back with its blanks and the forty
// letters go back whole, so enrolling one student does not alter another's line. Only the number
// of lines changes, padded or cut to five.
TEST_P(RosterFileTest, UntouchedSlotsAreWrittenBackAsRead) {
  const RosterCase& c = GetParam();
  std::vector<std::string> expected = c.lines;
  expected.resize(typing::kSlots);
  EXPECT_EQ(typing::RosterFromLines(c.lines).Lines(), expected) << c.what;
}

TEST_F(AdminTest, RosterWithBareCarriageReturnsHoldsOneNameALine) {
  // Two carriage returns in a row make an empty line, which is slot 3. The new name goes there,
  // and the file is written back with CR LF, as Roster needs to split it.
  box.disk.Put("students", "Ann Lee\rBo Ray\r\rDi Ho\r");
  TypeEnrolment("cy", "", "young");
  EXPECT_EQ(Run().kind, Kind::kWaitingForKey);
  EXPECT_EQ(box.TextAt(4, 20, 32), "Number of Students Enrolled = 4 ");
  EXPECT_EQ(Roster(), (std::vector<std::string>{"Ann Lee", "Bo Ray", "Cy Young",
                                                "Di Ho", ""}));
}

TEST_F(AdminTest, RosterFileLargerThanAnyRosterIsNeverWrittenOver) {
  // The first five lines alone would pass for a good roster with four free slots. The padding
  // takes the file over the limit, so it must be refused whole and not cut to the part that fits.
  const std::string bytes =
      "Ann Lee\r\n\r\n\r\n\r\n\r\n" + std::string(kLargestFile, '\n');
  box.disk.Put("students", bytes);
  EXPECT_EQ(Run().kind, Kind::kWaitingForKey);
  EXPECT_EQ(box.TextAt(6, 1, 49),
            "There was an error in reading the student roster.");
  box.Type("x");
  const qw::testing::Outcome outcome = Run();
  EXPECT_EQ(outcome.kind, Kind::kHandOver) << box.Dump();
  EXPECT_EQ(outcome.program, "SELECT");
  EXPECT_EQ(box.disk.Get("students"), bytes);
}

TEST_F(AdminTest, UnreadableRosterFileIsNeverTakenForAnEmptyOne) {
  PutRoster({"Ann Lee", "", "", "", ""});
  // Set before Run because ADMIN reads the roster as it starts.
  box.disk.FailAt(headless::MemoryDisk::Operation::kRead);
  // This key answers the error page. ADMIN then hands over to SELECT without offering the menu, so
  // no enrolment can write an empty roster over the names still on disk.
  box.Type("x");
  const qw::testing::Outcome outcome = Run();
  EXPECT_EQ(outcome.kind, Kind::kHandOver) << box.Dump();
  EXPECT_EQ(outcome.program, "SELECT");
  EXPECT_EQ(Roster(), (std::vector<std::string>{"Ann Lee", "", "", "", ""}));
}

TEST_F(AdminTest, UnreadableRosterFileShowsTheDiskErrorScreen) {
  PutRoster({"Ann Lee", "", "", "", ""});
  box.disk.FailAt(headless::MemoryDisk::Operation::kRead);
  // With no key queued, ADMIN stops on the error page and its text can be read.
  EXPECT_EQ(Run().kind, Kind::kWaitingForKey);
  EXPECT_EQ(box.TextAt(1, 1, 24), " * * *  E R R O R * * * ");
  EXPECT_EQ(box.TextAt(6, 1, 49),
            "There was an error in reading the student roster.");
  EXPECT_EQ(box.ColourAt(6, 1), "4 on 0");
}

}  // namespace
}  // namespace qw::admin
