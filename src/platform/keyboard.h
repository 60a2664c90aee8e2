#pragma once

#include "platform/backend.h"

namespace qw {

class Screen;

// A whole key as read from the keyboard: one character, or an extended key
// (code 0 then the scan code: up 72, down 80, left 75, right 77, F1-F10 59-68,
// Shift-F1 to F10 84-93, Ctrl-F1 to F10 94-103, Alt-F1 to F10 104-113,
// F11 133, F12 134 (with Shift 135, 136, Ctrl 137, 138, Alt 139, 140),
// Home 71, End 79, PgUp 73, PgDn 81, Ins 82, Del 83, Shift-Tab 15).
struct Key {
  int code = 0;  // 1-255, or 0 for an extended key
  int scan = 0;  // the scan code of an extended key

  bool extended() const { return code == 0; }
  // The code of the key's last character: the scan code of an extended key.
  int last() const { return extended() ? scan : code; }
  bool Is(int character) const { return !extended() && code == character; }
};

constexpr int kEnter = 13;
constexpr int kEscape = 27;
constexpr int kBackspace = 8;
constexpr int kTab = 9;
constexpr int kScanUp = 72;
constexpr int kScanDown = 80;
constexpr int kScanLeft = 75;
constexpr int kScanRight = 77;
constexpr int kScanHome = 71;
constexpr int kScanEnd = 79;
constexpr int kScanPageUp = 73;
constexpr int kScanPageDown = 81;
constexpr int kScanInsert = 82;
constexpr int kScanDelete = 83;
constexpr int kScanShiftTab = 15;

// The PC keyboard's scan code of function key `function` (1-12) with the
// modifiers held: F1-F10 from 59, Shift-F1 from 84, Ctrl-F1 from 94, Alt-F1
// from 104; F11 and F12 at 133 and 134, then 135, 137 and 139 with Shift,
// Ctrl and Alt. With several held, Alt counts before Ctrl and Ctrl before
// Shift, as on the PC.
constexpr int FunctionKeyScan(int function, bool shift, bool ctrl, bool alt) {
  const int group = alt ? 3 : ctrl ? 2 : shift ? 1 : 0;
  if (function <= 10) {
    constexpr int kFirst[] = {59, 84, 94, 104};
    return kFirst[group] + function - 1;
  }
  return 133 + 2 * group + (function - 11);
}
// What a key the PC keyboard does not have arrives as (a character typed
// without a code page 437 code, the euro sign say, or a key sequence of the
// terminal that names no PC key): an extended key with a scan code that no
// key of the PC keyboard sends and no program looks for, so every program
// refuses it as it refuses any key it does not know (a menu or a yes/no
// question beeps, a typing exercise counts an error) rather than as a
// character.
constexpr int kScanNoCode = 255;

// How many keys the type-ahead buffer holds, as the PC's did.
constexpr int kTypeAhead = 15;

// The keyboard with its type-ahead buffer. Keys typed while a program does
// something else (a pause, a tone) wait in the buffer.
class Keyboard {
 public:
  Keyboard(Backend& backend, const Screen& screen)
      : backend_(backend), screen_(screen) {}

  // Waits for a key and takes it whole. While it waits, the buffer holds
  // up to `room` keys (never fewer than kTypeAhead): a field of typed text
  // passes the cells it has left, so that a name pasted into it arrives
  // whole rather than cut at the buffer's fifteen keys.
  Key ReadKey(int room = kTypeAhead);
  // Waits for a key and takes one character of it: an extended key arrives as
  // two reads, 0 and then the scan code.
  int ReadChar();
  // Whether a key is waiting, without taking it and without waiting.
  bool KeyWaiting();
  // Waits until a key is waiting or until the next clock tick (1/18.2 s),
  // whichever comes first, and tells whether a key is waiting. This is the
  // poll of a loop that must do something on every tick without spinning.
  bool PollKey();
  // Waits until a key is waiting or `seconds` have passed; tells which.
  bool WaitForKey(double seconds);
  // Discards every key typed ahead.
  void Flush();

  // Shows the screen and waits until Now() reaches `deadline` or, when
  // `wake_on_key`, until a key is typed. Every wait of the machine goes
  // through here. Keys typed meanwhile go into the buffer, which holds
  // kTypeAhead keys (an extended key is one key): a key typed into a full
  // buffer is refused with a short beep, as the PC's keyboard gave one;
  // keys that arrive together (a paste) get one beep between them. Where
  // tones are not heard, the bell rings instead.
  void Wait(double deadline, bool wake_on_key);

  // Caps Lock, where the backend knows it; off otherwise.
  bool CapsLockOn() const { return keys_.caps_lock; }
  void ReleaseCapsLock() { keys_.caps_lock = false; }

  // The buffer itself, for backends and the test machine.
  KeyBuffer& buffer() { return keys_; }

 private:
  Backend& backend_;
  const Screen& screen_;
  KeyBuffer keys_;
  // ReadChar has taken the 0 of an extended key; its scan code is first.
  bool half_read_ = false;
  // How many keys the buffer holds now (see ReadKey).
  int room_ = kTypeAhead;
};

}  // namespace qw
