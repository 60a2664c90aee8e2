/*
 * Checks ADMIN's enrolment form from the first key to the files it leaves. Each test queues keys
 * from the main menu, runs ADMIN until it waits for a key that was not typed, and then compares
 * the screen, the beeps and the disk. The table cases cover how names are built and how Esc leaves
 * each field; the single tests cover the form's look, the confirmation, the files written and a
 * full roster. A second Run in a test starts at the main menu again, with the disk as the first
 * one left it.
 */
#include <string>
#include <vector>

#include "admin_fixture.h"

namespace qw::admin {
namespace {

using Kind = qw::testing::Outcome::Kind;
using admin::PrintTo;

// Keys typed into the three fields (before each Enter) and the name stored.
struct NameCase {
  const char* what;
  // The fields may hold \b and \r of their own, to try corrections and an Enter that is refused;
  // TypeEnrolment adds the final Enter.
  std::string first;
  std::string initial;
  std::string last;
  std::string stored;
  // Error beeps over the whole enrolment, one for each refused key, including a refused Enter or
  // backspace.
  int beeps;
};

class EnrolmentNameTest : public AdminTest,
                          public ::testing::WithParamInterface<NameCase> {};

TEST_P(EnrolmentNameTest, StoresTheNameBuiltFromTheFields) {
  const NameCase& c = GetParam();
  TypeEnrolment(c.first, c.initial, c.last);
  EXPECT_EQ(Run().kind, Kind::kWaitingForKey) << c.what;
  EXPECT_TRUE(ShowsMainMenu()) << c.what << "\n" << box.Dump();
  // No roster exists beforehand, so this also checks that enrolment creates one with all five
  // lines and takes slot 1.
  EXPECT_EQ(Roster(), (std::vector<std::string>{c.stored, "", "", "", ""}))
      << c.what;
  EXPECT_EQ(Beeps(), c.beeps) << c.what;
}

// The beeps add up over the fields: "jo hn" loses a blank and "o'brien-x" an apostrophe and a
// hyphen, which makes 3. Of 14 letters typed for the first name 12 are kept, and of 22 for the
// last name 20, with 2 beeps each. An empty initial is accepted in silence, while Enter on an
// empty first or last name beeps. Capitalising takes 32 from a first code above Z without asking
// whether it is a letter: '_' is 95 and becomes 63, '?'.
INSTANTIATE_TEST_SUITE_P(
    Names,
    EnrolmentNameTest,
    ::testing::Values(
        NameCase{"small letters, no initial", "john", "", "smith", "John Smith",
                 0},
        NameCase{"with an initial", "john", "q", "smith", "John Q. Smith", 0},
        NameCase{"only the first character is capitalised", "mARY", "",
                 "mcDONALD", "MARY McDONALD", 0},
        NameCase{"capitals as typed", "Ann", "B", "Lee", "Ann B. Lee", 0},
        NameCase{"blank, apostrophe and hyphen refused", "jo hn", "",
                 "o'brien-x", "John Obrienx", 3},
        NameCase{"digits refused", "j0e2", "", "smith", "Je Smith", 2},
        NameCase{"first name full at 12", "abcdefghijklmn", "", "x",
                 "Abcdefghijkl X", 2},
        NameCase{"initial full at 1", "ann", "bc", "lee", "Ann B. Lee", 1},
        NameCase{"last name full at 20", "al", "", "abcdefghijklmnopqrstuv",
                 "Al Abcdefghijklmnopqrst", 2},
        NameCase{"backspace drops the last key", "jx\bohn", "", "s\bsmith",
                 "John Smith", 0},
        NameCase{"backspace on the first key", "a\bbo", "", "ray", "Bo Ray", 0},
        NameCase{"backspace on an empty field", "\bann", "\b", "lee", "Ann Lee",
                 2},
        NameCase{"Enter on an empty name field", "\rann", "", "\rlee",
                 "Ann Lee", 2},
        NameCase{"a leading code above Z always loses 32", "_al", "", "x",
                 "?al X", 0}),
    CaseName());

// The pasted name is exactly 20 letters, the most the field takes, so its Enter must arrive with
// nothing refused before it.
TEST_F(AdminTest, ALastNamePastedWholeIsStoredWhole) {
  box.Type("1\ral\r\r");
  box.Paste("abcdefghijklmnopqrst\r");
  box.Type("y");
  EXPECT_EQ(Run().kind, Kind::kWaitingForKey);
  EXPECT_EQ(Roster(), (std::vector<std::string>{"Al Abcdefghijklmnopqrst", "",
                                                "", "", ""}));
  EXPECT_EQ(Beeps(), 0);
}

TEST_F(AdminTest, FieldShowsTheKeysAsTyped) {
  box.Type("1\rmARY");
  EXPECT_EQ(Run().kind, Kind::kWaitingForKey);
  EXPECT_EQ(box.TextAt(1, 28, 20), " ENROLL NEW STUDENT ");
  EXPECT_EQ(box.ColourAt(1, 28), "0 on 7");
  // The label fills columns 24 to 35, so the field starts at 36. Four typed letters and eight
  // squares make up its 12 places, and the cursor stands at 36 + 4 = 40. The small m shows that
  // the capital is not put in while typing.
  EXPECT_EQ(box.TextAt(12, 24, 24), "First Name: mARY■■■■■■■■");
  EXPECT_EQ(box.ColourAt(12, 36), "15 on 0");
  EXPECT_EQ(box.ColourAt(12, 40), "2 on 0");
  EXPECT_EQ(box.TextAt(14, 24, 13), "Middle Int: ■");
  EXPECT_EQ(box.TextAt(16, 24, 32), "Last  Name: ■■■■■■■■■■■■■■■■■■■■");
  EXPECT_EQ(box.machine.screen.cursor_row(), 12);
  EXPECT_EQ(box.machine.screen.cursor_column(), 40);
  EXPECT_TRUE(box.machine.screen.cursor_visible());
}

TEST_F(AdminTest, FormTexts) {
  box.Type("1\r");
  EXPECT_EQ(Run().kind, Kind::kWaitingForKey);
  EXPECT_EQ(box.TextAt(4, 1, 77),
            "Please type student's name as indicated below.  Press ENTER "
            "after each field.");
  EXPECT_EQ(box.TextAt(6, 1, 58),
            "Use the left arrow key on the top row to correct mistakes.");
  EXPECT_EQ(box.TextAt(9, 23, 35), "(You may use all lowercase letters)");
  EXPECT_EQ(box.ColourAt(9, 23), "7 on 0");
  // The line character takes several bytes in UTF-8, so the 40 cells are compared with a repeated
  // string, not with a repeated char.
  EXPECT_EQ(box.TextAt(10, 20, 40), Repeat("─", 40));
  EXPECT_EQ(box.TextAt(18, 20, 40), box.TextAt(10, 20, 40));
  EXPECT_EQ(box.TextAt(24, 16, 50),
            "Press [Esc] to Quit enrollment and return to Menu.");
}

// The final x is neither Y nor N: it costs one beep, the question stays, and nothing has been
// written yet.
TEST_F(AdminTest, ConfirmationShowsTheStoredName) {
  box.Type("1\rjohn\rq\rsmith\rx");
  EXPECT_EQ(Run().kind, Kind::kWaitingForKey);
  EXPECT_EQ(box.TextAt(1, 30, 20), " ENROLL NEW STUDENT ");
  EXPECT_EQ(box.Row(10).substr(0, 37), "Student is enrolled as: John Q. Smith");
  EXPECT_EQ(box.ColourAt(10, 1), "2 on 0");
  // "Student is enrolled as: " is 24 characters long, so the name and its brighter colour begin at
  // column 25.
  EXPECT_EQ(box.ColourAt(10, 25), "15 on 0");
  EXPECT_EQ(box.TextAt(12, 1, 25), "Is this correct? (Y or N)");
  EXPECT_EQ(box.ColourAt(12, 1), "7 on 0");
  EXPECT_EQ(Beeps(), 1);
  EXPECT_EQ(box.disk.Get("students"), std::nullopt);
}

TEST_F(AdminTest, NoStartsTheFormAgainEmpty) {
  box.Type("1\rjohn\r\rsmith\rn");
  EXPECT_EQ(Run().kind, Kind::kWaitingForKey);
  EXPECT_EQ(box.TextAt(12, 24, 24), "First Name: ■■■■■■■■■■■■");
  EXPECT_EQ(box.TextAt(1, 28, 20), " ENROLL NEW STUDENT ");

  // John Smith is turned down in this run too, so a roster with only Ann Lee shows that N stores
  // nothing. The capital Y checks that either case confirms.
  box.Type("1\rjohn\r\rsmith\rnann\r\rlee\rY");
  EXPECT_EQ(Run().kind, Kind::kWaitingForKey);
  EXPECT_EQ(Roster(), (std::vector<std::string>{"Ann Lee", "", "", "", ""}));
}

TEST_F(AdminTest, EnrolmentWritesRosterAndNewStatusFile) {
  PutRoster({"Ann Lee", "", "", "", ""});
  // Slot 2 is free but still has a status file from before; the new student must not inherit its
  // completed items.
  PutStatus(2, {-1, -1, -1});
  // Values that enrolment has no reason to set, so that any change ADMIN made to the shared state
  // would show below.
  harness.state.StudentName = "Someone";
  harness.state.Status[3] = TRUE;
  TypeEnrolment("bo", "", "ray");
  EXPECT_EQ(Run().kind, Kind::kWaitingForKey);
  EXPECT_TRUE(ShowsMainMenu());
  EXPECT_EQ(box.TextAt(4, 20, 32), "Number of Students Enrolled = 2 ");
  EXPECT_EQ(Roster(),
            (std::vector<std::string>{"Ann Lee", "Bo Ray", "", "", ""}));
  EXPECT_EQ(box.disk.Get("STATUS 2"), ZeroStatus());
  // Twenty lines of 5 bytes, " 0 " with CR LF.
  EXPECT_EQ(box.disk.Get("STATUS 2")->size(), 100u);
  // ADMIN leaves CourseState as it found it.
  EXPECT_EQ(harness.state.Slot, 0);
  EXPECT_EQ(harness.state.StudentName, "Someone");
  EXPECT_EQ(harness.state.Status[3], TRUE);
  EXPECT_FALSE(box.disk.writing());
}

TEST_F(AdminTest, FullRosterShowsOnlyTheFullPage) {
  const std::vector<std::string> five = {"A A", "B B", "C C", "D D", "E E"};
  PutRoster(five);
  box.Type("1\r");
  EXPECT_EQ(Run().kind, Kind::kWaitingForKey);
  EXPECT_EQ(box.TextAt(8, 26, 27), "THE STUDENT ROSTER IS FULL!");
  EXPECT_EQ(box.ColourAt(8, 26), "15 on 0");
  EXPECT_EQ(box.TextAt(12, 6, 69),
            "A maximum of five students can be enrolled at one time in the "
            "course.");
  EXPECT_EQ(box.ColourAt(12, 6), "2 on 0");
  EXPECT_EQ(box.TextAt(15, 14, 53),
            "You must delete a student before enrolling a new one.");
  EXPECT_EQ(box.TextAt(25, 25, 28), "Press any key to continue...");
  EXPECT_EQ(box.ColourAt(25, 25), "7 on 0");

  // Esc continues like any key, back to the main menu.
  box.Type("1\r\x1b");
  EXPECT_EQ(Run().kind, Kind::kWaitingForKey);
  EXPECT_TRUE(ShowsMainMenu());
  EXPECT_EQ(Roster(), five);
  // With no free slot, enrolment must stop before it creates a status file.
  EXPECT_EQ(box.disk.Get("STATUS 1"), std::nullopt);
}

// Keys typed after the menu's Enter, ending in Esc.
struct EscCase {
  const char* what;
  const char* keys;
};

class EscInFieldTest : public AdminTest,
                       public ::testing::WithParamInterface<EscCase> {};

// Starts with one student on the roster, so that a partly typed enrolment written by mistake would
// show as a changed line.
TEST_P(EscInFieldTest, AbandonsTheWholeEnrolment) {
  PutRoster({"Ann Lee", "", "", "", ""});
  box.Type(std::string("1\r") + GetParam().keys);
  EXPECT_EQ(Run().kind, Kind::kWaitingForKey);
  EXPECT_TRUE(ShowsMainMenu()) << box.Dump();
  EXPECT_FALSE(box.machine.screen.cursor_visible());
  EXPECT_EQ(Roster(), (std::vector<std::string>{"Ann Lee", "", "", "", ""}));
  // "students" is the one file put there, so a count of 1 means no status or other file was
  // created.
  EXPECT_EQ(box.disk.files().size(), 1u);
}

// Esc is tried in each of the three fields, both empty and with something typed. The Enters in
// `keys` move on to the later fields, as in "ann\rq\r\x1b", which reaches the last name before
// leaving.
INSTANTIATE_TEST_SUITE_P(
    Fields,
    EscInFieldTest,
    ::testing::Values(EscCase{"empty first name", "\x1b"},
                      EscCase{"typed first name", "ann\x1b"},
                      EscCase{"empty initial", "ann\r\x1b"},
                      EscCase{"typed initial", "ann\rq\x1b"},
                      EscCase{"empty last name", "ann\rq\r\x1b"},
                      EscCase{"typed last name", "ann\r\rlee\x1b"}),
    CaseName());

}  // namespace
}  // namespace qw::admin
