// What the kernel keeps of the kit's pieces: the prompt in the program's
// form, where Esc goes back to the unit's menu or hands over, and the menu
// over the program's items, whose choice is kept. The pieces themselves are
// tested in tests/kit.

#include <string>

#include "typing/kernel_test.h"

namespace qw::typing {
namespace {

using headless::ScriptEnded;

// A form of each kind of Esc.
const kit::SpacebarForm kBackToMenu{};
const kit::SpacebarForm kFlushFirst{
    .order = kit::SpacebarForm::Order::kFlushPausePrompt};
const kit::SpacebarForm kHandsOver{
    .esc = kit::SpacebarForm::Esc::kHandOver,
    .esc_hand_over = {10, 20, "One Moment Please.... Returning to Course Menu",
                      "SYLLABUS.OVL"}};
const kit::SpacebarForm kContinues{.esc = kit::SpacebarForm::Esc::kContinues};

TEST_F(KernelTest, PromptEscFollowsTheForm) {
  box.Type("\x1b");
  variant.spacebar = kBackToMenu;
  EXPECT_THROW(course.PressSpacebar(), kit::BackToMenu);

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
  EXPECT_THROW(course.PressSpacebar(), kit::BackToMenu);
}

TEST_F(KernelTest, AnyOtherKeyAtThePromptGoesOn) {
  variant.spacebar = kBackToMenu;
  box.Type(" ");
  course.PressSpacebar();
  EXPECT_THROW(course.PressSpacebar(), ScriptEnded);
}

// The menu in the program's form over MenuItems, from MenuChoice.
TEST_F(KernelTest, MenuTakesTheProgramsFormAndKeepsTheChoice) {
  struct Case {
    kit::MenuForm form;
    int chosen;  // after "2" and Enter, from item 3
  };
  for (const Case& menu : {Case{{}, 2}, Case{{.digit_keys = false}, 4}}) {
    variant.menu = menu.form;
    course.MenuItems = {" One ", " Two ", " Three ", " Four ", " Five "};
    course.MenuChoice = 3;
    box.Type("2\r");
    course.HighlightMenu(6, 30, 5);
    EXPECT_EQ(course.MenuChoice, menu.chosen);
    EXPECT_EQ(box.TextAt(4 + 2 * menu.chosen, 30,
                         static_cast<int>(course.MenuItem(menu.chosen).size())),
              course.MenuItem(menu.chosen));
    EXPECT_EQ(box.ColourAt(4 + 2 * menu.chosen, 30), "0 on 7");
  }
}

}  // namespace
}  // namespace qw::typing
