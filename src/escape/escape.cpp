// ESCAPE: the title and menu pictures, the instructions, the choice of
// characters and speed, the chase along the maze path and its two endings.

#include "escape/escape.h"

#include <string>

#include "kit/boxes.h"
#include "kit/keys.h"
#include "kit/line_input.h"
#include "kit/prompts.h"
#include "kit/timed_poll.h"
#include "kit/tune.h"
#include "platform/cp437.h"
#include "platform/screen_commands.h"

namespace qw::escape {

const std::array<PathBox, kBoxes> kPath{{
    {3, 5},   {8, 18},  {8, 26},  {3, 32},  {4, 46},  {3, 59},  {3, 72},
    {7, 77},  {6, 67},  {6, 53},  {10, 60}, {10, 70}, {12, 46}, {8, 41},
    {11, 35}, {11, 7},  {16, 7},  {21, 7},  {18, 14}, {14, 21}, {17, 28},
    {15, 37}, {15, 56}, {15, 64}, {15, 72}, {19, 64}, {17, 47}, {20, 47},
    {20, 39}, {20, 23}, {24, 31}, {24, 37}, {24, 43}, {24, 55},
}};

namespace {

constexpr std::string_view kSpecial = "!\"#$%&.:;=?@";
constexpr int kFaceCode = 2;
constexpr int kFullBlock = 219;
constexpr int kLightShade = 176;

// clang-format off
constexpr kit::Colour kWindow{15, 0};
constexpr kit::Colour kChoices{3, 0};
constexpr kit::Colour kWarning{4, 0};
constexpr kit::Colour kPanelWon{0, 7};
constexpr kit::Colour kPanelLost{0, 4};

// The instruction pages, in the window over the maze.
constexpr kit::Entry kInstructions1[]{
  {10, 22, kWindow, "Your goal is to ESCAPE the maze by    "},
  {11, 22, kWindow, "typing characters as they appear in   "},
  {12, 22, kWindow, "the boxes.  A character typed cor-    "},
  {13, 22, kWindow, "rectly will advance you one box;      "},
  {14, 22, kWindow, "an error will back you up one box.    "},
};
constexpr kit::Entry kInstructions2[]{
  {9,  22, kWindow, "In the upper left corner there is a   "},
  {10, 22, kWindow, "`face' that will be chasing you.      "},
  {12, 22, kWindow, "If the face catches you, you lose     "},
  {13, 22, kWindow, "the game.                             "},
  {15, 22, kWindow, "If you reach SAFETY (lower right)     "},
  {16, 22, kWindow, "before being caught, you win.         "},
};
constexpr kit::Entry kInstructions3[]{
  {9,  22, kWindow, "Before you begin, you will select the "},
  {10, 22, kWindow, "type of characters you want displayed."},
  {12, 22, kWindow, "You will also choose the speed at     "},
  {13, 22, kWindow, "which you want the face to chase you. "},
  {15, 22, kWindow, "These options can be changed after    "},
  {16, 22, kWindow, "each game.                            "},
};
constexpr kit::Entry kInstructions4[]{
  {11, 22, kWindow, "   You can press [Esc] at any time"},
  {12, 22, kWindow, "   to quit what you are doing."},
};

constexpr kit::Entry kSelectionPage[]{
  kit::Clear(kChoices),
  {1,  6,  kChoices, "Please select the characters you want displayed during the game."},
  {3,  11, kChoices, "Press a number key to turn your selection "},
  {3,  53, {0, 3},   "ON"},
  {3,  55, kChoices, " or OFF."},
  {5,  12, kChoices, "Select any combination you like, then press ENTER."},
  {8,  25, kChoices, "[1]   Lower Case Letters"},
  {11, 25, kChoices, "[2]   Upper Case Letters"},
  {14, 25, kChoices, "[3]   Numbers "},
  {17, 25, kChoices, "[4]   Special Characters"},
};
constexpr kit::Entry kNoKindChosen[]{
  {21, 12, kWarning, "You must select at least one of the choices to play."},
};
constexpr kit::Entry kSpeedQuestion[]{
  {20, 13, kWarning, "Now type the speed at which the `face' will chase you..."},
  {21, 16, kWarning, "slow, medium or fast... then press ENTER to begin."},
};

constexpr kit::Entry kWonPanel[]{
  {10, 20, kPanelWon, " * * * * * * * * * * * * * * * * * * * * "},
  {11, 20, kPanelWon, "   *   *   *   *   *   *   *   *   *     "},
  {12, 20, kPanelWon, " *                                    *  "},
  {13, 20, kPanelWon, "              Y O U    W O N             "},
  {14, 20, kPanelWon, " *                                    *  "},
  {15, 20, kPanelWon, "      Press ENTER to play again, or      "},
  {16, 20, kPanelWon, " *                                    *  "},
  {17, 20, kPanelWon, "          ESC to return to menu          "},
  {18, 20, kPanelWon, " *                                    *  "},
  {19, 20, kPanelWon, "   *   *   *   *   *   *   *   *   *     "},
  {20, 20, kPanelWon, " * * * * * * * * * * * * * * * * * * * * "},
};
constexpr kit::Entry kLostPanel[]{
  {10, 20, kPanelLost, "                                        "},
  {11, 20, kPanelLost, "      ≡ ≡ ≡  Y O U  L O S T  ≡ ≡ ≡      "},
  {12, 20, kPanelLost, "                                        "},
  {13, 20, kPanelLost, "      Press ENTER to try again, or      "},
  {14, 20, kPanelLost, "                                        "},
  {15, 20, kPanelLost, "          Esc to return to menu         "},
  {16, 20, kPanelLost, "                                        "},
};
// clang-format on

// The rows of the four kinds' labels on the selection page.
constexpr int kKindRows[] = {8, 11, 14, 17};

constexpr Speed kSpeeds[] = {
    {1.0f, "(Slow)"},
    {0.8f, "(Medium)"},
    {0.6f, "(Fast)"},
};

constexpr kit::Box kInstructionBox{8, 19, 19, 61};
constexpr kit::Box kLostBox{9, 19, 17, 60};

enum class Ending { kEscaped, kCaught, kLeft };

class Escape {
 public:
  explicit Escape(Machine& machine)
      : machine_(machine), screen_(machine.screen) {}

  [[noreturn]] void Main();

 private:
  enum class Step { kMenu, kInstructions, kSelection, kGames };

  Step Start();
  Step MenuPage();
  void MazeScreen();
  void Instructions();
  void PageWait();
  void ClearWindow();
  Step Selection();
  void SpeedQuestion();
  Step Games();
  Ending Chase();
  bool FaceSteps();
  void ShowCharacter();
  void DrawFace(int box, int foreground, int background);
  void OverBox(int box, std::string_view text);
  void Won();
  void Lost();
  bool AfterGame();
  void Sound(double hertz, double ticks);

  Machine& machine_;
  Screen& screen_;
  Kinds kinds_{};
  std::string pool_;
  Speed speed_ = kSpeeds[0];
  int player_box_ = 0;
  int face_box_ = 0;
  double deadline_ = 0;
  char current_ = 0;
};

void Escape::Main() {
  Step step = Start();
  for (;;) {
    switch (step) {
      case Step::kMenu:
        step = MenuPage();
        break;
      case Step::kInstructions:
        Instructions();
        step = Step::kMenu;
        break;
      case Step::kSelection:
        step = Selection();
        break;
      case Step::kGames:
        step = Games();
        break;
    }
  }
}

// The title stays on the screen while the answer is awaited; the menu and
// the maze are held as pages 1 and 2 for the rest of the run.
Escape::Step Escape::Start() {
  // Never seeded: the same choices give the same characters on every start,
  // whatever another program did with the generator before.
  machine_.random.Restart();
  screen_.Locate(1, 1);
  screen_.Print(ShowImage("escape"));
  screen_.Print(FetchPage(1, "escmenu"));
  screen_.Print(FetchPage(2, "escgame"));
  screen_.ShowCursor(false);
  const int answer = kit::ReadOneOf(machine_, {'Y', 'y', 'N', 'n', kEscape},
                                    kit::Rejected::kBeeps);
  if (answer == kEscape) {
    return Step::kMenu;
  }
  return answer == 'Y' || answer == 'y' ? Step::kInstructions
                                        : Step::kSelection;
}

Escape::Step Escape::MenuPage() {
  // Row 1 is blanked in 7 on 0 whatever colours the last screen left.
  screen_.SetColour(7, 0);
  screen_.Print(DisplayPage(1));
  screen_.Locate(1, 1);
  screen_.ShowCursor(false);
  screen_.Print(std::string(kColumns, ' '));
  const int key =
      kit::ReadOneOf(machine_, {'1', '2', '3', kEscape}, kit::Rejected::kBeeps);
  if (key == '1') {
    return Step::kSelection;
  }
  if (key == '2') {
    return Step::kInstructions;
  }
  screen_.Clear();
  // A build without the game menu: the runner says so.
  kit::HandOverTo(machine_, "arcadia");
}

void Escape::MazeScreen() {
  screen_.Clear();
  screen_.Locate(1, 1);
  screen_.ShowCursor(true);
  screen_.Print(DisplayPage(2));
  screen_.ShowCursor(false);
}

void Escape::Instructions() {
  MazeScreen();
  screen_.SetColour(14, 0);
  screen_.PrintAt(1, 28, "I N S T R U C T I O N S");
  screen_.SetColour(7, 0);
  ClearWindow();
  kit::DrawDoubleBox(machine_, kInstructionBox);
  kit::ShowPage(machine_, kInstructions1, {});
  PageWait();
  kit::ShowPage(machine_, kInstructions2, {});
  // The face the text speaks of, blinking in its corner.
  DrawFace(1, 28, 1);
  PageWait();
  // Erased in the path's blue, as the chase erases it.
  screen_.SetColour(0, 1);
  OverBox(1, "   ");
  screen_.SetColour(7, 0);
  kit::ShowPage(machine_, kInstructions3, {});
  PageWait();
  kit::ShowPage(machine_, kInstructions4, {});
  screen_.SetColour(7, 0);
  screen_.PrintAt(18, 33, "Press SPACEBAR");
  machine_.keyboard.ReadKey();
}

// "Press SPACEBAR", any key, then the window empty again.
void Escape::PageWait() {
  screen_.SetColour(7, 0);
  screen_.PrintAt(18, 33, "Press SPACEBAR");
  machine_.keyboard.ReadKey();
  ClearWindow();
}

void Escape::ClearWindow() {
  screen_.SetColour(7, 0);
  for (int row = 9; row <= 18; ++row) {
    screen_.PrintAt(row, 20, std::string(41, ' '));
  }
}

Escape::Step Escape::Selection() {
  screen_.SetBorder(0);
  kit::ShowPage(machine_, kSelectionPage, {});
  kinds_ = {};
  for (;;) {
    const Key key = machine_.keyboard.ReadKey();
    if (key.Is(kEscape)) {
      return Step::kMenu;
    }
    if (key.Is(kEnter)) {
      if (kinds_ != Kinds{}) {
        pool_ = BuildPool(kinds_);
        SpeedQuestion();
        return Step::kGames;
      }
      kit::ShowPage(machine_, kNoKindChosen, {});
      kit::ErrorBeep(machine_);
      screen_.SetForeground(3);
      kit::Pause(machine_, 2);
      screen_.PrintAt(21, 12, std::string(55, ' '));
      Sound(100, 2);
      continue;
    }
    if (!key.extended() && key.code >= '1' && key.code <= '4') {
      const int kind = key.code - '1';
      kinds_[kind] = !kinds_[kind];
      if (kinds_[kind]) {
        screen_.SetColour(0, 7);
      } else {
        screen_.SetColour(3, 0);
      }
      screen_.PrintAt(kKindRows[kind], 25,
                      "[" + std::to_string(kind + 1) + "]");
      screen_.SetColour(3, 0);
      continue;
    }
    kit::ErrorBeep(machine_);
  }
}

// Only the first character of the answer counts; an empty answer is as
// wrong as any other. The field ends at the row's end.
void Escape::SpeedQuestion() {
  for (;;) {
    kit::ShowPage(machine_, kSpeedQuestion, {});
    screen_.SetColour(7, 0);
    screen_.PrintAt(23, 26, "»»   ");
    const std::string answer = kit::ReadLine(machine_, 23, 31);
    if (const std::optional<Speed> speed = SpeedFor(answer)) {
      speed_ = *speed;
      return;
    }
    kit::ErrorBeep(machine_);
    // The field reaches column 80, so the whole row is emptied.
    screen_.PrintAt(23, 1, std::string(kColumns, ' '));
  }
}

// Games with the same characters and speed until Esc after one of them.
Escape::Step Escape::Games() {
  for (;;) {
    switch (Chase()) {
      case Ending::kEscaped:
        Won();
        break;
      case Ending::kCaught:
        Lost();
        break;
      case Ending::kLeft:
        return Step::kMenu;
    }
    if (!AfterGame()) {
      return Step::kMenu;
    }
  }
}

Ending Escape::Chase() {
  screen_.SetColour(7, 0);
  MazeScreen();
  screen_.SetColour(4, 1);
  screen_.PrintAt(25, 1, speed_.label);
  screen_.SetColour(14, 0);
  screen_.PrintAt(1, 27, "Press SPACEBAR to begin...");
  player_box_ = 4;
  face_box_ = 1;
  DrawFace(face_box_, 0, 4);
  screen_.SetColour(0, 1);
  // Other keys are ignored here without a beep.
  if (kit::ReadOneOf(machine_, {' ', kEscape}) == kEscape) {
    return Ending::kLeft;
  }
  screen_.SetColour(7, 0);
  screen_.PrintAt(1, 27, std::string(26, ' '));
  screen_.SetColour(7, 1);
  screen_.PrintAt(3, 19, std::string(11, ' '));
  kit::ReleaseCapsLock(machine_);
  // The face keeps its own time from here, whatever the player types.
  deadline_ = machine_.clock.Now() + speed_.step_seconds;
  for (;;) {
    ShowCharacter();
    std::optional<Key> key;
    // The face's steps come first: a key that arrives once its step is due
    // is taken after it, and never if that step catches the player.
    while (!(key = kit::KeyBefore(machine_, deadline_))) {
      if (!FaceSteps()) {
        return Ending::kCaught;
      }
    }
    const PathBox& box = kPath[player_box_ - 1];
    screen_.PrintAt(box.row, box.column, " ");
    // The instructions promise that Esc quits at any time, and no character
    // of the pool is Esc: it leaves the chase rather than counting as a
    // wrong key.
    if (key->Is(kEscape)) {
      return Ending::kLeft;
    }
    if (key->Is(static_cast<unsigned char>(current_))) {
      player_box_ = BoxAfterRightKey(player_box_);
      if (player_box_ == kEscaped) {
        return Ending::kEscaped;
      }
    } else {
      player_box_ = BoxAfterWrongKey(player_box_);
    }
  }
}

// The face one box on, with a low tick; whether the player is still ahead.
bool Escape::FaceSteps() {
  screen_.SetColour(0, 1);
  OverBox(face_box_, "   ");
  ++face_box_;
  Sound(40, 1);
  DrawFace(face_box_, 0, 4);
  screen_.SetColour(0, 1);
  if (Caught(player_box_, face_box_)) {
    return false;
  }
  deadline_ = machine_.clock.Now() + speed_.step_seconds;
  return true;
}

void Escape::ShowCharacter() {
  current_ = DrawCharacter(machine_.random, pool_);
  const PathBox& box = kPath[player_box_ - 1];
  screen_.SetColour(15, 1);
  screen_.Locate(box.row, box.column);
  screen_.PrintCodes(std::string(1, current_));
}

void Escape::DrawFace(int box, int foreground, int background) {
  screen_.SetColour(foreground, background);
  OverBox(box, " " + Chr(kFaceCode) + " ");
}

// Three cells centred on the box, in the colours set.
void Escape::OverBox(int box, std::string_view text) {
  const PathBox& place = kPath[box - 1];
  screen_.PrintAt(place.row, place.column - 1, text);
}

// The face runs back to its corner, higher and higher, and blinks there.
void Escape::Won() {
  screen_.SetForeground(23);
  screen_.PrintAt(kSafetyRow, kSafetyColumn, "WINNER");
  screen_.SetColour(0, 4);
  const std::string blocks = kit::Repeated(Chr(kFullBlock), 3);
  for (int box = face_box_; box >= 2; --box) {
    screen_.SetColour(0, 4);
    OverBox(box, blocks);
    Sound(50.0 * box - 50, 2);
    DrawFace(box - 1, 0, 4);
    kit::Pause(machine_, 0.1);
  }
  Sound(50, 6);
  DrawFace(1, 16, 4);
  kit::ShowPage(machine_, kWonPanel, {});
  screen_.SetColour(7, 0);
}

// The player's box flickers out, and the face runs on to SAFETY in the
// player's place.
void Escape::Lost() {
  OverBox(player_box_, "   ");
  const PathBox& box = kPath[player_box_ - 1];
  for (int flash = 0; flash < 5; ++flash) {
    Sound(300, 1);
    // The screen is drawn while the program waits: the shade stands during
    // the second tone, so that the flash is seen.
    screen_.PrintAt(box.row, box.column, Chr(kLightShade));
    Sound(350, 1);
    screen_.PrintAt(box.row, box.column, " ");
  }
  screen_.SetColour(0, 4);
  const std::string blocks = kit::Repeated(Chr(kFullBlock), 3);
  double hertz = 300;
  for (int i = face_box_; i <= kBoxes - 1; ++i) {
    screen_.SetColour(0, 4);
    OverBox(i, blocks);
    DrawFace(i + 1, 0, 4);
    machine_.speaker.Tune(kit::Tune{{hertz, 2}, {hertz + 100, 2}});
    hertz += 50;
  }
  screen_.SetColour(0, 4);
  OverBox(kBoxes, blocks);
  screen_.SetColour(0, 1);
  screen_.PrintAt(kSafetyRow, kSafetyColumn, std::string(kSafetyWidth, ' '));
  screen_.SetColour(16, 4);
  screen_.PrintAt(kSafetyRow, kSafetyColumn + 1, " " + Chr(kFaceCode) + " ");
  kit::ShowPage(machine_, kLostPanel, {});
  screen_.SetColour(0, 4);
  kit::DrawDoubleBox(machine_, kLostBox);
  screen_.SetColour(3, 1);
}

// Enter plays again with the same choices; Esc goes to the menu page.
bool Escape::AfterGame() {
  for (;;) {
    kit::FlushKeyboard(machine_);
    const Key key = machine_.keyboard.ReadKey();
    if (key.Is(kEnter)) {
      return true;
    }
    if (key.Is(kEscape)) {
      return false;
    }
    kit::ErrorBeep(machine_);
  }
}

void Escape::Sound(double hertz, double ticks) {
  machine_.speaker.Tune(kit::Tune{{hertz, ticks}});
}

}  // namespace

std::string BuildPool(const Kinds& kinds) {
  std::string lower;
  for (char c = 'a'; c <= 'z'; ++c) {
    lower += c;
  }
  std::string pool;
  if (kinds[0]) {
    pool += lower;
  }
  if (kinds[1]) {
    for (char c = 'A'; c <= 'Z'; ++c) {
      pool += c;
    }
    if (kinds[0]) {
      pool += lower;
    }
  }
  if (kinds[2]) {
    for (char c = '0'; c <= '9'; ++c) {
      pool += c;
    }
    if (kinds[0]) {
      pool += lower;
    }
  }
  if (kinds[3]) {
    pool += kSpecial;
  }
  return pool;
}

char DrawCharacter(Random& random, std::string_view pool) {
  // In double precision: a single precision product could round up to the
  // pool's size and draw past its end.
  const auto position = static_cast<std::size_t>(
      static_cast<double>(random.Next()) * static_cast<double>(pool.size()) +
      1);
  return pool[position - 1];
}

std::optional<Speed> SpeedFor(std::string_view answer) {
  if (answer.empty()) {
    return std::nullopt;
  }
  switch (answer.front()) {
    case 'S':
    case 's':
      return kSpeeds[0];
    case 'M':
    case 'm':
      return kSpeeds[1];
    case 'F':
    case 'f':
      return kSpeeds[2];
    default:
      return std::nullopt;
  }
}

int BoxAfterRightKey(int player_box) {
  return player_box + 1;
}

int BoxAfterWrongKey(int player_box) {
  return player_box > 2 ? player_box - 1 : 2;
}

bool Caught(int player_box, int face_box) {
  return player_box <= face_box;
}

std::vector<kit::NamedPage> Pages() {
  return {
      {"instructions 1", kInstructions1},
      {"instructions 2", kInstructions2},
      {"instructions 3", kInstructions3},
      {"instructions 4", kInstructions4},
      {"selection", kSelectionPage},
      {"no kind chosen", kNoKindChosen},
      {"speed question", kSpeedQuestion},
      {"won", kWonPanel},
      {"lost", kLostPanel},
  };
}

void Run(Machine& machine) {
  Escape escape(machine);
  escape.Main();
}

}  // namespace qw::escape
