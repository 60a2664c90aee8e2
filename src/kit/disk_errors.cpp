#include "kit/disk_errors.h"

namespace qw::kit {

void ShowErrorPage(Machine& machine,
                   std::initializer_list<std::string_view> lines) {
  Screen& screen = machine.screen;
  screen.Clear();
  screen.SetColour(0, 7);
  screen.PrintAt(1, 1, " * * *  E R R O R * * * ");
  screen.SetColour(4, 0);
  screen.Locate(6, 1);
  for (std::string_view line : lines) {
    screen.PrintLine(line);
  }
}

void ShowDiskError(Machine& machine,
                   std::string_view failure,
                   std::string_view drive_line) {
  ShowErrorPage(machine, {failure, "", drive_line, "",
                          "Then press any key to continue."});
  // A key typed ahead counts: the buffer is not flushed.
  machine.keyboard.ReadKey();
}

bool AskToTryAgain(Machine& machine,
                   std::string_view failure,
                   std::string_view drive_line) {
  constexpr std::string_view kTryAgain =
      "Then press any key to try again, or [Esc] to leave without saving.";
  ShowErrorPage(machine, {failure, "", drive_line, "", kTryAgain});
  return !machine.keyboard.ReadKey().Is(kEscape);
}

void WriteUntilDone(Machine& machine,
                    std::string_view name,
                    const std::vector<std::string>& lines,
                    std::string_view failure,
                    std::string_view drive_line) {
  Disk& disk = machine.disk;
  // Each step is tried again behind the error page until it succeeds; the
  // disk keeps the old file whole until the closing puts the new one in place.
  const auto until_done = [&](const auto& step) {
    while (step() != DiskResult::kOk) {
      ShowDiskError(machine, failure, drive_line);
    }
  };
  until_done([&] { return disk.Create(name); });
  for (const std::string& line : lines) {
    until_done([&] { return disk.Write(line); });
  }
  until_done([&] { return disk.Close(); });
}

}  // namespace qw::kit
