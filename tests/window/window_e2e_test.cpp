// The window program on a virtual X display (Xvfb): keys sent with xdotool
// as a keyboard sends them, the screen read back from the window's pixels
// (xwd) cell by cell against the PC font. A guest reaches Unit 1's letter
// drill with Caps Lock on, types the letters as lower case because the
// course released Caps Lock, stops the drill and leaves by closing the
// window; at the selection page closing the window quits.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/cp437.h"
#include "platform/palette.h"
#include "platform/pc/pc_font.h"
#include "platform/pc/text_pixels.h"
#include "support/command.h"
#include "x_display.h"

namespace qw {
namespace {

using namespace std::chrono_literals;

const std::string kPrompt = "Press SPACEBAR to continue...";

// Runs a shell command; its standard output, or nothing when it failed.
std::optional<std::string> Output(const std::string& command) {
  const qw::shell::Run run = qw::shell::RunCommand(command);
  return run.ok() ? std::optional(run.output) : std::nullopt;
}

pid_t Spawn(const std::vector<std::string>& arguments, int output_fd = -1) {
  const pid_t pid = fork();
  if (pid == 0) {
    if (output_fd >= 0) {
      dup2(output_fd, STDOUT_FILENO);
    }
    // No terminal on standard input, as from a desktop menu.
    const int null = open("/dev/null", O_RDONLY);
    dup2(null, STDIN_FILENO);
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
      argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  return pid;
}

// A display of its own, 1600x1000, so the window opens at twice the size.
// It does not reset when its last client goes, so that what a test sets on
// it before the program starts stays.
class VirtualDisplay {
 public:
  VirtualDisplay() {
    int fds[2];
    if (pipe(fds) != 0) {
      return;
    }
    pid_ = Spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                  "1600x1000x24", "-nolisten", "tcp", "-noreset"});
    close(fds[1]);
    std::string number;
    char c = 0;
    while (read(fds[0], &c, 1) == 1 && c != '\n') {
      number += c;
    }
    close(fds[0]);
    if (!number.empty()) {
      name_ = ":" + number;
    }
  }
  ~VirtualDisplay() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;
  const std::string& name() const { return name_; }

 private:
  pid_t pid_ = -1;
  std::string name_;
};

struct ShownCell {
  int code = -1;  // -1: no glyph of the font matches
  int foreground = -1;
  int background = -1;
};

int ColourOf(std::uint32_t rgb) {
  for (std::size_t i = 0; i < kPalette.size(); ++i) {
    if (kPalette[i] == rgb) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

// The window's pixels read back as cells: each cell's two colours and the
// glyph of the PC font its pixels are.
class WindowImage {
 public:
  bool Read(const std::string& ppm) {
    // The header: P6, width, height and depth, with "#" comments (the
    // window's title) between.
    std::array<int, 3> numbers{};
    std::size_t at = 2;
    if (!ppm.starts_with("P6")) {
      return false;
    }
    for (int& number : numbers) {
      while (at < ppm.size() &&
             (std::isspace(static_cast<unsigned char>(ppm[at])) != 0 ||
              ppm[at] == '#')) {
        if (ppm[at] == '#') {
          at = ppm.find('\n', at);
          at = at == std::string::npos ? ppm.size() : at;
        }
        ++at;
      }
      number = 0;
      while (at < ppm.size() &&
             std::isdigit(static_cast<unsigned char>(ppm[at])) != 0) {
        number = number * 10 + (ppm[at++] - '0');
      }
    }
    const int width = numbers[0];
    const int height = numbers[1];
    const int depth = numbers[2];
    if (depth != 255 || width < kPictureWidth || height < kPictureHeight) {
      return false;
    }
    const int scale = width / kPictureWidth;
    const std::size_t start = at + 1;
    if (ppm.size() < start + 3U * width * height) {
      return false;
    }
    // The picture is centred in the window.
    const int left = (width - kPictureWidth * scale) / 2;
    const int top = (height - kPictureHeight * scale) / 2;
    const auto pixel = [&](int x, int y) {
      const std::size_t at =
          start + 3 * (static_cast<std::size_t>(top + y * scale) * width +
                       static_cast<std::size_t>(left + x * scale));
      return static_cast<std::uint32_t>(
          static_cast<unsigned char>(ppm[at]) << 16 |
          static_cast<unsigned char>(ppm[at + 1]) << 8 |
          static_cast<unsigned char>(ppm[at + 2]));
    };
    for (int row = 0; row < kRows; ++row) {
      for (int column = 0; column < kColumns; ++column) {
        Glyph8x16 bits{};
        const std::uint32_t first =
            pixel(column * kCellWidth, row * kCellHeight);
        std::uint32_t other = first;
        for (int y = 0; y < kCellHeight; ++y) {
          for (int x = 0; x < kCellWidth; ++x) {
            const std::uint32_t rgb =
                pixel(column * kCellWidth + x, row * kCellHeight + y);
            if (rgb != first) {
              other = rgb;
              bits[static_cast<std::size_t>(y)] |= 0x80 >> x;
            }
          }
        }
        cells_[static_cast<std::size_t>(row * kColumns + column)] =
            Match(bits, first, other);
      }
    }
    return true;
  }

  // The text of `length` cells from (row, column), both from 1, as UTF-8.
  std::string Text(int row, int column, int length) const {
    std::string codes;
    for (int i = 0; i < length; ++i) {
      const ShownCell& cell = At(row, column + i);
      codes += static_cast<char>(cell.code < 0 ? '?' : cell.code);
    }
    return FromCp437(codes);
  }
  const ShownCell& At(int row, int column) const {
    return cells_[static_cast<std::size_t>((row - 1) * kColumns + column - 1)];
  }
  std::string Dump() const {
    std::string out;
    for (int row = 1; row <= kRows; ++row) {
      out += Text(row, 1, kColumns) + "\n";
    }
    return out;
  }

 private:
  // The first code whose glyph is the cell's pattern, taking either colour
  // as the ink; a blank cell is a space in its one colour.
  static ShownCell Match(const Glyph8x16& bits,
                         std::uint32_t first,
                         std::uint32_t other) {
    if (first == other) {
      return {' ', ColourOf(first), ColourOf(first)};
    }
    Glyph8x16 inverse = bits;
    for (std::uint8_t& row : inverse) {
      row = static_cast<std::uint8_t>(~row);
    }
    for (int code = 1; code < 256; ++code) {
      const Glyph8x16& glyph = kPcFont[static_cast<std::size_t>(code)];
      if (glyph == bits) {
        return {code, ColourOf(other), ColourOf(first)};
      }
      if (glyph == inverse) {
        return {code, ColourOf(first), ColourOf(other)};
      }
    }
    return {};
  }

  std::array<ShownCell, kColumns * kRows> cells_{};
};

class WindowE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(display_.name().empty()) << "Xvfb did not start";
    setenv("DISPLAY", display_.name().c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    // Under the sanitizers: what the system's libraries keep to the end is
    // not the program's leak.
    setenv("LSAN_OPTIONS", "suppressions=" QW_LEAK_SUPPRESSIONS, 1);
    directory_ = std::filesystem::temp_directory_path() /
                 ("qw-window-" + std::to_string(getpid()));
    std::filesystem::create_directories(directory_);
  }
  void TearDown() override {
    if (program_ > 0) {
      kill(program_, SIGKILL);
      waitpid(program_, nullptr, 0);
    }
    std::filesystem::remove_all(directory_);
  }

  // Starts quillowick with no terminal: it opens the window by itself.
  void Start(const std::vector<std::string>& arguments) {
    std::vector<std::string> command = {QW_QUILLOWICK, "--no-sound", "--dir",
                                        directory_.string()};
    command.insert(command.end(), arguments.begin(), arguments.end());
    program_ = Spawn(command);
    window_ = Output("xdotool search --sync --name '^Quillowick$' | head -1")
                  .value_or("");
    while (!window_.empty() && window_.back() == '\n') {
      window_.pop_back();
    }
    ASSERT_FALSE(window_.empty()) << "no window";
  }

  WindowImage Capture() const {
    WindowImage image;
    const std::optional<std::string> ppm =
        Output("xwd -silent -id " + window_ + " | convert xwd:- ppm:-");
    if (ppm) {
      image.Read(*ppm);
    }
    return image;
  }

  // Waits up to five seconds for `text` at (row, column).
  ::testing::AssertionResult ShowsAt(int row,
                                     int column,
                                     const std::string& text) const {
    const int length = static_cast<int>(ToCp437(text).size());
    WindowImage image;
    for (int tries = 0; tries < 100; ++tries) {
      image = Capture();
      if (image.Text(row, column, length) == text) {
        return ::testing::AssertionSuccess();
      }
      std::this_thread::sleep_for(50ms);
    }
    return ::testing::AssertionFailure()
           << "\"" << text << "\" not at " << row << ", " << column << ":\n"
           << image.Dump();
  }

  // Waits up to five seconds for `text` anywhere on the screen.
  ::testing::AssertionResult Shows(const std::string& text) const {
    WindowImage image;
    for (int tries = 0; tries < 100; ++tries) {
      image = Capture();
      if (image.Dump().find(text) != std::string::npos) {
        return ::testing::AssertionSuccess();
      }
      std::this_thread::sleep_for(50ms);
    }
    return ::testing::AssertionFailure() << "\"" << text << "\" not shown:\n"
                                         << image.Dump();
  }

  // Waits for `prompt` at (row, column), presses `key`, and waits for the
  // prompt to go: a key typed before a page's prompt shows is flushed.
  ::testing::AssertionResult Answer(int row,
                                    int column,
                                    const std::string& prompt,
                                    const std::string& key) const {
    if (::testing::AssertionResult shown = ShowsAt(row, column, prompt);
        !shown) {
      return shown;
    }
    Keys(key);
    const int length = static_cast<int>(ToCp437(prompt).size());
    for (int tries = 0; tries < 100; ++tries) {
      if (Capture().Text(row, column, length) != prompt) {
        return ::testing::AssertionSuccess();
      }
      std::this_thread::sleep_for(50ms);
    }
    return ::testing::AssertionFailure() << "\"" << prompt << "\" stays";
  }

  static void Keys(const std::string& keys) {
    ASSERT_TRUE(Output("xdotool key --delay 30 " + keys)) << keys;
  }

  // Waits up to five seconds for the Caps Lock light to be `on`.
  ::testing::AssertionResult CapsLockLightBecomes(bool on) const {
    for (int tries = 0; tries < 100; ++tries) {
      if (CapsLockLight(display_.name()) == on) {
        return ::testing::AssertionSuccess();
      }
      std::this_thread::sleep_for(50ms);
    }
    return ::testing::AssertionFailure()
           << "the Caps Lock light stays " << (on ? "off" : "on");
  }

  // The window's size as the X server has it, "WIDTHxHEIGHT".
  std::string WindowSize() const {
    std::string size =
        Output("xdotool getwindowgeometry --shell " + window_ +
               " | sed -n 's/^WIDTH=//p; s/^HEIGHT=//p' | paste -sd x")
            .value_or("");
    while (!size.empty() && size.back() == '\n') {
      size.pop_back();
    }
    return size;
  }

  // Waits up to five seconds for the window to be `size`.
  ::testing::AssertionResult WindowBecomes(const std::string& size) const {
    std::string now;
    for (int tries = 0; tries < 100; ++tries) {
      now = WindowSize();
      if (now == size) {
        return ::testing::AssertionSuccess();
      }
      std::this_thread::sleep_for(50ms);
    }
    return ::testing::AssertionFailure()
           << "the window is " << now << ", not " << size;
  }

  // A property of the window as xprop prints it.
  std::string WindowProperty(const std::string& name) const {
    return Output("xprop -id " + window_ + " " + name).value_or("");
  }

  // The program's exit status, once it has ended (within five seconds).
  std::optional<int> Ended() {
    for (int tries = 0; tries < 100; ++tries) {
      int status = 0;
      if (waitpid(program_, &status, WNOHANG) == program_) {
        program_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
      }
      std::this_thread::sleep_for(50ms);
    }
    return std::nullopt;
  }

  VirtualDisplay display_;
  std::filesystem::path directory_;
  pid_t program_ = -1;
  std::string window_;
};

TEST_F(WindowE2e, AGuestTypesUnit1sDrillWithCapsLockReleasedByTheCourse) {
  Start({"syllabus"});
  ASSERT_TRUE(ShowsAt(8, 22, " Unit 1: Home Row Position "));
  // The bar's colours, read from the pixels: black on light grey.
  EXPECT_EQ(Capture().At(8, 25).foreground, 0);
  EXPECT_EQ(Capture().At(8, 25).background, 7);
  Keys("Return");
  ASSERT_TRUE(ShowsAt(1, 27, " UNIT 1: Home Row Position "));
  Keys("Down Return");
  ASSERT_TRUE(ShowsAt(13, 20, "exercises.   Do you wish to continue?"));
  Keys("y");
  ASSERT_TRUE(ShowsAt(1, 23, "Lesson 2: Left Hand Home Row"));
  ASSERT_TRUE(Answer(25, 25, kPrompt, "space"));
  ASSERT_TRUE(Shows("Note: Some people have a lot of trouble"));
  ASSERT_TRUE(Answer(25, 25, kPrompt, "space"));
  ASSERT_TRUE(ShowsAt(1, 23, "K E Y B O A R D   L A Y O U T"));
  ASSERT_TRUE(Shows("Press ENTER when you think you know them."));
  Keys("Return");
  ASSERT_TRUE(Shows("OK... In a moment you will practice"));
  ASSERT_TRUE(Answer(25, 25, kPrompt, "space"));
  ASSERT_TRUE(ShowsAt(1, 28, "Exercise Instructions"));
  ASSERT_TRUE(Answer(25, 25, kPrompt, "space"));
  ASSERT_TRUE(Shows("If you type the letter correctly"));
  ASSERT_TRUE(Answer(25, 25, kPrompt, "space"));
  ASSERT_TRUE(ShowsAt(1, 1, "Exercise Instructions (continued):"));
  ASSERT_TRUE(Answer(25, 25, kPrompt, "space"));
  ASSERT_TRUE(ShowsAt(22, 1, "Place your fingers on the HOME keys"));
  // Caps Lock on at the keyboard; the drill releases it for the course.
  Keys("Caps_Lock space");
  ASSERT_TRUE(ShowsAt(24, 23, "* * *  SPACEBAR to stop * * *"));
  for (int letter = 0; letter < 8; ++letter) {
    const WindowImage image = Capture();
    const std::string shown = image.Text(19, 37, 1);
    ASSERT_TRUE(shown.size() == 1 && shown[0] >= 'a' && shown[0] <= 'z')
        << image.Dump();
    // With Caps Lock on, the keyboard sends the capital: the window gives
    // the course the letter Shift alone makes.
    Keys(shown);
    std::this_thread::sleep_for(150ms);
    EXPECT_NE(Capture().Text(24, 20, 10), "*** Do NOT") << "letter " << letter;
  }
  Keys("Caps_Lock space");
  // Every letter right: Caps Lock counted no error and no warning.
  ASSERT_TRUE(ShowsAt(23, 30, "Accuracy = 100%"));
  ASSERT_TRUE(Answer(25, 25, kPrompt, "space"));
  ASSERT_TRUE(Shows("What do you want to do next?"));
  // Closing the window away from the selection page ends the run as a
  // hang-up does: a message and a failure status, nothing saved half.
  kill(program_, SIGTERM);
  EXPECT_EQ(Ended(), 1);
}

TEST_F(WindowE2e, ARefusedKeyWithoutSoundFlashesTheWindow) {
  // No tone is heard (no sound device, or --no-sound): the error beep's
  // bell shows as the whole window a tenth of a second lighter, once the
  // beep's time is up. The window is read in a loop meanwhile, the mean
  // brightness of each picture written a line each.
  Start({});
  ASSERT_TRUE(ShowsAt(10, 27, " Start the Course "));
  const std::string pictures = (directory_ / "flash").string();
  // For a second and a half from the key: the beep's quarter second, the
  // flash, and the page after it, however slowly the machine runs.
  const std::optional<std::string> means = Output(
      "mkdir -p " + pictures + " && cd " + pictures +
      " || exit 1; { end=$(($(date +%s%N) + 1500000000)); n=0; "
      "while [ $(date +%s%N) -lt $end ]; do n=$((n + 1)); xwd -silent -id " +
      window_ +
      " > $n.xwd; done; echo $n > count; } & xdotool key x; wait; "
      "for i in $(seq $(cat count)); do "
      "convert xwd:$i.xwd -format '%[fx:mean]\\n' info:; done");
  ASSERT_TRUE(means);
  std::vector<double> brightness;
  std::istringstream lines(*means);
  for (double mean = 0; lines >> mean;) {
    brightness.push_back(mean);
  }
  ASSERT_GE(brightness.size(), 3U) << *means;
  const auto lightest = std::max_element(brightness.begin(), brightness.end());
  // Far lighter than the page (mostly black), and the page again after.
  EXPECT_GT(*lightest, brightness.front() + 0.2) << *means;
  EXPECT_LT(brightness.back(), brightness.front() + 0.05) << *means;
}

TEST_F(WindowE2e, LibrariesComplaintsDoNotReachTheTerminalItWasStartedFrom) {
  // Started from a terminal (script gives it one), with sound, where ALSA
  // finds no card: the library's "cannot find card" lines, written to the
  // standard error, would show on that terminal. The sound output is opened
  // for the first tone, so a refused key makes it beep once the window is
  // there. Stopped after 3 s.
  const std::optional<std::string> terminal = Output(
      "{ ALSA_CARD=NoSuchCard SDL_AUDIODRIVER=alsa timeout 3 script -qfec '" +
      std::string(QW_QUILLOWICK) + " --window --dir " + directory_.string() +
      "' /dev/null; true; } & xdotool search --sync --name '^Quillowick$' "
      ">/dev/null && sleep 0.5 && xdotool key x; wait");
  ASSERT_TRUE(terminal);
  EXPECT_EQ(*terminal, "");
}

// When a program releases Caps Lock, the keyboard's light goes off with it;
// from then on each press turns both on or off together, and the letters
// follow them.
TEST_F(WindowE2e, TheCapsLockLightAndTheLettersAgreeAfterARelease) {
  Start({"rapido"});
  const std::string menu_prompt = " Press Corresponding Letter or Number ";
  ASSERT_TRUE(ShowsAt(25, 20, menu_prompt));
  Keys("Caps_Lock");
  ASSERT_TRUE(CapsLockLightBecomes(true));
  // The registration page releases Caps Lock for its field.
  Keys("r");
  ASSERT_TRUE(ShowsAt(1, 28, " R E G I S T R A T I O N "));
  ASSERT_TRUE(CapsLockLightBecomes(false));
  Keys("f");
  ASSERT_TRUE(ShowsAt(9, 30, "f"));
  Keys("Caps_Lock");
  ASSERT_TRUE(CapsLockLightBecomes(true));
  Keys("g");
  ASSERT_TRUE(ShowsAt(9, 30, "fG"));
  Keys("Caps_Lock");
  ASSERT_TRUE(CapsLockLightBecomes(false));
  Keys("h");
  ASSERT_TRUE(ShowsAt(9, 30, "fGh"));
}

// With no window manager (a kiosk, a bare X session, as Xvfb alone is),
// Alt-Enter makes the window cover the screen with the whole picture
// centred in it, and a second Alt-Enter gives the window back its size.
TEST_F(WindowE2e, FullScreenWithNoWindowManagerShowsTheWholePicture) {
  Start({"rapido"});
  const std::string menu_prompt = " Press Corresponding Letter or Number ";
  ASSERT_TRUE(ShowsAt(25, 20, menu_prompt));
  ASSERT_EQ(WindowSize(), "1280x800");
  Keys("alt+Return");
  ASSERT_TRUE(WindowBecomes("1600x1000"));
  EXPECT_TRUE(ShowsAt(25, 20, menu_prompt));
  EXPECT_TRUE(ShowsAt(1, 23, "  T O U C H   T Y P I N G   T E S T S  "));
  Keys("alt+Return");
  ASSERT_TRUE(WindowBecomes("1280x800"));
  EXPECT_TRUE(ShowsAt(25, 20, menu_prompt));
}

// The window opens at the largest whole multiple of 640x400 that fits the
// work area the desktop leaves (a panel takes the rest), never smaller than
// 640x400, and carries its own icon.
TEST_F(WindowE2e, OpensAtTheLargestMultipleThatFitsTheWorkAreaWithItsIcon) {
  // 1400x850 is left: twice the picture fits, three times does not.
  ASSERT_TRUE(SetWorkArea(display_.name(), 1400, 850));
  Start({"rapido"});
  ASSERT_TRUE(ShowsAt(25, 20, " Press Corresponding Letter or Number "));
  EXPECT_EQ(WindowSize(), "1280x800");
  EXPECT_NE(WindowProperty("WM_NORMAL_HINTS")
                .find("program specified minimum size: 640 by 400"),
            std::string::npos)
      << WindowProperty("WM_NORMAL_HINTS");
  EXPECT_NE(WindowProperty("_NET_WM_ICON").find("Icon (64 x 64)"),
            std::string::npos)
      << WindowProperty("_NET_WM_ICON").substr(0, 200);
}

TEST_F(WindowE2e, ClosingTheWindowAtTheSelectionPageQuits) {
  Start({});
  ASSERT_TRUE(ShowsAt(10, 27, " Start the Course "));
  // SDL takes the window's close as it takes a terminating signal.
  kill(program_, SIGTERM);
  EXPECT_EQ(Ended(), 0);
}

}  // namespace
}  // namespace qw
