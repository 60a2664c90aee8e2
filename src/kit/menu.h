#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/machine.h"

namespace qw::kit {

// How a program's highlight-bar menu behaves.
struct MenuForm {
  enum class Esc { kLastItem, kRejected };
  enum class Rejected { kEntryItem, kKeepCurrent };
  int foreground = 11;  // the normal menu colour
  int background = 0;
  Esc esc = Esc::kLastItem;
  Rejected rejected = Rejected::kEntryItem;
  bool flushes_first = false;  // the keyboard is flushed once, before the bar
  bool digit_keys = true;      // a digit 1..count picks that item
};

// One item of a menu: its text, with a leading and a trailing blank, and
// what choosing it does.
struct MenuEntry {
  std::string_view text;
  std::function<void()> run;
};

// Where a menu's items stand: item i (from 1) is items[i - 1], at row
// first_row + 2i - 2, `column`; `count` items take part.
struct MenuPlace {
  const std::vector<std::string>& items;
  int first_row;
  int column;
  int count;
};

// The highlight bar over a menu already on screen, starting on `choice`
// (item 1 when it is 0). `choice` follows the bar as it moves and is left on
// the item that Enter confirms, which is also returned.
int HighlightMenu(Machine& machine,
                  const MenuForm& form,
                  const MenuPlace& menu,
                  int& choice);

}  // namespace qw::kit
