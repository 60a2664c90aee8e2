#include "platform/clock.h"

#include <cmath>

namespace qw {

void Clock::WaitUntil(double deadline) {
  while (backend_.Now() < deadline) {
    keyboard_.Wait(deadline, /*wake_on_key=*/false);
  }
}

void Clock::Pause(double seconds) {
  WaitUntil(backend_.Now() + seconds);
}

int Stopwatch::Seconds() const {
  return static_cast<int>(std::floor(clock_.Now() - start_));
}

void Random::Seed(unsigned seed) {
  state_ = seed & 0xFFFFFFu;
}

float Random::Next() {
  // A 24-bit linear congruential generator: every result is an exact single
  // precision fraction in [0, 1).
  state_ = (state_ * 0x43FD43FDu + 0xC39EC3u) & 0xFFFFFFu;
  return static_cast<float>(state_) / 16777216.0f;
}

}  // namespace qw
