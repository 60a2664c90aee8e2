#pragma once

#include <string>
#include <string_view>

#include "platform/backend.h"

namespace qw {

// The USB HID usage of a key by its KeyboardEvent.code ("KeyA", "F1",
// "ArrowUp", "Numpad7", ...): the key's place on the keyboard, as the
// window's keys are named. 0 for a key the PC key table does not name (its
// character, if any, comes as text).
int UsageOfCode(std::string_view code);

// One keydown event of the page, as the browser gives it.
struct WebKeyEvent {
  std::string code;  // KeyboardEvent.code
  std::string key;   // KeyboardEvent.key, in UTF-8: a character, or a name
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  bool meta = false;
  bool repeat = false;
  bool caps_lock = false;  // getModifierState("CapsLock")
  bool num_lock = false;   // getModifierState("NumLock")
};

// The course's Caps Lock against the keyboard's, as the window keeps it:
// read from the keyboard with the first key, and set to the keyboard's by
// each press of Caps Lock, whether or not a program released it meanwhile.
struct WebKeyState {
  bool caps_lock_read = false;
};

// Adds to `keys` what a keydown gives, through the PC key table the window
// uses: the codes of Enter, Esc, the function and cursor keys and Ctrl with
// a letter by the key's place; a character by the text it types
// (KeyboardEvent.key), with letters following the course's Caps Lock. Returns
// whether the page takes the key (the browser's own use of it is then
// prevented): not for keys that give nothing, such as the browser's F11, Ctrl-C
// or Ctrl-R.
bool TakeKeyDown(const WebKeyEvent& event, WebKeyState& state, KeyBuffer& keys);

}  // namespace qw
