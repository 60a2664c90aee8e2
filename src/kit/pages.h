#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/fit.h"
#include "platform/machine.h"

// Pages of text as data: each page a table the eye can hold against the
// screen, one screen line per source line.
namespace qw::kit {

struct Colour {
  int foreground;
  int background = 0;
};

// A text at its place on the screen.
struct Placed {
  int row;
  int column;
  std::string_view text;
};

// One step of a page: a text at its place in its colour, the screen cleared
// in a colour, or the program's prompt.
struct Entry {
  enum class Kind { kText, kClear, kPrompt };
  int row = 0;
  int column = 0;
  Colour colour{7, 0};
  std::string_view text;
  Kind kind = Kind::kText;
};
using Page = std::vector<Entry>;

// The screen cleared in `colour`: what follows is a fresh screen.
constexpr Entry Clear(Colour colour) {
  return {0, 0, colour, {}, Entry::Kind::kClear};
}
// The program's "Press SPACEBAR to continue..." at this point of the page.
constexpr Entry Prompt() {
  return {0, 0, {7, 0}, {}, Entry::Kind::kPrompt};
}

// A page under a name, for the tests that walk every page of a program.
struct NamedPage {
  std::string_view name;
  const Page* page;
};

// Draws `page` entry by entry; at each prompt entry `prompt` runs. The
// colour of the last entry drawn stays current.
void ShowPage(Machine& machine,
              const Page& page,
              const std::function<void()>& prompt);
// One entry's text in its colour.
void Print(Machine& machine, const Entry& entry);

// `text`, `times` times over, as one text.
std::string Repeated(std::string_view text, int times);

// Row 1 of a cleared screen: the bar of double lines in black on light grey
// with `title` over it from `column`, or over its middle; the cursor hidden.
constexpr int kCentred = 0;
void TitleBar(Machine& machine, std::string_view title, int column = kCentred);

// A page of numbered choices: the student presses a digit, which highlights
// its line in black on light grey, and confirms it with Enter. The screen is
// cleared in 3 on 0; the prompt stands in 7, the rest in the page's colours.
struct ChoicePage {
  Placed title;
  Placed question;
  std::vector<Placed> choices;  // choice i is choices[i - 1]
  Placed prompt;
  Colour title_colour{0, 7};
  Colour question_colour{6, 0};
  Colour choice_colour{3, 0};
  Page notes{};  // drawn after the choices, each time the page is drawn
  // A page drawn over what the screen holds: no clearing, and no title when
  // its text is empty.
  bool clears = true;
};

// The page's entries as it is drawn with `choice` highlighted (0: none),
// for the walk over every page.
Page ChoicePageEntries(const ChoicePage& page, int choice = 0);

// The numbered-choice rule: a digit in range highlights its line, Enter
// takes the highlighted line; anything else beeps and clears the choice.
// Returns the choice taken, from 1.
int NumberedChoice(Machine& machine, const ChoicePage& page);

}  // namespace qw::kit
