#include "platform/sound/tone_stream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "heard_sound.h"

namespace qw {
namespace {

constexpr unsigned kRate = 44100;
constexpr double kTick = 1 / 18.2;

// A tune as the speaker asks for it: at `at` seconds, its notes.
struct Asked {
  double at;
  std::vector<TuneNote> notes;
};

// The output's shape: frames written at a time, what it holds, and what it
// must hold once it plays.
struct Shape {
  const char* name;
  long chunk;
  long capacity;
  long primed;
};

// ALSA's 30 ms buffer on a sound card, a sound server's larger one, the
// 200 ms one of 10 ms periods the terminal backend asks for, written 10 ms
// at a time, and the same from a device that gives 50 ms periods.
const Shape kShapes[] = {{"card", 330, 1323, 330},
                         {"server", 1024, 4096, 1024},
                         {"long", 441, 8820, 882},
                         {"long periods", 441, 8820, 4410}};

long FrameTime(double seconds) {
  return std::lround(seconds * kRate);
}

// Runs the writer as the tone player does, on a virtual clock: the device
// plays a frame per frame time, a write waits while the device is full, a
// wait ends early when a tone is asked for. Returns what was heard until
// `until` seconds.
std::vector<std::int16_t> Play(const std::vector<Asked>& asked,
                               const Shape& shape,
                               double until,
                               int* steps_after = nullptr) {
  ToneStream stream(kRate, shape.chunk, shape.primed);
  VirtualDevice device(shape.capacity);
  long now = 0;
  std::size_t next = 0;
  const auto next_ask = [&] {
    return next < asked.size() ? FrameTime(asked[next].at)
                               : std::numeric_limits<long>::max();
  };
  // The caller's tones up to `now`; a replacing one drops what is queued.
  const auto deliver = [&] {
    while (next_ask() <= now) {
      const Asked& tune = asked[next++];
      if (stream.Ask(tune.notes, tune.at)) {
        device.Drop(now);
      }
    }
  };
  const long end = FrameTime(until);
  std::vector<std::int16_t> samples;
  while (now < end) {
    deliver();
    const ToneStream::Step step = stream.Next(device.Queued(now));
    if (steps_after != nullptr && next == asked.size() &&
        step.kind != ToneStream::Step::kSleep) {
      ++*steps_after;
    }
    switch (step.kind) {
      case ToneStream::Step::kWrite:
        samples.resize(static_cast<std::size_t>(step.frames));
        stream.Fill(samples);
        // The write returns once the device has room for all of it.
        now = std::max(now, device.End() + step.frames - shape.capacity);
        device.Write(samples, now);
        break;
      case ToneStream::Step::kWait:
        now = std::min(now + step.frames, std::max(now, next_ask()));
        break;
      case ToneStream::Step::kDrain:
        now = std::max(now, device.End());
        break;
      case ToneStream::Step::kSleep:
        now = std::min(end, next_ask());
        break;
    }
  }
  std::vector<std::int16_t> heard = device.heard();
  heard.resize(static_cast<std::size_t>(end));
  return heard;
}

// The heard tones and silences between the first tone and the last.
std::vector<HeardPart> Sounding(const std::vector<std::int16_t>& heard) {
  std::vector<HeardPart> parts = HeardParts(heard, kRate);
  while (!parts.empty() && parts.back().hertz == 0) {
    parts.pop_back();
  }
  if (!parts.empty() && parts.front().hertz == 0) {
    parts.erase(parts.begin());
  }
  return parts;
}

std::string Describe(const std::vector<HeardPart>& parts) {
  std::string text;
  for (const HeardPart& part : parts) {
    text += std::to_string(std::lround(part.hertz)) + " Hz " +
            std::to_string(part.frames * 1000.0 / kRate) + " ms; ";
  }
  return text;
}

double Ms(long frames) {
  return frames * 1000.0 / kRate;
}

// Tones asked for back to back, as the speaker asks for them: each when the
// previous one's time is up, `late` seconds after it.
std::vector<Asked> BackToBack(
    double start,
    const std::vector<std::pair<double, double>>& tones,
    double late = 0) {
  std::vector<Asked> asked;
  double at = start;
  for (const auto& [hertz, seconds] : tones) {
    asked.push_back({at, {{hertz, seconds}}});
    at += seconds + late;
  }
  return asked;
}

// A tune asked for whole at `at`.
Asked Whole(double at, const std::vector<std::pair<double, double>>& tones) {
  Asked asked{at, {}};
  for (const auto& [hertz, seconds] : tones) {
    asked.notes.push_back({hertz, seconds});
  }
  return asked;
}

TEST(ToneStreamTest, TonesAskedForAsThePreviousEndsFollowWithoutAGap) {
  const std::vector<std::pair<double, double>> beep = {{300, 3 * kTick},
                                                       {100, 2 * kTick}};
  const std::vector<std::pair<double, double>> tune = {
      {523, kTick}, {392, kTick}, {659, kTick}, {262, kTick}, {784, 2 * kTick}};
  struct Case {
    const char* name;
    std::vector<Asked> asked;
    std::vector<std::pair<double, double>> tones;
  };
  std::vector<Case> cases = {
      {"a beep on a stopped output", BackToBack(0.1, beep), beep},
      {"a beep asked for a little late", BackToBack(0.1, beep, 0.005), beep},
      {"a tune of one-tick notes", BackToBack(0.1, tune), tune},
      {"a beep handed over whole", {Whole(0.1, beep)}, beep},
      {"a tune handed over whole", {Whole(0.1, tune)}, tune},
  };
  // A beep while the output still runs on the silence after a tone.
  std::vector<Asked> after = BackToBack(0.4, beep);
  after.insert(after.begin(), {0.1, {{440, kTick}}});
  cases.push_back({"a beep after a tone", after, beep});
  for (const Shape& shape : kShapes) {
    for (const Case& c : cases) {
      const std::vector<HeardPart> heard =
          Sounding(Play(c.asked, shape, c.asked.back().at + 1));
      const std::string what =
          std::string(shape.name) + ", " + c.name + ": " + Describe(heard);
      std::vector<HeardPart> tones(heard.end() - c.tones.size(), heard.end());
      for (std::size_t i = 0; i < c.tones.size(); ++i) {
        const auto [hertz, seconds] = c.tones[i];
        EXPECT_NEAR(tones[i].hertz, hertz, hertz * 0.05) << what;
        EXPECT_NEAR(Ms(tones[i].frames), seconds * 1000, 5) << what;
        if (i > 0) {
          // Nothing between: no silence, each tone right after the last.
          EXPECT_EQ(tones[i].start, tones[i - 1].start + tones[i - 1].frames)
              << what;
        }
      }
      // The tones, heard in full: every sample of the run is a tone's.
      long total = 0;
      for (const auto& tone : c.tones) {
        total += FrameTime(tone.second);
      }
      EXPECT_EQ(tones.back().start + tones.back().frames - tones.front().start,
                total)
          << what;
    }
  }
}

TEST(ToneStreamTest, AToneAskedForWellBeforeTheEndReplacesTheOneSounding) {
  for (const Shape& shape : kShapes) {
    const std::vector<HeardPart> heard =
        Sounding(Play({{0.1, {{440, 1.0}}}, {0.4, {{880, 0.2}}}}, shape, 1.5));
    const std::string what = std::string(shape.name) + ": " + Describe(heard);
    ASSERT_GE(heard.size(), 2U) << what;
    // The first tone is cut where the second was asked for, not played in
    // full. The output runs behind the caller by what it must hold and a
    // little more, so the first begins that late and the second is heard
    // at most that long after it was asked for.
    const double behind = Ms(shape.primed) + 12 + Ms(shape.chunk) + 1;
    EXPECT_NEAR(heard.front().hertz, 440, 22) << what;
    EXPECT_GT(Ms(heard.front().frames), 300 - behind) << what;
    EXPECT_LT(Ms(heard.front().frames), 400) << what;
    EXPECT_NEAR(heard.back().hertz, 880, 44) << what;
    EXPECT_NEAR(Ms(heard.back().frames), 200, 5) << what;
    EXPECT_LT(Ms(heard.back().start) - 400, behind) << what;
  }
}

TEST(ToneStreamTest, AToneSoundsSoonAfterItIsAskedFor) {
  // On a stopped output, and on one running on silence.
  for (const Shape& shape : kShapes) {
    for (const double idle : {0.2, 1.0}) {
      const double at = 0.1 + kTick + idle;
      const std::vector<HeardPart> heard = Sounding(
          Play({{0.1, {{440, kTick}}}, {at, {{660, kTick}}}}, shape, at + 1));
      const std::string what = std::string(shape.name) + ": " + Describe(heard);
      ASSERT_EQ(heard.size(), 3U) << what;
      EXPECT_NEAR(heard[2].hertz, 660, 33) << what;
      const double lag = Ms(heard[2].start) - at * 1000;
      EXPECT_GE(lag, 0) << what;
      // Behind by what the output must hold, the lead-in's 12 ms beyond
      // it, and a chunk.
      EXPECT_LE(lag, Ms(shape.primed) + 12 + Ms(shape.chunk) + 1) << what;
    }
  }
}

TEST(ToneStreamTest, ATuneWithRestsKeepsEveryNoteInItsPlace) {
  // Twelve tones of 2 ticks, each followed by a rest of 0.15 s, as a result
  // screen's flourish: a note starts where the tune's clock puts it, to the
  // frame, not where the writer happened to be.
  std::vector<TuneNote> notes;
  for (int i = 0; i < 12; ++i) {
    notes.push_back({i % 2 == 0 ? 500.0 : 1000.0, 2 * kTick});
    notes.push_back({0, 0.15});
  }
  for (const Shape& shape : kShapes) {
    const std::vector<HeardPart> heard =
        Sounding(Play({{0.1, notes}}, shape, 5));
    const std::string what = std::string(shape.name) + ": " + Describe(heard);
    std::vector<HeardPart> tones;
    std::copy_if(heard.begin(), heard.end(), std::back_inserter(tones),
                 [](const HeardPart& part) { return part.hertz > 0; });
    ASSERT_EQ(tones.size(), 12U) << what;
    for (std::size_t i = 0; i < tones.size(); ++i) {
      const double place = static_cast<double>(i) * (2 * kTick + 0.15);
      EXPECT_EQ(tones[i].start - tones[0].start, FrameTime(place)) << what;
      EXPECT_EQ(tones[i].frames,
                FrameTime(place + 2 * kTick) - FrameTime(place))
          << what;
    }
  }
}

TEST(ToneStreamTest, TheWriterSleepsOnceTheOutputHasBeenIdle) {
  for (const Shape& shape : kShapes) {
    int steps = 0;
    const std::vector<std::int16_t> heard =
        Play({{0.1, {{440, kTick}}}}, shape, 30, &steps);
    // The tone, its silence up to the idle limit, then nothing until the
    // end: a bounded number of steps for 30 s.
    EXPECT_LT(steps, 400) << shape.name;
    EXPECT_EQ(Sounding(heard).size(), 1U) << shape.name;
  }
}

}  // namespace
}  // namespace qw
