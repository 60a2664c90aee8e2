#pragma once

#include "platform/backend.h"
#include "platform/keyboard.h"

namespace qw {

constexpr double kTicksPerSecond = 18.2;

// The time-of-day clock and the pauses built on it. Waits are measured on the
// backend's monotonic clock, so a pause across midnight still ends on time.
class Clock {
 public:
  // Waits go through the keyboard, which takes in what is typed meanwhile.
  Clock(Backend& backend, Keyboard& keyboard)
      : backend_(backend), keyboard_(keyboard) {}

  // Seconds since midnight, with fractions.
  double TimeOfDay() { return backend_.TimeOfDay(); }
  // The local date and time, where the machine keeps a calendar.
  std::optional<DateTime> LocalDateTime() { return backend_.LocalDateTime(); }
  // Seconds on the monotonic clock.
  double Now() { return backend_.Now(); }
  // Waits `seconds`; keys typed meanwhile wait in the buffer.
  void Pause(double seconds);
  // Waits until Now() reaches `deadline`.
  void WaitUntil(double deadline);

 private:
  Backend& backend_;
  Keyboard& keyboard_;
};

// The calendar moment `seconds` after `start` (whole seconds, offset kept).
DateTime DateTimeAfter(const DateTime& start, long long seconds);

// A whole-second stopwatch, started by Start().
class Stopwatch {
 public:
  explicit Stopwatch(Clock& clock) : clock_(clock) {}
  void Start() { start_ = clock_.Now(); }
  // Whole seconds since Start().
  int Seconds() const;

 private:
  Clock& clock_;
  double start_ = 0;
};

// The one random generator: reals in [0, 1). It starts from a fixed state;
// programs that say so seed it from the seconds of the time of day.
class Random {
 public:
  // The seed is mixed into the whole state, so that seeds next to one
  // another (the seconds 0 to 59) start far apart.
  void Seed(unsigned seed);
  // Back to the fixed state it starts from: a program that is never seeded
  // gives the same sequence on every start, whatever ran before it.
  void Restart() { state_ = kFixedStart; }
  float Next();

 private:
  static constexpr unsigned kFixedStart = 0x50000u;
  unsigned state_ = kFixedStart;
};

}  // namespace qw
