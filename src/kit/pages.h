#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <span>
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
// A page: a view of its entries, in the order they are drawn. A fixed page
// is a constant array (`constexpr kit::Entry kName[]{...}`), built by
// nothing when the program starts; a page made while the program runs keeps
// its entries in a `std::vector<Entry>`, which must outlive the view.
using Page = std::span<const Entry>;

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
  Page page;
};

// Draws `page` entry by entry; at each prompt entry `prompt` runs. The
// colour of the last entry drawn stays current.
void ShowPage(Machine& machine, Page page, const std::function<void()>& prompt);
// One entry's text in its colour.
void Print(Machine& machine, const Entry& entry);

// `text`, `times` times over, as one text.
std::string Repeated(std::string_view text, int times);

// `count` blanks as constant data, for a page line or a row to blank that
// nothing needs to build.
template <std::size_t count>
inline constexpr std::array<char, count> kBlankCells = [] {
  std::array<char, count> blanks{};
  blanks.fill(' ');
  return blanks;
}();
template <std::size_t count>
constexpr std::string_view Blanks() {
  return {kBlankCells<count>.data(), count};
}

// Row 1 of a cleared screen: the bar of double lines in black on light grey
// with `title` over it from `column`, or over its middle; the cursor hidden.
constexpr int kCentred = 0;
void TitleBar(Machine& machine, std::string_view title, int column = kCentred);

// A page of numbered choices: the student presses a digit, which highlights
// its line in black on light grey, and confirms it with Enter. The screen is
// cleared in 3 on 0; the prompt stands in 7, the rest in the page's colours.
// Its choices and notes are views: a fixed page's are constant arrays.
struct ChoicePage {
  Placed title;
  Placed question;
  std::span<const Placed> choices;  // choice i is choices[i - 1]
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
std::vector<Entry> ChoicePageEntries(const ChoicePage& page, int choice = 0);

// The numbered-choice rule: a digit in range highlights its line, Enter
// takes the highlighted line; anything else beeps and clears the choice.
// Returns the choice taken, from 1.
int NumberedChoice(Machine& machine, const ChoicePage& page);

}  // namespace qw::kit
