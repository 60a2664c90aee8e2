// The game screen, the square choice, the sentence turn and the end of a
// game.

#include <string>

#include "kit/keys.h"
#include "kit/timed_poll.h"
#include "platform/cp437.h"
#include "platform/numbers.h"
#include "tictactoe/tictactoe.h"

namespace qw::tictactoe {
namespace {

// Both marks are three columns wide, so either one printed from PlaceOf covers the square's digit,
// or the star that stands on it.
constexpr std::string_view kPlayerMark = "███";
constexpr std::string_view kZarkelMark = "╠═╣";

// clang-format off
constexpr kit::Placed kLogo[] = {
  {1,  22, "╒═╦═╕           ╒═╦═╕ "},
  {2,  24,   "║               ║     "},
  {3,  24,   "║  O U C H      ║  Y P I N G  "},
  {4,  24,   "╨               ╨     "},
  {9,  33,            "T │ I │ C"},
  {10, 32,           "───┼───┼───"},
  {11, 33,            "T │ A │ C"},
  {12, 32,           "───┼───┼───"},
  {13, 33,            "T │ O │ E"},
};

// ChooseSquare puts digits back in colour 6 too, so a change here must be made there as well.
constexpr kit::Colour kBoardColour{6, 0};
// The digits stand one column right of what PlaceOf returns: square 5 is drawn at row 10, column
// 39, and PlaceOf(5) gives row 10, column 38. Moving the board means changing PlaceOf with it.
constexpr kit::Entry kBoard[]{
  {5,  35,    kBoardColour,    "│       │"},
  {6,  31,    kBoardColour, "1   │   2   │   3"},
  {7,  35,    kBoardColour,    "│       │"},
  {8,  28,    kBoardColour, "───────┼───────┼───────"},
  {9,  35,    kBoardColour,    "│       │"},
  {10, 31,    kBoardColour, "4   │   5   │   6"},
  {11, 35,    kBoardColour,    "│       │"},
  {12, 28,    kBoardColour, "───────┼───────┼───────"},
  {13, 35,    kBoardColour,    "│       │"},
  {14, 31,    kBoardColour, "7   │   8   │   9"},
  {15, 35,    kBoardColour,    "│       │"},
};
// clang-format on

constexpr std::string_view kTitle =
    "  T O U C H  *  T Y P I N G  *  T I C  *  T A C  *  T O E  ";
// The trailing blanks make this longer than both refusals below, which are printed at the same
// place, so showing the prompt again wipes them out completely.
constexpr std::string_view kSquarePrompt =
    "Select your square then press ENTER             ";
constexpr std::string_view kInvalidEntry =
    " ------------ INVALID ENTRY ------------ ";
constexpr std::string_view kAlreadySelected =
    " ----------- ALREADY SELECTED ------------ ";
constexpr std::string_view kCannotWin = "       YOU CAN'T WIN THIS GAME      ";

constexpr Note kLostTurnSound[] = {{300, 2},
                                   {325, 1},
                                   {300, 2},
                                   {325, 1},
                                   {300, 2}};

// A one-character key's value as a digit; 0 for every other key.
int DigitValue(const Key& key) {
  // Extended keys are ruled out first, since their codes may coincide with those of digits. The
  // key 0 also gives 0, so the caller refuses it like a letter.
  return !key.extended() && key.code >= '0' && key.code <= '9' ? key.code - '0'
                                                               : 0;
}

std::string Spaces(int count) {
  return std::string(count, ' ');
}

// One object plays one game: the board and the counters start empty and are not reset. The
// settings, the player's name and the sentence position belong to the caller and must outlive it.
class Game {
 public:
  Game(Machine& machine,
       const Settings& settings,
       std::string_view player,
       int level,
       SentencePosition& sentences)
      : machine_(machine),
        screen_(machine.screen),
        settings_(settings),
        player_(player),
        level_(level),
        sentences_(sentences) {}

  Result Play();

 private:
  // How a sentence turn ended. The first three leave the square taken by one side; kAbandoned
  // leaves it free and ends the game.
  enum class Turn { kWon, kOutOfTime, kWrongKey, kAbandoned };

  void DrawGameScreen();
  void ShowSquarePrompt();
  std::optional<int> ChooseSquare();
  void Refuse(std::string_view message);
  Turn SentenceTurn(int square);
  Turn TypeSentence(std::string_view sentence);
  void WinSquare(int square);
  void LoseSquare(int square, Turn turn, const Key& wrong_key);
  void Mark(int square, Side side);
  void ShowWinner(Side winner, const Line& line);
  void EraseRow(int row, int column, int count);

  Machine& machine_;
  Screen& screen_;
  const Settings& settings_;
  std::string_view player_;
  int level_;
  // Shared with the caller, so a later game goes on with the sentence after the last one used
  // here.
  SentencePosition& sentences_;
  Board board_;
  // Counts squares chosen, whoever takes them; Play uses it to decide when a blocked board is
  // worth checking.
  int squares_played_ = 0;
  // Set by Mark together with the board, and read by Play to know whose lines to check.
  Side last_taker_ = Side::kNobody;
};

// Each round is a square choice, a sentence turn that gives the square to one side, and then the
// checks for an end. The loop cannot reach a tenth round: on a full board without a winner, every
// line holds a square of Zarkel's, so the blocked check ends the game.
Result Game::Play() {
  DrawGameScreen();
  kit::Pause(machine_, settings_.pause_after_drawing);
  for (;;) {
    const std::optional<int> square = ChooseSquare();
    if (!square) {
      return {Result::Kind::kAbandoned};
    }
    ++squares_played_;
    EraseRow(21, 1, 79);
    if (SentenceTurn(*square) == Turn::kAbandoned) {
      return {Result::Kind::kAbandoned};
    }
    // Only the side that has just taken a square can have completed a line, so one side is
    // checked; an earlier line would already have ended the game.
    kit::Pause(machine_, 2);
    // The win check comes first: a line completed on the last free square
    // wins even though every other line is blocked.
    if (const std::optional<Line> line = board_.WinFor(last_taker_)) {
      ShowWinner(last_taker_, *line);
      return {last_taker_ == Side::kPlayer ? Result::Kind::kPlayerWon
                                           : Result::Kind::kZarkelWon,
              *line};
    }
    // Three squares of Zarkel's can block all eight lines only as a diagonal, 1-5-9 or 3-5-7, and
    // that is already a win. Four is therefore the first count at which this can be true.
    if (squares_played_ >= 4 && board_.EveryLineBlocked()) {
      screen_.SetColour(0, 7);
      screen_.PrintAt(21, 22, kCannotWin);
      screen_.SetColour(7, 0);
      return {Result::Kind::kCannotWin};
    }
  }
}

void Game::DrawGameScreen() {
  screen_.SetColour(2, 0);
  screen_.Clear();
  screen_.SetColour(0, 7);
  screen_.PrintAt(1, 10, kTitle);
  DrawBoard(machine_);
  screen_.SetColour(2, 0);
  // The two labels on row 18 also serve as the key to the marks on the board.
  screen_.PrintAt(18, 15, std::string(kZarkelMark) + " Zarkel The Computer");
  // A long name is cut at the end of the row rather than wrapping onto the
  // row below.
  const std::string label =
      std::string(kPlayerMark) + " " + std::string(player_);
  screen_.PrintAt(18, settings_.label_column,
                  kit::FitToRow(settings_.label_column, label));
  screen_.PrintAt(19, 10, kit::Repeated("═", 59));
}

void Game::ShowSquarePrompt() {
  screen_.SetColour(settings_.prompt_colour, 0);
  screen_.PrintAt(21, 21, kSquarePrompt);
  screen_.SetColour(settings_.skill_line_colour, 0);
  screen_.PrintAt(25, 32, "Skill Level =" + StandardNumber(level_));
  screen_.SetColour(6, 0);
  // Drops keys typed ahead, for instance while a refusal was on show, so that they are not taken
  // as an answer to this prompt.
  kit::FlushKeyboard(machine_);
}

// The square the player confirms with Enter, or nothing on Esc. After a
// refused key the prompt comes back with the pending square kept, so the
// next digit still puts its number back; Enter counts only after a digit.
std::optional<int> Game::ChooseSquare() {
  // The square now showing a star; 0 while none does.
  int pending = 0;
  ShowSquarePrompt();
  Key key = machine_.keyboard.ReadKey();
  for (;;) {
    if (key.Is(kEscape)) {
      return std::nullopt;
    }
    const int square = DigitValue(key);
    // The test for 0 must come first, since index 0 of the board is not a square. Enter also gives
    // 0, so pressing it before any digit is refused as an invalid entry.
    if (square == 0 || !board_.Free(square)) {
      Refuse(square == 0 ? kInvalidEntry : kAlreadySelected);
      ShowSquarePrompt();
      key = machine_.keyboard.ReadKey();
      continue;
    }
    // Puts the number back where the star was. With 5 and then 3 pressed, the 5 returns at row 10,
    // column 39, and the star goes to row 6, column 47. Pressing the same digit twice just draws
    // its star again.
    if (pending != 0) {
      const Place place = PlaceOf(pending);
      screen_.SetColour(6, 0);
      screen_.PrintAt(place.row, place.column, StandardNumber(pending));
    }
    const Place place = PlaceOf(square);
    screen_.SetColour(15, 0);
    screen_.PrintAt(place.row, place.column + 1, "*");
    screen_.SetColour(6, 0);
    pending = square;
    key = machine_.keyboard.ReadKey();
    // Any other key goes round the loop as a new choice: Esc abandons, a free digit moves the star
    // and the rest are refused.
    if (key.Is(kEnter)) {
      return pending;
    }
  }
}

void Game::Refuse(std::string_view message) {
  kit::ErrorBeep(machine_);
  screen_.SetColour(0, 7);
  screen_.PrintAt(21, 21, message);
  screen_.SetColour(6, 0);
  kit::Pause(machine_, 1);
}

// Takes the next sentence, reads the typing against it and hands the square to one side through
// WinSquare or LoseSquare. Esc abandons only while a kWaitForCorrect game waits for the first key;
// anywhere else it is a wrong key like any other.
Game::Turn Game::SentenceTurn(int square) {
  const std::string_view sentence = sentences_.Next();
  screen_.SetColour(settings_.sentence_colour, 0);
  screen_.PrintAt(21, 10, "»» " + std::string(sentence));
  screen_.SetColour(7, 0);
  screen_.PrintAt(22, 10, "»» ");
  // Column 13 follows the marker, so each typed character falls right under its counterpart in the
  // sentence.
  screen_.Locate(22, 13);
  screen_.ShowCursor(true);
  // Keys are compared with the sentence exactly, capitals included, so a lock left on would spoil
  // correct typing.
  kit::ReleaseCapsLock(machine_);

  Key key = machine_.keyboard.ReadKey();
  if (settings_.first_key == FirstKey::kWaitForCorrect) {
    // A wrong first key costs nothing: the time runs from the right one.
    while (!key.Is(sentence.front())) {
      if (key.Is(kEscape)) {
        return Turn::kAbandoned;
      }
      kit::ErrorBeep(machine_);
      key = machine_.keyboard.ReadKey();
    }
  }
  Turn turn = Turn::kWon;
  if (!key.Is(sentence.front())) {
    turn = Turn::kWrongKey;
  } else {
    screen_.PrintCodes(std::string(1, sentence.front()));
    // One deadline covers the whole sentence, not each key. It starts once the first key is right,
    // yet allows time for that character too: "Corporate policy is law." has 24 characters, which
    // gives about 5.5 seconds at level 5.
    const double deadline =
        machine_.clock.Now() +
        TimeAllowed(static_cast<int>(sentence.size()), level_);
    for (std::size_t i = 1; i < sentence.size() && turn == Turn::kWon; ++i) {
      const std::optional<Key> next = kit::KeyBefore(machine_, deadline);
      if (!next) {
        turn = Turn::kOutOfTime;
      } else if (!next->Is(sentence[i])) {
        // Kept for LoseSquare, which shows the wrong key on the screen.
        key = *next;
        turn = Turn::kWrongKey;
      } else {
        screen_.PrintCodes(sentence.substr(i, 1));
      }
    }
  }
  if (turn == Turn::kWon) {
    WinSquare(square);
  } else {
    LoseSquare(square, turn, key);
  }
  return turn;
}

void Game::WinSquare(int square) {
  static constexpr Note kWonSquare[] = {{500, 5}, {600, 5}, {500, 5}};
  machine_.speaker.Tune(kWonSquare);
  screen_.ShowCursor(false);
  EraseRow(21, 1, 79);
  EraseRow(22, 1, 79);
  // Mark prints in whatever colour is set, so the colour is chosen before the call.
  screen_.SetColour(7, 0);
  Mark(square, Side::kPlayer);
}

// Explains the loss, waits for Enter and only then gives the square to Zarkel. `wrong_key` is used
// only when the turn was not lost to time.
void Game::LoseSquare(int square, Turn turn, const Key& wrong_key) {
  const LossColours& colours =
      turn == Turn::kOutOfTime ? settings_.out_of_time : settings_.wrong_key;
  if (turn == Turn::kOutOfTime) {
    screen_.SetColour(15, 0);
    screen_.PrintAt(24, 34, "Out Of Time!  ");
  } else {
    // The wrong key stands where it was typed; an extended key as a blank.
    screen_.SetColour(settings_.wrong_key_echo_colour, 0);
    // Printed at the cursor, which still stands after the last correct character; this must come
    // before any PrintAt moves it.
    screen_.PrintCodes(std::string(1, static_cast<char>(wrong_key.code)));
    screen_.SetColour(settings_.wrong_key_message_colour, 0);
    screen_.PrintAt(24, 32, "Incorrect key! ");
  }
  screen_.ShowCursor(false);
  screen_.SetColour(colours.score_card, 0);
  // This line covers the skill level on row 25, and both are erased below; ShowSquarePrompt writes
  // the level again for the next choice.
  screen_.PrintAt(25, 23, "Press ENTER to mark score card...");
  machine_.speaker.Tune(kLostTurnSound);
  kit::ReadOneOf(machine_, {kEnter});
  EraseRow(21, 1, 79);
  EraseRow(22, 1, 79);
  EraseRow(24, 10, 60);
  EraseRow(25, 20, 40);
  screen_.SetColour(colours.zarkel_mark, 0);
  Mark(square, Side::kZarkel);
}

// The one place where the board changes, so that the board, the last taker and the screen stay in
// step.
void Game::Mark(int square, Side side) {
  board_.Take(square, side);
  last_taker_ = side;
  const Place place = PlaceOf(square);
  screen_.PrintAt(place.row, place.column,
                  side == Side::kPlayer ? kPlayerMark : kZarkelMark);
}

void Game::ShowWinner(Side winner, const Line& line) {
  const std::string_view mark =
      winner == Side::kPlayer ? kPlayerMark : kZarkelMark;
  // Colour 23 is light grey with blinking, which makes the winning line stand out from the other
  // marks.
  screen_.SetColour(23, 0);
  for (int square : line) {
    const Place place = PlaceOf(square);
    screen_.PrintAt(place.row, place.column, mark);
  }
  // Set back before the rows are erased, because EraseRow prints its blanks in the current colour.
  screen_.SetColour(7, 0);
  EraseRow(18, 1, 79);
  EraseRow(19, 1, 79);
  const Message& message =
      winner == Side::kPlayer ? settings_.player_won : settings_.zarkel_won;
  std::string text(message.text);
  if (message.names_player) {
    text += std::string(player_) + std::string(message.after_name);
  }
  screen_.SetColour(message.colour.foreground, message.colour.background);
  // The name is joined in before the text is cut to the row, so a very long name costs the closing
  // words rather than spilling onto the next row.
  screen_.PrintAt(message.row, message.column,
                  kit::FitToRow(message.column, text));
  screen_.SetColour(7, 0);
}

// Blanks in the colour that is set.
void Game::EraseRow(int row, int column, int count) {
  screen_.PrintAt(row, column, Spaces(count));
}

}  // namespace

Result PlayGame(Machine& machine,
                const Settings& settings,
                std::string_view player,
                int level,
                SentencePosition& sentences) {
  Game game(machine, settings, player, level, sentences);
  return game.Play();
}

void DrawLogo(Machine& machine) {
  for (const kit::Placed& line : kLogo) {
    machine.screen.PrintAt(line.row, line.column, line.text);
  }
}

// Hands out the same table that DrawBoard shows, so the walk sees the board as it is played.
std::vector<kit::NamedPage> BoardPages() {
  return {{"Board", kBoard}};
}

void DrawBoard(Machine& machine) {
  kit::ShowPage(machine, kBoard, {});
}

// The outer loop is one entry, the inner one its keys; leaving the inner loop means a key was
// refused. Typing 3, 7, Enter gives level 7, but after 3, x the level is forgotten and Enter alone
// is refused too.
SkillChoice ReadSkillLevel(Machine& machine, const SkillEntryForm& form) {
  Screen& screen = machine.screen;
  constexpr int kRightGuillemet = 175;
  for (;;) {
    int level = 0;
    screen.SetColour(7, 0);
    if (form.blanks_level) {
      screen.PrintAt(form.level_row, form.level_column, "   ");
    }
    screen.SetColour(form.marker_colour, 0);
    screen.PrintAt(form.marker_row, form.marker_column,
                   Chr(kRightGuillemet) + Chr(kRightGuillemet) + " ");
    screen.SetColour(7, 0);
    for (;;) {
      const Key key = machine.keyboard.ReadKey();
      // Exit keys are tested before Enter and the digits, and must match exactly, so a form has to
      // list both cases of a letter to accept both.
      if (!key.extended() && form.exits.find(static_cast<char>(key.code)) !=
                                 std::string_view::npos) {
        return {.level = 0, .exit_key = key.code};
      }
      // Enter without a level falls through to the next test, which refuses it.
      if (key.Is(kEnter) && level != 0) {
        return {.level = level, .exit_key = 0};
      }
      if (key.extended() || key.code < '1' || key.code > '9') {
        break;
      }
      level = key.code - '0';
      screen.SetColour(0, 7);
      screen.PrintAt(
          form.level_row, form.level_column,
          form.trailing_blank ? StandardNumber(level) : NumberText(level));
      screen.SetColour(7, 0);
    }
    kit::ErrorBeep(machine);
    screen.SetColour(23, 0);
    screen.PrintAt(form.blink_row, form.blink_column, "(1 thru 9)");
  }
}

bool PlayAgain(Machine& machine, int colour, std::string_view answer) {
  machine.screen.SetColour(colour, 0);
  machine.screen.PrintAt(23, 22,
                         "Do you want to play again?  " + std::string(answer));
  return kit::AnswerYes(machine);
}

}  // namespace qw::tictactoe
