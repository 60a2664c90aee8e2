// The highlight-bar menu over items already on the screen.

#include "kit/menu.h"

#include <string>
#include <vector>

#include "kit/kit_fixture.h"
#include "support/case_names.h"

namespace qw::kit {
namespace {

using qw::testing::CaseName;
using qw::testing::PrintTo;

using headless::ScriptEnded;

// An arrow key has 0 as its character and is told apart by its scan code alone, while Enter and
// Esc are given by character only, like the {'2'} or {'x'} written straight into the cases.
const Key kUpArrow{0, kScanUp};
const Key kDownArrow{0, kScanDown};
const Key kLeftArrow{0, kScanLeft};
const Key kEnterKey{kEnter};
const Key kEscKey{kEscape};

// Forms like the programs' own, written out here so that the menu is tested
// on forms the test states; each program's tests check its own form by
// value.
const MenuForm kUnitMenu{};
// Each form names just the fields in which it departs from the defaults that kUnitMenu uses as
// they are, so a changed default reaches every form that doesn't set that field.
const MenuForm kIntroMenu{.foreground = 6, .esc = MenuForm::Esc::kRejected};
const MenuForm kAdminMenu{.foreground = 2,
                          .rejected = MenuForm::Rejected::kKeepCurrent,
                          .flushes_first = true};
// Without digit keys a digit no longer picks its item: in the cases below '2' moves the bar down,
// '8' moves it up and '5' is refused.
const MenuForm kCourseMenu{.digit_keys = false};

constexpr int kFirstRow = 4;
constexpr int kMenuColumn = 30;

class MenuTest : public KitTest {
 protected:
  // Items " Item 1 " to " Item n ", on screen in the form's colour; the bar
  // starts on `entry`.
  void SetUpMenu(const MenuForm& form, int count, int entry) {
    // The form is kept so that Highlight() runs the menu with the same one the items were painted
    // in.
    form_ = form;
    // A test may set up more than one menu on the same fixture; without this the second would add
    // its items to those of the first.
    items_.clear();
    box.machine.screen.SetColour(form.foreground, form.background);
    for (int i = 1; i <= count; ++i) {
      // With a one-digit number the text is exactly 8 cells, the width ExpectBarOn() reads back,
      // so a count above 9 would fail there.
      items_.push_back(" Item " + std::to_string(i) + " ");
      box.machine.screen.PrintAt(RowOf(i), kMenuColumn, items_.back());
    }
    // Leaves a colour other than that of the intro or admin form, so the attribute ExpectBarOn()
    // finds for those must have been set by the menu.
    box.machine.screen.SetColour(7, 0);
    choice = entry;
  }
  // HighlightMenu both reads and updates `choice`, so tests look at it afterwards as well as at
  // the result. `count` must be the one given to SetUpMenu(), since it isn't taken from items_.
  int Highlight(int count) {
    return HighlightMenu(machine, form_,
                         {items_, kFirstRow, kMenuColumn, count}, choice);
  }
  // Items count from 1 and stand on every other row: item 1 on row 4, item 2 on row 6, item 7 on
  // row 16.
  static int RowOf(int item) { return kFirstRow + 2 * item - 2; }
  // Only `item` wears the bar; every other item stands in the menu colour.
  void ExpectBarOn(int item, int count, const MenuForm& form) {
    // Built in the same "foreground on background" wording that ColourAt() returns.
    const std::string normal = std::to_string(form.foreground) + " on " +
                               std::to_string(form.background);
    for (int i = 1; i <= count; ++i) {
      EXPECT_EQ(box.TextAt(RowOf(i), kMenuColumn, 8), items_[i - 1]);
      // Only the first cell of each item is checked for colour; the text check before it covers
      // all 8 cells.
      EXPECT_EQ(box.ColourAt(RowOf(i), kMenuColumn),
                i == item ? "0 on 7" : normal)
          << "item " << i << "\n"
          << box.Dump();
    }
    // The menu must also leave the form's colour as the current one, not that of the bar.
    EXPECT_EQ(box.machine.screen.attribute(),
              MakeAttribute(form.foreground, form.background));
  }

  int choice = 0;

 private:
  MenuForm form_;
  std::vector<std::string> items_;
};

// One run of the menu: the keys go in, and `chosen` is expected both as the result and in
// `choice`. For example, entry 3 with Down, Down, '9', Enter moves the bar to 5, then '9' is
// refused with one beep and the bar returns to 3, which Enter takes.
struct MenuCase {
  const char* name;
  // Points at one of the constants above, which outlive the test table.
  const MenuForm* form;
  int count;
  int entry;  // the choice on entry
  std::vector<Key> keys;
  int chosen;
  int beeps;
};

class MenuKeysTest : public MenuTest,
                     public ::testing::WithParamInterface<MenuCase> {};

TEST_P(MenuKeysTest, ReturnsTheConfirmedItemAndLeavesItInTheChoice) {
  const MenuCase& menu_case = GetParam();
  SetUpMenu(*menu_case.form, menu_case.count, menu_case.entry);
  // The keys must be scripted before the menu is called, because the call doesn't return until
  // Enter is read.
  Press(menu_case.keys);
  EXPECT_EQ(Highlight(menu_case.count), menu_case.chosen);
  EXPECT_EQ(choice, menu_case.chosen);
  EXPECT_EQ(Beeps(), menu_case.beeps);
  ExpectBarOn(menu_case.chosen, menu_case.count, *menu_case.form);
  // No key may be left over, which shows that the menu didn't answer before the last Enter. Too
  // few keys would show up earlier, as ScriptEnded.
  EXPECT_TRUE(box.backend.ScriptDone());
}

// The cases follow the bar around its edges: from item 7 of 7, Down, space and 'P' go to 1, and
// from item 1, Up and 'H' go to 7. A digit's meaning depends on the count: with seven items '8'
// moves up from 5 to 4, with eight it picks item 8. Rejected keys are pressed after a Down, so
// that going back to the entry item differs from staying: the admin form stays on 3, the default
// form returns to its entry.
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
  // Esc is the only key, so the menu runs out of script while waiting for Enter. The throw
  // therefore proves that Esc alone doesn't end it.
  EXPECT_THROW(Highlight(7), ScriptEnded);
  // The choice is updated as the bar moves, so it is already 7 although the call never returned.
  EXPECT_EQ(choice, 7);
  ExpectBarOn(7, 7, kUnitMenu);
}

TEST_F(MenuTest, KeysTypedAheadAreUsedUnlessTheFormFlushesFirst) {
  // Typed before the menu opens: "3" is waiting when the bar is drawn.
  struct Case {
    const MenuForm* form;
    int chosen;
  };
  for (const Case& menu_case : {Case{&kUnitMenu, 3}, Case{&kAdminMenu, 1}}) {
    // Also puts `choice` back to 1, which the first round left at 3.
    SetUpMenu(*menu_case.form, 5, 1);
    box.TypeAt(Now(), "3");
    // Enter has to outlast the flush: if it were dropped too, the admin menu would end in
    // ScriptEnded instead of returning 1.
    box.Type("\r");
    EXPECT_EQ(Highlight(5), menu_case.chosen);
  }
}

TEST_F(MenuTest, APasteBeepsFifteenTimesAtMostBeforeTheMenuAnswers) {
  // Ten thousand keys pasted on a menu: the type-ahead holds fifteen, each
  // refused with a beep, and the rest are refused at once with one beep of
  // the keyboard's.
  SetUpMenu(kUnitMenu, 7, 2);
  // About 0.275 seconds, the time for which each refused key holds up the menu.
  const double beep = 5 / 18.2;  // 300 Hz for 3 ticks, 100 Hz for 2
  box.TypeAt(0.5, std::string(10000, 'x'));
  // Just after the last of fifteen beeps, at about 4.63 seconds, when the keys held have all been
  // refused and there is room for Enter.
  const double enter = 0.5 + kTypeAhead * beep + 0.01;
  box.TypeAt(enter, "\r");
  EXPECT_EQ(Highlight(7), 2);
  EXPECT_EQ(Beeps(), kTypeAhead);
  // The one extra tune is the keyboard's own beep for the keys it had no room for, which Beeps()
  // doesn't count.
  EXPECT_EQ(box.backend.tunes.size(), kTypeAhead + 1u);
  // The menu answers at the very moment Enter arrives, so no refused key is still waiting its
  // turn.
  EXPECT_DOUBLE_EQ(Now(), enter);
}

TEST_F(MenuTest, AdminFlushesOnlyOnceBeforeTheFirstBar) {
  // "3" is typed during the beep for "x"; it is not flushed.
  SetUpMenu(kAdminMenu, 5, 1);
  box.Type("x");
  box.TypeAt(0.1, "3");
  box.Type("\r");
  // Flushing again when the bar is redrawn would lose the "3", and Enter would then take item 1.
  EXPECT_EQ(Highlight(5), 3);
  EXPECT_EQ(Beeps(), 1);
}

}  // namespace
}  // namespace qw::kit
