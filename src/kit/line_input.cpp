#include "kit/line_input.h"

#include "kit/keys.h"

namespace qw::kit {

std::string ReadLine(Machine& machine, int row, int column, int last_column) {
  Screen& screen = machine.screen;
  const int room = last_column - column + 1;
  std::string typed;
  const auto place_cursor = [&] {
    screen.Locate(row, column + static_cast<int>(typed.size()));
  };
  screen.ShowCursor(true);
  place_cursor();
  for (;;) {
    const Key key = machine.keyboard.ReadKey();
    if (key.Is(kEnter)) {
      return typed;
    }
    if (key.Is(kBackspace) && !typed.empty()) {
      typed.pop_back();
      place_cursor();
      screen.PrintCodes(" ");
      place_cursor();
    } else if (key.Is(kEscape)) {
      screen.Locate(row, column);
      screen.PrintCodes(std::string(typed.size(), ' '));
      typed.clear();
      place_cursor();
    } else if (!key.extended() && key.code >= 32 && key.code != 255 &&
               static_cast<int>(typed.size()) < room) {
      const char code = static_cast<char>(key.code);
      place_cursor();
      screen.PrintCodes(std::string(1, code));
      typed += code;
      // Past column 80 the cursor stays on the row's last cell.
      place_cursor();
    } else {
      // Code 255 is refused too: two of them echoed would begin a screen
      // command, and it shows only as a blank.
      ErrorBeep(machine);
    }
  }
}

}  // namespace qw::kit
