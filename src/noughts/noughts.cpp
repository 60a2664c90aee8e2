// NOUGHTS: the title, the instruction pages, the registration, the skill
// level, the game over the shared core and the record of the best win.

#include "noughts/noughts.h"

#include <optional>
#include <string>
#include <string_view>

#include "kit/keys.h"
#include "kit/line_input.h"
#include "kit/prompts.h"
#include "platform/cp437.h"
#include "platform/numbers.h"
#include "tictactoe/settings.h"
#include "tictactoe/tictactoe.h"

namespace qw::noughts {
namespace {

constexpr std::string_view kRule =
    "─────────────────────────────────────────────";
constexpr std::string_view kSkillRule =
    "────────────────────────────────────────────────────────";

// clang-format off
constexpr kit::Colour kBar{0, 7};
constexpr kit::Colour kText{6, 0};
constexpr kit::Colour kPlain{7, 0};
constexpr kit::Colour kQuestion{4, 1};
constexpr kit::Colour kField{2, 0};

// Over the heading and the small board, on the title's blue.
constexpr kit::Entry kTitleQuestion[]{
  {18, 16, kQuestion, kRule},
  {20, 16, kQuestion, "Do you want to see the instructions? (y or n)"},
  {22, 16, kQuestion, kRule},
};

constexpr kit::Entry kPage1[]{
  kit::Clear(kPlain),
  {1,  25, kBar,  " I N S T R U C T I O N S "},
  {5,  1,  kText, "You will be playing a game of tic-tac-toe against Zarkel the Computer."},
  {8,  1,  kText, "Before each game, you will choose a `skill level' at which to play... from "},
  {9,  1,  kText, "easy (level 1) to difficult (level 9).  The more difficult the level, the"},
  {10, 1,  kText, "faster you will have to type to win."},
};

// The numbered board stands between the lines, on rows 5 to 15.
constexpr kit::Entry kPage2[]{
  kit::Clear(kPlain),
  {1,  1, kPlain, "Instructions continued:"},
  {3,  1, kText,  "Then you will select a square to play for by pressing the corresponding number."},
  {17, 1, kText,  "The number will change to an asterisk so you can see which square you have"},
  {18, 1, kText,  "selected.  You can change your mind by pressing another number."},
  {20, 1, kText,  "Then, you will press ENTER to begin the game."},
};

constexpr kit::Entry kPage3[]{
  kit::Clear(kPlain),
  {1,  1, kPlain, "Instructions continued:"},
  {5,  1, kText,  "A short sentence will appear below the game board for you to type."},
  {7,  1, kText,  "As soon as you begin typing, a timer will start.  In order for you to win the"},
  {8,  1, kText,  "square, you must beat the timer AND MAKE NO MISTAKES.  If you don't succeed, "},
  {9,  1, kText,  "Zarkel the Computer will win the square you selected."},
  {11, 1, kText,  "The more difficult the skill level you select, the less time you will have"},
  {12, 1, kText,  "to type the sentence."},
  {14, 1, kText,  "First to get three squares in a row, vertically, horizontally, or diagonally"},
  {15, 1, kText,  "will win."},
  {17, 1, kText,  "Also, you can press [Esc] at any time to quit the game and start over."},
};

constexpr kit::Entry kRegistrationPage[]{
  kit::Clear(kPlain),
  {4,  28, kBar,   "  PLAYER REGISTRATION  "},
  {9,  11, kField, "Please type your first name or nickname, then press ENTER."},
};
// clang-format on

// The name is typed over the row of squares; it keeps its capitalised form.
// Esc, or Enter with nothing typed, goes back to the title.
constexpr kit::FieldForm kNameField{
    .row = 14,
    .column = 35,
    .width = kLongestName,
    .marker_colour = kField,
    .typed_colour = kPlain,
    .accepts = NameKey,
    .case_rule = kit::FieldForm::Case::kCapitalThenSmall,
    .empty_enter = kit::FieldForm::EmptyEnter::kAbandons};

// clang-format off

constexpr kit::Entry kSkillLevelPage[]{
  kit::Clear(kPlain),
  {1,  22, kBar,   "   S K I L L    L E V E L   "},
  {4,   8, kText,  "The tic-tac-toe game can be played at nine skill levels:"},
  {7,  25, kText,  "Level 1 ..... Easy"},
  {8,  31, kText,        "."},
  {9,  31, kText,        "."},
  {10, 25, kText,  "Level 5 ..... Medium"},
  {11, 31, kText,        "."},
  {12, 31, kText,        "."},
  {13, 25, kText,  "Level 9 ..... Difficult"},
  {24,  2, kPlain, "[I] to see Instructions ... [R] to Register another player ... [Esc] to Quit"},
  {16, 11, kText,  "Select a skill level (1 thru 9), then press ENTER "},
  {18, 11, kText,  kSkillRule},
};
// clang-format on

// Prompt A: flush, a second's pause, then any key goes on, Esc included.
constexpr kit::SpacebarForm kPromptA{
    .column = 24,
    .order = kit::SpacebarForm::Order::kFlushPausePrompt,
    .esc = kit::SpacebarForm::Esc::kContinues,
};
// Prompt B: a second's pause, then the flush and the way back.
constexpr kit::BackPromptForm kPromptB{.column = 13, .pause = 1};

// The level is typed at row 16 behind a blinking marker; Q, q and Esc leave
// the game, R registers another player and I shows the instructions.
constexpr tictactoe::SkillEntryForm kSkillEntry{
    .marker_row = 16,
    .marker_column = 61,
    .marker_colour = 23,
    .blanks_level = false,
    .level_row = 16,
    .level_column = 64,
    .trailing_blank = true,
    .blink_row = 16,
    .blink_column = 32,
    .exits = "QqRrIi\x1b",
};

enum class Step {
  kTitle,
  kPage1,
  kPage2,
  kPage3,
  kRegistration,
  kSkillLevel,
  kGame,
};

class Noughts {
 public:
  explicit Noughts(Machine& machine)
      : machine_(machine), screen_(machine.screen) {}

  [[noreturn]] void Main();

 private:
  Step Title();
  Step Registration();
  void Thanks();
  Step SkillLevel();
  void ShowRecord();
  Step Game();
  [[noreturn]] void Leave();

  Machine& machine_;
  Screen& screen_;
  tictactoe::SentencePosition sentences_;
  // Names are kept as code page 437 codes: a later "_" or "`" becomes code
  // 127 or 128, which has no character of its own in UTF-8 text.
  std::string player_name_;
  int skill_level_ = 0;
  int record_level_ = 0;
  std::string record_name_;
};

void Noughts::Main() {
  Step step = Step::kTitle;
  for (;;) {
    switch (step) {
      case Step::kTitle:
        step = Title();
        break;
      case Step::kPage1:
        screen_.SetBorder(0);
        kit::ShowPage(machine_, kPage1, {});
        kit::PressSpacebar(machine_, kPromptA);
        step = Step::kPage2;
        break;
      case Step::kPage2:
        kit::ShowPage(machine_, kPage2, {});
        tictactoe::DrawBoard(machine_);
        step = kit::PressSpacebarOrBack(machine_, kPromptB) ? Step::kPage1
                                                            : Step::kPage3;
        break;
      case Step::kPage3:
        kit::ShowPage(machine_, kPage3, {});
        if (kit::PressSpacebarOrBack(machine_, kPromptB)) {
          step = Step::kPage2;
        } else {
          step = player_name_.empty() ? Step::kRegistration : Step::kSkillLevel;
        }
        break;
      case Step::kRegistration:
        step = Registration();
        break;
      case Step::kSkillLevel:
        step = SkillLevel();
        break;
      case Step::kGame:
        step = Game();
        break;
    }
  }
}

// The heading and the board in cyan on blue; the sentences start at a random
// place each time the title is shown.
Step Noughts::Title() {
  screen_.SetColour(3, 1);
  screen_.SetBorder(1);
  screen_.ShowCursor(false);
  screen_.Clear();
  tictactoe::DrawLogo(machine_);
  tictactoe::RandomStart(machine_, sentences_);
  kit::ShowPage(machine_, kTitleQuestion, {});
  const int answer = kit::ReadOneOf(machine_, {kEscape, 'Y', 'y', 'N', 'n'},
                                    kit::Rejected::kBeeps);
  if (answer == kEscape) {
    Leave();
  }
  return answer == 'Y' || answer == 'y' ? Step::kPage1 : Step::kRegistration;
}

// The name is typed over a row of ten squares. Esc, or Enter with nothing
// typed, goes back to the title with the previous name kept.
Step Noughts::Registration() {
  screen_.SetBorder(0);
  kit::ShowPage(machine_, kRegistrationPage, {});
  const std::optional<std::string> name = kit::ReadField(machine_, kNameField);
  if (!name) {
    return Step::kTitle;
  }
  player_name_ = *name;
  Thanks();
  return Step::kSkillLevel;
}

void Noughts::Thanks() {
  screen_.Clear();
  screen_.SetColour(5, 0);
  screen_.ShowCursor(false);
  screen_.PrintAt(10, 17,
                  "Thanks, " + FromCp437(player_name_) +
                      ".   Good luck in beating Zarkel!");
  screen_.SetColour(7, 0);
  screen_.PrintAt(22, 17, "Press any key to begin Touch Typing Tic-Tac-Toe");
  machine_.keyboard.ReadKey();
}

// The level is one digit confirmed with Enter; a refused key blinks
// "(1 thru 9)" and starts the entry again with no level, although a digit
// shown before stays on the screen.
Step Noughts::SkillLevel() {
  screen_.SetBorder(0);
  screen_.ShowCursor(false);
  kit::ShowPage(machine_, kSkillLevelPage, {});
  ShowRecord();
  const tictactoe::SkillChoice choice =
      tictactoe::ReadSkillLevel(machine_, kSkillEntry);
  skill_level_ = choice.level;
  switch (choice.exit_key) {
    case 0:
      return Step::kGame;
    case 'R':
    case 'r':
      return Step::kRegistration;
    case 'I':
    case 'i':
      return Step::kPage1;
    default:
      Leave();
  }
}

void Noughts::ShowRecord() {
  if (record_level_ == 0) {
    return;
  }
  screen_.SetColour(14, 0);
  screen_.PrintAt(21, 6,
                  "* * *  Game won at highest level was by " +
                      FromCp437(record_name_) + ", at level" +
                      StandardNumber(record_level_) + "  * * *");
}

Step Noughts::Game() {
  const tictactoe::Result result =
      tictactoe::PlayGame(machine_, tictactoe::settings::kNoughts,
                          FromCp437(player_name_), skill_level_, sentences_);
  if (result.kind == tictactoe::Result::Kind::kAbandoned) {
    return Step::kSkillLevel;
  }
  if (result.kind == tictactoe::Result::Kind::kPlayerWon) {
    screen_.SetColour(7, 0);
    screen_.PrintAt(25, 25, std::string(30, ' '));
    // A win at the record's own level leaves the record as it was.
    if (record_level_ < skill_level_) {
      record_level_ = skill_level_;
      record_name_ = player_name_;
    }
  }
  if (tictactoe::PlayAgain(machine_, 7, "(y or n)")) {
    return Step::kSkillLevel;
  }
  Leave();
}

void Noughts::Leave() {
  screen_.Clear();
  // A build without the game menu: the runner says so.
  kit::HandOverTo(machine_, "arcadia");
}

}  // namespace

bool NameKey(int typed) {
  return typed >= 65 && typed <= 122;
}

std::vector<kit::NamedPage> Pages() {
  std::vector<kit::NamedPage> pages = {
      {"title question", kTitleQuestion},  {"instructions 1", kPage1},
      {"instructions 2", kPage2},          {"instructions 3", kPage3},
      {"registration", kRegistrationPage}, {"skill level", kSkillLevelPage},
  };
  for (const kit::NamedPage& page : tictactoe::BoardPages()) {
    pages.push_back(page);
  }
  return pages;
}

void Run(Machine& machine) {
  Noughts noughts(machine);
  noughts.Main();
}

}  // namespace qw::noughts
