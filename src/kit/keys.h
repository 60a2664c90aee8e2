#pragma once

#include <functional>
#include <vector>

#include "platform/machine.h"

// The keyboard and speaker pieces that every screen uses.
namespace qw::kit {

// Waits `seconds`; keys typed meanwhile wait in the buffer.
void Pause(Machine& machine, double seconds);
// Discards every key typed ahead.
void FlushKeyboard(Machine& machine);
bool CapsLockOn(Machine& machine);
// Switches Caps Lock off where it is on.
void ReleaseCapsLock(Machine& machine);

// 300 Hz for 3 ticks, then 100 Hz for 2 ticks: a rejected key. Where no
// sound can be heard the terminal's bell rings instead.
void ErrorBeep(Machine& machine);

// What becomes of a key that a wait does not take.
enum class Rejected { kIgnored, kBeeps };

// Reads keys until a one-character key in `accepted` comes and returns its
// code. Every other key is ignored or sounds ErrorBeep, as `rejected` says,
// or is handed to `on_rejected`.
int ReadOneOf(Machine& machine,
              const std::vector<int>& accepted,
              Rejected rejected = Rejected::kIgnored);
int ReadOneOf(Machine& machine,
              const std::vector<int>& accepted,
              const std::function<void()>& on_rejected);

// Waits for Y, y, N or n and tells whether it was yes; every other key
// sounds ErrorBeep.
bool AnswerYes(Machine& machine);

// Waits for Enter or Esc and tells whether it was Enter; other keys are
// treated as `rejected` says, or handed to `on_rejected`.
bool EnterBeforeEsc(Machine& machine, Rejected rejected = Rejected::kIgnored);
bool EnterBeforeEsc(Machine& machine, const std::function<void()>& on_rejected);

}  // namespace qw::kit
