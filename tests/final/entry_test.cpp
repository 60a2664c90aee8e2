// FINAL's way to the test: the refusal and more-practice screens for an
// immediate retake, the title page, the instructions and the text page.
#include "final_fixture.h"

namespace qw::final {
namespace {

using final::PrintTo;

// The dots tell the two ways out apart. Four dots follow the key that answers the refusal or the
// more-practice screen; three dots follow Esc at the title page, the instructions or the text
// page. The strings differ in nothing else, so a check with the wrong constant fails on one
// character.
constexpr const char* kFourDots =
    "One Moment Please.... Returning to Course Menu";
constexpr const char* kThreeDots =
    "One Moment Please... Returning to Course Menu";

TEST_F(FinalTest, AfterAFailureWithoutTheLessonsTheTestIsRefused) {
  // Status[19] holds the last result: 2 after a failure, TRUE after a pass. With 2 there, a retake
  // depends on Status[11] and Status[20]. Setting only one of them shows that a single finished
  // part is not enough.
  h.state.Status[19] = 2;
  h.state.Status[11] = TRUE;  // Unit 3 not complete
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  ExpectText(5, 15, "──────────────────────────────────────────────────");
  ExpectText(7, 18, "Sorry Robin Q. Hood, you will not learn how");
  EXPECT_EQ(Colour(7, 18), "4 on 0");
  ExpectText(9, 18, "to type by just practicing the Final Test.");
  ExpectText(11, 18, "Please complete each of the required lessons.");
  ExpectText(13, 15, "──────────────────────────────────────────────────");
  ExpectText(16, 21, "Press any key to return to Course Menu.");
  EXPECT_EQ(Colour(16, 21), "7 on 0");
  // The refusal comes in place of the title page, so no part of the title may be on the screen.
  EXPECT_FALSE(h.box.Shows("F I N A L"));
}

TEST_F(FinalTest, AnyKeyLeavesTheRefusalForTheCourseMenu) {
  h.state.Status[19] = 2;
  // The key is queued before Run, so the same run passes the refusal and ends in the hand-over
  // instead of waiting.
  h.box.Type("x");
  const Outcome outcome = Run();
  EXPECT_EQ(outcome.kind, Outcome::Kind::kHandOver);
  EXPECT_EQ(outcome.program, "SYLLABUS.OVL");
  ExpectText(10, 20, kFourDots);
  // Leaving does not clear the failure, so the next entry meets the same check again.
  EXPECT_EQ(h.state.Status[19], 2);
}

TEST_F(FinalTest, ALongNameIsCutSoTheRefusalEndsOnItsRow) {
  h.state.StudentName = std::string(60, 'N');
  h.state.Status[19] = 2;
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  // 6 + 33 + 24 characters from column 18 end in column 80.
  EXPECT_EQ(h.box.TextAt(7, 18, 63),
            "Sorry " + std::string(33, 'N') + ", you will not learn how");
  // Uncut, the sentence would take 6 + 60 + 24 = 90 characters and run 27 past column 80. A blank
  // row 8 shows that nothing wrapped.
  EXPECT_EQ(h.box.TextAt(8, 1, 80), std::string(80, ' '));
}

// With lesson 5 of Unit 2 and Unit 3 complete (their bits both set), a
// retake is met by the more-practice screen instead.
TEST_F(FinalTest, AfterAFailureWithTheLessonsMorePracticeIsAdvised) {
  h.state.Status[19] = 2;
  h.state.Status[11] = TRUE;
  h.state.Status[20] = TRUE;
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  ExpectText(5, 11, "──────────────────────────────────────────────────────");
  ExpectText(6, 11, "You need more practice in order to pass the Final Test");
  EXPECT_EQ(Colour(6, 11), "6 on 0");
  ExpectText(11, 1,
             "You may also consider repeating some of the lessons in Units 1 "
             "and 2 if you");
  ExpectText(16, 1,
             "achieve 25 corrected words-per-minute.  Then try taking the "
             "Final Test again.");
  ExpectText(20, 20, "Press SPACEBAR to return to Course Menu...");
  // The prompt names SPACEBAR, yet another key is accepted too. It is typed only after the first
  // Run, so that the screen could be read while it stood.
  h.box.Type("q");
  EXPECT_EQ(Run().kind, Outcome::Kind::kHandOver);
  ExpectText(10, 20, kFourDots);
}

TEST_F(FinalTest, APassedTestMayBeTakenAgain) {
  // Only the failure value 2 diverts the student. After a pass the lesson bits are not asked for:
  // both are unset here and the title page still comes up.
  h.state.Status[19] = TRUE;
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  ExpectText(1, 29, "  F I N A L    T E S T  ");
}

TEST_F(FinalTest, TitlePage) {
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  // A blank, 77 double lines with the title over them, a blank, in 0 on 7.
  EXPECT_EQ(Text(1, 1, " ═"), " ═");
  EXPECT_EQ(Text(1, 78, "═ "), "═ ");
  EXPECT_EQ(Colour(1, 79), "0 on 7");
  // The bar is 1 + 77 + 1 = 79 columns wide, so column 80 lies outside it and keeps other colours.
  EXPECT_EQ(Colour(1, 80), "7 on 0");
  ExpectText(1, 29, "  F I N A L    T E S T  ");
  ExpectText(5, 1,
             "The Final Test will determine if you can meet the objectives of "
             "this course.");
  EXPECT_EQ(Colour(5, 1), "2 on 0");
  ExpectText(13, 10, "2) make less than seven errors, and");
  ExpectText(20, 1,
             "                the ratio of words typed to an equivalent "
             "minute.");
  // Despite its name, the constant is also the title page's prompt: both places show the same
  // words at the same position.
  ExpectText(25, 25, kPassPrompt);
  EXPECT_FALSE(h.machine.screen.cursor_visible());
}

TEST_F(FinalTest, EscAtTheTitlePagesPromptReturnsToTheCourseMenu) {
  h.box.Type("\x1b");
  const Outcome outcome = Run();
  EXPECT_EQ(outcome.kind, Outcome::Kind::kHandOver);
  ExpectText(10, 20, kThreeDots);
  EXPECT_FALSE(h.machine.screen.cursor_visible());
}

TEST_F(FinalTest, Instructions) {
  // One space answers the title page and nothing more, so the run stops at the instructions.
  h.box.Type(" ");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  ExpectText(1, 1, "Final Test Instructions:");
  EXPECT_EQ(Colour(1, 1), "7 on 0");
  ExpectText(11, 10,
             "■ If you make an error, press the [◄─] key on the top row to "
             "erase it.");
  EXPECT_EQ(Colour(11, 10), "2 on 0");
  ExpectText(20, 5,
             "If at any time you want to quit, press [Esc] to return to the "
             "Course Menu.");
  ExpectText(23, 20, "Press SPACEBAR to take the Final Test...");
  EXPECT_EQ(Colour(23, 20), "7 on 0");
}

// Keys at the instructions and the text page, and where each leads.
struct WayCase {
  const char* name;
  const char* keys;  // after the title page's prompt
  Outcome::Kind kind;
  // Counted over the whole run, including the title page's prompt.
  int beeps;
  // Where `shown` must start once the run has stopped, counted from 1.
  int row;
  int column;
  const char* shown;
};

class Ways : public FinalTest, public ::testing::WithParamInterface<WayCase> {};

TEST_P(Ways, LeadWhereTheyShould) {
  const WayCase& way = GetParam();
  // The leading space takes each case past the title page, so `keys` starts at the instructions.
  h.box.Type(std::string(" ") + way.keys);
  EXPECT_EQ(Run().kind, way.kind);
  EXPECT_EQ(Beeps(), way.beeps);
  ExpectText(way.row, way.column, way.shown);
}

// In "xab" the x leaves the instructions, then a and b are each refused with a beep, which gives 2
// beeps with the text page still up. In "x\r" Enter goes back one page. GoogleTest needs the names
// CaseName gives to be unique within the suite.
INSTANTIATE_TEST_SUITE_P(
    Keys,
    Ways,
    ::testing::Values(
        // Any key but Esc goes on from the instructions.
        WayCase{"AnyKeyShowsTheText", "x", Outcome::Kind::kWaitingForKey, 0, 1,
                1,
                "Press SPACEBAR to begin... or ENTER to see instructions "
                "again."},
        WayCase{"EscAtTheInstructions", "\x1b", Outcome::Kind::kHandOver, 0, 10,
                20, kThreeDots},
        WayCase{"EnterShowsTheInstructionsAgain", "x\r",
                Outcome::Kind::kWaitingForKey, 0, 1, 1,
                "Final Test Instructions:"},
        WayCase{"OtherKeysAtTheTextPageBeep", "xab",
                Outcome::Kind::kWaitingForKey, 2, 25, 32, "[Esc] to Quit Test"},
        WayCase{"EscAtTheTextPage", "x\x1b", Outcome::Kind::kHandOver, 0, 10,
                20, kThreeDots}),
    CaseName());

TEST_F(FinalTest, TextPage) {
  // One space for the title page, one for the instructions.
  h.box.Type("  ");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  ExpectText(4, 1,
             "Word processing is a buzzword that identifies the effort "
             "currently being");
  EXPECT_EQ(Colour(4, 1), "0 on 7");
  // The lines of the text stand three rows apart, leaving room to type below each: the fifth is on
  // row 4 + 4 * 3 = 16 and the seventh on row 4 + 6 * 3 = 22.
  ExpectText(16, 1,
             "process is the computer.  Many competent experts report that the "
             "frequency");
  ExpectText(22, 1, "than twelve times in just the next few years.");
  EXPECT_EQ(Colour(22, 1), "0 on 7");
  EXPECT_EQ(Colour(1, 1), "6 on 0");
  ExpectText(25, 32, "[Esc] to Quit Test");
  EXPECT_EQ(Colour(25, 32), "6 on 0");
}

TEST_F(FinalTest, TheSpaceBarStartsTheTestUnderTheFirstLine) {
  // The first two spaces reach the text page and the third starts the test. The third is not taken
  // as typing, so W lands in column 1.
  h.box.Type("   Wo");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  // Starting the test wipes the 62-character prompt from row 1; 65 columns cover all of it.
  EXPECT_EQ(h.box.TextAt(1, 1, 65), std::string(65, ' '));
  ExpectText(5, 1, "Wo");
  EXPECT_EQ(Colour(5, 1), "7 on 0");
  EXPECT_TRUE(h.machine.screen.cursor_visible());
  EXPECT_EQ(h.machine.screen.cursor_row(), 5);
  // Two letters typed from column 1 leave the cursor in column 3, ready for the next.
  EXPECT_EQ(h.machine.screen.cursor_column(), 3);
}

}  // namespace
}  // namespace qw::final
