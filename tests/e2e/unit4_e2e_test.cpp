// Unit 4 on the real terminal: a guest reads the pages, corrects a mistake
// in the first untimed exercise and types the first timed exercise without
// a fault; its results show the words that every correct key makes.
#include <string>
#include <vector>

#include "tmux_session.h"
#include "typing_steps.h"

namespace qw::e2e {
namespace {

constexpr Colours kBar{0, 7};
const std::string kPrompt = "Press SPACEBAR to continue...";
constexpr int kPromptColumn = 25;

::testing::AssertionResult Spacebar(const TmuxSession& session) {
  return session.Answer(25, kPromptColumn, kPrompt, "Space");
}

TEST(Unit4E2e, FirstTimedExerciseTypedFaultlessly) {
  // A course program started by name runs for a guest.
  TmuxSession session({"unit4"});

  ASSERT_TRUE(session.ShowsAt(1, 22, " UNIT 4:  MULTIPLE TEXT LINES ", kBar));
  ASSERT_TRUE(Spacebar(session));
  ASSERT_TRUE(session.ShowsAt(1, 1, "Unit 4:  Multiple Text Lines"));
  ASSERT_TRUE(Spacebar(session));
  ASSERT_TRUE(Spacebar(session));
  ASSERT_TRUE(session.ShowsAt(5, 1, "The CORRECTION key:"));
  ASSERT_TRUE(Spacebar(session));
  ASSERT_TRUE(session.ShowsAt(
      23, 15, "Now press the back arrow [◄─] key to continue..."));
  session.Press("BSpace");
  ASSERT_TRUE(session.ShowsAt(5, 1, "The ENTER key:"));
  ASSERT_TRUE(Spacebar(session));
  ASSERT_TRUE(session.ShowsAt(10, 10, "This is line one of the text, and"));
  ASSERT_TRUE(Spacebar(session));

  // The first untimed exercise: a wrong key stands in reverse video until
  // Backspace erases it.
  ASSERT_TRUE(session.ShowsAt(13, 20, "You can do it", kBar));
  session.Type("You");
  ASSERT_TRUE(session.ShowsAt(14, 20, "You"));
  session.Type("x");
  ASSERT_TRUE(session.ShowsAt(14, 23, "x", kBar));
  session.Press("BSpace");
  ASSERT_TRUE(session.Leaves(14, 23, "x"));
  ASSERT_TRUE(TypeLine(session, 14, 23, " can do it"));
  ASSERT_TRUE(TypeLine(session, 17, 20, "if you try."));
  ASSERT_TRUE(session.ShowsAt(20, 1, "Very good, Guest.  The remaining"));
  session.Type("n");

  ASSERT_TRUE(session.ShowsAt(5, 1, "Proficiency:"));
  ASSERT_TRUE(Spacebar(session));
  ASSERT_TRUE(Spacebar(session));
  ASSERT_TRUE(session.ShowsAt(5, 1, "Proficiency (continued):"));
  ASSERT_TRUE(Spacebar(session));
  ASSERT_TRUE(session.ShowsAt(5, 1, "Practice exercises:"));
  ASSERT_TRUE(Spacebar(session));
  ASSERT_TRUE(session.ShowsAt(16, 1, "And now for exercise 1..."));
  ASSERT_TRUE(Spacebar(session));

  ASSERT_TRUE(session.ShowsAt(1, 1, "Exercise 1 of 5:"));
  ASSERT_TRUE(session.Answer(4, 10, "Press SPACEBAR to begin...", "Space"));
  const std::vector<std::string> lines = {
      "Just one year ago today you opened an account with us,",
      "so this is a good time to express our thanks for your",
      "friendship and business."};
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const int row = 3 * static_cast<int>(k + 1) + 5;
    ASSERT_TRUE(session.ShowsAt(row - 1, 10, lines[k], kBar));
    ASSERT_TRUE(TypeLine(session, row, 10, lines[k])) << lines[k];
  }

  // 131 characters and 3 Enters: 134 keys make 26.8 words.
  ASSERT_TRUE(session.ShowsAt(1, 22, "  EXERCISE 1 - TEST RESULTS  ", kBar));
  EXPECT_TRUE(session.ShowsAt(9, 25, "■ WORDS TYPED:  26.8 "));
  EXPECT_TRUE(session.ShowsAt(15, 25, "■ ERRORS:  0 "));
  EXPECT_TRUE(session.ShowsAt(7, 25, "■ TIME: "));
  EXPECT_TRUE(session.ShowsAt(
      23, 10,
      "Press ENTER to try another exercise... or [Esc] for other options"));

  // Out through the options page and the closing note to the course menu.
  session.Press("Escape");
  ASSERT_TRUE(session.ShowsAt(1, 25, " UNIT 4 - OPTIONS ", kBar));
  session.Type("3");
  ASSERT_TRUE(session.ShowsAt(
      12, 20, " [3] Quit Unit 4 (Return to Course Menu) ", kBar));
  session.Press("Enter");
  ASSERT_TRUE(session.ShowsAt(5, 37, " N O T E ", kBar));
  session.Press("Space");
  ASSERT_TRUE(session.ShowsAt(
      10, 20, "One Moment Please.... Returning to Course Menu"));
  ASSERT_TRUE(session.ShowsAt(19, 38, "will not be saved)"));
  session.Press("Escape");
  ASSERT_TRUE(session.ShowsAt(18, 22, " Quit Course ", kBar));
  session.Press("Enter");
  ASSERT_TRUE(session.Answer(20, 28, "Please press any key....", "Space"));
  EXPECT_TRUE(session.Ended(0));
  EXPECT_TRUE(session.Files().empty());
}

}  // namespace
}  // namespace qw::e2e
