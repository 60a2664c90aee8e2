#include "typing/unit.h"

#include <stdexcept>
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
           std::vector<std::function<void()>> lessons,
           kit::MenuEntry way_back)
    : Course(machine, state, variant),
      menu_(menu),
      map_(UnitMap()),
      actions_(std::move(lessons)) {
  if (actions_.size() != map_.items.size()) {
    throw std::logic_error("a unit's lessons are its items on the course map");
  }
  for (const MapItem& item : map_.items) {
    MenuItems.emplace_back(item.name);
  }
  MenuItems.emplace_back(way_back.text);
  actions_.push_back(std::move(way_back.run));
}

void Unit::Menu() {
  const int count = static_cast<int>(actions_.size());
  for (;;) {
    DrawMenu();
    MenuChoice = DefaultItem();
    HighlightMenu(kFirstRow, kBarColumn, count);
    try {
      if (EarlierLessonsDone(MenuChoice) ||
          kit::NoticeAnsweredYes(machine, *menu_.notice)) {
        StartLesson();
        actions_.at(static_cast<std::size_t>(MenuChoice - 1))();
      }
    } catch (const kit::BackToMenu&) {
      // Esc at a prompt or a drill's question inside the unit: the menu is
      // drawn afresh.
    }
  }
}

void Unit::DrawMenu() {
  if (map_.completing_items != 0) {
    // Bit by bit, as the course has always tested them.
    std::int16_t all = TRUE;
    for (int i = 1; i <= map_.completing_items; ++i) {
      all = static_cast<std::int16_t>(all & Status[ItemElement(i)]);
    }
    // Set here, in memory only: it reaches the status file with the next
    // save.
    if (all != 0) {
      Status[map_.Element()] = TRUE;
    }
  }
  screen.SetColour(7, 0);
  screen.Clear();
  // The bar shows the choice; a cursor left on from a lesson would not.
  screen.ShowCursor(false);
  kit::DrawSingleBox(machine, {1, 11, menu_.box_bottom, 70});
  kit::Print(machine, {1, menu_.title_column, {0, 7}, menu_.title});
  const int count = static_cast<int>(MenuItems.size());
  screen.SetColour(11, 0);
  for (int i = 1; i <= count; ++i) {
    screen.PrintAt(kFirstRow + 2 * i - 2, kNumberColumn,
                   "[" + std::to_string(i) + "] " + MenuItem(i));
  }
  screen.SetColour(4, 0);
  for (int i = 1; i < count; ++i) {
    if (Status[ItemElement(i)] != FALSE) {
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
  const int count = static_cast<int>(MenuItems.size());
  for (int i = 1; i < count; ++i) {
    if (Status[ItemElement(i)] != TRUE) {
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
    if (Status[ItemElement(earlier)] != TRUE) {
      return false;
    }
  }
  return true;
}

}  // namespace qw::typing
