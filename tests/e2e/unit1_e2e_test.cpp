// Unit 1, Lesson 1 on the real terminal: a guest goes from the course menu
// through the guided placement of the fingers, with the keys flashing on the
// keyboard picture, and comes back to the begun mark beside Unit 1.
#include <string>
#include <utility>

#include "tmux_session.h"

namespace qw::e2e {
namespace {

constexpr Colours kBar{0, 7};
const std::string kPrompt = "Press SPACEBAR to continue...";
constexpr int kPromptColumn = 25;

// Rows 2 to 15 hold the keyboard picture.
constexpr int kKeyboardTop = 2;
constexpr int kKeyboardBottom = 15;

// Where the legend stands alone, a blank on either side, on the keyboard
// picture; (0, 0) unless it stands there exactly once.
std::pair<int, int> LegendPlace(const PaneImage& pane,
                                const std::string& legend) {
  std::pair<int, int> place{0, 0};
  int found = 0;
  for (int row = kKeyboardTop; row <= kKeyboardBottom; ++row) {
    for (int column = 2; column < 80; ++column) {
      if (pane.Text(row, column - 1, 3) == " " + legend + " ") {
        place = {row, column};
        ++found;
      }
    }
  }
  return found == 1 ? place : std::pair<int, int>{0, 0};
}

// The legend flashes (or not) in `colours` on the keyboard picture.
::testing::AssertionResult LegendIn(const TmuxSession& session,
                                    const std::string& legend,
                                    const Colours& colours) {
  const PaneImage pane = session.Capture();
  const auto [row, column] = LegendPlace(pane, legend);
  if (row == 0) {
    return ::testing::AssertionFailure()
           << "legend " << legend << " not once on the keyboard:\n"
           << pane.Dump();
  }
  return session.ShowsAt(row, column, legend, colours);
}

// One guided press: the instruction, the key flashing white, a wrong key
// named and refused, then the right key.
struct GuidedStep {
  const char* key;
  const char* legend;
  const char* instruction;
};
constexpr GuidedStep kGuidedSteps[] = {
    {"j", "J", "Put it over the letter J"},
    {"k", "K", "Now put your MIDDLE finger on K, and press it."},
    {"l", "L", "OK... now your RING finger on L, and press it."},
    {";", ";", "And your LITTLE finger on ; (semi-colon) and press."},
    {"f", "F", "Place the INDEX finger of your LEFT hand on the F key"},
    {"d", "D", "Place your MIDDLE finger on D and press."},
    {"s", "S", "Place your RING finger on S and press."},
    {"a", "A", "Place your LITTLE finger on A and press."},
};

constexpr Colours kFlashingWhite{15, 0, true};
constexpr Colours kFlashingGrey{7, 0, true};
constexpr Colours kPlainLegend{7, 0};

TEST(Unit1E2e, GuestWorksThroughLesson1) {
  // A course program started by name runs for a guest.
  TmuxSession session({"SYLLABUS"});

  ASSERT_TRUE(session.ShowsAt(8, 22, " Unit 1: Home Row Position ", kBar));
  EXPECT_TRUE(session.ShowsAt(19, 38, "will not be saved)"));
  session.Press("Enter");
  ASSERT_TRUE(session.ShowsAt(15, 21, "Going to  Unit 1: Home Row Position "));
  ASSERT_TRUE(session.ShowsAt(1, 27, " UNIT 1: Home Row Position ", kBar));
  ASSERT_TRUE(session.ShowsAt(4, 32, " Home Position ", kBar));
  session.Press("Enter");

  ASSERT_TRUE(session.ShowsAt(1, 24, " Lesson 1: Home Position ", kBar));
  ASSERT_TRUE(session.Shows("Let's take a look at the home row keys...."));
  ASSERT_TRUE(session.Answer(25, kPromptColumn, kPrompt, "Space"));

  // The home row flashes in grey; the rest of the keyboard is still.
  ASSERT_TRUE(session.ShowsAt(1, 23, "K E Y B O A R D   L A Y O U T"));
  ASSERT_TRUE(session.Shows("The home row keys are flashing"));
  for (const char* legend : {"A", "S", "D", "F", "G", "H", "J", "K", "L"}) {
    EXPECT_TRUE(LegendIn(session, legend, kFlashingGrey)) << legend;
  }
  EXPECT_TRUE(LegendIn(session, "Q", Colours{7, 0}));
  ASSERT_TRUE(session.Answer(25, kPromptColumn, kPrompt, "Space"));
  ASSERT_TRUE(session.ShowsAt(1, 1, "Home Row (continued):"));
  ASSERT_TRUE(session.Shows("Now you will see how to position your fingers"));
  ASSERT_TRUE(session.Answer(25, kPromptColumn, kPrompt, "Space"));

  // The guided presses: a wrong key is named and does not move the lesson
  // on; the right one stops its legend flashing.
  const GuidedStep* previous = nullptr;
  for (const GuidedStep& step : kGuidedSteps) {
    ASSERT_TRUE(session.Shows(step.instruction)) << step.key;
    ASSERT_TRUE(LegendIn(session, step.legend, kFlashingWhite)) << step.key;
    if (previous != nullptr) {
      EXPECT_TRUE(LegendIn(session, previous->legend, kPlainLegend))
          << previous->key;
    }
    session.Type("x");
    ASSERT_TRUE(session.ShowsAt(24, 25, "You pressed x")) << step.key;
    EXPECT_TRUE(session.Shows(step.instruction)) << step.key;
    session.Type(step.key);
    ASSERT_TRUE(session.Leaves(24, 25, "You pressed x")) << step.key;
    previous = &step;
  }
  // Then the eight home keys stand out in black on light grey.
  ASSERT_TRUE(session.Shows(
      "OK Guest, you should now have four fingers of each hand on the home "
      "keys."));
  for (const GuidedStep& step : kGuidedSteps) {
    EXPECT_TRUE(LegendIn(session, step.legend, kBar)) << step.key;
  }
  EXPECT_TRUE(session.Shows("press the SPACEBAR. (Do it now)"));
  session.Press("Space");

  // Playing the home keys as long as the student likes; Enter ends it.
  ASSERT_TRUE(session.Shows("Press the keys as much as you want."));
  session.Type("asdf;lkj ");
  session.Press("Enter");
  ASSERT_TRUE(session.Shows("This completes the lesson on home row position."));
  ASSERT_TRUE(session.Answer(25, kPromptColumn, kPrompt, "Space"));

  // The Unit 1 menu marks Lesson 1 done and offers Lesson 2.
  ASSERT_TRUE(session.ShowsAt(1, 27, " UNIT 1: Home Row Position "));
  EXPECT_TRUE(session.ShowsAt(4, 24, "☻", Colours{4, 0}));
  ASSERT_TRUE(session.ShowsAt(6, 32, " Left Hand Home Keys ", kBar));
  session.Press("Escape");
  ASSERT_TRUE(session.ShowsAt(14, 32, " Return To Course Menu ", kBar));
  session.Press("Enter");
  ASSERT_TRUE(
      session.ShowsAt(10, 20, "One Moment Please... Returning to Course Menu"));

  // The course menu: Unit 1 begun, and still the next to take.
  ASSERT_TRUE(session.ShowsAt(8, 22, " Unit 1: Home Row Position ", kBar));
  EXPECT_TRUE(session.ShowsAt(8, 18, "░", Colours{4, 0}));
  EXPECT_TRUE(session.ShowsAt(10, 18, " "));
  session.Press("Escape");
  ASSERT_TRUE(session.ShowsAt(18, 22, " Quit Course ", kBar));
  session.Press("Enter");
  ASSERT_TRUE(
      session.ShowsAt(5, 20, "Bye, bye, Guest.  Thanks for being our guest."));
  ASSERT_TRUE(session.Answer(20, 28, "Please press any key....", "Space"));
  EXPECT_TRUE(session.Ended(0));
  // A guest's lesson is never saved.
  EXPECT_TRUE(session.Files().empty());
}

}  // namespace
}  // namespace qw::e2e
