#pragma once

#include <functional>
#include <optional>

#include "platform/clock.h"
#include "platform/machine.h"

namespace qw::kit {

// The keyboard of a timed exercise: a whole-second stopwatch, started when
// the poll is made, and a limit. Each poll waits for a key or for the next
// clock tick, so the loop never spins.
class TimedPoll {
 public:
  TimedPoll(Machine& machine, int limit_seconds);

  // The next key, or nothing once the stopwatch has passed the limit. The
  // limit is tested on every poll before the key is looked at, so a key that
  // comes too late is not taken as typed in time. `refresh` runs after every
  // poll that found no key, with the stopwatch's seconds.
  std::optional<Key> NextKey(const std::function<void(int)>& refresh = {});

  // Whole seconds since the poll was made.
  int Seconds() const { return stopwatch_.Seconds(); }

 private:
  Machine& machine_;
  Stopwatch stopwatch_;
  int limit_;
};

// The next key, or nothing once the clock has reached `deadline` (on its
// monotonic Now()). The deadline is tested after every wait, before the key
// is looked at, so a key taken only once the deadline has come is too late,
// however early it was typed. Nothing happens on an empty poll, so the wait
// lasts until a key or the deadline, whichever comes first.
std::optional<Key> KeyBefore(Machine& machine, double deadline);

}  // namespace qw::kit
