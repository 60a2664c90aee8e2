// Lesson 5, the practice sets: sentences with numbers, sentences with
// numbers and symbols, and strings of numbers for the pipe-organ method.

#include <iterator>
#include <string>
#include <vector>

#include "kit/keys.h"
#include "kit/pages.h"
#include "platform/numbers.h"
#include "unit3/unit3_program.h"

namespace qw::unit3 {
namespace {

constexpr std::string_view kLesson5Title = "Lesson 5:  Practice Exercises";

// Sentences 1 to 5 are set 1, sentences 6 to 10 set 2.
constexpr std::string_view kSentences[] = {
    "Read pages 28, 31 and 59 before section 367.",
    "Flight 507 will arrive at 8pm on March 8th.",
    "She ordered 5,291 pencils and 4,803 erasers.",
    "We made 50 changes in Models 3672 and 1943.",
    "Between 1983 and the year 2083 will pass a decade.",
    "They charged $1,398 for item #271.",
    "She scored 98.5% on the 2nd test.",
    "Our day begins at 8:30am and ends at 5:15pm.",
    "Twelve (12) people ate Ham & Eggs",
    "The cost is $38.52 with 6.5% tax!",
};
constexpr int kSentencesInASet = 5;

// Set 3.
constexpr std::string_view kNumberStrings[] = {
    "135 798 0967 4231 27465 38 1097382",
    "98354 02823 47 87135 8046 29031",
    "3982 446 9773824 8672 072841 38",
};

// The set menu is drawn over the lesson's opening text, or under the lesson
// title on row 5.
constexpr kit::Placed kSets[]{
    {12, 20, " [1] Short Sentences with Numbers "},
    {14, 20, " [2] Short Sentences with Numbers and Symbols "},
    {16, 20, " [3] All Numbers (Pipe Organ Method) "},
    {18, 20, " [4] Return to Unit 3 Menu "},
};
constexpr kit::ChoicePage kSetMenu{
    .title = {},
    .question = {9, 15, "What set of exercises do you wish to practice?"},
    .choices = kSets,
    .prompt = {21, 15, "Please press 1, 2, 3 or 4... then press ENTER."},
    .choice_colour = kMenuText,
    .clears = false,
};

constexpr int kSentencesSet = 1;
constexpr int kSymbolsSet = 2;
constexpr int kNumbersSet = 3;

// clang-format off
constexpr kit::Entry kLesson5Opening[]{
  kit::Clear(kBody),
  {1, 24, kTitle, " LESSON 5 - PRACTICE EXERCISES "},
  {5, 1,  kBody, "This lesson will allow you to practice the number keys in different variations."},
  {6, 1,  kBody, "You may also practice sentences containing commonly used symbols if you choose."},
};

constexpr kit::Entry kLesson5Again[]{
  kit::Clear(kMenuText),
  {5, 1, kPlain, kLesson5Title},
};

// Under an exercise's heading on row 5.
constexpr kit::Entry kQuitHint[]{
  {7, 1, kMenuText, "(Press [Esc] to Quit)"},
};
// clang-format on

}  // namespace

std::vector<kit::NamedPage> PracticePages() {
  // The set menu as it is drawn, made when the pages are first listed.
  static const std::vector<kit::Entry> set_menu =
      kit::ChoicePageEntries(kSetMenu);
  return {{"SetMenu", set_menu},
          {"Lesson5Opening", kLesson5Opening},
          {"Lesson5Again", kLesson5Again},
          {"QuitHint", kQuitHint}};
}

void Unit3::Lesson5() {
  ShowPage(kLesson5Opening);
  for (;;) {
    const int set = kit::NumberedChoice(machine, kSetMenu);
    if (set == kSentencesSet) {
      SentenceSet(0);
    } else if (set == kSymbolsSet) {
      SentenceSet(kSentencesInASet);
    } else if (set == kNumbersSet) {
      NumberSet();
    } else {
      // Leaving through the menu completes the lesson, practised or not.
      CompleteItem();
      return;
    }
    ShowPage(kLesson5Again);
  }
}

// The five sentences from `first_sentence` on, numbered 1 to 5.
void Unit3::SentenceSet(int first_sentence) {
  for (int n = 1; n <= kSentencesInASet; ++n) {
    ExerciseHeading(n, kSentencesInASet);
    ExerciseText = kSentences[first_sentence + n - 1];
    CopyExerciseOnRow15();
  }
}

void Unit3::NumberSet() {
  const int count = static_cast<int>(std::size(kNumberStrings));
  for (int n = 1; n <= count; ++n) {
    ExerciseHeading(n, count);
    ExerciseText = kNumberStrings[n - 1];
    CopyExerciseOnRow15();
  }
}

void Unit3::ExerciseHeading(int n, int of) {
  screen.Clear();
  screen.SetColour(0, 7);
  kit::Pause(machine, 1.5);
  screen.PrintAt(
      5, 1, "  EXERCISE" + StandardNumber(n) + "OF" + NumberText(of) + ":   ");
  ShowPage(kQuitHint);
}

}  // namespace qw::unit3
