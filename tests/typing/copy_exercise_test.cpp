/*
 * Runs the copy exercise on scripted keys and checks the rows it draws, the cursor, the beeps and
 * the error count and completion it leaves in the course. The fixture sets a model text and row,
 * and a test that needs keys queues them before it calls the exercise, which reads them as it
 * goes. A script ending in N at the question lets the call return. One that runs out throws
 * ScriptEnded instead, so the tests use that to look at the screen in the middle of an exercise.
 */
#include <string>

#include "support/case_names.h"
#include "typing/kernel_test.h"

namespace qw::typing {
namespace {

using qw::testing::CaseName;
using qw::testing::PrintTo;

using headless::ScriptEnded;

constexpr int kRow = 10;     // ExerciseRow in these tests
// Screen columns count from 1, so 37 blanks stand before the text.
constexpr int kColumn = 38;  // where "asdf" starts

// Fills a row out to 80 cells to compare with a whole screen row, so stray characters to the right
// fail too. The text must be at most 80 bytes: the subtraction is unsigned and would wrap on a
// longer one.
std::string Padded(std::string_view text) {
  return std::string(text) + std::string(80 - text.size(), ' ');
}
const std::string kBlankRow(80, ' ');

class CopyExerciseTest : public KernelTest {
 protected:
  CopyExerciseTest() {
    course.ExerciseText = "asdf";
    course.ExerciseRow = kRow;
  }
};

struct AttemptCase {
  const char* name;
  // A hex escape takes in every hex digit after it, so a digit or a letter from a to f must not
  // directly follow "\x1b" in the same literal; n and y may.
  const char* keys;  // "\x1b" is Esc
  int errors;
  bool completed;
  std::string echo;    // row r + 1 from the model line's column
  std::string result;  // row r + 4
  // Used only after an attempt without errors; the other result lines carry their question
  // themselves, and this row stays blank.
  std::string second;  // row r + 6
  // Counted over all attempts and the question, unlike errors, which starts again with each
  // attempt.
  int beeps;
};

class CopyAttemptTest : public CopyExerciseTest,
                        public ::testing::WithParamInterface<AttemptCase> {};

TEST_P(CopyAttemptTest, ResultsDescribeTheLastAttempt) {
  const AttemptCase& attempt = GetParam();
  box.Type(attempt.keys);
  course.CopyExercise();
  EXPECT_EQ(course.ExerciseErrors, attempt.errors);
  EXPECT_EQ(course.ExerciseCompleted, attempt.completed);
  EXPECT_EQ(Beeps(), attempt.beeps);
  EXPECT_EQ(box.Row(kRow), Padded(std::string(kColumn - 1, ' ') + "asdf"));
  EXPECT_EQ(box.ColourAt(kRow, kColumn), "14 on 0");
  EXPECT_EQ(box.Row(kRow + 1),
            Padded(std::string(kColumn - 1, ' ') + attempt.echo))
      << box.Dump();
  EXPECT_EQ(box.Row(kRow + 4), Padded(attempt.result)) << box.Dump();
  EXPECT_EQ(box.Row(kRow + 6), Padded(attempt.second)) << box.Dump();
  EXPECT_EQ(box.ColourAt(kRow + 4, 1), "6 on 0");
  for (int row : {kRow + 2, kRow + 3, kRow + 5}) {
    EXPECT_EQ(box.Row(row), kBlankRow) << "row " << row;
  }
  // The cursor shows while keys are being typed and must be hidden again once the exercise
  // returns.
  EXPECT_FALSE(box.machine.screen.cursor_visible());
}

const char kNoErrors[] = "         * * *  No errors  * * *";
const char kAgain[] = "Do you want to do the exercise again? (Y or N)";
const char kStartOver[] = "Do you want to start over? (Y or N)";

// In "asdfx5\rn" the x, the 5 and Enter are refused at the question: three beeps but no errors. In
// "aqqqqqqqqqqsdfY\x1bn" the ten beeps come from the first attempt, while the second is left at
// once with 0 errors and an empty echo.
INSTANTIATE_TEST_SUITE_P(
    CopyExercise,
    CopyAttemptTest,
    ::testing::Values(
        AttemptCase{"NoErrors", "asdfn", 0, true, "asdf", kNoErrors, kAgain, 0},
        AttemptCase{"CapitalForSmallIsOneError", "Aasdfn", 1, true, "asdf",
                    "You made 1 error... Do you want to try again? (Y or N)",
                    "", 1},
        AttemptCase{"TwoWrongKeysAtOnePosition", "axxsdfN", 2, true, "asdf",
                    "You made 2 errors... Do you want to try again? (Y or N)",
                    "", 2},
        AttemptCase{"EscAfterThreeThenN", "aqsd\x1bn", 1, false, "asd",
                    kStartOver, "", 1},
        AttemptCase{"OtherKeysAtTheQuestionBeep", "asdfx5\rn", 0, true, "asdf",
                    kNoErrors, kAgain, 3},
        AttemptCase{
            "CompletedThenYThenOneError", "asdfyaqsdfn", 1, true, "asdf",
            "You made 1 error... Do you want to try again? (Y or N)", "", 1},
        AttemptCase{"TenErrorsThenYThenEscAndN", "aqqqqqqqqqqsdfY\x1bn", 0,
                    false, "", kStartOver, "", 10},
        AttemptCase{"EscAtOnceThenN", "\x1bn", 0, false, "", kStartOver, "",
                    0}),
    CaseName());

TEST_F(CopyExerciseTest, TheUsualEntryOfUnit3UsesRow15WhateverWasSet) {
  course.ExerciseRow = 9;
  box.Type("asdfn");
  course.CopyExerciseOnRow15();
  EXPECT_EQ(course.ExerciseRow, 15);
  EXPECT_EQ(box.Row(15), Padded(std::string(kColumn - 1, ' ') + "asdf"));
  EXPECT_EQ(box.Row(16), Padded(std::string(kColumn - 1, ' ') + "asdf"));
  // The result line keeps its distance of four rows from the model line: 15 + 4 = 19.
  EXPECT_EQ(box.Row(19), Padded(kNoErrors));
  EXPECT_EQ(box.Row(9), kBlankRow);
}

TEST_F(CopyExerciseTest, TenErrorsAreCountedInTheResultLine) {
  box.Type("aqqqqqqqqqqsdf");
  // No answer follows the last letter, so the script ends at the question with the result line
  // still on the screen.
  EXPECT_THROW(course.CopyExercise(), ScriptEnded);
  EXPECT_EQ(box.Row(kRow + 4),
            Padded("You made 10 errors... Do you want to try again? (Y or N)"));
}

TEST_F(CopyExerciseTest, EscAfterThreeThenYErasesAndStartsAgain) {
  box.Type("aqsd\x1by");
  EXPECT_THROW(course.CopyExercise(), ScriptEnded);
  // The q counted in the first attempt is forgotten when Y starts the next one.
  EXPECT_EQ(course.ExerciseErrors, 0);
  EXPECT_FALSE(course.ExerciseCompleted);
  EXPECT_EQ(box.Row(kRow), Padded(std::string(kColumn - 1, ' ') + "asdf"));
  for (int row : {kRow + 1, kRow + 4, kRow + 6}) {
    EXPECT_EQ(box.Row(row), kBlankRow) << "row " << row;
  }
  EXPECT_TRUE(box.machine.screen.cursor_visible());
  EXPECT_EQ(box.machine.screen.cursor_row(), kRow + 1);
  EXPECT_EQ(box.machine.screen.cursor_column(), kColumn);
}

TEST_F(CopyExerciseTest, AWrongKeyDoesNotMoveTheCursor) {
  box.Type("asq");
  EXPECT_THROW(course.CopyExercise(), ScriptEnded);
  // The a and the s moved the cursor from 38 to 40; the q leaves it there.
  EXPECT_EQ(box.machine.screen.cursor_column(), kColumn + 2);
  EXPECT_EQ(course.ExerciseErrors, 1);
  EXPECT_TRUE(box.machine.screen.cursor_visible());
}

TEST_F(CopyExerciseTest, EscAtTheQuestionGoesBackToTheMenu) {
  // The first script reaches the question by finishing the line. In the second, one Esc breaks off
  // the typing and the next one answers the question.
  for (const char* keys : {"asdf\x1b", "as\x1b\x1b"}) {
    box.Type(keys);
    EXPECT_THROW(course.CopyExercise(), kit::BackToMenu) << keys;
  }
}

TEST_F(CopyExerciseTest, CapsLockIsSwitchedOffAtTheStartAndTheEnd) {
  course.ExerciseText = "asd;";
  // Caps Lock on at the start: the letters still come out small.
  SetCapsLock(true);
  box.Type("asd");
  // Switched on again with the last key, which is no letter; the end of the
  // line releases it.
  box.PressCapsLock();
  box.Type(";n");
  course.CopyExercise();
  EXPECT_EQ(course.ExerciseErrors, 0);
  EXPECT_TRUE(course.ExerciseCompleted);
  EXPECT_FALSE(CapsLock());
}

TEST_F(CopyExerciseTest, ExtendedKeysAreWrongKeys) {
  box.Type("a");
  box.PressExtended(kScanRight);
  // A character without a code page 437 code arrives as this key.
  box.PressExtended(kScanNoCode);
  box.Type("sdfn");
  course.CopyExercise();
  // Both extended keys arrive while s is expected, and each counts as one error without moving on.
  EXPECT_EQ(course.ExerciseErrors, 2);
}

struct CentringCase {
  int length;
  int column;
};

// GoogleTest finds this overload through the argument's namespace and names a failing case by its
// length rather than its raw bytes.
void PrintTo(const CentringCase& centring, std::ostream* os) {
  *os << "length " << centring.length;
}

class CentringTest : public CopyExerciseTest,
                     public ::testing::WithParamInterface<CentringCase> {};

TEST_P(CentringTest, HalvesRoundUp) {
  const CentringCase& centring = GetParam();
  std::string text;
  for (int i = 0; i < centring.length; ++i) {
    // Changing letters make a shifted or cut line show up in the comparison.
    text += static_cast<char>('a' + i % 26);
  }
  course.ExerciseText = text;
  // With no keys queued, the exercise stops at its first wait, when the model line is drawn and
  // the cursor stands below its first letter.
  EXPECT_THROW(course.CopyExercise(), ScriptEnded);
  EXPECT_EQ(box.Row(kRow),
            Padded(std::string(centring.column - 1, ' ') + text));
  EXPECT_EQ(box.machine.screen.cursor_row(), kRow + 1);
  EXPECT_EQ(box.machine.screen.cursor_column(), centring.column);
}

// The column is 40 less half the length, the half rounded down: 77 gives 40 - 38 = 2. The longest
// text here, 78, starts in column 1.
INSTANTIATE_TEST_SUITE_P(CopyExercise,
                         CentringTest,
                         ::testing::Values(CentringCase{78, 1},
                                           CentringCase{77, 2},
                                           CentringCase{75, 3},
                                           CentringCase{4, 38},
                                           CentringCase{1, 40}),
                         [](const auto& info) {
                           return "Length" + std::to_string(info.param.length);
                         });

TEST_F(CopyExerciseTest, TheWholeOfALongLineIsTyped) {
  const std::string text =
      "The quick brown fox jumps over the lazy dog; 1234567890 ,./ ' "
      "again";
  course.ExerciseText = text;
  // The text itself ends in n, but only the extra n after it answers the question.
  box.Type(text + "n");
  course.CopyExercise();
  EXPECT_TRUE(course.ExerciseCompleted);
  EXPECT_EQ(course.ExerciseErrors, 0);
  // The text has 67 characters, so it starts in column 40 - 33 = 7.
  const int column = 40 - static_cast<int>(text.size()) / 2;
  EXPECT_EQ(box.TextAt(kRow + 1, column, static_cast<int>(text.size())), text);
}

}  // namespace
}  // namespace qw::typing
