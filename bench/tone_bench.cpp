// The gap between the halves of the error beep (300 Hz for 3 ticks, then
// 100 Hz for 2, handed to the player as one tune), measured in the stream
// the tone player writes. The player
// runs as it does in the program, on its own thread and the real clock, but
// writes to a stand-in for the sound device that takes frames at 44.1 kHz on
// the monotonic clock and keeps what it plays, silence included, frame time
// by frame time; the recording is then split into tones and silences.
//
// Figures are printed one a line, "name value description".

#include <time.h>

#include <cerrno>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "heard_sound.h"
#include "platform/clock.h"
#include "platform/sound/tone_player.h"

namespace {

constexpr unsigned kRate = 44100;
// The terminal backend's ALSA output: a 200 ms buffer of 10 ms periods,
// written 10 ms at a time, started (and kept) with two periods in it.
constexpr long kChunk = 441;
constexpr long kCapacity = 8820;
constexpr long kPrimed = 882;

double SteadyNow() {
  return std::chrono::duration<double>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Sleeps until `when` on the monotonic clock (as the program's Pause does).
void SleepUntil(double when) {
  timespec deadline{};
  deadline.tv_sec = static_cast<time_t>(when);
  deadline.tv_nsec = std::min(
      999'999'999L, static_cast<long>((when - std::floor(when)) * 1e9));
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) ==
         EINTR) {
  }
}

// The sound device: a VirtualDevice on the real clock.
class PacedOutput final : public qw::SoundOutput {
 public:
  PacedOutput(qw::VirtualDevice& device, double start)
      : device_(device), start_(start) {}

  qw::OutputNeeds Open(unsigned) override {
    return {.chunk = kChunk, .primed = kPrimed};
  }
  long Queued() override { return device_.Queued(Now()); }
  bool Write(std::span<const std::int16_t> samples) override {
    while (!samples.empty()) {
      long space = device_.Space(Now());
      if (space <= 0) {
        // Wait until a chunk's room (or what is left) has been played.
        const long wanted = std::min<long>(kChunk, samples.size());
        SleepUntil(start_ +
                   static_cast<double>(device_.End() - kCapacity + wanted) /
                       kRate);
        continue;
      }
      const auto count = std::min<std::size_t>(space, samples.size());
      device_.Write(samples.first(count), Now());
      samples = samples.subspan(count);
    }
    return true;
  }
  void Drop() override { device_.Drop(Now()); }
  void Drain() override {
    SleepUntil(start_ + static_cast<double>(device_.End()) / kRate);
  }

 private:
  long Now() const { return static_cast<long>((SteadyNow() - start_) * kRate); }

  qw::VirtualDevice& device_;
  double start_;
};

struct Beep {
  double asked;  // when the first half was asked for, device seconds
};

void Figure(const char* name, double value, const std::string& description) {
  std::printf("%-26s %10.3f  %s\n", name, value, description.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  int beeps = 20;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--beeps" && i + 1 < argc) {
      beeps = std::max(1, std::stoi(argv[++i]));
    } else {
      std::fputs("usage: tone_bench [--beeps N]\n", stderr);
      return 2;
    }
  }
  const double first = 3 / qw::kTicksPerSecond;
  const double second = 2 / qw::kTicksPerSecond;

  qw::VirtualDevice device(kCapacity);
  const double start = SteadyNow();
  std::vector<Beep> asked;
  {
    // The first beep opens the output, as in the program.
    qw::TonePlayer player(std::make_unique<PacedOutput>(device, start));
    double when = SteadyNow() + 0.1;
    for (int i = 0; i < beeps; ++i) {
      // As the speaker plays a beep: the whole tune, then a pause to its
      // end.
      SleepUntil(when);
      const double now = SteadyNow();
      asked.push_back({now - start});
      const qw::TuneNote beep[] = {{300, first}, {100, second}};
      player.Start(beep);
      SleepUntil(now + first + second);
      // Every other beep comes while the output is still running on
      // silence; the others after it has stopped.
      when = SteadyNow() + (i % 2 == 0 ? 0.2 : 0.8);
    }
    SleepUntil(SteadyNow() + 0.2);
  }

  const std::vector<qw::HeardPart> parts =
      qw::HeardParts(device.heard(), kRate);
  const auto is = [](const qw::HeardPart& part, double hertz) {
    return std::abs(part.hertz - hertz) <= hertz * 0.05;
  };
  const auto ms = [](long frames) { return frames * 1e3 / kRate; };
  double worst_gap = 0;
  double worst_half = 0;
  double worst_lag = 0;
  int found = 0;
  std::size_t beep = 0;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (!is(parts[i], 300)) {
      continue;
    }
    std::size_t next = i + 1;
    long gap = 0;
    if (next < parts.size() && parts[next].hertz == 0) {
      gap = parts[next].frames;
      ++next;
    }
    if (next >= parts.size() || !is(parts[next], 100) || beep >= asked.size()) {
      continue;
    }
    ++found;
    worst_gap = std::max(worst_gap, ms(gap));
    worst_half =
        std::max({worst_half, std::abs(ms(parts[i].frames) - first * 1e3),
                  std::abs(ms(parts[next].frames) - second * 1e3)});
    worst_lag =
        std::max(worst_lag, ms(parts[i].start) - asked[beep].asked * 1e3);
    ++beep;
  }
  Figure("beep_count", beeps, "beeps asked for");
  Figure("beep_found", found, "  beeps heard as 300 Hz then 100 Hz");
  Figure("beep_gap_ms", worst_gap, "  worst silence between the halves, ms");
  Figure("beep_half_err_ms", worst_half,
         "  worst difference of a half from its length, ms");
  Figure("beep_lag_ms", worst_lag, "  worst delay from asking to hearing, ms");
  return 0;
}
