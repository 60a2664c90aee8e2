#include "runner/runner.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <span>
#include <string>
#include <string_view>

#include "images/image_service.h"
#include "platform/backend.h"
#include "runner/program_names.h"
#include "runner/programs.h"
#include "typing/course.h"
#include "typing/course_setup.h"

namespace qw {
namespace {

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
  return FindIn(BuiltPrograms(), name);
}

bool IsProgramName(std::string_view name) {
  const std::string base = BaseName(name);
  return std::find(std::begin(kProgramNames), std::end(kProgramNames), base) !=
         std::end(kProgramNames);
}

void RunPrograms(Machine& machine, std::string_view first) {
  RunPrograms(machine, first, BuiltPrograms());
}

void RunPrograms(Machine& machine,
                 std::string_view first,
                 const CourseEntry& first_entry) {
  RunPrograms(machine, first, BuiltPrograms(), first_entry);
}

void RunPrograms(Machine& machine,
                 std::string_view first,
                 std::span<const ProgramEntry> programs,
                 const CourseEntry& first_entry) {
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
  if (program->course != nullptr &&
      std::string_view(program->name) != "SELECT") {
    // A course program started by name runs for a guest.
    typing::SetUpGuest(state, "Guest");
    typing::SetUpCourse(machine, state);
  }
  // Only the program the command line started takes what it asked.
  CourseEntry entry =
      program->course != nullptr && BaseName(first) == program->name
          ? first_entry
          : nullptr;
  for (;;) {
    try {
      if (entry) {
        const CourseEntry once = std::move(entry);
        entry = nullptr;
        once(machine, state);
      } else if (program->course != nullptr) {
        program->course(machine, state);
      } else {
        program->game(machine);
      }
      return;
    } catch (const ProgramStart& start) {
      program = FindIn(programs, start.name);
    } catch (const kit::ProgramMissing& missing) {
      // The program that asked is started again.
      ShowMissingProgram(machine, missing.name);
    } catch (const EndOfRun&) {
      return;
    } catch (const WindowClosed&) {
      // At the selection page closing the window quits, as Esc there does;
      // elsewhere the run ends as on a hang-up, with what was saved kept.
      if (std::string_view(program->name) == "SELECT") {
        return;
      }
      throw;
    }
  }
}

}  // namespace qw
