#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace qw::e2e {

// The real quillowick binary in a detached 80x25 tmux session of its own,
// with a temporary course directory. Keys go in with send-keys; the screen
// comes back with capture-pane.
class TmuxSession {
 public:
  // Starts quillowick with `arguments` (after --dir and --no-sound). When the
  // program ends, the shell in the pane prints "EXITED:<status>" and whether
  // the terminal is back in canonical mode ("CANONICAL:yes").
  explicit TmuxSession(const std::vector<std::string>& arguments = {});
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  const std::string& course_dir() const { return course_dir_; }
  // Writes a file into the course directory (before or during the run).
  void WriteFile(const std::string& name, const std::string& bytes) const;
  // The bytes of a file in the course directory ("" when there is none).
  std::string ReadFile(const std::string& name) const;

  // Typed text, character by character.
  void Type(const std::string& text) const;
  // tmux key names: "Enter", "Escape", "Down", "Up", "BSpace", "F1", ...
  void Press(const std::string& key) const;

  // The screen as text, one line per row.
  std::string Screen() const;
  // The screen with colour escape sequences, as tmux renders it.
  std::string ScreenWithColours() const;
  std::string Row(int row) const;  // rows from 1

  // Waits until `text` is on the screen; false after `limit`.
  bool WaitFor(const std::string& text,
               std::chrono::milliseconds limit = std::chrono::seconds(10)) const;

 private:
  std::string Tmux(const std::string& arguments) const;

  std::string socket_;
  std::string course_dir_;
};

// Runs a shell command and returns its standard output.
std::string RunCommand(const std::string& command);
// Quotes `text` for the shell.
std::string ShellQuote(const std::string& text);

}  // namespace qw::e2e
