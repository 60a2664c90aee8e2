#pragma once

#include "typing/course.h"

namespace qw::unit2 {

struct RowLesson;

// UNIT2's state: the kernel's routines and what the lessons keep between
// pages.
class Unit2 : public typing::Course {
 public:
  Unit2(Machine& machine, CourseState& state);

  [[noreturn]] void Menu();

 private:
  // The Unit 2 menu (unit2.cpp).
  void DrawMenu();
  int DefaultChoice() const;
  void RunItem(int item);
  bool PreviousLessonsDone(int item) const;

  // Lessons 1 to 4, the upper and lower rows (row_lessons.cpp).
  void Lesson1();
  void Lesson2();
  void Lesson3();
  void Lesson4();
  void RunRowLesson(const RowLesson& lesson);

  // Lesson 5, the shift keys and punctuation (lesson5.cpp).
  void Lesson5();

  // Lesson 6 (lesson6.cpp)
  void Lesson6();
};

}  // namespace qw::unit2
