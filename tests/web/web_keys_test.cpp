// The page's keydown events as tables: each event and the codes it gives
// through the PC key table, and the course's Caps Lock.
#include "platform/web/web_keys.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/pc/pc_keys.h"

namespace qw {
namespace {

using Codes = std::vector<int>;

TEST(WebKeys, CodesNameTheKeysByTheirUsages) {
  // Zero means that the code names no key in the table. The near misses at the end hold the edges:
  // a bare "Key", a small letter, and F0 and F13 on either side of the function keys. Keypad 7 is
  // six places after keypad 1, but keypad 0 has a usage of its own.
  const std::pair<const char*, int> cases[] = {
      {"KeyA", usage::kA},
      {"KeyZ", usage::kZ},
      {"Enter", usage::kEnter},
      {"Escape", usage::kEscape},
      {"F1", usage::kF1},
      {"F10", usage::kF10},
      {"F12", usage::kF12},
      {"ArrowUp", usage::kUp},
      {"Numpad7", usage::kKeypad1 + 6},
      {"Numpad0", usage::kKeypad0},
      {"NumpadDecimal", usage::kKeypadPeriod},
      {"CapsLock", usage::kCapsLock},
      {"Digit1", 0},
      {"Key", 0},
      {"Keya", 0},
      {"F0", 0},
      {"F13", 0},
      {"", 0},
  };
  for (const auto& [code, place] : cases) {
    EXPECT_EQ(UsageOfCode(code), place) << code;
  }
}

// The event's fields left out of a case keep their defaults, so a case names just the modifiers
// and locks it is about.
struct EventCase {
  const char* name;
  WebKeyEvent event;
  // What TakeKeyDown returns: true when the key is the course's, false when it is left to the
  // browser. The cases with false expect no codes.
  bool taken;
  Codes codes;
};

class WebKeyTable : public ::testing::TestWithParam<EventCase> {};

TEST_P(WebKeyTable, GivesThePcKeyboardsCodes) {
  // The buffer and the state are new for each case, so every event here is the first key of its
  // page.
  KeyBuffer keys;
  WebKeyState state;
  EXPECT_EQ(TakeKeyDown(GetParam().event, state, keys), GetParam().taken);
  EXPECT_EQ(Codes(keys.codes.begin(), keys.codes.end()), GetParam().codes);
}

// A key without a character gives two codes, 0 and then its own: F1 is 0, 59. Ctrl with a letter
// gives the letter's place in the alphabet, so Ctrl+D is 4. The physical key and the character are
// both needed: Numpad8 is the up arrow, 0, 72, when the key is "ArrowUp", but '8' when it is "8".
// A character outside the code page still counts as taken and gives 0, 255.
INSTANTIATE_TEST_SUITE_P(
    Events,
    WebKeyTable,
    ::testing::Values(
        EventCase{"Letter", {.code = "KeyF", .key = "f"}, true, {'f'}},
        EventCase{"ShiftedLetter",
                  {.code = "KeyF", .key = "F", .shift = true},
                  true,
                  {'F'}},
        EventCase{"Enter", {.code = "Enter", .key = "Enter"}, true, {13}},
        EventCase{"Backspace",
                  {.code = "Backspace", .key = "Backspace"},
                  true,
                  {8}},
        EventCase{"ShiftTab",
                  {.code = "Tab", .key = "Tab", .shift = true},
                  true,
                  {0, 15}},
        EventCase{"F1", {.code = "F1", .key = "F1"}, true, {0, 59}},
        EventCase{"Down",
                  {.code = "ArrowDown", .key = "ArrowDown"},
                  true,
                  {0, 80}},
        EventCase{"CtrlLetter",
                  {.code = "KeyD", .key = "d", .ctrl = true},
                  true,
                  {4}},
        EventCase{"KeypadWithoutNumLock",
                  {.code = "Numpad8", .key = "ArrowUp"},
                  true,
                  {0, 72}},
        EventCase{"KeypadDigitAsText",
                  {.code = "Numpad8", .key = "8", .num_lock = true},
                  true,
                  {'8'}},
        EventCase{"Space", {.code = "Space", .key = " "}, true, {' '}},
        EventCase{"Accented", {.code = "KeyE", .key = "é"}, true, {130}},
        EventCase{"NoCodeInThePage",
                  {.code = "KeyE", .key = "€"},
                  true,
                  {0, 255}},
        // AltGr gives Ctrl and Alt on some systems, and a character.
        EventCase{"AltGr",
                  {.code = "KeyQ", .key = "@", .ctrl = true, .alt = true},
                  true,
                  {'@'}},
        // The browser's own keys stay the browser's.
        EventCase{"CtrlC",
                  {.code = "KeyC", .key = "c", .ctrl = true},
                  false,
                  {}},
        EventCase{"F11", {.code = "F11", .key = "F11"}, false, {}},
        EventCase{"Meta",
                  {.code = "KeyR", .key = "r", .meta = true},
                  false,
                  {}},
        EventCase{"DeadKey", {.code = "BracketLeft", .key = "Dead"}, false, {}},
        EventCase{"Modifier",
                  {.code = "ShiftLeft", .key = "Shift"},
                  false,
                  {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Once a program has released Caps Lock, letters follow Shift alone; the
// next press of Caps Lock brings the course's and the keyboard's together.
TEST(WebKeys, LettersFollowTheCoursesCapsLock) {
  KeyBuffer keys;
  WebKeyState state;
  // A capital without Shift, as a keyboard with Caps Lock on sends it. The course's Caps Lock
  // starts off and takes the keyboard's state here.
  TakeKeyDown({.code = "KeyA", .key = "A", .caps_lock = true}, state, keys);
  EXPECT_TRUE(keys.caps_lock);  // read from the first key
  keys.caps_lock = false;       // released by a lesson
  // Drops the code the first letter left, so that the comparison below sees one letter alone.
  keys.codes.clear();
  // The keyboard still has Caps Lock on and sends "A", but the course's is off and Shift is up, so
  // the letter is turned back to 'a'. The released state must also survive this event and not be
  // read from the keyboard again.
  TakeKeyDown({.code = "KeyA", .key = "A", .caps_lock = true}, state, keys);
  EXPECT_EQ(Codes(keys.codes.begin(), keys.codes.end()), Codes{'a'});
  // This press turned the keyboard's lock off, as the event's unset caps_lock says. The course
  // follows that state and does not flip its own, which would have turned it on.
  EXPECT_TRUE(
      TakeKeyDown({.code = "CapsLock", .key = "CapsLock"}, state, keys));
  EXPECT_FALSE(keys.caps_lock);
  TakeKeyDown({.code = "CapsLock", .key = "CapsLock", .caps_lock = true}, state,
              keys);
  EXPECT_TRUE(keys.caps_lock);
  // A key held down repeats its event. This one carries caps_lock unset, so acting on it would
  // turn the lock off; the repeat must change nothing.
  TakeKeyDown({.code = "CapsLock", .key = "CapsLock", .repeat = true}, state,
              keys);
  EXPECT_TRUE(keys.caps_lock);
  keys.codes.clear();
  // Both locks are on again, so the letter passes as the keyboard made it.
  TakeKeyDown({.code = "KeyB", .key = "B", .caps_lock = true}, state, keys);
  EXPECT_EQ(Codes(keys.codes.begin(), keys.codes.end()), Codes{'B'});
}

// The first key being Caps Lock itself takes the keyboard's state.
TEST(WebKeys, ThePressOfCapsLockFirstReadsTheKeyboard) {
  KeyBuffer keys;
  WebKeyState state;
  // If the first event set the lock from the keyboard and then also flipped it, the lock would end
  // up off. The key itself puts no code in the buffer.
  TakeKeyDown({.code = "CapsLock", .key = "CapsLock", .caps_lock = true}, state,
              keys);
  EXPECT_TRUE(keys.caps_lock);
  EXPECT_TRUE(keys.codes.empty());
}

}  // namespace
}  // namespace qw
