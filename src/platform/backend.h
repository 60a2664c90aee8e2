#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <stdexcept>

namespace qw {

class Screen;

// The keys a backend has taken in: code page 437 characters, an extended key
// as code 0 followed by its scan code (like the PC keyboard's type-ahead).
struct KeyBuffer {
  std::deque<std::uint8_t> codes;
  // The keyboard's Caps Lock state, where the backend can know it.
  bool caps_lock = false;
};

// A moment as the local calendar and clock show it.
struct DateTime {
  int year = 1970;
  int month = 1;  // 1 to 12
  int day = 1;    // 1 to 31
  int hour = 0;
  int minute = 0;
  int second = 0;
  // Local time less universal time, in minutes.
  int utc_offset_minutes = 0;
};

// Thrown from a backend's Wait when the user has closed the window the
// machine is shown in. At the selection page that quits, as Esc there does;
// anywhere else the run ends as when a terminal hangs up.
struct WindowClosed : std::runtime_error {
  WindowClosed() : std::runtime_error("the window was closed") {}
};

// What a backend supplies to the machine: time, waiting and sound output.
// Everything else of the machine is built on these, the same for every
// backend.
class Backend {
 public:
  virtual ~Backend() = default;

  // Seconds on a monotonic clock. Never goes back.
  virtual double Now() = 0;
  // Seconds since local midnight, with fractions.
  virtual double TimeOfDay() = 0;
  // The local date and time, or nothing where the backend keeps no calendar.
  // Only the results' history reads it; no program's behaviour depends on it.
  virtual std::optional<DateTime> LocalDateTime() { return std::nullopt; }

  // Shows `screen` as it now stands, then sleeps until a key has been added to
  // `keys` (when `wake_on_key`) or Now() reaches `deadline`, whichever comes
  // first. Every key that arrives while waiting is appended to `keys`; none is
  // lost. A deadline at or before Now() only takes in what has arrived. Must
  // never spin.
  virtual void Wait(double deadline,
                    bool wake_on_key,
                    const Screen& screen,
                    KeyBuffer& keys) = 0;

  // Shows `screen` as it now stands, at once, without waiting or taking in
  // keys: for the moments the program works without waiting (disk work), so
  // that what it drew before shows meanwhile. Sends only what changed.
  virtual void Present(const Screen& screen) = 0;

  // Starts a square-wave tone now and returns at once; the caller waits for
  // its duration. A later tone replaces one still sounding.
  virtual void StartTone(double hertz, double seconds) = 0;
  // Whether tones are heard. When false, tones are silent (but still take
  // their time) and the error beep rings the terminal bell instead.
  virtual bool Audible() = 0;
  virtual void Bell() = 0;
};

}  // namespace qw
