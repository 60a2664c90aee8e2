// How long Pause and Tone take on the real backend, against the steady
// clock, and what a long Pause costs: CPU (getrusage, every thread) and bytes
// written (/proc/self/io). Needs a terminal, as the backend does; run it in
// one, or as `pty_bench --run timing_bench --out FILE`.
//
// Figures are printed one a line, "name value description", after the
// terminal has been restored (or into the file given with --out).

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/machine.h"
#include "platform/terminal/directory_disk.h"
#include "platform/terminal/printers.h"
#include "platform/terminal/terminal_backend.h"

namespace {

// Seconds since the steady clock's own epoch, which means nothing by itself: callers subtract two
// readings. Setting the system's date or time does not disturb the difference.
double SteadyNow() {
  return std::chrono::duration<double>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// User and system time added together, for the whole process since it started, so a caller takes
// the difference of two readings. Work done on the backend's own threads counts as well.
double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) +
           static_cast<double>(t.tv_usec) * 1e-6;
  };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Bytes this process has passed to write() so far.
long BytesWritten() {
  std::ifstream io("/proc/self/io");
  for (std::string line; std::getline(io, line);) {
    if (line.rfind("wchar:", 0) == 0) {
      // Skips the six characters of "wchar:"; stol passes over the blank before the number.
      return std::stol(line.substr(6));
    }
  }
  return -1;
}

// Gathers the figures as text while the backend has the terminal, so that main can put them out
// once the backend is gone.
struct Report {
  std::string text;

  // Adds one line: the name padded to 26 columns, then the value with three decimals. snprintf
  // cuts the line to 255 characters, so names and descriptions have to stay short for the newline
  // to fit.
  void Figure(const std::string& name,
              double value,
              const std::string& description) {
    char line[256];
    std::snprintf(line, sizeof line, "%-26s %10.3f  %s\n", name.c_str(), value,
                  description.c_str());
    text += line;
  }
};

// Takes a copy, so sorting leaves the caller's order alone. There must be at least one value. Five
// values give index 2, the middle one; four give index 1, the lower of the middle two.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[(values.size() - 1) / 2];
}

// Differences from what was asked, in ms: the typical one and the worst.
struct Accuracy {
  double median = 0;
  double worst = 0;

  // Keeps the larger of each figure, not a sum or a mean: adding {0.2, 1.0} and then {0.3, 0.6}
  // leaves {0.3, 1.0}.
  void Add(const Accuracy& other) {
    median = std::max(median, other.median);
    worst = std::max(worst, other.worst);
  }
};

// Times `run` `repeats` times against `expected` seconds, each time beside a
// plain sleep of the same length (the floor: what the machine's scheduler
// adds to any wait), and reports both.
template <typename Run>
Accuracy TimeIt(Report& report,
                const std::string& name,
                double expected,
                int repeats,
                const std::string& what,
                Accuracy& floor,
                Run run) {
  std::vector<double> taken;
  std::vector<double> differences;
  std::vector<double> floor_differences;
  for (int i = 0; i < repeats; ++i) {
    const double start = SteadyNow();
    run();
    // One reading both ends the run and starts the sleep, so the two waits are timed back to back
    // under much the same load. The vectors grow only after both have been timed.
    const double end = SteadyNow();
    std::this_thread::sleep_for(std::chrono::duration<double>(expected));
    const double slept = SteadyNow() - end;
    taken.push_back(end - start);
    // The absolute value makes returning early count as much as returning late; 1e3 turns seconds
    // into ms.
    differences.push_back(std::abs(end - start - expected) * 1e3);
    floor_differences.push_back(std::abs(slept - expected) * 1e3);
  }
  // max_element is dereferenced here and below, so repeats must be at least 1.
  const Accuracy accuracy{
      Median(differences),
      *std::max_element(differences.begin(), differences.end())};
  const double floor_worst =
      *std::max_element(floor_differences.begin(), floor_differences.end());
  // The floor gathers over all calls through the reference, while the run's own accuracy is
  // returned for the caller to add to its group.
  floor.Add({Median(floor_differences), floor_worst});
  char asked[32];
  std::snprintf(asked, sizeof asked, "%.1f", expected * 1e3);
  report.Figure(name + "_ms", Median(taken) * 1e3,
                what + ": median ms (asked " + asked + ")");
  report.Figure(name + "_err_ms", accuracy.worst, "  worst difference, ms");
  report.Figure(name + "_sleep_err_ms", floor_worst,
                "  a plain sleep beside it: worst difference, ms");
  return accuracy;
}

void Measure(qw::Machine& machine,
             Report& report,
             double idle_seconds,
             int repeats) {
  qw::Screen& screen = machine.screen;
  screen.SetColour(7, 0);
  screen.Clear();
  screen.ShowCursor(false);
  screen.PrintAt(12, 25, "Timing the clock and the speaker...");

  // One floor serves both the pauses and the tones, so the plain sleep figures at the end cover
  // every length asked for below.
  Accuracy floor;
  Accuracy pause;
  for (const double seconds : {0.1, 0.5, 1.0, 2.0}) {
    char name[32];
    std::snprintf(name, sizeof name, "pause_%.1f", seconds);
    pause.Add(TimeIt(report, name, seconds, repeats, "Pause", floor,
                     [&] { machine.clock.Pause(seconds); }));
  }
  Accuracy tone;
  // The expected length is the tick count turned into seconds, so Tone is measured as a call that
  // blocks until its note is over.
  for (const int ticks : {1, 3, 18}) {
    tone.Add(TimeIt(report, "tone_" + std::to_string(ticks),
                    ticks / qw::kTicksPerSecond, repeats,
                    "Tone(440, " + std::to_string(ticks) + ")", floor,
                    [&] { machine.speaker.Tone(440, ticks); }));
  }
  report.Figure("pause_median_err_ms", pause.median,
                "Pause: largest median difference, ms");
  report.Figure("pause_worst_err_ms", pause.worst,
                "Pause: worst difference, ms");
  report.Figure("tone_median_err_ms", tone.median,
                "Tone: largest median difference, ms");
  report.Figure("tone_worst_err_ms", tone.worst, "Tone: worst difference, ms");
  report.Figure("sleep_median_err_ms", floor.median,
                "plain sleeps: largest median difference, ms");
  report.Figure("sleep_worst_err_ms", floor.worst,
                "plain sleeps: worst difference, ms");

  // The screen has been drawn; a long pause now changes nothing on it.
  const double cpu_before = CpuSeconds();
  // Read before the clock starts, so opening /proc/self/io does not lengthen the measured pause,
  // though its small cost does fall within the CPU reading.
  const long bytes_before = BytesWritten();
  const double start = SteadyNow();
  machine.clock.Pause(idle_seconds);
  const double elapsed = SteadyNow() - start;
  const double cpu = CpuSeconds() - cpu_before;
  const long bytes = BytesWritten() - bytes_before;
  // For example, 0.05 s of CPU over a 10 s pause gives 0.5. Several busy threads could take it
  // above 100.
  report.Figure("pause_idle_cpu_pct", cpu / elapsed * 100,
                "CPU % of a core during a " +
                    std::to_string(static_cast<int>(idle_seconds)) +
                    " s Pause (getrusage)");
  report.Figure("pause_idle_bytes", static_cast<double>(bytes),
                "  bytes written meanwhile");
  // A single run, so this is its plain difference, with no median.
  report.Figure("pause_long_err_ms", std::abs(elapsed - idle_seconds) * 1e3,
                "  its difference from what was asked, ms");
}

}  // namespace

int main(int argc, char** argv) {
  std::string out;
  bool sound = true;
  double idle_seconds = 10;
  int repeats = 5;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // An option given last without its value fails this test and ends in the usage text with exit
    // code 2.
    if (arg == "--out" && i + 1 < argc) {
      out = argv[++i];
    } else if (arg == "--no-sound") {
      sound = false;
    } else if (arg == "--idle" && i + 1 < argc) {
      idle_seconds = std::stod(argv[++i]);
    } else if (arg == "--repeats" && i + 1 < argc) {
      repeats = std::stoi(argv[++i]);
    } else {
      std::fputs(
          "usage: timing_bench [--out FILE] [--no-sound] [--idle SECONDS]\n"
          "                    [--repeats N]\n",
          stderr);
      return 2;
    }
  }

  Report report;
  // The process number in the name keeps two runs at the same time out of each other's directory.
  const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                    ("qw-timing-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  {
    // The block ends the backend's life before anything is printed. The objects go in reverse
    // order, the machine first and the backend last.
    qw::TerminalBackend backend(qw::TerminalOptions{.sound = sound});
    qw::DirectoryDisk disk(dir.string());
    qw::FilePrinter printer("/dev/null");
    qw::Machine machine(backend, disk, printer);
    Measure(machine, report, idle_seconds, repeats);
    // Asked inside the block, while the backend still exists.
    report.Figure("tone_audible", backend.Audible() ? 1 : 0,
                  "whether tones were heard (1) or silent and timed (0)");
  }
  std::filesystem::remove_all(dir);

  if (out.empty()) {
    std::fputs(report.text.c_str(), stdout);
    return 0;
  }
  std::ofstream file(out);
  file << report.text;
  // The stream tests false when the file could not be opened, which gives exit code 1.
  return file ? 0 : 1;
}
