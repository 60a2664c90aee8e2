#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "kit/pages.h"
#include "kit/typist.h"
#include "typing/course.h"

namespace qw::unit4 {

// The colours of Unit 4's pages.
constexpr kit::Colour kTitle{0, 7};
constexpr kit::Colour kBody{3, 0};
constexpr kit::Colour kStress{11, 0};
constexpr kit::Colour kPractice{6, 0};
constexpr kit::Colour kPlain{7, 0};
constexpr kit::Colour kNote{14, 0};

// The pages of prose of each part of the unit, for the tests that walk them.
std::vector<kit::NamedPage> ExplanatoryPages();
std::vector<kit::NamedPage> ExercisePages();

// Thrown by Esc in an untimed exercise: the unit begins again at page 1.
struct StartAgain {};

// UNIT4's state: the kernel's routines and the number of the timed exercise
// that comes next, kept while the unit runs.
class Unit4 : public typing::Course {
 public:
  Unit4(Machine& machine, CourseState& state);

  [[noreturn]] void Main();

 private:
  // Pages 1 to 10 (unit4.cpp).
  void ShowExplanatoryPages();
  void AwaitBackspace();
  bool WantsAnotherExercise();

  // The exercises, the options page and the closing note (exercises.cpp).
  void UntimedExercise(int base_row,
                       int column,
                       std::span<const std::string_view> lines);
  void Practice();
  void TimedExercises();
  void TimedExercise(int n);
  void ShowResults(int n, const kit::TypingResult& result);
  [[noreturn]] void ClosingNote();

  int exercise_number_ = 1;
};

}  // namespace qw::unit4
