#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "kit/pages.h"
#include "tictactoe/tictactoe.h"
#include "typing/unit.h"
#include "unit2/unit2.h"

namespace qw::unit2 {

// One of the four row lessons: its pages and drills as tables, and its retry
// page's second choice. Its final drill earns the lesson's status element.
struct RowLesson {
  kit::Placed page_title;  // row 1 of every instruction page, in colour 7
  std::string_view keys;   // the legends highlighted on the keyboard picture
  kit::Page opening;
  kit::Page keyboard;                        // drawn over the keyboard picture
  std::span<const DrillPage* const> drills;  // the last is the final drill
  std::string_view second_choice;
};

// The pages of each part, for the walk over every page of the unit.
std::vector<kit::NamedPage> RowLessonPages();
std::vector<NamedDrill> RowLessonDrills();
std::vector<kit::NamedPage> Lesson5Pages();
std::vector<NamedDrill> Lesson5Drills();
std::vector<kit::NamedPage> Lesson6Pages();

// What the last run of Lesson 5's diagnostic sentence came to.
struct Diagnosis {
  bool finished = false;
  int errors = 0;
  int slow_keys = 0;
};

// UNIT2's state: the kernel's unit menu and what the lessons keep between
// pages.
class Unit2 : public typing::Unit {
 public:
  Unit2(Machine& machine, CourseState& state);

 private:
  // A drill page: its text, then the copy exercise under it.
  void RunDrillPage(const DrillPage& page);

  // Lessons 1 to 4, the upper and lower rows (row_lessons.cpp).
  void RunRowLesson(int number);
  bool CreditOrRetry(const RowLesson& lesson);
  int RetryChoice(const RowLesson& lesson);

  // Lesson 5, the shift keys and punctuation (lesson5.cpp).
  void Lesson5();
  bool SpecialExercise();
  Diagnosis TypeTheSentence();
  bool StartTheSentence();
  void ShowSentence();
  void ShowDiagnosis(const Diagnosis& diagnosis);
  void Punctuation();
  void ShiftKeys();

  // Lesson 6, the tic-tac-toe test (lesson6.cpp).
  enum class GameStep {
    kIntroduction,
    kQuestion,  // whether to see the instructions again
    kPage1,
    kPage2,
    kPage3,
    kObjective,
    kSkillLevel,
    kGame,
    kMenu,
  };
  void Lesson6();
  void GameTitle();
  GameStep InstructionsQuestion();
  GameStep SkillLevelScreen();
  GameStep PlayTheGame();
  // 1 to 9 once chosen; 0 while none is.
  int skill_level_ = 0;
  // Where the next sentence is read: it goes on from game to game and from
  // one visit to Lesson 6 to the next while UNIT2 runs.
  tictactoe::SentencePosition sentences_;
};

}  // namespace qw::unit2
