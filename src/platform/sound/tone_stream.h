#pragma once

#include <cstdint>
#include <deque>
#include <span>

#include "platform/backend.h"

namespace qw {

// The samples the tone player writes, decided apart from the sound output so
// that they can be tested against a virtual device clock. The caller asks
// for tunes at times on its own clock; the writer asks what to do next,
// saying how many frames the output holds that have not been heard yet.
//
// A tune comes whole, and its notes are placed on the stream's own sample
// clock: each begins on the frame where the one before ends, however late
// the writer runs. The speaker asks for the next tune when the previous
// one's time is up, so a tune asked for then follows the previous one's last
// sample directly. Only a tune asked for well before the previous one's end
// replaces it, and what the output holds is dropped. For a following tune to
// come in time, the output always runs a little behind the caller: a run of
// tunes begins after a short lead-in, and after a tune the writer waits for
// the next one until the output holds no more than it needs not to run dry
// before it writes silence. What it needs is the device's own (its period,
// what starts it), so the lead-in is that and a little more.
class ToneStream {
 public:
  struct Step {
    enum Kind {
      kWrite,  // Fill `frames` samples and write them
      kWait,   // wait for a tone for up to `frames` frame times
      kDrain,  // play out what is queued: the output has been idle
      kSleep,  // wait for a tone, however long
    };
    Kind kind;
    long frames = 0;
  };

  // `chunk`: the most frames to write at a time; `primed`: the fewest the
  // output must hold once it plays (see OutputNeeds).
  ToneStream(unsigned rate, long chunk, long primed);

  // A tune asked for at `now` (seconds on the caller's clock). Returns true
  // when it replaces a tune still sounding: what the output holds must be
  // dropped before anything more is written.
  bool Ask(std::span<const TuneNote> notes, double now);
  // What to do next, with `queued` frames in the output not yet heard.
  Step Next(long queued);
  // The next samples of the stream, after a kWrite step of that many.
  void Fill(std::span<std::int16_t> out);

 private:
  struct Tone {
    double step;  // cycles per sample; 0 for a rest or a tone beyond hearing
    long frames;  // samples still to write
  };

  unsigned rate_;
  long chunk_;
  long lead_in_frames_;
  long end_margin_;
  long idle_frames_;
  std::deque<Tone> tones_;
  double phase_ = 0;
  // When the last tone asked for ends on the caller's clock.
  double sounding_until_ = 0;
  bool lead_in_pending_ = false;  // a run of tones is to begin
  long lead_in_ = 0;              // silence still to write before it
  bool after_tone_ = false;       // a tone ended and nothing followed yet
  bool waited_ = false;           // the writer has waited since it wrote
  long silence_ = 0;              // frames of silence since the last tone
  bool drained_ = false;
};

}  // namespace qw
