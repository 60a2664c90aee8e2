/*
 * Drives the selection program on a headless machine with scripted keys and a disk held in memory,
 * then checks the screen, the beeps, the course state and how the run ended. A test builds a
 * SelectRun, puts its files on the disk, arranges read failures and queues keys, and only then
 * runs the program, because the run plays straight through until it hands over, ends or waits for
 * a key that the script no longer has. The status helpers work as a pair: Record gives the values,
 * StatusFile turns them into the file the program reads, and StatusOf turns them into the array it
 * should leave in the course state.
 */
#include "select/select.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "images/image_service.h"
#include "platform/screen_commands.h"
#include "support/program_test.h"
#include "typing/status_file.h"

namespace qw {
namespace {

using namespace std::string_literals;
using testing::Describe;
using testing::Outcome;
using Kind = Outcome::Kind;
using Elements = typing::StatusArray;
using Operation = headless::MemoryDisk::Operation;

// The guest is slot 6, so its line stands at 8 + 2 * 5 = 18.
constexpr int kSlotRow = 8;  // slot n at row 6 + 2n
// This is the column of the blank in front of the name; the name itself begins at 29. Expected
// slot texts therefore carry a blank on both sides.
constexpr int kNameColumn = 28;

// Writes one line per value and does not check how many there are, so a vector of five gives a
// file that breaks off after five entries.
std::string StatusFile(const std::vector<std::int16_t>& values) {
  std::string bytes;
  for (std::int16_t value : values) {
    bytes += typing::StatusLine(value);
  }
  return bytes;
}

// Elements 1 to 20 with `introduction` as element 1 and a pattern in the
// others, so that a misplaced line shows.
std::vector<std::int16_t> Record(std::int16_t introduction) {
  std::vector<std::int16_t> values = {introduction};
  for (int element = 2; element <= 20; ++element) {
    // Elements 3, 6, 9, 12, 15 and 18 are TRUE. The pattern is uneven, so reading the file one
    // line too early or too late changes the array.
    values.push_back(element % 3 == 0 ? TRUE : FALSE);
  }
  return values;
}

// Element 0 and then `values` from element 1; the rest FALSE.
Elements StatusOf(std::int16_t enrolled,
                  const std::vector<std::int16_t>& values) {
  Elements status{};
  status[0] = enrolled;
  // Index 0 of `values` goes to element 1, which keeps the enrolled mark in element 0. The vector
  // must fit in the elements after 0, since std::copy checks no bounds.
  std::copy(values.begin(), values.end(), status.begin() + 1);
  return status;
}

// The harness for one run of SELECT, with the leftovers a previous program
// may have put in CourseState.
struct SelectRun : testing::ProgramHarness {
  // Each leftover differs from what a guest should get: slot 0, a status without a TRUE and key
  // tables that hold 0 where no legend stands. A field the program forgets to set then fails the
  // comparison instead of passing by luck.
  SelectRun() {
    state.StudentName = "Somebody Else";
    state.Slot = 5;
    state.Status.fill(TRUE);
    state.KeyRow.fill(99);
    state.KeyColumn.fill(99);
  }

  // Line n of the file is slot n, and an empty line keeps its slot free. A test that never calls
  // this runs with no roster file on the disk.
  void PutRoster(std::string_view bytes) { box.disk.Put("students", bytes); }

  // The keys join the end of the queue, so extended keys pressed before this call are read first.
  Outcome Start(std::string_view keys) {
    box.Type(keys);
    return Run(select::Run);
  }

  int Beeps() const { return testing::ErrorBeeps(box); }

  bool OnMainMenu() const {
    return box.Shows("M A I N   S E L E C T I O N   P A G E");
  }
  bool OnStudentPage() const {
    return box.Shows("S T A R T   T H E   C O U R S E");
  }
  // Reads just as many cells as `expected` has characters, so whatever follows them goes
  // unnoticed. The closing blank in the expected text is what tells " Ann " from a longer name
  // that begins the same way.
  std::string SlotText(int slot, std::string_view expected) const {
    return box.TextAt(kSlotRow + 2 * (slot - 1), kNameColumn,
                      static_cast<int>(expected.size()));
  }

  // Compares the whole tables and not just the entries with a legend: codes without one must be 0,
  // so the 99s put in by the constructor have to be gone. Legends index arrays of 93, so their
  // codes must stay below that.
  void ExpectKeyTablesFilled() const {
    std::array<std::int16_t, 93> rows{};
    std::array<std::int16_t, 93> columns{};
    for (const images::KeyLegend& key : images::KeyboardLegends()) {
      rows[key.legend] = static_cast<std::int16_t>(key.row);
      columns[key.legend] = static_cast<std::int16_t>(key.column);
    }
    EXPECT_EQ(state.KeyRow, rows);
    EXPECT_EQ(state.KeyColumn, columns);
  }
};

TEST(SelectMainMenuTest, ShowsTheTitleAndTheFourItemsWithTheBarOnTheFirst) {
  SelectRun s;
  EXPECT_EQ(s.Start("").kind, Kind::kWaitingForKey);
  const std::string title = " Quillowick - \"A Touch Typing Tutor\" ";
  const std::size_t at = s.box.Row(1).find(title);
  ASSERT_NE(at, std::string::npos) << s.box.Dump();
  // find counts from 0 and screen columns from 1, hence the + 1. The cell checked is the blank
  // before the title, which belongs to the highlighted text.
  EXPECT_EQ(s.box.ColourAt(1, static_cast<int>(at) + 1), "0 on 7");
  const char* items[] = {" Start the Course ", " Touch Typing Exercises ",
                         " Course Administration ", " Quit "};
  // The items stand on rows 10, 12, 14 and 16. Column 27 is the leading blank of the item, and its
  // colour tells whether the bar is there.
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(s.box.TextAt(10 + 2 * i, 27, static_cast<int>(strlen(items[i]))),
              items[i]);
    EXPECT_EQ(s.box.ColourAt(10 + 2 * i, 27), i == 0 ? "0 on 7" : "11 on 0");
  }
}

// A digit or an arrow only moves the bar, and Enter starts what it stands on. In "3x" the bar goes
// to the third item, x beeps and changes nothing, and Enter still starts ADMIN; in "25" the 5
// beeps and the bar stays on the second item.
TEST(SelectMainMenuTest, ItemsLeadToTheirPrograms) {
  const struct {
    const char* what;
    std::vector<int> arrows;  // extended keys before `keys`
    const char* keys;
    Kind kind;
    const char* program;
    int beeps;
  } kCases[] = {
      {"digit 2", {}, "2\r", Kind::kHandOver, "arcadia", 0},
      {"digit 3", {}, "3\r", Kind::kHandOver, "ADMIN", 0},
      {"digit 4", {}, "4\r", Kind::kEnded, "", 0},
      {"Esc moves the bar to Quit", {}, "\x1b\r", Kind::kEnded, "", 0},
      {"space bar", {}, " \r", Kind::kHandOver, "arcadia", 0},
      {"down twice", {80, 80}, "\r", Kind::kHandOver, "ADMIN", 0},
      {"up wraps to Quit", {72}, "\r", Kind::kEnded, "", 0},
      {"a rejected key keeps the bar", {}, "3x\r", Kind::kHandOver, "ADMIN", 1},
      {"5 is no item", {}, "25\r", Kind::kHandOver, "arcadia", 1},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    SelectRun s;
    // The arrows must be queued before Start adds the keys, or Enter would be read while the bar
    // is still on the first item.
    for (int scan : c.arrows) {
      s.box.PressExtended(scan);
    }
    const Outcome outcome = s.Start(c.keys);
    EXPECT_EQ(outcome.kind, c.kind) << Describe(outcome);
    EXPECT_EQ(outcome.program, c.program);
    EXPECT_EQ(s.Beeps(), c.beeps);
    if (c.kind == Kind::kEnded) {
      for (int row = 1; row <= kRows; ++row) {
        EXPECT_EQ(s.box.Row(row), std::string(kColumns, ' '))
            << "the screen is cleared at the end";
      }
    }
  }
}

TEST(SelectMainMenuTest, HandOverSaysWhereItGoes) {
  SelectRun s;
  EXPECT_EQ(s.Start("3\r").program, "ADMIN");
  // The length covers the whole message: 20 characters up to the dots, a blank and the 30 of the
  // destination.
  EXPECT_EQ(s.box.TextAt(10, 20, 51),
            "One Moment Please... Going to Course Administration");
}

// A program this build does not have: a page saying so, then the main menu
// with the bar where it was.
TEST(SelectMainMenuTest, MissingProgramsGetAPageAndTheMainMenuAgain) {
  // The last two cases leave from deeper pages: INTRO through the guest's name, SYLLABUS through a
  // student whose introduction is done. Both began at the first menu item, so the bar is expected
  // back on row 10.
  const struct {
    const char* program;
    const char* keys;
    const char* title;
    int bar_row;
  } kCases[] = {
      {"ARCADIA", "2\r", "The Touch Typing Exercises", 12},
      {"ADMIN", "3\r", "The Course Administration", 14},
      {"INTRO", "\r6Ann\r", "The Course Introduction", 10},
      {"SYLLABUS", "\r1", "The Course Menu", 10},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.program);
    // The script is played twice, once stopping at the page and once with a further key that
    // leaves it. Both runs end waiting for a key, so only the screen tells them apart.
    for (bool key_pressed : {false, true}) {
      SelectRun s;
      // Taking the program out of the harness's table makes the hand-over fail, and this has to be
      // done before the run.
      s.programs.erase(c.program);
      s.PutRoster("Ann Lee\r\n");
      s.box.disk.Put("STATUS 1", StatusFile(Record(TRUE)));
      const Outcome outcome =
          s.Start(std::string(c.keys) + (key_pressed ? "x" : ""));
      ASSERT_EQ(outcome.kind, Kind::kWaitingForKey) << Describe(outcome);
      if (!key_pressed) {
        EXPECT_TRUE(s.box.Shows(std::string(c.title) +
                                " cannot be started in this version"))
            << s.box.Dump();
      } else {
        EXPECT_TRUE(s.OnMainMenu()) << s.box.Dump();
        EXPECT_EQ(s.box.ColourAt(c.bar_row, 27), "0 on 7");
      }
    }
  }
}

// The pages and key tables are set up again on every entry, whatever a game
// left in the pages.
TEST(SelectMainMenuTest, EntryLoadsTheCoursePages) {
  SelectRun s;
  // The two pictures go in the wrong way round: the keyboard belongs on page 1 and the course menu
  // on page 2. An entry that left either page alone would fail below.
  s.machine.screen.Print(FetchPage(1, images::kCourseMenuPicture));
  s.machine.screen.Print(FetchPage(2, images::kKeyboardPicture));
  EXPECT_EQ(s.Start("").kind, Kind::kWaitingForKey);
  s.ExpectKeyTablesFilled();
  // cells() gives what is on display, so each page is brought up before it is compared.
  s.machine.screen.Print(DisplayPage(1));
  EXPECT_EQ(s.machine.screen.cells(),
            images::Picture(images::kKeyboardPicture));
  s.machine.screen.Print(DisplayPage(2));
  EXPECT_EQ(s.machine.screen.cells(),
            images::Picture(images::kCourseMenuPicture));
}

TEST(SelectStudentPageTest, ListsTheRosterAndTheGuest) {
  SelectRun s;
  // Five lines for five slots: names on 1 and 3, and empty lines for 2, 4 and 5. The free line
  // must not pull the second name up to slot 2.
  s.PutRoster("Ann Lee\r\n\r\nBob Q. Smith\r\n\r\n\r\n");
  EXPECT_EQ(s.Start("\r").kind, Kind::kWaitingForKey);
  EXPECT_EQ(s.SlotText(1, " Ann Lee "), " Ann Lee ");
  EXPECT_EQ(s.SlotText(2, " - free - "), " - free - ");
  EXPECT_EQ(s.SlotText(3, " Bob Q. Smith "), " Bob Q. Smith ");
  EXPECT_EQ(s.SlotText(6, " Guest "), " Guest ");
  EXPECT_TRUE(s.box.Shows("Press [Esc] to return to the Main Menu."));
}

TEST(SelectStudentPageTest, EnrolledStudentGetsTheWholeCourseState) {
  // Element 1 decides where the student goes: FALSE leads to the introduction, while TRUE or
  // another nonzero value such as 2 leads to the course menu. The 2 must also arrive in the course
  // state as 2, not turned into TRUE.
  const struct {
    std::int16_t introduction;
    const char* program;
  } kCases[] = {
      {FALSE, "INTRO.OVL"}, {TRUE, "SYLLABUS.OVL"}, {2, "SYLLABUS.OVL"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.introduction);
    SelectRun s;
    s.PutRoster("Ann Lee\r\n\r\nBob Q. Smith\r\n\r\n\r\n");
    // The record's number is the slot's, not the student's place among the names: the second name
    // listed stands in slot 3 and uses STATUS 3.
    s.box.disk.Put("STATUS 3", StatusFile(Record(c.introduction)));
    const Outcome outcome = s.Start("\r3");
    EXPECT_EQ(outcome.kind, Kind::kHandOver) << s.box.Dump();
    EXPECT_EQ(outcome.program, c.program);
    EXPECT_EQ(s.state.StudentName, "Bob Q. Smith");
    EXPECT_EQ(s.state.Slot, 3);
    EXPECT_EQ(s.state.Status, StatusOf(TRUE, Record(c.introduction)));
    s.ExpectKeyTablesFilled();
  }
}

TEST(SelectStudentPageTest, FreeSlotsAndOtherKeysBeep) {
  SelectRun s;
  s.PutRoster("\r\nAnn Lee\r\n");
  s.box.disk.Put("STATUS 2", StatusFile(Record(TRUE)));
  // Typing is split around the arrow because an extended key goes in through its own call; the
  // calls keep the order in which the keys are read. The closing 2 picks the one enrolled student,
  // which shows that the refused keys left the page usable.
  s.box.Type("\r1x7");
  s.box.PressExtended(80);
  s.box.Type("02");
  const Outcome outcome = s.Run(select::Run);
  EXPECT_EQ(outcome.program, "SYLLABUS.OVL") << s.box.Dump();
  EXPECT_EQ(s.state.StudentName, "Ann Lee");
  EXPECT_EQ(s.Beeps(), 5);  // 1, x, 7, the arrow and 0
}

TEST(SelectStudentPageTest, EscGoesBackToTheMainMenu) {
  SelectRun s;
  EXPECT_EQ(s.Start("\r\x1b").kind, Kind::kWaitingForKey);
  EXPECT_TRUE(s.OnMainMenu()) << s.box.Dump();
  // The first Esc leaves the student page, the second moves the main menu's bar to Quit, and Enter
  // takes it.
  SelectRun quitting;
  EXPECT_EQ(quitting.Start("\r\x1b\x1b\r").kind, Kind::kEnded);
}

// A damaged roster file shows the printable part of each of its first five
// lines, cut to the longest name; a line with nothing printable is free.
TEST(SelectStudentPageTest, DamagedRosterShowsOnlySoundNames) {
  // 36 characters are the most a slot shows. The over-long case has one line of exactly 36 and one
  // of 37, and both must show the same 36.
  const std::string longest(36, 'x');
  const struct {
    const char* what;
    // A std::string, because the "not text" case holds zero bytes that a plain C string would end
    // at; its literal has the s suffix for the same reason.
    std::string bytes;
    std::array<std::string, 5> shown;  // "" for a free slot
  } kCases[] = {
      {"short", "Ann\r\nBob\r\n", {"Ann", "Bob", "", "", ""}},
      {"bare line feeds", "Ann\n\nCy\n", {"Ann", "", "Cy", "", ""}},
      {"more than five lines",
       "A\r\nB\r\nC\r\nD\r\nE\r\nF\r\n",
       {"A", "B", "C", "D", "E"}},
      {"blanks", "   \r\n  Ann Lee  \r\n", {"", "Ann Lee", "", "", ""}},
      {"over-long", longest + "\r\n" + longest + "y\r\n", {longest, longest}},
      {"not text",
       "An\x01n\r\nB\xe9\xe9\r\n\0\0\r\nDee\r\n"s,
       {"Ann", "B", "", "Dee", ""}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    SelectRun s;
    s.PutRoster(c.bytes);
    ASSERT_EQ(s.Start("\r").kind, Kind::kWaitingForKey);
    for (int slot = 1; slot <= 5; ++slot) {
      const std::string& name = c.shown[slot - 1];
      // The blank after the name proves the cut: a 37th character would stand in that cell.
      const std::string text = name.empty() ? " - free - " : " " + name + " ";
      EXPECT_EQ(s.SlotText(slot, text), text) << "slot " << slot;
    }
    EXPECT_EQ(s.SlotText(6, " Guest "), " Guest ");
  }
}

TEST(SelectStudentPageTest, DamagedSlotCannotBePicked) {
  SelectRun s;
  // Slot 1 holds only control characters and so counts as free: the 1 beeps, and the 2 that
  // follows picks Bob.
  s.PutRoster("\x01\x02\r\nBob\r\n");
  s.box.disk.Put("STATUS 2", StatusFile(Record(FALSE)));
  EXPECT_EQ(s.Start("\r12").program, "INTRO.OVL");
  EXPECT_EQ(s.Beeps(), 1);
  EXPECT_EQ(s.state.Slot, 2);
}

TEST(SelectStudentPageTest, EmptyOrUnreadableRosterSaysSo) {
  SelectRun empty;
  // With no roster file the page says that nobody is enrolled. A file that exists but fails to
  // read, as below, must get a different message, or a disk error would pass for an empty class.
  EXPECT_EQ(empty.Start("\r").kind, Kind::kWaitingForKey);
  EXPECT_TRUE(empty.box.Shows("No students are enrolled yet"))
      << empty.box.Dump();

  SelectRun failing;
  failing.PutRoster("Ann\r\n");
  failing.box.disk.FailAt(Operation::kRead);
  EXPECT_EQ(failing.Start("\r1").kind, Kind::kWaitingForKey);
  EXPECT_TRUE(failing.box.Shows("The list of students could not be read"))
      << failing.box.Dump();
  EXPECT_EQ(failing.SlotText(1, " - free - "), " - free - ");
  // The slots are shown free after the failure, so the 1 is refused with a beep although the file
  // names a student there.
  EXPECT_EQ(failing.Beeps(), 1);
}

// Keys typed on the guest page and the name the course gets.
TEST(SelectGuestTest, NameTakesLettersAndBlanksUpToTwenty) {
  // Beeps count the refused keys. In "Jo1-x" with a tab, the 1, the hyphen and the tab are
  // refused, which makes 3; of the 26 letters 20 fit and 6 beep; a backspace in an empty field
  // beeps once. Two backspaces after "Ann" leave "A", and "na" makes it "Ana". Outer blanks are
  // accepted silently and dropped from the final name.
  const struct {
    const char* keys;
    const char* name;
    int beeps;
  } kCases[] = {
      {"Jo Ann\r", "Jo Ann", 0},
      {"Jo1-x\t\r", "Jox", 3},
      {"abcdefghijklmnopqrstuvwxyz\r", "abcdefghijklmnopqrst", 6},
      {"Ann\b\bna\r", "Ana", 0},
      {"\bAl\r", "Al", 1},
      {"  Ann Lee  \r", "Ann Lee", 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.keys);
    SelectRun s;
    // Enter opens the student page and 6 picks the guest, so the case's own keys begin in the name
    // field.
    const Outcome outcome = s.Start(std::string("\r6") + c.keys);
    EXPECT_EQ(outcome.kind, Kind::kHandOver) << s.box.Dump();
    EXPECT_EQ(outcome.program, "INTRO.OVL");
    EXPECT_EQ(s.state.StudentName, c.name);
    EXPECT_EQ(s.state.Slot, 0);
    // Element 0 is FALSE too: a guest does not count as enrolled.
    EXPECT_EQ(s.state.Status, Elements{});
    EXPECT_EQ(s.Beeps(), c.beeps);
    s.ExpectKeyTablesFilled();
  }
}

TEST(SelectGuestTest, FieldShowsWhatIsTyped) {
  SelectRun s;
  EXPECT_EQ(s.Start("\r6Abc\b").kind, Kind::kWaitingForKey);
  // The 10 counts screen cells, not bytes, since the square takes several bytes in UTF-8. "Name: "
  // fills columns 30 to 35, the two letters left stand at 36 and 37, and the cursor waits at 38 on
  // the first unfilled cell.
  EXPECT_EQ(s.box.TextAt(11, 30, 10), "Name: Ab■■");
  EXPECT_EQ(s.box.ColourAt(11, 36), "15 on 0");
  EXPECT_EQ(s.box.ColourAt(11, 38), "2 on 0");
  EXPECT_EQ(s.machine.screen.cursor_row(), 11);
  EXPECT_EQ(s.machine.screen.cursor_column(), 38);
  EXPECT_TRUE(s.machine.screen.cursor_visible());
}

TEST(SelectGuestTest, EmptyNameGoesBackToTheStudentPage) {
  // Enter on nothing, Enter on blanks alone and Esc after a typed name lead back alike; Esc drops
  // the name.
  for (const char* keys : {"\r6\r", "\r6   \r", "\r6Ann\x1b"}) {
    SCOPED_TRACE(keys);
    SelectRun s;
    EXPECT_EQ(s.Start(keys).kind, Kind::kWaitingForKey);
    EXPECT_TRUE(s.OnStudentPage()) << s.box.Dump();
  }
}

// A status file that cannot be used whole: a page, then the course with the
// elements not recorded counted as not completed.
TEST(SelectStatusFileTest, IncompleteFileIsShownAndCountsAsNotCompleted) {
  const struct {
    const char* what;
    // No value means that the file is absent, which gets another message than a file with nothing
    // in it.
    std::optional<std::string> file;
    const char* says;
    std::vector<std::int16_t> elements;  // from element 1
    const char* program;
  } kCases[] = {
      {"missing",
       std::nullopt,
       "(STATUS 1) is not on the diskette.",
       {},
       "INTRO.OVL"},
      {"empty",
       std::string(),
       "only 0 of its 20 entries could be read.",
       {},
       "INTRO.OVL"},
      {"short",
       StatusFile({TRUE, TRUE, FALSE, TRUE, TRUE}),
       "only 5 of its 20 entries could be read.",
       {TRUE, TRUE, FALSE, TRUE, TRUE},
       "SYLLABUS.OVL"},
      {"not numbers",
       "-1\r\nyes\r\n\r\n-1\r\n1e3\r\n" +
           StatusFile(std::vector<std::int16_t>(15, TRUE)),
       "only 17 of its 20 entries could be read.",
       {TRUE, FALSE, FALSE, TRUE, FALSE, TRUE, TRUE, TRUE, TRUE, TRUE,
        TRUE, TRUE,  TRUE,  TRUE, TRUE,  TRUE, TRUE, TRUE, TRUE, TRUE},
       "SYLLABUS.OVL"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    for (bool key_pressed : {false, true}) {
      SelectRun s;
      s.PutRoster("Ann Lee\r\n");
      if (c.file) {
        s.box.disk.Put("STATUS 1", *c.file);
      }
      const Outcome outcome = s.Start(key_pressed ? "\r1x" : "\r1");
      if (!key_pressed) {
        ASSERT_EQ(outcome.kind, Kind::kWaitingForKey) << Describe(outcome);
        EXPECT_TRUE(s.box.Shows(c.says)) << s.box.Dump();
        EXPECT_TRUE(s.box.Shows("count as not completed"));
        // Without the extra key the program still waits on its page, so there is no hand-over or
        // course state to check yet.
        continue;
      }
      EXPECT_EQ(outcome.program, c.program) << Describe(outcome);
      EXPECT_EQ(s.state.StudentName, "Ann Lee");
      EXPECT_EQ(s.state.Slot, 1);
      // Element 0 is TRUE even with the file missing: being enrolled comes from the roster, not
      // from the record.
      EXPECT_EQ(s.state.Status, StatusOf(TRUE, c.elements));
    }
  }
}

// A record that is there but cannot be read is not given up for an empty
// one, which the first save would write over it: the student tries again or
// goes back.
TEST(SelectStatusFileTest, UnreadableFileIsTriedAgainOrLeft) {
  // In the second case x is refused with a beep and Enter tries again; that is read 3, which
  // succeeds. In the third case read 3 fails as well, and Esc goes back to the student page.
  const struct {
    const char* keys;
    std::vector<int> failing_reads;  // the roster is read 1, the record 2
    Kind kind;
    bool on_student_page;
  } kCases[] = {
      {"\r1", {2}, Kind::kWaitingForKey, false},
      {"\r1x\r", {2}, Kind::kHandOver, false},
      {"\r1\r\x1b", {2, 3}, Kind::kWaitingForKey, true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.keys);
    SelectRun s;
    s.PutRoster("Ann Lee\r\n");
    s.box.disk.Put("STATUS 1", StatusFile(Record(TRUE)));
    for (int read : c.failing_reads) {
      s.box.disk.FailAt(Operation::kRead, read);
    }
    const Outcome outcome = s.Start(c.keys);
    ASSERT_EQ(outcome.kind, c.kind) << Describe(outcome);
    if (c.kind == Kind::kHandOver) {
      EXPECT_EQ(outcome.program, "SYLLABUS.OVL");
      // The full record must arrive after the second try, with nothing left over from the failed
      // one.
      EXPECT_EQ(s.state.Status, StatusOf(TRUE, Record(TRUE)));
      EXPECT_EQ(s.Beeps(), 1);
    } else if (c.on_student_page) {
      EXPECT_TRUE(s.OnStudentPage()) << s.box.Dump();
    } else {
      EXPECT_TRUE(s.box.Shows(" * * *  E R R O R * * * ")) << s.box.Dump();
      EXPECT_TRUE(s.box.Shows("There was an error in reading the status"));
    }
  }
}

// A class's file that this account may not read is no missing diskette:
// the page names the file, or the group, and the command that mends it.
TEST(SelectStatusFileTest, AClassFileKeptFromThisAccountSaysHowToMendIt) {
  // The values after the path are the account that runs the program, the file's owner and the
  // group. The path contains a blank, so the command quotes it.
  const SharingProblem not_shared{SharingProblem::Kind::kFileNotShared,
                                  "/srv/typing/STATUS 1",
                                  "bo",
                                  "teacher",
                                  "class",
                                  "chgrp class '/srv/typing/STATUS 1' && "
                                  "chmod g+rw '/srv/typing/STATUS 1'"};
  // Here the path is the directory, since the account is outside the group that shares it and not
  // just kept from one file.
  const SharingProblem outside{SharingProblem::Kind::kNotInGroup,
                               "/srv/typing",
                               "bo",
                               "teacher",
                               "class",
                               "usermod -a -G class bo"};
  const struct {
    const char* keys;
    // Enter alone reaches read 1, because opening the student page reads the roster; the record is
    // read only once a slot is picked.
    int failing_read;  // the roster is read 1, the record 2
    SharingProblem problem;
    const char* failure;
    const char* mend;
  } kCases[] = {
      {"\r1", 2, not_shared,
       "There was an error in reading the status records.",
       "STATUS 1 is teacher's, and bo may not read and write it."},
      {"\r", 1, outside, "There was an error in reading the student roster.",
       "bo is not in the group class, which shares the course directory"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.keys);
    SelectRun s;
    s.PutRoster("Ann Lee\r\n");
    s.box.disk.Put("STATUS 1", StatusFile(Record(TRUE)));
    s.box.disk.FailAt(Operation::kRead, c.failing_read);
    s.box.disk.sharing_problem = c.problem;
    EXPECT_EQ(s.Start(c.keys).kind, Kind::kWaitingForKey);
    EXPECT_TRUE(s.box.Shows(" * * *  E R R O R * * * ")) << s.box.Dump();
    EXPECT_TRUE(s.box.Shows(c.failure)) << s.box.Dump();
    EXPECT_TRUE(s.box.Shows(c.mend)) << s.box.Dump();
    // Looks only for the start of the command, "chgrp class '/srv/ty" or "usermod -a -G class ",
    // so the check does not depend on how the rest is laid out.
    EXPECT_TRUE(s.box.Shows(c.problem.fix.substr(0, 20))) << s.box.Dump();
    // Advice about the diskette drive must not appear here, since changing a diskette cannot mend
    // a permission.
    EXPECT_FALSE(s.box.Shows("Drive A")) << s.box.Dump();
  }
}

}  // namespace
}  // namespace qw
