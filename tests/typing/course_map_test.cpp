#include "typing/course_map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace qw::typing {
namespace {

// Every element a table of the map names, a unit's element where it is one
// of its own.
std::vector<int> NamedElements() {
  std::vector<int> named = {element::kIntroduction, element::kFinalTest};
  for (const MapUnit& unit : kCourseMap) {
    if (unit.own_element != 0) {
      named.push_back(unit.own_element);
    }
    for (const MapItem& item : unit.items) {
      named.push_back(item.element);
    }
  }
  return named;
}

// A lesson added with an element of its own keeps the file whole: each line
// of the status file has one meaning, and the file is as long as the map.
TEST(CourseMap, NamesEachElementOfTheStatusFileOnce) {
  std::vector<int> named = NamedElements();
  std::sort(named.begin(), named.end());
  std::vector<int> lines(kStatusLines);
  for (int k = 1; k <= kStatusLines; ++k) {
    lines[k - 1] = k;
  }
  EXPECT_EQ(named, lines);
}

// The status file as it has always been: 20 lines, of which the course's
// 19 items are the first 19 and Unit 3's own element the last.
TEST(CourseMap, TheStatusFileOfTheCourse) {
  EXPECT_EQ(kStatusLines, 20);
  EXPECT_EQ(kCourseItems, 19);
  const auto items = CourseItemElements();
  EXPECT_EQ(std::vector<int>(items.begin(), items.end()),
            (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15,
                              16, 17, 18, 19}));
  EXPECT_EQ(UnitOnMap(1).Element(), 6);
  EXPECT_EQ(UnitOnMap(2).Element(), 12);
  EXPECT_EQ(UnitOnMap(3).Element(), 20);
  EXPECT_EQ(UnitOnMap(4).Element(), 18);
}

}  // namespace
}  // namespace qw::typing
