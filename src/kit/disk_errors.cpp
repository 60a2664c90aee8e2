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

namespace {

// Writes `lines` as the whole of `name`; each step that fails is tried again
// while `try_again` (which shows the error page) says so. False when it gave
// up; the old file then stays as it was.
template <typename TryAgain>
bool WriteWhileRetried(Disk& disk,
                       std::string_view name,
                       const std::vector<std::string>& lines,
                       const TryAgain& try_again) {
  // The disk keeps the old file whole until the closing puts the new one in
  // place.
  const auto done = [&](const auto& step) {
    while (step() != DiskResult::kOk) {
      if (!try_again()) {
        return false;
      }
    }
    return true;
  };
  if (!done([&] { return disk.Create(name); })) {
    return false;
  }
  for (const std::string& line : lines) {
    if (!done([&] { return disk.Write(line); })) {
      return false;
    }
  }
  return done([&] { return disk.Close(); });
}

}  // namespace

void WriteUntilDone(Machine& machine,
                    std::string_view name,
                    const std::vector<std::string>& lines,
                    std::string_view failure,
                    std::string_view drive_line) {
  WriteWhileRetried(machine.disk, name, lines, [&] {
    ShowDiskError(machine, failure, drive_line);
    return true;
  });
}

bool WriteUnlessGivenUp(Machine& machine,
                        std::string_view name,
                        const std::vector<std::string>& lines,
                        std::string_view failure,
                        std::string_view drive_line) {
  return WriteWhileRetried(machine.disk, name, lines, [&] {
    return AskToTryAgain(machine, failure, drive_line);
  });
}

}  // namespace qw::kit
