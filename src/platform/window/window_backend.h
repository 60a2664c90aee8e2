#pragma once

#include <memory>

#include "platform/backend.h"

namespace qw {

struct WindowOptions {
  // Tones through the sound system; without it every tone is silent and the
  // error beep flashes the window instead.
  bool sound = true;
};

// The machine in a window of its own: the 80x25 text screen drawn with the
// PC's 8x16 font, scaled by whole multiples, keys from the window. Drawn
// when the program waits or before disk work, only what changed; between
// events it sleeps until the next key or the blink's next turn.
class WindowBackend : public Backend {
 public:
  // Throws std::runtime_error when no window can be opened (no display).
  explicit WindowBackend(WindowOptions options);
  ~WindowBackend() override;
  WindowBackend(const WindowBackend&) = delete;
  WindowBackend& operator=(const WindowBackend&) = delete;

  double Now() override;
  double TimeOfDay() override;
  std::optional<DateTime> LocalDateTime() override;
  // Throws WindowClosed once the window has been closed.
  void Wait(double deadline,
            bool wake_on_key,
            const Screen& screen,
            KeyBuffer& keys) override;
  void Present(const Screen& screen) override;
  void StartTone(double hertz, double seconds) override;
  bool Audible() override;
  void Bell() override;

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

}  // namespace qw
