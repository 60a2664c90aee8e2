// Lessons 2 and 3, the left and the right hand home keys, and the
// letter-box exercise that the whole unit practices with.

#include <cmath>
#include <string>

#include "kit/boxes.h"
#include "kit/keyboard_picture.h"
#include "kit/keys.h"
#include "kit/pages.h"
#include "unit1/unit1_program.h"

namespace qw::unit1 {
namespace {

// In this and the other drills no letter follows itself, not even from the last back to the first.
// A doubled letter would leave the box looking the same after a right key, as if the key had not
// been taken. The string is also the exercise's name in the history and the argument of
// DrillNumber.
constexpr std::string_view kLeftHandDrill = "afsdsfdasfsdafdsfafsdfadsaf";
constexpr std::string_view kLeftHandWithG =
    "asdfgfafagsfsgdfdgfdsgfgsdasfgfdgsad";
// Holds only J, K, L and the semi-colon, since Lesson3 uses it before H is introduced;
// kRightHandWithH follows afterwards.
constexpr std::string_view kRightHandDrill = "jkl;lkjljk;ljkj;kl;jlkjl";
constexpr std::string_view kRightHandWithH = "jhj;h;kjlh;khljkh;hjkl;";

constexpr kit::Placed kLesson2ChoiceLines[]{
    {10, 15, " [1] Repeat Same Exercise (letters A, S, D, and F) "},
    {12, 15, " [2] Continue Lesson (Add letter G) "},
    {14, 15, " [3] Read Instructions for Exercise Again "},
};
constexpr kit::ChoicePage kLesson2Choices{
    {1, 24, " Lesson 2: Left Hand Home Row Keys "},
    {7, 10, " What do you want to do next?"},
    kLesson2ChoiceLines,
    {17, 10, "Please press 1, 2 or 3.... then press ENTER."},
};

// Shared by the choices of both lessons, so repeating has to stay the first line on each page.
constexpr int kRepeatExercise = 1;
// Choice 2, going on with the lesson, has no constant: it is what remains in Lesson2 when neither
// of the other two was chosen.
constexpr int kReadInstructions = 3;

constexpr kit::Placed kLesson3ChoiceLines[]{
    {10, 15, " [1] Repeat Same Exercise (letters J, K, L, and Semicolon) "},
    {12, 15, " [2] Continue Lesson (Add letter H) "},
};
constexpr kit::ChoicePage kLesson3Choices{
    {1, 24, " Lesson 3: Right Hand Home Row Keys "},
    {7, 10, " What do you want to do next?"},
    kLesson3ChoiceLines,
    {15, 10, "Please press 1 or 2.... then press ENTER."},
};

// The home row as a strip of keys; key k (from 0) has its label at column
// 10 + 5k of the middle row.
constexpr std::string_view kKeyStrip[] = {
    "┌───┐┌───┐┌───┐┌───┐┌───┐┌───┐┌───┐┌───┐┌───┐┌───┐┌───┐",
    "│ A ││ S ││ D ││ F ││ G ││ H ││ J ││ K ││ L ││ ; ││ ' │",
    "└───┘└───┘└───┘└───┘└───┘└───┘└───┘└───┘└───┘└───┘└───┘",
};
// A label covers the three places between a key's side borders, blanks included, so repainting it
// in other colours lights the whole inside of the key and leaves the frame alone.
struct StripLabel {
  int column;
  std::string_view label;
};
// Keys 0 to 3 of the strip. G is key 4, at column 10 + 5 * 4 = 30, the column that Lesson2 gives
// to AlternateUntilKey.
constexpr StripLabel kLeftHandLabels[] = {{10, " A "},
                                          {15, " S "},
                                          {20, " D "},
                                          {25, " F "}};
// Keys 6 to 9: J is at 10 + 5 * 6 = 40. H, key 5, is at column 35 and is left out because no
// finger rests on it.
constexpr StripLabel kRightHandLabels[] = {{40, " J "},
                                           {45, " K "},
                                           {50, " L "},
                                           {55, " ; "}};

// clang-format off
constexpr kit::Entry kLesson2Introduction[]{
  kit::Clear(kBody),
  {1,  22, kTitle, " Lesson 2: Left Hand Home Row "},
  {5,  1, kBody, "In the rest of this Unit we will concentrate on learning all the keys in"},
  {6,  1, kBody, "the home row, one hand at a time.  This lesson is about the keys of your"},
  {7,  1, kBody, "LEFT hand: A, S, D, F and G."},
  {9,  1, kBody, "One rule matters more than any other:  DO NOT LOOK AT THE KEYBOARD!"},
  {10, 1, kBody, "Keep your eyes on the screen and let your fingers find the keys.  It"},
  {11, 1, kBody, "may seem slow at first, but looking down at your hands is a habit that"},
  {12, 1, kBody, "will hold you back for as long as you type."},
  kit::Prompt(),
  {16, 1, kBody, "Note: Some people have a lot of trouble keeping their eyes off the keyboard"},
  {17, 1, kBody, "at first.  If this happens to you, try covering your hands and the"},
  {18, 1, kBody, "keyboard with a light cloth or a towel while you practice."},
  kit::Prompt(),
};

// Under the keyboard picture with the four keys highlighted; Enter goes on.
constexpr kit::Entry kStudyLeftHand[]{
  {19, 1, kBody, "Now take a minute to study the locations of the four left hand home row"},
  {20, 1, kBody, "keys.... [A], [S], [D] and [F]."},
  {22, 1, kBody, "Press ENTER when you think you know them."},
};

// Rows 18 to 24 under the keyboard picture are cleared for it.
constexpr kit::Entry kBeforeTheExercise[]{
  {19, 1, kBody, "OK... In a moment you will practice typing these four letters, then we will "},
  {20, 1, kBody, "add the letter G.  But first, here are the instructions for the"},
  {21, 1, kBody, "exercise you will be using all through this Unit."},
  kit::Prompt(),
};

// Under the strip of home keys on rows 1 to 3, where F and G take turns.
constexpr kit::Entry kReachForG[]{
  {4,  26, kWhite, "INDEX"},
  {7,  1, kBody, "The letter G is pressed with the INDEX finger of your left hand; the"},
  {8,  1, kBody, "same finger that rests on F.  Reach the index finger one key to the"},
  {9,  1, kBody, "right, press G, and bring the finger straight back to F.  Your other"},
  {10, 1, kBody, "fingers stay where they are, resting on A, S and D."},
  {12, 1, kBody, "Watch the keys above: the highlight shows your index finger moving"},
  {13, 1, kBody, "from F to G and back again."},
  {15, 1, kBody, "Now put your fingers in the HOME position and press the SPACEBAR to"},
  {16, 1, kBody, "begin a new exercise."},
};

constexpr kit::Entry kLesson3Introduction[]{
  kit::Clear(kBody),
  {1, 22, kTitle, " Lesson 3: Right Hand Home Row "},
  {6, 1, kBody, "Now you will learn the RIGHT HAND HOME KEYS in the same manner you learned"},
  {7, 1, kBody, "the left.  The keys are [J], [K], [L], and [;]."},
  {9, 1, kBody, "Later in the lesson we will add the [H] key."},
  kit::Prompt(),
};

// Under the keyboard picture with the four keys highlighted; any key goes on.
constexpr kit::Entry kStudyRightHand[]{
  {19, 1, kBody, "Now take a minute to study the locations of the four right hand home"},
  {20, 1, kBody, "keys.... [J], [K], [L] and [;]."},
  {22, 1, kBody, "When you think you know them, put your hands in the HOME position then press"},
  {23, 1, kBody, "the SPACEBAR to begin the exercise."},
};

// Around the strip of home keys on rows 4 to 6, where J and H take turns.
constexpr kit::Entry kReachForH[]{
  {1,  25, kBody,  "Lesson 3: Right Hand Home Row Keys"},
  {7,  36, kWhite, "INDEX"},
  {10, 9, kBody, "Now we can add the letter H to complete the Home Row keys."},
  {12, 9, kBody, "NOTE:  The apostrophe ['] will be covered in a later Unit."},
  {14, 9, kBody, "The letter H is pressed with the INDEX finger of your right hand,"},
  {15, 9, kBody, "the same finger that rests on J.  Reach it one key to the left,"},
  {16, 9, kBody, "press H, and bring it straight back to J.  The highlight above"},
  {17, 9, kBody, "shows the finger moving between J and H."},
  {22, 23, kPlain, "Press the SPACEBAR to continue..."},
};

// Around the sample box from row 11, column 35 to row 13, column 39.
constexpr kit::Entry kExerciseInstructions[]{
  {1,  27, kTitle, " Exercise Instructions "},
  {5,  1, kInstructions, "Throughout this Unit we will use a standard exercise to help you quickly"},
  {6,  1, kInstructions, "learn to touch type."},
  {8,  1, kInstructions, "During these exercises, a keyboard will be displayed on the upper half of the"},
  {9,  1, kInstructions, "screen.  Below the keyboard will be a square with a letter in it..."},
  {12, 22, kInstructions, "like this:"},
  {12, 37, {14, 0}, "x"},
  {15, 1, kInstructions, "With both hands in the HOME position, you should type the letters as they"},
  {16, 1, kInstructions, "appear in the box."},
  kit::Prompt(),
  {18, 1, kInstructions, "If you type the letter correctly, a new letter will immediately appear in the"},
  {19, 1, kInstructions, "box.  If you type a wrong letter, you will hear a beep, and the right key"},
  {20, 1, kInstructions, "lights up on the keyboard picture.  Then type the letter again, finding"},
  {21, 1, kInstructions, "the key by feel from the HOME keys; try not to look at your fingers."},
  kit::Prompt(),
};

constexpr kit::Entry kExerciseInstructionsContinued[]{
  kit::Clear(kPlain),
  {1,  1, kPlain, "Exercise Instructions (continued):"},
  {5,  1, kInstructions, "Continue with the exercise until you feel you can press the keys quickly and"},
  {6,  1, kInstructions, "without looking.  The letters keep coming, so you can practice for as"},
  {7,  1, kInstructions, "long as you like."},
  {9,  1, kInstructions, "When you want to stop, press the SPACEBAR.  Your accuracy, the percent"},
  {10, 1, kInstructions, "of your keystrokes that were correct, is then shown below the box."},
  {12, 1, kInstructions, "The accuracy is calculated again each time you do an exercise, so you"},
  {13, 1, kInstructions, "can repeat an exercise and see how much you have improved."},
  kit::Prompt(),
};

constexpr kit::Entry kTryAgain[]{
  kit::Clear(kClosing),
  {10, 15, kClosing, "Do you want to try the exercise again? (Y or N)"},
};
// clang-format on

// "###%": a whole number right-aligned in three places, then "%".
std::string PercentField(float value) {
  // Rounds to the nearest whole number, halves away from zero, so 87.5 becomes 88.
  const std::string digits = std::to_string(std::lround(value));
  // The length is compared before the subtraction because it is unsigned and would wrap round for
  // longer numbers. 88 gives " 88%" and 100 gives "100%", so the percent sign keeps its column.
  return std::string(digits.size() < 3 ? 3 - digits.size() : 0, ' ') + digits +
         "%";
}

// Under the keyboard picture and the letter's box.
// clang-format off
constexpr kit::Entry kBeginExercise[]{
  {22, 1, kBody, "Place your fingers on the HOME keys, then press the SPACEBAR to begin exercise."},
};
// clang-format on

}  // namespace

// Lists the pages of both lessons under the names given here. The two choice pages are not entry
// lists by themselves, so they are converted first; the static vectors keep those entries alive
// after the function returns.
std::vector<kit::NamedPage> Lessons2And3Pages() {
  // The choice pages as they are drawn, made when the pages are first listed.
  static const std::vector<kit::Entry> lesson2_choices =
      kit::ChoicePageEntries(kLesson2Choices);
  static const std::vector<kit::Entry> lesson3_choices =
      kit::ChoicePageEntries(kLesson3Choices);
  return {{"Lesson2Choices", lesson2_choices},
          {"Lesson3Choices", lesson3_choices},
          {"Lesson2Introduction", kLesson2Introduction},
          {"StudyLeftHand", kStudyLeftHand},
          {"BeforeTheExercise", kBeforeTheExercise},
          {"ReachForG", kReachForG},
          {"Lesson3Introduction", kLesson3Introduction},
          {"StudyRightHand", kStudyRightHand},
          {"ReachForH", kReachForH},
          {"ExerciseInstructions", kExerciseInstructions},
          {"ExerciseInstructionsContinued", kExerciseInstructionsContinued},
          {"TryAgain", kTryAgain},
          {"BeginExercise", kBeginExercise}};
}

// Introduces A, S, D and F, drills them as often as wanted, then adds G on the key strip and
// drills all five. CompleteItem is the last step, so leaving on the way does not reach it.
void Unit1::Lesson2() {
  ShowPage(kLesson2Introduction);

  kit::ShowKeyboardLayout(machine);
  for (char legend : std::string_view("ASDF")) {
    HighlightKey(legend);
  }
  ShowPage(kStudyLeftHand);
  // A false result ends the lesson here: the exception passes out of Lesson2, skipping the
  // exercises and CompleteItem.
  if (!kit::EnterBeforeEsc(machine)) {
    throw kit::BackToMenu{};
  }
  // The next page has no Clear, so the study text must be removed first. The picture above row 18
  // keeps its highlighted keys.
  ClearRows(18, 24);
  ShowPage(kBeforeTheExercise);
  ExerciseInstructions();

  LetterBoxExercise(kLeftHandDrill);
  // The exercise has been done once before the choices first appear. Reading the instructions
  // leads back to the choices, not straight into the exercise.
  for (;;) {
    const int choice = kit::NumberedChoice(machine, kLesson2Choices);
    if (choice == kRepeatExercise) {
      LetterBoxExercise(kLeftHandDrill);
    } else if (choice == kReadInstructions) {
      ExerciseInstructions();
    } else {
      break;
    }
  }

  NewPage(7);
  // With its top on row 1 the strip has its labels on row 2, the row used for the highlights and
  // the alternation below.
  KeyStrip(1);
  screen.SetColour(0, 7);
  // Lights the four resting keys, F among them. AlternateUntilKey relies on that, as it paints
  // nothing during its first second.
  for (const StripLabel& key : kLeftHandLabels) {
    screen.PrintAt(2, key.column, key.label);
  }
  ShowPage(kReachForG);
  AlternateUntilKey(2, 25, 30, " F ", " G ");

  // The exercise runs once before the question is asked. The question's page clears the screen,
  // and LetterBoxExercise draws the picture and box anew each time.
  do {
    LetterBoxExercise(kLeftHandWithG);
  } while (WantsToTryAgain());
  CompleteItem();
}

// Follows the plan of Lesson2 for the right hand, but does not show the exercise instructions and
// offers no choice to read them.
void Unit1::Lesson3() {
  ShowPage(kLesson3Introduction);

  kit::ShowKeyboardLayout(machine);
  for (char legend : std::string_view("JKL;")) {
    HighlightKey(legend);
  }
  ShowPage(kStudyRightHand);
  // Takes the key out of the queue, so the space bar pressed here does not also answer the start
  // prompt of the exercise.
  keyboard.ReadKey();

  LetterBoxExercise(kRightHandDrill);
  // Choice 2 ends the loop and goes on to the letter H.
  while (kit::NumberedChoice(machine, kLesson3Choices) == kRepeatExercise) {
    LetterBoxExercise(kRightHandDrill);
  }

  NewPage(3);
  // Three rows lower than in Lesson2, since the page has a heading on row 1; the labels are then
  // on row 5.
  KeyStrip(4);
  screen.SetColour(0, 7);
  for (const StripLabel& key : kRightHandLabels) {
    screen.PrintAt(5, key.column, key.label);
  }
  ShowPage(kReachForH);
  // H lies to the left of J, so the second column is the smaller one here, 35 against 40.
  AlternateUntilKey(5, 40, 35, " J ", " H ");

  do {
    LetterBoxExercise(kRightHandWithH);
  } while (WantsToTryAgain());
  CompleteItem();
}

// The sample box is drawn first and the page is laid around it. The page's "x" at row 12, column
// 37 falls in the middle of the box, so the two positions must be moved together.
void Unit1::ExerciseInstructions() {
  NewPage(3);
  screen.SetColour(7, 0);
  kit::DrawDoubleBox(machine, {11, 35, 13, 39});
  ShowPage(kExerciseInstructions);
  ShowPage(kExerciseInstructionsContinued);
}

// The letter in the box is typed; a wrong key lights the right one on the
// picture until it is typed. The space bar stops and shows the accuracy.
void Unit1::LetterBoxExercise(std::string_view drill) {
  kit::ShowKeyboardLayout(machine);
  kit::DrawDoubleBox(machine, {18, 35, 20, 39});
  ShowPage(kBeginExercise);
  // Other keys only beep, so the counting below cannot start by accident with a letter.
  kit::ReadOneOf(machine, {' '}, kit::Rejected::kBeeps);
  ClearRows(21, 24);
  screen.SetColour(3, 0);
  screen.PrintAt(24, 23, "* * *  SPACEBAR to stop * * *");
  // Counts every key except the space bar that ends the exercise, wrong keys included; the right
  // ones are found later by subtracting the errors.
  int keystrokes = 0;
  int errors = 0;
  kit::KeyMisses missed;
  // Tells whether the wanted key is lit on the picture. The wanted letter cannot change while it
  // is, so LegendOf(wanted) still names the lit key when it has to be restored.
  bool highlighted = false;
  kit::ReleaseCapsLock(machine);

  std::size_t next = 0;
  // Reads the current value of next at each call, so next must be moved on before the letter is
  // shown.
  const auto show_letter = [&] {
    screen.SetColour(14, 0);
    screen.PrintAt(19, 37, drill.substr(next, 1));
  };
  show_letter();
  for (;;) {
    const Key key = keyboard.ReadKey();
    // Tested before anything is counted, so stopping costs no keystroke. A drill therefore cannot
    // contain a space.
    if (key.Is(' ')) {
      break;
    }
    ++keystrokes;
    const char wanted = drill[next];
    // Extended keys are left out because their codes may fall between A and Z without being
    // letters. After the warning the same letter is still wanted.
    if (!key.extended() && key.code >= 'A' && key.code <= 'Z') {
      // Caps Lock or Shift: a warning, not an error.
      screen.SetColour(4, 0);
      // This text and the one that replaces it are both 39 characters long, so each covers the
      // other completely. The three leading blanks of the second put the stop line back at column
      // 23, where it was first printed.
      screen.PrintAt(24, 20, "*** Do NOT use UPPER CASE letters ***  ");
      kit::Pause(machine, 2);
      screen.SetColour(3, 0);
      screen.PrintAt(24, 20, "   * * *  SPACEBAR to stop * * *       ");
    } else if (!key.Is(wanted)) {
      // Shows where the right key is, not the one that was pressed. The letter stays in the box,
      // so each further wrong key adds an error for it.
      HighlightKey(LegendOf(wanted));
      ++errors;
      missed.Add(static_cast<std::uint8_t>(wanted));
      highlighted = true;
      kit::ErrorBeep(machine);
    } else {
      if (highlighted) {
        RestoreKey(LegendOf(wanted));
        highlighted = false;
      }
      // Goes back to the start after the last letter, so the drill runs until the space bar: in
      // kLeftHandDrill, with 27 letters, 26 is followed by 27 % 27 = 0. The drill must not be
      // empty, as the remainder and drill[next] both need a letter.
      next = (next + 1) % drill.size();
      show_letter();
    }
  }

  screen.SetColour(3, 0);
  screen.PrintAt(24, 20, std::string(40, ' '));
  // Stopping at once records nothing and shows no accuracy, and it keeps the division below from
  // having a zero divisor.
  if (keystrokes == 0) {
    return;
  }
  // The keystrokes that were no error, so that the history's accuracy is
  // the one shown; the drill itself names the exercise.
  RecordResult({.exercise = std::string(drill),
                .drill = DrillNumber(drill),
                .keystrokes = keystrokes - errors,
                .errors = errors,
                .missed = missed});
  // Both counts are made float before dividing, because whole-number division would give 0 for
  // anything short of perfect. With 40 keystrokes and 5 errors, 35 / 40 * 100 is 87.5, shown as "
  // 88%".
  const float accuracy = static_cast<float>(keystrokes - errors) /
                         static_cast<float>(keystrokes) * 100.0f;
  screen.PrintAt(23, 30, "Accuracy = " + PercentField(accuracy));
  PressSpacebar();
}

// The frame begins at column 9, which puts the first label at column 10. Eleven keys of five
// columns reach to column 63. The row is a copy, so counting it up does not affect the caller.
void Unit1::KeyStrip(int top_row) {
  screen.SetColour(7, 0);
  for (std::string_view line : kKeyStrip) {
    screen.PrintAt(top_row++, 9, line);
  }
}

// Until a key is pressed, the highlight moves every second between the home
// key (highlighted first) and the key its finger reaches for. The key is
// taken.
void Unit1::AlternateUntilKey(int row,
                              int from_column,
                              int to_column,
                              std::string_view from_label,
                              std::string_view to_label) {
  // Lights a label by swapping the ink and ground colours of the strip, 7 on 0, to 0 on 7.
  const auto paint = [&](int column, std::string_view label, bool lit) {
    if (lit) {
      screen.SetColour(0, 7);
    } else {
      screen.SetColour(7, 0);
    }
    screen.PrintAt(row, column, label);
  };
  // False means that the home key is lit, which the caller must already have painted. Each second
  // without a key flips it and repaints both labels, so exactly one of the two is lit afterwards.
  bool reached = false;
  while (!keyboard.WaitForKey(1)) {
    reached = !reached;
    paint(from_column, from_label, !reached);
    paint(to_column, to_label, reached);
  }
  // The wait only reports a key. Left unread, a space bar pressed here would at once start the
  // exercise that follows.
  keyboard.ReadKey();
}

// The answer is the condition of the loops that end Lesson2 and Lesson3: yes runs the last drill
// again, no goes on to CompleteItem.
bool Unit1::WantsToTryAgain() {
  ShowPage(kTryAgain);
  return kit::AnswerYes(machine);
}

}  // namespace qw::unit1
