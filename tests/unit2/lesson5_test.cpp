// Lesson 5: the diagnostic sentence with scripted key times, the choice
// page, the punctuation and shift-key parts, and the credit.

#include <set>
#include <string>
#include <vector>

#include "images/image_service.h"
#include "typing/course_setup.h"
#include "unit2_fixture.h"

namespace qw::unit2 {
namespace {

using testing::Outcome;
using unit2::PrintTo;

constexpr std::string_view kSentence =
    "the quick brown fox jumped over a lazy dogs back";

// From the menu to the diagnostic page, which flushes the keyboard at two
// seconds of virtual time (the two prompts' pauses); keys after that come at
// set times.
constexpr std::string_view kToDiagnostic = "5\r  ";
constexpr double kDiagnosticReady = 3;

// Keys at set virtual times, each `after` seconds after the one before.
class Timeline {
 public:
  Timeline(headless::HeadlessMachine& box, double start)
      : box_(box), t_(start) {}

  void Key(std::string_view key, double after = 0.5) {
    t_ += after;
    box_.TypeAt(t_, key);
  }
  // Every character of `text`, one a tenth of a second apart.
  void Type(std::string_view text, double gap = 0.1) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      Key(text.substr(i, 1), gap);
    }
  }
  // A "Press SPACEBAR" prompt answered after its pause.
  void Prompt() { Key(" ", 1.5); }
  void Drill(std::string_view text) {
    Type(text);
    Key("n");
  }

  // The sentence: its first letter `first_gap` after now, then each letter
  // half a second after the one before, or 0.7 seconds for the letters at
  // `slow` (counted from 0). `wrong` letters get a wrong key 0.1 seconds
  // into their wait.
  void Sentence(std::set<std::size_t> slow = {},
                std::set<std::size_t> wrong = {},
                double first_gap = 0.5) {
    Key(kSentence.substr(0, 1), first_gap);
    for (std::size_t i = 1; i < kSentence.size(); ++i) {
      const double gap = slow.count(i) != 0 ? 0.7 : 0.5;
      if (wrong.count(i) != 0) {
        Key("#", 0.1);
        Key(kSentence.substr(i, 1), gap - 0.1);
      } else {
        Key(kSentence.substr(i, 1), gap);
      }
    }
  }

 private:
  headless::HeadlessMachine& box_;
  double t_;
};

class Lesson5 : public Unit2Test {
 protected:
  Lesson5() {
    Done({7, 8, 9, 10});
    h.box.Type(kToDiagnostic);
  }
  bool ShowsChoicePage() const {
    return Text(8, 15, "What do you want to do?") == "What do you want to do?";
  }
  bool ShowsPunctuationKeyboard() const {
    return Text(1, 17, " LESSON 5 - SHIFT KEYS AND PUNCTUATION ") ==
           " LESSON 5 - SHIFT KEYS AND PUNCTUATION ";
  }
  Timeline keys{h.box, kDiagnosticReady};
};

TEST_F(Lesson5, OpeningAndTheDiagnosticPage) {
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  ExpectText(1, 28, "Lesson 5: Special Exercise");
  ExpectText(5, 1,
             "If you press an incorrect key, you will hear a beep.  You must "
             "type the");
  ExpectText(8, 1,
             "Any letters you type slowly, will be indicated like this... s");
  EXPECT_EQ(Colour(8, 61), "0 on 7");
  ExpectText(10, 1, "Begin typing the exercise whenever you are ready...");
  ExpectText(14, 15, kSentence);
  EXPECT_EQ(Colour(14, 15), "14 on 0");
  EXPECT_EQ(h.box.machine.screen.cursor_row(), 15);
  EXPECT_EQ(h.box.machine.screen.cursor_column(), 15);
  EXPECT_TRUE(h.box.machine.screen.cursor_visible());
}

TEST_F(Lesson5, APerfectRun) {
  // A long wait before the first letter: it is never slow.
  keys.Sentence({}, {}, /*first_gap=*/5);
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  ExpectText(15, 15, kSentence);
  for (std::size_t i = 0; i < kSentence.size(); ++i) {
    EXPECT_EQ(Colour(15, 15 + static_cast<int>(i)), "7 on 0") << i;
  }
  ExpectText(19, 28, " * * * P E R F E C T * * * ");
  EXPECT_EQ(Colour(19, 28), "0 on 7");
  EXPECT_EQ(h.box.Row(18), std::string(80, ' '));
  ExpectText(23, 1, "Do you want to repeat the exercise? (Y or N)");
  EXPECT_FALSE(h.box.machine.screen.cursor_visible());
}

TEST_F(Lesson5, ThreeSlowKeysAreCountedAndShown) {
  keys.Sentence({5, 10, 20});
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  ExpectText(18, 1, "Errors    = 0 ");
  ExpectText(19, 1, "Slow keys = 3  (indicated above)");
  for (std::size_t i = 0; i < kSentence.size(); ++i) {
    const bool slow = i == 5 || i == 10 || i == 20;
    EXPECT_EQ(Colour(15, 15 + static_cast<int>(i)), slow ? "0 on 7" : "7 on 0")
        << i;
  }
}

TEST_F(Lesson5, AWrongKeyKeepsTheLettersWaitingTimeRunning) {
  // Letter 3 gets a wrong key 0.1 seconds into its wait and the right one
  // at 0.5 seconds, beep and all: an error, but not slow.
  keys.Sentence({}, {3});
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  ExpectText(18, 1, "Errors    = 1 ");
  ExpectText(19, 1, "Slow keys = 0 ");
  EXPECT_EQ(Text(19, 15, " (indicated above)"), std::string(18, ' '));
}

// A wrong key at 0.4 seconds and the right one 0.3 seconds later: 0.7
// seconds from the start of the wait, so slow as well.
TEST_F(Lesson5, AWrongKeyThenTheRightOneLateIsAlsoSlow) {
  keys.Key("t");
  keys.Type(kSentence.substr(1, 2), 0.5);
  keys.Key("#", 0.4);
  keys.Key(kSentence.substr(3, 1), 0.3);
  keys.Type(kSentence.substr(4), 0.5);
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  ExpectText(18, 1, "Errors    = 1 ");
  ExpectText(19, 1, "Slow keys = 1  (indicated above)");
  EXPECT_EQ(Colour(15, 18), "0 on 7");
}

TEST_F(Lesson5, KeysBeforeTheFirstLetterBeepButDoNotCount) {
  keys.Key("x");
  keys.Key("q");
  keys.Sentence();
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_EQ(Beeps(), 2);
  ExpectText(19, 28, " * * * P E R F E C T * * * ");
  EXPECT_EQ(h.box.Row(15).substr(14, kSentence.size()), kSentence);
}

// What "n" at the repeat question leads to.
struct AfterCase {
  const char* name;
  std::set<std::size_t> slow;
  std::set<std::size_t> wrong;
  std::size_t esc_at;  // the letter Esc comes at; past the end for none
  bool choice_page;
};

class AfterTheRun : public Lesson5,
                    public ::testing::WithParamInterface<AfterCase> {};

TEST_P(AfterTheRun, NGoesOnOrShowsTheChoicePage) {
  const AfterCase& run = GetParam();
  if (run.esc_at < kSentence.size()) {
    keys.Type(kSentence.substr(0, run.esc_at), 0.5);
    keys.Key("\x1b");
  } else {
    keys.Sentence(run.slow, run.wrong);
  }
  keys.Key("n");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_EQ(ShowsChoicePage(), run.choice_page) << h.box.Dump();
  EXPECT_EQ(ShowsPunctuationKeyboard(), !run.choice_page) << h.box.Dump();
}

INSTANTIATE_TEST_SUITE_P(
    Lesson5,
    AfterTheRun,
    ::testing::Values(AfterCase{"Perfect", {}, {}, 99, false},
                      AfterCase{"TwoSlowTwoWrong", {4, 9}, {14, 30}, 99, false},
                      AfterCase{"ThreeSlow", {5, 10, 20}, {}, 99, true},
                      AfterCase{"ThreeWrong", {}, {2, 12, 22}, 99, true},
                      AfterCase{"EscInTheMiddle", {}, {}, 20, true},
                      AfterCase{"EscAtTheFirstLetter", {}, {}, 0, true}),
    CaseName());

TEST_F(Lesson5, TheChoicePage) {
  keys.Sentence({5, 10, 20});
  keys.Key("n");
  keys.Key("2");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  ExpectText(1, 28, "Lesson 5: Special Exercise");
  EXPECT_EQ(Colour(1, 28), "7 on 0");
  ExpectText(8, 15, "What do you want to do?");
  EXPECT_EQ(Colour(8, 15), "6 on 0");
  ExpectText(11, 20, " [1] Return to the Unit 2 Menu Page ");
  EXPECT_EQ(Colour(11, 20), "6 on 0");
  ExpectText(13, 20, " [2] Continue with Lesson 5 ");
  EXPECT_EQ(Colour(13, 20), "0 on 7");
  ExpectText(16, 15, "Please press 1 or 2, then press ENTER...");
  EXPECT_EQ(Colour(16, 15), "7 on 0");
}

TEST_F(Lesson5, Choice1ReturnsToTheMenuWithoutCredit) {
  keys.Key("\x1b");
  keys.Key("n");
  keys.Key("3");
  keys.Key("1");
  keys.Key("\r");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_TRUE(ShowsUnitMenu()) << h.box.Dump();
  EXPECT_EQ(Beeps(), 1);
  EXPECT_EQ(h.state.Status[11], FALSE);
}

TEST_F(Lesson5, Choice2GoesOnWithTheLesson) {
  keys.Key("\x1b");
  keys.Key("n");
  keys.Key("2");
  keys.Key("\r");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_TRUE(ShowsPunctuationKeyboard()) << h.box.Dump();
}

TEST_F(Lesson5, OnlyLowerCaseAnswersTheRepeatQuestion) {
  keys.Sentence();
  keys.Key("Y");
  keys.Key("N");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_EQ(Beeps(), 2);
  ExpectText(19, 28, " * * * P E R F E C T * * * ");
  ExpectText(23, 1, "Do you want to repeat the exercise? (Y or N)");
}

TEST_F(Lesson5, YRepeatsTheDiagnosticAfresh) {
  keys.Sentence({5, 10, 20});
  keys.Key("y");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  ExpectText(10, 1, "Begin typing the exercise whenever you are ready...");
  ExpectText(14, 15, kSentence);
  EXPECT_EQ(h.box.Row(15), std::string(80, ' '));
  EXPECT_EQ(h.box.Row(19), std::string(80, ' '));
  EXPECT_EQ(h.box.Row(23), std::string(80, ' '));
}

// The counts of the last run decide: a slow first run, then a perfect one.
TEST_F(Lesson5, TheLastRunDecides) {
  keys.Sentence({5, 10, 20});
  keys.Key("y");
  keys.Sentence();
  keys.Key("n");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_TRUE(ShowsPunctuationKeyboard()) << h.box.Dump();
}

// A machine whose backend keeps row 14 of the screen at every pause, so that
// what stands only while the program pauses can be read.
class PauseWatcher : public headless::HeadlessBackend {
 public:
  void Wait(double deadline,
            bool wake_on_key,
            const Screen& screen,
            KeyBuffer& keys) override {
    if (!wake_on_key) {
      rows.push_back(screen.RowText(14));
      attributes.push_back(screen.At(14, 15).attribute);
    }
    HeadlessBackend::Wait(deadline, wake_on_key, screen, keys);
  }
  std::vector<std::string> rows;
  std::vector<std::uint8_t> attributes;
};

TEST(Lesson5CapsLock, ACapitalTIsAnsweredWithTheCapsLockMessage) {
  PauseWatcher backend;
  headless::MemoryDisk disk;
  headless::CapturedPrinter printer;
  Machine machine(backend, disk, printer);
  images::ImageService images(machine.screen);
  machine.screen.SetCommandHandler(&images);
  machine.program_exists = [](std::string_view) { return true; };
  CourseState state;
  typing::SetUpCourse(machine, state);
  for (int element : {7, 8, 9, 10}) {
    state.Status[element] = TRUE;
  }
  for (char key : std::string_view(kToDiagnostic)) {
    backend.AddKey({static_cast<std::uint8_t>(key)}, std::nullopt);
  }
  backend.AddKey({'T'}, kDiagnosticReady);
  EXPECT_THROW(unit2::Run(machine, state), headless::ScriptEnded);

  const std::string message =
      "  *  *  *    PRESS THE CAPS LOCK KEY   *  *  *  ";
  int paused_on_message = 0;
  for (std::size_t i = 0; i < backend.rows.size(); ++i) {
    if (backend.rows[i].substr(14, message.size()) == message) {
      ++paused_on_message;
      EXPECT_EQ(backend.attributes[i], MakeAttribute(0, 7));
    }
  }
  EXPECT_GT(paused_on_message, 0);
  // Two seconds later the sentence stands over the message again.
  EXPECT_EQ(machine.screen.RowText(14).substr(14, kSentence.size()), kSentence);
  EXPECT_GE(backend.Now(), kDiagnosticReady + 2);
}

// From the diagnostic, typed perfectly, to the shift keys' keyboard page.
void ToShiftKeys(Timeline& keys) {
  keys.Sentence();
  keys.Key("n");
  keys.Prompt();
  for (std::string_view drill :
       {"k,k, i,i, m,l, the, log, can, tap, her, old,",
        "l.l. o.o. k.;. k,l. top. its, wet. man, zit. nut, aft.",
        ";';' l'l' p'k' i'm' j'k' j,l; k'n. y,o' h;h' u.n'",
        "please, that's hand. it's baby; open. chance, 'till ever, all's "
        "well."}) {
    keys.Drill(drill);
  }
}

TEST_F(Lesson5, ThePunctuationKeysAreHighlighted) {
  keys.Sentence();
  keys.Key("n");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_EQ(Colour(1, 17), "0 on 7");
  ExpectText(18, 1,
             "We begin this lesson with the comma and period on the LOWER "
             "row, and the");
  for (char key : std::string_view(",.'")) {
    const int row = h.state.KeyRow[key];
    const int column = h.state.KeyColumn[key];
    EXPECT_EQ(Text(row, column - 1, "   "), std::string(" ") + key + " ");
    EXPECT_EQ(Colour(row, column), "0 on 7") << key;
  }
}

TEST_F(Lesson5, TheShiftKeysArrowsBlink) {
  ToShiftKeys(keys);
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  ExpectText(18, 1,
             "The last part of this lesson will show you how to type upper "
             "case letters.");
  ExpectText(22, 1,
             "To type a capital letter, you must hold down one of the shift "
             "keys while");
  for (int column : {5, 65}) {
    ExpectText(13, column, "↑");
    EXPECT_EQ(Colour(13, column), "0 on 7 blink") << column;
  }
  EXPECT_EQ(Colour(22, 1), "3 on 0");
}

TEST_F(Lesson5, TheFreeTypingLineStopsAtTheEndOfItsRow) {
  ToShiftKeys(keys);
  keys.Prompt();
  keys.Type(std::string(85, 'a'), 0.3);
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  ExpectText(11, 1, "capital letters now.  ** Press ENTER when you are done.");
  EXPECT_EQ(h.box.Row(14), std::string(79, 'a') + " ");
  EXPECT_EQ(h.box.Row(15), std::string(80, ' '));
  EXPECT_EQ(Beeps(), 6);
  EXPECT_EQ(h.box.machine.screen.cursor_row(), 14);
  EXPECT_EQ(h.box.machine.screen.cursor_column(), 80);
  ExpectText(5, 1,
             "You hold down the shift key with the LITTLE finger of the "
             "OPPOSITE hand you");
}

TEST_F(Lesson5, WorkedThroughToTheEndEarnsTheLesson) {
  ToShiftKeys(keys);
  keys.Prompt();
  keys.Type("Dear Sir\r");
  keys.Prompt();
  keys.Drill("Sock Right Almost Great Chap Quick Very Xray Even Done");
  keys.Drill("Name Play Knowing Yule Hear Orange Maker Letter Item Joy");
  keys.Drill(
      "Test Never Witch, Upper Case. Listen Apex; Insert Theirs Plush Quit.");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_TRUE(ShowsUnitMenu()) << h.box.Dump();
  EXPECT_EQ(h.state.Status[11], TRUE);
  EXPECT_EQ(SavedStatus(), StatusFileWith({7, 8, 9, 10, 11}));
  EXPECT_EQ(Text(12, 24, "☻"), "☻");
}

}  // namespace
}  // namespace qw::unit2
