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

}  // namespace qw::kit
