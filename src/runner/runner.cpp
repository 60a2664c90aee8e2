#include "runner/runner.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <span>
#include <string>
#include <string_view>

#include "images/image_service.h"
#include "runner/programs.h"
#include "typing/course.h"

#if QW_HAVE_SELECT
#include "select/select.h"
#endif
#if QW_HAVE_SYLLABUS
#include "syllabus/syllabus.h"
#endif
#if QW_HAVE_INTRO
#include "intro/intro.h"
#endif
#if QW_HAVE_ADMIN
#include "admin/admin.h"
#endif
#if QW_HAVE_UNIT1
#include "unit1/unit1.h"
#endif
#if QW_HAVE_UNIT2
#include "unit2/unit2.h"
#endif
#if QW_HAVE_UNIT3
#include "unit3/unit3.h"
#endif
#if QW_HAVE_UNIT4
#include "unit4/unit4.h"
#endif
#if QW_HAVE_FINAL
#include "final/final.h"
#endif
#if QW_HAVE_ARCADIA
#include "arcadia/arcadia.h"
#endif
#if QW_HAVE_RAPIDO
#include "rapido/rapido.h"
#endif
#if QW_HAVE_NOUGHTS
#include "noughts/noughts.h"
#endif
#if QW_HAVE_ESCAPE
#include "escape/escape.h"
#endif

namespace qw {
namespace {

// The programs this build has, by the base of their file names.
const ProgramEntry kPrograms[] = {
#if QW_HAVE_SELECT
    {"SELECT", select::Run, nullptr},
#endif
#if QW_HAVE_SYLLABUS
    {"SYLLABUS", syllabus::Run, nullptr},
#endif
#if QW_HAVE_INTRO
    {"INTRO", intro::Run, nullptr},
#endif
#if QW_HAVE_ADMIN
    {"ADMIN", admin::Run, nullptr},
#endif
#if QW_HAVE_UNIT1
    {"UNIT1", unit1::Run, nullptr},
#endif
#if QW_HAVE_UNIT2
    {"UNIT2", unit2::Run, nullptr},
#endif
#if QW_HAVE_UNIT3
    {"UNIT3", unit3::Run, nullptr},
#endif
#if QW_HAVE_UNIT4
    {"UNIT4", unit4::Run, nullptr},
#endif
#if QW_HAVE_FINAL
    {"FINAL", final::Run, nullptr},
#endif
#if QW_HAVE_ARCADIA
    {"ARCADIA", nullptr, arcadia::Run},
#endif
#if QW_HAVE_RAPIDO
    {"RAPIDO", nullptr, rapido::Run},
#endif
#if QW_HAVE_NOUGHTS
    {"NOUGHTS", nullptr, noughts::Run},
#endif
#if QW_HAVE_ESCAPE
    {"ESCAPE", nullptr, escape::Run},
#endif
};

// A page for a program that this build does not have yet.
void ShowMissingProgram(Machine& machine, std::string_view name) {
  Screen& screen = machine.screen;
  screen.SetColour(7, 0);
  screen.Clear();
  screen.ShowCursor(false);
  screen.SetColour(0, 7);
  screen.PrintAt(1, 30, " NOT AVAILABLE YET ");
  screen.SetColour(14, 0);
  screen.PrintAt(
      8, 10,
      "This part of Quillowick (" + BaseName(name) + ") is not ready yet.");
  screen.SetColour(7, 0);
  screen.PrintAt(10, 10, "You will find it here in a later version.");
  screen.PrintAt(20, 26, "Press any key to go back...");
  machine.keyboard.Flush();
  machine.keyboard.ReadKey();
}

const ProgramEntry* FindIn(std::span<const ProgramEntry> programs,
                           std::string_view name) {
  const std::string base = BaseName(name);
  for (const ProgramEntry& entry : programs) {
    if (base == entry.name) {
      return &entry;
    }
  }
  return nullptr;
}

}  // namespace

std::string BaseName(std::string_view name) {
  std::string base;
  for (char c : name) {
    base += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  for (std::string_view extension : {".OVL", ".EXE"}) {
    if (base.size() > extension.size() &&
        base.compare(base.size() - extension.size(), extension.size(),
                     extension) == 0) {
      base.resize(base.size() - extension.size());
    }
  }
  return base;
}

const ProgramEntry* FindProgram(std::string_view name) {
  return FindIn(kPrograms, name);
}

bool IsProgramName(std::string_view name) {
  // Every program of the family, whether this build has it yet or not.
  static constexpr std::string_view kFamily[] = {
      "SELECT", "SYLLABUS", "INTRO",   "ADMIN",   "UNIT1",
      "UNIT2",  "UNIT3",    "UNIT4",   "FINAL",   "ARCADIA",
      "RAPIDO", "NOUGHTS",  "ESCAPE"};
  const std::string base = BaseName(name);
  return std::find(std::begin(kFamily), std::end(kFamily), base) !=
         std::end(kFamily);
}

void RunPrograms(Machine& machine, std::string_view first) {
  RunPrograms(machine, first, kPrograms);
}

void RunPrograms(Machine& machine,
                 std::string_view first,
                 std::span<const ProgramEntry> programs) {
  images::ImageService images(machine.screen);
  machine.screen.SetCommandHandler(&images);
  // The service lives as long as this run; the screen must not keep it.
  struct Detach {
    Screen& screen;
    ~Detach() { screen.SetCommandHandler(nullptr); }
  } detach{machine.screen};
  machine.program_exists = [programs](std::string_view name) {
    return FindIn(programs, name) != nullptr;
  };

  CourseState state;
  const ProgramEntry* program = FindIn(programs, first);
  if (program == nullptr) {
    // A program of the family that this build does not have yet: its page,
    // then the selection page.
    ShowMissingProgram(machine, first);
    program = FindIn(programs, "SELECT");
    if (program == nullptr) {
      return;
    }
  }
#if QW_HAVE_SELECT
  if (program->course != nullptr && program->course != select::Run) {
    // A course program started by name runs for a guest.
    state.StudentName = "Guest";
    select::SetUpCourse(machine, state);
  }
#endif
  for (;;) {
    try {
      if (program->course != nullptr) {
        program->course(machine, state);
      } else {
        program->game(machine);
      }
      return;
    } catch (const ProgramStart& start) {
      program = FindIn(programs, start.name);
    } catch (const typing::ProgramMissing& missing) {
      // The program that asked is started again.
      ShowMissingProgram(machine, missing.name);
    } catch (const EndOfRun&) {
      return;
    }
  }
}

}  // namespace qw
