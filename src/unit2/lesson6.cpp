// Lesson 6, the tic-tac-toe test of Unit 2: the title, the instruction
// pages, the skill level, the game against Zarkel and the record of a win.

#include <string>

#include "kit/keys.h"
#include "kit/prompts.h"
#include "platform/cp437.h"
#include "platform/numbers.h"
#include "tictactoe/settings.h"
#include "tictactoe/tictactoe.h"
#include "unit2/unit2_program.h"

namespace qw::unit2 {
namespace {

// The level is typed at row 20; only Q and q leave (Esc is refused like any
// other key) and I leads to the instructions question.
constexpr tictactoe::SkillEntryForm kSkillEntry{
    .marker_row = 20,
    .marker_column = 28,
    .marker_colour = 7,
    .blanks_level = true,
    .level_row = 20,
    .level_column = 31,
    .trailing_blank = false,
    .blink_row = 18,
    .blink_column = 33,
    .exits = "QqIi",
};

// clang-format off
constexpr kit::Colour kText{2, 0};
constexpr kit::Colour kHeading{7, 0};
constexpr kit::Colour kBar{0, 7};
constexpr kit::Colour kObjective{4, 0};
constexpr kit::Colour kLevels{6, 0};

constexpr kit::Entry kIntroduction[]{
  kit::Clear(kHeading),
  {1, 23, kHeading, "Lesson 6: Touch-Typing-Tic-Tac-Toe"},
  {5,  1, kText, "This lesson is a game that has two purposes:"},
  {7,  1, kText, "     1) To help you increase typing speed and accuracy, and"},
  {9,  1, kText, "     2) To test you on all keys learned in Unit 2."},
  {11, 1, kText, "It is played much like regular tic-tac-toe, except your opponent is Zarkel"},
  {12, 1, kText, "the Computer, and you win by typing short sentences quickly and accurately."},
  kit::Prompt(),
};

// Ends with a prompt and leads only forward. The later instruction pages have no prompt entry,
// because Lesson6 waits after them with a choice of going on or back.
constexpr kit::Entry kPage1[]{
  kit::Clear(kHeading),
  {1, 25, kBar,  " I N S T R U C T I O N S "},
  {5, 1,  kText, "Before each game, you will choose a `skill level' at which to play... from "},
  {6, 1,  kText, "easy (level 1) to difficult (level 9).  The more difficult the level, the"},
  {7, 1,  kText, "faster you will have to type to win."},
  kit::Prompt(),
};

// The numbered board stands between the lines, on rows 5 to 15.
constexpr kit::Entry kPage2[]{
  // A prompt entry here would come too early: Lesson6 still has to draw the board after the page
  // is shown and before it waits.
  kit::Clear(kHeading),
  {1,  1, kHeading, "Instructions continued:"},
  {3,  1, kText, "Then you will select a square to play for by pressing the corresponding number."},
  {17, 1, kText, "The number will change to an asterisk so you can see which square you have"},
  {18, 1, kText, "selected.  You can change your mind by pressing another number."},
  {20, 1, kText, "Then, you will press ENTER to begin the game."},
};

constexpr kit::Entry kPage3[]{
  kit::Clear(kHeading),
  {1,  1, kHeading, "Instructions continued:"},
  {5,  1, kText, "A short sentence will appear below the game board for you to type."},
  {7,  1, kText, "As soon as you begin typing, a timer will start.  In order for you to win the"},
  {8,  1, kText, "square, you must beat the timer AND MAKE NO MISTAKES.  If you don't succeed, "},
  {9,  1, kText, "Zarkel the Computer will win the square you selected."},
  {11, 1, kText, "The more difficult the skill level you select, the less time you will have"},
  {12, 1, kText, "to type the sentence."},
  {14, 1, kText, "First to get three squares in a row, vertically, horizontally, or diagonally"},
  {15, 1, kText, "will win."},
  {17, 1, kText, "Also, you can press [Esc] at any time to quit the game and start over."},
};

constexpr kit::Entry kObjectivePage[]{
  kit::Clear(kHeading),
  {1,  27, kBar, " O B J E C T I V E "},
  {6,  1, kObjective, "Your objective for this Lesson is to beat Zarkel (win the game) at least one"},
  {7,  1, kObjective, "time.  A win at any of the nine skill levels gives you credit for completing"},
  {8,  1, kObjective, "Unit 2 of this course."},
  {10, 1, kObjective, "After your first win you may go on playing as long as you like, at any level."},
  {11, 1, kObjective, "We suggest that you start at level 1 and move up one level at a time as your"},
  {12, 1, kObjective, "speed and accuracy improve."},
  {14, 1, kObjective, "By the way... if you can win at level 9, you shouldn't be taking this course."},
};

constexpr kit::Entry kInstructionsQuestion[]{
  kit::Clear(kText),
  {6,  28, kText, "TOUCH TYPING TIC-TAC-TOE"},
  {12, 16, kText, "Do you want to see the instructions again? (Y or N)"},
};

// Tied to kSkillEntry by position. The text on row 18 starts at column 12 and its "(1 thru 9)" 21
// characters later, at column 33, which is the blink_column there. Row 20 is left free for the
// level, and the keys named on row 24 must agree with the exits.
constexpr kit::Entry kSkillLevelPage[]{
  kit::Clear(kHeading),
  {1,  22, kBar,    "   S K I L L    L E V E L   "},
  {4,   8, kLevels, "The tic-tac-toe game can be played at nine skill levels:"},
  {7,  25, kLevels, "Level 1 ..... Easy"},
  {8,  31, kLevels,       "."},
  {9,  31, kLevels,       "."},
  {10, 31, kLevels,       "."},
  {11, 25, kLevels, "Level 5 ..... Medium"},
  {12, 31, kLevels,       "."},
  {13, 31, kLevels,       "."},
  {14, 31, kLevels,       "."},
  {15, 25, kLevels, "Level 9 ..... Difficult"},
  {18, 12, kLevels, "Select a skill level (1 thru 9), then press ENTER."},
  {24, 19, kLevels, "Press [I] to see Instructions or [Q] to quit"},
};
// clang-format on

}  // namespace

// The title screen is missing from the list because GameTitle draws it directly and not from page
// entries.
std::vector<kit::NamedPage> Lesson6Pages() {
  return {
      {"lesson 6 introduction", kIntroduction},
      {"lesson 6 instructions 1", kPage1},
      {"lesson 6 instructions 2", kPage2},
      {"lesson 6 instructions 3", kPage3},
      {"lesson 6 objective", kObjectivePage},
      {"lesson 6 instructions question", kInstructionsQuestion},
      {"lesson 6 skill level", kSkillLevelPage},
  };
}

// Runs the lesson as a chain of steps: each screen names the next one, until a step gives kMenu. A
// student who has already won starts at the question about the instructions; a new one gets the
// introduction and then the pages in order.
void Unit2::Lesson6() {
  GameTitle();
  GameStep step = ChosenItemStatus() == TRUE ? GameStep::kQuestion
                                             : GameStep::kIntroduction;
  while (step != GameStep::kMenu) {
    switch (step) {
      case GameStep::kIntroduction:
        ShowPage(kIntroduction);
        step = GameStep::kPage1;
        break;
      case GameStep::kQuestion:
        step = InstructionsQuestion();
        break;
      case GameStep::kPage1:
        ShowPage(kPage1);
        step = GameStep::kPage2;
        break;
      case GameStep::kPage2:
        ShowPage(kPage2);
        tictactoe::DrawBoard(machine);
        // True means back. The same holds for page 3 and the objective, so the student can leaf
        // back as far as page 1.
        step = kit::PressSpacebarOrBack(machine) ? GameStep::kPage1
                                                 : GameStep::kPage3;
        break;
      case GameStep::kPage3:
        ShowPage(kPage3);
        // The status is asked again after this page and not kept from the start, since the student
        // may have won during this visit and come back to the instructions from the skill level
        // screen.
        if (kit::PressSpacebarOrBack(machine)) {
          step = GameStep::kPage2;
        } else {
          // The objective is shown only until the first win.
          step = ChosenItemStatus() == TRUE ? GameStep::kSkillLevel
                                            : GameStep::kObjective;
        }
        break;
      case GameStep::kObjective:
        ShowPage(kObjectivePage);
        step = kit::PressSpacebarOrBack(machine) ? GameStep::kPage3
                                                 : GameStep::kSkillLevel;
        break;
      case GameStep::kSkillLevel:
        step = SkillLevelScreen();
        break;
      case GameStep::kGame:
        step = PlayTheGame();
        break;
      // Not reached, as the loop ends on this step; it completes the switch over the steps.
      case GameStep::kMenu:
        break;
    }
  }
}

// The title screen; the sentences start at a random place each time.
void Unit2::GameTitle() {
  screen.SetColour(5, 0);
  screen.Clear();
  tictactoe::DrawLogo(machine);
  // Done once for each visit to the lesson, not before each game, and needed before PlayTheGame
  // hands sentences_ on.
  tictactoe::RandomStart(machine, sentences_);
  screen.SetColour(3, 0);
  // Code 196 is the horizontal line of code page 437. The length of 28 matches the title between
  // the two rules, so a new title needs a new length.
  const std::string rule = kit::Repeated(Chr(196), 28);
  screen.PrintAt(18, 24, rule);
  screen.PrintAt(19, 24, "Unit 2 - Lesson 6: Game/Test");
  screen.PrintAt(20, 24, rule);
  PressSpacebar();
}

// Reached at the start by a student who has already won, and from the skill level screen with I.
// Yes leads to page 1, past the introduction; No leads to the skill level.
Unit2::GameStep Unit2::InstructionsQuestion() {
  ShowPage(kInstructionsQuestion);
  // Capitals and small letters both count here, and Esc is accepted in silence; another key beeps.
  const int answer = kit::ReadOneOf(machine, {'Y', 'y', 'N', 'n', kEscape},
                                    [this] { kit::ErrorBeep(machine); });
  if (answer == kEscape) {
    return GameStep::kMenu;
  }
  return answer == 'Y' || answer == 'y' ? GameStep::kPage1
                                        : GameStep::kSkillLevel;
}

// The level is typed as one digit and confirmed with Enter; any other key
// beeps, blinks "(1 thru 9)" and starts the entry again. Esc is such a key:
// only Q leaves.
Unit2::GameStep Unit2::SkillLevelScreen() {
  ShowPage(kSkillLevelPage);
  const tictactoe::SkillChoice choice =
      tictactoe::ReadSkillLevel(machine, kSkillEntry);
  // Stored however the entry ended, but it matters only for case 0: that is the one way to the
  // game, so PlayTheGame works with a level that was just entered.
  skill_level_ = choice.level;
  switch (choice.exit_key) {
    // No exit key was pressed, so the student has confirmed a level.
    case 0:
      return GameStep::kGame;
    case 'I':
    case 'i':
      return GameStep::kQuestion;
    // Of the exits in kSkillEntry, Q and q are left for this case. An exit added there would also
    // end up at the menu unless it gets a case of its own.
    default:
      return GameStep::kMenu;
  }
}

// Plays one game at the stored level and names the step after it. CompleteItem is called for a win
// by the player and for no other result.
Unit2::GameStep Unit2::PlayTheGame() {
  const tictactoe::Result result =
      tictactoe::PlayGame(machine, tictactoe::settings::kLesson6, StudentName,
                          skill_level_, sentences_);
  // A game broken off goes straight back to the skill level, with no record and without the
  // question about another game.
  if (result.kind == tictactoe::Result::Kind::kAbandoned) {
    return GameStep::kSkillLevel;
  }
  if (result.kind == tictactoe::Result::Kind::kPlayerWon) {
    // Every win is recorded, the first and any after it.
    CompleteItem();
    screen.SetColour(7, 0);
    // Thirty blanks wipe columns 25 to 54 of row 25 before PlayAgain puts its question.
    screen.PrintAt(25, 25, std::string(30, ' '));
  }
  // Another game goes by way of the skill level screen, so the student can move up or down a level
  // between games.
  return tictactoe::PlayAgain(machine, 6, "(Y or N)") ? GameStep::kSkillLevel
                                                      : GameStep::kMenu;
}

}  // namespace qw::unit2
