#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>

#include "platform/backend.h"

namespace qw {

// Thrown from Wait when the terminal has gone (its input closed).
struct TerminalClosed : std::runtime_error {
  TerminalClosed() : std::runtime_error("the terminal has closed") {}
};

struct TerminalOptions {
  // Tones through the sound system; without it every tone is silent and the
  // error beep rings the terminal bell.
  bool sound = true;
};

// The machine on a real terminal: standard input and output must be one.
// The constructor sets the terminal up (raw mode keeping Ctrl-C, the
// alternate screen, hidden cursor) and the destructor restores it, as do
// terminating signals and crashes. The screen is drawn when the program
// waits or before disk work, and only what changed.
class TerminalBackend : public Backend {
 public:
  // Throws std::runtime_error when there is no terminal to set up.
  explicit TerminalBackend(TerminalOptions options);
  ~TerminalBackend() override;
  TerminalBackend(const TerminalBackend&) = delete;
  TerminalBackend& operator=(const TerminalBackend&) = delete;

  double Now() override;
  double TimeOfDay() override;
  std::optional<DateTime> LocalDateTime() override;
  void Wait(double deadline,
            bool wake_on_key,
            const Screen& screen,
            KeyBuffer& keys) override;
  void Present(const Screen& screen) override;
  void StartTune(std::span<const TuneNote> notes) override;
  bool Audible() override;
  void Bell() override;

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

}  // namespace qw
