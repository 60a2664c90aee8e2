// Unit 4's explanatory pages, in the order they are shown: correction with
// Backspace, Enter at the end of each line, two untimed exercises and the
// measures of proficiency.

#include "unit4/unit4.h"

#include <string>

#include "kit/fit.h"
#include "kit/keys.h"
#include "typing/hand_overs.h"
#include "typing/variants.h"
#include "unit4/unit4_program.h"

namespace qw::unit4 {
namespace {

// Row 1 of pages 2 to 10; page 1 has a heading of its own.
constexpr std::string_view kPageTitle = "Unit 4:  Multiple Text Lines";

// Page 6's greeting: the name stands between these on row 20.
constexpr std::string_view kVeryGood = "Very good, ";
// The sentence runs on to row 21, where kPage6Closing supplies "same concept.", so the two texts
// must be changed together.
constexpr std::string_view kAfterName =
    ".  The remaining exercises will follow the";

// The untimed exercises: line k stands on row base + 3k from the column, and
// is typed on the row under it.
constexpr int kFirstBase = 10;
// Three lines from base 8 stand on rows 11, 14 and 17 and are typed on rows 12, 15 and 18.
constexpr int kSecondBase = 8;
constexpr int kUntimedColumn = 20;
// Two lines from base 10 end with typing on row 17, which keeps row 20 free for the greeting and
// rows 21 and 23 for the closing text.
constexpr std::string_view kFirstUntimed[] = {"You can do it", "if you try."};
constexpr std::string_view kSecondUntimed[] = {"Touch typing takes practice.",
                                               "You should also keep your",
                                               "fingers slightly curved."};

// clang-format off
constexpr kit::Entry kPage1[]{
  kit::Clear(kBody),
  {1,  22, kTitle, " UNIT 4:  MULTIPLE TEXT LINES "},
  {5,  1,  kBody, "The purpose of Unit 4 is to:"},
  {8,  10, kBody, "■  Show you how to correct your errors"},
  {11, 10, kBody, "■  Explain the use of the ENTER key following each line of text"},
  {14, 10, kBody, "■  Provide you with practice exercises to help you pass the Final Test"},
  {17, 10, kBody, "■  Determine your typing proficiency"},
  kit::Prompt(),
};

constexpr kit::Entry kPage2[]{
  kit::Clear(kBody),
  {1,  1, kBody, kPageTitle},
  {5,  1, kBody, "This Unit is NOT designed to provide you with sufficient practice exercises to"},
  {6,  1, kBody, "make you a fast and accurate typist.  Only a lot of practice can do that."},
  {8,  1, kBody, "When you want more practice, go to the Selection Page at the beginning of the"},
  {9,  1, kBody, "course and choose the Touch Typing Exercises.  There you can test your skill"},
  {10, 1, kBody, "at three levels:  Easy, Medium and Difficult."},
  kit::Prompt(),
  {15, 1, kStress, "The Final Test for this course, however, will only include the material covered"},
  {16, 1, kStress, "in Units 1 and 2.  Numbers and special characters are NOT included."},
  kit::Prompt(),
};

// Ends waiting for Backspace itself.
constexpr kit::Entry kPage3[]{
  // The request on row 23 takes the place of the usual prompt, because AwaitBackspace does the
  // waiting for this page.
  kit::Clear(kBody),
  {1,  1, kBody, kPageTitle},
  {5,  1, kBody, "The CORRECTION key:"},
  {8,  1, kBody, "It's inevitable that you are going to make mistakes, no matter what kind"},
  {9,  1, kBody, "of keyboard you use.  How a mistake is corrected, however, is not the same on"},
  {10, 1, kBody, "every typewriter or terminal: some have a special correction key, others use"},
  {11, 1, kBody, "a key that moves back over the last character typed."},
  kit::Prompt(),
  {14, 1, kBody, "During the remainder of this Unit, as well as during the Final Test and Touch"},
  {15, 1, kBody, "Typing Exercises, you will use the back arrow key [◄─] on the TOP row to correct"},
  {16, 1, kBody, "mistakes.  On some keyboards it is labeled [Backspace]."},
  {18, 1, kBody, "Whenever you press a wrong key, you MUST press the back arrow key to `erase'"},
  {19, 1, kBody, "the incorrect character before you can continue typing."},
  {23, 15, kStress, "Now press the back arrow [◄─] key to continue..."},
};

constexpr kit::Entry kPage4[]{
  kit::Clear(kBody),
  {1,  1, kBody, kPageTitle},
  {5,  1, kBody, "The ENTER key:"},
  {8,  1, kBody, "Throughout this course, the ENTER key was used for general functions, such as,"},
  {9,  1, kBody, "confirming your choice on a menu.  When you type text, the ENTER key ends"},
  {10, 1, kBody, "each line, so that the next line can begin.  On a typewriter this is the"},
  {11, 1, kBody, "carriage return, which is why the ENTER key is also called the RETURN key."},
  kit::Prompt(),
};

// The notes in brackets start right where the model lines end. The first line is 33 characters
// long from column 10, so its note is at column 43; the second is 17 long, so its note is at 27.
// Rewording a line means moving its note.
constexpr kit::Entry kPage5[]{
  kit::Clear(kBody),
  {1,  1,  kBody, kPageTitle},
  {5,  1,  kBody, "The exercises in this Unit require you to press ENTER after each line of text."},
  {7,  1,  kBody, "For example:"},
  {10, 10, kTitle, "This is line one of the text, and"},
  {10, 43, kPlain, " (press ENTER)"},
  {13, 10, kTitle, "this is line two."},
  {13, 27, kPlain, " (press ENTER)"},
  {16, 1,  kBody, "Do not type a space at the end of a line, just press ENTER.  Also, be sure to"},
  {17, 1,  kBody, "press ENTER at the end of the LAST line."},
  kit::Prompt(),
};

// The first untimed exercise follows it on rows 13 to 17.
constexpr kit::Entry kPage6[]{
  // Without a prompt at the end, the page leads directly into UntimedExercise, which adds its
  // model lines below row 9.
  kit::Clear(kBody),
  {1, 1, kBody, kPageTitle},
  {5, 1, kBody, "If you can, try pressing ENTER with the LITTLE finger of your right hand, "},
  {6, 1, kBody, "without looking at the keyboard.  This will take some practice.  Remember to"},
  {7, 1, kBody, "correct your mistakes by using the [←] key."},
  {9, 1, kBody, "Try this exercise:"},
};

// Under the exercise; the greeting with the student's name stands on row 20.
constexpr kit::Entry kPage6Closing[]{
  {21, 1, kBody, "same concept."},
  {23, 1, kBody, "Do you want to try another short exercise before continuing? (Y or N)"},
};

// The second untimed exercise follows it on rows 11 to 18.
constexpr kit::Entry kPage7[]{
  kit::Clear(kBody),
  {1, 1, kBody, kPageTitle},
  {5, 1, kBody, "Exercise 2:"},
};

constexpr kit::Entry kPage8[]{
  kit::Clear(kBody),
  {1,  1, kBody, kPageTitle},
  {5,  1, kBody, "Proficiency:"},
  {7,  1, kBody, "The last item we will cover in this Unit is your typing proficiency."},
  {9,  1, kBody, "As explained in the Introduction, typing skill is measured by words-per-minute"},
  {10, 1, kBody, "and error rate."},
  kit::Prompt(),
  {13, 1, kBody, "Words-per-minute is determined by calculating how many words are typed in one"},
  {14, 1, kBody, "minute.  Every character you type is counted, the blanks and the ENTER at the"},
  {15, 1, kBody, "end of each line included, and the total is divided by five, the length of"},
  {16, 1, kBody, "an average word.  The error rate is simply the number of errors you make."},
  kit::Prompt(),
};

// Unit 4 is recorded as completed before its prompt.
constexpr kit::Entry kPage9[]{
  // As an example of the rule on this page, 50 words in 2 minutes with 4 errors make 25 words per
  // minute, but (50 - 4) / 2 = 23 corrected.
  kit::Clear(kBody),
  {1,  1, kBody, kPageTitle},
  {5,  1, kBody, "Proficiency (continued):"},
  {7,  1, kBody, "One other measurement commonly used is... Corrected Words-Per-Minute."},
  {9,  1, kBody, "This is derived by subtracting one word from the total for each error before"},
  {10, 1, kBody, "calculating the words-per-minute."},
};

// The text promises five exercises and starts with number 1. It has to agree with the table of
// timed exercises and with the value ShowExplanatoryPages gives exercise_number_.
constexpr kit::Entry kPage10[]{
  kit::Clear(kBody),
  {1,  1, kBody, kPageTitle},
  {5,  1, kPractice, "Practice exercises:"},
  {7,  1, kPractice, "Now we will give you five practice exercises to prepare you for the Final Test."},
  {9,  1, kPractice, "Your `proficiency' will be displayed after each exercise.  You do not have to"},
  {10, 1, kPractice, "do all five of them; you may go on to other things whenever you like."},
  kit::Prompt(),
  {13, 1, kPractice, "You will begin each exercise by pressing the SPACEBAR.  This will start the"},
  {14, 1, kPractice, "timing so your words-per-minute can be determined."},
  {16, 1, kPractice, "And now for exercise 1..."},
  kit::Prompt(),
};
// clang-format on

}  // namespace

// Page6Closing has its own entry because it is shown separately, after the exercise and the
// greeting.
std::vector<kit::NamedPage> ExplanatoryPages() {
  return {{"Page1", kPage1},
          {"Page2", kPage2},
          {"Page3", kPage3},
          {"Page4", kPage4},
          {"Page5", kPage5},
          {"Page6", kPage6},
          {"Page6Closing", kPage6Closing},
          {"Page7", kPage7},
          {"Page8", kPage8},
          {"Page9", kPage9},
          {"Page10", kPage10}};
}

std::vector<kit::NamedPage> Pages() {
  // The explanatory pages come first, followed by the options page and the closing note.
  std::vector<kit::NamedPage> pages = ExplanatoryPages();
  for (const kit::NamedPage& page : ExercisePages()) {
    pages.push_back(page);
  }
  return pages;
}

void Run(Machine& machine, CourseState& state) {
  Unit4 unit(machine, state);
  unit.Main();
}

// No menu or list of lessons is passed on, as Unit3 does; Main fixes the order of the unit itself.
Unit4::Unit4(Machine& machine, CourseState& state)
    : Course(machine, state, typing::variant::kUnit4) {}

// The loop has no exit of its own. A normal return from Practice means the student chose to repeat
// the unit, and StartAgain leads to the same place, page 1. Leaving goes through kit::HandOver,
// and the code after those calls relies on it not returning.
void Unit4::Main() {
  for (;;) {
    try {
      ShowExplanatoryPages();
      Practice();
    } catch (const StartAgain&) {
      // Esc in an untimed exercise: the unit begins again at page 1.
    }
  }
}

void Unit4::ShowExplanatoryPages() {
  screen.ShowCursor(false);
  ShowPage(kPage1);
  ShowPage(kPage2);
  ShowPage(kPage3);
  AwaitBackspace();
  ShowPage(kPage4);
  ShowPage(kPage5);

  ShowPage(kPage6);
  // Esc in here throws StartAgain, which skips the rest of this method. CompleteUnit is then not
  // reached on this pass.
  UntimedExercise(kFirstBase, kUntimedColumn, kFirstUntimed);
  kit::Print(machine,
             {20, 1, kBody,
              kit::SentenceWithName(1, kVeryGood, StudentName, kAfterName)});
  // Added without clearing, so the finished exercise and the greeting stay in view above the
  // question.
  ShowPage(kPage6Closing);
  if (WantsAnotherExercise()) {
    ShowPage(kPage7);
    UntimedExercise(kSecondBase, kUntimedColumn, kSecondUntimed);
  }

  ShowPage(kPage8);
  ShowPage(kPage9);
  // Recorded before the wait, so the unit already counts as completed if the student goes no
  // further than this page.
  CompleteUnit();
  PressSpacebar();
  ShowPage(kPage10);
  // Needed on every pass. After the last timed exercise the number stays at 5, so a repeated unit
  // would otherwise start its practice with exercise 5.
  exercise_number_ = 1;
}

// Page 3 goes on only with Backspace; Esc leaves the unit.
void Unit4::AwaitBackspace() {
  // Any key other than these two beeps and the wait goes on. Backspace simply returns, and page 4
  // follows.
  if (kit::ReadOneOf(machine, {kBackspace, kEscape}, kit::Rejected::kBeeps) ==
      kEscape) {
    kit::HandOver(machine, typing::hand_over::kFourDotsToCourseMenu);
  }
}

// Only the small letters answer page 6's question; capitals beep like any
// other key, as they always have here.
bool Unit4::WantsAnotherExercise() {
  for (;;) {
    // Released before every read, because with Caps Lock on a plain press of Y would arrive as a
    // capital and be refused.
    kit::ReleaseCapsLock(machine);
    const Key key = keyboard.ReadKey();
    if (key.Is('y') || key.Is('n')) {
      return key.Is('y');
    }
    // Reached only for a key that is neither answer; the loop then reads again, so there is no
    // default choice.
    kit::ErrorBeep(machine);
  }
}

}  // namespace qw::unit4
