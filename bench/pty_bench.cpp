// Runs Quillowick and the raw-echo floor side by side on pseudo-terminals of
// 80x25 and measures what a user feels: time to the first complete screen,
// key-to-echo latency while typing, bytes written per echoed key, CPU and
// output while waiting at a key prompt, while a game's deadline runs and
// while ESCAPE's face chases with no key pressed, and peak memory.
//
// Figures are printed one a line, "name value description", so that run.sh
// can set them against the targets.
//
// `pty_bench --run PROGRAM ARGS...` only runs PROGRAM on an 80x25
// pseudo-terminal (its output is discarded) and returns its exit status; the
// timing benchmark runs that way.

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

double Now() {
  return std::chrono::duration<double>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

[[noreturn]] void Fail(const std::string& message) {
  std::fprintf(stderr, "pty_bench: %s\n", message.c_str());
  std::exit(1);
}

// A program running on its own pseudo-terminal.
struct Child {
  std::string name;
  pid_t pid = -1;
  int master = -1;
  double started = 0;
  // Everything it has written, and when the last of it arrived.
  std::string output;
  double last_output = 0;
  bool closed = false;
};

Child Spawn(const std::string& name, const std::vector<std::string>& argv) {
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  Child child;
  child.name = name;
  child.started = Now();
  child.pid = forkpty(&child.master, nullptr, nullptr, &size);
  if (child.pid < 0) {
    Fail(std::string("forkpty: ") + std::strerror(errno));
  }
  if (child.pid == 0) {
    setenv("TERM", "xterm-256color", 1);
    setenv("LANG", "C.UTF-8", 1);
    setenv("COLORTERM", "truecolor", 1);
    unsetenv("LC_ALL");
    unsetenv("LC_CTYPE");
    std::vector<char*> args;
    for (const std::string& arg : argv) {
      args.push_back(const_cast<char*>(arg.c_str()));
    }
    args.push_back(nullptr);
    execv(args[0], args.data());
    std::fprintf(stderr, "cannot start %s: %s\n", args[0],
                 std::strerror(errno));
    _exit(127);
  }
  child.last_output = child.started;
  return child;
}

// Waits up to `timeout` seconds for output from any of `children` and takes
// in what has arrived. Returns whether anything arrived.
bool ReadAny(const std::vector<Child*>& children, double timeout) {
  std::vector<pollfd> fds;
  for (Child* child : children) {
    fds.push_back({child->closed ? -1 : child->master, POLLIN, 0});
  }
  timespec wait{};
  const double clamped = std::max(0.0, timeout);
  wait.tv_sec = static_cast<time_t>(clamped);
  wait.tv_nsec = static_cast<long>((clamped - std::floor(clamped)) * 1e9);
  if (ppoll(fds.data(), fds.size(), &wait, nullptr) <= 0) {
    return false;
  }
  bool any = false;
  for (std::size_t i = 0; i < children.size(); ++i) {
    if (fds[i].revents == 0) {
      continue;
    }
    Child& child = *children[i];
    char buffer[65536];
    const ssize_t n = read(child.master, buffer, sizeof buffer);
    const double now = Now();
    if (n <= 0) {
      // EIO: the program has gone and the terminal is closed.
      child.closed = true;
      continue;
    }
    child.output.append(buffer, static_cast<std::size_t>(n));
    child.last_output = now;
    any = true;
  }
  return any;
}

bool ReadOne(Child& child, double timeout) {
  return ReadAny({&child}, timeout);
}

// Takes in output until none has come for `quiet` seconds; fails after
// `limit` seconds of steady output.
void WaitQuiet(Child& child, double quiet, double limit) {
  const double give_up = Now() + limit;
  while (ReadOne(child, child.last_output + quiet - Now())) {
    if (Now() > give_up) {
      Fail(child.name + " does not stop writing");
    }
  }
}

// The characters in terminal output, without its control sequences (a
// renderer may switch character sets or colours inside a word).
std::string Visible(std::string_view output) {
  std::string text;
  std::size_t i = 0;
  while (i < output.size()) {
    if (output[i] != '\x1b') {
      text += output[i++];
      continue;
    }
    ++i;
    if (i < output.size() && output[i] == '[') {
      // CSI: parameters and intermediates, then a final byte 0x40-0x7E.
      ++i;
      while (i < output.size() && (output[i] < 0x40 || output[i] > 0x7E)) {
        ++i;
      }
      ++i;
    } else if (i < output.size() && (output[i] == '(' || output[i] == ')')) {
      i += 2;  // a character set designation
    } else {
      ++i;
    }
  }
  return text;
}

// Takes in output until `text` has appeared after `from`.
void WaitForText(Child& child,
                 std::string_view text,
                 std::size_t from,
                 double limit) {
  const double give_up = Now() + limit;
  while (Visible(std::string_view(child.output).substr(from)).find(text) ==
         std::string::npos) {
    if (child.closed || Now() > give_up) {
      Fail(child.name + " never showed \"" + std::string(text) + "\"");
    }
    ReadOne(child, give_up - Now());
  }
}

void Send(Child& child, std::string_view bytes) {
  if (write(child.master, bytes.data(), bytes.size()) !=
      static_cast<ssize_t>(bytes.size())) {
    Fail("cannot write to " + child.name);
  }
}

void Stop(Child& child) {
  if (child.pid > 0) {
    kill(child.pid, SIGTERM);
    waitpid(child.pid, nullptr, 0);
    child.pid = -1;
  }
  if (child.master >= 0) {
    close(child.master);
    child.master = -1;
  }
}

// What a program wrote in answer to one key.
struct Response {
  double latency = NAN;  // from the key's write to the answer's last byte
  std::size_t bytes = 0;
  std::string text;
};

// Sends `key` and takes in the answer: all output up to the first gap of
// `quiet` seconds. Output still pending from before is taken in first and
// counted as stray.
Response Exchange(Child& child,
                  std::string_view key,
                  double quiet,
                  std::size_t& stray) {
  const std::size_t before = child.output.size();
  ReadOne(child, 0);
  stray += child.output.size() - before;
  const std::size_t from = child.output.size();
  const double sent = Now();
  Send(child, key);
  const double give_up = sent + 2.0;
  while (child.output.size() == from && !child.closed && Now() < give_up) {
    ReadOne(child, give_up - Now());
  }
  while (!child.closed && ReadOne(child, child.last_output + quiet - Now())) {
  }
  const std::size_t bytes = child.output.size() - from;
  return {bytes == 0 ? NAN : child.last_output - sent, bytes,
          child.output.substr(from)};
}

// CPU time of a process, all its threads, from /proc/<pid>/stat (utime +
// stime, in clock ticks).
double CpuSeconds(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(file, line);
  // Fields after the command name, which may hold blanks: the state is
  // field 3, utime 14, stime 15.
  std::istringstream fields(line.substr(line.rfind(')') + 2));
  std::vector<std::string> values;
  for (std::string value; fields >> value;) {
    values.push_back(value);
  }
  if (values.size() < 13) {
    Fail("cannot read /proc/" + std::to_string(pid) + "/stat");
  }
  const double ticks = std::stod(values[11]) + std::stod(values[12]);
  return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The same in nanoseconds, summed over the threads' schedstat; -1 where the
// kernel does not keep it.
double RunSeconds(pid_t pid) {
  double total = 0;
  std::error_code error;
  const fs::path tasks = "/proc/" + std::to_string(pid) + "/task";
  for (const fs::directory_entry& task : fs::directory_iterator(tasks, error)) {
    std::ifstream file(task.path() / "schedstat");
    double nanoseconds = -1;
    if (!(file >> nanoseconds)) {
      return -1;
    }
    total += nanoseconds * 1e-9;
  }
  return error ? -1 : total;
}

// A memory figure of /proc/<pid>/status in kilobytes: "VmHWM" (the peak
// resident memory) or "VmRSS" (the resident memory now).
long StatusKilobytes(pid_t pid, const std::string& field) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(file, line);) {
    if (line.rfind(field + ":", 0) == 0) {
      return std::stol(line.substr(field.size() + 1));
    }
  }
  return -1;
}

long PeakKilobytes(pid_t pid) {
  return StatusKilobytes(pid, "VmHWM");
}

// Each of `program`'s figures over the floor's taken beside it (the two one
// right after the other): the ratios leave out a drift of the machine's
// load, which falls on both.
std::vector<double> PairRatios(const std::vector<double>& program,
                               const std::vector<double>& floor) {
  std::vector<double> ratios;
  for (std::size_t i = 0; i < program.size() && i < floor.size(); ++i) {
    if (floor[i] > 0) {
      ratios.push_back(program[i] / floor[i]);
    }
  }
  return ratios;
}

// What a process holds, from /proc/<pid>/smaps_rollup in kilobytes: all
// its resident pages (RSS), its proportional share of them (PSS: a page
// shared with n processes counts 1/n) and the pages no other process maps
// (private, clean and dirty).
struct Holding {
  long rss = -1;
  long pss = -1;
  long private_kb = -1;
};
Holding HoldingOf(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/smaps_rollup");
  Holding holding;
  long clean = -1;
  long dirty = -1;
  for (std::string line; std::getline(file, line);) {
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos) {
      continue;
    }
    const std::string field = line.substr(0, colon);
    const long kilobytes = std::atol(line.c_str() + colon + 1);
    if (field == "Rss") {
      holding.rss = kilobytes;
    } else if (field == "Pss") {
      holding.pss = kilobytes;
    } else if (field == "Private_Clean") {
      clean = kilobytes;
    } else if (field == "Private_Dirty") {
      dirty = kilobytes;
    }
  }
  if (clean >= 0 && dirty >= 0) {
    holding.private_kb = clean + dirty;
  }
  return holding;
}

// Whether `pid` has a sound library (ALSA's, PulseAudio's, SDL's) mapped; -1
// when its maps cannot be read.
int SoundLibraryMapped(pid_t pid) {
  std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
  if (!maps) {
    return -1;
  }
  for (std::string line; std::getline(maps, line);) {
    for (const char* library : {"/libasound", "/libpulse", "/libSDL2"}) {
      if (line.find(library) != std::string::npos) {
        return 1;
      }
    }
  }
  return 0;
}

// How many of the PDF drawing's shared libraries (cairo, fontconfig,
// freetype, pixman, png, expat, the X libraries) `pid` has mapped; -1 when
// its maps cannot be read.
int DrawingLibrariesMapped(pid_t pid) {
  std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
  if (!maps) {
    return -1;
  }
  constexpr std::string_view kDrawing[] = {
      "/libcairo", "/libfontconfig", "/libfreetype", "/libpixman",
      "/libpng",   "/libexpat",      "/libX",        "/libxcb"};
  std::vector<std::string> found;
  for (std::string line; std::getline(maps, line);) {
    const std::size_t path = line.find('/');
    if (path == std::string::npos) {
      continue;
    }
    const std::string file = line.substr(path);
    for (const std::string_view library : kDrawing) {
      if (file.find(library) != std::string::npos &&
          std::find(found.begin(), found.end(), file) == found.end()) {
        found.push_back(file);
      }
    }
  }
  return static_cast<int>(found.size());
}

struct Summary {
  double median = NAN;
  double p95 = NAN;
  double mean = NAN;
  double min = NAN;
  double max = NAN;
};

Summary Summarise(std::vector<double> values) {
  Summary summary;
  std::erase_if(values, [](double v) { return std::isnan(v); });
  if (values.empty()) {
    return summary;
  }
  std::sort(values.begin(), values.end());
  // Nearest rank.
  auto rank = [&](double fraction) {
    const auto index = static_cast<std::size_t>(
        std::ceil(fraction * static_cast<double>(values.size())));
    return values[std::clamp<std::size_t>(index, 1, values.size()) - 1];
  };
  summary.median = rank(0.5);
  summary.p95 = rank(0.95);
  double sum = 0;
  for (double v : values) {
    sum += v;
  }
  summary.mean = sum / static_cast<double>(values.size());
  summary.min = values.front();
  summary.max = values.back();
  return summary;
}

void Figure(const std::string& name, double value, const char* description) {
  std::printf("%-26s %10.3f  %s\n", name.c_str(), value, description);
  std::fflush(stdout);
}

struct Options {
  std::string quillowick;
  std::string raw_echo;
  int samples = 500;
  int starts = 20;
  double idle = 10;
  // An answer is complete when no output follows for this long.
  double answer_quiet = 0.02;
  // A screen is complete when no output follows for this long.
  double screen_quiet = 0.1;
};

// The course directory of one run, removed afterwards.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "qwbench.XXXXXX");
    if (mkdtemp(pattern.data()) == nullptr) {
      Fail("mkdtemp failed");
    }
    path_ = pattern;
  }
  ~TempDir() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// The selection page is complete when its title has come and output is
// quiet.
constexpr std::string_view kTitle = "Quillowick";

// From the selection page to the guest's name field: the keys, and what
// shows that the next page is there.
struct Step {
  std::string_view keys;
  std::string_view shown;
};
constexpr Step kToNameField[] = {
    {"1\r", "Guest"},  // the main menu's " Start the Course "
    {"6", "Name:"},    // the student page's " Guest "
};

// The guest's name field holds up to 20 letters.
constexpr int kFieldLength = 20;
constexpr std::string_view kBackspace = "\x7f";

std::vector<std::string> QuillowickCommand(const Options& options,
                                           const TempDir& dir,
                                           bool sound = false) {
  std::vector<std::string> command = {options.quillowick, "--dir", dir.path()};
  if (!sound) {
    command.push_back("--no-sound");
  }
  return command;
}

// Starts quillowick and waits for its first complete screen; returns the
// time from the start to the title's arrival and to the screen's last byte,
// and the bytes of the screen.
struct FirstScreen {
  double title;
  double complete;
  double bytes;
};
FirstScreen StartQuillowick(const Options& options, bool sound) {
  TempDir dir;
  Child qw = Spawn("quillowick", QuillowickCommand(options, dir, sound));
  WaitForText(qw, kTitle, 0, 10);
  const double title = qw.last_output - qw.started;
  WaitQuiet(qw, options.screen_quiet, 10);
  const FirstScreen screen{title, qw.last_output - qw.started,
                           static_cast<double>(qw.output.size())};
  Stop(qw);
  return screen;
}

// Start-up: from the start of the process to the first complete screen.
void MeasureStart(const Options& options) {
  std::vector<double> raw_times;
  std::vector<double> qw_times;
  std::vector<double> qw_title_times;
  std::vector<double> qw_bytes;
  std::vector<double> qw_sound_times;
  for (int i = 0; i < options.starts; ++i) {
    Child raw = Spawn("raw_echo", {options.raw_echo});
    while (raw.output.empty() && !raw.closed) {
      ReadOne(raw, 5);
    }
    if (raw.output.empty()) {
      Fail("raw_echo wrote nothing");
    }
    raw_times.push_back(raw.last_output - raw.started);
    Stop(raw);

    const FirstScreen quiet = StartQuillowick(options, /*sound=*/false);
    qw_title_times.push_back(quiet.title);
    qw_times.push_back(quiet.complete);
    qw_bytes.push_back(quiet.bytes);
    qw_sound_times.push_back(StartQuillowick(options, /*sound=*/true).complete);
  }
  const Summary raw = Summarise(raw_times);
  const Summary qw = Summarise(qw_times);
  Figure("raw.start_ms", raw.median * 1e3,
         "raw_echo: start to first byte, median");
  Figure("qw.start_ms", qw.median * 1e3,
         "quillowick: start to first complete screen, median");
  Figure("qw.start_p95_ms", qw.p95 * 1e3, "  the same, 95th percentile");
  Figure("qw.start_pair_ratio",
         Summarise(PairRatios(qw_times, raw_times)).median,
         "  each start over the floor's start just before, median");
  Figure("qw.start_title_ms", Summarise(qw_title_times).median * 1e3,
         "  start to the title's arrival, median");
  Figure("qw.start_bytes", Summarise(qw_bytes).median,
         "  bytes of the first screen");
  Figure("qw.start_sound_ms", Summarise(qw_sound_times).median * 1e3,
         "  the same with sound on (no --no-sound), median");
}

struct Idle {
  double cpu_percent;
  double run_percent;
  std::size_t bytes;
};

// Leaves every child alone for `seconds` and measures what each does.
std::vector<Idle> MeasureIdle(const std::vector<Child*>& children,
                              double seconds) {
  for (Child* child : children) {
    ReadOne(*child, 0);
  }
  std::vector<double> cpu_before;
  std::vector<double> run_before;
  std::vector<std::size_t> bytes_before;
  for (Child* child : children) {
    cpu_before.push_back(CpuSeconds(child->pid));
    run_before.push_back(RunSeconds(child->pid));
    bytes_before.push_back(child->output.size());
  }
  const double start = Now();
  const double end = start + seconds;
  while (Now() < end) {
    ReadAny(children, end - Now());
  }
  const double elapsed = Now() - start;
  std::vector<Idle> result;
  for (std::size_t i = 0; i < children.size(); ++i) {
    const pid_t pid = children[i]->pid;
    const double run = RunSeconds(pid);
    result.push_back({(CpuSeconds(pid) - cpu_before[i]) / elapsed * 100,
                      run < 0 ? NAN : (run - run_before[i]) / elapsed * 100,
                      children[i]->output.size() - bytes_before[i]});
  }
  return result;
}

void ReportIdle(const std::string& prefix,
                const Idle& idle,
                const char* where) {
  const std::string what = std::string("CPU % of a core, waiting at ") + where;
  Figure(prefix + "_cpu_pct", idle.cpu_percent,
         (what + " (/proc stat)").c_str());
  Figure(prefix + "_run_pct", idle.run_percent,
         "  the same from schedstat (ns resolution)");
  Figure(prefix + "_bytes", static_cast<double>(idle.bytes),
         "  bytes written meanwhile");
}

bool Echoes(const Response& response, char letter) {
  return response.text.find(letter) != std::string::npos ||
         response.text.find(static_cast<char>(letter - 'a' + 'A')) !=
             std::string::npos;
}

// The typing loop, the two programs taking turns key by key so that both
// see the same machine load.
// What each process held at the name field (the floor at its prompt).
void ReportHoldings(const Holding& raw, const Holding& qw, int sound_library) {
  Figure("raw.resident_kb", static_cast<double>(raw.rss),
         "raw_echo: resident memory (RSS) at its prompt, kB");
  Figure("raw.pss_kb", static_cast<double>(raw.pss),
         "  its proportional share (PSS), kB");
  Figure("raw.private_kb", static_cast<double>(raw.private_kb),
         "  its private memory, kB");
  Figure("qw.field_resident_kb", static_cast<double>(qw.rss),
         "quillowick: resident memory (RSS) at the guest name field, kB");
  Figure("qw.field_pss_kb", static_cast<double>(qw.pss),
         "  its proportional share (PSS), kB");
  Figure("qw.field_private_kb", static_cast<double>(qw.private_kb),
         "  its private memory, kB");
  Figure("qw.sound_library", sound_library,
         "  a sound library mapped there with --no-sound (1) or not (0)");
}

void MeasureTyping(const Options& options) {
  TempDir dir;
  Child raw = Spawn("raw_echo", {options.raw_echo});
  Child qw = Spawn("quillowick", QuillowickCommand(options, dir));
  while (raw.output.empty() && !raw.closed) {
    ReadOne(raw, 5);
  }
  WaitForText(qw, kTitle, 0, 10);
  WaitQuiet(qw, options.screen_quiet, 10);

  const std::vector<Idle> at_menu = MeasureIdle({&raw, &qw}, options.idle);

  for (const Step& step : kToNameField) {
    const std::size_t from = qw.output.size();
    Send(qw, step.keys);
    WaitForText(qw, step.shown, from, 10);
    WaitQuiet(qw, options.screen_quiet, 10);
  }

  // At the name field, before any print: what each process holds.
  const Holding raw_holding = HoldingOf(raw.pid);
  const Holding qw_holding = HoldingOf(qw.pid);
  const int drawing_libraries = DrawingLibrariesMapped(qw.pid);
  const int sound_library = SoundLibraryMapped(qw.pid);

  std::vector<double> raw_latency;
  std::vector<double> qw_latency;
  std::vector<double> raw_bytes;
  std::vector<double> qw_bytes;
  std::vector<double> qw_erase_latency;
  std::vector<double> qw_erase_bytes;
  std::size_t raw_stray = 0;
  std::size_t qw_stray = 0;
  int missed = 0;
  int typed = 0;
  while (typed < options.samples) {
    int in_field = 0;
    for (; in_field < kFieldLength && typed < options.samples; ++in_field) {
      const char letter = static_cast<char>('a' + typed % 26);
      const std::string key(1, letter);
      // Each goes first every other key.
      Response r;
      Response q;
      if (typed % 2 == 0) {
        r = Exchange(raw, key, options.answer_quiet, raw_stray);
        q = Exchange(qw, key, options.answer_quiet, qw_stray);
      } else {
        q = Exchange(qw, key, options.answer_quiet, qw_stray);
        r = Exchange(raw, key, options.answer_quiet, raw_stray);
      }
      if (!Echoes(q, letter)) {
        ++missed;
      }
      raw_latency.push_back(r.latency);
      raw_bytes.push_back(static_cast<double>(r.bytes));
      qw_latency.push_back(q.latency);
      qw_bytes.push_back(static_cast<double>(q.bytes));
      ++typed;
    }
    for (; in_field > 0; --in_field) {
      Exchange(raw, kBackspace, options.answer_quiet, raw_stray);
      const Response q =
          Exchange(qw, kBackspace, options.answer_quiet, qw_stray);
      qw_erase_latency.push_back(q.latency);
      qw_erase_bytes.push_back(static_cast<double>(q.bytes));
    }
  }

  const std::vector<Idle> at_field = MeasureIdle({&raw, &qw}, options.idle);
  const long raw_peak = PeakKilobytes(raw.pid);
  const long qw_peak = PeakKilobytes(qw.pid);
  Send(raw, "\x04");
  Stop(raw);
  Stop(qw);

  const Summary rl = Summarise(raw_latency);
  const Summary ql = Summarise(qw_latency);
  const Summary rb = Summarise(raw_bytes);
  const Summary qb = Summarise(qw_bytes);
  Figure("samples", static_cast<double>(typed), "letters typed into each");
  Figure("raw.echo_median_ms", rl.median * 1e3,
         "raw_echo: key to echo, median");
  Figure("raw.echo_p95_ms", rl.p95 * 1e3, "raw_echo: key to echo, 95th pct");
  Figure("qw.echo_median_ms", ql.median * 1e3,
         "quillowick: key to echo in the name field, median");
  Figure("qw.echo_p95_ms", ql.p95 * 1e3,
         "quillowick: key to echo, 95th percentile");
  Figure("qw.echo_max_ms", ql.max * 1e3, "  the slowest echo");
  Figure("qw.echo_ratio", ql.median / rl.median,
         "  median over the floor's median");
  Figure("qw.echo_pair_ratio",
         Summarise(PairRatios(qw_latency, raw_latency)).median,
         "  the two answers to each key, median of their ratios");
  Figure("qw.echo_p95_ratio", ql.p95 / rl.median,
         "  95th percentile over the floor's median");
  Figure("qw.echo_p95_p95_ratio", ql.p95 / rl.p95,
         "  95th percentile over the floor's 95th percentile");
  Figure("raw.bytes_per_key", rb.mean, "raw_echo: bytes per echoed key, mean");
  Figure("qw.bytes_per_key", qb.mean, "quillowick: bytes per echoed key, mean");
  Figure("qw.bytes_per_key_max", qb.max, "  the most for one key");
  Figure("qw.erase_median_ms", Summarise(qw_erase_latency).median * 1e3,
         "quillowick: Backspace to erased, median");
  Figure("qw.erase_bytes", Summarise(qw_erase_bytes).mean,
         "  bytes per Backspace, mean");
  Figure("qw.missed", missed, "letters whose answer did not hold the letter");
  Figure("qw.stray_bytes", static_cast<double>(qw_stray),
         "bytes written between answers");
  ReportIdle("raw.idle", at_menu[0], "its prompt");
  ReportIdle("qw.idle_menu", at_menu[1], "the selection menu");
  ReportIdle("qw.idle_field", at_field[1], "the name field");
  Figure("raw.peak_mb", static_cast<double>(raw_peak) / 1024,
         "raw_echo: peak memory (VmHWM), MB");
  Figure("qw.peak_mb", static_cast<double>(qw_peak) / 1024,
         "quillowick: peak memory (VmHWM), MB");
  ReportHoldings(raw_holding, qw_holding, sound_library);
  Figure("qw.drawing_libraries", drawing_libraries,
         "  PDF drawing libraries mapped there (cairo, fontconfig, X, ...)");
}

// Peak memory as the course is usually run, with sound, and whether a sound
// library is mapped there: the tone player opens the sound device (and
// loads its library) only for the first tone.
void MeasureSoundPeak(const Options& options) {
  TempDir dir;
  Child qw = Spawn("quillowick", QuillowickCommand(options, dir, true));
  WaitForText(qw, kTitle, 0, 10);
  WaitQuiet(qw, options.screen_quiet, 10);
  const double end = Now() + 1;
  while (Now() < end) {
    ReadOne(qw, end - Now());
  }
  Figure("qw.peak_sound_mb", static_cast<double>(PeakKilobytes(qw.pid)) / 1024,
         "  the same with sound on, at the selection menu");
  Figure("qw.sound_library_sound_on", SoundLibraryMapped(qw.pid),
         "  a sound library mapped there before any tone (1) or not (0)");
  Stop(qw);
}

// Lesson 6 of Unit 2, started by name for a guest: the pages to the game,
// each answered once its text and its prompt have come, and the keys that
// answer it.
struct Page {
  std::string_view shown;
  std::string_view keys;
};
constexpr Page kToSquarePrompt[] = {
    {"Game/Test", " "},                 // the title screen
    {"Touch-Typing-Tic-Tac-Toe", " "},  // the introduction
    {"faster", " "},                    // instructions, page 1
    {"asterisk", " "},                  // page 2
    {"MISTAKES", " "},                  // page 3
    {"shouldn't", " "},                 // the objective
};
// How long the deadline is watched: the shortest sentence allows 8.4 s at
// level 1.
constexpr double kDeadlineWatch = 5;

// Takes in output until `text` has come after `from` and the screen is
// quiet, so that a key sent next is not flushed away by the page.
void WaitForPage(Child& child,
                 std::string_view text,
                 std::size_t from,
                 double quiet) {
  WaitForText(child, text, from, 10);
  WaitQuiet(child, quiet, 10);
}

// CPU while a sentence's deadline runs with no key pressed: the first key
// of the sentence starts the deadline, and then nothing is typed. The same
// process waiting at the Unit 2 menu is the idle figure beside it.
void MeasureDeadline(const Options& options) {
  TempDir dir;
  std::vector<std::string> command = QuillowickCommand(options, dir);
  command.push_back("unit2");
  Child qw = Spawn("quillowick", command);
  WaitForPage(qw, "Tic-Tac-Toe", 0, options.screen_quiet);
  const Idle at_menu = MeasureIdle({&qw}, kDeadlineWatch)[0];

  std::size_t from = qw.output.size();
  Send(qw, "6\r");
  for (const Page& page : kToSquarePrompt) {
    WaitForText(qw, page.shown, from, 10);
    WaitForPage(qw, "SPACEBAR", from, options.screen_quiet);
    from = qw.output.size();
    Send(qw, page.keys);
  }
  WaitForPage(qw, "Difficult", from, options.screen_quiet);
  from = qw.output.size();
  Send(qw, "1\r");
  WaitForPage(qw, "Select", from, options.screen_quiet);
  from = qw.output.size();
  Send(qw, "5\r");
  WaitForPage(qw, "\xc2\xbb\xc2\xbb", from, options.screen_quiet);
  // The sentence follows the first "»»" on the screen, after its blank.
  const std::string shown = Visible(std::string_view(qw.output).substr(from));
  std::size_t first = shown.find("\xc2\xbb\xc2\xbb") + 4;
  while (first < shown.size() && shown[first] == ' ') {
    ++first;
  }
  if (first >= shown.size()) {
    Fail("no sentence after the square was chosen");
  }
  // The key's echo is taken in before the watch begins.
  const std::size_t before_key = qw.output.size();
  Send(qw, shown.substr(first, 1));
  while (qw.output.size() == before_key && !qw.closed) {
    ReadOne(qw, 5);
  }
  WaitQuiet(qw, options.answer_quiet, 5);
  const Idle at_deadline = MeasureIdle({&qw}, kDeadlineWatch)[0];
  if (Visible(qw.output).find("Out Of Time") != std::string::npos) {
    Fail("the deadline ran out while it was watched");
  }
  Stop(qw);
  ReportIdle("qw.idle_unit2_menu", at_menu, "the Unit 2 menu");
  ReportIdle("qw.deadline", at_deadline,
             "a game's sentence, its deadline running, no key pressed");
}

// How long the chase is watched: with no key pressed the slow face reaches
// the player, three boxes ahead, after three steps of about 1.05 s.
constexpr double kChaseWatch = 2.5;

// CPU during ESCAPE's chase with no key pressed: the face steps once a
// second, drawn each time, while the program waits for a key or the next
// step. The same process waiting for the space bar that starts the chase is
// the idle figure beside it.
void MeasureEscapeChase(const Options& options) {
  TempDir dir;
  std::vector<std::string> command = QuillowickCommand(options, dir);
  command.push_back("escape");
  Child qw = Spawn("quillowick", command);
  WaitForPage(qw, "instructions", 0, options.screen_quiet);
  std::size_t from = qw.output.size();
  Send(qw, "n");
  WaitForPage(qw, "Lower Case Letters", from, options.screen_quiet);
  Send(qw, "1\r");
  WaitForPage(qw, "slow, medium or fast", from, options.screen_quiet);
  from = qw.output.size();
  Send(qw, "slow\r");
  WaitForPage(qw, "Press SPACEBAR to begin", from, options.screen_quiet);
  const Idle at_start = MeasureIdle({&qw}, kChaseWatch)[0];

  // The chase has begun once the prompt's blanking has come.
  const std::size_t before_key = qw.output.size();
  Send(qw, " ");
  while (qw.output.size() == before_key && !qw.closed) {
    ReadOne(qw, 5);
  }
  WaitQuiet(qw, options.answer_quiet, 5);
  from = qw.output.size();
  const Idle chasing = MeasureIdle({&qw}, kChaseWatch)[0];
  const std::string during = Visible(std::string_view(qw.output).substr(from));
  if (during.find("\xe2\x98\xbb") == std::string::npos) {
    Fail("the face did not move while the chase was watched");
  }
  if (during.find("L O S T") != std::string::npos) {
    Fail("the player was caught while the chase was watched");
  }
  Stop(qw);
  ReportIdle("qw.idle_escape_start", at_start,
             "ESCAPE's space-bar prompt before the chase");
  ReportIdle("qw.chase", chasing,
             "ESCAPE's chase, the face stepping, no key pressed");
}

// Runs a program on an 80x25 pseudo-terminal, its output discarded.
int RunOnly(const std::vector<std::string>& argv) {
  Child child = Spawn(argv[0], argv);
  while (!child.closed) {
    ReadOne(child, 1);
    child.output.clear();
  }
  int status = 0;
  waitpid(child.pid, &status, 0);
  close(child.master);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

void Usage() {
  std::fputs(
      "usage: pty_bench --quillowick PATH --raw-echo PATH [--samples N]\n"
      "                 [--starts N] [--idle SECONDS]\n"
      "       pty_bench --run PROGRAM [ARGS...]\n",
      stderr);
  std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--run" && i + 1 < argc) {
      return RunOnly(std::vector<std::string>(argv + i + 1, argv + argc));
    }
    if (i + 1 >= argc) {
      Usage();
    }
    const std::string value = argv[++i];
    if (arg == "--quillowick") {
      options.quillowick = value;
    } else if (arg == "--raw-echo") {
      options.raw_echo = value;
    } else if (arg == "--samples") {
      options.samples = std::stoi(value);
    } else if (arg == "--starts") {
      options.starts = std::stoi(value);
    } else if (arg == "--idle") {
      options.idle = std::stod(value);
    } else {
      Usage();
    }
  }
  if (options.quillowick.empty() || options.raw_echo.empty()) {
    Usage();
  }
  options.quillowick = fs::absolute(options.quillowick);
  options.raw_echo = fs::absolute(options.raw_echo);
  std::printf("# pty_bench: 80x25, TERM=xterm-256color, LANG=C.UTF-8\n");
  MeasureStart(options);
  MeasureTyping(options);
  MeasureSoundPeak(options);
  MeasureDeadline(options);
  MeasureEscapeChase(options);
  return 0;
}
