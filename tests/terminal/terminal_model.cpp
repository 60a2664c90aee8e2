/*
 * Plays terminal output onto a grid of cells, so that a test can compare what a screen would show
 * after it. Apply splits the bytes: characters go to Put, control sequences to Control, and
 * colours and attributes from there to Graphic. Cursor, pen, character set and pending wrap carry
 * over from one Apply to the next, but a sequence cut off at the end of the bytes does not. An
 * error does not stop the walk unless a sequence is cut short, so one run can gather several.
 */
#include "terminal_model.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace qw {

namespace {

// Splits at each semicolon, with -1 for an empty or unreadable field: "5;;7" gives 5, -1, 7. Empty
// input still gives one -1, so callers may take front() unasked.
std::vector<int> Numbers(std::string_view parameters) {
  std::vector<int> numbers;
  std::size_t start = 0;
  while (start <= parameters.size()) {
    std::size_t end = parameters.find(';', start);
    if (end == std::string_view::npos) {
      end = parameters.size();
    }
    int number = -1;  // left out
    if (end > start) {
      std::from_chars(parameters.data() + start, parameters.data() + end,
                      number);
    }
    numbers.push_back(number);
    start = end + 1;
  }
  return numbers;
}

int Or(int number, int fallback) {
  return number < 0 ? fallback : number;
}

std::string Rgb(int r, int g, int b) {
  char text[16];
  std::snprintf(text, sizeof text, "rgb:%02X%02X%02X", r, g, b);
  return text;
}

}  // namespace

TerminalModel::TerminalModel(int width, int height)
    : width_(width), height_(height), cells_(width * height) {
  // What was on the terminal before: anything but what will be drawn.
  for (Cell& cell : cells_) {
    cell.glyph = "~junk~";
  }
}

void TerminalModel::Error(std::string what) {
  errors_.push_back(std::move(what));
}

std::string TerminalModel::RowText(int y) const {
  std::string text;
  for (int x = 0; x < width_; ++x) {
    text += At(x, y).glyph;
  }
  return text;
}

void TerminalModel::Apply(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    const unsigned char byte = static_cast<unsigned char>(bytes[i]);
    if (byte == 0x1B) {
      if (i + 1 >= bytes.size()) {
        Error("ESC at the end");
        return;
      }
      const char next = bytes[i + 1];
      if (next == '(' && i + 2 < bytes.size()) {
        const char set = bytes[i + 2];
        if (set == '0') {
          line_drawing_ = true;
        } else if (set == 'B') {
          line_drawing_ = false;
        } else {
          Error("unknown character set");
        }
        i += 3;
        continue;
      }
      if (next != '[') {
        Error(std::string("unknown escape ") + next);
        i += 2;
        continue;
      }
      // Parameters run up to the first byte from 0x40 to 0x7E, which names the command:
      // "ESC[12;5H" hands 'H' and "12;5" to Control.
      std::size_t end = i + 2;
      while (end < bytes.size() &&
             (static_cast<unsigned char>(bytes[end]) < 0x40 ||
              static_cast<unsigned char>(bytes[end]) > 0x7E)) {
        ++end;
      }
      if (end >= bytes.size()) {
        Error("unfinished control sequence");
        return;
      }
      Control(bytes[end], bytes.substr(i + 2, end - i - 2));
      i = end + 1;
      continue;
    }
    if (byte == '\r') {
      // Column 0 is the same place whether or not a wrap is pending, so a carriage return ends the
      // pending wrap without an error.
      x_ = 0;
      pending_wrap_ = false;
    } else if (byte == '\n') {
      if (pending_wrap_) {
        Error("line feed from the pending wrap");
      }
      if (y_ == height_ - 1) {
        Error("line feed scrolled");
      } else {
        ++y_;
      }
    } else if (byte == '\b') {
      if (pending_wrap_) {
        Error("backspace from the pending wrap");
      }
      x_ = std::max(0, x_ - 1);
    } else if (byte == '\a') {
    } else if (byte < 0x20 || byte == 0x7F) {
      Error("control character " + std::to_string(byte));
    } else {
      // The lead byte gives the UTF-8 length: 0xE2 starts three bytes. The whole character then
      // takes one cell, whatever its display width.
      std::size_t length = 1;
      if (byte >= 0xF0) {
        length = 4;
      } else if (byte >= 0xE0) {
        length = 3;
      } else if (byte >= 0xC0) {
        length = 2;
      }
      std::string glyph(bytes.substr(i, length));
      // Only bytes from '_' to '~' have a line-drawing form: 'q' becomes "acs:q", while 'A' stays
      // "A".
      if (line_drawing_ && length == 1 && byte >= 0x5F && byte <= 0x7E) {
        glyph = "acs:" + glyph;
      }
      Put(std::move(glyph));
      i += length;
      continue;
    }
    ++i;
  }
}

// Writing in the last column leaves the cursor there with a wrap pending. At width 80, a character
// at x 79 keeps x at 79; the next one is an error and lands in column 0 of the row below, or of
// the same row at the bottom, as the grid does not scroll.
void TerminalModel::Put(std::string glyph) {
  if (pending_wrap_) {
    Error("wrote past the right edge");
    pending_wrap_ = false;
    x_ = 0;
    if (y_ == height_ - 1) {
      Error("wrap scrolled");
    } else {
      ++y_;
    }
  }
  Cell& cell = cells_[y_ * width_ + x_];
  // The pen replaces the whole cell, so the glyph must be set after it. Bold is kept outside the
  // pen, so a later colour change does not lose it: "1;31" and "31;1" both give "ansi:1+bold".
  cell = pen_;
  if (bold_) {
    cell.foreground += "+bold";
  }
  cell.glyph = std::move(glyph);
  if (x_ == width_ - 1) {
    pending_wrap_ = true;
  } else {
    ++x_;
  }
}

void TerminalModel::Control(char final_byte, std::string_view parameters) {
  if (!parameters.empty() && parameters[0] == '?') {
    if (parameters == "?25" && final_byte == 'h') {
      cursor_visible_ = true;
    } else if (parameters == "?25" && final_byte == 'l') {
      cursor_visible_ = false;
    } else {
      Error("unknown private mode " + std::string(parameters));
    }
    return;
  }
  const std::vector<int> numbers = Numbers(parameters);
  const int first = numbers.front();
  // Stops at the grid's edges without an error: 99 columns right at width 80 ends at x 79.
  auto relative = [&](int dx, int dy) {
    if (pending_wrap_) {
      Error("relative move from the pending wrap");
    }
    x_ = std::clamp(x_ + dx, 0, width_ - 1);
    y_ = std::clamp(y_ + dy, 0, height_ - 1);
  };
  switch (final_byte) {
    case 'H':
      // Positions count from 1 with the row first: "5;10" is y 4, x 9. Left-out numbers mean 1, so
      // a bare 'H' goes home.
      y_ = std::clamp(Or(first, 1) - 1, 0, height_ - 1);
      x_ = std::clamp(Or(numbers.size() > 1 ? numbers[1] : -1, 1) - 1, 0,
                      width_ - 1);
      pending_wrap_ = false;
      return;
    case 'A':
      relative(0, -Or(first, 1));
      return;
    case 'B':
      relative(0, Or(first, 1));
      return;
    case 'C':
      relative(Or(first, 1), 0);
      return;
    case 'D':
      relative(-Or(first, 1), 0);
      return;
    case 'J':
      if (first != 2) {
        Error("unknown erase");
      }
      // Erased cells take the pen's background but no other attribute of it, and the cursor stays
      // where it was.
      for (Cell& cell : cells_) {
        cell = Cell{};
        cell.background = pen_.background;
      }
      return;
    case 'm':
      Graphic(parameters);
      return;
    default:
      Error(std::string("unknown control sequence ") + final_byte);
  }
}

void TerminalModel::Graphic(std::string_view parameters) {
  const std::vector<int> numbers = Numbers(parameters);
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    // A left-out number means 0, so an empty parameter list resets the pen.
    const int n = Or(numbers[i], 0);
    // Moves the loop's own index past the numbers it uses: "38;2;255;128;0" stores "rgb:FF8000"
    // and skips four. After an error nothing is skipped, and the numbers that follow are read as
    // codes of their own.
    auto extended = [&](std::string& into) {
      if (i + 1 < numbers.size() && numbers[i + 1] == 2 &&
          i + 4 < numbers.size()) {
        into = Rgb(numbers[i + 2], numbers[i + 3], numbers[i + 4]);
        i += 4;
      } else if (i + 2 < numbers.size() && numbers[i + 1] == 5) {
        into = "256:" + std::to_string(numbers[i + 2]);
        i += 2;
      } else {
        Error("bad extended colour");
      }
    };
    if (n == 0) {
      pen_ = Cell{};
      bold_ = false;
    } else if (n == 1) {
      bold_ = true;
    } else if (n == 22) {
      bold_ = false;
    } else if (n == 5) {
      pen_.blink = true;
    } else if (n == 25) {
      pen_.blink = false;
    } else if (n == 4) {
      pen_.underline = true;
    } else if (n == 24) {
      pen_.underline = false;
    } else if (n == 7) {
      pen_.reverse = true;
    } else if (n == 27) {
      pen_.reverse = false;
    } else if (n >= 30 && n <= 37) {
      pen_.foreground = "ansi:" + std::to_string(n - 30);
    } else if (n >= 90 && n <= 97) {
      pen_.foreground = "bright:" + std::to_string(n - 90);
    } else if (n >= 40 && n <= 47) {
      pen_.background = "ansi:" + std::to_string(n - 40);
    } else if (n >= 100 && n <= 107) {
      pen_.background = "bright:" + std::to_string(n - 100);
    } else if (n == 38) {
      extended(pen_.foreground);
    } else if (n == 48) {
      extended(pen_.background);
    } else {
      // 39 and 49 end here too: in this model the default colours come back only through 0.
      Error("unknown graphic rendition " + std::to_string(n));
    }
  }
}

}  // namespace qw
