/*
 * Waits for keys against a time limit, testing the time after the wait and before a key is handed
 * on. NextKey has by then read a late key and drops it; KeyBefore returns without reading it.
 */
#include "kit/timed_poll.h"

namespace qw::kit {

TimedPoll::TimedPoll(Machine& machine, int limit_seconds)
    : machine_(machine), stopwatch_(machine.clock), limit_(limit_seconds) {
  stopwatch_.Start();
}

std::optional<Key> TimedPoll::NextKey(const std::function<void(int)>& refresh) {
  for (;;) {
    std::optional<Key> key;
    if (machine_.keyboard.PollKey()) {
      key = machine_.keyboard.ReadKey();
    }
    // Strictly greater: with a limit of 60 a key still counts while the stopwatch reads 60.
    if (stopwatch_.Seconds() > limit_) {
      return std::nullopt;
    }
    if (key) {
      return key;
    }
    if (refresh) {
      refresh(stopwatch_.Seconds());
    }
  }
}

std::optional<Key> KeyBefore(Machine& machine, double deadline) {
  Keyboard& keyboard = machine.keyboard;
  for (;;) {
    const double left = deadline - machine.clock.Now();
    const bool waiting =
        left > 0 ? keyboard.WaitForKey(left) : keyboard.KeyWaiting();
    if (machine.clock.Now() >= deadline) {
      return std::nullopt;
    }
    if (waiting) {
      return keyboard.ReadKey();
    }
  }
}

}  // namespace qw::kit
