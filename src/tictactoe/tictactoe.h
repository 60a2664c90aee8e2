#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "kit/pages.h"
#include "platform/machine.h"

// The tic-tac-toe typing game against Zarkel the Computer: the player picks
// every square and takes it by typing a sentence in time and without a
// mistake; otherwise Zarkel takes it. Unit 2's test and the NOUGHTS program
// play the same game; where they differ, a Settings says how.
namespace qw::tictactoe {

// The sentences in the order they are typed, then the end marker, which is
// never shown.
inline constexpr std::string_view kEndOfText = "END OF TEXT";
extern const std::array<std::string_view, 24> kSentenceList;

// Where the next sentence is read in the sentence list. The list is
// circular: reading the end marker puts the position back to the start.
class SentencePosition {
 public:
  // The next sentence to type; after the last one the list starts again.
  std::string_view Next();
  // One step of the random start: one entry read, the marker being one.
  void Step();
  // The index in kSentenceList of the entry read next.
  int index() const { return index_; }

 private:
  std::string_view Read();
  int index_ = 0;
};

// The random start of the sentences: the generator seeded with the seconds of
// the time of day (0 to 59), then 1 to 20 steps, as one random number says.
void RandomStart(Machine& machine, SentencePosition& sentences);

// Seconds allowed for a sentence of `characters` at skill level `level`
// (1 to 9): 0.35 a character at level 1 down to 0.11 at level 9.
float TimeAllowed(int characters, int level);

// The squares 1 to 9 and who holds each.
enum class Side { kNobody, kZarkel, kPlayer };
using Line = std::array<int, 3>;
// In the order they are checked.
inline constexpr std::array<Line, 8> kWinLines{{{1, 2, 3},
                                                {4, 5, 6},
                                                {7, 8, 9},
                                                {1, 4, 7},
                                                {2, 5, 8},
                                                {3, 6, 9},
                                                {1, 5, 9},
                                                {3, 5, 7}}};

class Board {
 public:
  Side At(int square) const { return squares_[square]; }
  void Take(int square, Side side) { squares_[square] = side; }
  bool Free(int square) const { return squares_[square] == Side::kNobody; }
  // The first win line, in the checking order, held whole by `side`.
  std::optional<Line> WinFor(Side side) const;
  // Whether Zarkel holds a square of every win line.
  bool EveryLineBlocked() const;

 private:
  std::array<Side, 10> squares_{};  // squares 1 to 9; 0 unused
};

// Where a square's three-character mark stands; its digit is in the middle.
struct Place {
  int row;
  int column;
};
Place PlaceOf(int square);

// How the first key of a sentence is taken.
enum class FirstKey {
  kReadOnce,        // any other key than the first character loses the turn
  kWaitForCorrect,  // a wrong key beeps and is read again; Esc abandons
};

// The colours of a lost turn's "Press ENTER to mark score card..." and of
// the mark that Zarkel then gets.
struct LossColours {
  int score_card;
  int zarkel_mark;
};

// A closing message of a game; with `names_player`, the player's name and
// `after_name` follow `text`.
struct Message {
  int row;
  int column;
  kit::Colour colour;
  std::string_view text;
  bool names_player = false;
  std::string_view after_name = {};
};

// Everything in which one program's game differs from another's.
struct Settings {
  int label_column;  // the player's mark and name on row 18
  double pause_after_drawing;
  int prompt_colour;      // "Select your square then press ENTER"
  int skill_line_colour;  // "Skill Level =" on row 25
  int sentence_colour;    // the sentence on row 21
  FirstKey first_key;
  int wrong_key_echo_colour;
  int wrong_key_message_colour;  // "Incorrect key! "
  LossColours out_of_time;
  LossColours wrong_key;
  Message player_won;
  Message zarkel_won;
};

// How a game ended. With a winner, `line` is the winning line.
struct Result {
  enum class Kind { kPlayerWon, kZarkelWon, kCannotWin, kAbandoned };
  Kind kind;
  Line line{};
};

// One game on the game screen at skill level `level` (1 to 9) for the player
// named `player`, reading sentences from `sentences`. Ends after the closing
// message (Esc at the square prompt ends it at once, as abandoned); the
// colour is 7 on 0 afterwards.
Result PlayGame(Machine& machine,
                const Settings& settings,
                std::string_view player,
                int level,
                SentencePosition& sentences);

// The large heading "TOUCH TYPING" and the small board of "TIC TAC TOE", in
// the current colour.
void DrawLogo(Machine& machine);
// The board with its square numbers, in colour 6.
void DrawBoard(Machine& machine);
// The board as a page, for the walk over every page of the programs that
// play it.
std::vector<kit::NamedPage> BoardPages();

// Where and how a program's skill-level screen takes the level: the "»» "
// marker, the place of the level typed, the "(1 thru 9)" words of the prompt
// that blink after a refused key, and the letters that leave the entry.
struct SkillEntryForm {
  int marker_row;
  int marker_column;
  int marker_colour;  // on 0
  bool blanks_level;  // the level's place blanked at each new entry
  int level_row;
  int level_column;
  bool trailing_blank;  // the level in the standard form, or without
                        // its trailing blank
  int blink_row;
  int blink_column;
  std::string_view exits;  // keys, as typed, that leave the entry
};
// What the entry ended with: a level (1 to 9) confirmed with Enter, or one of
// the form's exit keys (level 0).
struct SkillChoice {
  int level = 0;
  int exit_key = 0;
};
// A digit 1 to 9 shows as the level in black on light grey and may be
// replaced by another; Enter with a level takes it; any other key beeps,
// blinks the "(1 thru 9)" words and starts the entry again with no level.
SkillChoice ReadSkillLevel(Machine& machine, const SkillEntryForm& form);

// "Do you want to play again?" with `answer` ("(y or n)") at row 23, column
// 22 in `colour`; whether the answer was yes. Other keys beep.
bool PlayAgain(Machine& machine, int colour, std::string_view answer);

}  // namespace qw::tictactoe
