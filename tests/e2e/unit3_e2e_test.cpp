// Unit 3 on the real terminal: a guest types a drill of the practice sets,
// tries the special characters and leaves the practice sets, and the Unit 3
// menu marks both lessons.
#include <string>

#include "tmux_session.h"

namespace qw::e2e {
namespace {

constexpr Colours kBar{0, 7};
constexpr Colours kYellow{14, 0};
const std::string kPrompt = "Press SPACEBAR to continue...";

TEST(Unit3E2e, GuestPracticesAndTriesTheSpecialCharacters) {
  // A course program started by name runs for a guest.
  TmuxSession session({"unit3"});

  ASSERT_TRUE(
      session.ShowsAt(1, 21, " UNIT 3: Numbers and Special Characters ", kBar));
  ASSERT_TRUE(session.ShowsAt(4, 32, " Left Hand Numbers ", kBar));

  // Lesson 5: the third set's first string of numbers, typed with one
  // wrong key, then back to the set menu and out.
  session.Type("5");
  ASSERT_TRUE(session.ShowsAt(12, 32, " Practice Exercises ", kBar));
  session.Press("Enter");
  ASSERT_TRUE(
      session.ShowsAt(9, 15, "What set of exercises do you wish to practice?"));
  session.Type("3");
  ASSERT_TRUE(
      session.ShowsAt(16, 20, " [3] All Numbers (Pipe Organ Method) ", kBar));
  session.Press("Enter");
  ASSERT_TRUE(session.ShowsAt(5, 1, "  EXERCISE 1 OF 3:   ", kBar));
  const std::string numbers = "135 798 0967 4231 27465 38 1097382";
  const int column = 40 - static_cast<int>(numbers.size()) / 2;
  ASSERT_TRUE(session.ShowsAt(15, column, numbers, kYellow));
  session.Type("13x5 798 ");
  ASSERT_TRUE(session.ShowsAt(16, column, "135 798 "));
  for (std::size_t typed = 8; typed < numbers.size(); typed += 8) {
    session.Type(numbers.substr(typed, 8));
    ASSERT_TRUE(session.ShowsAt(16, column, numbers.substr(0, typed + 8)));
  }
  ASSERT_TRUE(session.ShowsAt(
      19, 1, "You made 1 error... Do you want to try again? (Y or N)"));
  session.Type("n");
  ASSERT_TRUE(session.ShowsAt(5, 1, "  EXERCISE 2 OF 3:   ", kBar));
  session.Press("Escape");
  ASSERT_TRUE(session.ShowsAt(19, 1, "Do you want to start over? (Y or N)"));
  session.Type("n");
  ASSERT_TRUE(session.ShowsAt(5, 1, "  EXERCISE 3 OF 3:   ", kBar));
  session.Press("Escape");
  ASSERT_TRUE(session.ShowsAt(19, 1, "Do you want to start over? (Y or N)"));
  session.Type("n");
  ASSERT_TRUE(session.ShowsAt(5, 1, "Lesson 5:  Practice Exercises"));
  session.Type("4");
  ASSERT_TRUE(session.ShowsAt(18, 20, " [4] Return to Unit 3 Menu ", kBar));
  session.Press("Enter");

  // Back at the menu: Lesson 5 is marked, and Lesson 1 is next.
  ASSERT_TRUE(
      session.ShowsAt(1, 21, " UNIT 3: Numbers and Special Characters ", kBar));
  EXPECT_TRUE(session.ShowsAt(12, 24, "☻", Colours{4, 0}));
  ASSERT_TRUE(session.ShowsAt(4, 32, " Left Hand Numbers ", kBar));

  // Lesson 4: a line of special characters at the "»» " prompt.
  session.Type("4");
  ASSERT_TRUE(session.ShowsAt(10, 32, " Special Characters ", kBar));
  session.Press("Enter");
  ASSERT_TRUE(session.ShowsAt(1, 23, " LESSON 4 - SPECIAL CHARACTERS ", kBar));
  ASSERT_TRUE(session.Answer(25, 25, kPrompt, "Space"));
  ASSERT_TRUE(session.ShowsAt(1, 1, "Lesson 4:  Special Characters"));
  ASSERT_TRUE(session.Answer(25, 25, kPrompt, "Space"));
  ASSERT_TRUE(session.ShowsAt(18, 1, "»» "));
  session.Type("#$%&*()");
  ASSERT_TRUE(session.ShowsAt(18, 1, "»» #$%&*()"));
  session.Press("Enter");
  ASSERT_TRUE(
      session.ShowsAt(1, 21, " UNIT 3: Numbers and Special Characters ", kBar));
  EXPECT_TRUE(session.ShowsAt(10, 24, "☻", Colours{4, 0}));

  // Out to the course menu, and out of the course.
  session.Press("Escape");
  ASSERT_TRUE(session.ShowsAt(14, 32, " Return To Course Menu ", kBar));
  session.Press("Enter");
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
