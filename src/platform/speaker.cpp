/*
 * Turns single tones, note lists and music strings into one common form, a list of notes with
 * lengths in both seconds and ticks, and plays it in one place. Tone wraps its note for Tune; Tune
 * and Play both end in Sound, which logs the pitched notes, hands the whole list to the backend
 * and then waits on the clock until the last note is over. Octave, length, tempo and articulation
 * are members, so a music string starts with whatever the one before it left set.
 */
#include "platform/speaker.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace qw {

void Speaker::Tone(double hertz, double ticks) {
  const Note note{hertz, ticks};
  Tune({&note, 1});
}

void Speaker::Tune(std::span<const Note> notes) {
  std::vector<Played> played;
  played.reserve(notes.size());
  for (const Note& note : notes) {
    played.push_back({note.hertz, note.ticks / kTicksPerSecond, note.ticks});
  }
  Sound(played);
}

void Speaker::Sound(std::span<const Played> notes) {
  std::vector<TuneNote> tune;
  tune.reserve(notes.size());
  // The clock is read once and each start is the sum of the lengths before it, so the logged times
  // are those planned, not measured.
  double at = clock_.Now();
  for (const Played& note : notes) {
    // A rest moves the time on but leaves no record in the timeline.
    if (note.hertz > 0) {
      timeline_.push_back({at, note.hertz, note.ticks});
    }
    tune.push_back({std::max(0.0, note.hertz), note.seconds});
    at += note.seconds;
  }
  backend_.StartTune(tune);
  clock_.WaitUntil(at);
}

void Speaker::BellIfSilent() {
  if (!backend_.Audible()) {
    backend_.Bell();
  }
}

namespace {

// Reads a decimal number at `pos`; returns -1 when there is none.
int ReadNumber(std::string_view music, std::size_t& pos) {
  // Stays -1 until a digit is seen, which keeps a written 0 apart from no number at all.
  int value = -1;
  while (pos < music.size() &&
         std::isdigit(static_cast<unsigned char>(music[pos]))) {
    value = (value < 0 ? 0 : value * 10) + (music[pos] - '0');
    ++pos;
  }
  return value;
}

// Note 46 is the A of 440 Hz; each note a semitone of the equal-tempered
// scale from its neighbour: 440 Hz times 2 to the power (note - 46) / 12.
double NoteHertz(int note) {
  static constexpr std::array<double, 12> kSemitones = {
      1.0,
      1.0594630943592953,
      1.122462048309373,
      1.189207115002721,
      1.2599210498948732,
      1.3348398541700344,
      1.4142135623730951,
      1.4983070768766815,
      1.5874010519681994,
      1.681792830507429,
      1.7817974362806785,
      1.8877486253633868,
  };
  // Whole octaves are halved or doubled away until steps is 0 to 11, an index into the table. Note
  // 37 gives -9, then 220 Hz with 3 steps left, so about 261.63 Hz.
  int steps = note - 46;
  double hertz = 440.0;
  for (; steps < 0; steps += 12) {
    hertz /= 2;
  }
  for (; steps >= 12; steps -= 12) {
    hertz *= 2;
  }
  return hertz * kSemitones[static_cast<std::size_t>(steps)];
}

}  // namespace

void Speaker::Play(std::string_view music) {
  // Semitones of C D E F G A B within an octave.
  static constexpr int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A..G
  std::vector<Played> tune;
  std::size_t pos = 0;
  while (pos < music.size()) {
    const char command =
        static_cast<char>(std::toupper(static_cast<unsigned char>(music[pos])));
    ++pos;
    int note = -1;  // note number: 1 is the lowest C, 37 middle C, 0 a rest
    int length = length_;
    if (command >= 'A' && command <= 'G') {
      // A in octave 3 is 3 * 12 + 9 + 1 = 46. A sharp on B runs on into the next octave's C by
      // itself.
      note = octave_ * 12 + kSemitone[command - 'A'] + 1;
      if (pos < music.size() && (music[pos] == '#' || music[pos] == '+')) {
        ++note;
        ++pos;
      } else if (pos < music.size() && music[pos] == '-') {
        --note;
        ++pos;
      }
      const int given = ReadNumber(music, pos);
      if (given > 0) {
        length = given;
      }
    } else if (command == 'N') {
      note = ReadNumber(music, pos);
    } else if (command == 'P') {
      note = 0;
      const int given = ReadNumber(music, pos);
      if (given > 0) {
        length = given;
      }
    } else if (command == 'O') {
      const int value = ReadNumber(music, pos);
      // A value out of range is read past but changes nothing; L and T do the same.
      if (value >= 0 && value <= 6) {
        octave_ = value;
      }
      continue;
    } else if (command == 'L') {
      const int value = ReadNumber(music, pos);
      if (value >= 1 && value <= 64) {
        length_ = value;
      }
      continue;
    } else if (command == 'T') {
      const int value = ReadNumber(music, pos);
      if (value >= 32 && value <= 255) {
        tempo_ = value;
      }
      continue;
    } else if (command == 'M') {
      if (pos < music.size()) {
        const char mode = static_cast<char>(
            std::toupper(static_cast<unsigned char>(music[pos])));
        ++pos;
        if (mode == 'N') {
          articulation_ = 7.0 / 8.0;
        } else if (mode == 'L') {
          articulation_ = 1.0;
        } else if (mode == 'S') {
          articulation_ = 3.0 / 4.0;
        }
      }
      continue;
    } else {
      continue;  // blanks and anything unknown are skipped
    }
    // Drops an N without a number (-1) and a pitch above the top B, 6 * 12 + 11 + 1 = 84.
    if (note < 0 || note > 84) {
      continue;
    }
    // A whole note lasts four beats; the tempo is in quarter notes a minute.
    double seconds = 240.0 / tempo_ / length;
    while (pos < music.size() && music[pos] == '.') {
      seconds *= 1.5;
      ++pos;
    }
    const double ticks = seconds * kTicksPerSecond;
    if (note == 0) {
      tune.push_back({0, seconds, ticks});
      continue;
    }
    const double hertz = NoteHertz(note);
    // The note sounds for part of its time and a rest fills the remainder, so articulation never
    // shifts the beat: 0.5 seconds at 7/8 is 0.4375 of tone and 0.0625 of rest.
    const double sounding = ticks * articulation_;
    tune.push_back({hertz, sounding / kTicksPerSecond, sounding});
    if (articulation_ < 1.0) {
      const double rest = seconds * (1.0 - articulation_);
      tune.push_back({0, rest, rest * kTicksPerSecond});
    }
  }
  Sound(tune);
}

}  // namespace qw
