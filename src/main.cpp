// quillowick [--window] [--dir DIR] [--printer DEV|FILE] [--no-sound] [NAME]
// Starts the selection page, or the program NAME, on the terminal or in a
// window. Built twice: as quillowick, for the terminal, which starts the
// window program in its place for --window (or with no terminal but a
// display); and as that window program (QW_WINDOW_PROGRAM), which falls
// back to the terminal when no window can be opened.
// quillowick [--dir DIR] report [--csv|--json] [N|STUDENT]
// Writes the students' progress report to standard output.
#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/machine.h"
#include "platform/terminal/directory_disk.h"
#include "platform/terminal/printers.h"
#include "platform/terminal/terminal_backend.h"
#include "platform/terminal/terminal_info.h"
#include "platform/terminal/window_launch.h"
#include "report/report.h"
#include "runner/runner.h"
#include "version.h"
#if QW_WINDOW_PROGRAM
#include "platform/window/window_backend.h"
#endif

namespace {

// Messages and the report go out through C's stdio, not the C++ streams:
// those set up their locales at every start (about 0.7 MB of the library
// paged in) for text that most runs never write.
void Write(std::FILE* stream, std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stream);
}

constexpr std::string_view kUsage =
    "Usage: quillowick [OPTION]... [NAME]\n"
    "  or:  quillowick [--dir DIR] report [--csv|--json] [N|STUDENT]\n"
    "A touch typing tutor. Starts the selection page, or the program NAME\n"
    "(for example \"quillowick syllabus\" for the course menu).\n"
    "\n"
    "\"quillowick report\" prints every enrolled student's progress: the\n"
    "latest results, charts of speed and accuracy, and the weak keys; N (a\n"
    "roster slot, 1 to 5) or STUDENT (a name) shows one student. --csv and\n"
    "--json write every result kept instead, for a spreadsheet or a tool.\n"
    "\n"
    "  --dir DIR           keep the course files in DIR (default:\n"
    "                      $XDG_DATA_HOME/quillowick, else\n"
    "                      ~/.local/share/quillowick)\n"
    "  --printer DEV|FILE  print to a printer device or a file instead of\n"
    "                      the print spooler (lp); a FILE named *.pdf gets\n"
    "                      the page as PDF, any other the printer's bytes\n"
    "  --window            show the screen in a window of its own (also\n"
    "                      when started with no terminal but a display)\n"
    "  --no-sound          no tones; errors ring the terminal bell\n"
    "  --help              show this help and exit\n"
    "  --version           show the version and exit\n";

struct Options {
  std::optional<std::string> dir;
  std::optional<std::string> printer;
  bool sound = true;
  bool window = false;
  std::string first = "SELECT";
  bool help = false;
  bool version = false;
  // `quillowick report`: the student named or numbered (empty: everyone)
  // and the form.
  bool report = false;
  std::string who;
  enum class Form { kText, kCsv, kJson } form = Form::kText;
};

// Reads the command line into `options`; returns an error message, or an
// empty string.
std::string ParseOptions(int argc, char** argv, Options& options) {
  std::optional<std::string> name;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    // An option with a value takes it as the next argument or after "=".
    auto value = [&](std::string_view option,
                     std::optional<std::string>& into) -> std::string {
      if (argument == option) {
        if (i + 1 == argc) {
          return "option " + std::string(option) + " needs a value";
        }
        into = argv[++i];
      } else {
        into = std::string(argument.substr(option.size() + 1));
      }
      return {};
    };
    if (argument == "--dir" || argument.starts_with("--dir=")) {
      if (std::string error = value("--dir", options.dir); !error.empty()) {
        return error;
      }
    } else if (argument == "--printer" || argument.starts_with("--printer=")) {
      if (std::string error = value("--printer", options.printer);
          !error.empty()) {
        return error;
      }
    } else if (argument == "--csv" || argument == "--json") {
      const Options::Form form =
          argument == "--csv" ? Options::Form::kCsv : Options::Form::kJson;
      if (options.form != Options::Form::kText && options.form != form) {
        return "--csv and --json exclude each other";
      }
      options.form = form;
    } else if (argument == "--no-sound") {
      options.sound = false;
    } else if (argument == "--window") {
      options.window = true;
    } else if (argument == "--help") {
      options.help = true;
    } else if (argument == "--version") {
      options.version = true;
    } else if (argument.starts_with("-") && argument != "-") {
      return "unknown option " + std::string(argument);
    } else if (!name && !options.report && argument == "report") {
      options.report = true;
    } else if (options.report) {
      // A name may come as several arguments: report Ann Lee.
      options.who += (options.who.empty() ? "" : " ") + std::string(argument);
    } else if (name) {
      return "only one program NAME may be given";
    } else {
      name = std::string(argument);
    }
  }
  if (options.form != Options::Form::kText && !options.report) {
    return "--csv and --json are options of the report";
  }
  if (options.printer && options.printer->empty()) {
    return "--printer needs a device or file";
  }
  if (name) {
    if (!qw::IsProgramName(*name)) {
      return "there is no program named \"" + *name + "\"";
    }
    options.first = *name;
  }
  return {};
}

// The report on standard output; the terminal session is never started.
int Report(qw::Disk& disk, const Options& options) {
  std::string error;
  const std::vector<qw::report::StudentHistory> students =
      qw::report::LoadStudents(disk, options.who, error);
  if (!error.empty()) {
    Write(stderr, "quillowick: " + error + "\n");
    return 1;
  }
  switch (options.form) {
    case Options::Form::kCsv:
      Write(stdout, qw::report::ResultsCsv(students));
      break;
    case Options::Form::kJson:
      Write(stdout, qw::report::ResultsJson(students));
      break;
    case Options::Form::kText: {
      const qw::TextOutput output = qw::QueryTextOutput(1);
      Write(stdout,
            qw::report::ReportText(
                students, {.utf8 = output.utf8, .colour = output.colour}));
      break;
    }
  }
  return std::fflush(stdout) == 0 && std::ferror(stdout) == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (const std::string error = ParseOptions(argc, argv, options);
      !error.empty()) {
    Write(stderr, "quillowick: " + error + "\n" +
                      "Try 'quillowick --help' for more information.\n");
    return 2;
  }
  if (options.help) {
    Write(stdout, kUsage);
    return 0;
  }
  if (options.version) {
    Write(stdout, "quillowick " QW_VERSION "\n");
    return 0;
  }
#if !QW_WINDOW_PROGRAM
  // The window program in this one's place, before anything else is set up,
  // so the window comes at once. It returns only when it cannot start.
  if (!options.report && (options.window || qw::NoTerminalButDisplay())) {
    const std::string error = qw::StartWindowProgram(argv);
    Write(stderr, "quillowick: " + error + "\n");
    if (options.window) {
      return 1;
    }
  }
#endif

  const qw::CourseDirectory directory = qw::ResolveCourseDirectory(options.dir);
  if (!directory.error.empty()) {
    Write(stderr, "quillowick: " + directory.error + "\n");
    return 1;
  }
  qw::DirectoryDisk disk(directory.path);
  if (options.report) {
    return Report(disk, options);
  }
  const std::unique_ptr<qw::Printer> printer = qw::MakePrinter(options.printer);

  // The backend is gone, and the terminal restored, before a message about
  // what went wrong is printed.
  try {
    std::unique_ptr<qw::Backend> backend;
#if QW_WINDOW_PROGRAM
    try {
      backend = std::make_unique<qw::WindowBackend>(
          qw::WindowOptions{.sound = options.sound});
    } catch (const std::runtime_error& error) {
      Write(stderr, "quillowick: " + std::string(error.what()) +
                        "; using the terminal\n");
    }
#endif
    if (!backend) {
      backend = std::make_unique<qw::TerminalBackend>(
          qw::TerminalOptions{.sound = options.sound});
    }
    qw::Machine machine(*backend, disk, *printer);
    qw::RunPrograms(machine, options.first);
  } catch (const std::exception& error) {
    Write(stderr, "quillowick: " + std::string(error.what()) + "\n");
    return 1;
  } catch (...) {
    Write(stderr, "quillowick: stopped by an unexpected error\n");
    return 1;
  }
  return 0;
}
