#include "platform/sound/tone_stream.h"

#include <algorithm>
#include <cmath>

namespace qw {

namespace {

constexpr std::int16_t kAmplitude = 6000;
// A run of tones begins this much behind the caller beyond what the output
// must hold, so that a next tune asked for a little late (the caller woke
// late) still follows the previous one rather than the silence after it.
constexpr double kFollowSeconds = 0.012;
// A tone asked for at least this long before the previous one's end
// replaces it; one asked for later follows it.
constexpr double kReplaceSeconds = 0.010;
// After this long without a tone the output stops until the next one.
constexpr double kIdleSeconds = 0.5;
// Notes waiting to be written when the output stops taking samples; a tune
// asked for beyond them is not kept.
constexpr std::size_t kMostWaiting = 16;

long Frames(double seconds, unsigned rate) {
  return std::lround(seconds * rate);
}

}  // namespace

ToneStream::ToneStream(unsigned rate, long chunk, long primed)
    : rate_(rate),
      chunk_(std::max(1L, chunk)),
      lead_in_frames_(std::max(0L, primed) + Frames(kFollowSeconds, rate)),
      end_margin_(std::max(0L, primed)),
      idle_frames_(Frames(kIdleSeconds, rate)) {}

bool ToneStream::Ask(std::span<const TuneNote> notes, double now) {
  double seconds = 0;
  for (const TuneNote& note : notes) {
    seconds += std::max(0.0, note.seconds);
  }
  const bool replaces = now < sounding_until_ - kReplaceSeconds;
  sounding_until_ = now + seconds;
  if (replaces) {
    tones_.clear();
    phase_ = 0;
    after_tone_ = false;
    lead_in_pending_ = true;
  } else if (tones_.empty() && !after_tone_) {
    lead_in_pending_ = true;
  } else if (tones_.size() >= kMostWaiting) {
    return false;
  }
  // Each note ends where its end falls on the sample clock, so that rounding
  // never adds up along a tune.
  double end = 0;
  long written = 0;
  for (const TuneNote& note : notes) {
    end += std::max(0.0, note.seconds);
    const long frames = Frames(end, rate_) - written;
    if (frames > 0) {
      const bool hearable = note.hertz >= 20 && note.hertz <= 20000;
      tones_.push_back({hearable ? note.hertz / rate_ : 0, frames});
      written += frames;
    }
  }
  waited_ = false;
  silence_ = 0;
  drained_ = false;
  return replaces;
}

ToneStream::Step ToneStream::Next(long queued) {
  if (!tones_.empty()) {
    if (lead_in_pending_) {
      lead_in_ = std::max(0L, lead_in_frames_ - queued);
      lead_in_pending_ = false;
    }
    // Up to the end of this tone, never past it into silence.
    const long left = lead_in_ > 0 ? lead_in_ : tones_.front().frames;
    return {Step::kWrite, std::min(chunk_, left)};
  }
  if (silence_ >= idle_frames_) {
    if (drained_) {
      return {Step::kSleep};
    }
    drained_ = true;
    return {Step::kDrain};
  }
  // Silence is written only as the output needs it: after a tone, so that
  // the next one can still follow it; otherwise, so that a tone asked for
  // sounds after no more than the lead-in and a chunk. One wait for each
  // chunk: an output that stops taking frames leaves the writer blocked in a
  // write, not waking again and again.
  const long level = after_tone_ ? end_margin_ : lead_in_frames_;
  if (!waited_ && queued > level) {
    waited_ = true;
    return {Step::kWait, queued - level};
  }
  return {Step::kWrite, chunk_};
}

void ToneStream::Fill(std::span<std::int16_t> out) {
  for (std::int16_t& sample : out) {
    if (lead_in_ > 0) {
      sample = 0;
      --lead_in_;
    } else if (!tones_.empty()) {
      Tone& tone = tones_.front();
      sample = tone.step == 0 ? 0 : (phase_ < 0.5 ? kAmplitude : -kAmplitude);
      phase_ += tone.step;
      phase_ -= std::floor(phase_);
      if (--tone.frames == 0) {
        tones_.pop_front();
        // The next tone begins on the other side of the wave, so that the
        // change of pitch makes no half wave twice as long as either tone's.
        phase_ = sample > 0 ? 0.5 : 0;
        after_tone_ = tones_.empty();
        waited_ = false;
      }
    } else {
      sample = 0;
      after_tone_ = false;
      waited_ = false;
      silence_ = std::min(silence_ + 1, idle_frames_);
    }
  }
}

}  // namespace qw
