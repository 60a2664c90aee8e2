#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "platform/backend.h"
#include "platform/clock.h"

namespace qw {

// One tone as played: when it started (monotonic seconds), its pitch and its
// length in clock ticks.
struct ToneRecord {
  double start;
  double hertz;
  double ticks;
};

// One note of a tune: a tone of `hertz` for `ticks` clock ticks (18.2 a
// second); a note of 0 Hz is a rest as long.
struct Note {
  double hertz;
  double ticks;
};

// The PC speaker. Every tone takes its time, heard or not, and is written to
// the timeline.
class Speaker {
 public:
  Speaker(Backend& backend, Clock& clock) : backend_(backend), clock_(clock) {}

  // A tone of `hertz` for `ticks` clock ticks (18.2 a second); returns when it
  // has finished.
  void Tone(double hertz, double ticks);
  // Plays the notes one after another and returns when the last has ended.
  // The sound output gets the whole tune at once; the wait is to the tune's
  // end, so that its notes keep their places however late the caller wakes.
  void Tune(std::span<const Note> notes);
  // Plays a music string as one tune: N (note number, 0 a rest, 37 middle
  // C), A-G with # + - and a length, O (octave), L (length), T (tempo),
  // P (rest), "." (dotted), and MN ML MS MF MB (accepted).
  void Play(std::string_view music);
  // Rings the terminal bell when tones are not heard.
  void BellIfSilent();

  const std::vector<ToneRecord>& timeline() const { return timeline_; }
  void ClearTimeline() { timeline_.clear(); }

 private:
  Backend& backend_;
  Clock& clock_;
  // A note as played: its length in seconds beside the ticks recorded.
  struct Played {
    double hertz;
    double seconds;
    double ticks;
  };
  void Sound(std::span<const Played> notes);

  std::vector<ToneRecord> timeline_;
  // Music string state, kept between Play calls as BASIC keeps it.
  int octave_ = 4;
  int length_ = 4;
  int tempo_ = 120;
  double articulation_ = 7.0 / 8.0;
};

}  // namespace qw
