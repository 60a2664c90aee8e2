// quillowick [--dir DIR] [--printer DEV|FILE] [--no-sound] [NAME]
// Starts the selection page, or the program NAME, on the terminal.
#include <exception>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/machine.h"
#include "platform/terminal/directory_disk.h"
#include "platform/terminal/printers.h"
#include "platform/terminal/terminal_backend.h"
#include "runner/runner.h"
#include "version.h"

namespace {

constexpr std::string_view kUsage =
    "Usage: quillowick [OPTION]... [NAME]\n"
    "A touch typing tutor. Starts the selection page, or the program NAME\n"
    "(for example \"quillowick syllabus\" for the course menu).\n"
    "\n"
    "  --dir DIR           keep the course files in DIR (default:\n"
    "                      $XDG_DATA_HOME/quillowick, else\n"
    "                      ~/.local/share/quillowick)\n"
    "  --printer DEV|FILE  print to a printer device or a file instead of\n"
    "                      the print spooler (lp); a FILE named *.pdf gets\n"
    "                      the page as PDF, any other the printer's bytes\n"
    "  --no-sound          no tones; errors ring the terminal bell\n"
    "  --help              show this help and exit\n"
    "  --version           show the version and exit\n";

struct Options {
  std::optional<std::string> dir;
  std::optional<std::string> printer;
  bool sound = true;
  std::string first = "SELECT";
  bool help = false;
  bool version = false;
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
    } else if (argument == "--no-sound") {
      options.sound = false;
    } else if (argument == "--help") {
      options.help = true;
    } else if (argument == "--version") {
      options.version = true;
    } else if (argument.starts_with("-") && argument != "-") {
      return "unknown option " + std::string(argument);
    } else if (name) {
      return "only one program NAME may be given";
    } else {
      name = std::string(argument);
    }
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

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (const std::string error = ParseOptions(argc, argv, options);
      !error.empty()) {
    std::cerr << "quillowick: " << error << "\n"
              << "Try 'quillowick --help' for more information.\n";
    return 2;
  }
  if (options.help) {
    std::cout << kUsage;
    return 0;
  }
  if (options.version) {
    std::cout << "quillowick " QW_VERSION "\n";
    return 0;
  }

  const qw::CourseDirectory directory = qw::ResolveCourseDirectory(options.dir);
  if (!directory.error.empty()) {
    std::cerr << "quillowick: " << directory.error << "\n";
    return 1;
  }
  qw::DirectoryDisk disk(directory.path);
  const std::unique_ptr<qw::Printer> printer = qw::MakePrinter(options.printer);

  // The backend is gone, and the terminal restored, before a message about
  // what went wrong is printed.
  try {
    qw::TerminalBackend backend(qw::TerminalOptions{.sound = options.sound});
    qw::Machine machine(backend, disk, *printer);
    qw::RunPrograms(machine, options.first);
  } catch (const std::exception& error) {
    std::cerr << "quillowick: " << error.what() << "\n";
    return 1;
  } catch (...) {
    std::cerr << "quillowick: stopped by an unexpected error\n";
    return 1;
  }
  return 0;
}
