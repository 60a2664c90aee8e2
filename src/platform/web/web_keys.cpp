#include "platform/web/web_keys.h"

#include <array>
#include <utility>

#include "platform/cp437.h"
#include "platform/pc/pc_keys.h"

namespace qw {
namespace {

// The keys the PC key table names, other than the letters and the numbered
// runs below.
constexpr std::array<std::pair<std::string_view, int>, 21> kNamed = {{
    {"Enter", usage::kEnter},
    {"Escape", usage::kEscape},
    {"Backspace", usage::kBackspace},
    {"Tab", usage::kTab},
    {"CapsLock", usage::kCapsLock},
    {"F11", usage::kF11},
    {"F12", usage::kF12},
    {"Insert", usage::kInsert},
    {"Home", usage::kHome},
    {"PageUp", usage::kPageUp},
    {"Delete", usage::kDelete},
    {"End", usage::kEnd},
    {"PageDown", usage::kPageDown},
    {"ArrowRight", usage::kRight},
    {"ArrowLeft", usage::kLeft},
    {"ArrowDown", usage::kDown},
    {"ArrowUp", usage::kUp},
    {"NumpadEnter", usage::kKeypadEnter},
    {"Numpad0", usage::kKeypad0},
    {"NumpadDecimal", usage::kKeypadPeriod},
    {"F10", usage::kF10},
}};

// The number after `prefix` in `code` ("F7" -> 7), or 0.
int NumberAfter(std::string_view code, std::string_view prefix) {
  if (!code.starts_with(prefix) || code.size() != prefix.size() + 1) {
    return 0;
  }
  const char digit = code.back();
  return digit >= '1' && digit <= '9' ? digit - '0' : 0;
}

// Whether `key` is one character rather than a key's name ("a", "é", "Ä",
// not "Enter" or "Dead").
bool IsCharacter(std::string_view key) {
  if (key.empty()) {
    return false;
  }
  char32_t character = 0;
  return static_cast<std::size_t>(DecodeUtf8(key, character)) == key.size();
}

}  // namespace

int UsageOfCode(std::string_view code) {
  if (code.size() == 4 && code.starts_with("Key") && code[3] >= 'A' &&
      code[3] <= 'Z') {
    return usage::kA + (code[3] - 'A');
  }
  if (const int n = NumberAfter(code, "F"); n != 0) {
    return usage::kF1 + (n - 1);
  }
  if (const int n = NumberAfter(code, "Numpad"); n != 0) {
    return usage::kKeypad1 + (n - 1);
  }
  for (const auto& [name, place] : kNamed) {
    if (code == name) {
      return place;
    }
  }
  return 0;
}

bool TakeKeyDown(const WebKeyEvent& event,
                 WebKeyState& state,
                 KeyBuffer& keys) {
  const KeyPress press{.usage = UsageOfCode(event.code),
                       .shift = event.shift,
                       .ctrl = event.ctrl,
                       .alt = event.alt,
                       .num_lock = event.num_lock};
  const KeyAction action = ActionOf(press);
  if (action == KeyAction::kCapsLock) {
    // The course's Caps Lock follows the keyboard's, as the press has just
    // left it, as in the window.
    if (!event.repeat) {
      keys.caps_lock = event.caps_lock;
      state.caps_lock_read = true;
    }
    return true;
  }
  if (!state.caps_lock_read) {
    keys.caps_lock = event.caps_lock;
    state.caps_lock_read = true;
  }
  // Full screen and leaving are the browser's own: F11, Ctrl-C.
  if (action != KeyAction::kCodes || event.meta) {
    return false;
  }
  const std::size_t before = keys.codes.size();
  KeyCodes(press, keys.codes);
  if (keys.codes.size() != before) {
    return true;
  }
  // Ctrl with a key gives no text (a shortcut of the browser's, such as
  // Ctrl-R); Ctrl with Alt is AltGr on some systems, which does.
  if (!IsCharacter(event.key) || (event.ctrl && !event.alt)) {
    return false;
  }
  TextCodes(event.key, event.caps_lock, keys.caps_lock, keys.codes);
  return true;
}

}  // namespace qw
