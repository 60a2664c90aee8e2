#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace qw::e2e {

// Runs a shell command and returns its standard output.
std::string RunCommand(const std::string& command);
// Quotes `text` for the shell.
std::string ShellQuote(const std::string& text);

// How long a test waits for a screen: far longer than any screen takes, so
// that only a program that never gets there fails.
constexpr std::chrono::milliseconds kPatience = std::chrono::seconds(10);

// Colours as the text screen numbers them: foreground 0-15, background 0-7.
struct Colours {
  int foreground;
  int background;
  bool blink = false;
};

// One cell of the pane as capture-pane shows it. A colour that is the
// terminal's default, or none of the sixteen, is -1.
struct Cell {
  std::string character = " ";
  int foreground = -1;
  int background = -1;
  bool blink = false;
};

// The pane, 25 rows of 80 cells, read from `capture-pane -p -e -N`.
class PaneImage {
 public:
  explicit PaneImage(const std::string& capture);

  // Rows and columns from 1; outside the pane is a blank without colours.
  const Cell& At(int row, int column) const;
  // `length` characters from (row, column).
  std::string Text(int row, int column, int length) const;
  // Whether the cells from (row, column) hold `text`, and hold it in
  // `colours`; a blank is judged by its background only, as only that shows.
  bool HasText(int row, int column, const std::string& text) const;
  bool HasColours(int row,
                  int column,
                  const std::string& text,
                  const Colours& colours) const;
  // The cells from (row, column), with their colours, for a failure message.
  std::string Describe(int row, int column, int length) const;
  // The screen as text, one line per row.
  std::string Dump() const;

 private:
  std::vector<std::vector<Cell>> rows_;
};

// Whether a session's program plays its tones.
enum class Sound { kOff, kOn };

// The real quillowick binary in a detached 80x25 tmux session of its own,
// with a temporary course directory. Keys go in with send-keys; the screen
// comes back with capture-pane.
class TmuxSession {
 public:
  // Starts quillowick with `arguments` (after --dir and --no-sound). When the
  // program ends, the shell in the pane prints "EXITED:<status>" and whether
  // the terminal is back in canonical mode ("CANONICAL:yes").
  explicit TmuxSession(const std::vector<std::string>& arguments = {});
  // Starts it as above over a course directory that already holds `files`
  // (name, bytes), so the program finds them when it starts; `binary` is
  // the program to start (a copy of quillowick elsewhere), with LANG set to
  // `lang`.
  TmuxSession(const std::vector<std::pair<std::string, std::string>>& files,
              const std::vector<std::string>& arguments,
              const std::string& binary = QW_BINARY,
              const std::string& lang = "C.UTF-8");
  // Starts quillowick as above, after `launcher` (a command that runs the
  // rest as another account, say), over the course directory `course_dir`,
  // which is left in place when the session ends; with its tones played
  // when `sound` says so (no --no-sound).
  TmuxSession(const std::string& launcher,
              const std::string& course_dir,
              const std::vector<std::string>& arguments,
              Sound sound = Sound::kOff);
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  // Writes a file into the course directory (before or during the run).
  void WriteFile(const std::string& name, const std::string& bytes) const;
  // The bytes of a file in the course directory ("" when there is none).
  std::string ReadFile(const std::string& name) const;
  // The names in the course directory, sorted.
  std::vector<std::string> Files() const;
  // The course directory's path, for a second command over it.
  const std::string& CourseDirectory() const { return course_dir_; }

  // Typed text, character by character.
  void Type(const std::string& text) const;
  // tmux key names: "Enter", "Escape", "Down", "Up", "BSpace", "Space", ...
  void Press(const std::string& key) const;

  // The screen with its colours.
  PaneImage Capture() const;

  // Each waits up to `limit` for the screen it names; a failure carries the
  // screen as it last was.
  // `text` anywhere on the screen.
  ::testing::AssertionResult Shows(
      const std::string& text,
      std::chrono::milliseconds limit = kPatience) const;
  // `text` from (row, column).
  ::testing::AssertionResult ShowsAt(
      int row,
      int column,
      const std::string& text,
      std::chrono::milliseconds limit = kPatience) const;
  // `text` from (row, column), in `colours`.
  ::testing::AssertionResult ShowsAt(
      int row,
      int column,
      const std::string& text,
      const Colours& colours,
      std::chrono::milliseconds limit = kPatience) const;
  // `text` no longer from (row, column).
  ::testing::AssertionResult Leaves(
      int row,
      int column,
      const std::string& text,
      std::chrono::milliseconds limit = kPatience) const;
  // Waits for `prompt` at (row, column), presses `key`, and waits for the
  // prompt to go, so the program has taken the key before the next step.
  ::testing::AssertionResult Answer(
      int row,
      int column,
      const std::string& prompt,
      const std::string& key,
      std::chrono::milliseconds limit = kPatience) const;
  // Whether the program has rung the terminal's bell (its error beep when
  // there is no sound) since it started.
  bool HasRung() const;
  // Waits up to `limit` for the bell.
  ::testing::AssertionResult Rings(
      std::chrono::milliseconds limit = kPatience) const;
  // The program has ended with `status` and the terminal is restored.
  ::testing::AssertionResult Ended(
      int status,
      std::chrono::milliseconds limit = kPatience) const;

 private:
  void Start(const std::string& binary,
             const std::vector<std::string>& arguments);
  std::string Tmux(const std::string& arguments) const;
  // Polls the pane until `ready` holds for it; false after `limit`, with the
  // last capture in `last`.
  bool WaitUntil(const std::function<bool(const PaneImage&)>& ready,
                 std::chrono::milliseconds limit,
                 std::string& last) const;

  std::string socket_;
  std::string course_dir_;
  std::string lang_;
  std::string launcher_;
  bool own_course_dir_ = true;
  Sound sound_ = Sound::kOff;
};

}  // namespace qw::e2e
