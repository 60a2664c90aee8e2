#include "heard_sound.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace qw {

void VirtualDevice::Write(std::span<const std::int16_t> samples, long now) {
  // A device that ran dry has played silence until now.
  next_ = std::max(next_, now);
  const auto end = static_cast<std::size_t>(next_) + samples.size();
  if (heard_.size() < end) {
    heard_.resize(end);
  }
  std::copy(samples.begin(), samples.end(), heard_.begin() + next_);
  next_ = static_cast<long>(end);
}

void VirtualDevice::Drop(long now) {
  if (next_ <= now) {
    return;
  }
  std::fill(heard_.begin() + now, heard_.begin() + next_, 0);
  next_ = now;
}

std::vector<HeardPart> HeardParts(std::span<const std::int16_t> heard,
                                  unsigned rate) {
  // Runs of one sign (or of silence).
  struct Run {
    int sign;
    long start;
    long frames;
  };
  std::vector<Run> runs;
  for (std::size_t i = 0; i < heard.size(); ++i) {
    const int sign = (heard[i] > 0) - (heard[i] < 0);
    if (runs.empty() || runs.back().sign != sign) {
      runs.push_back({sign, static_cast<long>(i), 0});
    }
    ++runs.back().frames;
  }
  std::vector<HeardPart> parts;
  // The half-wave length of the tone being read (from its second run: the
  // first may hold the end of the previous tone), 0 until known.
  long half = 0;
  bool ended = false;  // its last, shortened half wave has been seen
  const auto same = [](long a, long b) { return std::labs(a - b) <= 1; };
  for (const Run& run : runs) {
    const bool tone = !parts.empty() && parts.back().hertz != 0;
    if (run.sign == 0) {
      parts.push_back({0, run.start, run.frames});
      continue;
    }
    if (tone && !ended &&
        (half == 0 || same(run.frames, half) || run.frames < half)) {
      if (half == 0) {
        half = run.frames;
        parts.back().hertz = rate / (2.0 * half);
        // An opening half wave longer than the rest began with the end of
        // the previous tone.
        const long opening = parts.back().frames;
        if (opening > half + 1 && parts.size() >= 2 &&
            parts[parts.size() - 2].hertz != 0) {
          parts[parts.size() - 2].frames += opening - half;
          parts.back().start += opening - half;
          parts.back().frames = half;
        }
      } else if (!same(run.frames, half)) {
        ended = true;
      }
      parts.back().frames += run.frames;
      continue;
    }
    parts.push_back({-1, run.start, run.frames});
    half = 0;
    ended = false;
  }
  // A tone of a single half wave.
  for (HeardPart& part : parts) {
    if (part.hertz < 0) {
      part.hertz = rate / (2.0 * part.frames);
    }
  }
  return parts;
}

}  // namespace qw
