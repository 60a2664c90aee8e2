#pragma once

#include <cstdint>
#include <deque>
#include <string_view>

namespace qw {

// Keys by their place on the keyboard: USB HID usage numbers, which SDL's
// scancodes are by definition (window_backend.cpp checks each against SDL's
// name), so the mapping is tested without SDL.
namespace usage {
constexpr int kA = 4;
constexpr int kZ = 29;
constexpr int kEnter = 40;
constexpr int kEscape = 41;
constexpr int kBackspace = 42;
constexpr int kTab = 43;
constexpr int kCapsLock = 57;
constexpr int kF1 = 58;
constexpr int kF10 = 67;
constexpr int kF11 = 68;
constexpr int kF12 = 69;
constexpr int kInsert = 73;
constexpr int kHome = 74;
constexpr int kPageUp = 75;
constexpr int kDelete = 76;
constexpr int kEnd = 77;
constexpr int kPageDown = 78;
constexpr int kRight = 79;
constexpr int kLeft = 80;
constexpr int kDown = 81;
constexpr int kUp = 82;
constexpr int kKeypadEnter = 88;
constexpr int kKeypad1 = 89;
constexpr int kKeypad9 = 97;
constexpr int kKeypad0 = 98;
constexpr int kKeypadPeriod = 99;
}  // namespace usage

// One key pressed in the window, with the modifiers held.
struct KeyPress {
  int usage = 0;
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  bool num_lock = false;
};

// What the window does with a key press.
enum class KeyAction {
  kCodes,       // adds KeyCodes' codes (none: its character comes as text)
  kFullScreen,  // Alt-Enter or F11: full screen on or off
  kCapsLock,    // the Caps Lock key
  kLeave,       // Ctrl-C: the run ends, as Ctrl-C ends it in a terminal
};
KeyAction ActionOf(const KeyPress& press);

// The codes a key press adds to the type-ahead buffer, as the PC keyboard
// gives them: Enter 13, Esc 27, Backspace 8, Tab 9, Ctrl and a letter 1-26,
// an extended key as 0 and its scan code (Shift-Tab 15, F1-F10 59-68, F12
// 134, Home 71, up 72, PgUp 73, left 75, right 77, End 79, down 80, PgDn 81,
// Ins 82, Del 83; the keypad's as these without Num Lock). Nothing for keys
// whose characters arrive as text, and for modifiers.
void KeyCodes(const KeyPress& press, std::deque<std::uint8_t>& out);

// The codes of text typed in the window (UTF-8, as the system's keyboard
// layout made it), each character through the code page 437 table; one
// without a code arrives as the extended key kScanNoCode. The system gives
// letters the case of Shift and its own Caps Lock; where the course's Caps
// Lock (`course_caps_lock`, which a program may have released) differs from
// the keyboard's, a letter takes the other case, so letters follow Shift
// alone once the course has released Caps Lock.
void TextCodes(std::string_view utf8,
               bool keyboard_caps_lock,
               bool course_caps_lock,
               std::deque<std::uint8_t>& out);

}  // namespace qw
