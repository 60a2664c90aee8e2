// The kernel's prompt in a program's form: what Esc does there is the
// course's own (back to the unit's menu, or a hand-over). The kit's pieces
// under it are tested in tests/kit.

#include <string>

#include "typing/kernel_test.h"

namespace qw::typing {
namespace {

using headless::ScriptEnded;

// A form of each kind of Esc.
const SpacebarForm kBackToMenu{};
const SpacebarForm kFlushFirst{.order = SpacebarForm::Order::kFlushPausePrompt};
const SpacebarForm kHandsOver{
    .esc = SpacebarForm::Esc::kHandOver,
    .esc_hand_over = {10, 20, "One Moment Please.... Returning to Course Menu",
                      "SYLLABUS.OVL"}};
const SpacebarForm kContinues{.esc = SpacebarForm::Esc::kContinues};

TEST_F(KernelTest, PromptEscFollowsTheForm) {
  box.Type("\x1b");
  variant.spacebar = kBackToMenu;
  EXPECT_THROW(course.PressSpacebar(), BackToMenu);

  box.Type("\x1b");
  variant.spacebar = kContinues;
  box.machine.screen.SetColour(7, 0);
  course.PressSpacebar();
  EXPECT_EQ(box.Row(25), std::string(80, ' '));

  box.Type("\x1b");
  variant.spacebar = kHandsOver;
  try {
    course.PressSpacebar();
    ADD_FAILURE() << "Esc returned";
  } catch (const ProgramStart& start) {
    EXPECT_EQ(start.name, "SYLLABUS.OVL");
  }
  EXPECT_EQ(box.TextAt(10, 20, 46),
            "One Moment Please.... Returning to Course Menu");
}

TEST_F(KernelTest, EscDuringThePauseGoesBackToTheMenu) {
  variant.spacebar = kFlushFirst;
  box.TypeAt(0.5, "\x1b");
  EXPECT_THROW(course.PressSpacebar(), BackToMenu);
}

TEST_F(KernelTest, AnyOtherKeyAtThePromptGoesOn) {
  variant.spacebar = kBackToMenu;
  box.Type(" ");
  course.PressSpacebar();
  EXPECT_THROW(course.PressSpacebar(), ScriptEnded);
}

}  // namespace
}  // namespace qw::typing
