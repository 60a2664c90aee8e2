#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>

#include "support/case_names.h"
#include "support/program_test.h"
#include "unit1/unit1.h"

namespace qw::unit1 {

constexpr std::string_view kFirstGradedString = "flksha;gdjksafjdh;gl";
constexpr std::string_view kUnitTestString = "shkfdj;lgajlfdhas;kgdkghjfs;al";

// Table cases print and are named as their names (support/case_names.h).
using qw::testing::CaseName;
using qw::testing::PrintTo;

using qw::testing::StatusFileWith;

// Thrown where a run is stopped at the keyboard picture.
struct PictureShown {};

// Lets the keyboard picture be shown `pass` times and stops the run when it
// is asked for again, so that the page before it can be read.
class StopAtKeyboardPicture : public ScreenCommandHandler {
 public:
  StopAtKeyboardPicture(ScreenCommandHandler& images, int pass)
      : images_(images), pass_(pass) {}
  void OnScreenCommand(std::string_view command) override {
    if (command == "*dp 1" && pass_-- == 0) {
      throw PictureShown{};
    }
    images_.OnScreenCommand(command);
  }

 private:
  ScreenCommandHandler& images_;
  int pass_;
};

class Unit1Test : public testing::ProgramTest {
 protected:
  Unit1Test() { h.SetEnrolled("Robin", 1); }

  testing::Outcome Run() { return h.Run(unit1::Run); }

  void Done(std::initializer_list<int> elements) {
    for (int element : elements) {
      h.state.Status[element] = TRUE;
    }
  }

  // Keys from the Unit 1 menu, with the lessons before it done, to the
  // graded exercise's "SPACEBAR to begin", each typed on the page it
  // answers: choice 4, Lesson 4's two prompts, then as from Lesson 4's menu.
  void TypeToGradedExercise() {
    TypeWhenShown(1, 27, " UNIT 1: Home Row Position ", "4\r");
    TypeWhenShown(1, 17, " Lesson 4: Home Row Practice Exercises ", " ");
    TypeWhenShown(12, 1, "After this lesson, you will take a Unit Test", " ");
    TypeFromLesson4MenuToGradedExercise();
  }
  // From Lesson 4's menu: choice 2 and the exercise's two prompts.
  void TypeFromLesson4MenuToGradedExercise() {
    TypeWhenShown(1, 1, " Lesson 4: Menu ", "2\r");
    TypeWhenShown(1, 1, " Lesson 4: Graded Exercise ", " ");
    TypeWhenShown(12, 1, "Your goal is to complete the exercise", " ");
  }
  // From the Unit 1 menu to the unit test's test screen: choice 5, the two
  // prompts of its introduction, and Enter at its ready line.
  void TypeToUnitTest() {
    TypeWhenShown(1, 27, " UNIT 1: Home Row Position ", "5\r");
    TypeWhenShown(1, 30, " UNIT 1 - TEST ", " ");
    TypeWhenShown(14, 1, "You will be presented 30 characters", " ");
    TypeWhenShown(23, 8, "Now press ENTER to take the test", "\r");
  }

  // Where a key's legend stands on the keyboard picture.
  int KeyRow(char legend) const { return h.state.KeyRow[legend]; }
  int KeyColumn(char legend) const { return h.state.KeyColumn[legend]; }

  bool ShowsUnitMenu() const {
    return Text(1, 27, " UNIT 1: Home Row Position ") ==
           " UNIT 1: Home Row Position ";
  }
  bool ShowsLesson4Menu() const {
    return Text(1, 1, " Lesson 4: Menu ") == " Lesson 4: Menu ";
  }
};

}  // namespace qw::unit1
