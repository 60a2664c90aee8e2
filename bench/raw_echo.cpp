// The floor of a terminal round trip: the least a full-screen program can do
// for a key. Raw mode; each key byte is written back at once with one cursor
// move (ESC [ row ; column H and the byte, 9 bytes), one write per read.
// Ctrl-D ends it; so does the terminal closing.

#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace {

constexpr unsigned char kQuit = 4;  // Ctrl-D
constexpr int kRow = 12;
// Columns 10 to 29 keep every echo at two digits, so each is 9 bytes.
constexpr int kFirstColumn = 10;
constexpr int kColumns = 20;

bool WriteAll(const char* bytes, std::size_t size) {
  while (size > 0) {
    const ssize_t n = write(STDOUT_FILENO, bytes, size);
    if (n <= 0) {
      return false;
    }
    bytes += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

int main() {
  termios saved{};
  if (tcgetattr(STDIN_FILENO, &saved) != 0) {
    std::fputs("raw_echo: standard input is not a terminal\n", stderr);
    return 1;
  }
  termios raw = saved;
  cfmakeraw(&raw);
  tcsetattr(STDIN_FILENO, TCSANOW, &raw);

  // The ready signal: the screen cleared.
  const char ready[] = "\x1b[H\x1b[2J";
  WriteAll(ready, std::strlen(ready));
  int column = 0;
  bool running = true;
  while (running) {
    unsigned char bytes[256];
    const ssize_t n = read(STDIN_FILENO, bytes, sizeof bytes);
    if (n <= 0) {
      break;
    }
    // 9 bytes for each key, and the NUL snprintf ends with.
    char out[sizeof bytes * 10];
    std::size_t size = 0;
    for (ssize_t i = 0; i < n; ++i) {
      if (bytes[i] == kQuit) {
        running = false;
        break;
      }
      size += static_cast<std::size_t>(
          std::snprintf(out + size, sizeof out - size, "\x1b[%d;%dH%c", kRow,
                        kFirstColumn + column, bytes[i]));
      column = (column + 1) % kColumns;
    }
    if (!WriteAll(out, size)) {
      break;
    }
  }
  tcsetattr(STDIN_FILENO, TCSANOW, &saved);
  return 0;
}
