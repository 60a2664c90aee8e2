#include "platform/pc/pc_keys.h"

#include <array>
#include <utility>

#include "platform/cp437.h"
#include "platform/keyboard.h"

namespace qw {
namespace {

// The navigation keys and their scan codes; the keypad's, in the order of
// its usages 1-9, 0 and the point, where Num Lock is off.
constexpr std::array<std::pair<int, int>, 10> kNavigation = {{
    {usage::kInsert, kScanInsert},
    {usage::kHome, kScanHome},
    {usage::kPageUp, kScanPageUp},
    {usage::kDelete, kScanDelete},
    {usage::kEnd, kScanEnd},
    {usage::kPageDown, kScanPageDown},
    {usage::kRight, kScanRight},
    {usage::kLeft, kScanLeft},
    {usage::kDown, kScanDown},
    {usage::kUp, kScanUp},
}};
constexpr std::array<int, 11> kKeypadScans = {
    kScanEnd,  kScanDown, kScanPageDown, kScanLeft,   0,          kScanRight,
    kScanHome, kScanUp,   kScanPageUp,   kScanInsert, kScanDelete};

void Extended(int scan, std::deque<std::uint8_t>& out) {
  out.push_back(0);
  out.push_back(static_cast<std::uint8_t>(scan));
}

}  // namespace

KeyAction ActionOf(const KeyPress& press) {
  if (press.usage == usage::kF11 ||
      (press.alt &&
       (press.usage == usage::kEnter || press.usage == usage::kKeypadEnter))) {
    return KeyAction::kFullScreen;
  }
  if (press.usage == usage::kCapsLock) {
    return KeyAction::kCapsLock;
  }
  if (press.ctrl && !press.alt && press.usage == usage::kA + ('C' - 'A')) {
    return KeyAction::kLeave;
  }
  return KeyAction::kCodes;
}

void KeyCodes(const KeyPress& press, std::deque<std::uint8_t>& out) {
  const int key = press.usage;
  if (key == usage::kEnter || key == usage::kKeypadEnter) {
    out.push_back(kEnter);
  } else if (key == usage::kEscape) {
    out.push_back(kEscape);
  } else if (key == usage::kBackspace) {
    out.push_back(kBackspace);
  } else if (key == usage::kTab) {
    if (press.shift) {
      Extended(kScanShiftTab, out);
    } else {
      out.push_back(kTab);
    }
  } else if (key >= usage::kF1 && key <= usage::kF10) {
    Extended(FunctionKeyScan(1 + (key - usage::kF1), press.shift, press.ctrl,
                             press.alt),
             out);
  } else if (key == usage::kF12) {
    Extended(FunctionKeyScan(12, press.shift, press.ctrl, press.alt), out);
  } else if (press.ctrl && !press.alt && key >= usage::kA && key <= usage::kZ) {
    // Ctrl and a letter give no text; the PC gives the control code.
    out.push_back(static_cast<std::uint8_t>(1 + (key - usage::kA)));
  } else if (key >= usage::kKeypad1 && key <= usage::kKeypadPeriod) {
    // With Num Lock on, the keypad's digits come as text.
    const int scan =
        kKeypadScans[static_cast<std::size_t>(key - usage::kKeypad1)];
    if (!press.num_lock && scan != 0) {
      Extended(scan, out);
    }
  } else {
    for (const auto& [place, scan] : kNavigation) {
      if (key == place) {
        Extended(scan, out);
      }
    }
  }
}

void TextCodes(std::string_view utf8,
               bool keyboard_caps_lock,
               bool course_caps_lock,
               std::deque<std::uint8_t>& out) {
  while (!utf8.empty()) {
    char32_t character = 0;
    utf8.remove_prefix(static_cast<std::size_t>(DecodeUtf8(utf8, character)));
    if (keyboard_caps_lock != course_caps_lock) {
      if (character >= 'a' && character <= 'z') {
        character -= 'a' - 'A';
      } else if (character >= 'A' && character <= 'Z') {
        character += 'a' - 'A';
      }
    }
    const int code = UnicodeToCp437(character);
    // Text never holds a control character a key could mean; one that
    // arrives anyway is refused like any character without a code.
    if (code < ' ' || code == 127) {
      Extended(kScanNoCode, out);
    } else {
      out.push_back(static_cast<std::uint8_t>(code));
    }
  }
}

}  // namespace qw
