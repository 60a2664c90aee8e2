#include "platform/terminal/key_parser.h"

#include <limits>

#include "platform/cp437.h"
#include "platform/keyboard.h"

namespace qw {

namespace {

constexpr std::uint8_t kEsc = 0x1B;
constexpr std::size_t kMaxParameters = 16;

constexpr int kScanHome = 71;
constexpr int kScanEnd = 79;
constexpr int kScanPageUp = 73;
constexpr int kScanPageDown = 81;
constexpr int kScanInsert = 82;
constexpr int kScanDelete = 83;
constexpr int kScanF1 = 59;

void PushExtended(int scan, std::deque<std::uint8_t>& keys) {
  keys.push_back(0);
  keys.push_back(static_cast<std::uint8_t>(scan));
}

// The keys that end in a letter, the same after ESC [ and ESC O (the cursor
// keys send either form, depending on the terminal's cursor-key mode); rxvt
// sends the lower-case letters for modified arrows.
int LetterKey(std::uint8_t final_byte) {
  switch (final_byte) {
    case 'A':
    case 'a':
      return kScanUp;
    case 'B':
    case 'b':
      return kScanDown;
    case 'C':
    case 'c':
      return kScanRight;
    case 'D':
    case 'd':
      return kScanLeft;
    case 'H':
      return kScanHome;
    case 'F':
      return kScanEnd;
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
      return kScanF1 + (final_byte - 'P');
    default:
      return 0;
  }
}

// ESC [ n ~ (and rxvt's ESC [ n ^, $ and @ for modified keys).
int NumberKey(int number) {
  struct Entry {
    int number;
    int scan;
  };
  static constexpr Entry kTable[] = {
      {1, kScanHome},    {2, kScanInsert},  {3, kScanDelete},
      {4, kScanEnd},     {5, kScanPageUp},  {6, kScanPageDown},
      {7, kScanHome},    {8, kScanEnd},     {11, kScanF1},
      {12, kScanF1 + 1}, {13, kScanF1 + 2}, {14, kScanF1 + 3},
      {15, kScanF1 + 4}, {17, kScanF1 + 5}, {18, kScanF1 + 6},
      {19, kScanF1 + 7}, {20, kScanF1 + 8}, {21, kScanF1 + 9},
  };
  for (const Entry& entry : kTable) {
    if (entry.number == number) {
      return entry.scan;
    }
  }
  return 0;
}

// The first number of a parameter string ("1;5" gives 1), or -1.
int FirstNumber(const std::string& parameters) {
  int number = -1;
  for (char c : parameters) {
    if (c == ';') {
      break;
    }
    if (c < '0' || c > '9') {
      return -1;
    }
    number = (number < 0 ? 0 : number * 10) + (c - '0');
    if (number > 9999) {
      return -1;
    }
  }
  return number;
}

bool IsControl(std::uint8_t byte) {
  return byte < 0x20 || byte >= 0x7F;
}

// The PC keyboard's scan code of Alt and `byte` (a letter or a digit), or 0.
int AltScanCode(std::uint8_t byte) {
  static constexpr std::string_view kRows[] = {"qwertyuiop", "asdfghjkl",
                                               "zxcvbnm"};
  static constexpr int kFirstScan[] = {16, 30, 44};
  const char lower =
      static_cast<char>(byte >= 'A' && byte <= 'Z' ? byte - 'A' + 'a' : byte);
  for (int row = 0; row < 3; ++row) {
    if (const auto at = kRows[row].find(lower); at != std::string_view::npos) {
      return kFirstScan[row] + static_cast<int>(at);
    }
  }
  if (byte >= '1' && byte <= '9') {
    return 120 + (byte - '1');
  }
  if (byte == '0') {
    return 129;
  }
  return 0;
}

}  // namespace

KeyParser::KeyParser(double escape_timeout, double sequence_timeout)
    : escape_timeout_(escape_timeout), sequence_timeout_(sequence_timeout) {}

void KeyParser::Feed(std::string_view bytes,
                     double now,
                     std::deque<std::uint8_t>& keys) {
  // Bytes that come after the timeout do not belong to a waiting sequence.
  Expire(now, keys);
  for (char c : bytes) {
    Take(static_cast<std::uint8_t>(c), now, keys);
  }
}

void KeyParser::Expire(double now, std::deque<std::uint8_t>& keys) {
  if (state_ == State::kGround || now < deadline()) {
    return;
  }
  if (state_ == State::kEscape) {
    keys.push_back(kEsc);
  } else if ((state_ == State::kControl || state_ == State::kShift3) &&
             parameters_.empty() && !overflow_) {
    // Nothing came after ESC [ or ESC O: that was Esc and a typed key.
    keys.push_back(kEsc);
    keys.push_back(state_ == State::kControl ? '[' : 'O');
  }
  // A sequence cut off further in is dropped whole.
  Reset();
}

double KeyParser::deadline() const {
  switch (state_) {
    case State::kGround:
      return std::numeric_limits<double>::infinity();
    case State::kEscape:
      return sequence_start_ + escape_timeout_;
    default:
      return sequence_start_ + sequence_timeout_;
  }
}

void KeyParser::Reset() {
  state_ = State::kGround;
  parameters_.clear();
  overflow_ = false;
}

void KeyParser::Take(std::uint8_t byte,
                     double now,
                     std::deque<std::uint8_t>& keys) {
  switch (state_) {
    case State::kGround:
      if (byte == kEsc) {
        character_.clear();
        after_cr_ = false;
        state_ = State::kEscape;
        sequence_start_ = now;
      } else {
        TakeText(byte, now, keys);
      }
      return;
    case State::kEscape:
      if (byte == '[') {
        state_ = State::kControl;
      } else if (byte == 'O') {
        state_ = State::kShift3;
      } else if (byte == kEsc) {
        // Esc pressed twice: the first one is a key, the second waits.
        keys.push_back(kEsc);
        sequence_start_ = now;
      } else if (const int scan = AltScanCode(byte);
                 scan != 0 && now == sequence_start_) {
        // ESC and a letter or digit in one burst is how a terminal sends Alt
        // and that key; the PC keyboard gives it as an extended key, so a
        // slip of the Alt key is a rejected key rather than Esc. Typed one
        // after the other they are Esc and the key.
        PushExtended(scan, keys);
        Reset();
      } else {
        // ESC and another character: Esc, then the character.
        keys.push_back(kEsc);
        Reset();
        TakeText(byte, now, keys);
      }
      return;
    case State::kLinuxFunction:
      if (IsControl(byte)) {
        Reset();
        Take(byte, now, keys);
        return;
      }
      if (byte >= 'A' && byte <= 'E') {
        PushExtended(kScanF1 + (byte - 'A'), keys);
      }
      Reset();
      return;
    case State::kControl:
    case State::kShift3:
      if (IsControl(byte)) {
        // A control character breaks off the sequence and counts itself.
        Reset();
        Take(byte, now, keys);
        return;
      }
      if (state_ == State::kControl) {
        TakeControl(byte, keys);
      } else {
        TakeShift3(byte, keys);
      }
      return;
  }
}

void KeyParser::TakeText(std::uint8_t byte,
                         double now,
                         std::deque<std::uint8_t>& keys) {
  const bool follows_cr = after_cr_ && now - cr_time_ <= escape_timeout_;
  after_cr_ = false;
  if (!character_.empty()) {
    if ((byte & 0xC0) == 0x80) {
      character_ += static_cast<char>(byte);
      if (static_cast<int>(character_.size()) ==
          Utf8Length(static_cast<unsigned char>(character_[0]))) {
        char32_t character = 0;
        DecodeUtf8(character_, character);
        character_.clear();
        const int code = UnicodeToCp437(character);
        // Characters without a code page 437 code cannot be typed here, nor
        // can a malformed one (it decodes as U+FFFD, which has none).
        if (code > 0) {
          keys.push_back(static_cast<std::uint8_t>(code));
        }
      }
      return;
    }
    // A character cut short is dropped; this byte starts afresh.
    character_.clear();
  }
  if (byte >= 0x80) {
    // A stray byte that starts no UTF-8 character is dropped.
    if (Utf8Length(byte) > 1) {
      character_ = static_cast<char>(byte);
    }
  } else if (byte == 0) {
    // A NUL would read as the start of an extended key.
  } else if (byte == '\r') {
    keys.push_back(kEnter);
    after_cr_ = true;
    cr_time_ = now;
  } else if (byte == '\n') {
    if (!follows_cr) {
      keys.push_back(kEnter);
    }
  } else if (byte == 0x7F || byte == 0x08) {
    keys.push_back(kBackspace);
  } else {
    keys.push_back(byte);
  }
}

void KeyParser::TakeControl(std::uint8_t byte, std::deque<std::uint8_t>& keys) {
  const bool private_parameters =
      !parameters_.empty() && parameters_[0] >= '<' && parameters_[0] <= '?';
  // rxvt ends modified keys with "$" (ESC [ 5 $ for Shift-PgUp).
  const bool rxvt_final =
      byte == '$' && !parameters_.empty() && !private_parameters;
  if (byte < 0x40 && !rxvt_final) {
    if (parameters_.size() < kMaxParameters) {
      parameters_.push_back(static_cast<char>(byte));
    } else {
      overflow_ = true;
    }
    return;
  }
  if (byte == '[' && parameters_.empty()) {
    state_ = State::kLinuxFunction;
    return;
  }
  if (!overflow_ && !private_parameters) {
    FinishControl(byte, keys);
  }
  Reset();
}

void KeyParser::FinishControl(std::uint8_t final_byte,
                              std::deque<std::uint8_t>& keys) {
  int scan = 0;
  if (final_byte == '~' || final_byte == '^' || final_byte == '$' ||
      final_byte == '@') {
    scan = NumberKey(FirstNumber(parameters_));
  } else {
    scan = LetterKey(final_byte);
  }
  // Modifiers (ESC [ 1 ; 5 A for Ctrl-Up) give the plain key.
  if (scan != 0) {
    PushExtended(scan, keys);
  }
}

void KeyParser::TakeShift3(std::uint8_t byte, std::deque<std::uint8_t>& keys) {
  if (byte < 0x40) {
    if (parameters_.size() < kMaxParameters) {
      parameters_.push_back(static_cast<char>(byte));
    } else {
      overflow_ = true;
    }
    return;
  }
  // The keypad in application mode: ESC O M is Enter, ESC O j to y are
  // * + , - . / and the digits.
  static constexpr std::string_view kKeypad = "*+,-./0123456789";
  if (!overflow_) {
    if (const int scan = LetterKey(byte); scan != 0) {
      PushExtended(scan, keys);
    } else if (byte == 'M') {
      keys.push_back(kEnter);
    } else if (byte == 'X') {
      keys.push_back('=');
    } else if (byte >= 'j' && byte <= 'y') {
      keys.push_back(static_cast<std::uint8_t>(kKeypad[byte - 'j']));
    }
  }
  Reset();
}

}  // namespace qw
