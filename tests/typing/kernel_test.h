#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/headless/headless.h"
#include "support/machine_checks.h"
#include "typing/course.h"

namespace qw::typing {

// The kernel's routines that carry course state, opened up for tests.
class TestCourse : public Course {
 public:
  using Course::Course;

  using Course::CopyExercise;
  using Course::CopyExerciseOnRow15;
  using Course::ExerciseCompleted;
  using Course::ExerciseErrors;
  using Course::ExerciseRow;
  using Course::ExerciseText;
  using Course::PressSpacebar;
  using Course::SaveStatus;
};

// A course on the headless machine; every program name can be started except
// "NOWHERE.OVL". Tests change `variant` before calling a routine.
class KernelTest : public ::testing::Test {
 protected:
  KernelTest() {
    box.machine.program_exists = [](std::string_view name) {
      return !SameFileName(name, "NOWHERE.OVL");
    };
  }

  int Beeps() const { return testing::ErrorBeeps(box); }
  bool CapsLock() { return box.machine.keyboard.CapsLockOn(); }
  void SetCapsLock(bool on) { box.machine.keyboard.buffer().caps_lock = on; }
  // A key already in the type-ahead buffer, as if typed before the routine.
  void TypeAhead(char code) {
    box.machine.keyboard.buffer().codes.push_back(
        static_cast<std::uint8_t>(code));
  }

  headless::HeadlessMachine box;
  CourseState state;
  CourseVariant variant;
  TestCourse course{box.machine, state, variant};
};

}  // namespace qw::typing
