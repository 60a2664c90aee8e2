/*
 * Builds the disk error pages and carries out file writes whose failed steps can be repeated. The
 * disk's last sharing problem, read when a page is put together, decides whether the page says how
 * to mend access or shows the caller's drive text. A page therefore belongs directly after the
 * disk call that failed. WriteWhileRetried does the writing step by step and leaves it to a
 * callable from its caller to show the page and to say whether to go on.
 */
#include "kit/disk_errors.h"

#include "kit/fit.h"
#include "platform/screen.h"

namespace qw::kit {
namespace {

// A template so that the same page takes an initializer list, a vector of strings or a vector of
// views: the elements need only convert to std::string_view.
template <typename Lines>
void ShowErrorLines(Machine& machine, const Lines& lines) {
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

// The disk error page: `failure`, then the sharing problem of the disk's
// last failure or else `drive_line`, then `prompt`.
void ShowDiskErrorPage(Machine& machine,
                       std::string_view failure,
                       std::string_view drive_line,
                       std::string_view prompt) {
  // Holds strings rather than views, because the rows of a sharing problem are built here and are
  // joined with the caller's texts.
  std::vector<std::string> lines{std::string(failure), ""};
  const std::vector<std::string> problem =
      SharingProblemLines(machine.disk.LastSharingProblem());
  if (problem.empty()) {
    lines.emplace_back(drive_line);
  } else {
    lines.insert(lines.end(), problem.begin(), problem.end());
  }
  lines.emplace_back("");
  lines.emplace_back(prompt);
  ShowErrorLines(machine, lines);
}

// The last part of a path: the file's name.
std::string_view BaseName(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  // "a/b/c" gives "c"; a path without a slash is already a name and comes back whole. The result
  // is a view into `path` and lasts no longer than its text.
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

void ShowErrorPage(Machine& machine,
                   std::initializer_list<std::string_view> lines) {
  ShowErrorLines(machine, lines);
}

void ShowReadError(Machine& machine,
                   std::string_view failure,
                   std::initializer_list<std::string_view> drive_lines,
                   std::string_view prompt) {
  const std::vector<std::string> problem =
      SharingProblemLines(machine.disk.LastSharingProblem());
  if (problem.empty()) {
    // Views are enough here, since these texts belong to the caller and outlive the call.
    std::vector<std::string_view> lines{failure, ""};
    lines.insert(lines.end(), drive_lines.begin(), drive_lines.end());
    ShowErrorLines(machine, lines);
    return;
  }
  std::vector<std::string> lines{std::string(failure), ""};
  lines.insert(lines.end(), problem.begin(), problem.end());
  lines.emplace_back("");
  lines.emplace_back(prompt);
  ShowErrorLines(machine, lines);
}

// Puts together what is wrong and who can mend it, then the command to run. A kind added to the
// enumeration needs a case here: without one `what` stays empty, wraps to no rows, and the text
// would start at "To mend it".
std::vector<std::string> SharingProblemLines(const SharingProblem& problem) {
  using Kind = SharingProblem::Kind;
  std::string what;
  // An owner "ann" gives "ann or root", while "root" is not named twice.
  std::string who =
      problem.owner == "root" ? problem.owner : problem.owner + " or root";
  switch (problem.kind) {
    case Kind::kNone:
      return {};
    case Kind::kNotInGroup:
      what = problem.user + " is not in the group " + problem.group +
             ", which shares the course directory " + problem.path + ".";
      // Owning the directory does not help here: changing a group's members takes root.
      who = "root";
      break;
    case Kind::kDirectoryNotShared:
      what = "The course directory " + problem.path + " is " + problem.owner +
             "'s, and not shared with " + problem.user + ".";
      break;
    case Kind::kFileNotShared:
      what = std::string(BaseName(problem.path)) + " is " + problem.owner +
             "'s, and " + problem.user + " may not read and write it.";
      break;
  }
  std::vector<std::string> lines = WrapToRows(what, kColumns);
  lines.emplace_back("To mend it, " + who + " runs:");
  // Not const, so that each row can be moved into `lines` instead of copied.
  for (std::string& row : WrapToRows(problem.fix, kColumns)) {
    lines.push_back(std::move(row));
  }
  // A login session keeps the groups it started with, so the new membership counts only after
  // another login.
  if (problem.kind == Kind::kNotInGroup) {
    lines.push_back("and " + problem.user + " logs in again.");
  }
  return lines;
}

void ShowDiskError(Machine& machine,
                   std::string_view failure,
                   std::string_view drive_line) {
  ShowDiskErrorPage(machine, failure, drive_line,
                    "Then press any key to continue.");
  // A key typed ahead counts: the buffer is not flushed.
  machine.keyboard.ReadKey();
}

bool AskToTryAgain(Machine& machine,
                   std::string_view failure,
                   std::string_view drive_line) {
  ShowDiskErrorPage(
      machine, failure, drive_line,
      "Then press any key to try again, or [Esc] to leave without saving.");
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
    // Repeats only the step that failed, as often as `try_again` agrees. If the second of three
    // lines fails, the first is not written again.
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
    // Giving up here returns before Close, the step that would put the new file in place.
    if (!done([&] { return disk.Write(line); })) {
      return false;
    }
  }
  return done([&] { return disk.Close(); });
}

}  // namespace

// Looks at the cause anew after each failure, so one write may show both kinds of page. Without a
// sharing problem the callable always returns true, and the step repeats until it succeeds.
// Nothing tells the caller that Esc gave up; one that must know needs WriteUnlessGivenUp.
void WriteUntilDone(Machine& machine,
                    std::string_view name,
                    const std::vector<std::string>& lines,
                    std::string_view failure,
                    std::string_view drive_line) {
  WriteWhileRetried(machine.disk, name, lines, [&] {
    if (machine.disk.LastSharingProblem().kind != SharingProblem::Kind::kNone) {
      return AskToTryAgain(machine, failure, drive_line);
    }
    ShowDiskError(machine, failure, drive_line);
    return true;
  });
}

// Here every failure offers Esc, whatever its cause, and the result tells the caller whether the
// file was written.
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
