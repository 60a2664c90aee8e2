// The selection page on the real terminal: its colours, the arrow keys, a
// guest's name, and the way out. The way into the games is in games_e2e_test.
#include "tmux_session.h"

namespace qw::e2e {
namespace {

constexpr Colours kBar{0, 7};
constexpr Colours kMenuItem{11, 0};

const std::string kMainPage = "M A I N   S E L E C T I O N   P A G E";

TEST(SelectE2e, GuestThenQuit) {
  TmuxSession session;

  // The title over the bar of double lines, black on light grey.
  ASSERT_TRUE(
      session.ShowsAt(1, 22, " Quillowick - \"A Touch Typing Tutor\" ", kBar));
  EXPECT_TRUE(session.ShowsAt(1, 1, " ════════════════════", kBar));
  EXPECT_TRUE(session.ShowsAt(1, 59, "═════════════════════ ", kBar));
  EXPECT_TRUE(session.ShowsAt(4, 22, kMainPage, Colours{3, 0}));
  // The bar on the first item, the others in the menu colour.
  ASSERT_TRUE(session.ShowsAt(10, 27, " Start the Course ", kBar));
  EXPECT_TRUE(session.ShowsAt(10, 24, "1", Colours{3, 0}));
  EXPECT_TRUE(session.ShowsAt(12, 27, " Touch Typing Exercises ", kMenuItem));
  EXPECT_TRUE(session.ShowsAt(16, 27, " Quit ", kMenuItem));

  // An arrow key moves the bar.
  session.Press("Down");
  ASSERT_TRUE(session.ShowsAt(12, 27, " Touch Typing Exercises ", kBar));
  EXPECT_TRUE(session.ShowsAt(10, 27, " Start the Course ", kMenuItem));

  // A digit picks its item; Enter opens the student page.
  session.Type("1");
  ASSERT_TRUE(session.ShowsAt(10, 27, " Start the Course ", kBar));
  session.Press("Enter");
  ASSERT_TRUE(session.ShowsAt(1, 24, " S T A R T   T H E   C O U R S E "));
  EXPECT_TRUE(session.ShowsAt(8, 28, " - free - ", Colours{8, 0}));
  EXPECT_TRUE(session.ShowsAt(18, 28, " Guest ", kMenuItem));
  EXPECT_TRUE(session.Shows("No students are enrolled yet"));

  // The guest's name: letters and blanks only, Backspace corrects.
  session.Type("6");
  ASSERT_TRUE(session.ShowsAt(11, 30, "Name: ■■■■■■■■■■■■■■■■■■■■"));
  session.Type("Ann Lee7x");
  ASSERT_TRUE(session.ShowsAt(11, 36, "Ann Leex", Colours{15, 0}));
  EXPECT_TRUE(session.ShowsAt(11, 44, "■", Colours{2, 0}));
  session.Press("BSpace");
  ASSERT_TRUE(session.ShowsAt(11, 36, "Ann Lee■■"));
  session.Press("Enter");
  ASSERT_TRUE(session.ShowsAt(
      10, 20, "One Moment Please... Going to Course Introduction"));
  ASSERT_TRUE(session.ShowsAt(5, 1, "Welcome, Ann Lee."));

  // Esc at the introduction's prompt goes back to the selection page.
  ASSERT_TRUE(
      session.Answer(25, 26, "Press SPACEBAR to continue...", "Escape"));
  ASSERT_TRUE(session.ShowsAt(
      10, 20, "One Moment Please... Returning to Selection Page"));
  ASSERT_TRUE(session.ShowsAt(4, 22, kMainPage));

  // Esc moves the bar to " Quit "; Enter ends the run.
  ASSERT_TRUE(session.ShowsAt(10, 27, " Start the Course ", kBar));
  session.Press("Escape");
  ASSERT_TRUE(session.ShowsAt(16, 27, " Quit ", kBar));
  session.Press("Enter");
  EXPECT_TRUE(session.Ended(0));
  EXPECT_TRUE(session.Files().empty());
}

// Ctrl-C ends the run as an interrupt, with the terminal put back.
TEST(SelectE2e, InterruptRestoresTheTerminal) {
  TmuxSession session;
  ASSERT_TRUE(session.ShowsAt(10, 27, " Start the Course ", kBar));
  session.Press("C-c");
  EXPECT_TRUE(session.Ended(130));
}

}  // namespace
}  // namespace qw::e2e
