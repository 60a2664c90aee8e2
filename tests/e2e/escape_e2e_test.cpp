// ESCAPE on the real terminal: the characters and the speed are chosen, the
// chase begins, and the face moves along the path with no key pressed until
// it catches the player; Esc then leads back to the game menu.
#include <chrono>
#include <string>

#include "tmux_session.h"

namespace qw::e2e {
namespace {

constexpr Colours kFace{0, 4};

TEST(EscapeE2e, TheFaceMovesOnItsOwnAndTheGameMenuReturns) {
  TmuxSession session({"escape"});
  ASSERT_TRUE(
      session.ShowsAt(18, 18, "Do you want to see the instructions? (Y or N)"));
  session.Type("n");
  ASSERT_TRUE(session.ShowsAt(8, 25, "[1]   Lower Case Letters"));
  session.Type("1");
  ASSERT_TRUE(session.ShowsAt(8, 25, "[1]", Colours{0, 7}));
  session.Press("Enter");
  ASSERT_TRUE(session.Shows("slow, medium or fast... then press ENTER"));
  session.Type("slow");
  ASSERT_TRUE(session.ShowsAt(23, 31, "slow"));
  session.Press("Enter");

  ASSERT_TRUE(session.ShowsAt(1, 27, "Press SPACEBAR to begin..."));
  ASSERT_TRUE(session.ShowsAt(25, 1, "(Slow)", Colours{4, 1}));
  ASSERT_TRUE(session.ShowsAt(3, 4, " ☻ ", kFace));
  session.Press("Space");
  ASSERT_TRUE(session.Leaves(1, 27, "Press SPACEBAR to begin..."));

  // A step a second: box 2, then box 3, with nothing typed.
  ASSERT_TRUE(session.ShowsAt(8, 17, " ☻ ", kFace));
  EXPECT_TRUE(session.ShowsAt(3, 4, "   ", Colours{0, 1}));
  ASSERT_TRUE(session.ShowsAt(8, 25, " ☻ ", kFace));
  // The third step reaches the player in box 4; the face runs on to SAFETY.
  ASSERT_TRUE(session.ShowsAt(11, 20,
                              "      ≡ ≡ ≡  Y O U  L O S T  ≡ ≡ ≡      ", kFace,
                              std::chrono::seconds(20)));
  session.Press("Escape");
  ASSERT_TRUE(session.ShowsAt(10, 24, "[1]   Play the game"));
  session.Type("3");
  ASSERT_TRUE(session.ShowsAt(
      23, 15, " Press the number of your choice (or Esc to quit to DOS) "));
}

TEST(EscapeE2e, WithoutUtf8TheTitleIsDrawnInSolidBlocks) {
  // In the C locale the full blocks of the title are blanks in the title's
  // colour, not the line-drawing set's checkerboard.
  TmuxSession session({}, {"escape"}, QW_BINARY, "C");
  ASSERT_TRUE(
      session.ShowsAt(18, 18, "Do you want to see the instructions? (Y or N)"));
  // The E of ESCAPE: five blocks, two blanks, then the S.
  EXPECT_TRUE(session.ShowsAt(7, 21, "     ", Colours{0, 12}));
  EXPECT_TRUE(session.ShowsAt(7, 26, "  ", Colours{0, 0}));
}

}  // namespace
}  // namespace qw::e2e
