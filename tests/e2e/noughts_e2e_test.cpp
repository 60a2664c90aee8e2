// NOUGHTS on the real terminal, from the game menu: a player registers,
// wins a level-1 game by typing each sentence as it comes, and says no to
// another, which brings the game menu back.
#include <string>

#include "tictactoe_steps.h"
#include "tmux_session.h"

namespace qw::e2e {
namespace {

// The colour the game shows its sentences in.
constexpr int kSentenceColour = 15;

constexpr std::string_view kMenuPrompt =
    " Press the number of your choice (or Esc to quit to DOS) ";

TEST(NoughtsE2e, APlayerWinsALevel1GameAndTheGameMenuReturns) {
  TmuxSession session({"arcadia"});
  ASSERT_TRUE(session.ShowsAt(23, 15, std::string(kMenuPrompt)));
  session.Type("2");
  ASSERT_TRUE(session.ShowsAt(
      20, 16, "Do you want to see the instructions? (y or n)", Colours{4, 1}));
  session.Type("n");
  ASSERT_TRUE(session.ShowsAt(4, 28, "  PLAYER REGISTRATION  ", Colours{0, 7}));
  session.Type("aCE");
  ASSERT_TRUE(session.ShowsAt(14, 35, "aCE"));
  session.Press("Enter");
  ASSERT_TRUE(
      session.ShowsAt(10, 17, "Thanks, Ace.   Good luck in beating Zarkel!"));
  session.Press("Space");

  ASSERT_TRUE(session.ShowsAt(1, 22, "   S K I L L    L E V E L   "));
  session.Type("1");
  ASSERT_TRUE(session.ShowsAt(16, 64, " 1 ", Colours{0, 7}));
  session.Press("Enter");

  ASSERT_TRUE(session.ShowsAt(25, 32, "Skill Level = 1"));
  ASSERT_TRUE(session.ShowsAt(18, 50, "███ Ace"));
  for (int square = 1; square <= 3; ++square) {
    ASSERT_TRUE(WinSquare(session, square, kSentenceColour))
        << "square " << square;
    ASSERT_TRUE(session.ShowsAt(6, 30 + (square - 1) * 8, "███")) << square;
  }
  ASSERT_TRUE(session.ShowsAt(
      20, 12, " * * * * *  Congratulations Ace, YOU WON  * * * * * ",
      Colours{14, 1}));
  ASSERT_TRUE(session.ShowsAt(23, 22, "Do you want to play again?  (y or n)"));
  session.Type("n");
  ASSERT_TRUE(session.ShowsAt(23, 15, std::string(kMenuPrompt)));
}

}  // namespace
}  // namespace qw::e2e
