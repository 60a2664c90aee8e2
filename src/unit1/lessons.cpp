// Lessons 2 and 3, the left and the right hand home keys, and the
// letter-box exercise that the whole unit practices with.

#include <cmath>
#include <string>

#include "unit1/unit1_program.h"

namespace qw::unit1 {
namespace {

constexpr std::string_view kLeftHandDrill = "afsdsfdasfsdafdsfafsdfadsaf";
constexpr std::string_view kLeftHandWithG =
    "asdfgfafagsfsgdfdgfdsgfgsdasfgfdgsad";
constexpr std::string_view kRightHandDrill = "jkl;lkjljk;ljkj;kl;jlkjl";
constexpr std::string_view kRightHandWithH = "jhj;h;kjlh;khljkh;hjkl;";

const ChoicePage kLesson2Choices{
    {1, 24, " Lesson 2: Left Hand Home Row Keys "},
    {7, 10, " What do you want to do next?"},
    {{10, 15, " [1] Repeat Same Exercise (letters A, S, D, and F) "},
     {12, 15, " [2] Continue Lesson (Add letter G) "},
     {14, 15, " [3] Read Instructions for Exercise Again "}},
    {17, 10, "Please press 1, 2 or 3.... then press ENTER."},
};
constexpr int kRepeatExercise = 1;
constexpr int kReadInstructions = 3;

const ChoicePage kLesson3Choices{
    {1, 24, " Lesson 3: Right Hand Home Row Keys "},
    {7, 10, " What do you want to do next?"},
    {{10, 15, " [1] Repeat Same Exercise (letters J, K, L, and Semicolon) "},
     {12, 15, " [2] Continue Lesson (Add letter H) "}},
    {15, 10, "Please press 1 or 2.... then press ENTER."},
};

// The home row as a strip of keys; key k (from 0) has its label at column
// 10 + 5k of the middle row.
constexpr std::string_view kKeyStrip[] = {
    "┌───┐┌───┐┌───┐┌───┐┌───┐┌───┐┌───┐┌───┐┌───┐┌───┐┌───┐",
    "│ A ││ S ││ D ││ F ││ G ││ H ││ J ││ K ││ L ││ ; ││ ' │",
    "└───┘└───┘└───┘└───┘└───┘└───┘└───┘└───┘└───┘└───┘└───┘",
};
struct StripLabel {
  int column;
  std::string_view label;
};
constexpr StripLabel kLeftHandLabels[] = {{10, " A "},
                                          {15, " S "},
                                          {20, " D "},
                                          {25, " F "}};
constexpr StripLabel kRightHandLabels[] = {{40, " J "},
                                           {45, " K "},
                                           {50, " L "},
                                           {55, " ; "}};

// "###%": a whole number right-aligned in three places, then "%".
std::string PercentField(float value) {
  const std::string digits = std::to_string(std::lround(value));
  return std::string(digits.size() < 3 ? 3 - digits.size() : 0, ' ') + digits +
         "%";
}

}  // namespace

void Unit1::Lesson2() {
  NewPage(3);
  Title({1, 22, " Lesson 2: Left Hand Home Row "});
  PrintLines(
      5, 1,
      {"In the rest of this Unit we will concentrate on learning all the keys "
       "in",
       "the home row, one hand at a time.  This lesson is about the keys of "
       "your",
       "LEFT hand: A, S, D, F and G.", "",
       "One rule matters more than any other:  DO NOT LOOK AT THE KEYBOARD!",
       "Keep your eyes on the screen and let your fingers find the keys.  It",
       "may seem slow at first, but looking down at your hands is a habit that",
       "will hold you back for as long as you type."});
  PressSpacebar();
  screen.SetColour(3, 0);
  PrintLines(
      16, 1,
      {"Note: Some people have a lot of trouble keeping their eyes off the "
       "keyboard",
       "at first.  If this happens to you, try covering your hands and the",
       "keyboard with a light cloth or a towel while you practice."});
  PressSpacebar();

  ShowKeyboardLayout();
  for (char legend : std::string_view("ASDF")) {
    HighlightKey(legend);
  }
  screen.SetColour(3, 0);
  PrintLines(19, 1,
             {"Now take a minute to study the locations of the four left hand "
              "home row",
              "keys.... [A], [S], [D] and [F].", "",
              "Press ENTER when you think you know them."});
  for (;;) {
    const Key key = keyboard.ReadKey();
    if (key.Is(kEscape)) {
      throw typing::BackToMenu{};
    }
    if (key.Is(kEnter)) {
      break;
    }
  }
  ClearRows(18, 24);
  screen.SetColour(3, 0);
  PrintLines(19, 1,
             {"OK... In a moment you will practice typing these four letters, "
              "then we will ",
              "add the letter G.  But first, here are the instructions for the",
              "exercise you will be using all through this Unit."});
  PressSpacebar();
  ExerciseInstructions();

  LetterBoxExercise(kLeftHandDrill);
  for (;;) {
    const int choice = NumberedChoice(kLesson2Choices);
    if (choice == kRepeatExercise) {
      LetterBoxExercise(kLeftHandDrill);
    } else if (choice == kReadInstructions) {
      ExerciseInstructions();
    } else {
      break;
    }
  }

  NewPage(7);
  KeyStrip(1);
  screen.SetColour(0, 7);
  for (const StripLabel& key : kLeftHandLabels) {
    screen.PrintAt(2, key.column, key.label);
  }
  screen.SetColour(15, 0);
  screen.PrintAt(4, 26, "INDEX");
  screen.SetColour(3, 0);
  PrintLines(
      7, 1,
      {"The letter G is pressed with the INDEX finger of your left hand; the",
       "same finger that rests on F.  Reach the index finger one key to the",
       "right, press G, and bring the finger straight back to F.  Your other",
       "fingers stay where they are, resting on A, S and D.", "",
       "Watch the keys above: the highlight shows your index finger moving",
       "from F to G and back again."});
  PrintLines(
      15, 1,
      {"Now put your fingers in the HOME position and press the SPACEBAR to",
       "begin a new exercise."});
  AlternateUntilKey(2, 25, 30, " F ", " G ");

  do {
    LetterBoxExercise(kLeftHandWithG);
  } while (WantsToTryAgain());
  Status[3] = TRUE;
  SaveStatus();
}

void Unit1::Lesson3() {
  NewPage(3);
  Title({1, 22, " Lesson 3: Right Hand Home Row "});
  PrintLines(6, 1,
             {"Now you will learn the RIGHT HAND HOME KEYS in the same manner "
              "you learned",
              "the left.  The keys are [J], [K], [L], and [;].", "",
              "Later in the lesson we will add the [H] key."});
  PressSpacebar();

  ShowKeyboardLayout();
  for (char legend : std::string_view("JKL;")) {
    HighlightKey(legend);
  }
  screen.SetColour(3, 0);
  PrintLines(19, 1,
             {"Now take a minute to study the locations of the four right hand "
              "home",
              "keys.... [J], [K], [L] and [;].", "",
              "When you think you know them, put your hands in the HOME "
              "position then press",
              "the SPACEBAR to begin the exercise."});
  keyboard.ReadKey();

  LetterBoxExercise(kRightHandDrill);
  while (NumberedChoice(kLesson3Choices) == kRepeatExercise) {
    LetterBoxExercise(kRightHandDrill);
  }

  NewPage(3);
  screen.PrintAt(1, 25, "Lesson 3: Right Hand Home Row Keys");
  KeyStrip(4);
  screen.SetColour(0, 7);
  for (const StripLabel& key : kRightHandLabels) {
    screen.PrintAt(5, key.column, key.label);
  }
  screen.SetColour(15, 0);
  screen.PrintAt(7, 36, "INDEX");
  screen.SetColour(3, 0);
  screen.PrintAt(10, 9,
                 "Now we can add the letter H to complete the Home Row keys.");
  screen.PrintAt(12, 9,
                 "NOTE:  The apostrophe ['] will be covered in a later Unit.");
  PrintLines(
      14, 9,
      {"The letter H is pressed with the INDEX finger of your right hand,",
       "the same finger that rests on J.  Reach it one key to the left,",
       "press H, and bring it straight back to J.  The highlight above",
       "shows the finger moving between J and H."});
  screen.SetColour(7, 0);
  screen.PrintAt(22, 23, "Press the SPACEBAR to continue...");
  AlternateUntilKey(5, 40, 35, " J ", " H ");

  do {
    LetterBoxExercise(kRightHandWithH);
  } while (WantsToTryAgain());
  Status[4] = TRUE;
  SaveStatus();
}

void Unit1::ExerciseInstructions() {
  NewPage(3);
  Title({1, 27, " Exercise Instructions "});
  screen.SetColour(2, 0);
  PrintLines(5, 1,
             {"Throughout this Unit we will use a standard exercise to help "
              "you quickly",
              "learn to touch type.", "",
              "During these exercises, a keyboard will be displayed on the "
              "upper half of the",
              "screen.  Below the keyboard will be a square with a letter in "
              "it..."});
  screen.PrintAt(12, 22, "like this:");
  screen.SetColour(7, 0);
  SetBox(11, 35, 13, 39);
  DrawDoubleBox();
  screen.SetColour(14, 0);
  screen.PrintAt(12, 37, "x");
  screen.SetColour(2, 0);
  PrintLines(15, 1,
             {"With both hands in the HOME position, you should type the "
              "letters as they",
              "appear in the box."});
  PressSpacebar();
  screen.SetColour(2, 0);
  PrintLines(18, 1,
             {"If you type the letter correctly, a new letter will immediately "
              "appear in the",
              "box.  If you type a wrong letter, you will hear a beep, and the "
              "right key",
              "lights up on the keyboard picture.  Then type the letter again, "
              "finding",
              "the key by feel from the HOME keys; try not to look at your "
              "fingers."});
  PressSpacebar();

  NewPage(7);
  screen.PrintAt(1, 1, "Exercise Instructions (continued):");
  screen.SetColour(2, 0);
  PrintLines(
      5, 1,
      {"Continue with the exercise until you feel you can press the keys "
       "quickly and",
       "without looking.  The letters keep coming, so you can practice for as",
       "long as you like.", "",
       "When you want to stop, press the SPACEBAR.  Your accuracy, the percent",
       "of your keystrokes that were correct, is then shown below the box.", "",
       "The accuracy is calculated again each time you do an exercise, so you",
       "can repeat an exercise and see how much you have improved."});
  PressSpacebar();
}

// The letter in the box is typed; a wrong key lights the right one on the
// picture until it is typed. The space bar stops and shows the accuracy.
void Unit1::LetterBoxExercise(std::string_view drill) {
  ShowKeyboardLayout();
  SetBox(18, 35, 20, 39);
  DrawDoubleBox();
  screen.SetColour(3, 0);
  screen.PrintAt(22, 1,
                 "Place your fingers on the HOME keys, then press the "
                 "SPACEBAR to begin exercise.");
  while (!keyboard.ReadKey().Is(' ')) {
    ErrorBeep();
  }
  ClearRows(21, 24);
  screen.SetColour(3, 0);
  screen.PrintAt(24, 23, "* * *  SPACEBAR to stop * * *");
  int keystrokes = 0;
  int errors = 0;
  bool highlighted = false;
  ReleaseCapsLock();

  std::size_t next = 0;
  const auto show_letter = [&] {
    screen.SetColour(14, 0);
    screen.PrintAt(19, 37, drill.substr(next, 1));
  };
  show_letter();
  for (;;) {
    const Key key = keyboard.ReadKey();
    if (key.Is(' ')) {
      break;
    }
    ++keystrokes;
    const char wanted = drill[next];
    if (!key.extended() && key.code >= 'A' && key.code <= 'Z') {
      // Caps Lock or Shift: a warning, not an error.
      screen.SetColour(4, 0);
      screen.PrintAt(24, 20, "*** Do NOT use UPPER CASE letters ***  ");
      Pause(2);
      screen.SetColour(3, 0);
      screen.PrintAt(24, 20, "   * * *  SPACEBAR to stop * * *       ");
    } else if (!key.Is(wanted)) {
      HighlightKey(LegendOf(wanted));
      ++errors;
      highlighted = true;
      ErrorBeep();
    } else {
      if (highlighted) {
        RestoreKey(LegendOf(wanted));
        highlighted = false;
      }
      next = (next + 1) % drill.size();
      show_letter();
    }
  }

  screen.SetColour(3, 0);
  screen.PrintAt(24, 20, std::string(40, ' '));
  if (keystrokes == 0) {
    return;
  }
  const float accuracy = static_cast<float>(keystrokes - errors) /
                         static_cast<float>(keystrokes) * 100.0f;
  screen.PrintAt(23, 30, "Accuracy = " + PercentField(accuracy));
  PressSpacebar();
}

// The numbered-choice rule: a digit in range highlights its line, Enter
// takes the highlighted line; anything else beeps and clears the choice.
int Unit1::NumberedChoice(const ChoicePage& page) {
  const int count = static_cast<int>(page.choices.size());
  int choice = 0;
  for (;;) {
    DrawChoicePage(page, choice);
    const Key key = keyboard.ReadKey();
    if (key.Is(kEnter) && choice != 0) {
      return choice;
    }
    if (!key.extended() && key.code >= '1' && key.code < '1' + count) {
      choice = key.code - '0';
      continue;
    }
    ErrorBeep();
    choice = 0;
  }
}

void Unit1::DrawChoicePage(const ChoicePage& page, int choice) {
  NewPage(3);
  Title(page.title);
  screen.SetColour(6, 0);
  screen.PrintAt(page.question.row, page.question.column, page.question.text);
  for (int i = 1; i <= static_cast<int>(page.choices.size()); ++i) {
    const Placed& line = page.choices[i - 1];
    if (i == choice) {
      screen.SetColour(0, 7);
    } else {
      screen.SetColour(3, 0);
    }
    screen.PrintAt(line.row, line.column, line.text);
  }
  screen.SetColour(7, 0);
  screen.PrintAt(page.prompt.row, page.prompt.column, page.prompt.text);
}

void Unit1::KeyStrip(int top_row) {
  screen.SetColour(7, 0);
  PrintLines(top_row, 9, {kKeyStrip[0], kKeyStrip[1], kKeyStrip[2]});
}

// Until a key is pressed, the highlight moves every second between the home
// key (highlighted first) and the key its finger reaches for. The key is
// taken.
void Unit1::AlternateUntilKey(int row,
                              int from_column,
                              int to_column,
                              std::string_view from_label,
                              std::string_view to_label) {
  const auto paint = [&](int column, std::string_view label, bool lit) {
    if (lit) {
      screen.SetColour(0, 7);
    } else {
      screen.SetColour(7, 0);
    }
    screen.PrintAt(row, column, label);
  };
  bool reached = false;
  while (!keyboard.WaitForKey(1)) {
    reached = !reached;
    paint(from_column, from_label, !reached);
    paint(to_column, to_label, reached);
  }
  keyboard.ReadKey();
}

bool Unit1::WantsToTryAgain() {
  NewPage(6);
  screen.PrintAt(10, 15, "Do you want to try the exercise again? (Y or N)");
  return AnswerYes();
}

}  // namespace qw::unit1
