// Lessons 1 to 4: pages, keyboard marks, drills, the credit rule and the
// retry page.

#include <string>
#include <vector>

#include "unit2_fixture.h"

namespace qw::unit2 {
namespace {

using testing::Outcome;
using unit2::PrintTo;

// Plays Lessons 1 to 4 from the menu to the credit or the retry page, with scripted keys, and
// compares the screen, `Status` and the saved file with a table. `kLessons` holds the path and
// texts of each lesson; its `ToFinalDrill()` turns a row into the keys that stop at the untouched
// final drill, and `TypeFinal()` then adds a chosen number of mistakes. Lessons done earlier must
// be in `Status` before the run, or the notice would take the keys meant for the lesson.
// `RowLesson` runs its tests on all four rows, while `Lesson1Final` uses the first row alone for
// the credit rule and the retry choices.
struct Placed {
  int row;
  int column;
  const char* text;
};

// A drill page: the prompts its text stops at, then its drill.
struct Drill {
  // Presses of SPACEBAR between the page's start and its drill; 0 means the drill can be typed at
  // once.
  int prompts;
  const char* text;
  // Row of the model line. The student types on the row below it.
  int row;
};

struct LessonCase {
  const char* name;
  int item;
  // Index into `Status`, six above the menu item: item 1 sets element 7, item 4 sets element 10.
  int element;
  std::vector<int> before;  // the lessons done before it
  const char* opening_title;
  // Counts the spaces that lead to the keyboard page. That page takes one more space, which the
  // key scripts add themselves.
  int opening_prompts;
  const char* keys;           // highlighted on the keyboard picture
  const char* keyboard_line;  // row 18 of the keyboard page
  // A text from the page where choice 2 of the retry page must land, past the opening and the
  // keyboard picture.
  Placed first_instruction;
  const char* page_title;
  std::vector<Drill> drills;  // the last is the final drill
  const char* second_choice;

  // Keys from the menu to the final drill, which is then on screen.
  std::string ToFinalDrill() const {
    // For Lesson 1 this gives "1", Enter, two spaces for the opening and one for the keyboard
    // page.
    std::string keys =
        std::to_string(item) + "\r" + std::string(opening_prompts, ' ') + " ";
    // Stops one short of the end, so the final drill is left for the caller to type with as many
    // errors as the test needs. `drills` must not be empty, because the last one is read below.
    for (std::size_t i = 0; i + 1 < drills.size(); ++i) {
      keys +=
          std::string(drills[i].prompts, ' ') + TypedAndLeft(drills[i].text);
    }
    return keys + std::string(drills.back().prompts, ' ');
  }
  const Drill& final_drill() const { return drills.back(); }
};

// `before` lists all earlier lessons, which keeps the notice away. Lesson 1 must stay first, since
// `Lesson1Final` takes element 0. A drill's text must match the program's letter for letter,
// because it is both typed as keys and looked up on the screen.
const LessonCase kLessons[] = {
    {"Lesson1",
     1,
     7,
     {},
     " LESSON 1 - RIGHT HAND UPPER ROW ",
     2,
     "YUIOP",
     "The right hand upper row keys are highlighted above.",
     {4, 1,
      "In touch typing, your two index fingers do the most work.  Between "
      "them, "},
     "Lesson 1: Upper Row - Right Hand",
     {{1, "juju hyhy jhju jyju yuhj jhuy jhyu", 16},
      {1, "kiki jili ihil iuio ykil", 14},
      {0, "lolo kolo jojo ohio youi ohoj", 10},
      {0, ";p;p lpkp popi jpkp pjp; ypup iphp", 10},
      {0,
       "you paid load go hop gold all is old sold laid fill hulk jog fad play "
       "dish;",
       10}},
     " [2] Repeat the instructions on right hand upper row "},
    {"Lesson2",
     2,
     8,
     {7},
     " LESSON 2 - LEFT HAND UPPER ROW ",
     1,
     "QWERT",
     "The left hand upper row keys are highlighted above.",
     {5, 1,
      "We'll begin this Lesson with the LITTLE finger of your left hand.  Use "
      "this"},
     "Lesson 2: Upper Row - Left Hand",
     {{0, "aqaq sqsq dqdq fqfq qafq qdqs fqaq", 12},
      {0, "swsw dwfw waws wdwf wqwe wstw gwaw", 16},
      {0, "dede sefe egea esfe qete eaef were", 16},
      {0, "frfr ftft rgrg tftf frgt dart rest qrgt rdrs tatd grft test", 12},
      {0,
       "this quite words player fishy halt quest operator dullest yard guard "
       "quit;",
       12}},
     " [2] Repeat the instructions on left hand upper row "},
    {"Lesson3",
     3,
     9,
     {7, 8},
     " LESSON 3 - RIGHT HAND LOWER ROW ",
     1,
     "67YUHJNM",
     "On the keyboard above you can see all the keys pressed with the INDEX "
     "finger",
     {5, 1,
      "Remember, the index finger of your right hand is resting on [J] in the "
      "Home"},
     "Lesson 3: Lower Row - Right Hand",
     {{0, "jnjn jmjm nmnm hnjm mhnj jyjn jujm ynum numy nkml pmon mini omni",
       14},
      {0,
       "manner army tennis mammoth money anon mints training almond mitten "
       "none",
       15}},
     " [2] Repeat the instructions on right hand lower row "},
    {"Lesson4",
     4,
     10,
     {7, 8, 9},
     " LESSON 4 - LEFT HAND LOWER ROW ",
     1,
     "ZXCVB",
     "The left hand lower row keys are highlighted above.",
     {4, 1,
      "We begin this lesson with the [V] and [B] keys.  They are pressed with "
      "the"},
     "Lesson 4: Lower Row - Left Hand",
     {{0, "fvfv gbgb fvgb fbvg bgfv dvsv absb vrvr tbtb rbtv bqvw evbr", 14},
      {0, "dcdc fcsc cacs fcfv cece csxc acgc cave cabs", 10},
      {0, "sxsx xsws xaxd exta cdxs qxtx xfgx xsax", 11},
      {0, "azaz azsx zdzf zaqa fzgz ztzr vzez zwzc zarz", 13},
      {0,
       "careful victory extra able verve zebra xray occur chevy ozone zombie",
       15}},
     " [2] Repeat the instructions on left hand lower row "},
};

// The column the copy exercise centres a drill at.
int DrillColumn(std::string_view drill) {
  // Integer division drops the half of an odd length: 34 characters start at column 40 - 17 = 23,
  // and 75 characters at 40 - 37 = 3.
  return 40 - static_cast<int>(drill.size()) / 2;
}

class RowLesson : public Unit2Test,
                  public ::testing::WithParamInterface<LessonCase> {
 protected:
  // Runs before the test body, so the earlier lessons already count as done when the menu first
  // appears.
  RowLesson() {
    for (int element : GetParam().before) {
      h.state.Status[element] = TRUE;
    }
  }
  // The final drill typed to its end with `errors` wrong keys first, then N.
  void TypeFinal(int errors) {
    // No drill contains #, so each one is a mistake. A wrong key does not move the drill on, which
    // is why the full text still follows; 0 errors adds nothing.
    h.box.Type(std::string(errors, '#'));
    h.box.Type(TypedAndLeft(GetParam().final_drill().text));
  }
  // Works on a copy of `before`, so the shared table row stays as it is.
  std::vector<int> DoneWith(int element) const {
    std::vector<int> done = GetParam().before;
    done.push_back(element);
    return done;
  }
};

TEST_P(RowLesson, OpeningPageThenTheKeysOnTheKeyboardPicture) {
  const LessonCase& lesson = GetParam();
  h.box.Type(std::to_string(lesson.item) + "\r");
  h.box.Type(std::string(lesson.opening_prompts, ' '));
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  ExpectText(1, 23, "K E Y B O A R D   L A Y O U T");
  ExpectText(18, 1, lesson.keyboard_line);
  EXPECT_EQ(Colour(18, 1), "3 on 0");
  ExpectText(25, 26, "Press SPACEBAR to continue...");
  for (const char* key = lesson.keys; *key != '\0'; ++key) {
    // The picture's positions are looked up by the character itself, so digits such as Lesson 3's
    // 6 and 7 work like letters.
    const int row = h.state.KeyRow[*key];
    const int column = h.state.KeyColumn[*key];
    // A highlighted key is three cells wide, the character with a blank on both sides, and the
    // loop below wants the reversed colour on all three.
    EXPECT_EQ(Text(row, column - 1, "   "), std::string(" ") + *key + " ")
        << *key;
    for (int c = column - 1; c <= column + 1; ++c) {
      EXPECT_EQ(Colour(row, c), "0 on 7") << *key;
    }
  }
  // A key of another lesson is left as the picture has it.
  EXPECT_EQ(Colour(h.state.KeyRow['A'], h.state.KeyColumn['A']), "7 on 0");
}

TEST_P(RowLesson, OpeningTitle) {
  h.box.Type(std::to_string(GetParam().item) + "\r");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  ExpectText(1, 22, GetParam().opening_title);
  EXPECT_EQ(Colour(1, 22), "0 on 7");
}

TEST_P(RowLesson, EveryDrillInTurnAndTheFinalOneEarnsTheLesson) {
  const LessonCase& lesson = GetParam();
  h.box.Type(lesson.ToFinalDrill());
  const Drill& last = lesson.final_drill();
  h.box.Type(TypedAndLeft(last.text));
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_TRUE(ShowsUnitMenu()) << h.box.Dump();
  EXPECT_EQ(h.state.Status[lesson.element], TRUE);
  EXPECT_EQ(Text(2 * lesson.item + 2, 24, "☻"), "☻");
  // The unit goes on to the next lesson.
  EXPECT_EQ(Colour(2 * lesson.item + 4, 32), "0 on 7");
  std::string expected;
  for (int element = 1; element <= 20; ++element) {
    const std::vector<int> done = DoneWith(lesson.element);
    expected += std::find(done.begin(), done.end(), element) != done.end()
                    ? "-1 \r\n"
                    : " 0 \r\n";
  }
  EXPECT_EQ(SavedStatus(), expected);
}

TEST_P(RowLesson, EachDrillStandsOnItsRowUnderItsPage) {
  const LessonCase& lesson = GetParam();
  for (std::size_t k = 0; k < lesson.drills.size(); ++k) {
    // A new machine for each drill, because every round plays the lesson from the menu again. The
    // fixture's own setup does not reach it, so the student and the earlier lessons are set here.
    testing::ProgramHarness run;
    run.SetEnrolled("Robin", 2);
    for (int element : lesson.before) {
      run.state.Status[element] = TRUE;
    }
    std::string keys = std::to_string(lesson.item) + "\r" +
                       std::string(lesson.opening_prompts, ' ') + " ";
    // Same path as `ToFinalDrill()`, but it stops at drill k: the drills before it are typed and
    // left, and drill k gets just its prompts. For k = 0 nothing is typed.
    for (std::size_t i = 0; i < k; ++i) {
      keys += std::string(lesson.drills[i].prompts, ' ') +
              TypedAndLeft(lesson.drills[i].text);
    }
    run.box.Type(keys + std::string(lesson.drills[k].prompts, ' '));
    ASSERT_EQ(run.Run(unit2::Run).kind, Outcome::Kind::kWaitingForKey);
    const Drill& drill = lesson.drills[k];
    EXPECT_EQ(testing::TextLike(run.box, 1, 25, lesson.page_title),
              lesson.page_title)
        << run.box.Dump();
    EXPECT_EQ(testing::TextLike(run.box, drill.row, DrillColumn(drill.text),
                                drill.text),
              drill.text)
        << run.box.Dump();
    // The cursor waits on the typing line, so the drill is ready for input and not merely drawn.
    EXPECT_EQ(run.box.machine.screen.cursor_row(), drill.row + 1);
  }
}

TEST_P(RowLesson, RetryChoice2GoesBackToTheFirstInstructionPage) {
  const LessonCase& lesson = GetParam();
  h.box.Type(lesson.ToFinalDrill());
  // Three errors is the smallest count that is refused, so the retry page appears and can take the
  // choice.
  TypeFinal(3);
  h.box.Type("2\r");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  const Placed& first = lesson.first_instruction;
  ExpectText(first.row, first.column, first.text);
  ExpectText(1, 25, lesson.page_title);
  EXPECT_EQ(h.state.Status[lesson.element], FALSE);
}

TEST_P(RowLesson, AfterChoice2TheDrillsRunAgainAndTheFinalOneCanEarnIt) {
  const LessonCase& lesson = GetParam();
  h.box.Type(lesson.ToFinalDrill());
  TypeFinal(3);
  h.box.Type("2\r");
  // Choice 2 skips the opening and the keyboard page, so these keys begin with the first drill's
  // own prompts. An extra space here would be typed into a drill as a mistake.
  for (const Drill& drill : lesson.drills) {
    h.box.Type(std::string(drill.prompts, ' ') + TypedAndLeft(drill.text));
  }
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_TRUE(ShowsUnitMenu()) << h.box.Dump();
  EXPECT_EQ(h.state.Status[lesson.element], TRUE);
}

TEST_P(RowLesson, RetryPage) {
  const LessonCase& lesson = GetParam();
  h.box.Type(lesson.ToFinalDrill());
  TypeFinal(4);
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  ExpectText(1, 25, lesson.page_title);
  EXPECT_EQ(Colour(1, 25), "7 on 0");
  ExpectText(4, 1,
             "You made 4 mistakes on the last exercise; more than two is not "
             "acceptable.");
  EXPECT_EQ(Colour(4, 1), "14 on 0");
  ExpectText(6, 10, "What do you want to do?");
  ExpectText(8, 20, " [1] Try the final exercise again ");
  ExpectText(10, 20, lesson.second_choice);
  ExpectText(12, 20, " [3] Return to the Unit 2 Menu  (You will not receive");
  ExpectText(13, 25, "credit for completing this lesson)");
  ExpectText(15, 10, "Press 1, 2 or 3... then press ENTER");
  EXPECT_EQ(Colour(15, 10), "7 on 0");
  // Before a digit is typed no choice is highlighted. Row 13 is the second line of choice 3.
  for (int row : {8, 10, 12, 13}) {
    EXPECT_EQ(Colour(row, 25), "6 on 0") << row;
  }
  // Choice 3 starts at column 20 and its remark in brackets at column 52, so this checks that the
  // remark shares the choice's colour.
  EXPECT_EQ(Colour(12, 60), "6 on 0");
}

INSTANTIATE_TEST_SUITE_P(Unit2,
                         RowLesson,
                         ::testing::ValuesIn(kLessons),
                         CaseName());

TEST_F(Unit2Test, Lesson2SaysTheLeftHandHasAsManyUpperRowKeysAsTheRight) {
  // With Lesson 1 done the notice stays away and the opening page appears directly.
  h.state.Status[7] = TRUE;
  h.box.Type("2\r");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  ExpectText(9, 1,
             "The left hand has five keys to learn, as many as the right hand "
             "had, so take");
  ExpectText(10, 1,
             "your time and repeat each exercise until it comes easily.");
  EXPECT_EQ(Colour(9, 1), "3 on 0");
}

TEST_F(Unit2Test, Lesson3SaysEachLowerPairStandsFurtherRightAsThePictureShows) {
  h.state.Status[7] = TRUE;
  h.state.Status[8] = TRUE;
  // The space passes Lesson 3's single opening prompt and brings up the keyboard picture.
  h.box.Type("3\r ");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  ExpectText(1, 23, "K E Y B O A R D   L A Y O U T");
  // On the picture each pair of the index finger's keys, row by row down,
  // stands further right than the pair above it.
  const char* const kPairs[] = {"67", "YU", "HJ", "NM"};
  // Starts at 1 because each pair is compared with the one above it: first Y with 6 and U with 7,
  // last N with H and M with J. Both comparisons are strict, so an equal column fails.
  for (int i = 1; i < 4; ++i) {
    for (int k = 0; k < 2; ++k) {
      const char above = kPairs[i - 1][k];
      const char below = kPairs[i][k];
      EXPECT_GT(h.state.KeyRow[below], h.state.KeyRow[above]) << below;
      EXPECT_GT(h.state.KeyColumn[below], h.state.KeyColumn[above]) << below;
    }
  }
  ExpectText(21, 1,
             "[M] in the lower row.  Each pair stands a little to the right of "
             "the pair");
  ExpectText(22, 1, "above it.  You will learn the number keys in Unit 3.");
}

// Lesson 1's path, for the credit rule's cases.
class Lesson1Final : public Unit2Test {
 protected:
  // Refers to the table row instead of copying it; the table outlives the tests.
  const LessonCase& lesson = kLessons[0];
  // Only queues keys. Nothing is played until `Run()`, so `TypeFinal()` and the retry choice can
  // be queued after it.
  void ToFinalDrill() { h.box.Type(lesson.ToFinalDrill()); }
  void TypeFinal(int errors) {
    h.box.Type(std::string(errors, '#'));
    h.box.Type(TypedAndLeft(lesson.final_drill().text));
  }
  // Recognizes the page by its question, which also stands there when the line with the count is
  // left out.
  bool ShowsRetryPage() const {
    return Text(6, 10, "What do you want to do?") == "What do you want to do?";
  }
};

struct CreditCase {
  const char* name;
  int errors;
  bool credited;
};

class CreditRule : public Lesson1Final,
                   public ::testing::WithParamInterface<CreditCase> {};

TEST_P(CreditRule, AtMostTwoErrorsOnTheFinalDrill) {
  ToFinalDrill();
  TypeFinal(GetParam().errors);
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_EQ(h.state.Status[7], GetParam().credited ? TRUE : FALSE);
  // The menu and the retry page exclude each other: a credited attempt goes straight to the menu,
  // and a refused one stays in the lesson with no status file written.
  EXPECT_EQ(ShowsUnitMenu(), GetParam().credited) << h.box.Dump();
  EXPECT_EQ(ShowsRetryPage(), !GetParam().credited) << h.box.Dump();
  EXPECT_EQ(SavedStatus(),
            GetParam().credited ? StatusFileWith({7}) : "(no file)");
}

// 2 and 3 sit on the two sides of the limit, so a rule that is off by one fails one of them.
INSTANTIATE_TEST_SUITE_P(Lesson1,
                         CreditRule,
                         ::testing::Values(CreditCase{"NoErrors", 0, true},
                                           CreditCase{"TwoErrors", 2, true},
                                           CreditCase{"ThreeErrors", 3, false}),
                         CaseName());

TEST_F(Lesson1Final, ThreeErrorsAreNamedOnTheRetryPage) {
  ToFinalDrill();
  TypeFinal(3);
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  ExpectText(4, 1,
             "You made 3 mistakes on the last exercise; more than two is not "
             "acceptable.");
}

// A count past the 16-bit top is still a count of mistakes, never a credit.
TEST_F(Lesson1Final, ErrorsPast32767AreStillTooMany) {
  ToFinalDrill();
  // As a signed 16-bit number 32769 would wrap to 32769 - 65536 = -32767, which is below the limit
  // of two and would earn the credit.
  TypeFinal(32769);
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_EQ(h.state.Status[7], FALSE);
  ExpectText(
      4, 1,
      "You made 32769 mistakes on the last exercise; more than two is not "
      "acceptable.");
}

TEST_F(Lesson1Final, Choice1ClearsTheScreenForTheFinalDrillAlone) {
  ToFinalDrill();
  TypeFinal(5);
  h.box.Type("1\r");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  const Drill& last = lesson.final_drill();
  // Rows 1 and 5 held the page title and instructions and must be blank now, while the drill keeps
  // its usual row and column.
  EXPECT_EQ(h.box.Row(1), std::string(80, ' '));
  EXPECT_EQ(h.box.Row(5), std::string(80, ' '));
  ExpectText(last.row, DrillColumn(last.text), last.text);
  EXPECT_EQ(h.box.machine.screen.cursor_row(), last.row + 1);
}

// The new attempt alone decides: one error now earns the credit.
TEST_F(Lesson1Final, Choice1ThenAGoodAttemptEarnsTheLesson) {
  ToFinalDrill();
  // If the counts of both attempts were added, 5 + 1 = 6 would be refused.
  TypeFinal(5);
  h.box.Type("1\r");
  TypeFinal(1);
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_TRUE(ShowsUnitMenu()) << h.box.Dump();
  EXPECT_EQ(h.state.Status[7], TRUE);
}

TEST_F(Lesson1Final, Choice1AgainWithTooManyErrorsComesBackToTheRetryPage) {
  ToFinalDrill();
  TypeFinal(3);
  h.box.Type("1\r");
  TypeFinal(3);
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_TRUE(ShowsRetryPage()) << h.box.Dump();
  EXPECT_EQ(h.state.Status[7], FALSE);
}

TEST_F(Lesson1Final, Choice3ReturnsToTheMenuWithoutCredit) {
  ToFinalDrill();
  TypeFinal(3);
  h.box.Type("3\r");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_TRUE(ShowsUnitMenu()) << h.box.Dump();
  EXPECT_EQ(h.state.Status[7], FALSE);
  // Column 24 of row 4 is where Lesson 1's mark would stand.
  EXPECT_EQ(Text(4, 24, " "), " ");
}

TEST_F(Lesson1Final, AnAbandonedFinalDrillGetsTheRetryPageWithoutTheCount) {
  ToFinalDrill();
  // One wrong key and three letters, then Esc and N.
  h.box.Type("#you\x1bn");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_TRUE(ShowsRetryPage()) << h.box.Dump();
  // Row 4 would name the mistakes. One mistake is within the limit, but an unfinished drill gets
  // neither the credit nor that line.
  EXPECT_EQ(h.box.Row(4), std::string(80, ' '));
  EXPECT_EQ(h.state.Status[7], FALSE);
}

TEST_F(Lesson1Final, TheRetryPageTakesOnlyADigitThenEnter) {
  ToFinalDrill();
  TypeFinal(3);
  // "1" highlights its line; "x" beeps and clears it; Enter alone beeps.
  h.box.Type("1x\r");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  // Three beeps come from the wrong keys in the drill, one from x and one from Enter, which finds
  // no choice once x has cleared it.
  EXPECT_EQ(Beeps(), 3 + 2);
  EXPECT_EQ(Colour(8, 20), "6 on 0");
  EXPECT_TRUE(ShowsRetryPage()) << h.box.Dump();
}

TEST_F(Lesson1Final, ADigitHighlightsItsChoice) {
  ToFinalDrill();
  TypeFinal(3);
  h.box.Type("2");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  // A digit alone moves the highlight and nothing more; the page stays until Enter confirms the
  // choice.
  EXPECT_EQ(Colour(10, 20), "0 on 7");
  EXPECT_EQ(Colour(8, 20), "6 on 0");
  EXPECT_EQ(Colour(12, 20), "6 on 0");
}

TEST_F(Lesson1Final, EscAtTheFinalDrillsQuestionLeavesWithoutCredit) {
  ToFinalDrill();
  // The drill is typed to its end without a mistake, but Esc replaces the N that `TypedAndLeft`
  // would send. The credit therefore depends on how the question is answered as well as on the
  // errors.
  h.box.Type(std::string(lesson.final_drill().text) + "\x1b");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_TRUE(ShowsUnitMenu()) << h.box.Dump();
  EXPECT_EQ(h.state.Status[7], FALSE);
}

// A key typed while the prompt pauses answers it: the flush comes first.
TEST_F(Unit2Test, AKeyDuringThePromptsPauseAnswersIt) {
  h.box.Type("1\r");
  h.box.TypeAt(0.5, " ");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  ExpectText(
      16, 1,
      "In lesson 1, we begin with the right hand keys in the upper row.");
  // Lesson 1's opening has two prompts. The one space answered the first, so the text above has
  // appeared and the second prompt is waiting.
  ExpectText(25, 26, "Press SPACEBAR to continue...");
}

}  // namespace
}  // namespace qw::unit2
