#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace qw {

// A sound device on a clock of frame times: from time 0 it plays one frame
// per frame time, the frames written to it in order, and silence whenever it
// holds none (as a sound server's sink does). What it plays is kept, frame
// time by frame time. The caller says what time it is, so the same device
// runs on a virtual clock in tests and on the real one in the benchmarks.
class VirtualDevice {
 public:
  explicit VirtualDevice(long capacity) : capacity_(capacity) {}

  // Frames written and not yet played at `now`.
  long Queued(long now) const { return next_ > now ? next_ - now : 0; }
  // Frames that can be written at `now` without overfilling it.
  long Space(long now) const { return capacity_ - Queued(now); }
  // Writes `samples` (no more than Space(now)) at `now`.
  void Write(std::span<const std::int16_t> samples, long now);
  // Discards the frames not yet played at `now`.
  void Drop(long now);
  // When the last frame written has been played.
  long End() const { return next_; }
  // heard()[t]: the frame played at time t.
  const std::vector<std::int16_t>& heard() const { return heard_; }

 private:
  long capacity_;
  long next_ = 0;  // when the next frame written will be played
  std::vector<std::int16_t> heard_;
};

// A stretch of what was heard: a square-wave tone, or silence (hertz 0).
struct HeardPart {
  double hertz;
  long start;
  long frames;
};

// Splits a recorded stream into tones and silences. A tone is told from the
// next by the length of its half waves; a tone beginning in the middle of
// the previous one's last half wave is found to within that half wave.
std::vector<HeardPart> HeardParts(std::span<const std::int16_t> heard,
                                  unsigned rate);

}  // namespace qw
