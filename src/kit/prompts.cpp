/*
 * Shows the prompts that stand between pages and the screens that hand over to another program.
 * Each prompt fixes where the keyboard is flushed relative to its pause and text, which decides
 * whether a key typed early counts as the answer. The functions only report the answer, and the
 * caller acts on it; HandOver and HandOverTo never return.
 */
#include "kit/prompts.h"

#include "kit/boxes.h"
#include "kit/keys.h"

namespace qw::kit {
namespace {

constexpr int kPromptRow = 25;

}  // namespace

void HandOverTo(Machine& machine, std::string_view program) {
  machine.StartProgram(program);
  // StartProgram does not come back when the program can be started.
  throw ProgramMissing{std::string(program)};
}

void HandOver(Machine& machine, const HandOverScreen& hand_over) {
  Screen& screen = machine.screen;
  // Cleared in the colour the caller left current, since 7 on 0 is set only afterwards.
  screen.Clear();
  screen.SetColour(7, 0);
  if (hand_over.hides_cursor) {
    screen.ShowCursor(false);
  }
  screen.PrintAt(hand_over.row, hand_over.column, hand_over.message);
  Pause(machine, 1);
  HandOverTo(machine, hand_over.program);
}

PromptAnswer PressSpacebar(Machine& machine, const SpacebarForm& form) {
  Screen& screen = machine.screen;
  const auto prompt = [&] {
    if (form.sets_background) {
      screen.SetColour(7, 0);
    } else {
      screen.SetForeground(7);
    }
    screen.PrintAt(kPromptRow, form.column, form.prompt);
  };
  if (form.order == SpacebarForm::Order::kFlushPausePrompt) {
    // The flush comes first, so a key pressed during the pause answers.
    FlushKeyboard(machine);
    Pause(machine, form.pause);
    prompt();
  } else {
    Pause(machine, form.pause);
    prompt();
    // Flushed once the prompt stands, so keys typed during the pause are dropped and do not answer
    // it.
    FlushKeyboard(machine);
  }
  const Key key = machine.keyboard.ReadKey();
  // kMenu and kHandOver are treated alike: `esc_hand_over` is not used here, so the caller starts
  // that program itself.
  if (key.Is(kEscape) && form.esc != SpacebarForm::Esc::kContinues) {
    return PromptAnswer::kEscape;
  }
  // Blanks columns 20 to 59. The default prompt covers 25 to 53; a longer text or another column
  // must stay within that span to be erased whole.
  screen.PrintAt(kPromptRow, 20, std::string(40, ' '));
  if (form.releases_caps_lock) {
    ReleaseCapsLock(machine);
  }
  return PromptAnswer::kKey;
}

bool PressSpacebarOrBack(Machine& machine, const BackPromptForm& form) {
  Screen& screen = machine.screen;
  if (form.pause > 0) {
    Pause(machine, form.pause);
  }
  FlushKeyboard(machine);
  screen.SetForeground(7);
  screen.PrintAt(kPromptRow, form.column,
                 "Press SPACEBAR to continue... or [B] to go back one page");
  const Key key = machine.keyboard.ReadKey();
  // Columns 14 to 73; the 56 characters of the text fit from column 14 up to column 18.
  screen.PrintAt(kPromptRow, 14, std::string(60, ' '));
  return key.Is('B') || key.Is('b');
}

bool NoticeAnsweredYes(Machine& machine, const NoticeForm& form) {
  Screen& screen = machine.screen;
  screen.SetColour(form.box_colour, 0);
  screen.Clear();
  const Box box{5, 17, 17, 60};
  if (form.double_lines) {
    DrawDoubleBox(machine, box);
  } else {
    DrawSingleBox(machine, box);
  }
  // Printed after the box, as it overwrites part of the top edge.
  screen.SetColour(0, 7);
  screen.PrintAt(5, 35, " NOTICE ");
  screen.SetColour(4, 0);
  int row = 7;
  for (std::string_view line : form.lines) {
    screen.PrintAt(row, 20, line);
    row += 2;
  }
  screen.PrintAt(15, 35, form.answer);
  return AnswerYes(machine);
}

}  // namespace qw::kit
