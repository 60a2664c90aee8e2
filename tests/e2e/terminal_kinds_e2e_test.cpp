// The real binary on terminals of every kind, each a pseudo-terminal of its
// own whose raw output bytes the test reads: a terminal that cannot place
// the cursor is refused without an escape sequence; one without colours,
// or NO_COLOR, gets the monochrome screen; a terminal a row short is asked
// to grow before it is asked to be made larger.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace qw::e2e {
namespace {

using std::chrono::milliseconds;
constexpr milliseconds kPatience{10000};

// An environment variable to set, or to remove (no value).
struct Variable {
  std::string name;
  std::optional<std::string> value;
};

// quillowick --no-sound on a pseudo-terminal of the given size, with
// LANG=C.UTF-8, a temporary course directory and `variables` changed;
// `arguments` follow, and `binary` is the program to start.
class PtyRun {
 public:
  PtyRun(int columns,
         int rows,
         const std::vector<Variable>& variables,
         std::vector<std::string> arguments = {},
         std::string binary = QW_BINARY) {
    directory_ = std::filesystem::temp_directory_path() /
                 ("quillowick-pty-" + std::to_string(getpid()) + "-" +
                  std::to_string(counter_++));
    std::filesystem::create_directories(directory_);
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
      const std::string text = *entry;
      const std::string name = text.substr(0, text.find('='));
      bool changed = name == "LANG" || name == "LC_ALL";
      for (const Variable& variable : variables) {
        changed = changed || variable.name == name;
      }
      if (!changed) {
        environment.push_back(text);
      }
    }
    environment.emplace_back("LANG=C.UTF-8");
    for (const Variable& variable : variables) {
      if (variable.value) {
        environment.push_back(variable.name + "=" + *variable.value);
      }
    }
    std::vector<char*> envp;
    for (std::string& entry : environment) {
      envp.push_back(entry.data());
    }
    envp.push_back(nullptr);
    std::string dir = directory_.string();
    arguments.insert(arguments.begin(),
                     {"quillowick", "--no-sound", "--dir", dir});
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
      argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    winsize size{};
    size.ws_col = static_cast<unsigned short>(columns);
    size.ws_row = static_cast<unsigned short>(rows);
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ == 0) {
      execve(binary.c_str(), argv.data(), envp.data());
      _exit(127);
    }
  }

  ~PtyRun() {
    if (pid_ > 0 && !status_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) {
      close(master_);
    }
    std::filesystem::remove_all(directory_);
  }
  PtyRun(const PtyRun&) = delete;
  PtyRun& operator=(const PtyRun&) = delete;

  bool started() const { return pid_ > 0 && master_ >= 0; }

  // Reads the output until `done` holds for all of it, or `limit` passes.
  bool ReadUntil(const std::function<bool(const std::string&)>& done,
                 milliseconds limit = kPatience) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!done(output_)) {
      const auto left = std::chrono::duration_cast<milliseconds>(
          until - std::chrono::steady_clock::now());
      if (left.count() <= 0) {
        return false;
      }
      pollfd in{master_, POLLIN, 0};
      if (poll(&in, 1, static_cast<int>(left.count())) <= 0) {
        continue;
      }
      char bytes[4096];
      const ssize_t count = read(master_, bytes, sizeof bytes);
      if (count <= 0) {
        // The program has ended and closed the terminal.
        return done(output_);
      }
      output_.append(bytes, static_cast<std::size_t>(count));
    }
    return true;
  }
  bool ReadUntilShown(const std::string& text, milliseconds limit = kPatience) {
    return ReadUntil(
        [&](const std::string&) {
          return Text().find(text) != std::string::npos;
        },
        limit);
  }

  // The terminal is made `columns` x `rows`, as a terminal window does when
  // it is resized: the program hears of it by SIGWINCH.
  void Resize(int columns, int rows) const {
    winsize size{};
    size.ws_col = static_cast<unsigned short>(columns);
    size.ws_row = static_cast<unsigned short>(rows);
    ioctl(master_, TIOCSWINSZ, &size);
  }

  // The exit status once the program has ended by itself, reading what it
  // still writes; -1 after `limit`.
  int ExitStatus(milliseconds limit = kPatience) {
    const auto until = std::chrono::steady_clock::now() + limit;
    ReadUntil([](const std::string&) { return false; }, limit);
    int status = 0;
    while (waitpid(pid_, &status, WNOHANG) != pid_) {
      if (std::chrono::steady_clock::now() > until) {
        return -1;
      }
      usleep(10000);
    }
    status_ = status;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // Ends the program (as a closed terminal window does).
  void End() {
    kill(pid_, SIGHUP);
    int status = 0;
    waitpid(pid_, &status, 0);
    status_ = status;
  }

  const std::string& output() const { return output_; }
  // The output with every escape sequence and line break as a blank, blanks
  // run together: the text as it reads.
  std::string Text() const {
    std::string text;
    const auto blank = [&text] {
      if (!text.empty() && text.back() != ' ') {
        text += ' ';
      }
    };
    for (std::size_t i = 0; i < output_.size(); ++i) {
      const char c = output_[i];
      if (c == '\x1b' && i + 1 < output_.size()) {
        const char next = output_[++i];
        if (next == '[') {
          // A control sequence runs to its final byte, @ to ~.
          while (i + 1 < output_.size() &&
                 (output_[i + 1] < '@' || output_[i + 1] > '~')) {
            ++i;
          }
          ++i;
        } else if (next == '(' || next == ')') {
          ++i;  // a character set's designation
        }
        blank();
      } else if (c == '\r' || c == '\n' || c == '\b' || c == ' ') {
        blank();
      } else {
        text += c;
      }
    }
    return text;
  }

 private:
  static inline int counter_ = 0;
  std::filesystem::path directory_;
  pid_t pid_ = -1;
  int master_ = -1;
  std::optional<int> status_;
  std::string output_;
};

// The graphic-rendition parameters of every SGR sequence in `bytes`
// (ESC [ parameters m), an empty parameter as 0.
std::vector<int> RenditionParameters(const std::string& bytes) {
  std::vector<int> parameters;
  for (std::size_t at = bytes.find("\x1b["); at != std::string::npos;
       at = bytes.find("\x1b[", at + 1)) {
    const std::size_t start = at + 2;
    const std::size_t end = bytes.find_first_not_of("0123456789;", start);
    if (end == std::string::npos || bytes[end] != 'm') {
      continue;
    }
    int number = 0;
    for (std::size_t i = start; i <= end; ++i) {
      if (i == end || bytes[i] == ';') {
        parameters.push_back(number);
        number = 0;
      } else {
        number = number * 10 + (bytes[i] - '0');
      }
    }
  }
  return parameters;
}

bool IsColour(int parameter) {
  return (parameter >= 30 && parameter <= 39) ||
         (parameter >= 40 && parameter <= 49) ||
         (parameter >= 90 && parameter <= 97) ||
         (parameter >= 100 && parameter <= 107);
}

const std::string kSelectionItem = "Start the Course";

TEST(TerminalKindsE2e, ATerminalThatCannotPlaceTheCursorIsRefusedPlainly) {
  struct Case {
    std::optional<std::string> term;
    std::string message;
  };
  const Case cases[] = {
      {"dumb", "the terminal \"dumb\" (TERM) cannot place the cursor"},
      {"quillowick-unknown",
       "terminfo knows no terminal \"quillowick-unknown\" (TERM)"},
      {std::nullopt, "and TERM is not set"},
  };
  for (const Case& c : cases) {
    PtyRun run(80, 25, {{"TERM", c.term}});
    ASSERT_TRUE(run.started());
    EXPECT_EQ(run.ExitStatus(), 1) << c.message;
    EXPECT_NE(run.output().find(
                  "quillowick: Quillowick needs a full-screen "
                  "terminal, " +
                  std::string(c.message.starts_with("and") ? "" : "and ") +
                  c.message),
              std::string::npos)
        << run.output();
    EXPECT_EQ(run.output().find('\x1b'), std::string::npos)
        << "an escape sequence was written: " << run.output();
  }
}

TEST(TerminalKindsE2e, NoColoursOrNoColorGiveTheMonochromeScreen) {
  struct Case {
    std::string term;
    std::optional<std::string> no_color;
    bool monochrome;
  };
  const Case cases[] = {
      {"vt100", std::nullopt, true},
      {"xterm-256color", "1", true},
      {"xterm-256color", "", false},
      {"xterm-256color", std::nullopt, false},
  };
  for (const Case& c : cases) {
    const std::string where =
        c.term + ", NO_COLOR " +
        (c.no_color ? "\"" + *c.no_color + "\"" : "unset");
    PtyRun run(80, 25,
               {{"TERM", c.term}, {"NO_COLOR", c.no_color}, {"COLORTERM", {}}});
    ASSERT_TRUE(run.started());
    // The whole selection page, to its last item.
    ASSERT_TRUE(run.ReadUntilShown(" Quit ")) << where << ": " << run.Text();
    ASSERT_NE(run.Text().find(kSelectionItem), std::string::npos) << where;
    const std::vector<int> parameters = RenditionParameters(run.output());
    const bool coloured =
        std::any_of(parameters.begin(), parameters.end(), IsColour);
    EXPECT_EQ(coloured, !c.monochrome) << where;
    if (c.monochrome) {
      // The title and the bar in reverse video, the bright menu items bold.
      const auto has = [&](int parameter) {
        return std::find(parameters.begin(), parameters.end(), parameter) !=
               parameters.end();
      };
      EXPECT_TRUE(has(7)) << where;
      EXPECT_TRUE(has(1)) << where;
    }
    run.End();
  }
}

TEST(TerminalKindsE2e, ATerminalOfTwentyFourRowsIsFirstAskedToGrow) {
  PtyRun run(80, 24, {{"TERM", "xterm-256color"}});
  ASSERT_TRUE(run.started());
  const std::string request = "\x1b[8;25;80t";
  ASSERT_TRUE(run.ReadUntil([&](const std::string& output) {
    return output.find(request) != std::string::npos;
  })) << run.output();
  // The terminal grows, as one that follows the request does.
  run.Resize(80, 25);
  ASSERT_TRUE(run.ReadUntilShown(" Quit ")) << run.Text();
  EXPECT_EQ(run.Text().find("make it larger"), std::string::npos) << run.Text();
  run.End();
}

TEST(TerminalKindsE2e, ATerminalThatDoesNotGrowIsToldHowToMakeItLarger) {
  PtyRun run(80, 24, {{"TERM", "xterm-256color"}});
  ASSERT_TRUE(run.started());
  ASSERT_TRUE(run.ReadUntilShown("before starting Quillowick.")) << run.Text();
  const std::string text = run.Text();
  EXPECT_NE(text.find("This one has 80 columns and 24 rows: please make it "
                      "larger, for example by dragging the window's edge, or "
                      "with resize -s 25 80 before starting Quillowick."),
            std::string::npos)
      << text;
  // The request came first.
  EXPECT_LT(run.output().find("\x1b[8;25;80t"),
            run.output().find("please make it"));
  // Made larger by hand, the course comes.
  run.Resize(80, 25);
  ASSERT_TRUE(run.ReadUntilShown(" Quit ")) << run.Text();
  run.End();
}

// A binary copied out of the build tree, with no window program where it
// looks: --window says where it looked and which package to install, and the
// course comes in the terminal, as it does where there is no display.
TEST(TerminalKindsE2e, WithoutTheWindowProgramTheCourseIsInTheTerminal) {
  char made[] = "/tmp/qw-e2e-copy-XXXXXX";
  ASSERT_NE(mkdtemp(made), nullptr);
  const std::filesystem::path root = made;
  std::filesystem::create_directory(root / "bin");
  std::filesystem::copy_file(QW_BINARY, root / "bin" / "quillowick");
  {
    PtyRun run(80, 25, {{"TERM", "xterm-256color"}, {"DISPLAY", ":99"}},
               {"--window"}, (root / "bin" / "quillowick").string());
    ASSERT_TRUE(run.started());
    ASSERT_TRUE(run.ReadUntilShown(" Quit ")) << run.Text();
    const std::string message =
        "quillowick: cannot start the window: there is no quillowick-window "
        "in " +
        (root / "bin").string() + "/ or " +
        (root / "libexec" / "quillowick").string() +
        "/ (install the package quillowick-window); using the terminal\r\n";
    EXPECT_EQ(run.output().find(message), 0U) << run.output();
    run.End();
  }
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace qw::e2e
