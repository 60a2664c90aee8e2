#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/keyboard.h"
#include "typing/course.h"

namespace qw::unit1 {

// A text at its place on the screen.
struct Placed {
  int row;
  int column;
  std::string_view text;
};

// A page of numbered choices: the student presses a digit, which highlights
// its line, and confirms it with Enter.
struct ChoicePage {
  Placed title;                 // black on light grey
  Placed question;              // colour 6
  std::vector<Placed> choices;  // choice i is choices[i - 1]
  Placed prompt;                // colour 7
};

// The legend of a drill character on the keyboard picture: the upper-case
// letter, or the character itself for ";" and "'".
constexpr int LegendOf(char character) {
  return character == ';' || character == '\'' ? character : character - 32;
}

// `count` characters of code page 437 code `code`, as one text.
std::string Repeated(int code, int count);

// Where the graded exercise leads when an attempt is over.
enum class AttemptEnd { kUnitMenu, kLessonMenu, kTryAgain };

// UNIT1's state: the kernel's routines and the graded exercise's string
// selector, which lives for the whole run.
class Unit1 : public typing::Course {
 public:
  Unit1(Machine& machine, CourseState& state);

  [[noreturn]] void Menu();

 private:
  // The Unit 1 menu (unit1.cpp).
  void DrawMenu();
  int DefaultChoice() const;
  void RunItem(int item);
  bool PreviousLessonsDone(int item) const;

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
  int NumberedChoice(const ChoicePage& page);
  void DrawChoicePage(const ChoicePage& page, int choice);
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

  // Screen and keyboard pieces shared by the lessons (unit1.cpp).
  void NewPage(int foreground);
  void Title(const Placed& title);
  void PrintLines(int row,
                  int column,
                  std::initializer_list<std::string_view> lines);
  void ClearRows(int first, int last);
  void SetBox(int top, int left, int bottom, int right);
  std::optional<Key> PollKeyboard();
  void WaitForEnter();

  // Marks on the keyboard picture, by the key's upper-case legend.
  void FlashKey(int legend, int colour);
  void HighlightKey(int legend);
  void RestoreKey(int legend);

  int graded_string_ = 0;
};

}  // namespace qw::unit1
