// The certificate: the name on the certificate screen and where it comes
// from, the after-test menu, the date entry, the printer prompt, the printed
// page against a fixture, and the printer error page.
#include <fstream>
#include <iterator>
#include <string>

#include "final/final_program.h"
#include "final_fixture.h"

namespace qw::final {
namespace {

using final::PrintTo;

// The bar holds 68 characters, so from column 7 it ends in column 74. The tests compare it whole,
// blanks included, because the blanks around each digit belong to the highlighted keys.
constexpr const char* kAfterTestMenu =
    " 1  for Course Menu     2  to Quit Course    3  to Print Certificate";
constexpr const char* kPrintPrompt =
    "Press ENTER to print... (or [Esc] to Quit)";

// Reads in binary mode so that the carriage returns and printer codes arrive unchanged. A file
// that can't be opened gives an empty string and no error, which is why the page test checks the
// size before it compares the bytes.
std::string Fixture(const char* name) {
  std::ifstream file(std::string(QW_FINAL_FIXTURES) + "/" + name,
                     std::ios::binary);
  return {std::istreambuf_iterator<char>(file),
          std::istreambuf_iterator<char>()};
}

// Adds the printing steps to the scripted typing test. Each test sets the student, roster and
// printer first, then scripts its keys in the order the screens appear, and calls Run() last; the
// checks read the screen, the tones and the printer as the run left them.
class Certificate : public FinalTest {
 protected:
  // After a pass: "3", the date and its confirmation.
  void PrintWithDate(std::string_view date) {
    // This scripts the whole typing test, so PrintWithDate() serves for the first print only. A
    // second print in the same test has to start from the after-test menu.
    Pass();
    AtAfterTestMenu("3");
    TypeWhenShown(8, 20, "»» ", std::string(date) + "\r");
    // Only the start of the question is matched, since the rest of it contains the date and
    // differs from test to test.
    TypeWhenShown(11, 1, "Is ", "y");
    TypeWhenShown(17, 1, kPrintPrompt, "\r");
  }
};

TEST_F(Certificate, TheScreenTypesTheNameLetterByLetterWithATone) {
  Pass();
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  // 13 characters start at column 39 - 6 = 33, in 14 on 1 over the picture.
  ExpectText(19, 33, "Robin Q. Hood");
  EXPECT_EQ(Colour(19, 33), "14 on 1");
  ExpectText(2, 2, "╔");
  // A tone for each letter, the first two seconds after the asterisks, the
  // others 0.2 seconds after each letter's tone has ended.
  std::vector<double> starts;
  for (const ToneRecord& tone : h.box.tones()) {
    // The results page plays tones too, and their random pitch may also be 300 hertz. They last 2
    // ticks, so the length of 1 tick is what keeps them out of the list.
    if (tone.hertz == 300 && tone.ticks == 1) {
      starts.push_back(tone.start);
    }
  }
  // The two blanks and the full stop sound as well: 5 + 1 + 2 + 1 + 4 = 13.
  ASSERT_EQ(starts.size(), 13u);
  for (std::size_t i = 1; i < starts.size(); ++i) {
    // One tick is 1/18.2 of a second, about 0.055, so the letters start about 0.255 seconds apart.
    EXPECT_NEAR(starts[i] - starts[i - 1], 1 / 18.2 + 0.2, 1e-6);
  }
  EXPECT_FALSE(h.machine.screen.cursor_visible());
}

TEST_F(Certificate, TheAfterTestMenuStandsOnRow25) {
  Pass();
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  ExpectText(25, 7, kAfterTestMenu);
  // Columns 7, 30 and 51 are the blanks just before 1, 2 and 3, which share the digits' highlight.
  // Column 10 is the second blank after the 1 and column 74 the last letter of the bar, both in
  // the plain colour.
  EXPECT_EQ(Colour(25, 7), "0 on 7");
  EXPECT_EQ(Colour(25, 10), "3 on 0");
  EXPECT_EQ(Colour(25, 30), "0 on 7");
  EXPECT_EQ(Colour(25, 51), "0 on 7");
  EXPECT_EQ(Colour(25, 74), "3 on 0");
}

TEST_F(Certificate, OneReturnsToTheCourseMenuAndOtherKeysBeep) {
  Pass();
  // The x is refused with the one beep counted below and leaves the menu waiting, so the 1 after
  // it still works.
  AtAfterTestMenu("x1");
  const Outcome outcome = Run();
  EXPECT_EQ(outcome.kind, Outcome::Kind::kHandOver);
  ExpectText(10, 20, "One Moment Please... Returning to Course Menu");
  EXPECT_EQ(Beeps(), 1);
  EXPECT_EQ(h.state.Status[19], TRUE);
}

TEST_F(Certificate, TwoEndsTheCourse) {
  Pass();
  AtAfterTestMenu("2");
  EXPECT_EQ(Run().kind, Outcome::Kind::kEnded);
  EXPECT_FALSE(h.box.Shows("Quit Course"));
}

// Where an enrolled student's name comes from: the roster line of the
// student's slot. Without one, the screen shows no name and the paper
// carries none, never another student's; a free slot gives the student's
// own.
struct NameCase {
  const char* name;
  // Counts roster lines from 1: slot 2 is the second line.
  int slot;
  const char* roster;  // nullptr: no roster file
  bool fails_to_read;
  const char* shown;  // on row 19 from its column, nullptr: no name
  // An empty string, not nullptr, stands for no name here, because the tests build a std::string
  // from it directly.
  const char* printed;
};

class Names : public Certificate,
              public ::testing::WithParamInterface<NameCase> {
 protected:
  // The student's own name is "Robin" while the roster line says "Robin Q. Hood", so the expected
  // text shows which of the two was used. The slot is set after enrolling so that the case's value
  // is the one in force.
  void SetUp() override {
    const NameCase& c = GetParam();
    h.SetEnrolled("Robin", 2);
    h.state.Slot = c.slot;
    if (c.roster != nullptr) {
      h.box.disk.Put("students", c.roster);
    }
    if (c.fails_to_read) {
      h.box.disk.FailAlways(headless::MemoryDisk::Operation::kRead);
    }
  }
};

TEST_P(Names, OnTheScreen) {
  Pass();
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  const std::string shown = GetParam().shown == nullptr ? "" : GetParam().shown;
  const int length = static_cast<int>(shown.size());
  // Compares columns 3 to 78 whole, so a stray name anywhere between the side lines fails the
  // test. The name starts in column 39 - length / 2: 13 characters have 36 - 6 = 30 blanks before
  // them and 33 after, 76 in all. With no name the two runs of blanks are 36 and 40.
  EXPECT_EQ(h.box.TextAt(19, 3, 76),
            std::string(36 - length / 2, ' ') + shown +
                std::string(76 - 36 + length / 2 - length, ' '));
  ExpectText(25, 7, kAfterTestMenu);
}

TEST_P(Names, OnPaper) {
  PrintWithDate("May 5, 1985");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  ASSERT_EQ(h.box.printer.jobs, 1) << h.box.Dump();
  const std::string& paper = h.box.printer.bytes;
  // The codes that open the name's line serve to find it. The literal is split because a hex
  // escape takes in every hex digit that follows, and E is one.
  const std::size_t line22 = paper.find(
      "\x1b"
      "E"
      "\x1b"
      "G"
      "\x0e");
  ASSERT_NE(line22, std::string::npos);
  // Skips the 5 code bytes and the centring blanks, then reads up to the next escape. Without a
  // name the first byte that is not a blank is that escape itself, so the length is 0 and the
  // result is empty.
  const std::size_t name = paper.find_first_not_of(' ', line22 + 5);
  EXPECT_EQ(paper.substr(name, paper.find('\x1b', name) - name),
            GetParam().printed);
}

// The print job is named after the certificate's name, or "Certificate"
// alone when the paper carries none.
TEST_P(Names, NameTheJob) {
  PrintWithDate("May 5, 1985");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  const std::string printed = GetParam().printed;
  // Comparing the whole list also requires that there was exactly one job.
  EXPECT_EQ(h.box.printer.titles,
            std::vector<std::string>{
                printed.empty() ? "Certificate" : "Certificate - " + printed});
}

INSTANTIATE_TEST_SUITE_P(
    Enrolled,
    Names,
    ::testing::Values(
        NameCase{"RosterLine", 2, "Ann Lee\r\nRobin Q. Hood\r\n\r\n", false,
                 "Robin Q. Hood", "Robin Q. Hood"},
        // A roster cut short: the last line read belongs to somebody else.
        NameCase{"ShortRoster", 2, "Ann Lee\r\n", false, nullptr, ""},
        NameCase{"NoRoster", 2, nullptr, false, nullptr, ""},
        NameCase{"UnreadableRoster", 2, "Ann Lee\r\nBo Day\r\n", true, nullptr,
                 ""},
        NameCase{"FreeSlot", 2, "Ann Lee\r\n\r\nCy Fox\r\n", false, "Robin",
                 "Robin"},
        NameCase{"SlotOutOfRange", 7, "Ann Lee\r\nB\r\nC\r\nD\r\nE\r\n", false,
                 nullptr, ""}),
    CaseName());

TEST_F(Certificate, AGuestsJobIsNamedCertificateAndEachPrintIsAJobOfItsOwn) {
  // A guest's name does appear on the paper, as the fixture test shows, but it stays out of the
  // job's title.
  h.SetGuest("Sam");
  PrintWithDate("May 5, 1985");
  // The menu is back after the first print, so the second needs no new pass, only its own date and
  // confirmation.
  AtAfterTestMenu("3");
  TypeWhenShown(8, 20, "»» ", "May 6, 1985\r");
  TypeWhenShown(11, 1, "Is ", "y");
  TypeWhenShown(17, 1, kPrintPrompt, "\r");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_EQ(h.box.printer.jobs, 2);
  EXPECT_EQ(h.box.printer.titles,
            (std::vector<std::string>{"Certificate", "Certificate"}));
}

TEST_F(Certificate, PrintedPageForAThirteenCharacterName) {
  PrintWithDate("January 1, 1983");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  const std::string expected = Fixture("certificate_13.prn");
  // Stops here if the fixture is missing or its line ends were converted, before a long and
  // misleading difference is shown.
  ASSERT_EQ(expected.size(), 1858u) << "the fixture file";
  EXPECT_EQ(h.box.printer.bytes, expected);
  EXPECT_EQ(h.box.printer.jobs, 1);
  ExpectText(10, 18, "Printing Completed... What do you want to do next?");
  EXPECT_EQ(Colour(10, 18), "14 on 0");
  ExpectText(25, 7, kAfterTestMenu);
}

TEST_F(Certificate, CertificateLinesMatchTheFixture) {
  // Builds the same page without the program. If this passes and the test above fails, the cause
  // lies between the typed date and the printer, not in the layout.
  EXPECT_EQ(CertificatePage("Robin Q. Hood", "January 1, 1983"),
            Fixture("certificate_13.prn"));
}

TEST_F(Certificate, ADateTooLongToCentreStartsInColumnOne) {
  const std::string date(70, 'd');
  // The line takes 15 + 70 + 1 = 86 characters, more than the 80 columns of a line, so no blanks
  // are left to put before it.
  const std::vector<std::string> lines = CertificateLines("A", date);
  ASSERT_EQ(lines.size(), 40u);
  EXPECT_EQ(lines[31], "Certificate on " + date + ".\r\n");
}

TEST_F(Certificate, ALongNameIsCutToStayWithinTheBorder) {
  // At double width 45 letters would need 90 columns. The expected bytes have the closing codes
  // right after the 39th N, so a 40th would not match.
  h.state.StudentName = std::string(45, 'N');
  PrintWithDate("today");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  // 39 double-width characters take 78 columns; the pad column is already
  // passed, so none are added.
  EXPECT_NE(h.box.printer.bytes.find("\x1b"
                                     "E"
                                     "\x1b"
                                     "G"
                                     "\x0e" +
                                     std::string(39, 'N') +
                                     "\x1b"
                                     "F"
                                     "\x1b"
                                     "H\r\n"),
            std::string::npos);
}

TEST_F(Certificate, TheScreenShowsUpToSeventyCharactersOfTheName) {
  // Two different letters show which end is cut: all 45 N stay and 5 of the 30 M are lost. The 70
  // characters fill columns 4 to 73.
  h.state.StudentName = std::string(45, 'N') + std::string(30, 'M');
  Pass();
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  // 70 characters from column 39 - 35, within the picture's side lines.
  EXPECT_EQ(h.box.TextAt(19, 4, 70),
            std::string(45, 'N') + std::string(25, 'M'));
  EXPECT_EQ(h.box.TextAt(19, 74, 5), "     ");
}

TEST_F(Certificate, DateEntryPage) {
  Pass();
  AtAfterTestMenu("3");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  ExpectText(1, 25, " PRINT CERTIFICATE ");
  EXPECT_EQ(Colour(1, 25), "0 on 7");
  ExpectText(6, 1,
             "Please type today's date like this example... January 1, 1983");
  EXPECT_EQ(Colour(6, 1), "2 on 0");
  ExpectText(8, 20, "»» ");
  EXPECT_EQ(Colour(8, 20), "7 on 0");
  EXPECT_TRUE(h.machine.screen.cursor_visible());
  EXPECT_EQ(h.machine.screen.cursor_row(), 8);
  // The three characters of the prompt stand in columns 20 to 22, so typing starts in column 23.
  EXPECT_EQ(h.machine.screen.cursor_column(), 23);
}

TEST_F(Certificate, ABlankDateIsRefusedAndTheMenuShown) {
  Pass();
  AtAfterTestMenu("3");
  TypeWhenShown(8, 20, "»» ", "\r");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  ExpectText(20, 13,
             "You can't leave the date blank... what do you want to do?");
  EXPECT_EQ(Colour(20, 13), "4 on 0");
  ExpectText(25, 7, kAfterTestMenu);
  EXPECT_TRUE(h.box.printer.bytes.empty());
}

TEST_F(Certificate, NoAsksForTheDateAgainAndTheCorrectionIsPrinted) {
  Pass();
  AtAfterTestMenu("3");
  TypeWhenShown(8, 20, "»» ", "Jan 1, 1938\r");
  // The whole question is matched, so each answer goes to the question about its own date. The x
  // beeps and is ignored; N and Y work as capitals here, as the small y does elsewhere.
  TypeWhenShown(11, 1, "Is Jan 1, 1938 the correct date? (Y or N)", "xN");
  TypeWhenShown(8, 20, "»» ", "Jan 1, 1983\r");
  TypeWhenShown(11, 1, "Is Jan 1, 1983 the correct date? (Y or N)", "Y");
  TypeWhenShown(17, 1, kPrintPrompt, "\r");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_EQ(Beeps(), 1);
  EXPECT_NE(h.box.printer.bytes.find("Certificate on Jan 1, 1983.\r\n"),
            std::string::npos);
  EXPECT_EQ(h.box.printer.bytes.find("1938"), std::string::npos);
}

// The question repeats the date on row 11: the field ends where the
// question then ends in column 80.
TEST_F(Certificate, TheDateFieldHoldsFiftyCharacters) {
  Pass();
  AtAfterTestMenu("3");
  TypeWhenShown(8, 20, "»» ", std::string(55, '7') + "\r");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  // The field is full after 50 characters and each of the other 5 beeps. Enter is still accepted.
  EXPECT_EQ(Beeps(), 5);
  // 3 + 50 + 27 characters fill the row's 80 columns exactly, so a longer field would need a
  // shorter question.
  EXPECT_EQ(h.box.Row(11),
            "Is " + std::string(50, '7') + " the correct date? (Y or N)");
  // The field covers columns 23 to 72; none of the refused characters may be drawn after it.
  EXPECT_EQ(h.box.TextAt(8, 73, 8), std::string(8, ' '));
}

TEST_F(Certificate, WrongKeysAtThePrinterPromptKeepItOnTheScreen) {
  Pass();
  AtAfterTestMenu("3");
  TypeWhenShown(8, 20, "»» ", "May 5, 1985\r");
  TypeWhenShown(11, 1, "Is ", "y");
  TypeWhenShown(17, 1, kPrintPrompt, "abcdefghij");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_EQ(Beeps(), 10);
  // Two rows lower each time until row 24, where the page scrolls instead.
  ExpectText(24, 1, kPrintPrompt);
  ExpectText(22, 1, kPrintPrompt);
  EXPECT_EQ(h.box.Row(23), std::string(80, ' '));
  // The after-test menu belongs on this row, but no accepted key has ended the prompt yet.
  EXPECT_EQ(h.box.Row(25), std::string(80, ' '));
  EXPECT_EQ(h.machine.screen.cursor_row(), 24);
}

TEST_F(Certificate, EscAtThePrinterPromptLeavesTheDatePageUnderTheMenu) {
  Pass();
  AtAfterTestMenu("3");
  TypeWhenShown(8, 20, "»» ", "May 5, 1985\r");
  TypeWhenShown(11, 1, "Is ", "y");
  TypeWhenShown(17, 1, kPrintPrompt, "\x1b");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  ExpectText(1, 25, " PRINT CERTIFICATE ");
  ExpectText(15, 10,
             "BE SURE YOUR PRINTER IS TURNED ON AND THE PAPER IS ADJUSTED.");
  ExpectText(17, 1, kPrintPrompt);
  ExpectText(25, 7, kAfterTestMenu);
  EXPECT_TRUE(h.box.printer.bytes.empty());
  // No job may be started at all, not merely an empty one.
  EXPECT_EQ(h.box.printer.jobs, 0);
}

TEST_F(Certificate, APrinterErrorShowsItsPageAndTheMenu) {
  // Lets the first lines through and fails well before the end: the fixture's page has 1858 bytes.
  h.box.printer.fail_after = 300;
  PrintWithDate("May 5, 1985");
  // Another try asks for the date again.
  AtAfterTestMenu("3");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  ExpectText(1, 25, " PRINT CERTIFICATE ");
  // The lines sent before the failure stay sent; none after it.
  EXPECT_LE(h.box.printer.bytes.size(), 300u);
  // The date's line is the 32nd of 40, so finding it would mean that sending went on after the
  // failure.
  EXPECT_EQ(h.box.printer.bytes.find("Certificate on"), std::string::npos);
}

TEST_F(Certificate, ThePrinterErrorPage) {
  // Fails before anything is printed. No key follows, so the error page is still on the screen
  // when the run stops; in the test above the next 3 has already replaced it with the date page.
  h.box.printer.fail_after = 0;
  PrintWithDate("May 5, 1985");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  ExpectText(10, 25, " * * *  PRINTER ERROR  * * * ");
  EXPECT_EQ(Colour(10, 25), "0 on 7");
  EXPECT_FALSE(h.box.Shows("Printing Completed"));
  ExpectText(25, 7, kAfterTestMenu);
}

}  // namespace
}  // namespace qw::final
