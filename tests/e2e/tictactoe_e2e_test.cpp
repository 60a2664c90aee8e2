// Unit 2's tic-tac-toe test on the real terminal: a guest reads the pages,
// chooses level 1, wins the top row by typing each sentence as it comes and
// sees the lesson's mark on the Unit 2 menu.
#include <string>

#include "tictactoe_steps.h"
#include "tmux_session.h"

namespace qw::e2e {
namespace {

// The colour the game shows its sentences in.
constexpr int kSentenceColour = 14;

constexpr Colours kBar{0, 7};

TEST(TicTacToeE2e, GuestWinsALevel1GameAndSeesTheUnit2Mark) {
  TmuxSession session({"unit2"});
  ASSERT_TRUE(session.ShowsAt(1, 27, " UNIT 2: Upper and Lower Rows ", kBar));
  session.Type("6");
  ASSERT_TRUE(session.ShowsAt(14, 32, " Tic-Tac-Toe Game/Test ", kBar));
  session.Press("Enter");

  // Each page is known by its own text before the key that leaves it.
  const std::string prompt = "Press SPACEBAR to continue...";
  ASSERT_TRUE(session.ShowsAt(19, 24, "Unit 2 - Lesson 6: Game/Test"));
  ASSERT_TRUE(session.Answer(25, 26, prompt, "Space"));
  ASSERT_TRUE(session.ShowsAt(1, 23, "Lesson 6: Touch-Typing-Tic-Tac-Toe"));
  ASSERT_TRUE(session.Answer(25, 26, prompt, "Space"));
  ASSERT_TRUE(session.ShowsAt(1, 25, " I N S T R U C T I O N S ", kBar));
  ASSERT_TRUE(session.Answer(25, 26, prompt, "Space"));
  const std::string or_back =
      "Press SPACEBAR to continue... or [B] to go back one page";
  for (const char* page :
       {"Then you will select a square to play for",
        "A short sentence will appear below the game",
        "Your objective for this Lesson is to beat Zarkel"}) {
    ASSERT_TRUE(session.Shows(page));
    ASSERT_TRUE(session.ShowsAt(25, 14, or_back));
    // The next page's own text shows that this key was taken.
    session.Press("Space");
  }

  ASSERT_TRUE(session.ShowsAt(1, 22, "   S K I L L    L E V E L   ", kBar));
  session.Type("1");
  ASSERT_TRUE(session.ShowsAt(20, 31, " 1", kBar));
  session.Press("Enter");

  ASSERT_TRUE(session.ShowsAt(25, 32, "Skill Level = 1"));
  for (int square = 1; square <= 3; ++square) {
    ASSERT_TRUE(WinSquare(session, square, kSentenceColour))
        << "square " << square;
    ASSERT_TRUE(session.ShowsAt(6, 30 + (square - 1) * 8, "███")) << square;
  }
  ASSERT_TRUE(session.ShowsAt(
      20, 15, " * * * * *  CONGRATULATIONS!  YOU WON  * * * * * ", kBar));
  ASSERT_TRUE(session.ShowsAt(23, 22, "Do you want to play again?  (Y or N)",
                              Colours{6, 0}));
  session.Type("n");

  ASSERT_TRUE(session.ShowsAt(1, 27, " UNIT 2: Upper and Lower Rows ", kBar));
  EXPECT_TRUE(session.ShowsAt(14, 24, "☻", Colours{4, 0}));
  // A guest's win is never saved.
  EXPECT_TRUE(session.Files().empty());
}

}  // namespace
}  // namespace qw::e2e
