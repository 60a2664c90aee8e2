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

#include "platform/machine.h"
#include "platform/terminal/directory_disk.h"
#include "platform/terminal/printers.h"
#include "platform/terminal/terminal_backend.h"

namespace {

double SteadyNow() {
  return std::chrono::duration<double>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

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
      return std::stol(line.substr(6));
    }
  }
  return -1;
}

struct Report {
  std::string text;

  void Figure(const std::string& name,
              double value,
              const std::string& description) {
    char line[256];
    std::snprintf(line, sizeof line, "%-26s %10.3f  %s\n", name.c_str(), value,
                  description.c_str());
    text += line;
  }
};

// Times `run` `repeats` times against `expected` seconds; reports the mean
// and the worst difference, and returns the worst difference in ms.
template <typename Run>
double TimeIt(Report& report,
              const std::string& name,
              double expected,
              int repeats,
              const std::string& what,
              Run run) {
  double total = 0;
  double worst = 0;
  for (int i = 0; i < repeats; ++i) {
    const double start = SteadyNow();
    run();
    const double taken = SteadyNow() - start;
    total += taken;
    worst = std::max(worst, std::abs(taken - expected));
  }
  report.Figure(name + "_ms", total / repeats * 1e3,
                what + ", mean ms (asked " +
                    std::to_string(expected * 1e3).substr(0, 6) + ")");
  report.Figure(name + "_err_ms", worst * 1e3, "  worst difference, ms");
  return worst * 1e3;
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

  double pause_worst = 0;
  for (const double seconds : {0.1, 0.5, 1.0, 2.0}) {
    char name[32];
    std::snprintf(name, sizeof name, "pause_%.1f", seconds);
    pause_worst =
        std::max(pause_worst, TimeIt(report, name, seconds, repeats, "Pause",
                                     [&] { machine.clock.Pause(seconds); }));
  }
  double tone_worst = 0;
  for (const int ticks : {1, 3, 18}) {
    tone_worst =
        std::max(tone_worst, TimeIt(report, "tone_" + std::to_string(ticks),
                                    ticks / qw::kTicksPerSecond, repeats,
                                    "Tone(440, " + std::to_string(ticks) + ")",
                                    [&] { machine.speaker.Tone(440, ticks); }));
  }
  report.Figure("pause_worst_err_ms", pause_worst, "Pause: worst difference");
  report.Figure("tone_worst_err_ms", tone_worst, "Tone: worst difference");

  // The screen has been drawn; a long pause now changes nothing on it.
  const double cpu_before = CpuSeconds();
  const long bytes_before = BytesWritten();
  const double start = SteadyNow();
  machine.clock.Pause(idle_seconds);
  const double elapsed = SteadyNow() - start;
  const double cpu = CpuSeconds() - cpu_before;
  const long bytes = BytesWritten() - bytes_before;
  report.Figure("pause_idle_cpu_pct", cpu / elapsed * 100,
                "CPU % of a core during a " +
                    std::to_string(static_cast<int>(idle_seconds)) +
                    " s Pause (getrusage)");
  report.Figure("pause_idle_bytes", static_cast<double>(bytes),
                "  bytes written meanwhile");
}

}  // namespace

int main(int argc, char** argv) {
  std::string out;
  bool sound = true;
  double idle_seconds = 10;
  int repeats = 5;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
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
  const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                    ("qw-timing-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  {
    qw::TerminalBackend backend(qw::TerminalOptions{.sound = sound});
    qw::DirectoryDisk disk(dir.string());
    qw::FilePrinter printer("/dev/null");
    qw::Machine machine(backend, disk, printer);
    Measure(machine, report, idle_seconds, repeats);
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
  return file ? 0 : 1;
}
