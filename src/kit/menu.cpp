#include "kit/menu.h"

#include "kit/keys.h"

namespace qw::kit {

int HighlightMenu(Machine& machine,
                  const MenuForm& form,
                  const MenuPlace& menu,
                  int& choice) {
  Screen& screen = machine.screen;
  const auto row_of = [&](int item) { return menu.first_row + 2 * item - 2; };
  const auto item_text = [&](int item) -> const std::string& {
    return menu.items.at(item - 1);
  };
  if (choice == 0) {
    choice = 1;
  }
  const int entry_item = choice;
  if (form.flushes_first) {
    FlushKeyboard(machine);
  }
  for (;;) {
    screen.SetColour(0, 7);
    screen.PrintAt(row_of(choice), menu.column, item_text(choice));
    screen.SetColour(form.foreground, form.background);
    const Key key = machine.keyboard.ReadKey();
    if (key.Is(kEnter)) {
      return choice;
    }
    screen.PrintAt(row_of(choice), menu.column, item_text(choice));
    const int k = key.last();
    const int digit = key.code - '0';
    if (form.digit_keys && !key.extended() && digit >= 1 &&
        digit <= menu.count) {
      choice = digit;
    } else if (key.Is(' ') || key.Is('2') || k == kScanDown) {
      // The one-character key "P" has code 80 too, so it moves down as well.
      if (++choice > menu.count) {
        choice = 1;
      }
    } else if (key.Is('8') || k == kScanUp) {
      // Likewise "H" (code 72) moves up.
      if (--choice < 1) {
        choice = menu.count;
      }
    } else if (key.Is(kEscape) && form.esc == MenuForm::Esc::kLastItem) {
      // Esc only moves the bar to the way out; Enter still confirms it.
      choice = menu.count;
    } else {
      ErrorBeep(machine);
      if (form.rejected == MenuForm::Rejected::kEntryItem) {
        choice = entry_item;
      }
    }
  }
}

}  // namespace qw::kit
