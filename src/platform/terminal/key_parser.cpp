#include "platform/terminal/key_parser.h"

#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "platform/cp437.h"
#include "platform/keyboard.h"

namespace qw {

namespace {

constexpr std::uint8_t kEsc = 0x1B;
constexpr std::size_t kMaxParameters = 16;

// The modifier keys as xterm counts them: its modifier parameter is one more
// than the sum (ESC [ 1 ; 5 P is Ctrl-F1). Meta counts as Alt.
constexpr int kShift = 1;
constexpr int kAlt = 2;
constexpr int kCtrl = 4;
constexpr int kMeta = 8;

// What a sequence names: a key with its own scan code, or function key
// F1-F12, whose code depends on the modifiers held.
struct Named {
  int scan = 0;
  int function = 0;
  int modifiers = 0;  // held as part of the key itself (rxvt's F13-F20)
};

void PushExtended(int scan, std::deque<std::uint8_t>& keys) {
  keys.push_back(0);
  keys.push_back(static_cast<std::uint8_t>(scan));
}

// The PC keyboard's code of function key `function` (1-12) with
// `modifiers`.
int FunctionScan(int function, int modifiers) {
  return FunctionKeyScan(function, (modifiers & kShift) != 0,
                         (modifiers & kCtrl) != 0, (modifiers & kAlt) != 0);
}

// The keys that end in a letter, the same after ESC [ and ESC O (the cursor
// keys send either form, depending on the terminal's cursor-key mode); rxvt
// sends the lower-case letters for modified arrows.
Named LetterKey(std::uint8_t final_byte) {
  switch (final_byte) {
    case 'A':
    case 'a':
      return {.scan = kScanUp};
    case 'B':
    case 'b':
      return {.scan = kScanDown};
    case 'C':
    case 'c':
      return {.scan = kScanRight};
    case 'D':
    case 'd':
      return {.scan = kScanLeft};
    case 'H':
      return {.scan = kScanHome};
    case 'F':
      return {.scan = kScanEnd};
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
      return {.function = 1 + (final_byte - 'P')};
    default:
      return {};
  }
}

// ESC [ n ~ (and rxvt's ESC [ n ^, $ and @ for modified keys). rxvt and the
// Linux console send Shift-F3 to Shift-F10 as their F13 to F20.
Named NumberKey(int number) {
  struct Entry {
    int number;
    Named key;
  };
  static constexpr Entry kTable[] = {
      {1, {.scan = kScanHome}},
      {2, {.scan = kScanInsert}},
      {3, {.scan = kScanDelete}},
      {4, {.scan = kScanEnd}},
      {5, {.scan = kScanPageUp}},
      {6, {.scan = kScanPageDown}},
      {7, {.scan = kScanHome}},
      {8, {.scan = kScanEnd}},
      {11, {.function = 1}},
      {12, {.function = 2}},
      {13, {.function = 3}},
      {14, {.function = 4}},
      {15, {.function = 5}},
      {17, {.function = 6}},
      {18, {.function = 7}},
      {19, {.function = 8}},
      {20, {.function = 9}},
      {21, {.function = 10}},
      {23, {.function = 11}},
      {24, {.function = 12}},
      {25, {.function = 3, .modifiers = kShift}},
      {26, {.function = 4, .modifiers = kShift}},
      {28, {.function = 5, .modifiers = kShift}},
      {29, {.function = 6, .modifiers = kShift}},
      {31, {.function = 7, .modifiers = kShift}},
      {32, {.function = 8, .modifiers = kShift}},
      {33, {.function = 9, .modifiers = kShift}},
      {34, {.function = 10, .modifiers = kShift}},
  };
  for (const Entry& entry : kTable) {
    if (entry.number == number) {
      return entry.key;
    }
  }
  return {};
}

// The numbers of a parameter string split at ";" ("1;5" gives 1 and 5; an
// empty field gives -1), or nothing when it holds anything else.
std::optional<std::vector<int>> Numbers(const std::string& parameters) {
  std::vector<int> numbers{-1};
  for (char c : parameters) {
    if (c == ';') {
      numbers.push_back(-1);
    } else if (c >= '0' && c <= '9') {
      int& number = numbers.back();
      number = (number < 0 ? 0 : number * 10) + (c - '0');
      if (number > 9999) {
        return std::nullopt;
      }
    } else {
      return std::nullopt;
    }
  }
  return numbers;
}

// The modifier keys of xterm's modifier parameter (-1: none given), or
// nothing for a number that names none.
std::optional<int> Modifiers(int parameter) {
  if (parameter < 0) {
    return 0;
  }
  if (parameter < 1 || parameter > 16) {
    return std::nullopt;
  }
  int modifiers = parameter - 1;
  if ((modifiers & kMeta) != 0) {
    modifiers = (modifiers & ~kMeta) | kAlt;
  }
  return modifiers;
}

// The scan code of a named key with `modifiers` held, or 0 when the key is
// not named. The cursor and editing keys give the plain key whatever is
// held, so Shift-Up still moves a menu's bar.
int ScanOf(const Named& key, int modifiers) {
  if (key.function != 0) {
    return FunctionScan(key.function, key.modifiers | modifiers);
  }
  return key.scan;
}

bool IsControl(std::uint8_t byte) {
  return byte < 0x20 || byte >= 0x7F;
}

// The PC keyboard's scan code of Alt and the key that types `byte`, a
// printable character with or without Shift (Alt-< is Alt-,), or 0 for
// any other byte.
int AltScanCode(std::uint8_t byte) {
  struct AltKey {
    char plain;
    char shifted;
    int scan;
  };
  static constexpr AltKey kOthers[] = {
      {'-', '_', 130}, {'=', '+', 131}, {'[', '{', 26}, {']', '}', 27},
      {';', ':', 39},  {'\'', '"', 40}, {'`', '~', 41}, {'\\', '|', 43},
      {',', '<', 51},  {'.', '>', 52},  {'/', '?', 53}, {' ', ' ', 57},
  };
  static constexpr std::string_view kRows[] = {"qwertyuiop", "asdfghjkl",
                                               "zxcvbnm"};
  static constexpr int kFirstScan[] = {16, 30, 44};
  // The top row from Alt-1 (120) to Alt-0 (129).
  static constexpr std::string_view kDigits = "1234567890";
  static constexpr std::string_view kShiftedDigits = "!@#$%^&*()";
  const char lower =
      static_cast<char>(byte >= 'A' && byte <= 'Z' ? byte - 'A' + 'a' : byte);
  for (int row = 0; row < 3; ++row) {
    if (const auto at = kRows[row].find(lower); at != std::string_view::npos) {
      return kFirstScan[row] + static_cast<int>(at);
    }
  }
  for (const std::string_view digits : {kDigits, kShiftedDigits}) {
    if (const auto at = digits.find(lower); at != std::string_view::npos) {
      return 120 + static_cast<int>(at);
    }
  }
  for (const AltKey& key : kOthers) {
    if (lower == key.plain || lower == key.shifted) {
      return key.scan;
    }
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
    // Nothing came after ESC [ or ESC O: that was Alt and the key when
    // both came at once, else Esc and a typed key.
    const std::uint8_t key = state_ == State::kControl ? '[' : 'O';
    if (introducer_at_once_) {
      PushExtended(AltScanCode(key), keys);
    } else {
      keys.push_back(kEsc);
      keys.push_back(key);
    }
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
        alt_character_ = false;
        after_cr_ = false;
        state_ = State::kEscape;
        sequence_start_ = now;
      } else {
        TakeText(byte, now, keys);
      }
      return;
    case State::kEscape:
      if (byte == '[' || byte == 'O') {
        state_ = byte == '[' ? State::kControl : State::kShift3;
        introducer_at_once_ = now == sequence_start_;
      } else if (byte == kEsc) {
        // Esc pressed twice: the first one is a key, the second waits.
        keys.push_back(kEsc);
        sequence_start_ = now;
      } else if (const int scan = AltScanCode(byte);
                 scan != 0 && now == sequence_start_) {
        // ESC and a printable character in one burst is how a terminal
        // sends Alt and that key; the PC keyboard gives it as an extended
        // key, so a slip of the Alt key is a rejected key rather than Esc
        // and a character. Typed one after the other they are Esc and the
        // key.
        PushExtended(scan, keys);
        Reset();
      } else if (Utf8Length(byte) > 1 && now == sequence_start_) {
        // Alt and a character beyond ASCII: the unknown key, once the
        // character is whole.
        Reset();
        alt_character_ = true;
        TakeText(byte, now, keys);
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
        PushExtended(FunctionScan(1 + (byte - 'A'), 0), keys);
      } else {
        PushExtended(kScanNoCode, keys);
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
        const bool well_formed = DecodeUtf8(character_, character) ==
                                 static_cast<int>(character_.size());
        character_.clear();
        const int code = UnicodeToCp437(character);
        if (std::exchange(alt_character_, false)) {
          if (well_formed) {
            PushExtended(kScanNoCode, keys);
          }
        } else if (code > 0) {
          keys.push_back(static_cast<std::uint8_t>(code));
        } else if (well_formed) {
          // A key with no code on the course's keyboard: refused, as a key
          // the program does not accept. A malformed form is no key at all.
          PushExtended(kScanNoCode, keys);
        }
      }
      return;
    }
    // A character cut short is dropped; this byte starts afresh.
    character_.clear();
    alt_character_ = false;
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
    TakeParameter(byte);
    return;
  }
  if (byte == '[' && parameters_.empty()) {
    state_ = State::kLinuxFunction;
    return;
  }
  // A private marker starts a terminal's report (a mouse event, its
  // attributes), which is no key.
  if (!private_parameters) {
    if (const int scan = ControlScan(byte); scan != 0) {
      PushExtended(scan, keys);
    }
  }
  Reset();
}

void KeyParser::TakeParameter(std::uint8_t byte) {
  if (parameters_.size() < kMaxParameters) {
    parameters_.push_back(static_cast<char>(byte));
  } else {
    overflow_ = true;
  }
}

int KeyParser::ControlScan(std::uint8_t final_byte) const {
  const std::optional<std::vector<int>> numbers =
      overflow_ ? std::nullopt : Numbers(parameters_);
  if (!numbers) {
    return kScanNoCode;
  }
  const int second = numbers->size() > 1 ? (*numbers)[1] : -1;
  Named key;
  std::optional<int> modifiers;
  switch (final_byte) {
    case '~':
      if ((*numbers)[0] == 200 || (*numbers)[0] == 201) {
        return 0;  // the marks around pasted text, which come as keys
      }
      key = NumberKey((*numbers)[0]);
      modifiers = Modifiers(second);
      break;
    // rxvt's modified keys: ESC [ 5 ^ is Ctrl-PgUp, ESC [ 5 $ Shift-PgUp,
    // ESC [ 5 @ Ctrl-Shift-PgUp.
    case '^':
      key = NumberKey((*numbers)[0]);
      modifiers = kCtrl;
      break;
    case '$':
      key = NumberKey((*numbers)[0]);
      modifiers = kShift;
      break;
    case '@':
      key = NumberKey((*numbers)[0]);
      modifiers = kCtrl | kShift;
      break;
    default:
      // ESC [ 1 ; 5 A is Ctrl-Up; ESC [ Z is Shift-Tab.
      key = final_byte == 'Z' ? Named{.scan = kScanShiftTab}
                              : LetterKey(final_byte);
      modifiers = Modifiers(second);
      break;
  }
  const int scan = modifiers ? ScanOf(key, *modifiers) : 0;
  return scan != 0 ? scan : kScanNoCode;
}

void KeyParser::TakeShift3(std::uint8_t byte, std::deque<std::uint8_t>& keys) {
  if (byte < 0x40) {
    TakeParameter(byte);
    return;
  }
  // The keypad in application mode: ESC O M is Enter, ESC O X is "=", and
  // ESC O j to y are * + , - . / and the digits.
  static constexpr std::string_view kKeypad = "*+,-./0123456789";
  if (byte == 'M' && parameters_.empty()) {
    keys.push_back(kEnter);
  } else if (byte == 'X' && parameters_.empty()) {
    keys.push_back('=');
  } else if (byte >= 'j' && byte <= 'y' && parameters_.empty()) {
    keys.push_back(static_cast<std::uint8_t>(kKeypad[byte - 'j']));
  } else {
    PushExtended(Shift3Scan(byte), keys);
  }
  Reset();
}

int KeyParser::Shift3Scan(std::uint8_t final_byte) const {
  // Some terminals send modified keys as ESC O 5 P (Ctrl-F1): the one
  // parameter is the modifier.
  const std::optional<std::vector<int>> numbers =
      overflow_ ? std::nullopt : Numbers(parameters_);
  if (!numbers || numbers->size() > 1) {
    return kScanNoCode;
  }
  const std::optional<int> modifiers = Modifiers((*numbers)[0]);
  const int scan = modifiers ? ScanOf(LetterKey(final_byte), *modifiers) : 0;
  return scan != 0 ? scan : kScanNoCode;
}

}  // namespace qw
