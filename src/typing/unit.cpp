#include "typing/unit.h"

#include <string>
#include <utility>

#include "kit/boxes.h"
#include "kit/pages.h"
#include "platform/cp437.h"

namespace qw::typing {
namespace {

// Where the bar stands over item 1; the items follow two rows apart.
constexpr int kFirstRow = 4;
constexpr int kBarColumn = 32;
constexpr int kNumberColumn = 28;
constexpr int kMarkColumn = 24;
constexpr int kSmilingFace = 2;

}  // namespace

Unit::Unit(Machine& machine,
           CourseState& state,
           const CourseVariant& variant,
           const UnitMenu& menu,
           std::vector<UnitItem> items)
    : Course(machine, state, variant), menu_(menu), items_(std::move(items)) {
  for (const UnitItem& item : items_) {
    MenuItems.emplace_back(item.text);
  }
}

void Unit::Menu() {
  const int count = static_cast<int>(items_.size());
  for (;;) {
    DrawMenu();
    MenuChoice = DefaultItem();
    HighlightMenu(kFirstRow, kBarColumn, count);
    try {
      if (EarlierLessonsDone(MenuChoice) ||
          kit::NoticeAnsweredYes(machine, *menu_.notice)) {
        items_.at(static_cast<std::size_t>(MenuChoice - 1)).run();
      }
    } catch (const BackToMenu&) {
      // Esc at a prompt or a drill's question inside the unit: the menu is
      // drawn afresh.
    }
  }
}

void Unit::DrawMenu() {
  if (menu_.unit_element != 0) {
    std::int16_t all = TRUE;
    for (int i = 0; i < menu_.completing_items; ++i) {
      all = static_cast<std::int16_t>(all & Status[menu_.first_element + i]);
    }
    // Set here, in memory only: it reaches the status file with the next
    // save.
    if (all != 0) {
      Status[menu_.unit_element] = TRUE;
    }
  }
  screen.SetColour(7, 0);
  screen.Clear();
  // The bar shows the choice; a cursor left on from a lesson would not.
  screen.ShowCursor(false);
  kit::DrawSingleBox(machine, {1, 11, menu_.box_bottom, 70});
  kit::Print(machine, {1, menu_.title_column, {0, 7}, menu_.title});
  const int count = static_cast<int>(items_.size());
  screen.SetColour(11, 0);
  for (int i = 1; i <= count; ++i) {
    screen.PrintAt(kFirstRow + 2 * i - 2, kNumberColumn,
                   "[" + std::to_string(i) + "] " + MenuItem(i));
  }
  screen.SetColour(4, 0);
  for (int i = 1; i < count; ++i) {
    if (Status[menu_.first_element + i - 1] != FALSE) {
      screen.PrintAt(kFirstRow + 2 * i - 2, kMarkColumn, Chr(kSmilingFace));
    }
  }
  screen.PrintAt(menu_.legend_row, 31,
                 Chr(kSmilingFace) + " = Lesson completed");
  screen.SetColour(7, 0);
  screen.PrintAt(menu_.prompt_row, 23,
                 "Highlight your choice, then press Enter.");
}

int Unit::DefaultItem() const {
  const int count = static_cast<int>(items_.size());
  for (int i = 1; i < count; ++i) {
    if (Status[menu_.first_element + i - 1] != TRUE) {
      return i;
    }
  }
  return count;
}

bool Unit::EarlierLessonsDone(int item) const {
  if (menu_.notice == nullptr || item < 2 ||
      item > menu_.last_needing_earlier) {
    return true;
  }
  for (int earlier = 1; earlier < item; ++earlier) {
    if (Status[menu_.first_element + earlier - 1] != TRUE) {
      return false;
    }
  }
  return true;
}

}  // namespace qw::typing
