#pragma once

#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "kit/pages.h"
#include "typing/unit.h"

namespace qw::unit3 {

// The colours of Unit 3's pages.
constexpr kit::Colour kTitle{0, 7};
constexpr kit::Colour kBody{3, 0};
constexpr kit::Colour kPlain{7, 0};
constexpr kit::Colour kWarning{4, 0};
constexpr kit::Colour kMenuText{6, 0};

// The pages of prose of each part of the unit, for the tests that walk them.
std::vector<kit::NamedPage> LessonPages();
std::vector<kit::NamedPage> PracticePages();

// A drill of the number lessons: what the student is told, one or two lines
// a row from row 10 (the second empty when there is one), and the line to
// copy.
struct Drill {
  std::array<std::string_view, 2> instruction;
  std::string_view text;
};

// UNIT3's state: the kernel's unit menu and the drill counters of the lesson
// under way.
class Unit3 : public typing::Unit {
 public:
  Unit3(Machine& machine, CourseState& state);

 private:
  // Lessons 1 to 4 (lessons.cpp).
  void Lesson1();
  void Lesson2();
  void Lesson3();
  void Lesson4();
  void Drills(std::string_view title, std::span<const Drill> drills);
  void DrillHeader(std::string_view title);
  void HighlightKeys(std::string_view keys);

  // Lesson 5, the practice sets (practice.cpp).
  void Lesson5();
  void SentenceSet(int first_sentence);
  void NumberSet();
  void ExerciseHeading(int n, int of);

  int drill_number_ = 0;
  int drill_count_ = 0;
};

}  // namespace qw::unit3
