// The games on the real terminal: from the selection page into the game
// menu, a registered player's test entering TOP10 on disk, back to the game
// menu, and Esc there ending the run with the terminal restored.
#include <string>
#include <vector>

#include "tmux_session.h"
#include "typing_steps.h"

namespace qw::e2e {
namespace {

constexpr Colours kBar{0, 7};
const std::string kGamePrompt =
    " Press the number of your choice (or Esc to quit to DOS) ";
const std::string kMenuPrompt = " Press Corresponding Letter or Number ";

TEST(GamesE2e, ARegisteredPlayersTestEntersTopTenAndTheGameMenuReturns) {
  TmuxSession session;
  ASSERT_TRUE(session.ShowsAt(10, 27, " Start the Course ", kBar));
  session.Press("Down");
  ASSERT_TRUE(session.ShowsAt(12, 27, " Touch Typing Exercises ", kBar));
  session.Press("Enter");
  ASSERT_TRUE(session.ShowsAt(
      10, 20, "One Moment Please... Going to Touch Typing Exercises"));

  // The game menu: its picture, the title and the items over it.
  ASSERT_TRUE(session.ShowsAt(1, 68, "Quillowick", Colours{5, 0}));
  ASSERT_TRUE(session.ShowsAt(23, 15, kGamePrompt, kBar));
  EXPECT_TRUE(session.ShowsAt(10, 35, "Timed Typing Tests"));
  EXPECT_TRUE(session.ShowsAt(10, 30, " 1 ", kBar));
  session.Type("1");

  ASSERT_TRUE(session.ShowsAt(25, 20, kMenuPrompt, Colours{6, 0}));
  EXPECT_TRUE(
      session.ShowsAt(1, 23, "  T O U C H   T Y P I N G   T E S T S  ", kBar));
  session.Type("r");
  ASSERT_TRUE(session.ShowsAt(1, 28, " R E G I S T R A T I O N ", kBar));
  session.Type("Ace");
  ASSERT_TRUE(session.ShowsAt(9, 30, "Ace", Colours{14, 0}));
  EXPECT_TRUE(session.ShowsAt(9, 33, "■", Colours{6, 0}));
  session.Press("Enter");
  ASSERT_TRUE(session.ShowsAt(6, 18, "Ace"));
  ASSERT_TRUE(session.ShowsAt(25, 20, kMenuPrompt));
  session.Type("2");
  ASSERT_TRUE(session.ShowsAt(5, 1, "REGISTERED NAME: Ace"));
  ASSERT_TRUE(TypeFaultlessTest(session));
  ASSERT_TRUE(session.ShowsAt(1, 30, " TEST RESULTS ", kBar));
  ASSERT_TRUE(session.ShowsAt(15, 25, "■  ERRORS:  0 ", Colours{6, 0}));
  // Each label after the small square and a blank.
  EXPECT_TRUE(session.ShowsAt(7, 25, "■  TIME:  ", Colours{6, 0}));
  EXPECT_TRUE(session.ShowsAt(9, 25, "■  WORDS TYPED: ", Colours{6, 0}));
  EXPECT_TRUE(session.ShowsAt(11, 25, "■  WORDS-PER-MINUTE: ", Colours{6, 0}));
  EXPECT_TRUE(session.ShowsAt(17, 25, "■  CORRECTED WPM: ", Colours{6, 0}));
  ASSERT_TRUE(session.ShowsAt(20, 25, "* Top 10 list has been adjusted *"));
  ASSERT_TRUE(session.Answer(24, 8, "Press ENTER to repeat this test...", "m"));

  // End saves the lists and starts the game menu again.
  ASSERT_TRUE(session.ShowsAt(25, 20, kMenuPrompt));
  session.Type("e");
  ASSERT_TRUE(session.ShowsAt(23, 15, kGamePrompt, kBar));
  const std::string file = session.ReadFile("TOP10");
  std::vector<std::string> file_lines;
  for (std::size_t start = 0; start < file.size();) {
    const std::size_t end = file.find("\r\n", start);
    ASSERT_NE(end, std::string::npos) << file;
    file_lines.push_back(file.substr(start, end - start));
    start = end + 2;
  }
  ASSERT_EQ(file_lines.size(), 30u) << file;
  EXPECT_EQ(file_lines[10].rfind("Ace, ", 0), 0u) << file;
  EXPECT_EQ(file_lines[0], ", 0 ");

  session.Press("Escape");
  EXPECT_TRUE(session.Ended(0));
}

TEST(GamesE2e, AFunctionKeyBeyondF10AndAltKeysBeepOnTheGameMenu) {
  TmuxSession session({"arcadia"});
  ASSERT_TRUE(session.ShowsAt(23, 15, kGamePrompt, kBar));
  EXPECT_FALSE(session.HasRung());
  // F12 reaches the program as an extended key, and the menu refuses it.
  session.Press("F12");
  EXPECT_TRUE(session.Rings());
  EXPECT_TRUE(session.ShowsAt(23, 15, kGamePrompt, kBar));
  // So are Alt-N and Alt-M, whose scan codes are the codes of "1" and "2",
  // and Alt-, (ESC and a comma at once), which is no Esc: the menu stays
  // and "3" still chooses.
  session.Press("M-n");
  session.Press("M-m");
  session.Press("M-,");
  session.Type("3");
  EXPECT_TRUE(
      session.ShowsAt(18, 18, "Do you want to see the instructions? (Y or N)"));
}

TEST(GamesE2e, TheMazeChaseStartsAndItsMenuLeadsBackToTheGameMenu) {
  TmuxSession session({"arcadia"});
  ASSERT_TRUE(session.ShowsAt(23, 15, kGamePrompt, kBar));
  session.Type("3");
  ASSERT_TRUE(
      session.ShowsAt(18, 18, "Do you want to see the instructions? (Y or N)"));
  session.Press("Escape");
  ASSERT_TRUE(session.ShowsAt(10, 24, "[1]   Play the game"));
  session.Type("3");
  ASSERT_TRUE(session.ShowsAt(23, 15, kGamePrompt, kBar));
  // Esc leaves at once, with no question.
  session.Press("Escape");
  EXPECT_TRUE(session.Ended(0));
  EXPECT_TRUE(session.Files().empty());
}

}  // namespace
}  // namespace qw::e2e
