#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "platform/backend.h"
#include "platform/sound/tone_stream.h"

namespace qw {

// What an open sound output needs of the writer, in frames: queried from
// the device once it is set up, never assumed.
struct OutputNeeds {
  // The most to write at a time; 0 when there is no output.
  long chunk = 0;
  // The fewest it must hold once it plays, or it runs dry: what the device
  // takes at a time and what it needs before it starts.
  long primed = 0;
};

// What the tone player writes to: a backend's sound output, or a stand-in
// that takes samples at a device's pace (the tests and benchmarks use one).
// Mono 16-bit samples. Called from the player's thread only.
class SoundOutput {
 public:
  virtual ~SoundOutput() = default;
  // Opens the output at `rate` frames a second; chunk 0 when there is no
  // output. Called again after the output has gone (or could not be
  // opened), it first lets go of what it had.
  virtual OutputNeeds Open(unsigned rate) = 0;
  // Frames written that the device has not taken yet.
  virtual long Queued() = 0;
  // Writes all of `samples`, waiting while the output is full; false when
  // the output has gone.
  virtual bool Write(std::span<const std::int16_t> samples) = 0;
  // Discards what is queued at once.
  virtual void Drop() = 0;
  // Plays out what is queued; the output then waits for the next write.
  virtual void Drain() = 0;
};

// Square-wave tunes through a sound output, written by a thread of its own.
// The output is opened on that thread when the first tune is asked for, so
// that starting up never waits for it and a run that plays nothing never
// opens it (nor loads its library); that tune sounds once it is open, a
// little late, whole. When the output cannot be opened, or once it has gone,
// tunes are not heard; a tune asked for then has the output tried again, so
// that a sound server started (or started again) later is heard from the
// next tune on. The thread is started by the constructor and takes the
// signal mask of the thread that makes the player.
class TonePlayer {
 public:
  explicit TonePlayer(std::unique_ptr<SoundOutput> output);
  // Stops the writer. A sound library that never returns (a sound server
  // that has stopped answering) delays this by a second at most: the writer
  // is then left to end with the process, keeping what it uses.
  ~TonePlayer();
  TonePlayer(const TonePlayer&) = delete;
  TonePlayer& operator=(const TonePlayer&) = delete;

  // Starts a tune and returns at once; the writer gets it whole. A tune
  // asked for as the previous one ends follows it without a gap; one asked
  // for well before replaces it.
  void Start(std::span<const TuneNote> notes);
  // Whether tunes are heard: the output is open, and was when the last tune
  // was asked for (or that tune waits for the first open, and it opened;
  // that is waited for, a second at most). True before the first tune,
  // which opens the output.
  bool ready();

 private:
  // What the writer's thread shares with the player; it outlives the player
  // while the thread runs.
  struct Writer;
  std::shared_ptr<Writer> writer_;
};

}  // namespace qw
