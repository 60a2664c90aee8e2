/*
 * Thin wrappers over the machine's clock, keyboard and speaker, and the key waits built on them.
 * The yes/no and Enter/Esc questions all end in the ReadOneOf overload that holds the loop; the
 * Rejected overload only turns its choice into a callback for it.
 */
#include "kit/keys.h"

#include <algorithm>

namespace qw::kit {

void Pause(Machine& machine, double seconds) {
  machine.clock.Pause(seconds);
}

void FlushKeyboard(Machine& machine) {
  machine.keyboard.Flush();
}

bool CapsLockOn(Machine& machine) {
  return machine.keyboard.CapsLockOn();
}

void ReleaseCapsLock(Machine& machine) {
  if (CapsLockOn(machine)) {
    machine.keyboard.ReleaseCapsLock();
  }
}

void ErrorBeep(Machine& machine) {
  static constexpr Note kBeep[] = {{300, 3}, {100, 2}};
  machine.speaker.Tune(kBeep);
  machine.speaker.BellIfSilent();
}

int ReadOneOf(Machine& machine,
              const std::vector<int>& accepted,
              const std::function<void()>& on_rejected) {
  // The loop has no timeout: it ends when an accepted key comes, or when `on_rejected` throws.
  for (;;) {
    const Key key = machine.keyboard.ReadKey();
    if (std::any_of(accepted.begin(), accepted.end(),
                    [&](int code) { return key.Is(code); })) {
      return key.code;
    }
    if (on_rejected) {
      on_rejected();
    }
  }
}

int ReadOneOf(Machine& machine,
              const std::vector<int>& accepted,
              Rejected rejected) {
  if (rejected == Rejected::kBeeps) {
    return ReadOneOf(machine, accepted, [&] { ErrorBeep(machine); });
  }
  // The type is spelled out so that the callback overload is chosen; the loop there tests the
  // empty function and skips it.
  return ReadOneOf(machine, accepted, std::function<void()>{});
}

bool AnswerYes(Machine& machine) {
  const int answer = ReadOneOf(machine, {'Y', 'y', 'N', 'n'}, Rejected::kBeeps);
  return answer == 'Y' || answer == 'y';
}

bool EnterBeforeEsc(Machine& machine, Rejected rejected) {
  return ReadOneOf(machine, {kEnter, kEscape}, rejected) == kEnter;
}

bool EnterBeforeEsc(Machine& machine,
                    const std::function<void()>& on_rejected) {
  return ReadOneOf(machine, {kEnter, kEscape}, on_rejected) == kEnter;
}

}  // namespace qw::kit
