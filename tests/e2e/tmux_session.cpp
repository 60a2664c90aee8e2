#include "tmux_session.h"

#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace qw::e2e {

std::string RunCommand(const std::string& command) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) {
    throw std::runtime_error("cannot run: " + command);
  }
  std::array<char, 4096> buffer;
  std::size_t n;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
    output.append(buffer.data(), n);
  }
  pclose(pipe);
  return output;
}

std::string ShellQuote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) {
    if (c == '\'') {
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

TmuxSession::TmuxSession(const std::vector<std::string>& arguments) {
  static int sessions = 0;
  socket_ = "qw-e2e-" + std::to_string(getpid()) + "-" +
            std::to_string(++sessions);
  char dir_template[] = "/tmp/qw-e2e-XXXXXX";
  if (mkdtemp(dir_template) == nullptr) {
    throw std::runtime_error("cannot make a course directory");
  }
  course_dir_ = dir_template;

  std::string command = ShellQuote(QW_BINARY) + " --dir " +
                        ShellQuote(course_dir_) + " --no-sound";
  for (const std::string& argument : arguments) {
    command += " " + ShellQuote(argument);
  }
  // After the program: its exit status and whether the terminal's line
  // discipline was put back.
  const std::string script =
      command +
      "; echo EXITED:$?; stty -a | grep -q -- ' icanon' && echo CANONICAL:yes"
      " || echo CANONICAL:no; sleep 600";
  Tmux("-f /dev/null new-session -d -x 80 -y 25 -s main "
       "-e LANG=C.UTF-8 -e TERM=xterm-256color -e COLORTERM=truecolor " +
       ShellQuote("sh -c " + ShellQuote(script)));
}

TmuxSession::~TmuxSession() {
  Tmux("kill-server");
  std::error_code ignored;
  std::filesystem::remove_all(course_dir_, ignored);
}

std::string TmuxSession::Tmux(const std::string& arguments) const {
  return RunCommand("tmux -u -L " + socket_ + " " + arguments + " 2>&1");
}

void TmuxSession::WriteFile(const std::string& name,
                            const std::string& bytes) const {
  std::ofstream(course_dir_ + "/" + name, std::ios::binary) << bytes;
}

std::string TmuxSession::ReadFile(const std::string& name) const {
  std::ifstream in(course_dir_ + "/" + name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void TmuxSession::Type(const std::string& text) const {
  Tmux("send-keys -t main -l " + ShellQuote(text));
}

void TmuxSession::Press(const std::string& key) const {
  Tmux("send-keys -t main " + key);
}

std::string TmuxSession::Screen() const {
  return Tmux("capture-pane -p -t main");
}

std::string TmuxSession::ScreenWithColours() const {
  return Tmux("capture-pane -p -e -t main");
}

std::string TmuxSession::Row(int row) const {
  std::istringstream lines(Screen());
  std::string line;
  for (int i = 1; std::getline(lines, line); ++i) {
    if (i == row) {
      return line;
    }
  }
  return "";
}

bool TmuxSession::WaitFor(const std::string& text,
                          std::chrono::milliseconds limit) const {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < deadline) {
    if (Screen().find(text) != std::string::npos) {
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

}  // namespace qw::e2e
