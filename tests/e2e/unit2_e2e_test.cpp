// Unit 2, Lesson 1 on the real terminal: a guest opens Unit 2, reads the
// pages with the right hand's upper row keys marked on the keyboard picture,
// types every drill, earns the lesson with two errors on the final drill and
// sees its mark on the Unit 2 menu.
#include <algorithm>
#include <string>

#include "tmux_session.h"

namespace qw::e2e {
namespace {

constexpr Colours kBar{0, 7};
const std::string kPrompt = "Press SPACEBAR to continue...";
constexpr int kPromptColumn = 26;

struct Drill {
  const char* text;
  int row;
};
constexpr Drill kDrills[] = {
    {"juju hyhy jhju jyju yuhj jhuy jhyu", 16},
    {"kiki jili ihil iuio ykil", 14},
    {"lolo kolo jojo ohio youi ohoj", 10},
    {";p;p lpkp popi jpkp pjp; ypup iphp", 10},
};
constexpr Drill kFinal{
    "you paid load go hop gold all is old sold laid fill hulk jog fad play "
    "dish;",
    10};

int DrillColumn(const std::string& text) {
  return 40 - static_cast<int>(text.size()) / 2;
}

// Types the drill a few keys at a time, each part echoed before the next
// goes in, so that no key waits long in the type-ahead buffer.
::testing::AssertionResult TypeDrill(const TmuxSession& session,
                                     const Drill& drill) {
  const std::string text = drill.text;
  if (auto shown =
          session.ShowsAt(drill.row, DrillColumn(text), text, Colours{14, 0});
      !shown) {
    return shown;
  }
  for (std::size_t done = 0; done < text.size(); done += 8) {
    session.Type(text.substr(done, 8));
    const std::size_t typed = std::min(text.size(), done + 8);
    if (auto echoed = session.ShowsAt(drill.row + 1, DrillColumn(text),
                                      text.substr(0, typed));
        !echoed) {
      return echoed;
    }
  }
  return ::testing::AssertionSuccess();
}

TEST(Unit2E2e, GuestEarnsLesson1WithTwoErrorsOnTheFinalDrill) {
  // A course program started by name runs for a guest.
  TmuxSession session({"unit2"});

  ASSERT_TRUE(session.ShowsAt(1, 27, " UNIT 2: Upper and Lower Rows ", kBar));
  ASSERT_TRUE(session.ShowsAt(4, 32, " Right Hand Upper Row ", kBar));
  session.Press("Enter");

  ASSERT_TRUE(
      session.ShowsAt(1, 22, " LESSON 1 - RIGHT HAND UPPER ROW ", kBar));
  ASSERT_TRUE(session.Answer(25, kPromptColumn, kPrompt, "Space"));
  ASSERT_TRUE(session.Shows("In lesson 1, we begin with the right hand keys"));
  ASSERT_TRUE(session.Answer(25, kPromptColumn, kPrompt, "Space"));

  // The keyboard picture with Y, U, I, O and P in black on light grey.
  ASSERT_TRUE(session.ShowsAt(1, 23, "K E Y B O A R D   L A Y O U T"));
  ASSERT_TRUE(session.ShowsAt(
      18, 1, "The right hand upper row keys are highlighted above."));
  const PaneImage keyboard = session.Capture();
  int marked = 0;
  for (int column = 2; column < 80; ++column) {
    for (const char* legend : {" Y ", " U ", " I ", " O ", " P "}) {
      if (keyboard.HasColours(7, column, legend, kBar)) {
        ++marked;
      }
    }
  }
  EXPECT_EQ(marked, 5) << keyboard.Dump();
  ASSERT_TRUE(session.Answer(25, kPromptColumn, kPrompt, "Space"));

  // The first page stops for the prompt before its second paragraph.
  ASSERT_TRUE(session.ShowsAt(1, 25, "Lesson 1: Upper Row - Right Hand"));
  ASSERT_TRUE(session.Answer(25, kPromptColumn, kPrompt, "Space"));
  ASSERT_TRUE(TypeDrill(session, kDrills[0]));
  ASSERT_TRUE(session.ShowsAt(20, 1, "         * * *  No errors  * * *"));
  session.Type("n");
  ASSERT_TRUE(session.Answer(25, kPromptColumn, kPrompt, "Space"));
  for (int i = 1; i < 4; ++i) {
    ASSERT_TRUE(TypeDrill(session, kDrills[i])) << i;
    ASSERT_TRUE(
        session.Shows("Do you want to do the exercise again? (Y or N)"));
    session.Type("n");
  }

  // Two wrong keys on the final drill still earn the lesson.
  ASSERT_TRUE(session.Shows("to receive credit for Lesson 1."));
  session.Type("##");
  ASSERT_TRUE(TypeDrill(session, kFinal));
  ASSERT_TRUE(session.ShowsAt(
      14, 1, "You made 2 errors... Do you want to try again? (Y or N)"));
  session.Type("n");

  ASSERT_TRUE(session.ShowsAt(1, 27, " UNIT 2: Upper and Lower Rows ", kBar));
  EXPECT_TRUE(session.ShowsAt(4, 24, "☻", Colours{4, 0}));
  ASSERT_TRUE(session.ShowsAt(6, 32, " Left Hand Upper Row ", kBar));
  session.Press("Escape");
  ASSERT_TRUE(session.ShowsAt(16, 32, " Return To Course Menu ", kBar));
  session.Press("Enter");
  ASSERT_TRUE(
      session.ShowsAt(10, 20, "One Moment Please... Returning to Course Menu"));

  // The course menu: Unit 1 still the next to take, Unit 2 begun.
  ASSERT_TRUE(session.ShowsAt(8, 22, " Unit 1: Home Row Position ", kBar));
  EXPECT_TRUE(session.ShowsAt(10, 18, "░", Colours{4, 0}));
  session.Press("Escape");
  ASSERT_TRUE(session.ShowsAt(18, 22, " Quit Course ", kBar));
  session.Press("Enter");
  ASSERT_TRUE(session.Answer(20, 28, "Please press any key....", "Space"));
  EXPECT_TRUE(session.Ended(0));
  // A guest's lesson is never saved.
  EXPECT_TRUE(session.Files().empty());
}

}  // namespace
}  // namespace qw::e2e
