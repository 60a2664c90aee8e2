// The window's keys as tables: each key press and the codes it gives, and
// text through the code page with the Caps Lock rule.
#include "platform/pc/pc_keys.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "support/case_names.h"

namespace qw {
namespace {

using testing::CaseName;
using testing::PrintTo;
using Codes = std::vector<int>;

// Turns the buffer's bytes into ints, the type the tables below are written in.
Codes Of(const std::deque<std::uint8_t>& codes) {
  return {codes.begin(), codes.end()};
}

struct PressCase {
  const char* name;
  KeyPress press;
  // What the window does with the press. The codes are asked for only when this is kCodes; the
  // other actions expect an empty list.
  KeyAction action;
  Codes codes;
};

class KeyPressTable : public ::testing::TestWithParam<PressCase> {};

TEST_P(KeyPressTable, GivesThePcKeyboardsCodes) {
  EXPECT_EQ(ActionOf(GetParam().press), GetParam().action);
  std::deque<std::uint8_t> codes;
  // KeyCodes is called only for a press that ActionOf has sorted as codes, and the test keeps to
  // that order. For the other actions the deque stays empty and is still compared.
  if (GetParam().action == KeyAction::kCodes) {
    KeyCodes(GetParam().press, codes);
  }
  EXPECT_EQ(Of(codes), GetParam().codes);
}

// These helpers set one modifier each and leave the rest at their defaults, so a row in the table
// shows all that is held down.
constexpr KeyPress Key(int usage) {
  return {.usage = usage};
}
constexpr KeyPress Shifted(int usage) {
  return {.usage = usage, .shift = true};
}
constexpr KeyPress WithCtrl(int usage) {
  return {.usage = usage, .ctrl = true};
}
constexpr KeyPress WithAlt(int usage) {
  return {.usage = usage, .alt = true};
}
constexpr KeyPress NumLocked(int usage) {
  return {.usage = usage, .num_lock = true};
}

constexpr KeyAction kCodes = KeyAction::kCodes;

// Keys without a character give 0 and a second code. F1 to F10 run from 59 to 68, while F12 stands
// apart at 134, and each modifier moves a function key to codes of its own: F1 with Shift is 84,
// F2 with Alt is 105. Keypad keys are counted from keypad 1, so kKeypad1 + 7 is the 8, and without
// Num Lock they act as the arrows and editing keys. An empty list with kCodes means that the press
// gives nothing here; for letters and Num Lock digits the character arrives as text, through
// TextCodes. Ctrl+C would be 3 by the rule of the other letters but is taken out first as kLeave.
INSTANTIATE_TEST_SUITE_P(
    WindowKeys,
    KeyPressTable,
    ::testing::Values(
        PressCase{"Enter", Key(usage::kEnter), kCodes, {13}},
        PressCase{"KeypadEnter", Key(usage::kKeypadEnter), kCodes, {13}},
        PressCase{"EscAtOnce", Key(usage::kEscape), kCodes, {27}},
        PressCase{"Backspace", Key(usage::kBackspace), kCodes, {8}},
        PressCase{"Tab", Key(usage::kTab), kCodes, {9}},
        PressCase{"ShiftTab", Shifted(usage::kTab), kCodes, {0, 15}},
        PressCase{"F1", Key(usage::kF1), kCodes, {0, 59}},
        PressCase{"F10", Key(usage::kF10), kCodes, {0, 68}},
        PressCase{"F12", Key(usage::kF12), kCodes, {0, 134}},
        PressCase{"ShiftF1", Shifted(usage::kF1), kCodes, {0, 84}},
        PressCase{"CtrlF10", WithCtrl(usage::kF10), kCodes, {0, 103}},
        PressCase{"AltF2", WithAlt(usage::kF1 + 1), kCodes, {0, 105}},
        PressCase{"ShiftF12", Shifted(usage::kF12), kCodes, {0, 136}},
        PressCase{"AltF12", WithAlt(usage::kF12), kCodes, {0, 140}},
        PressCase{"Up", Key(usage::kUp), kCodes, {0, 72}},
        PressCase{"Down", Key(usage::kDown), kCodes, {0, 80}},
        PressCase{"Left", Key(usage::kLeft), kCodes, {0, 75}},
        PressCase{"Right", Key(usage::kRight), kCodes, {0, 77}},
        PressCase{"Home", Key(usage::kHome), kCodes, {0, 71}},
        PressCase{"End", Key(usage::kEnd), kCodes, {0, 79}},
        PressCase{"PageUp", Key(usage::kPageUp), kCodes, {0, 73}},
        PressCase{"PageDown", Key(usage::kPageDown), kCodes, {0, 81}},
        PressCase{"Insert", Key(usage::kInsert), kCodes, {0, 82}},
        PressCase{"Delete", Key(usage::kDelete), kCodes, {0, 83}},
        PressCase{"KeypadEightIsUp", Key(usage::kKeypad1 + 7), kCodes, {0, 72}},
        PressCase{"KeypadOneIsEnd", Key(usage::kKeypad1), kCodes, {0, 79}},
        PressCase{"KeypadZeroIsInsert", Key(usage::kKeypad0), kCodes, {0, 82}},
        PressCase{"KeypadPointIsDelete",
                  Key(usage::kKeypadPeriod),
                  kCodes,
                  {0, 83}},
        PressCase{"KeypadFiveIsNothing", Key(usage::kKeypad1 + 4), kCodes, {}},
        PressCase{"KeypadDigitsWithNumLockAreText",
                  NumLocked(usage::kKeypad1 + 7),
                  kCodes,
                  {}},
        PressCase{"CtrlA", WithCtrl(usage::kA), kCodes, {1}},
        PressCase{"CtrlZ", WithCtrl(usage::kZ), kCodes, {26}},
        PressCase{"CtrlCLeaves",
                  WithCtrl(usage::kA + 2),
                  KeyAction::kLeave,
                  {}},
        PressCase{"LetterIsText", Key(usage::kA), kCodes, {}},
        PressCase{"F11IsFullScreen",
                  Key(usage::kF11),
                  KeyAction::kFullScreen,
                  {}},
        PressCase{"AltEnterIsFullScreen",
                  WithAlt(usage::kEnter),
                  KeyAction::kFullScreen,
                  {}},
        PressCase{"CapsLock", Key(usage::kCapsLock), KeyAction::kCapsLock, {}}),
    CaseName());

// One piece of text and the two Caps Lock states it is read under. The keyboard's has already
// shaped the text; the course's is the one the program should see.
struct TextCase {
  const char* name;
  const char* typed;  // as the system's layout made it
  bool keyboard_caps_lock;
  bool course_caps_lock;
  Codes codes;
};

class TextTable : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextTable, GivesCodePageCodes) {
  std::deque<std::uint8_t> codes;
  // One call may bring several characters, and their codes are added in the order typed.
  TextCodes(GetParam().typed, GetParam().keyboard_caps_lock,
            GetParam().course_caps_lock, codes);
  EXPECT_EQ(Of(codes), GetParam().codes);
}

// A letter changes case only when the two Caps Lock states differ. With the keyboard's on and the
// course's off, "Ab" becomes 'a', 'B'; with the two the other way round, "ab" becomes 'A', 'B';
// with both on it stays as typed. Other characters go by the code page table alone, so é is 130
// and ║ is 186. What cannot be used gives the pair 0, 255 and is not dropped silently: a character
// the page lacks, a control character, or a byte such as 0xFF that never occurs in UTF-8.
INSTANTIATE_TEST_SUITE_P(
    WindowKeys,
    TextTable,
    ::testing::Values(
        TextCase{"Letters", "aZ", false, false, {'a', 'Z'}},
        TextCase{"DigitsAndPunctuation",
                 "1;! ",
                 false,
                 false,
                 {'1', ';', '!', ' '}},
        // The system's Caps Lock is the course's: letters as typed.
        TextCase{"CapsLockOnBoth", "Ab", true, true, {'A', 'b'}},
        // The course released Caps Lock: the system made "A" of a plain a
        // and "b" of a shifted one; Shift alone counts.
        TextCase{"CapsLockReleasedByTheCourse", "Ab", true, false, {'a', 'B'}},
        // Not letters: Caps Lock does not touch them.
        TextCase{"ReleasedLeavesOtherKeys", "1;", true, false, {'1', ';'}},
        TextCase{"CourseCapsLockOnly", "ab", false, true, {'A', 'B'}},
        TextCase{"AccentedLetterByTheTable", "é", false, false, {130}},
        TextCase{"BoxCharacterByTheTable", "║", false, false, {186}},
        TextCase{"NoCodeIsRefused", "€", false, false, {0, 255}},
        TextCase{"ControlCharacterIsRefused", "\x01", false, false, {0, 255}},
        TextCase{"DeleteCharacterIsRefused", "\x7f", false, false, {0, 255}},
        TextCase{"BrokenUtf8IsRefused", "\xff", false, false, {0, 255}}),
    CaseName());

}  // namespace
}  // namespace qw
