#include "arcadia/arcadia.h"

#include <string_view>

#include "kit/keys.h"
#include "kit/pages.h"
#include "kit/prompts.h"
#include "kit/tune.h"
#include "platform/screen_commands.h"

namespace qw::arcadia {
namespace {

// The game table: the key, the program it starts.
struct Game {
  int key;
  std::string_view program;
};
constexpr Game kGames[] = {
    {'1', "rapido.ovl"},
    {'2', "noughts.ovl"},
    {'3', "escape.ovl"},
};

// What appears over the picture, one by one, each after a click.
constexpr kit::Colour kItem{0, 7};
// clang-format off
constexpr kit::Entry kItems[]{
  {10, 30, kItem, " 1 "},
  {14, 30, kItem, " 2 "},
  {18, 30, kItem, " 3 "},
  {23, 15, kItem, " Press the number of your choice (or Esc to quit to DOS) "},
};
// clang-format on

// A third of a second, then a short low tick.
constexpr Note kClick[] = {kit::Rest(0.3), {75, 1}};

void ShowMenu(Machine& machine) {
  Screen& screen = machine.screen;
  screen.SetColour(5, 0);
  screen.SetBorder(0);
  screen.Clear();
  screen.Locate(1, 1);
  screen.ShowCursor(true);
  screen.Print(ShowImage("arcadia"));
  screen.Locate(1, 68);
  screen.ShowCursor(false);
  screen.PrintLine("Quillowick");
  kit::Pause(machine, 1);
  for (const kit::Entry& item : kItems) {
    machine.speaker.Tune(kClick);
    kit::Print(machine, item);
  }
  screen.SetColour(3, 0);
}

[[noreturn]] void StartGame(Machine& machine, const Game& game) {
  Screen& screen = machine.screen;
  screen.Clear();
  screen.PrintAt(10, 31, "One Moment Please...");
  // A game this build does not have: the runner says so and starts the
  // menu again.
  kit::HandOverTo(machine, game.program);
}

}  // namespace

std::vector<kit::NamedPage> Pages() {
  return {{"Items", kItems}};
}

void Run(Machine& machine) {
  ShowMenu(machine);
  // Keys typed while the items appeared do not choose a game.
  kit::FlushKeyboard(machine);
  for (;;) {
    // One character at a time: a cursor or function key is two, and each
    // of them beeps. The second is the scan code, never a digit of the
    // table (Alt-N's is 49, the code of "1").
    const int key = machine.keyboard.ReadChar();
    if (key == 0) {
      kit::ErrorBeep(machine);
      machine.keyboard.ReadChar();
      kit::ErrorBeep(machine);
      continue;
    }
    for (const Game& game : kGames) {
      if (key == game.key) {
        StartGame(machine, game);
      }
    }
    if (key == kEscape) {
      machine.screen.Clear();
      machine.End();
    }
    kit::ErrorBeep(machine);
  }
}

}  // namespace qw::arcadia
