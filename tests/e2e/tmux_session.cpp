/*
 * Runs the program under test in a detached tmux server of its own, sends it keys and checks what
 * its screen shows. Each look at the screen is a fresh capture, parsed from tmux's escape
 * sequences into rows of cells that hold a character, two colours and a blink flag. The waiting
 * checks share one polling loop, which captures until a condition holds or a time limit passes,
 * and a failure carries the last screen. The shell script around the program prints its exit
 * status and the terminal's state afterwards, and the check for the program's end reads these from
 * the screen like other text. The socket name ties every tmux call of a session to its own server,
 * which the destructor shuts down.
 */
#include "tmux_session.h"
#include "support/command.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace qw::e2e {
namespace {

// The size must agree with -x 80 -y 25 in Start: Dump reads exactly this area, so a larger pane
// would be cut off in searches and messages.
constexpr int kRows = 25;
constexpr int kColumns = 80;

// The text screen's sixteen colours as the terminal is given them.
constexpr std::array<std::uint32_t, 16> kPalette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
    0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
    0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
// ANSI numbers the colours red-green-blue, the text screen blue-green-red;
// the table is its own inverse.
constexpr std::array<int, 8> kAnsi = {0, 4, 2, 6, 1, 5, 3, 7};

// Only an exact match counts: 170, 85, 0 is 0xAA5500 and gives 6, while a shade one step off gives
// -1, which is also the number of the terminal's default colour.
int ColourOfRgb(int red, int green, int blue) {
  const auto rgb =
      static_cast<std::uint32_t>((red << 16) | (green << 8) | blue);
  const auto found = std::find(kPalette.begin(), kPalette.end(), rgb);
  return found == kPalette.end() ? -1
                                 : static_cast<int>(found - kPalette.begin());
}

int ColourOfAnsi(int ansi) {
  if (ansi < 0 || ansi > 15) {
    return -1;
  }
  // The low three bits are reordered and the bright bit is kept: ANSI 12 is kAnsi[4] + 8 = 9.
  return kAnsi[ansi & 7] + (ansi & 8);
}

// tmux stores a true colour that is also one of the 256 (black as 16, white
// as 231) as that index.
int ColourOf256(int index) {
  if (index < 16) {
    return ColourOfAnsi(index);
  }
  // The 6x6x6 cube: index 231 is cube 215, whose digits in base 6 are 5, 5, 5, so white, 15. The
  // levels lack 0x55 and 0xAA, so black and white are the only palette colours found here.
  if (index < 232) {
    constexpr int kLevels[] = {0, 95, 135, 175, 215, 255};
    const int cube = index - 16;
    return ColourOfRgb(kLevels[cube / 36], kLevels[cube / 6 % 6],
                       kLevels[cube % 6]);
  }
  if (index < 256) {
    // The greys run from 8 to 238 in steps of 10 and meet none of the palette's greys (0, 85, 170,
    // 255), so each of them comes out as -1.
    const int grey = 8 + 10 * (index - 232);
    return ColourOfRgb(grey, grey, grey);
  }
  return -1;
}

// Applies the parameters of one SGR sequence to the pen.
void ApplySgr(const std::vector<int>& parameters, Cell& pen) {
  // Parameters not handled below, such as 1 for bold, leave the pen as it is, so bold never turns
  // a colour into its bright one.
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    const int p = parameters[i];
    // 38/48 ; 2 ; r ; g ; b  or  38/48 ; 5 ; n
    if (p == 38 || p == 48) {
      int colour = -1;
      if (i + 4 < parameters.size() && parameters[i + 1] == 2) {
        colour = ColourOfRgb(parameters[i + 2], parameters[i + 3],
                             parameters[i + 4]);
        // Skips the operands, which would otherwise be applied as parameters of their own: the 5
        // in 38;5;n would switch blinking on.
        i += 4;
      } else if (i + 2 < parameters.size() && parameters[i + 1] == 5) {
        colour = ColourOf256(parameters[i + 2]);
        i += 2;
      }
      (p == 38 ? pen.foreground : pen.background) = colour;
    } else if (p == 0) {
      pen = Cell{};
    } else if (p == 5) {
      pen.blink = true;
    } else if (p == 25) {
      pen.blink = false;
    } else if (p >= 30 && p <= 37) {
      pen.foreground = ColourOfAnsi(p - 30);
    } else if (p >= 90 && p <= 97) {
      pen.foreground = ColourOfAnsi(p - 90 + 8);
    } else if (p == 39) {
      pen.foreground = -1;
    } else if (p >= 40 && p <= 47) {
      pen.background = ColourOfAnsi(p - 40);
    } else if (p >= 100 && p <= 107) {
      pen.background = ColourOfAnsi(p - 100 + 8);
    } else if (p == 49) {
      pen.background = -1;
    }
  }
}

// The length comes from the lead byte alone: "█" begins with 0xE2 and takes 3. A stray
// continuation byte counts as 1, so the loops that step by this length always move on.
std::size_t Utf8Length(unsigned char lead) {
  if (lead >= 0xF0) {
    return 4;
  }
  if (lead >= 0xE0) {
    return 3;
  }
  if (lead >= 0xC0) {
    return 2;
  }
  return 1;
}

// At returns a reference, so the cell for places off the screen has to outlive the call.
const Cell kOutside{};

// The characters of UTF-8 `text`, one string each.
std::vector<std::string> Characters(const std::string& text) {
  // The number of strings serves as the number of screen columns, so each character is taken to
  // fill one column: "■■" is six bytes but two cells.
  std::vector<std::string> characters;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = Utf8Length(static_cast<unsigned char>(text[i]));
    characters.push_back(text.substr(i, length));
    i += length;
  }
  return characters;
}

}  // namespace

std::string RunCommand(const std::string& command) {
  const qw::shell::Run run = qw::shell::RunCommand(command);
  // Only a failure to start throws. The exit status is not looked at here, so callers judge a
  // command by its output.
  if (!run.started) {
    throw std::runtime_error("cannot run: " + command);
  }
  return run.output;
}

std::string ShellQuote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) {
    if (c == '\'') {
      // Inside single quotes nothing can be escaped, so the quote is closed, an escaped one is
      // written and the quote is opened again: it's becomes 'it'\''s'.
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

// capture-pane carries the pen from one line to the next, so one pen runs
// through the whole capture.
PaneImage::PaneImage(const std::string& capture) {
  Cell pen;
  std::vector<Cell> row;
  for (std::size_t i = 0; i < capture.size();) {
    const char c = capture[i];
    if (c == '\n') {
      // An empty line still makes a row, otherwise all rows below it would move up by one.
      rows_.push_back(row);
      row.clear();
      ++i;
    } else if (c == '\x1b' && i + 1 < capture.size() && capture[i + 1] == '[') {
      std::size_t end = i + 2;
      while (end < capture.size() &&
             !(capture[end] >= '@' && capture[end] <= '~')) {
        ++end;
      }
      // Sequences with another final byte are skipped whole and leave no cells behind.
      if (end < capture.size() && capture[end] == 'm') {
        std::vector<int> parameters;
        std::istringstream numbers(capture.substr(i + 2, end - i - 2));
        std::string number;
        while (std::getline(numbers, number, ';')) {
          // An empty parameter stands for 0, so ;31 resets the pen before it sets the colour.
          parameters.push_back(number.empty() ? 0 : std::stoi(number));
        }
        // ESC [ m without parameters is a full reset; getline yields nothing for it, so the 0 is
        // added here.
        if (parameters.empty()) {
          parameters.push_back(0);
        }
        ApplySgr(parameters, pen);
      }
      // If the capture ends inside a sequence, this passes the end of the text and the loop stops.
      i = end + 1;
    } else if (c == '\x0e' || c == '\x0f') {
      // A change of character set (outside UTF-8): the cells that follow
      // are read as the letters they are written with.
      ++i;
    } else {
      const std::size_t length = Utf8Length(static_cast<unsigned char>(c));
      Cell cell = pen;
      cell.character = capture.substr(i, length);
      row.push_back(cell);
      i += length;
    }
  }
  // Keeps a last line that has no newline after it.
  if (!row.empty()) {
    rows_.push_back(row);
  }
}

// Rows and columns count from 1, as on a terminal. Rows may differ in length, so the column is
// checked against its own row.
const Cell& PaneImage::At(int row, int column) const {
  if (row < 1 || row > static_cast<int>(rows_.size()) || column < 1) {
    return kOutside;
  }
  const std::vector<Cell>& cells = rows_[static_cast<std::size_t>(row - 1)];
  if (column > static_cast<int>(cells.size())) {
    return kOutside;
  }
  return cells[static_cast<std::size_t>(column - 1)];
}

std::string PaneImage::Text(int row, int column, int length) const {
  std::string text;
  for (int i = 0; i < length; ++i) {
    text += At(row, column + i).character;
  }
  return text;
}

bool PaneImage::HasText(int row, int column, const std::string& text) const {
  // The count is in characters, not bytes, because Text steps through cells.
  const std::vector<std::string> characters = Characters(text);
  return Text(row, column, static_cast<int>(characters.size())) == text;
}

bool PaneImage::HasColours(int row,
                           int column,
                           const std::string& text,
                           const Colours& colours) const {
  if (!HasText(row, column, text)) {
    return false;
  }
  const int length = static_cast<int>(Characters(text).size());
  for (int i = 0; i < length; ++i) {
    const Cell& cell = At(row, column + i);
    // The background must match under every cell, blanks included, since a blank shows it too. The
    // foreground and blinking cannot be seen on a blank, so they are compared only for other
    // characters.
    if (cell.background != colours.background) {
      return false;
    }
    if (cell.character != " " && (cell.foreground != colours.foreground ||
                                  cell.blink != colours.blink)) {
      return false;
    }
  }
  return true;
}

// Gives the cells as a failure message shows them, for example 'Q' 11/0; for foreground 11 on
// background 0.
std::string PaneImage::Describe(int row, int column, int length) const {
  std::ostringstream out;
  out << "row " << row << " from column " << column << ":";
  for (int i = 0; i < length; ++i) {
    const Cell& cell = At(row, column + i);
    out << " '" << cell.character << "' " << cell.foreground << "/"
        << cell.background << (cell.blink ? " blink" : "") << ";";
  }
  return out.str();
}

std::string PaneImage::Dump() const {
  std::string dump;
  for (int row = 1; row <= kRows; ++row) {
    std::string line = Text(row, 1, kColumns);
    // For a line of blanks the search gives npos, and npos + 1 is 0, so the whole line is erased.
    // As trailing blanks are gone, text that ends in a blank is not found in a dump when it stands
    // at the end of its line.
    line.erase(line.find_last_not_of(' ') + 1);
    dump += line + "\n";
  }
  return dump;
}

TmuxSession::TmuxSession(const std::vector<std::string>& arguments)
    : TmuxSession({}, arguments) {}

TmuxSession::TmuxSession(
    const std::vector<std::pair<std::string, std::string>>& files,
    const std::vector<std::string>& arguments,
    const std::string& binary,
    const std::string& lang)
    : lang_(lang) {
  static int sessions = 0;
  // The process id keeps test programs that run side by side apart, the counter the sessions
  // within one of them.
  socket_ =
      "qw-e2e-" + std::to_string(getpid()) + "-" + std::to_string(++sessions);
  // mkdtemp writes the name it made over the X's, so this must be a writable array.
  char dir_template[] = "/tmp/qw-e2e-XXXXXX";
  if (mkdtemp(dir_template) == nullptr) {
    throw std::runtime_error("cannot make a course directory");
  }
  course_dir_ = dir_template;
  // The files have to be in place before Start, as the program may read them as soon as it runs.
  for (const auto& [name, bytes] : files) {
    WriteFile(name, bytes);
  }
  Start(binary, arguments);
}

// The course directory belongs to the caller: own_course_dir_ is false, so the destructor leaves
// it and its files in place.
TmuxSession::TmuxSession(const std::string& launcher,
                         const std::string& course_dir,
                         const std::vector<std::string>& arguments,
                         Sound sound)
    : course_dir_(course_dir),
      lang_("C.UTF-8"),
      launcher_(launcher),
      own_course_dir_(false),
      sound_(sound) {
  // Sessions of several accounts may start at once, from threads.
  static std::atomic<int> sessions = 0;
  // This counter is separate from the other constructor's and also begins at 1; the "as" in the
  // name keeps the two from choosing the same socket.
  socket_ = "qw-e2e-as-" + std::to_string(getpid()) + "-" +
            std::to_string(++sessions);
  Start(QW_BINARY, arguments);
}

void TmuxSession::Start(const std::string& binary,
                        const std::vector<std::string>& arguments) {
  // The launcher goes in unquoted so that it can be a command with arguments of its own; the other
  // parts are quoted as single words.
  std::string command = (launcher_.empty() ? "" : launcher_ + " ") +
                        ShellQuote(binary) + " --dir " +
                        ShellQuote(course_dir_) +
                        (sound_ == Sound::kOn ? "" : " --no-sound");
  for (const std::string& argument : arguments) {
    command += " " + ShellQuote(argument);
  }
  // After the program: its exit status and whether the terminal's line
  // discipline was put back. The shell traps Ctrl-C so that it outlives an
  // interrupted program to say so; the program gets the default action.
  const std::string script =
      "trap : INT; " + command +
      "; echo EXITED:$?; stty -a | grep -q -- ' icanon' && echo CANONICAL:yes"
      " || echo CANONICAL:no; sleep 600";
  // -f /dev/null keeps the user's tmux configuration out. The script is quoted twice, once for the
  // shell that tmux starts and once for the shell that runs tmux. The sleep at its end holds the
  // pane open, so the last lines can still be captured after the program has ended.
  Tmux(
      "-f /dev/null new-session -d -x 80 -y 25 -s main "
      "-e LANG=" +
      lang_ + " -e TERM=xterm-256color -e COLORTERM=truecolor " +
      ShellQuote("sh -c " + ShellQuote(script)));
}

TmuxSession::~TmuxSession() {
  // kill-server leaves the socket file behind.
  std::string socket_path = Tmux("display-message -p '#{socket_path}'");
  // The path has to be asked for while the server still runs. Errors come back through the same
  // output, so only an answer that starts with "/" is taken as a path to remove.
  socket_path.erase(socket_path.find_last_not_of('\n') + 1);
  Tmux("kill-server");
  std::error_code ignored;
  if (socket_path.starts_with("/")) {
    std::filesystem::remove(socket_path, ignored);
  }
  if (own_course_dir_) {
    std::filesystem::remove_all(course_dir_, ignored);
  }
}

std::string TmuxSession::Tmux(const std::string& arguments) const {
  // Error messages are merged into the output, so a failed capture appears as screen text in the
  // test's failure message.
  return RunCommand("tmux -u -L " + socket_ + " " + arguments + " 2>&1");
}

void TmuxSession::WriteFile(const std::string& name,
                            const std::string& bytes) const {
  std::ofstream(course_dir_ + "/" + name, std::ios::binary) << bytes;
}

std::string TmuxSession::ReadFile(const std::string& name) const {
  // A file that cannot be opened reads as an empty string, the same as an empty file; Files tells
  // the two apart.
  std::ifstream in(course_dir_ + "/" + name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::vector<std::string> TmuxSession::Files() const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(course_dir_)) {
    names.push_back(entry.path().filename().string());
  }
  // The directory iterator promises no order, so the names are sorted to let tests compare whole
  // lists.
  std::sort(names.begin(), names.end());
  return names;
}

void TmuxSession::Type(const std::string& text) const {
  // tmux takes an argument ending in ";" for the end of its command unless
  // the ";" is escaped.
  std::string argument = text;
  if (argument.ends_with(';')) {
    argument.insert(argument.size() - 1, "\\");
  }
  // With -l the text is typed letter by letter; without it a word such as Enter would be sent as
  // that key.
  Tmux("send-keys -t main -l " + ShellQuote(argument));
}

void TmuxSession::Press(const std::string& key) const {
  // The key is a tmux key name, such as Escape, BSpace or C-c, and is passed to the shell
  // unquoted.
  Tmux("send-keys -t main " + key);
}

PaneImage TmuxSession::Capture() const {
  // -e keeps the colours and -N the blanks at the ends of lines, without which a coloured bar's
  // trailing cells would be lost.
  return PaneImage(Tmux("capture-pane -p -e -N -t main"));
}

bool TmuxSession::WaitUntil(const std::function<bool(const PaneImage&)>& ready,
                            std::chrono::milliseconds limit,
                            std::string& last) const {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    const PaneImage pane = Capture();
    // The condition is tried before the clock, so even a limit of zero gets one look. `last` is
    // set only on failure.
    if (ready(pane)) {
      return true;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      last = pane.Dump();
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

::testing::AssertionResult TmuxSession::Shows(
    const std::string& text,
    std::chrono::milliseconds limit) const {
  std::string last;
  if (WaitUntil(
          [&](const PaneImage& pane) {
            return pane.Dump().find(text) != std::string::npos;
          },
          limit, last)) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << "\"" << text << "\" never came; the screen:\n"
         << last;
}

::testing::AssertionResult TmuxSession::ShowsAt(
    int row,
    int column,
    const std::string& text,
    std::chrono::milliseconds limit) const {
  std::string last;
  if (WaitUntil(
          [&](const PaneImage& pane) {
            return pane.HasText(row, column, text);
          },
          limit, last)) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << "\"" << text << "\" never came at row " << row << ", column "
         << column << "; the screen:\n"
         << last;
}

::testing::AssertionResult TmuxSession::ShowsAt(
    int row,
    int column,
    const std::string& text,
    const Colours& colours,
    std::chrono::milliseconds limit) const {
  std::string last;
  std::string cells;
  const int length = static_cast<int>(Characters(text).size());
  if (WaitUntil(
          [&](const PaneImage& pane) {
            // Rewritten at each look, so on failure the cells come from the same capture as the
            // screen in the message.
            cells = pane.Describe(row, column, length);
            return pane.HasColours(row, column, text, colours);
          },
          limit, last)) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << "\"" << text << "\" never came at row " << row << ", column "
         << column << " in " << colours.foreground << "/" << colours.background
         << (colours.blink ? " blink" : "") << "; the cells: " << cells
         << "\nthe screen:\n"
         << last;
}

::testing::AssertionResult TmuxSession::Leaves(
    int row,
    int column,
    const std::string& text,
    std::chrono::milliseconds limit) const {
  std::string last;
  if (WaitUntil(
          [&](const PaneImage& pane) {
            return !pane.HasText(row, column, text);
          },
          limit, last)) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << "\"" << text << "\" stayed at row " << row << ", column " << column
         << "; the screen:\n"
         << last;
}

::testing::AssertionResult TmuxSession::Answer(
    int row,
    int column,
    const std::string& prompt,
    const std::string& key,
    std::chrono::milliseconds limit) const {
  // A key sent before the prompt is up could be lost, so the prompt is awaited first. Waiting for
  // it to go afterwards shows that the key was taken. The limit holds for each wait, so the call
  // can last about twice as long.
  if (::testing::AssertionResult shown = ShowsAt(row, column, prompt, limit);
      !shown) {
    return shown;
  }
  Press(key);
  return Leaves(row, column, prompt, limit);
}

bool TmuxSession::HasRung() const {
  // tmux flags a window of a detached session whose pane rang the bell.
  return Tmux("display-message -p -t main '#{window_bell_flag}'") == "1\n";
}

::testing::AssertionResult TmuxSession::Rings(
    std::chrono::milliseconds limit) const {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!HasRung()) {
    if (std::chrono::steady_clock::now() >= deadline) {
      return ::testing::AssertionFailure()
             << "the bell never rang; the screen:\n"
             << Capture().Dump();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult TmuxSession::Ended(
    int status,
    std::chrono::milliseconds limit) const {
  std::string last;
  std::string screen;
  if (!WaitUntil(
          [&](const PaneImage& pane) {
            screen = pane.Dump();
            // The script prints this line last, so the EXITED line is already there once it shows.
            return screen.find("CANONICAL:") != std::string::npos;
          },
          limit, last)) {
    return ::testing::AssertionFailure()
           << "the program never ended; the screen:\n"
           << last;
  }
  // The newlines make the status match as a whole line, so 13 is not found in EXITED:130. The line
  // must also start in the first column, so a program that leaves the cursor behind text of its
  // own fails the check. The newline put before the screen lets the first row match too.
  const std::string exited = "\nEXITED:" + std::to_string(status) + "\n";
  if (("\n" + screen).find(exited) == std::string::npos ||
      screen.find("CANONICAL:yes") == std::string::npos) {
    return ::testing::AssertionFailure() << "expected EXITED:" << status
                                         << " and CANONICAL:yes; the screen:\n"
                                         << screen;
  }
  return ::testing::AssertionSuccess();
}

}  // namespace qw::e2e
