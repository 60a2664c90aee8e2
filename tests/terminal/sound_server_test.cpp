// The terminal's tones through a real sound server: a private PulseAudio
// with a null sink, reached through ALSA's pulse plugin as on a desktop, its
// monitor recorded while the kit plays tunes on the real clock. The program
// is the server's only client, or plays beside another client's stream.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "kit/keys.h"
#include "kit/result_tones.h"
#include "platform/headless/headless.h"
#include "platform/sound/tone_player.h"
#include "platform/terminal/alsa_output.h"

extern char** environ;

namespace qw {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

constexpr unsigned kRate = 44100;

double Seconds() {
  return std::chrono::duration<double>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// A program started with the sound server's runtime directory, stopped by
// the destructor.
class Child {
 public:
  Child(const std::vector<std::string>& argv,
        const fs::path& runtime,
        const std::optional<fs::path>& out = std::nullopt,
        int stop_signal = SIGTERM)
      : stop_signal_(stop_signal) {
    std::vector<std::string> env_text = {"XDG_RUNTIME_DIR=" + runtime.string()};
    for (char** entry = environ; *entry != nullptr; ++entry) {
      if (std::string_view(*entry).substr(0, 16) != "XDG_RUNTIME_DIR=") {
        env_text.emplace_back(*entry);
      }
    }
    std::vector<char*> args;
    for (const std::string& arg : argv) {
      args.push_back(const_cast<char*>(arg.c_str()));
    }
    args.push_back(nullptr);
    std::vector<char*> env;
    for (std::string& entry : env_text) {
      env.push_back(entry.data());
    }
    env.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null",
                                     O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO,
                                     out ? out->c_str() : "/dev/null",
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null",
                                     O_WRONLY, 0);
    if (posix_spawnp(&pid_, args[0], &actions, nullptr, args.data(),
                     env.data()) != 0) {
      pid_ = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
  }
  ~Child() { Stop(); }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  bool started() const { return pid_ > 0; }
  void Stop() {
    if (pid_ <= 0) {
      return;
    }
    kill(pid_, stop_signal_);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  int stop_signal_;
};

// The machine of a program whose only part that reaches the outside is the
// speaker: the real clock, and tunes through the terminal's ALSA output.
class SoundOnlyBackend final : public Backend {
 public:
  struct Asked {
    double at;
    std::vector<TuneNote> notes;
  };

  double Now() override { return Seconds(); }
  double TimeOfDay() override { return 0; }
  void Wait(double deadline, bool, const Screen&, KeyBuffer&) override {
    const double left = deadline - Now();
    if (left > 0) {
      std::this_thread::sleep_for(std::chrono::duration<double>(left));
    }
  }
  void Present(const Screen&) override {}
  void StartTune(std::span<const TuneNote> notes) override {
    asked.push_back({Now(), {notes.begin(), notes.end()}});
    player.Start(notes);
  }
  bool Audible() override { return player.ready(); }
  void Bell() override { ++bells; }

  TonePlayer player{MakeAlsaOutput()};
  std::vector<Asked> asked;
  int bells = 0;
};

// What a program asked of its speaker, and the bells it rang instead.
struct Played {
  std::vector<SoundOnlyBackend::Asked> asked;
  int bells = 0;
};

// Runs `play` on a machine of its own, which is gone (its output closed)
// before this returns.
Played PlayOnItsOwnMachine(const std::function<void(Machine&)>& play) {
  SoundOnlyBackend backend;
  headless::MemoryDisk disk;
  headless::CapturedPrinter printer;
  Played played;
  {
    Machine machine(backend, disk, printer);
    play(machine);
    played = {backend.asked, backend.bells};
  }
  return played;
}

// A stretch of the recording, or of what was asked for: a tone, or silence
// (hertz 0). A pause is the silence between two tunes, of any length.
struct Part {
  double hertz;
  double seconds;
  bool pause = false;
};

// The output runs this much behind the caller beyond what it must hold, so
// that a tune asked for that late after the previous one's end (the caller
// woke late, as on a busy machine) still follows it without a gap.
constexpr double kFollowSeconds = 0.012;

bool SamePitch(double a, double b) {
  return std::abs(a - b) <= 0.06 * std::max(a, b);
}

// What the tunes asked for should sound like: their notes in order, like
// neighbours merged, a pause between tunes unless one was asked for as the
// previous one ended (or no more than kFollowSeconds later).
std::vector<Part> Expected(const std::vector<SoundOnlyBackend::Asked>& asked) {
  std::vector<Part> parts;
  double end = 0;
  for (const SoundOnlyBackend::Asked& tune : asked) {
    if (!parts.empty() && tune.at > end + kFollowSeconds) {
      // A rest that ends a tune is part of the pause after it.
      if (parts.back().hertz == 0) {
        parts.pop_back();
      }
      parts.push_back({0, 0, true});
    }
    for (const TuneNote& note : tune.notes) {
      const bool merges =
          !parts.empty() &&
          (note.hertz == 0 ? parts.back().hertz == 0
                           : parts.back().hertz > 0 &&
                                 SamePitch(parts.back().hertz, note.hertz));
      if (merges) {
        parts.back().seconds += note.seconds;
      } else {
        parts.push_back({note.hertz, note.seconds});
      }
    }
    end = tune.at;
    for (const TuneNote& note : tune.notes) {
      end += note.seconds;
    }
  }
  return parts;
}

// The recording read as tones and silences. A sample under a sixth of the
// tones' amplitude is quiet; quiet for 2 ms or more is silence (shorter, it
// is a wave's edge, smoothed by the server's resampling). A tone's half
// waves lie between changes of sign; a new tone begins where the half waves
// change length for good.
std::vector<Part> Heard(const std::vector<std::int16_t>& samples) {
  constexpr int kQuiet = 1000;
  constexpr long kSilence = kRate * 2 / 1000;
  std::vector<Part> parts;
  const auto add = [&](double hertz, long frames) {
    parts.push_back({hertz, static_cast<double>(frames) / kRate});
  };
  const auto n = static_cast<long>(samples.size());
  long at = 0;
  while (at < n) {
    long quiet_end = at;
    while (quiet_end < n && std::abs(samples[quiet_end]) < kQuiet) {
      ++quiet_end;
    }
    if (quiet_end - at >= kSilence || quiet_end == n) {
      add(0, quiet_end - at);
      at = quiet_end;
      continue;
    }
    // A sounding stretch: up to the next silence.
    long end = quiet_end;
    for (long quiet = 0; end < n; ++end) {
      quiet = std::abs(samples[end]) < kQuiet ? quiet + 1 : 0;
      if (quiet >= kSilence) {
        end -= quiet - 1;
        break;
      }
    }
    std::vector<long> edges = {at};
    int sign = 0;
    for (long i = at; i < end; ++i) {
      if (std::abs(samples[i]) < kQuiet) {
        continue;
      }
      const int s = samples[i] > 0 ? 1 : -1;
      if (sign != 0 && s != sign) {
        edges.push_back(i);
      }
      sign = s;
    }
    edges.push_back(end);
    const auto hertz_of = [&](std::size_t i) {
      return kRate / (2.0 * static_cast<double>(edges[i + 1] - edges[i]));
    };
    std::size_t first = 0;
    double sum = 0;
    for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
      const double hertz = hertz_of(i);
      const double mean =
          i > first ? sum / static_cast<double>(i - first) : hertz;
      // A change of pitch that lasts: the next two half waves agree with
      // it and not with the tone so far, of three half waves at least (the
      // first after a silence may be cut short where it is resampled).
      const bool changes = i >= first + 3 && !SamePitch(hertz, mean) &&
                           i + 3 < edges.size() &&
                           SamePitch(hertz_of(i + 1), hertz) &&
                           SamePitch(hertz_of(i + 2), hertz);
      if (changes) {
        add(static_cast<double>(i - first) * kRate /
                (2.0 * static_cast<double>(edges[i] - edges[first])),
            edges[i] - edges[first]);
        first = i;
        sum = 0;
      }
      sum += hertz;
    }
    const std::size_t last = edges.size() - 1;
    add(static_cast<double>(last - first) * kRate /
            (2.0 * static_cast<double>(edges[last] - edges[first])),
        edges[last] - edges[first]);
    at = end;
  }
  while (!parts.empty() && parts.back().hertz == 0) {
    parts.pop_back();
  }
  if (!parts.empty() && parts.front().hertz == 0) {
    parts.erase(parts.begin());
  }
  return parts;
}

std::string Describe(const std::vector<Part>& parts) {
  std::string text;
  for (const Part& part : parts) {
    text += part.pause
                ? std::string("pause")
                : std::to_string(std::lround(part.hertz)) + " Hz " +
                      std::to_string(std::lround(part.seconds * 1e4) / 10.0)
                          .substr(0, 6) +
                      " ms";
    text += "; ";
  }
  return text;
}

std::vector<std::int16_t> ReadSamples(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)),
                          std::istreambuf_iterator<char>());
  std::vector<std::int16_t> samples(bytes.size() / 2);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    samples[i] = static_cast<std::int16_t>(
        static_cast<unsigned char>(bytes[2 * i]) |
        (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
  }
  return samples;
}

class SoundServerTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    runtime_ = fs::temp_directory_path() /
               ("qw-sound-server-" + std::to_string(getpid()));
    raw_ = runtime_ / "monitor.raw";
    fs::create_directories(runtime_);
    fs::permissions(runtime_, fs::perms::owner_all);
    server_.emplace(
        std::vector<std::string>{"pulseaudio", "-n", "--daemonize=no",
                                 "--exit-idle-time=-1", "--log-target=stderr",
                                 "--load=module-null-sink sink_name=rec",
                                 "--load=module-native-protocol-unix"},
        runtime_);
    ASSERT_TRUE(server_->started())
        << "needs pulseaudio, pulseaudio-utils and libasound2-plugins";
    for (int i = 0; i < 100 && !fs::exists(runtime_ / "pulse" / "native");
         ++i) {
      std::this_thread::sleep_for(milliseconds(50));
    }
    ASSERT_TRUE(fs::exists(runtime_ / "pulse" / "native"))
        << "the sound server did not start";
    setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
  }
  void TearDown() override {
    recorder_.reset();
    server_.reset();
    std::error_code ignored;
    fs::remove_all(runtime_, ignored);
  }

  // Records the sink's monitor from the time the sink runs. A null sink
  // renders its first two seconds at once as the server starts, and a stream
  // that comes meanwhile is played only once they are up, its start lost (a
  // sound card's sink rewinds its buffer for a new stream and plays it at
  // once): the recording's first frames come when they are up.
  void Record() {
    recorder_.emplace(
        std::vector<std::string>{"parec", "--device=rec.monitor",
                                 "--rate=44100", "--channels=1",
                                 "--format=s16le", "--latency-msec=20"},
        runtime_, raw_, SIGINT);
    ASSERT_TRUE(recorder_->started());
    std::error_code ignored;
    for (int i = 0; i < 250 && fs::file_size(raw_, ignored) == 0; ++i) {
      std::this_thread::sleep_for(milliseconds(20));
    }
    ASSERT_GT(fs::file_size(raw_, ignored), 0U) << "the sink does not run";
  }
  // What was recorded, once the recorder has stopped.
  std::vector<std::int16_t> Recorded() {
    recorder_.reset();
    return ReadSamples(raw_);
  }

  fs::path runtime_;
  fs::path raw_;
  std::optional<Child> server_;
  std::optional<Child> recorder_;
};

// Every note asked for is in the recording, in order, of its pitch and
// length.
void ExpectHeardAsAsked(const std::vector<std::int16_t>& samples,
                        const std::vector<SoundOnlyBackend::Asked>& asked) {
  const std::vector<Part> want = Expected(asked);
  const std::vector<Part> heard = Heard(samples);
  const std::string what =
      "asked for: " + Describe(want) + "\nheard: " + Describe(heard);
  ASSERT_EQ(heard.size(), want.size()) << what;
  for (std::size_t i = 0; i < want.size(); ++i) {
    if (want[i].pause) {
      EXPECT_EQ(heard[i].hertz, 0) << "part " << i << "\n" << what;
      continue;
    }
    if (want[i].hertz == 0) {
      EXPECT_EQ(heard[i].hertz, 0) << "part " << i << "\n" << what;
    } else {
      EXPECT_NEAR(heard[i].hertz, want[i].hertz, want[i].hertz * 0.03)
          << "part " << i << "\n"
          << what;
    }
    EXPECT_NEAR(heard[i].seconds * 1000, want[i].seconds * 1000, 5)
        << "part " << i << "\n"
        << what;
  }
}

TEST_P(SoundServerTest, EveryNoteIsHeardWholeAndInItsPlace) {
  const int other_latency = GetParam();
  // Another client's stream as a music player (2000 ms) or a call (20 ms)
  // holds one: 48 kHz stereo, so that the server resamples the program's.
  std::optional<Child> other;
  if (other_latency > 0) {
    other.emplace(
        std::vector<std::string>{
            "pacat", "--playback",
            "--latency-msec=" + std::to_string(other_latency), "--rate=48000",
            "--channels=2", "--format=s16le", "/dev/zero"},
        runtime_);
    // It plays already when the program starts.
    std::this_thread::sleep_for(milliseconds(500));
  }
  ASSERT_NO_FATAL_FAILURE(Record());

  const Played played = PlayOnItsOwnMachine([](Machine& machine) {
    // As a program waits at its first page.
    machine.clock.Pause(0.5);
    // Error beeps: the first, which opens the output, one on the output
    // gone quiet since, one while it still runs on the silence after the
    // last, and two back to back.
    kit::ErrorBeep(machine);
    machine.clock.Pause(0.8);
    kit::ErrorBeep(machine);
    machine.clock.Pause(0.2);
    kit::ErrorBeep(machine);
    kit::ErrorBeep(machine);
    machine.clock.Pause(0.3);
    // A result screen's flourish, its tones between rests.
    kit::PlayResultTones(machine, {.count = 4, .gap = 0.15});
    machine.clock.Pause(0.3);
    // Unit 1's: the space bar's tune of one-tick tones, then home-row notes
    // (a, s, d, f) as keys typed one after another play them.
    static constexpr Note kSpacebar[] = {
        {300, 1}, {325, 1}, {300, 1}, {325, 1}, {300, 1}};
    machine.speaker.Tune(kSpacebar);
    machine.clock.Pause(0.3);
    for (const double hertz : {400.0, 450.0, 500.0, 540.0}) {
      machine.speaker.Tone(hertz, 3);
    }
    machine.clock.Pause(0.3);
  });
  EXPECT_EQ(played.bells, 0);
  ExpectHeardAsAsked(Recorded(), played.asked);
}

// The sound server's clients, one a line with the name of its program.
constexpr const char* kThisProgram = "sound_server_test";
std::string Clients() {
  std::string names;
  if (FILE* pactl = popen("pactl list short clients", "r")) {
    for (int c = 0; (c = std::fgetc(pactl)) != EOF;) {
      names += static_cast<char>(c);
    }
    pclose(pactl);
  }
  return names;
}

TEST_F(SoundServerTest, AFreshProgramsFirstTuneIsHeardWhole) {
  // A program that has just started, on a sink that has played nothing
  // since the server started: the output is opened only for the first
  // tune, which sounds once it is open, whole; the next one, asked for as
  // the first ends on the program's clock, follows it whole rather than
  // replacing its late end.
  ASSERT_NO_FATAL_FAILURE(Record());
  const Played played = PlayOnItsOwnMachine([](Machine& machine) {
    machine.clock.Pause(0.3);
    EXPECT_EQ(Clients().find(kThisProgram), std::string::npos) << Clients();
    kit::ErrorBeep(machine);
    kit::ErrorBeep(machine);
    machine.clock.Pause(0.3);
    EXPECT_NE(Clients().find(kThisProgram), std::string::npos) << Clients();
  });
  EXPECT_EQ(played.bells, 0);
  ExpectHeardAsAsked(Recorded(), played.asked);
}

INSTANTIATE_TEST_SUITE_P(BesideOtherStreams,
                         SoundServerTest,
                         ::testing::Values(0, 20, 2000),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return info.param == 0
                                      ? std::string("TheOnlyClient")
                                      : "BesideA48kHzStereoStreamAt" +
                                            std::to_string(info.param) + "ms";
                         });

}  // namespace
}  // namespace qw
