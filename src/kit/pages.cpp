/*
 * Turns pages held as data into screen output. A choice page is first flattened into a list of
 * entries, which ShowPage then draws in order through the same path as a fixed page.
 * NumberedChoice keeps no screen state of its own: it redraws the whole page after each key that
 * does not end it, so the highlight follows from `choice` alone.
 */
#include "kit/pages.h"

#include "kit/keys.h"

namespace qw::kit {
namespace {

void DrawChoicePage(Machine& machine, const ChoicePage& page, int choice) {
  // A prompt entry among the page's notes would run this empty callback, so it would not wait for
  // a key.
  ShowPage(machine, ChoicePageEntries(page, choice), [] {});
}

}  // namespace

std::vector<Entry> ChoicePageEntries(const ChoicePage& page, int choice) {
  std::vector<Entry> entries;
  if (page.clears) {
    // The clear has to be the first entry, or it would wipe the text drawn before it.
    entries.push_back(Clear({3, 0}));
  }
  if (!page.title.text.empty()) {
    entries.push_back({page.title.row, page.title.column, page.title_colour,
                       page.title.text});
  }
  entries.push_back({page.question.row, page.question.column,
                     page.question_colour, page.question.text});
  // Items count from 1, so a `choice` of 0 matches no line and nothing is highlighted.
  for (int i = 1; i <= static_cast<int>(page.choices.size()); ++i) {
    const Placed& line = page.choices[i - 1];
    entries.push_back({line.row, line.column,
                       i == choice ? Colour{0, 7} : page.choice_colour,
                       line.text});
  }
  entries.insert(entries.end(), page.notes.begin(), page.notes.end());
  // Coming last, the prompt leaves 7 on 0 as the current colour.
  entries.push_back(
      {page.prompt.row, page.prompt.column, {7, 0}, page.prompt.text});
  return entries;
}

void Print(Machine& machine, const Entry& entry) {
  machine.screen.SetColour(entry.colour.foreground, entry.colour.background);
  machine.screen.PrintAt(entry.row, entry.column, entry.text);
}

void ShowPage(Machine& machine,
              Page page,
              const std::function<void()>& prompt) {
  for (const Entry& entry : page) {
    switch (entry.kind) {
      case Entry::Kind::kText:
        Print(machine, entry);
        break;
      case Entry::Kind::kClear:
        machine.screen.SetColour(entry.colour.foreground,
                                 entry.colour.background);
        machine.screen.Clear();
        break;
      case Entry::Kind::kPrompt:
        prompt();
        break;
    }
  }
}

std::string Repeated(std::string_view text, int times) {
  std::string repeated;
  for (int i = 0; i < times; ++i) {
    repeated += text;
  }
  return repeated;
}

void TitleBar(Machine& machine, std::string_view title, int column) {
  Screen& screen = machine.screen;
  screen.SetColour(7, 0);
  screen.Clear();
  screen.ShowCursor(false);
  screen.SetColour(0, 7);
  screen.Locate(1, 1);
  // The bar is drawn one character at a time; the short idle count between
  // characters took no measurable time, so nothing waits here.
  screen.Print(" " + Repeated("═", kColumns - 2) + " ");
  if (column == kCentred) {
    // CellWidth counts screen cells, not bytes. On 80 columns a title of 21 cells gives 59 / 2 =
    // 29, so it starts in column 30 and the odd blank falls on the right.
    column = (kColumns - CellWidth(title)) / 2 + 1;
  }
  screen.PrintAt(1, column, title);
}

int NumberedChoice(Machine& machine, const ChoicePage& page) {
  const int count = static_cast<int>(page.choices.size());
  int choice = 0;
  for (;;) {
    DrawChoicePage(machine, page, choice);
    const Key key = machine.keyboard.ReadKey();
    // Enter with nothing highlighted falls through to the beep.
    if (key.Is(kEnter) && choice != 0) {
      return choice;
    }
    if (!key.extended() && key.code >= '1' && key.code < '1' + count) {
      choice = key.code - '0';
      continue;
    }
    ErrorBeep(machine);
    choice = 0;
  }
}

}  // namespace qw::kit
