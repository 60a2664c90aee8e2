#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

// The course map: every unit's items with the status elements that record
// them done, each unit's own element, and the elements of no unit. Each
// element of the status file is named here and nowhere else: the unit menus,
// the lessons, the course menu, the final test and the report read it from
// this table, and the status file is as long as its largest element.

// The elements that belong to no unit.
namespace qw::element {
// TRUE for an enrolled student, FALSE for a guest; it is not in the file.
constexpr int kEnrolled = 0;
constexpr int kIntroduction = 1;
constexpr int kFinalTest = 19;
}  // namespace qw::element

namespace qw::typing {

// One item of a unit's lesson menu, recorded in the status file.
struct MapItem {
  std::string_view name;  // as the menu shows it, a blank either side
  int element;
};

// One unit of the course.
struct MapUnit {
  // The unit's program, as the history names its results.
  std::string_view program;
  // The menu's items, item 1 first; the way back to the course menu is none
  // of them.
  std::span<const MapItem> items;
  // The unit's own element, where the unit is complete with more than its
  // last item; 0 where its last item's element says the unit is complete.
  int own_element = 0;
  // With an own element: the unit's menu sets it once items 1 to this one
  // are all done. 0 where a lesson of the unit sets it.
  int completing_items = 0;

  // The element that records the unit complete.
  constexpr int Element() const {
    return own_element != 0 ? own_element : items.back().element;
  }
};

inline constexpr MapItem kUnit1Items[] = {
    {" Home Position ", 2},
    {" Left Hand Home Keys ", 3},
    {" Right Hand Home Keys ", 4},
    {" Home Row Practice Exercises ", 5},
    {" Unit Test ", 6},
};
inline constexpr MapItem kUnit2Items[] = {
    {" Right Hand Upper Row ", 7},        {" Left Hand Upper Row ", 8},
    {" Right Hand Lower Row ", 9},        {" Left Hand Lower Row ", 10},
    {" Shift Keys and Punctuation ", 11}, {" Tic-Tac-Toe Game/Test ", 12},
};
inline constexpr MapItem kUnit3Items[] = {
    {" Left Hand Numbers ", 13},  {" Right Hand Numbers ", 14},
    {" Pipe Organ Method ", 15},  {" Special Characters ", 16},
    {" Practice Exercises ", 17},
};

// Units 1 to 4, Unit 1 first. Units 1 and 2 are complete with their tests;
// Unit 3, whose element came last to the file, with its first four lessons;
// Unit 4 has no menu of items and its own element.
inline constexpr MapUnit kCourseMap[] = {
    {.program = "UNIT1", .items = kUnit1Items},
    {.program = "UNIT2", .items = kUnit2Items},
    {.program = "UNIT3",
     .items = kUnit3Items,
     .own_element = 20,
     .completing_items = 4},
    {.program = "UNIT4", .items = {}, .own_element = 18},
};
inline constexpr int kUnits = static_cast<int>(std::size(kCourseMap));

// Unit `unit` (1 to kUnits) of the map.
constexpr const MapUnit& UnitOnMap(int unit) {
  return kCourseMap[unit - 1];
}

// The items of the course a student completes, in the order of the course:
// the introduction, each unit's items (a unit without items as one), the
// final test. A unit's own element beside its items is none of them.
constexpr int CountCourseItems() {
  int count = 2;
  for (const MapUnit& unit : kCourseMap) {
    count += unit.items.empty() ? 1 : static_cast<int>(unit.items.size());
  }
  return count;
}
inline constexpr int kCourseItems = CountCourseItems();
constexpr std::array<int, kCourseItems> CourseItemElements() {
  std::array<int, kCourseItems> elements{};
  std::size_t next = 0;
  elements[next++] = element::kIntroduction;
  for (const MapUnit& unit : kCourseMap) {
    if (unit.items.empty()) {
      elements[next++] = unit.Element();
    }
    for (const MapItem& item : unit.items) {
      elements[next++] = item.element;
    }
  }
  elements[next] = element::kFinalTest;
  return elements;
}

// Lines of the status file: elements 1 to the largest the map names.
constexpr int LargestElement() {
  int largest = std::max(element::kIntroduction, element::kFinalTest);
  for (const MapUnit& unit : kCourseMap) {
    largest = std::max(largest, unit.Element());
    for (const MapItem& item : unit.items) {
      largest = std::max(largest, item.element);
    }
  }
  return largest;
}
inline constexpr int kStatusLines = LargestElement();

// A student's status: element 0 (enrolled) and elements 1 to kStatusLines.
using StatusArray = std::array<std::int16_t, kStatusLines + 1>;

}  // namespace qw::typing
