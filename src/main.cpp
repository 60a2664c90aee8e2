// quillowick [--window] [--dir DIR] [--printer DEV|FILE] [--no-sound] [NAME]
// Starts the selection page, or the program NAME, on the terminal or in a
// window. Built twice: as quillowick, for the terminal, which starts the
// window program in its place for --window (or with no terminal but a
// display); and as that window program (QW_WINDOW_PROGRAM), which falls
// back to the terminal when no window can be opened.
// quillowick [--dir DIR] report [--csv|--json|--html FILE] [--since DATE]
//            [--sort name|last|speed] [N|STUDENT]
// Writes the students' progress report to standard output or a web page.
// quillowick [--dir DIR] --check
// Says whether this account can take part in the class at the directory.
// quillowick [OPTION]... practice [--keys KEYS] [N|STUDENT]
// Starts the practice of a student's weak keys (or of KEYS).
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/machine.h"
#include "platform/terminal/class_check.h"
#include "platform/terminal/directory_disk.h"
#include "platform/terminal/local_clock.h"
#include "platform/terminal/printers.h"
#include "platform/terminal/terminal_backend.h"
#include "platform/terminal/terminal_info.h"
#include "platform/terminal/terminal_session.h"
#include "platform/terminal/window_launch.h"
#include "practice/keys.h"
#include "practice/practice.h"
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
// False when not all of `text` went out, with errno telling why.
bool Write(std::FILE* stream, std::string_view text) {
  return std::fwrite(text.data(), 1, text.size(), stream) == text.size();
}

constexpr std::string_view kUsage =
    "Usage: quillowick [OPTION]... [NAME]\n"
    "  or:  quillowick [--dir DIR] report [--csv|--json|--html FILE]\n"
    "                  [--since DATE] [--sort name|last|speed] [N|STUDENT]\n"
    "  or:  quillowick [--dir DIR] --check\n"
    "  or:  quillowick [OPTION]... practice [--keys KEYS] [N|STUDENT]\n"
    "A touch typing tutor. Starts the selection page, or the program NAME\n"
    "(for example \"quillowick syllabus\" for the course menu).\n"
    "\n"
    "\"quillowick report\" prints a class overview, then every enrolled\n"
    "student's progress: the latest results, charts of speed and accuracy,\n"
    "and the weak keys; N (a roster slot, 1 to 5) or STUDENT (a name) shows\n"
    "one student. It only reads the course directory. --csv and --json write\n"
    "every result kept instead, for a spreadsheet or a tool; --html FILE\n"
    "writes the report as one web page (never in the course directory).\n"
    "\n"
    "\"quillowick practice\" drills the weak keys of the student N or\n"
    "STUDENT (a guest without one) in lines of real words; --keys names the\n"
    "keys to practise instead (letters, digits, ; ' , and .).\n"
    "\n"
    "  --dir DIR           keep the course files in DIR (default:\n"
    "                      $QUILLOWICK_DIR, else $XDG_DATA_HOME/quillowick,\n"
    "                      else ~/.local/share/quillowick)\n"
    "  --check             say whether this account can take part in the\n"
    "                      class sharing the course directory, and how to\n"
    "                      mend what keeps it out\n"
    "  --printer DEV|FILE  print to a printer device or a file instead of\n"
    "                      the print spooler (lp); a FILE named *.pdf gets\n"
    "                      the page as PDF, any other the printer's bytes\n"
    "  --window            show the screen in a window of its own (also\n"
    "                      when started with no terminal but a display)\n"
    "  --no-sound          no tones; errors ring the terminal bell\n"
    "  --csv, --json       (report) every result as CSV or as JSON\n"
    "  --html FILE         (report) the report as a web page in FILE\n"
    "  --since DATE        (report) only the results from DATE on: a day\n"
    "                      (YYYY-MM-DD) or days or weeks back (7d, 4w)\n"
    "  --sort ORDER        (report) the students by name, last (the latest\n"
    "                      result, the longest without one first) or speed\n"
    "                      (the latest corrected speed, the slowest first)\n"
    "                      instead of the roster's order\n"
    "  --keys KEYS         (practice) the keys to practise, six at most,\n"
    "                      e.g. --keys qzx\n"
    "  -h, --help          show this help and exit\n"
    "  --version           show the version and exit\n"
    "\n"
    "Report bugs to: " QW_BUG_ADDRESS
    "\n"
    "Quillowick home page: <" QW_HOMEPAGE ">\n";

constexpr std::string_view kVersion =
    "quillowick (Quillowick) " QW_VERSION
    "\n"
    "Copyright (C) 2026 The Quillowick developers\n"
    "License Expat (MIT): <https://opensource.org/license/mit/>\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n";

// The report's forms beside its text: the option that asks for each, what a
// failed write calls it, whether it goes to the file the option names
// rather than to standard output, and what makes it.
struct ReportForm {
  std::string_view option;
  std::string_view what;
  bool to_file;
  std::string (*make)(const std::vector<qw::report::StudentHistory>&,
                      const qw::report::Period&);
};
constexpr ReportForm kReportForms[] = {
    {"--csv", "CSV", false,
     [](const std::vector<qw::report::StudentHistory>& students,
        const qw::report::Period&) {
       return qw::report::ResultsCsv(students);
     }},
    {"--json", "JSON", false,
     [](const std::vector<qw::report::StudentHistory>& students,
        const qw::report::Period&) {
       return qw::report::ResultsJson(students);
     }},
    {"--html", "web page", true,
     [](const std::vector<qw::report::StudentHistory>& students,
        const qw::report::Period& period) {
       return qw::report::ReportHtml(students, period);
     }},
};

// The form `argument` asks for, or nullptr when it asks for none.
const ReportForm* FormAskedBy(std::string_view argument) {
  for (const ReportForm& form : kReportForms) {
    if (argument == form.option ||
        (form.to_file && argument.starts_with(form.option) &&
         argument.substr(form.option.size()).starts_with("="))) {
      return &form;
    }
  }
  return nullptr;
}

struct Options {
  std::optional<std::string> dir;
  std::optional<std::string> printer;
  bool sound = true;
  bool window = false;
  std::string first = "SELECT";
  bool help = false;
  bool version = false;
  bool check = false;
  // `quillowick report`: the student named or numbered (empty: everyone)
  // and the form.
  bool report = false;
  std::string who;
  const struct ReportForm* form = nullptr;  // none: the text
  std::optional<std::string> html;
  std::optional<std::string> since;
  std::optional<std::string> sort;
  // `quillowick practice`: the student (empty: a guest) and the keys
  // named.
  bool practice = false;
  std::optional<std::string> keys;
  std::vector<char> practice_keys;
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
    } else if (const ReportForm* form = FormAskedBy(argument)) {
      if (options.form != nullptr && options.form != form) {
        return "--csv, --json and --html exclude one another";
      }
      options.form = form;
      if (form->to_file) {
        if (std::string error = value(form->option, options.html);
            !error.empty()) {
          return error;
        }
      }
    } else if (argument == "--since" || argument.starts_with("--since=")) {
      if (std::string error = value("--since", options.since); !error.empty()) {
        return error;
      }
    } else if (argument == "--sort" || argument.starts_with("--sort=")) {
      if (std::string error = value("--sort", options.sort); !error.empty()) {
        return error;
      }
      if (!qw::report::ParseOrder(*options.sort)) {
        return "--sort takes name, last or speed, not \"" + *options.sort +
               "\"";
      }
    } else if (argument == "--keys" || argument.starts_with("--keys=")) {
      if (std::string error = value("--keys", options.keys); !error.empty()) {
        return error;
      }
    } else if (argument == "--no-sound") {
      options.sound = false;
    } else if (argument == "--window") {
      options.window = true;
    } else if (argument == "--help" || argument == "-h") {
      options.help = true;
    } else if (argument == "--version") {
      options.version = true;
    } else if (argument == "--check") {
      options.check = true;
    } else if (argument.starts_with("-") && argument != "-") {
      return "unknown option " + std::string(argument);
    } else if (!name && !options.report &&
               qw::SameFileName(argument, "report")) {
      options.report = true;
    } else if (!name && !options.report &&
               qw::SameFileName(argument, "practice")) {
      options.practice = true;
      name = std::string(argument);
    } else if (options.report || options.practice) {
      // A name may come as several arguments: report Ann Lee.
      options.who += (options.who.empty() ? "" : " ") + std::string(argument);
    } else if (name) {
      return "only one program NAME may be given";
    } else {
      name = std::string(argument);
    }
  }
  if ((options.form != nullptr || options.since || options.sort) &&
      !options.report) {
    return "--csv, --json, --html, --since and --sort are options of the "
           "report";
  }
  if (options.keys) {
    if (!options.practice) {
      return "--keys is an option of the practice";
    }
    qw::practice::ParsedKeys parsed = qw::practice::ParseKeys(*options.keys);
    if (!parsed.error.empty()) {
      return parsed.error;
    }
    options.practice_keys = std::move(parsed.keys);
  }
  if (options.check && (options.report || name)) {
    return "--check takes no program NAME and no report";
  }
  if (options.html && options.html->empty()) {
    return "--html needs a file";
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

// A message on standard error.
void Say(const std::string& message) {
  Write(stderr, "quillowick: " + message + "\n");
}

// Today's date, where the system tells it.
std::optional<qw::report::Date> Today() {
  const std::optional<qw::DateTime> now = qw::LocalDateTime();
  if (!now) {
    return std::nullopt;
  }
  return qw::report::Date{std::chrono::year(now->year),
                          std::chrono::month(static_cast<unsigned>(now->month)),
                          std::chrono::day(static_cast<unsigned>(now->day))};
}

// `text` on standard output; 1, with a message, when it cannot all be
// written (a full disk, a closed pipe).
int WriteOut(std::string_view text, std::string_view what) {
  errno = 0;
  const bool written = Write(stdout, text) && std::fflush(stdout) == 0 &&
                       std::ferror(stdout) == 0;
  if (written) {
    return 0;
  }
  const int error = errno;
  Say("cannot write the " + std::string(what) + " to standard output" +
      (error != 0 ? ": " + std::string(std::strerror(error)) : ""));
  return 1;
}

// The report on standard output, or the web page in its file; the terminal
// session is never started and nothing of the course directory is written.
// Returns the exit status: 2 for a slot that is none, a --since that is no
// day or a page that would go into the course directory; 1 for what cannot
// be read or written.
int Report(qw::Disk& disk,
           const std::string& directory,
           const Options& options) {
  // A write past the file-size limit fails, and is told, rather than
  // ending the program without a word.
  qw::IgnoreFileSizeSignal();
  qw::report::Period period{.today = Today()};
  if (options.since) {
    std::string error;
    period.since = qw::report::ParseSince(*options.since, period.today, error);
    if (!period.since) {
      Say(error);
      return 2;
    }
  }
  if (options.html && qw::NamesCourseFile(*options.html, directory)) {
    Say(*options.html + " is in the course directory " + directory +
        " or names one of its files: the web page is not written there");
    return 2;
  }
  qw::report::LoadError error;
  std::vector<qw::report::StudentHistory> students =
      qw::report::LoadStudents(disk, options.who, error);
  switch (error.kind) {
    case qw::report::LoadError::Kind::kNone:
      break;
    case qw::report::LoadError::Kind::kSlotOutOfRange:
      Say(error.message);
      return 2;
    case qw::report::LoadError::Kind::kNotEnrolled:
      Say(error.message);
      return 1;
    case qw::report::LoadError::Kind::kUnreadable:
      Say(directory + ": " + error.message);
      return 1;
  }
  if (period.since) {
    qw::report::LimitResults(students, *period.since);
  }
  if (options.sort) {
    qw::report::SortStudents(students, *qw::report::ParseOrder(*options.sort));
  }
  if (options.form != nullptr) {
    const std::string made = options.form->make(students, period);
    if (!options.form->to_file) {
      return WriteOut(made, options.form->what);
    }
    const std::string failure = qw::ReplaceFile(*options.html, made);
    if (!failure.empty()) {
      Say("cannot write the " + std::string(options.form->what) + " " +
          *options.html + ": " + failure);
      return 1;
    }
    return 0;
  }
  const qw::TextOutput output = qw::QueryTextOutput(1);
  return WriteOut(qw::report::ReportText(students,
                                         {.utf8 = output.utf8,
                                          .colour = output.colour,
                                          .columns = output.width},
                                         options.who.empty(), period),
                  "report");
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
    Write(stdout, kVersion);
    return 0;
  }
  if (options.check) {
    // The directory as the other programs would take it, never made: what
    // is not there is reported with the command that makes it.
    const qw::CourseDirectory directory =
        qw::ResolveCourseDirectory(options.dir, qw::DirectoryUse::kExisting);
    if (directory.path.empty()) {
      Write(stderr, "quillowick: " + directory.error + "\n");
      return 2;
    }
    const qw::ClassCheck check = qw::CheckClassDirectory(directory.path);
    return WriteOut(check.text, "check") == 0 && check.ok ? 0 : 1;
  }
#if !QW_WINDOW_PROGRAM
  // The window program in this one's place, before anything else is set up,
  // so the window comes at once. It returns only when it cannot start, and
  // the course goes on in the terminal, as the window program does where
  // there is no display.
  if (!options.report && (options.window || qw::NoTerminalButDisplay())) {
    const std::string error = qw::StartWindowProgram(argv);
    Write(stderr, "quillowick: " + error + "; using the terminal\n");
  }
#endif

  // The report reads only: a directory that is not there is named, never
  // made (a mistyped --dir must not look like an empty class).
  const qw::CourseDirectory directory = qw::ResolveCourseDirectory(
      options.dir, options.report ? qw::DirectoryUse::kExisting
                                  : qw::DirectoryUse::kMadeWhenMissing);
  if (!directory.error.empty()) {
    Write(stderr, "quillowick: " + directory.error + "\n");
    return options.report ? 2 : 1;
  }
  if (options.report) {
    qw::DirectoryDisk disk(directory.path,
                           qw::DirectoryDisk::Access::kReadOnly);
    return Report(disk, directory.path, options);
  }
  qw::DirectoryDisk disk(directory.path);
  qw::practice::Request practice{.keys = options.practice_keys};
  if (options.practice) {
    std::string error;
    if (const int status =
            qw::practice::FindStudent(disk, options.who, practice, error);
        status != 0) {
      Write(stderr, "quillowick: " + error + "\n");
      return status;
    }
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
    if (options.practice) {
      qw::RunPrograms(machine, options.first,
                      [&](qw::Machine& running, qw::CourseState& state) {
                        qw::practice::Practise(running, state, practice);
                      });
    } else {
      qw::RunPrograms(machine, options.first);
    }
  } catch (const std::exception& error) {
    Write(stderr, "quillowick: " + std::string(error.what()) + "\n");
    return 1;
  } catch (...) {
    Write(stderr, "quillowick: stopped by an unexpected error\n");
    return 1;
  }
  return 0;
}
