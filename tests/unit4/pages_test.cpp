// Unit 4's explanatory pages: the Backspace wait, the untimed exercises, the
// question that takes only its two small letters, and the record of the unit
// on page 9.

#include <vector>

#include "unit4_fixture.h"

namespace qw::unit4 {
namespace {

using testing::Outcome;
using unit4::PrintTo;

// Drives Unit 4 by queueing keys with h.box.Type, letting Run play them, and then reading the
// screen, the beeps or the course state where the unit stopped. Running out of keys ends a run as
// kWaitingForKey, so the length of the key string decides which page a test looks at; leaving the
// unit ends it as kHandOver. Later pages are reached by joining the fixture's key strings, which
// therefore have to stay in step with the unit's prompts. The parameterised suites vary only the
// keys or the student and share one test body.
TEST_F(Unit4Test, BeginsAtPage1WithTheCursorHidden) {
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_TRUE(ShowsPage1()) << h.box.Dump();
  EXPECT_EQ(Colour(1, 22), "0 on 7");
  ExpectText(5, 1, "The purpose of Unit 4 is to:");
  ExpectText(17, 10, "■  Determine your typing proficiency");
  ExpectText(25, 25, "Press SPACEBAR to continue...");
  EXPECT_FALSE(h.machine.screen.cursor_visible());
}

// Where the keys after page 3's text lead.
struct BackspaceCase {
  const char* name;
  const char* keys;
  int beeps;
  // When this is true the test returns before it reads page4, so page4 has no effect in such a
  // case.
  bool hands_over;
  bool page4;
};

class BackspaceWait : public Unit4Test,
                      public ::testing::WithParamInterface<BackspaceCase> {};

TEST_P(BackspaceWait, OnlyBackspaceGoesOn) {
  // One space answers page 1's prompt, two answer page 2's and one answers page 3's. The case's
  // keys therefore start at the Backspace wait, and the spaces add nothing to the beep count.
  h.box.Type("    ");
  h.box.Type(GetParam().keys);
  const Outcome outcome = Run();
  EXPECT_EQ(Beeps(), GetParam().beeps);
  // A hand-over replaces the page with the farewell message, so the checks on page 3 and page 4
  // below apply only to runs that stayed in the unit.
  if (GetParam().hands_over) {
    ASSERT_EQ(outcome.kind, Outcome::Kind::kHandOver);
    EXPECT_EQ(outcome.program, "SYLLABUS.OVL");
    ExpectText(10, 20, "One Moment Please.... Returning to Course Menu");
    return;
  }
  ASSERT_EQ(outcome.kind, Outcome::Kind::kWaitingForKey);
  EXPECT_EQ(Shows(5, 1, "The ENTER key:"), GetParam().page4) << h.box.Dump();
  // A rejected key must leave the request for Backspace standing, so its text and colour are
  // checked after the beeps as well as when no key was pressed.
  if (!GetParam().page4) {
    ExpectText(23, 15, "Now press the back arrow [◄─] key to continue...");
    EXPECT_EQ(Colour(23, 15), "11 on 0");
  }
}

// In "x \r" the letter, the space and the Enter each beep, which makes 3. In "x\b" only the x
// beeps, and the Backspace is still accepted after it.
INSTANTIATE_TEST_SUITE_P(
    Page3,
    BackspaceWait,
    ::testing::Values(BackspaceCase{"Waits", "", 0, false, false},
                      BackspaceCase{"OtherKeysBeep", "x \r", 3, false, false},
                      BackspaceCase{"Backspace", "x\b", 1, false, true},
                      BackspaceCase{"EscLeavesTheUnit", "\x1b", 0, true,
                                    false}),
    CaseName());

// The space passes page 1, so Esc arrives at page 2's first prompt. Esc at a prompt hands over to
// the course menu, whereas Esc inside an untimed exercise returns to page 1.
TEST_F(Unit4Test, EscAtAPromptLeavesForTheCourseMenu) {
  h.box.Type(" \x1b");
  const Outcome outcome = Run();
  ASSERT_EQ(outcome.kind, Outcome::Kind::kHandOver);
  EXPECT_EQ(outcome.program, "SYLLABUS.OVL");
  ExpectText(10, 20, "One Moment Please.... Returning to Course Menu");
}

// The model lines stand on rows 13 and 16, and the student types on the row below each. The cursor
// therefore waits at row 14, column 20, directly under the first model character.
TEST_F(Unit4Test, FirstExerciseStandsOnRows13And16) {
  h.box.Type(kToFirstExercise);
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  ExpectText(9, 1, "Try this exercise:");
  ExpectText(13, 20, "You can do it");
  EXPECT_EQ(Colour(13, 20), "0 on 7");
  ExpectText(16, 20, "if you try.");
  EXPECT_TRUE(h.machine.screen.cursor_visible());
  EXPECT_EQ(h.machine.screen.cursor_row(), 14);
  EXPECT_EQ(h.machine.screen.cursor_column(), 20);
}

// Page 6's sentence with the student's name, cut to end within row 20.
struct GreetingCase {
  const char* name;
  const char* student;
  // The full 80-column row, trailing blanks included, since the test compares it with the entire
  // row and not with a part of it.
  const char* row20;
};

class Greeting : public Unit4Test,
                 public ::testing::WithParamInterface<GreetingCase> {};

TEST_P(Greeting, NamesTheStudentWithinTheRow) {
  // Replaces the name Robin that the fixture enrolled. It has to be set before Run, because page 6
  // builds its sentence during the run.
  h.state.StudentName = GetParam().student;
  h.box.Type(kToFirstExercise + kFirstExercise);
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_EQ(h.box.Row(20), GetParam().row20) << h.box.Dump();
  // The sentence continues on row 21 at a fixed place, whatever the length of the name, so this
  // check holds for every case.
  EXPECT_EQ(h.box.Row(21).substr(0, 13), "same concept.");
  ExpectText(23, 1,
             "Do you want to try another short exercise before continuing? "
             "(Y or N)");
  EXPECT_FALSE(h.machine.screen.cursor_visible());
}

// The fixed words take 11 columns before the name and 42 after it, which leaves 80 - 53 = 27 for
// the name. The limit counts characters and not bytes: the accented name is cut to 27 characters
// although these take 31 bytes in UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Page6,
    Greeting,
    ::testing::Values(
        GreetingCase{"ShortName", "Robin",
                     "Very good, Robin.  The remaining exercises will follow "
                     "the                      "},
        // 27 characters: the sentence ends in column 80.
        GreetingCase{"NameThatJustFits", "Maximiliana Aurelia Montgom",
                     "Very good, Maximiliana Aurelia Montgom.  The remaining "
                     "exercises will follow the"},
        GreetingCase{"LongNameIsCut",
                     "Maximiliana Aurelia Montgomery-Fitzwilliam",
                     "Very good, Maximiliana Aurelia Montgom.  The remaining "
                     "exercises will follow the"},
        // Cut between characters, not inside one.
        GreetingCase{"LongNameCutAfterAWideCharacter",
                     "Élisabeth-Amélie Montgomérÿ Fitzwilliam",
                     "Very good, Élisabeth-Amélie Montgomérÿ.  The remaining "
                     "exercises will follow the"}),
    CaseName());

// The question takes only "y" and "n"; capitals beep like any other key.
struct QuestionCase {
  const char* name;
  const char* keys;
  // Counts the beeps of the whole run. The exercise before the question is typed without a
  // mistake, so they all come from the keys at the question.
  int beeps;
  bool second_exercise;
};

class Question : public Unit4Test,
                 public ::testing::WithParamInterface<QuestionCase> {};

TEST_P(Question, TakesOnlyTheSmallLetters) {
  h.box.Type(kToFirstExercise + kFirstExercise + GetParam().keys);
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_EQ(Beeps(), GetParam().beeps);
  EXPECT_EQ(Shows(5, 1, "Exercise 2:"), GetParam().second_exercise)
      << h.box.Dump();
  // Page 8 is expected exactly when the last key is a small n, so a case that answers no has to
  // end with it. The keys must not be empty, because back() needs at least one character.
  EXPECT_EQ(Shows(5, 1, "Proficiency:"),
            std::string(GetParam().keys).back() == 'n')
      << h.box.Dump();
}

INSTANTIATE_TEST_SUITE_P(
    Page6,
    Question,
    ::testing::Values(QuestionCase{"CapitalsBeep", "YNx", 3, false},
                      QuestionCase{"CapitalThenSmall", "Yy", 1, true},
                      QuestionCase{"YesShowsTheSecondExercise", "y", 0, true},
                      QuestionCase{"NoGoesOn", "n", 0, false}),
    CaseName());

// Caps Lock is pressed only after the exercise has been typed, so the copied lines keep their
// capitals and small letters. If the lock stayed on for the second answer, the y would arrive as
// Y, beep and leave the question open.
TEST_F(Unit4Test, CapsLockIsReleasedBeforeEachAnswer) {
  h.box.Type(kToFirstExercise + kFirstExercise);
  h.box.PressCapsLock();
  h.box.Type("x");
  h.box.Type("y");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  // The x came as X with Caps Lock on; the y as y, since the lock was
  // released after the x.
  EXPECT_EQ(Beeps(), 1);
  EXPECT_TRUE(Shows(5, 1, "Exercise 2:")) << h.box.Dump();
}

// Three model lines stand three rows apart, each with its typing row beneath, so the first typing
// row is 12. This exercise starts higher than the first one, which has only two lines.
TEST_F(Unit4Test, SecondExerciseStandsOnRows11To17) {
  h.box.Type(kToFirstExercise + kFirstExercise + "y");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  ExpectText(11, 20, "Touch typing takes practice.");
  ExpectText(14, 20, "You should also keep your");
  ExpectText(17, 20, "fingers slightly curved.");
  EXPECT_EQ(h.machine.screen.cursor_row(), 12);
  EXPECT_EQ(h.machine.screen.cursor_column(), 20);
}

// Finishing the second exercise reaches the same page as answering n at the question. The zero
// beeps also show that kSecondExercise matches the model text key for key.
TEST_F(Unit4Test, SecondExerciseLeadsToPage8) {
  h.box.Type(kToFirstExercise + kFirstExercise + "y" + kSecondExercise);
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  ExpectText(5, 1, "Proficiency:");
  EXPECT_EQ(Beeps(), 0);
}

// Esc anywhere in an untimed exercise starts the unit again at page 1.
struct EscCase {
  const char* name;
  // Typed from the start of the first exercise. A case in the second exercise therefore has to
  // bring the whole first exercise and the y with it.
  std::string keys;
};

class EscInUntimedExercise : public Unit4Test,
                             public ::testing::WithParamInterface<EscCase> {};

// Status element 18 is set on page 9, so it must still be FALSE after the restart. The hidden
// cursor shows that page 1 does not inherit the visible one of the exercise.
TEST_P(EscInUntimedExercise, StartsTheUnitAgain) {
  h.box.Type(kToFirstExercise + GetParam().keys);
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_TRUE(ShowsPage1()) << h.box.Dump();
  EXPECT_FALSE(h.machine.screen.cursor_visible());
  EXPECT_EQ(h.state.Status[18], FALSE);
}

// The cases cover the different waits inside an exercise: for a letter, for Backspace after a
// wrong key (x where the a of "can" belongs), for Enter at a line end, and for a letter in the
// second exercise.
INSTANTIATE_TEST_SUITE_P(
    Untimed,
    EscInUntimedExercise,
    ::testing::Values(EscCase{"WhileTyping", "You c\x1b"},
                      EscCase{"WhileWaitingForBackspace", "You cx\x1b"},
                      EscCase{"AtALineEnd", "You can do it\x1b"},
                      EscCase{"InTheSecondExercise",
                              kFirstExercise + "yTouch\x1b"}),
    CaseName());

// What a wrong key does on the untimed exercise's first typing row.
struct UntimedKeyCase {
  const char* name;
  const char* keys;
  int beeps;
  const char* marked;  // row 14 from column 33
  // The colour is what tells a marked cell from an unmarked one here, because the expected
  // character is a blank in each case.
  const char* colour;
};

class UntimedKeys : public Unit4Test,
                    public ::testing::WithParamInterface<UntimedKeyCase> {};

// The 13 characters of the line fill columns 20 to 32, so the unit now wants Enter and a wrong key
// would be marked in column 33. The line itself must stay as typed.
TEST_P(UntimedKeys, AtTheLineEnd) {
  h.box.Type(kToFirstExercise + "You can do it" + GetParam().keys);
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_EQ(Beeps(), GetParam().beeps);
  ExpectText(14, 20, "You can do it");
  EXPECT_EQ(Text(14, 33, "x"), GetParam().marked);
  EXPECT_EQ(Colour(14, 33), GetParam().colour);
}

// The marked Tab shows as a blank in 0 on 7. Backspace removes the mark without a second beep and
// leaves the cell in 7 on 0, not in the 3 on 0 it has when a key only beeped.
INSTANTIATE_TEST_SUITE_P(
    Untimed,
    UntimedKeys,
    ::testing::Values(
        // A letter where Enter belongs only beeps; a control key is marked.
        UntimedKeyCase{"LetterOnlyBeeps", "x", 1, " ", "3 on 0"},
        UntimedKeyCase{"SpaceOnlyBeeps", " ", 1, " ", "3 on 0"},
        UntimedKeyCase{"TabIsMarked", "\t", 1, " ", "0 on 7"},
        UntimedKeyCase{"MarkedTabIsErased", "\t\b", 1, " ", "7 on 0"}),
    CaseName());

// Pages with two parts, and the keys that bring each part.
struct PartsCase {
  const char* name;
  std::string keys;
  int row;
  const char* text;
  int blank_row;  // still empty at that point; 0 for none
};

class TwoParts : public Unit4Test,
                 public ::testing::WithParamInterface<PartsCase> {};

// Both parts end with the same prompt on row 25, so the prompt cannot tell them apart. The
// first-part cases therefore also require the row where the second part begins to be entirely
// blank.
TEST_P(TwoParts, ShowTheSecondPartAfterThePrompt) {
  h.box.Type(GetParam().keys);
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  ExpectText(GetParam().row, 1, GetParam().text);
  if (GetParam().blank_row != 0) {
    EXPECT_EQ(h.box.Row(GetParam().blank_row), std::string(80, ' '));
  }
  ExpectText(25, 25, "Press SPACEBAR to continue...");
}

// Each pair differs by one space, the answer to the prompt between the parts. For page 10 the
// first space after kToPage9 answers page 9's prompt, and the second brings up the exercise
// announcement.
INSTANTIATE_TEST_SUITE_P(
    Pages,
    TwoParts,
    ::testing::Values(
        PartsCase{"Page2First", " ", 5,
                  "This Unit is NOT designed to provide you with sufficient "
                  "practice exercises to",
                  15},
        PartsCase{"Page2Second", "  ", 15,
                  "The Final Test for this course, however, will only include "
                  "the material covered",
                  0},
        PartsCase{"Page8First", kToFirstExercise + kFirstExercise + "n", 9,
                  "As explained in the Introduction, typing skill is measured "
                  "by words-per-minute",
                  13},
        PartsCase{"Page8Second", kToFirstExercise + kFirstExercise + "n ", 13,
                  "Words-per-minute is determined by calculating how many "
                  "words are typed in one",
                  0},
        PartsCase{"Page10First",
                  kToFirstExercise + kFirstExercise + kToPage9 + " ", 7,
                  "Now we will give you five practice exercises to prepare "
                  "you for the Final Test.",
                  16},
        PartsCase{"Page10Second",
                  kToFirstExercise + kFirstExercise + kToPage9 + "  ", 16,
                  "And now for exercise 1...", 0}),
    CaseName());

// Page 9 records the unit; only an enrolled student's file is written.
struct RecordCase {
  const char* name;
  bool enrolled;
};

class Page9 : public Unit4Test,
              public ::testing::WithParamInterface<RecordCase> {};

TEST_P(Page9, RecordsTheUnitBeforeItsPrompt) {
  // The fixture's constructor has already enrolled Robin in slot 1, so the guest case has to
  // replace that student before the run.
  if (!GetParam().enrolled) {
    h.SetGuest("Guest");
  }
  h.box.Type(kToFirstExercise + kFirstExercise + kToPage9);
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  ExpectText(5, 1, "Proficiency (continued):");
  ExpectText(25, 25, "Press SPACEBAR to continue...");
  // The element is set in memory for a guest too; only the writing of the file depends on
  // enrolment. The run stops at the page's prompt, so both have happened before the student
  // answers it.
  EXPECT_EQ(h.state.Status[18], TRUE);
  if (GetParam().enrolled) {
    EXPECT_EQ(h.box.disk.Get("STATUS 1"), StatusFileWith({18}));
  } else {
    // The disk must hold no file at all, which also rules out a status file written under some
    // other name.
    EXPECT_TRUE(h.box.disk.files().empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Unit4,
                         Page9,
                         ::testing::Values(RecordCase{"Enrolled", true},
                                           RecordCase{"Guest", false}),
                         CaseName());

// kToExercise1 ends with page 9's prompt and page 10's two, so the run stops before the first key
// of the timed exercise.
TEST_F(Unit4Test, Page10LeadsToExercise1) {
  h.box.Type(kToExercise1);
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_TRUE(ShowsExercise(1)) << h.box.Dump();
  EXPECT_EQ(Beeps(), 0);
}

}  // namespace
}  // namespace qw::unit4
