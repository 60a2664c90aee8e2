#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <set>
#include <string>
#include <string_view>

#include "images/image_service.h"
#include "platform/headless/headless.h"
#include "support/machine_checks.h"
#include "typing/course.h"
#include "typing/course_state.h"

namespace qw::testing {

// How a program's run under test ended.
struct Outcome {
  enum class Kind {
    kHandOver,        // it started another program (`program`)
    kEnded,           // it ended the run
    kWaitingForKey,   // it waits for a key and the script has none left
    kReturned,        // its entry point returned
    kProgramMissing,  // it asked for a program this build lacks (`program`)
  };
  Kind kind;
  std::string program;
};

std::string Describe(const Outcome& outcome);

// What stands at (row, column) over as many columns as `like` has
// characters (UTF-8 continuation bytes do not count).
std::string TextLike(const headless::HeadlessMachine& box,
                     int row,
                     int column,
                     std::string_view like);

// The bytes of a status file in which only `elements` are TRUE.
std::string StatusFileWith(std::initializer_list<int> elements);

// A headless machine with the screen-image service attached, a CourseState,
// and hand-overs observed instead of followed.
class ProgramHarness {
 public:
  ProgramHarness();

  headless::HeadlessMachine box;
  Machine& machine = box.machine;
  images::ImageService images{box.machine.screen};
  CourseState state;

  // Program names StartProgram accepts (base names, upper case); by default
  // every program of the family.
  std::set<std::string> programs;

  // Runs a course program (or any routine) until it hands over, ends, returns
  // or waits for a key the script does not have.
  Outcome Run(void (*course_program)(Machine&, CourseState&));
  Outcome RunGame(void (*game)(Machine&));
  template <typename F>
  Outcome RunRoutine(F&& routine) {
    return Catch([&] { routine(); });
  }

  // A guest, or the enrolled student of roster slot `slot`, with the
  // keyboard tables and pages set as the selection page sets them.
  void SetGuest(std::string_view name);
  void SetEnrolled(std::string_view name, int slot);
  // Loads pages 1 and 2 and fills KeyRow and KeyColumn.
  void LoadCoursePages();

 private:
  template <typename F>
  Outcome Catch(F&& body);
};

// The base of a program's tests: the harness and the questions every
// program's tests ask of the screen and the speaker.
class ProgramTest : public ::testing::Test {
 protected:
  // The text on screen where `like` should stand, as many cells long.
  std::string Text(int row, int column, std::string_view like) const {
    return TextLike(h.box, row, column, like);
  }
  // `text` stands at (row, column); the screen is shown when it does not.
  void ExpectText(int row, int column, std::string_view text) const {
    EXPECT_EQ(Text(row, column, text), text)
        << "at " << row << ", " << column << "\n"
        << h.box.Dump();
  }
  // Whether `text` stands at (row, column).
  bool Shows(int row, int column, std::string_view text) const {
    return Text(row, column, text) == text;
  }
  // The colour at a cell as "fg on bg".
  std::string Colour(int row, int column) const {
    return h.box.ColourAt(row, column);
  }
  int Beeps() const { return ErrorBeeps(h.box); }
  void TypeSpread(double first, double last, std::string_view keys) {
    testing::TypeSpread(h.box, first, last, keys);
  }
  // Types `keys` once (row, column) shows `shown`: a step of a path through
  // the program that names the page it answers.
  void TypeWhenShown(int row,
                     int column,
                     std::string_view shown,
                     std::string_view keys) {
    h.box.TypeWhenShown(row, column, shown, keys);
  }

  ProgramHarness h;
};

template <typename F>
inline Outcome ProgramHarness::Catch(F&& body) {
  try {
    body();
    return {Outcome::Kind::kReturned, ""};
  } catch (const ProgramStart& start) {
    return {Outcome::Kind::kHandOver, start.name};
  } catch (const EndOfRun&) {
    return {Outcome::Kind::kEnded, ""};
  } catch (const headless::ScriptEnded&) {
    return {Outcome::Kind::kWaitingForKey, ""};
  } catch (const kit::ProgramMissing& missing) {
    return {Outcome::Kind::kProgramMissing, missing.name};
  }
}

}  // namespace qw::testing
