#include "typing/course.h"

#include "platform/cp437.h"

namespace qw::typing {
namespace {

// The characters of a frame by code page 437 code.
struct BoxLines {
  int top_left;
  int horizontal;
  int top_right;
  int vertical;
  int bottom_right;
  int bottom_left;
};

constexpr BoxLines kDoubleLines{201, 205, 187, 186, 188, 200};
constexpr BoxLines kSingleLines{218, 196, 191, 179, 217, 192};

void PutCode(Screen& screen, int row, int column, int code) {
  screen.Locate(row, column);
  screen.PrintCodes(std::string(1, static_cast<char>(code)));
}

// One character at a time, clockwise from the top-left corner, in the current
// colours; the inside is left as it stands.
void DrawBox(Screen& screen,
             int top,
             int left,
             int bottom,
             int right,
             const BoxLines& lines) {
  PutCode(screen, top, left, lines.top_left);
  for (int column = left + 1; column <= right - 1; ++column) {
    PutCode(screen, top, column, lines.horizontal);
  }
  PutCode(screen, top, right, lines.top_right);
  for (int row = top + 1; row <= bottom - 1; ++row) {
    PutCode(screen, row, right, lines.vertical);
  }
  PutCode(screen, bottom, right, lines.bottom_right);
  for (int column = right - 1; column >= left + 1; --column) {
    PutCode(screen, bottom, column, lines.horizontal);
  }
  PutCode(screen, bottom, left, lines.bottom_left);
  for (int row = bottom - 1; row >= top + 1; --row) {
    PutCode(screen, row, left, lines.vertical);
  }
}

constexpr int kPromptRow = 25;

}  // namespace

Course::Course(Machine& machine_in,
               CourseState& state,
               const CourseVariant& variant_in)
    : machine(machine_in),
      screen(machine_in.screen),
      keyboard(machine_in.keyboard),
      State(state),
      Status(state.Status),
      StudentName(state.StudentName),
      variant(variant_in) {}

void Course::Pause(double seconds) {
  machine.clock.Pause(seconds);
}

bool Course::CapsLockOn() {
  return keyboard.CapsLockOn();
}

void Course::ReleaseCapsLock() {
  if (CapsLockOn()) {
    keyboard.ReleaseCapsLock();
  }
}

void Course::FlushKeyboard() {
  keyboard.Flush();
}

void Course::ErrorBeep() {
  machine.speaker.Tone(300, 3);
  machine.speaker.Tone(100, 2);
  machine.speaker.BellIfSilent();
}

bool Course::AnswerYes() {
  for (;;) {
    const Key key = keyboard.ReadKey();
    if (key.Is('Y') || key.Is('y')) {
      return true;
    }
    if (key.Is('N') || key.Is('n')) {
      return false;
    }
    ErrorBeep();
  }
}

bool Course::NoticeAnsweredYes(const NoticeForm& form) {
  screen.SetColour(form.box_colour, 0);
  screen.Clear();
  BoxTop = 5;
  BoxLeft = 17;
  BoxBottom = 17;
  BoxRight = 60;
  if (form.double_lines) {
    DrawDoubleBox();
  } else {
    DrawSingleBox();
  }
  screen.SetColour(0, 7);
  screen.PrintAt(5, 35, " NOTICE ");
  screen.SetColour(4, 0);
  int row = 7;
  for (std::string_view line : form.lines) {
    screen.PrintAt(row, 20, line);
    row += 2;
  }
  screen.PrintAt(15, 35, form.answer);
  return AnswerYes();
}

void Course::DrawDoubleBox() {
  DrawBox(screen, BoxTop, BoxLeft, BoxBottom, BoxRight, kDoubleLines);
}

void Course::DrawSingleBox() {
  DrawBox(screen, BoxTop, BoxLeft, BoxBottom, BoxRight, kSingleLines);
}

void Course::HighlightMenu(int first_row, int column, int count) {
  const MenuForm& form = variant.menu;
  const auto row_of = [&](int item) { return first_row + 2 * item - 2; };
  if (MenuChoice == 0) {
    MenuChoice = 1;
  }
  const int entry_item = MenuChoice;
  if (form.flushes_first) {
    FlushKeyboard();
  }
  for (;;) {
    screen.SetColour(0, 7);
    screen.PrintAt(row_of(MenuChoice), column, MenuItem(MenuChoice));
    screen.SetColour(form.foreground, form.background);
    const Key key = keyboard.ReadKey();
    if (key.Is(kEnter)) {
      return;
    }
    screen.PrintAt(row_of(MenuChoice), column, MenuItem(MenuChoice));
    const int k = key.last();
    const int digit = key.code - '0';
    if (form.digit_keys && !key.extended() && digit >= 1 && digit <= count) {
      MenuChoice = digit;
    } else if (key.Is(' ') || key.Is('2') || k == kScanDown) {
      // The one-character key "P" has code 80 too, so it moves down as well.
      if (++MenuChoice > count) {
        MenuChoice = 1;
      }
    } else if (key.Is('8') || k == kScanUp) {
      // Likewise "H" (code 72) moves up.
      if (--MenuChoice < 1) {
        MenuChoice = count;
      }
    } else if (key.Is(kEscape) && form.esc == MenuForm::Esc::kLastItem) {
      // Esc only moves the bar to the way out; Enter still confirms it.
      MenuChoice = count;
    } else {
      ErrorBeep();
      if (form.rejected == MenuForm::Rejected::kEntryItem) {
        MenuChoice = entry_item;
      }
    }
  }
}

void Course::PressSpacebar() {
  const SpacebarForm& form = variant.spacebar;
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
    FlushKeyboard();
    Pause(form.pause);
    prompt();
  } else {
    Pause(form.pause);
    prompt();
    FlushKeyboard();
  }
  const Key key = keyboard.ReadKey();
  if (key.Is(kEscape)) {
    switch (form.esc) {
      case SpacebarForm::Esc::kMenu:
        throw BackToMenu{};
      case SpacebarForm::Esc::kHandOver:
        HandOver(form.esc_hand_over);
      case SpacebarForm::Esc::kContinues:
        break;
    }
  }
  screen.PrintAt(kPromptRow, 20, std::string(40, ' '));
  if (form.releases_caps_lock) {
    ReleaseCapsLock();
  }
}

void Course::PressSpacebarOrBack() {
  FlushKeyboard();
  PageBack = false;
  screen.SetForeground(7);
  screen.PrintAt(kPromptRow, 14,
                 "Press SPACEBAR to continue... or [B] to go back one page");
  const Key key = keyboard.ReadKey();
  // Every other key continues, Esc included.
  if (key.Is('B') || key.Is('b')) {
    PageBack = true;
  }
  screen.PrintAt(kPromptRow, 14, std::string(60, ' '));
}

void Course::ShowKeyboardLayout() {
  screen.SetColour(3, 0);
  screen.Locate(1, 1);
  screen.ShowCursor(true);
  screen.Print(DisplayPage(1));
  screen.Locate(1, 1);
  screen.ShowCursor(false);
  screen.PrintLine(std::string(kColumns, ' '));
  screen.PrintAt(1, 23, "K E Y B O A R D   L A Y O U T");
  screen.SetForeground(7);
}

void Course::ShowErrorPage(std::initializer_list<std::string_view> lines) {
  screen.Clear();
  screen.SetColour(0, 7);
  screen.PrintAt(1, 1, " * * *  E R R O R * * * ");
  screen.SetColour(4, 0);
  screen.Locate(6, 1);
  for (std::string_view line : lines) {
    screen.PrintLine(line);
  }
}

void Course::HandOver(const HandOverScreen& hand_over) {
  screen.Clear();
  screen.SetColour(7, 0);
  if (hand_over.hides_cursor) {
    screen.ShowCursor(false);
  }
  screen.PrintAt(hand_over.row, hand_over.column, hand_over.message);
  Pause(1);
  // StartProgram does not come back when the program can be started.
  machine.StartProgram(hand_over.program);
  throw ProgramMissing{hand_over.program};
}

}  // namespace qw::typing
