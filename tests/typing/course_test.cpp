#include <string>
#include <vector>

#include "kit/boxes.h"
#include "kit/keyboard_picture.h"
#include "kit/keys.h"
#include "kit/prompts.h"
#include "support/case_names.h"
#include "typing/kernel_test.h"

namespace qw::typing {
namespace {

using qw::testing::CaseName;
using qw::testing::PrintTo;

using headless::ScriptEnded;

// Keyboard and timing helpers

TEST_F(KernelTest, ErrorBeepIsTwoTonesAndRingsTheBellOnlyWhenSilent) {
  for (const bool audible : {true, false}) {
    SCOPED_TRACE(audible ? "audible" : "silent");
    box.machine.speaker.ClearTimeline();
    box.backend.bells = 0;
    box.backend.audible = audible;
    const double start = Now();
    kit::ErrorBeep(box.machine);
    ASSERT_EQ(box.tones().size(), 2u);
    EXPECT_DOUBLE_EQ(box.tones()[0].start, start);
    EXPECT_EQ(box.tones()[0].hertz, 300);
    EXPECT_EQ(box.tones()[0].ticks, 3);
    EXPECT_DOUBLE_EQ(box.tones()[1].start, start + 3 / kTicksPerSecond);
    EXPECT_EQ(box.tones()[1].hertz, 100);
    EXPECT_EQ(box.tones()[1].ticks, 2);
    EXPECT_DOUBLE_EQ(Now(), start + 5 / kTicksPerSecond);
    EXPECT_EQ(box.backend.bells, audible ? 0 : 1);
  }
}

TEST_F(KernelTest, PauseKeepsKeysTypedMeanwhileAndFlushDiscardsThem) {
  box.TypeAt(0.5, "k");
  kit::Pause(box.machine, 1.5);
  EXPECT_DOUBLE_EQ(Now(), 1.5);
  EXPECT_TRUE(box.machine.keyboard.KeyWaiting());
  kit::FlushKeyboard(box.machine);
  EXPECT_FALSE(box.machine.keyboard.KeyWaiting());
}

TEST_F(KernelTest, ReleaseCapsLockOnlyEverSwitchesItOff) {
  SetCapsLock(false);
  kit::ReleaseCapsLock(box.machine);
  EXPECT_FALSE(CapsLock());
  EXPECT_FALSE(kit::CapsLockOn(box.machine));
  SetCapsLock(true);
  EXPECT_TRUE(kit::CapsLockOn(box.machine));
  kit::ReleaseCapsLock(box.machine);
  EXPECT_FALSE(CapsLock());
}

// Boxes

struct BoxCase {
  const char* name;
  bool double_lines;
  int top, left, bottom, right;
  std::vector<std::string> rows;  // from (top, left - 1) to (bottom, right + 1)
};

class BoxTest : public KernelTest,
                public ::testing::WithParamInterface<BoxCase> {};

TEST_P(BoxTest, FrameInTheCurrentColourWithTheInsideKept) {
  const BoxCase& box_case = GetParam();
  // The inside and the surroundings are filled first; only the frame changes.
  box.machine.screen.SetColour(7, 0);
  for (int row = box_case.top; row <= box_case.bottom; ++row) {
    box.machine.screen.PrintAt(
        row, box_case.left - 1,
        std::string(box_case.right - box_case.left + 3, 'x'));
  }
  box.machine.screen.SetColour(14, 1);
  const kit::Box frame{box_case.top, box_case.left, box_case.bottom,
                       box_case.right};
  if (box_case.double_lines) {
    kit::DrawDoubleBox(box.machine, frame);
  } else {
    kit::DrawSingleBox(box.machine, frame);
  }
  const int width = box_case.right - box_case.left + 3;
  for (int row = box_case.top; row <= box_case.bottom; ++row) {
    EXPECT_EQ(box.TextAt(row, box_case.left - 1, width),
              box_case.rows[row - box_case.top])
        << box.Dump();
    for (int column = box_case.left; column <= box_case.right; ++column) {
      const bool frame = row == box_case.top || row == box_case.bottom ||
                         column == box_case.left || column == box_case.right;
      EXPECT_EQ(box.ColourAt(row, column), frame ? "14 on 1" : "7 on 0")
          << row << "," << column;
    }
  }
  // The last character drawn is the left edge's top end.
  const bool tall = box_case.bottom - box_case.top > 1;
  EXPECT_EQ(box.machine.screen.cursor_row(),
            tall ? box_case.top + 1 : box_case.bottom);
  EXPECT_EQ(box.machine.screen.cursor_column(), box_case.left + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes,
    BoxTest,
    ::testing::Values(BoxCase{"Double",
                              true,
                              3,
                              10,
                              6,
                              15,
                              {"x╔════╗x", "x║xxxx║x", "x║xxxx║x", "x╚════╝x"}},
                      BoxCase{"Single",
                              false,
                              20,
                              2,
                              22,
                              6,
                              {"x┌───┐x", "x│xxx│x", "x└───┘x"}},
                      BoxCase{"DoubleOneColumnApart",
                              true,
                              5,
                              30,
                              8,
                              31,
                              {"x╔╗x", "x║║x", "x║║x", "x╚╝x"}},
                      BoxCase{"SingleOneColumnApart",
                              false,
                              5,
                              30,
                              8,
                              31,
                              {"x┌┐x", "x││x", "x││x", "x└┘x"}},
                      BoxCase{"SingleOneRowApart",
                              false,
                              10,
                              40,
                              11,
                              44,
                              {"x┌───┐x", "x└───┘x"}}),
    CaseName());

// The prerequisite notice

TEST_F(KernelTest, NoticeDrawsItsFormAndWaitsForYesOrNo) {
  const NoticeForm form{.box_colour = 7,
                        .double_lines = true,
                        .lines = {"first", "second", "third", "fourth"},
                        .answer = "(Y or N)"};
  box.machine.screen.SetColour(2, 1);
  box.machine.screen.PrintAt(3, 3, "left over");
  box.Type("xn");
  EXPECT_FALSE(kit::NoticeAnsweredYes(box.machine, form));
  EXPECT_EQ(Beeps(), 1);
  EXPECT_FALSE(box.Shows("left over"));
  EXPECT_EQ(box.ColourAt(1, 1), "7 on 0");
  EXPECT_EQ(box.TextAt(5, 17, 1), "╔");
  EXPECT_EQ(box.TextAt(17, 60, 1), "╝");
  EXPECT_EQ(box.ColourAt(11, 60), "7 on 0");
  EXPECT_EQ(box.TextAt(5, 35, 8), " NOTICE ");
  EXPECT_EQ(box.ColourAt(5, 35), "0 on 7");
  int row = 7;
  for (std::string_view line : form.lines) {
    EXPECT_EQ(box.TextAt(row, 20, static_cast<int>(line.size())), line);
    EXPECT_EQ(box.ColourAt(row, 20), "4 on 0");
    row += 2;
  }
  EXPECT_EQ(box.TextAt(15, 35, 8), "(Y or N)");

  box.Type("Y");
  EXPECT_TRUE(kit::NoticeAnsweredYes(box.machine, form));
}

// The highlight-bar menu

const Key kUpArrow{0, kScanUp};
const Key kDownArrow{0, kScanDown};
const Key kLeftArrow{0, kScanLeft};
const Key kEnterKey{kEnter};
const Key kEscKey{kEscape};

// Forms like the programs' own, written out here so that the kernel is tested
// on forms the test states; each program's tests check its row of the
// variant table by value.
const MenuForm kUnitMenu{};
const MenuForm kIntroMenu{.foreground = 6, .esc = MenuForm::Esc::kRejected};
const MenuForm kAdminMenu{.foreground = 2,
                          .rejected = MenuForm::Rejected::kKeepCurrent,
                          .flushes_first = true};
const MenuForm kCourseMenu{.digit_keys = false};

constexpr int kFirstRow = 4;
constexpr int kMenuColumn = 30;

class MenuTest : public KernelTest {
 protected:
  // Items " Item 1 " to " Item n ", on screen in the form's colour.
  void SetUpMenu(const MenuForm& form, int count, int entry) {
    variant.menu = form;
    course.MenuItems.clear();
    box.machine.screen.SetColour(form.foreground, form.background);
    for (int i = 1; i <= count; ++i) {
      course.MenuItems.push_back(" Item " + std::to_string(i) + " ");
      box.machine.screen.PrintAt(RowOf(i), kMenuColumn, course.MenuItem(i));
    }
    box.machine.screen.SetColour(7, 0);
    course.MenuChoice = entry;
  }
  static int RowOf(int item) { return kFirstRow + 2 * item - 2; }
  void Press(const std::vector<Key>& keys) {
    for (const Key& key : keys) {
      if (key.extended()) {
        box.PressExtended(key.scan);
      } else {
        box.Type(std::string(1, static_cast<char>(key.code)));
      }
    }
  }
  // Only `item` wears the bar; every other item stands in the menu colour.
  void ExpectBarOn(int item, int count, const MenuForm& form) {
    const std::string normal = std::to_string(form.foreground) + " on " +
                               std::to_string(form.background);
    for (int i = 1; i <= count; ++i) {
      EXPECT_EQ(box.TextAt(RowOf(i), kMenuColumn, 8), course.MenuItem(i));
      EXPECT_EQ(box.ColourAt(RowOf(i), kMenuColumn),
                i == item ? "0 on 7" : normal)
          << "item " << i << "\n"
          << box.Dump();
    }
    EXPECT_EQ(box.machine.screen.attribute(),
              MakeAttribute(form.foreground, form.background));
  }
};

struct MenuCase {
  const char* name;
  const MenuForm* form;
  int count;
  int entry;  // MenuChoice on entry
  std::vector<Key> keys;
  int chosen;
  int beeps;
};

class MenuKeysTest : public MenuTest,
                     public ::testing::WithParamInterface<MenuCase> {};

TEST_P(MenuKeysTest, LeavesTheConfirmedItemInMenuChoice) {
  const MenuCase& menu_case = GetParam();
  SetUpMenu(*menu_case.form, menu_case.count, menu_case.entry);
  Press(menu_case.keys);
  course.HighlightMenu(kFirstRow, kMenuColumn, menu_case.count);
  EXPECT_EQ(course.MenuChoice, menu_case.chosen);
  EXPECT_EQ(Beeps(), menu_case.beeps);
  ExpectBarOn(menu_case.chosen, menu_case.count, *menu_case.form);
  EXPECT_TRUE(box.backend.ScriptDone());
}

INSTANTIATE_TEST_SUITE_P(
    Menus,
    MenuKeysTest,
    ::testing::Values(
        MenuCase{"EnterAtOnceTakesItemOneFromZero",
                 &kUnitMenu,
                 7,
                 0,
                 {kEnterKey},
                 1,
                 0},
        MenuCase{"EnterAtOnceTakesTheEntryItem",
                 &kUnitMenu,
                 7,
                 4,
                 {kEnterKey},
                 4,
                 0},
        MenuCase{"TwoPicksItemTwo", &kUnitMenu, 7, 5, {{'2'}, kEnterKey}, 2, 0},
        MenuCase{"SevenPicksItemSeven",
                 &kUnitMenu,
                 7,
                 1,
                 {{'7'}, kEnterKey},
                 7,
                 0},
        MenuCase{"EightMovesUpWithSevenItems",
                 &kUnitMenu,
                 7,
                 5,
                 {{'8'}, kEnterKey},
                 4,
                 0},
        MenuCase{"EightPicksItemEightWithEightItems",
                 &kUnitMenu,
                 8,
                 5,
                 {{'8'}, kEnterKey},
                 8,
                 0},
        MenuCase{"NineBeepsAndGoesBackToTheEntryItem",
                 &kUnitMenu,
                 7,
                 3,
                 {kDownArrow, kDownArrow, {'9'}, kEnterKey},
                 3,
                 1},
        MenuCase{"ZeroIsRejected",
                 &kUnitMenu,
                 7,
                 2,
                 {kDownArrow, {'0'}, kEnterKey},
                 2,
                 1},
        MenuCase{"DownArrowWrapsToOne",
                 &kUnitMenu,
                 7,
                 7,
                 {kDownArrow, kEnterKey},
                 1,
                 0},
        MenuCase{"SpaceWrapsToOne", &kUnitMenu, 7, 7, {{' '}, kEnterKey}, 1, 0},
        MenuCase{"CapitalPWrapsToOne",
                 &kUnitMenu,
                 7,
                 7,
                 {{'P'}, kEnterKey},
                 1,
                 0},
        MenuCase{"UpArrowWrapsToTheLast",
                 &kUnitMenu,
                 7,
                 1,
                 {kUpArrow, kEnterKey},
                 7,
                 0},
        MenuCase{"CapitalHWrapsToTheLast",
                 &kUnitMenu,
                 7,
                 1,
                 {{'H'}, kEnterKey},
                 7,
                 0},
        MenuCase{"SmallPIsRejected",
                 &kUnitMenu,
                 7,
                 1,
                 {kDownArrow, {'p'}, kEnterKey},
                 1,
                 1},
        MenuCase{"LeftArrowIsRejected",
                 &kUnitMenu,
                 7,
                 2,
                 {kDownArrow, kLeftArrow, kEnterKey},
                 2,
                 1},
        MenuCase{"AKeyWithoutACodeIsRejected",
                 &kUnitMenu,
                 7,
                 2,
                 {kDownArrow, {0, kScanNoCode}, kEnterKey},
                 2,
                 1},
        MenuCase{"EscHighlightsTheLastItem",
                 &kUnitMenu,
                 6,
                 2,
                 {kEscKey, kEnterKey},
                 6,
                 0},
        MenuCase{"EscThenMovingOnStillNeedsEnter",
                 &kUnitMenu,
                 7,
                 2,
                 {kEscKey, kUpArrow, kEnterKey},
                 6,
                 0},
        MenuCase{"IntroEscIsARejectedKey",
                 &kIntroMenu,
                 6,
                 2,
                 {kDownArrow, kEscKey, kEnterKey},
                 2,
                 1},
        MenuCase{"IntroDigitPicks",
                 &kIntroMenu,
                 6,
                 1,
                 {{'5'}, kEnterKey},
                 5,
                 0},
        MenuCase{"AdminRejectedKeyKeepsTheCurrentItem",
                 &kAdminMenu,
                 5,
                 1,
                 {kDownArrow, kDownArrow, {'x'}, kEnterKey},
                 3,
                 1},
        MenuCase{"AdminEscHighlightsTheLastItem",
                 &kAdminMenu,
                 5,
                 1,
                 {kEscKey, kEnterKey},
                 5,
                 0},
        MenuCase{"CourseMenuTwoMovesDown",
                 &kCourseMenu,
                 8,
                 5,
                 {{'2'}, kEnterKey},
                 6,
                 0},
        MenuCase{"CourseMenuEightMovesUp",
                 &kCourseMenu,
                 8,
                 5,
                 {{'8'}, kEnterKey},
                 4,
                 0},
        MenuCase{"CourseMenuOtherDigitsAreRejected",
                 &kCourseMenu,
                 8,
                 3,
                 {kDownArrow, {'5'}, kEnterKey},
                 3,
                 1},
        MenuCase{"CourseMenuEscHighlightsQuit",
                 &kCourseMenu,
                 8,
                 3,
                 {kEscKey, kEnterKey},
                 8,
                 0}),
    CaseName());

TEST_F(MenuTest, EscOnlyMovesTheBarAndTheMenuWaitsForEnter) {
  SetUpMenu(kUnitMenu, 7, 2);
  Press({kEscKey});
  EXPECT_THROW(course.HighlightMenu(kFirstRow, kMenuColumn, 7), ScriptEnded);
  EXPECT_EQ(course.MenuChoice, 7);
  ExpectBarOn(7, 7, kUnitMenu);
}

TEST_F(MenuTest, KeysTypedAheadAreUsedUnlessTheFormFlushesFirst) {
  // Typed before the menu opens: "3" is waiting when the bar is drawn.
  struct Case {
    const MenuForm* form;
    int chosen;
  };
  for (const Case& menu_case : {Case{&kUnitMenu, 3}, Case{&kAdminMenu, 1}}) {
    SetUpMenu(*menu_case.form, 5, 1);
    box.TypeAt(Now(), "3");
    box.Type("\r");
    course.HighlightMenu(kFirstRow, kMenuColumn, 5);
    EXPECT_EQ(course.MenuChoice, menu_case.chosen);
  }
}

TEST_F(MenuTest, APasteBeepsFifteenTimesAtMostBeforeTheMenuAnswers) {
  // Ten thousand keys pasted on a menu: the type-ahead holds fifteen, each
  // refused with a beep, and the rest are refused at once with one bell.
  SetUpMenu(kUnitMenu, 7, 2);
  const double beep = 5 / 18.2;  // 300 Hz for 3 ticks, 100 Hz for 2
  box.TypeAt(0.5, std::string(10000, 'x'));
  const double enter = 0.5 + kTypeAhead * beep + 0.01;
  box.TypeAt(enter, "\r");
  course.HighlightMenu(kFirstRow, kMenuColumn, 7);
  EXPECT_EQ(course.MenuChoice, 2);
  EXPECT_EQ(Beeps(), kTypeAhead);
  EXPECT_EQ(box.backend.bells, 1);
  EXPECT_DOUBLE_EQ(Now(), enter);
}

TEST_F(MenuTest, AdminFlushesOnlyOnceBeforeTheFirstBar) {
  // "3" is typed during the beep for "x"; it is not flushed.
  SetUpMenu(kAdminMenu, 5, 1);
  box.Type("x");
  box.TypeAt(0.1, "3");
  box.Type("\r");
  course.HighlightMenu(kFirstRow, kMenuColumn, 5);
  EXPECT_EQ(course.MenuChoice, 3);
  EXPECT_EQ(Beeps(), 1);
}

// "Press SPACEBAR to continue..."

// Forms like the programs' own, written out here (as the menu forms above).
const SpacebarForm kUnit1Prompt{.column = 25, .sets_background = true};
const SpacebarForm kUnit2Prompt{
    .column = 26,
    .order = SpacebarForm::Order::kFlushPausePrompt};
const SpacebarForm kUnit3Prompt{.column = 25, .releases_caps_lock = true};
const SpacebarForm kUnit4Prompt{
    .column = 25,
    .esc = SpacebarForm::Esc::kHandOver,
    .esc_hand_over = {10, 20, "One Moment Please.... Returning to Course Menu",
                      "SYLLABUS.OVL"},
    .releases_caps_lock = true};
const SpacebarForm kFinalPrompt{
    .prompt = "  Press SPACEBAR to continue...",
    .column = 25,
    .esc = SpacebarForm::Esc::kHandOver,
    .esc_hand_over = {10, 20, "One Moment Please... Returning to Course Menu",
                      "SYLLABUS.OVL", /*hides_cursor=*/true},
    .releases_caps_lock = true};
const SpacebarForm kAdminPrompt{.prompt = "Press any key to continue...",
                                .column = 25,
                                .sets_background = true,
                                .pause = 1.5,
                                .esc = SpacebarForm::Esc::kContinues};

struct PromptCase {
  const char* name;
  const SpacebarForm* form;
  const char* colour;  // the prompt's colour, the screen having been 7 on 1
};

class PromptFormTest : public KernelTest,
                       public ::testing::WithParamInterface<PromptCase> {};

TEST_P(PromptFormTest, PromptAfterThePauseThenAnyKeyErasesIt) {
  const PromptCase& prompt_case = GetParam();
  const SpacebarForm& form = *prompt_case.form;
  variant.spacebar = form;
  box.machine.screen.SetColour(7, 1);
  box.machine.screen.PrintAt(25, 1, std::string(80, '#'));
  EXPECT_THROW(course.PressSpacebar(), ScriptEnded);
  EXPECT_DOUBLE_EQ(Now(), form.pause);
  const int length = static_cast<int>(form.prompt.size());
  EXPECT_EQ(box.TextAt(25, form.column, length), form.prompt) << box.Dump();
  EXPECT_EQ(box.ColourAt(25, form.column), prompt_case.colour);
  EXPECT_EQ(box.machine.screen.cursor_row(), 25);
  EXPECT_EQ(box.machine.screen.cursor_column(), form.column + length);

  box.Type("x");
  variant.spacebar.pause = 0;
  course.PressSpacebar();
  EXPECT_EQ(box.Row(25),
            std::string(19, '#') + std::string(40, ' ') + std::string(21, '#'));
}

INSTANTIATE_TEST_SUITE_P(
    Prompts,
    PromptFormTest,
    ::testing::Values(PromptCase{"Unit1", &kUnit1Prompt, "7 on 0"},
                      PromptCase{"Unit2", &kUnit2Prompt, "7 on 1"},
                      PromptCase{"Unit3", &kUnit3Prompt, "7 on 1"},
                      PromptCase{"Final", &kFinalPrompt, "7 on 1"},
                      PromptCase{"Admin", &kAdminPrompt, "7 on 0"}),
    CaseName());

TEST_F(KernelTest, PromptEscFollowsTheForm) {
  box.Type("\x1b");
  variant.spacebar = kUnit1Prompt;
  EXPECT_THROW(course.PressSpacebar(), BackToMenu);

  box.Type("\x1b");
  variant.spacebar = kAdminPrompt;
  box.machine.screen.SetColour(7, 0);
  course.PressSpacebar();
  EXPECT_EQ(box.Row(25), std::string(80, ' '));

  box.Type("\x1b");
  variant.spacebar = kUnit4Prompt;
  try {
    course.PressSpacebar();
    ADD_FAILURE() << "Esc returned";
  } catch (const ProgramStart& start) {
    EXPECT_EQ(start.name, "SYLLABUS.OVL");
  }
  EXPECT_EQ(box.TextAt(10, 20, 46),
            "One Moment Please.... Returning to Course Menu");
}

struct TypeAheadCase {
  const char* name;
  const SpacebarForm* form;
  bool answered;  // whether "a", typed during the pause, answers the prompt
};

class PromptTypeAheadTest
    : public KernelTest,
      public ::testing::WithParamInterface<TypeAheadCase> {};

TEST_P(PromptTypeAheadTest, KeysTypedDuringThePause) {
  const TypeAheadCase& type_ahead = GetParam();
  variant.spacebar = *type_ahead.form;
  // "z" stands in the buffer before the prompt: every form discards it.
  TypeAhead('z');
  box.TypeAt(0.5, "ab");
  if (type_ahead.answered) {
    course.PressSpacebar();
    EXPECT_TRUE(box.machine.keyboard.ReadKey().Is('b'));
  } else {
    EXPECT_THROW(course.PressSpacebar(), ScriptEnded);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Prompts,
    PromptTypeAheadTest,
    ::testing::Values(TypeAheadCase{"Unit1Discards", &kUnit1Prompt, false},
                      TypeAheadCase{"Unit3Discards", &kUnit3Prompt, false},
                      TypeAheadCase{"Unit2Answers", &kUnit2Prompt, true}),
    CaseName());

TEST_F(KernelTest, Unit2EscDuringThePauseGoesBackToTheMenu) {
  variant.spacebar = kUnit2Prompt;
  box.TypeAt(0.5, "\x1b");
  EXPECT_THROW(course.PressSpacebar(), BackToMenu);
}

TEST_F(KernelTest, PromptReleasesCapsLockWhereTheFormSaysSo) {
  for (const SpacebarForm* form : {&kUnit1Prompt, &kUnit3Prompt}) {
    variant.spacebar = *form;
    SetCapsLock(true);
    box.Type(" ");
    course.PressSpacebar();
    EXPECT_EQ(CapsLock(), !form->releases_caps_lock);
  }
}

// "Press SPACEBAR to continue... or [B] to go back one page"

struct PageBackCase {
  const char* name;
  const char* key;
  bool page_back;
};

class PageBackTest : public KernelTest,
                     public ::testing::WithParamInterface<PageBackCase> {};

TEST_P(PageBackTest, OnlyBGoesBack) {
  const PageBackCase& page_back = GetParam();
  // A key typed ahead is flushed and does not answer.
  TypeAhead('b');
  box.machine.screen.SetColour(3, 1);
  box.machine.screen.PrintAt(25, 1, std::string(80, '#'));
  box.Type(page_back.key);
  EXPECT_EQ(kit::PressSpacebarOrBack(box.machine), page_back.page_back);
  EXPECT_DOUBLE_EQ(Now(), 0);  // no pause before the prompt
  EXPECT_EQ(box.Row(25),
            std::string(13, '#') + std::string(60, ' ') + std::string(7, '#'));
  EXPECT_EQ(box.ColourAt(25, 14), "7 on 1");
}

INSTANTIATE_TEST_SUITE_P(Prompts,
                         PageBackTest,
                         ::testing::Values(PageBackCase{"CapitalB", "B", true},
                                           PageBackCase{"SmallB", "b", true},
                                           PageBackCase{"Space", " ", false},
                                           PageBackCase{"Esc", "\x1b", false}),
                         CaseName());

TEST_F(KernelTest, PageBackPromptStandsAtColumn14) {
  EXPECT_THROW(kit::PressSpacebarOrBack(box.machine), ScriptEnded);
  EXPECT_EQ(box.TextAt(25, 14, 56),
            "Press SPACEBAR to continue... or [B] to go back one page");
}

// The keyboard picture

class CommandLog : public ScreenCommandHandler {
 public:
  explicit CommandLog(const Screen& screen) : screen_(screen) {}
  void OnScreenCommand(std::string_view command) override {
    commands.emplace_back(command);
    cursor_shown_at_command = screen_.cursor_visible();
  }
  std::vector<std::string> commands;
  bool cursor_shown_at_command = false;

 private:
  const Screen& screen_;
};

TEST_F(KernelTest, KeyboardLayoutShowsPageOneUnderItsTitle) {
  CommandLog log(box.machine.screen);
  box.machine.screen.SetCommandHandler(&log);
  box.machine.screen.SetColour(7, 1);
  box.machine.screen.PrintAt(1, 1, std::string(80, '#'));
  kit::ShowKeyboardLayout(box.machine);
  EXPECT_EQ(log.commands, std::vector<std::string>{"*dp 1"});
  EXPECT_TRUE(log.cursor_shown_at_command);
  EXPECT_EQ(box.Row(1), std::string(22, ' ') + "K E Y B O A R D   L A Y O U T" +
                            std::string(29, ' '));
  EXPECT_EQ(box.ColourAt(1, 1), "3 on 0");
  EXPECT_EQ(box.ColourAt(1, 23), "3 on 0");
  EXPECT_FALSE(box.machine.screen.cursor_visible());
  EXPECT_EQ(box.machine.screen.attribute(), MakeAttribute(7, 0));
}

// Hand-over

TEST_F(KernelTest, HandOverShowsItsMessageForASecondThenStartsTheProgram) {
  for (const bool hides_cursor : {false, true}) {
    box.machine.screen.SetColour(14, 0);
    box.machine.screen.PrintAt(3, 3, "left over");
    box.machine.screen.ShowCursor(true);
    box.machine.screen.SetColour(2, 0);
    const double start = Now();
    const HandOverScreen hand_over{10, 15,
                                   "One Moment Please... Returning to "
                                   "Selection Page",
                                   "SELECT", hides_cursor};
    try {
      course.HandOver(hand_over);
    } catch (const ProgramStart& started) {
      EXPECT_EQ(started.name, "SELECT");
    }
    EXPECT_DOUBLE_EQ(Now(), start + 1);
    EXPECT_FALSE(box.Shows("left over"));
    EXPECT_EQ(box.TextAt(10, 15, 48),
              "One Moment Please... Returning to Selection Page");
    EXPECT_EQ(box.ColourAt(10, 15), "7 on 0");
    EXPECT_EQ(box.machine.screen.cursor_visible(), !hides_cursor);
  }
}

TEST_F(KernelTest, HandOverToAProgramThatCannotStartThrowsProgramMissing) {
  try {
    course.HandOver({10, 20, "One Moment Please...", "NOWHERE.OVL"});
    ADD_FAILURE() << "HandOver returned";
  } catch (const ProgramMissing& missing) {
    EXPECT_EQ(missing.name, "NOWHERE.OVL");
  }
}

}  // namespace
}  // namespace qw::typing
