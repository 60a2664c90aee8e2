// The spacebar prompts, the prerequisite notice and the hand-over.

#include "kit/prompts.h"

#include <string>
#include <string_view>

#include "kit/kit_fixture.h"
#include "support/case_names.h"

namespace qw::kit {
namespace {

using qw::testing::CaseName;
using qw::testing::PrintTo;

using headless::ScriptEnded;

// "Press SPACEBAR to continue..."

// Forms like the programs' own, written out here so that the prompt is
// tested on forms the test states.
const SpacebarForm kUnit1Prompt{.column = 25, .sets_background = true};
// This order empties the buffer before the pause and not after it, so a key pressed during the
// pause still answers the prompt. The forms that leave the order at its default drop such a key;
// the type-ahead cases below hold both behaviours.
const SpacebarForm kUnit2Prompt{
    .column = 26,
    .order = SpacebarForm::Order::kFlushPausePrompt};
const SpacebarForm kUnit3Prompt{.column = 25, .releases_caps_lock = true};
// Only the Esc test uses this form. Its hand-over message would stand on row 10, which is the row
// that test searches to show that nothing was handed over.
const SpacebarForm kUnit4Prompt{
    .column = 25,
    .esc = SpacebarForm::Esc::kHandOver,
    .esc_hand_over = {10, 20, "One Moment Please.... Returning to Course Menu",
                      "SYLLABUS.OVL"},
    .releases_caps_lock = true};
// The two leading blanks belong to the prompt and count in its length: 31 cells from column 25, so
// it ends at column 55.
const SpacebarForm kFinalPrompt{
    .prompt = "  Press SPACEBAR to continue...",
    .column = 25,
    .esc = SpacebarForm::Esc::kHandOver,
    .esc_hand_over = {10, 20, "One Moment Please... Returning to Course Menu",
                      "SYLLABUS.OVL", /*hides_cursor=*/true},
    .releases_caps_lock = true};
// Esc is an ordinary key to this form: it yields kKey and the prompt is erased, where the other
// forms yield kEscape and leave the prompt standing.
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

class PromptFormTest : public KitTableTest<PromptCase> {};

// The prompt is run twice on one machine. The first run has no keys, so ScriptEnded breaks it off
// while the prompt still stands and can be examined; the second gets a key and shows what is
// erased.
TEST_P(PromptFormTest, PromptAfterThePauseThenAnyKeyErasesIt) {
  const PromptCase& prompt_case = GetParam();
  // A copy, because the pause is set to zero for the second run and the shared forms are const.
  SpacebarForm form = *prompt_case.form;
  box.machine.screen.SetColour(7, 1);
  // Filling the row makes every column that is later blanked visible, those beyond the prompt's
  // own text included.
  box.machine.screen.PrintAt(25, 1, std::string(80, '#'));
  EXPECT_THROW(PressSpacebar(machine, form), ScriptEnded);
  // The clock stands exactly at the pause, so waiting for the key added no time of its own.
  EXPECT_DOUBLE_EQ(Now(), form.pause);
  const int length = static_cast<int>(form.prompt.size());
  EXPECT_EQ(box.TextAt(25, form.column, length), form.prompt) << box.Dump();
  EXPECT_EQ(box.ColourAt(25, form.column), prompt_case.colour);
  EXPECT_EQ(box.machine.screen.cursor_row(), 25);
  // The cursor rests just after the last character. For the Final form that is 25 + 31 = column
  // 56.
  EXPECT_EQ(box.machine.screen.cursor_column(), form.column + length);

  box.Type("x");
  form.pause = 0;
  EXPECT_EQ(PressSpacebar(machine, form), PromptAnswer::kKey);
  // A fixed span is blanked, whatever the prompt's length or column: 19 cells stay, columns 20 to
  // 59 go, and 21 cells stay. The longest prompt here, at columns 25 to 55, lies within it.
  EXPECT_EQ(box.Row(25),
            std::string(19, '#') + std::string(40, ' ') + std::string(21, '#'));
}

// The forms that set the background give 7 on 0; the others keep the background 1 that the test
// put on the screen.
INSTANTIATE_TEST_SUITE_P(
    Prompts,
    PromptFormTest,
    ::testing::Values(PromptCase{"Unit1", &kUnit1Prompt, "7 on 0"},
                      PromptCase{"Unit2", &kUnit2Prompt, "7 on 1"},
                      PromptCase{"Unit3", &kUnit3Prompt, "7 on 1"},
                      PromptCase{"Final", &kFinalPrompt, "7 on 1"},
                      PromptCase{"Admin", &kAdminPrompt, "7 on 0"}),
    CaseName());

struct EscCase {
  const char* name;
  const SpacebarForm* form;
  PromptAnswer answer;
  bool erased;  // whether the prompt is gone afterwards
};

class PromptEscTest : public KitTableTest<EscCase> {};

// The answer and the erasing go together: a reported Esc leaves the prompt on row 25, while an Esc
// that continues blanks it like any other key.
TEST_P(PromptEscTest, EscIsReportedUnlessTheFormLetsItContinue) {
  const EscCase& esc = GetParam();
  box.machine.screen.SetColour(7, 0);
  box.Type("\x1b");
  EXPECT_EQ(PressSpacebar(machine, *esc.form), esc.answer);
  EXPECT_EQ(box.Row(25) == std::string(80, ' '), esc.erased) << box.Dump();
  // The kit only reports Esc: no hand-over is made here.
  EXPECT_TRUE(box.machine.screen.RowText(10).find("One Moment") ==
              std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Prompts,
    PromptEscTest,
    ::testing::Values(
        EscCase{"MenuForm", &kUnit1Prompt, PromptAnswer::kEscape, false},
        EscCase{"HandOverForm", &kUnit4Prompt, PromptAnswer::kEscape, false},
        EscCase{"ContinuingForm", &kAdminPrompt, PromptAnswer::kKey, true}),
    CaseName());

struct TypeAheadCase {
  const char* name;
  const SpacebarForm* form;
  bool answered;  // whether "a", typed during the pause, answers the prompt
};

class PromptTypeAheadTest : public KitTableTest<TypeAheadCase> {};

// Three keys tell the moments apart: "z" is there before the call, while "a" and "b" arrive half a
// second into the pause. What becomes of the last two depends on whether the form flushes before
// or after pausing.
TEST_P(PromptTypeAheadTest, KeysTypedDuringThePause) {
  const TypeAheadCase& type_ahead = GetParam();
  // "z" stands in the buffer before the prompt: every form discards it.
  TypeAhead('z');
  box.TypeAt(0.5, "ab");
  if (type_ahead.answered) {
    EXPECT_EQ(PressSpacebar(machine, *type_ahead.form), PromptAnswer::kKey);
    // One key answers and the next stays in the buffer: nothing is flushed once the prompt has
    // been answered.
    EXPECT_TRUE(box.machine.keyboard.ReadKey().Is('b'));
  } else {
    // Both keys went with the flush after the pause, so the prompt waits for a key that the script
    // does not have.
    EXPECT_THROW(PressSpacebar(machine, *type_ahead.form), ScriptEnded);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Prompts,
    PromptTypeAheadTest,
    ::testing::Values(TypeAheadCase{"Unit1Discards", &kUnit1Prompt, false},
                      TypeAheadCase{"Unit3Discards", &kUnit3Prompt, false},
                      TypeAheadCase{"Unit2Answers", &kUnit2Prompt, true}),
    CaseName());

// A key kept from the pause is judged like one typed at the prompt, so Esc is still reported as
// Esc and not as a plain key.
TEST_F(KitTest, EscDuringThePauseAnswersAFormThatFlushesFirst) {
  box.TypeAt(0.5, "\x1b");
  EXPECT_EQ(PressSpacebar(machine, kUnit2Prompt), PromptAnswer::kEscape);
}

TEST_F(KitTest, PromptReleasesCapsLockWhereTheFormSaysSo) {
  for (const SpacebarForm* form : {&kUnit1Prompt, &kUnit3Prompt}) {
    // Set again on each pass, so that the second form also starts with Caps Lock on, whatever the
    // first did to it.
    SetCapsLock(true);
    box.Type(" ");
    PressSpacebar(machine, *form);
    EXPECT_EQ(CapsLock(), !form->releases_caps_lock);
  }
}

// "Press SPACEBAR to continue... or [B] to go back one page"

struct PageBackCase {
  const char* name;
  const char* key;
  bool page_back;
};

class PageBackTest : public KitTableTest<PageBackCase> {};

// The early "b" is what gives the Space and Esc cases their force: if it outlived the flush, they
// would report going back. Esc has no answer of its own here and counts as going on.
TEST_P(PageBackTest, OnlyBGoesBack) {
  const PageBackCase& page_back = GetParam();
  // A key typed ahead is flushed and does not answer.
  TypeAhead('b');
  box.machine.screen.SetColour(3, 1);
  box.machine.screen.PrintAt(25, 1, std::string(80, '#'));
  box.Type(page_back.key);
  EXPECT_EQ(PressSpacebarOrBack(machine), page_back.page_back);
  EXPECT_DOUBLE_EQ(Now(), 0);  // no pause before the prompt
  // Columns 14 to 73 are blanked after either answer: 13 + 60 + 7 = 80. The prompt's 56 cells end
  // at column 69, so the erasing reaches four columns past it.
  EXPECT_EQ(box.Row(25),
            std::string(13, '#') + std::string(60, ' ') + std::string(7, '#'));
  // The prompt sets the foreground to 7 but keeps the background it finds, here 1.
  EXPECT_EQ(box.ColourAt(25, 14), "7 on 1");
}

INSTANTIATE_TEST_SUITE_P(Prompts,
                         PageBackTest,
                         ::testing::Values(PageBackCase{"CapitalB", "B", true},
                                           PageBackCase{"SmallB", "b", true},
                                           PageBackCase{"Space", " ", false},
                                           PageBackCase{"Esc", "\x1b", false}),
                         CaseName());

TEST_F(KitTest, PageBackPromptStandsAtColumn14) {
  EXPECT_THROW(PressSpacebarOrBack(machine), ScriptEnded);
  EXPECT_EQ(box.TextAt(25, 14, 56),
            "Press SPACEBAR to continue... or [B] to go back one page");
}

// Neither "b" may answer: one is in the buffer before the call and one comes halfway through the
// pause. The flush therefore has to follow the pause, and the call ends with ScriptEnded instead
// of returning true.
TEST_F(KitTest, PageBackPromptWithItsColumnAndPause) {
  TypeAhead('b');
  box.TypeAt(0.25, "B");
  EXPECT_THROW(PressSpacebarOrBack(machine, {.column = 10, .pause = 0.5}),
               ScriptEnded);
  // The B typed during the pause is flushed with the rest.
  EXPECT_DOUBLE_EQ(Now(), 0.5);
  EXPECT_EQ(box.TextAt(25, 10, 56),
            "Press SPACEBAR to continue... or [B] to go back one page");
}

// The prerequisite notice

struct NoticeCase {
  const char* name;
  bool double_lines;
  const char* keys;
  bool yes;
  // Keys other than Y and N in either case beep and are passed over, so "xn" gives one beep and
  // then the answer no.
  int beeps;
};

class NoticeTest : public KitTableTest<NoticeCase> {};

// The notice stays on the screen after the answer, so its drawing is checked once the call has
// returned. The box runs from row 5, column 17 to row 17, column 60, with the title set into its
// top edge.
TEST_P(NoticeTest, DrawsItsFormAndWaitsForYesOrNo) {
  const NoticeCase& notice = GetParam();
  const NoticeForm form{.box_colour = 7,
                        .double_lines = notice.double_lines,
                        .lines = {"first", "second", "third", "fourth"},
                        .answer = "(Y or N)"};
  // A colour and a text that the notice must not keep: it clears the screen to 7 on 0 first.
  box.machine.screen.SetColour(2, 1);
  box.machine.screen.PrintAt(3, 3, "left over");
  box.Type(notice.keys);
  EXPECT_EQ(NoticeAnsweredYes(machine, form), notice.yes);
  EXPECT_EQ(Beeps(), notice.beeps);
  EXPECT_FALSE(box.Shows("left over"));
  EXPECT_EQ(box.ColourAt(1, 1), "7 on 0");
  EXPECT_EQ(box.TextAt(5, 17, 1), notice.double_lines ? "╔" : "┌");
  EXPECT_EQ(box.TextAt(17, 60, 1), notice.double_lines ? "╝" : "┘");
  EXPECT_EQ(box.ColourAt(11, 60), "7 on 0");
  EXPECT_EQ(box.TextAt(5, 35, 8), " NOTICE ");
  EXPECT_EQ(box.ColourAt(5, 35), "0 on 7");
  int row = 7;
  // The four lines stand on every second row: 7, 9, 11 and 13. The answer line follows on row 15.
  for (std::string_view line : form.lines) {
    EXPECT_EQ(box.TextAt(row, 20, static_cast<int>(line.size())), line);
    EXPECT_EQ(box.ColourAt(row, 20), "4 on 0");
    row += 2;
  }
  EXPECT_EQ(box.TextAt(15, 35, 8), "(Y or N)");
}

INSTANTIATE_TEST_SUITE_P(
    Notices,
    NoticeTest,
    ::testing::Values(NoticeCase{"DoubleNoAfterABeep", true, "xn", false, 1},
                      NoticeCase{"DoubleYes", true, "Y", true, 0},
                      NoticeCase{"SingleYes", false, "y", true, 0},
                      NoticeCase{"SingleNo", false, "N", false, 0}),
    CaseName());

// Hand-over

TEST_F(KitTest, HandOverShowsItsMessageForASecondThenStartsTheProgram) {
  // Both passes share one machine, so the colour, the cursor and the left-over text are set up
  // anew each time, and the time is measured from the start of the pass.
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
      // A program is started by throwing ProgramStart with its name, so control leaves HandOver
      // through the exception.
      HandOver(machine, hand_over);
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

TEST_F(KitTest, HandOverToAProgramThatCannotStartThrowsProgramMissing) {
  try {
    // The message is drawn before the start is tried, so it is on the screen when ProgramMissing
    // arrives.
    HandOver(machine, {10, 20, "One Moment Please...", "NOWHERE.OVL"});
  } catch (const ProgramMissing& missing) {
    EXPECT_EQ(missing.name, "NOWHERE.OVL");
    EXPECT_EQ(box.TextAt(10, 20, 20), "One Moment Please...");
  }
}

// HandOverTo makes only the start itself: the screen is left as it stands and no time passes, in
// contrast to HandOver with its message and its second of waiting.
TEST_F(KitTest, HandOverToStartsTheProgramAtOnceOrThrowsProgramMissing) {
  box.machine.screen.PrintAt(3, 3, "standing");
  try {
    HandOverTo(machine, "arcadia");
  } catch (const ProgramStart& started) {
    EXPECT_EQ(started.name, "arcadia");
  }
  try {
    HandOverTo(machine, "NOWHERE.OVL");
  } catch (const ProgramMissing& missing) {
    EXPECT_EQ(missing.name, "NOWHERE.OVL");
  }
  EXPECT_DOUBLE_EQ(Now(), 0);
  EXPECT_TRUE(box.Shows("standing"));
}

}  // namespace
}  // namespace qw::kit
