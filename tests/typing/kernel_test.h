#pragma once

#include "kit/kit_fixture.h"
#include "typing/course.h"

namespace qw::typing {

// The kernel's routines that carry course state, opened up for tests.
class TestCourse : public Course {
 public:
  using Course::Course;

  using Course::CopyExercise;
  using Course::CopyExerciseOnRow15;
  using Course::DrillNumber;
  using Course::ExerciseCompleted;
  using Course::ExerciseErrors;
  using Course::ExerciseRow;
  using Course::ExerciseText;
  using Course::HighlightMenu;
  using Course::MenuChoice;
  using Course::MenuItem;
  using Course::MenuItems;
  using Course::PressSpacebar;
  using Course::SaveStatus;
  using Course::StartLesson;
};

// A course on the kit's headless machine (every program name can be
// started except "NOWHERE.OVL"). Tests change `variant` before calling a
// routine.
class KernelTest : public kit::KitTest {
 protected:
  CourseState state;
  CourseVariant variant;
  TestCourse course{box.machine, state, variant};
};

}  // namespace qw::typing
