// NOUGHTS on the real terminal, from the game menu: a player registers,
// wins a level-1 game by typing each sentence as it comes, and says no to
// another, which brings the game menu back.
#include <algorithm>
#include <string>

#include "tmux_session.h"

namespace qw::e2e {
namespace {

constexpr std::string_view kMenuPrompt =
    " Press the number of your choice (or Esc to quit to DOS) ";

// The sentence shown on row 21 after "»» ", without the blanks after it.
std::string Sentence(const PaneImage& pane) {
  std::string text = pane.Text(21, 13, 68);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// Chooses `square`, then types its sentence a few keys at a time, each part
// echoed before the next goes in.
::testing::AssertionResult WinSquare(const TmuxSession& session, int square) {
  // The prompt flushes the keyboard when it opens: the digit waits for it.
  if (auto prompt =
          session.ShowsAt(21, 21, "Select your square then press ENTER");
      !prompt) {
    return prompt;
  }
  session.Type(std::to_string(square));
  session.Press("Enter");
  if (auto shown = session.ShowsAt(21, 10, "»» ", Colours{15, 0}); !shown) {
    return shown;
  }
  const std::string sentence = Sentence(session.Capture());
  if (sentence.empty()) {
    return ::testing::AssertionFailure() << "no sentence on row 21";
  }
  for (std::size_t done = 0; done < sentence.size(); done += 8) {
    session.Type(sentence.substr(done, 8));
    const std::size_t typed = std::min(sentence.size(), done + 8);
    if (auto echoed = session.ShowsAt(22, 13, sentence.substr(0, typed));
        !echoed) {
      return echoed;
    }
  }
  return ::testing::AssertionSuccess();
}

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
    ASSERT_TRUE(WinSquare(session, square)) << "square " << square;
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
