#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/machine.h"

namespace qw::headless {

// The program waited for a key and the script has none left: the end of a
// scripted path.
struct ScriptEnded : std::runtime_error {
  ScriptEnded()
      : std::runtime_error(
            "the program waits for a key; the script has none left") {}
};

// The program polled many times without letting time move: a busy loop.
struct BusyWait : std::runtime_error {
  BusyWait()
      : std::runtime_error("the program polls without letting time move") {}
};

// Virtual time that moves only when the program waits, and scripted keys.
// A key without a time is pressed when the program next waits for a key; a
// key with a time arrives then, even during a pause.
class HeadlessBackend : public Backend {
 public:
  double Now() override { return now_; }
  double TimeOfDay() override;
  // The calendar day `calendar_day` at TimeOfDay(), days rolling on past
  // midnight; nothing when calendar_day is unset.
  std::optional<DateTime> LocalDateTime() override;
  void Wait(double deadline,
            bool wake_on_key,
            const Screen& screen,
            KeyBuffer& keys) override;
  void Present(const Screen& screen) override;
  void StartTune(std::span<const TuneNote> notes) override {
    tunes.emplace_back(notes.begin(), notes.end());
  }
  bool Audible() override { return audible; }
  void Bell() override { ++bells; }

  // Keys as code page 437 codes (an extended key is 0 then its scan code).
  // `at`: the virtual time (seconds since the start) at which it arrives.
  void AddKey(std::vector<std::uint8_t> codes, std::optional<double> at);
  // An untimed key held back until the screen shows `codes` (code page 437)
  // from (row, column); the keys scripted after it wait behind it. A program
  // that waits for a key on another page gets none.
  void AddKeyWhenShown(std::vector<std::uint8_t> codes,
                       int row,
                       int column,
                       std::string shown);
  void AddCapsLockPress(std::optional<double> at);
  bool ScriptDone() const { return script_.empty(); }

  // Seconds since midnight at virtual time 0.
  double start_of_day = 10 * 3600.0;
  // The date at virtual time 0, in universal time (offset 0).
  std::optional<DateTime> calendar_day = DateTime{2024, 3, 1};
  bool audible = true;
  int bells = 0;
  // Every tune handed to the sound output, whole, in order.
  std::vector<std::vector<TuneNote>> tunes;
  // The screens Present has shown, as text (each row ended by "\n"); one
  // that has not changed since it was last shown is not recorded again.
  std::vector<std::string> presented_screens;

 private:
  struct ShownText {
    int row;
    int column;
    std::string codes;
  };
  struct ScriptedKey {
    std::vector<std::uint8_t> codes;  // empty: the Caps Lock key
    std::optional<double> at;
    std::optional<ShownText> when;
  };
  void Deliver(const ScriptedKey& key, KeyBuffer& keys);
  static bool Shows(const Screen& screen, const ShownText& text);
  std::optional<double> NextTimedKey() const;

  double now_ = 0;
  std::optional<std::uint64_t> presented_version_;
  // A deque, and the timed keys counted, so that a script of many thousand
  // keys is taken in time proportional to its length.
  std::deque<ScriptedKey> script_;
  int timed_keys_ = 0;
  int idle_waits_ = 0;
};

// The course directory in memory, names matched without regard to case, with
// failures injected on request.
class MemoryDisk : public Disk {
 public:
  enum class Operation { kRead, kCreate, kWrite, kClose, kAppend };

  DiskResult Read(std::string_view name, std::string& bytes) override;
  bool Exists(std::string_view name) override;
  DiskResult Create(std::string_view name) override;
  DiskResult Write(std::string_view bytes) override;
  DiskResult Close() override;
  DiskResult AppendLine(std::string_view name, std::string_view line) override;
  LockResult TryLock() override;
  void Unlock() override;
  LockProblem LastLockProblem() const override { return last_lock_problem_; }
  SharingProblem LastSharingProblem() const override {
    return last_failed_ ? sharing_problem : SharingProblem{};
  }

  // The `nth` call of `operation` from now on fails (once): after a Create,
  // FailAt(kWrite, 3) fails the third line written.
  void FailAt(Operation operation, int nth = 1);
  // Every call of `operation` fails until Heal().
  void FailAlways(Operation operation);
  void Heal();

  void Put(std::string_view name, std::string_view bytes);
  // The bytes of a file, or nothing when there is no such file.
  std::optional<std::string> Get(std::string_view name) const;
  void Remove(std::string_view name);
  // Every file by its stored name.
  const std::map<std::string, std::string>& files() const { return files_; }
  bool writing() const { return writing_; }

  // The directory lock as other terminals use it: while `held_elsewhere`,
  // every try finds it busy, and so do the next `busy_tries` tries; with a
  // `lock_problem` it cannot be had at all, for that reason.
  bool held_elsewhere = false;
  int busy_tries = 0;
  LockProblem lock_problem = LockProblem::kNone;
  // What the injected failures and the lock problem are put down to.
  SharingProblem sharing_problem;
  // Runs each time the lock is taken: another terminal's work done just
  // before, such as a file it replaced.
  std::function<void()> on_lock;
  bool locked() const { return locked_; }
  // Every try, and the tries that found it busy.
  int lock_tries = 0;
  // Each Close that put a file in place, with whether the lock was held.
  std::vector<bool> closes_locked;

 private:
  bool Fails(Operation operation);
  std::map<std::string, std::string>::iterator Find(std::string_view name);

  std::map<std::string, std::string> files_;
  struct Fault {
    Operation operation;
    int remaining;  // calls to go before it fails; 0 = always
  };
  std::vector<Fault> faults_;
  bool writing_ = false;
  bool locked_ = false;
  bool last_failed_ = false;
  LockProblem last_lock_problem_ = LockProblem::kNone;
  std::string new_name_;
  std::string new_bytes_;
};

// A printer that keeps what it is sent.
class CapturedPrinter : public Printer {
 public:
  void NameJob(std::string_view title) override { titles.emplace_back(title); }
  bool Send(std::string_view bytes) override;
  bool EndJob() override;

  std::string bytes;
  int jobs = 0;
  // Every name a job was given, in order.
  std::vector<std::string> titles;
  // Sends fail once this many bytes have been taken (-1: never).
  long fail_after = -1;
};

// A whole headless machine for tests.
class HeadlessMachine {
 public:
  HeadlessMachine() : machine(backend, disk, printer) {}

  HeadlessBackend backend;
  MemoryDisk disk;
  CapturedPrinter printer;
  Machine machine;

  // Types UTF-8 text, one key per character ("\r" Enter, "\x1b" Esc,
  // "\b" Backspace).
  void Type(std::string_view text);
  void TypeAt(double at, std::string_view text);
  // Types `text` in one burst, as a paste: all of it arrives when the
  // program next waits for a key.
  void Paste(std::string_view text);
  // Types `text` once the screen shows `shown` (UTF-8) from (row, column):
  // a step that names the page it answers.
  void TypeWhenShown(int row,
                     int column,
                     std::string_view shown,
                     std::string_view text);
  // An extended key by scan code (72 up, 80 down, 75 left, 77 right, ...).
  void PressExtended(int scan);
  void PressExtendedAt(double at, int scan);
  void PressCapsLock();

  // Row `row` as text, trailing blanks kept (80 columns).
  std::string Row(int row) const { return machine.screen.RowText(row); }
  // Text from (row, column), `length` characters.
  std::string TextAt(int row, int column, int length) const;
  // The attribute at a cell as "fg on bg" (with " blink" when it blinks).
  std::string ColourAt(int row, int column) const;
  // The whole screen, text and colours with blink, for failure messages.
  std::string Dump() const;
  // Whether `text` stands anywhere on the screen.
  bool Shows(std::string_view text) const;

  const std::vector<ToneRecord>& tones() const {
    return machine.speaker.timeline();
  }
};

}  // namespace qw::headless
