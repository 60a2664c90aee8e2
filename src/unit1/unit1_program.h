#pragma once

#include <string_view>
#include <vector>

#include "kit/keyboard_picture.h"
#include "kit/pages.h"
#include "typing/unit.h"

namespace qw::unit1 {

using kit::LegendOf;
using kit::Placed;

// The colours of Unit 1's pages.
constexpr kit::Colour kTitle{0, 7};
constexpr kit::Colour kBody{3, 0};
constexpr kit::Colour kInstructions{2, 0};
constexpr kit::Colour kGoal{10, 0};
constexpr kit::Colour kPlain{7, 0};
constexpr kit::Colour kClosing{6, 0};
constexpr kit::Colour kWhite{15, 0};

// The pages of prose of each part of the unit, for the tests that walk them.
std::vector<kit::NamedPage> Lesson1Pages();
std::vector<kit::NamedPage> Lessons2And3Pages();
std::vector<kit::NamedPage> Lesson4Pages();
std::vector<kit::NamedPage> UnitTestPages();

// Where the graded exercise leads when an attempt is over.
enum class AttemptEnd { kUnitMenu, kLessonMenu, kTryAgain };

// UNIT1's state: the kernel's unit menu and the graded exercise's string
// selector, which lives for the whole run.
class Unit1 : public typing::Unit {
 public:
  Unit1(Machine& machine, CourseState& state);

 private:
  // Lesson 1 (lesson1.cpp).
  void Lesson1();
  void Lesson1Introduction();
  void GuidedPlacement();
  void ReadGuidedKey(int expected);
  void PlayTheHomeKeys();
  void Lesson1Closing();
  void PlayNote(const Key& key);

  // Lessons 2 and 3 with their exercise (lessons.cpp).
  void Lesson2();
  void Lesson3();
  void ExerciseInstructions();
  void LetterBoxExercise(std::string_view drill);
  void KeyStrip(int top_row);
  void AlternateUntilKey(int row,
                         int from_column,
                         int to_column,
                         std::string_view from_label,
                         std::string_view to_label);
  bool WantsToTryAgain();

  // Lesson 4 and the graded exercise (lesson4.cpp).
  void Lesson4();
  bool GradedExercise();
  AttemptEnd GradedAttempt();
  void SweepRow17();
  AttemptEnd ShowVerdict(int errors, int seconds);
  void TooMuchTimePage();

  // The Unit 1 test (unit_test.cpp).
  void UnitTest();
  bool UnitTestIntroduction();
  bool TakeTest();
  void PressEnterForUnitMenu();

  // Screen pieces shared by the lessons (unit1.cpp).
  void NewPage(int foreground);
  void ClearRows(int first, int last);

  int graded_string_ = 0;
};

}  // namespace qw::unit1
