/*
 * Runs a program with no real clock, keyboard, disk or printer. The typing helpers of
 * HeadlessMachine turn text into code page 437 bytes and queue them in one script in the backend;
 * HeadlessBackend::Wait then either hands over keys from that script or moves virtual time on, and
 * throws when neither can happen. MemoryDisk keeps a file being written apart from the stored
 * ones, so Create, Write and Close must come in that order. The screen queries at the end only
 * read what the program has drawn.
 */
#include "platform/headless/headless.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>

#include "platform/cp437.h"

namespace qw::headless {
namespace {
// Waits that neither move time nor bring a key, in a row, before a test is
// failed as a busy loop.
constexpr int kIdleWaitLimit = 100000;
}  // namespace

double HeadlessBackend::TimeOfDay() {
  // The remainder wraps the clock at midnight: 36000 at the start plus 50400 seconds of virtual
  // time is 86400, which gives 0.
  return std::fmod(start_of_day + now_, 86400.0);
}

std::optional<DateTime> HeadlessBackend::LocalDateTime() {
  if (!calendar_day) {
    return std::nullopt;
  }
  DateTime midnight = *calendar_day;
  // The time fields are cleared because start_of_day already carries the time of day. The sum
  // below is not wrapped, so 36000 + 60000 = 96000 seconds lands on the next day at 02:40:00.
  midnight.hour = midnight.minute = midnight.second = 0;
  return DateTimeAfter(midnight,
                       static_cast<long long>(std::floor(start_of_day + now_)));
}

void HeadlessBackend::AddKey(std::vector<std::uint8_t> codes,
                             std::optional<double> at) {
  // This count must match the entries of script_ that have a time: Wait and NextTimedKey skip
  // their scans when it is zero.
  timed_keys_ += at ? 1 : 0;
  script_.push_back({std::move(codes), at, std::nullopt});
}

void HeadlessBackend::AddKeyWhenShown(std::vector<std::uint8_t> codes,
                                      int row,
                                      int column,
                                      std::string shown) {
  script_.push_back({std::move(codes), std::nullopt,
                     ShownText{row, column, std::move(shown)}});
}

bool HeadlessBackend::Shows(const Screen& screen, const ShownText& text) {
  const int length = static_cast<int>(text.codes.size());
  // The whole text must fit in one row: with 80 columns, three characters from column 78 fit and
  // four do not.
  if (text.row < 1 || text.row > kRows || text.column < 1 ||
      text.column + length - 1 > kColumns) {
    return false;
  }
  for (int i = 0; i < length; ++i) {
    if (screen.At(text.row, text.column + i).code !=
        static_cast<std::uint8_t>(text.codes[static_cast<std::size_t>(i)])) {
      return false;
    }
  }
  return true;
}

void HeadlessBackend::AddCapsLockPress(std::optional<double> at) {
  timed_keys_ += at ? 1 : 0;
  script_.push_back({{}, at, std::nullopt});
}

void HeadlessBackend::Deliver(const ScriptedKey& key, KeyBuffer& keys) {
  // An entry without codes is the Caps Lock key; it flips the state and puts nothing in the
  // buffer.
  if (key.codes.empty()) {
    keys.caps_lock = !keys.caps_lock;
    return;
  }
  for (std::uint8_t code : key.codes) {
    // Caps Lock turns the case of letters, as on the PC keyboard.
    if (keys.caps_lock && key.codes.size() == 1 && std::isalpha(code)) {
      // Only entries of a single code are turned. In an extended key the scan code 72 is also the
      // letter H, and changing it to 104 would make it another key.
      code = static_cast<std::uint8_t>(std::isupper(code) ? std::tolower(code)
                                                          : std::toupper(code));
    }
    keys.codes.push_back(code);
  }
}

std::optional<double> HeadlessBackend::NextTimedKey() const {
  std::optional<double> next;
  if (timed_keys_ == 0) {
    return next;
  }
  if (timed_keys_ == 0) {
    return next;
  }
  // The script is in the order it was added, not in order of time, so the earliest key may stand
  // anywhere in it.
  for (const ScriptedKey& key : script_) {
    if (key.at && (!next || *key.at < *next)) {
      next = key.at;
    }
  }
  return next;
}

// Tries due timed keys first, then the next untimed one, and moves time only if neither brought a
// key. A key delivered before that ends the call ahead of the deadline, even without wake_on_key,
// so a caller that needs the full time must call again.
void HeadlessBackend::Wait(double deadline,
                           bool wake_on_key,
                           const Screen& screen,
                           KeyBuffer& keys) {
  const std::size_t before = keys.codes.size();
  const auto deliver_due = [&] {
    // In one pass, and only while timed keys remain: a paste of thousands of
    // keys, or a long untimed script, is taken in linear time.
    if (timed_keys_ == 0) {
      return;
    }
    const auto due = [&](const ScriptedKey& key) {
      return key.at && *key.at <= now_;
    };
    for (const ScriptedKey& key : script_) {
      if (due(key)) {
        Deliver(key, keys);
      }
    }
    // now_ is the same in both passes, so exactly the keys just delivered are removed and counted
    // off.
    timed_keys_ -= static_cast<int>(std::erase_if(script_, due));
  };
  deliver_due();
  // The next untimed key is pressed now; a Caps Lock press before it goes
  // with it.
  while (wake_on_key && keys.codes.size() == before) {
    // Timed keys are stepped over, but the first untimed one is the only candidate: if its text is
    // not on the screen, those behind it stay put too.
    auto untimed = std::find_if(script_.begin(), script_.end(),
                                [](const ScriptedKey& key) { return !key.at; });
    if (untimed == script_.end() ||
        (untimed->when && !Shows(screen, *untimed->when))) {
      break;
    }
    Deliver(*untimed, keys);
    // Erased only after delivery, since Deliver reads the entry in place.
    script_.erase(untimed);
  }
  if (keys.codes.size() != before || (wake_on_key && !keys.codes.empty())) {
    idle_waits_ = 0;
    return;
  }
  double target = deadline;
  if (const auto next = NextTimedKey()) {
    // At time 2 with a deadline of 5 and a key due at 3, time moves to 3 and the key is delivered
    // there.
    target = std::min(target, *next);
  }
  // With no deadline and no timed key, nothing can end this wait. That includes a script whose
  // next key is held back for a text the screen does not show.
  if (std::isinf(target)) {
    throw ScriptEnded();
  }
  if (target > now_) {
    now_ = target;
    idle_waits_ = 0;
    // A deadline that is not ahead of now_ leaves time alone, as a plain poll does; any key or
    // move of time starts the count afresh.
    deliver_due();
  } else if (++idle_waits_ > kIdleWaitLimit) {
    throw BusyWait();
  }
}

void HeadlessBackend::Present(const Screen& screen) {
  // presented_version_ is empty at first, so the first screen is recorded whatever its version.
  if (presented_version_ == screen.version()) {
    return;
  }
  presented_version_ = screen.version();
  std::string text;
  for (int row = 1; row <= kRows; ++row) {
    text += screen.RowText(row) + "\n";
  }
  presented_screens.push_back(std::move(text));
}

// MemoryDisk

std::map<std::string, std::string>::iterator MemoryDisk::Find(
    std::string_view name) {
  // The map is ordered by exact spelling, so a search that ignores case has to walk it.
  return std::find_if(files_.begin(), files_.end(), [&](const auto& file) {
    return SameFileName(file.first, name);
  });
}

bool MemoryDisk::Fails(Operation operation) {
  // Every fault of the operation counts the call, so that FailAt(op, 2) and
  // FailAt(op, 3) fail the second and the third call.
  bool fails = false;
  for (auto it = faults_.begin(); it != faults_.end();) {
    if (it->operation != operation) {
      ++it;
    } else if (it->remaining == 0) {
      // Tested before the countdown below, which would take the 0 of a lasting fault to -1 and
      // never fire.
      fails = true;
      ++it;
    } else if (--it->remaining == 0) {
      fails = true;
      it = faults_.erase(it);
    } else {
      ++it;
    }
  }
  // Overwritten by successes too, so LastSharingProblem speaks only of the latest call checked
  // here or the latest TryLock.
  last_failed_ = fails;
  return fails;
}

void MemoryDisk::FailAt(Operation operation, int nth) {
  // Raised to at least 1, because 0 marks a fault that lasts until Heal.
  faults_.push_back({operation, std::max(nth, 1)});
}

void MemoryDisk::FailAlways(Operation operation) {
  faults_.push_back({operation, 0});
}

void MemoryDisk::Heal() {
  faults_.clear();
}

DiskResult MemoryDisk::Read(std::string_view name, std::string& bytes) {
  if (Fails(Operation::kRead)) {
    return DiskResult::kFailed;
  }
  auto found = Find(name);
  if (found == files_.end()) {
    return DiskResult::kNotFound;
  }
  if (found->second.size() > kLargestFile) {
    return DiskResult::kTooLarge;
  }
  // The caller's string is changed only on success.
  bytes = found->second;
  return DiskResult::kOk;
}

bool MemoryDisk::Exists(std::string_view name) {
  return Find(name) != files_.end();
}

DiskResult MemoryDisk::Create(std::string_view name) {
  // A Create that fails also drops a file in progress, so later Writes fail. A stored file of the
  // same name keeps its bytes until Close.
  writing_ = false;
  if (Fails(Operation::kCreate)) {
    return DiskResult::kFailed;
  }
  writing_ = true;
  new_name_ = std::string(name);
  new_bytes_.clear();
  return DiskResult::kOk;
}

DiskResult MemoryDisk::Write(std::string_view bytes) {
  // With no file being written the fault check is not reached, so such a call does not count
  // towards FailAt.
  if (!writing_ || Fails(Operation::kWrite)) {
    return DiskResult::kFailed;
  }
  new_bytes_ += bytes;
  return DiskResult::kOk;
}

DiskResult MemoryDisk::Close() {
  // A failed Close leaves the stored files as they were and writing_ set, so Close can be tried
  // again.
  if (!writing_ || Fails(Operation::kClose)) {
    return DiskResult::kFailed;
  }
  auto found = Find(new_name_);
  if (found != files_.end()) {
    // Replacing the bytes in place keeps the name as first stored, even if Create spelled it in
    // another case.
    found->second = new_bytes_;
  } else {
    files_.emplace(new_name_, new_bytes_);
  }
  writing_ = false;
  closes_locked.push_back(locked_);
  return DiskResult::kOk;
}

DiskResult MemoryDisk::AppendLine(std::string_view name,
                                  std::string_view line) {
  if (Fails(Operation::kAppend)) {
    return DiskResult::kFailed;
  }
  auto found = Find(name);
  if (found == files_.end()) {
    found = files_.emplace(std::string(name), std::string()).first;
  }
  std::string& bytes = found->second;
  // A last line without its line end is finished first: "A" plus "B\r\n" becomes "A\r\nB\r\n".
  // Those two bytes count towards the size limit below.
  const bool cut_short = !bytes.empty() && bytes.back() != '\n';
  if (bytes.size() + line.size() + (cut_short ? 2 : 0) > kLargestFile) {
    return DiskResult::kTooLarge;
  }
  if (cut_short) {
    bytes += "\r\n";
  }
  bytes += line;
  return DiskResult::kOk;
}

LockResult MemoryDisk::TryLock() {
  ++lock_tries;
  last_lock_problem_ = lock_problem;
  last_failed_ = lock_problem != LockProblem::kNone;
  // The order matters: a lock problem outranks a busy lock, and tries made while held_elsewhere do
  // not use up busy_tries.
  if (lock_problem != LockProblem::kNone) {
    return LockResult::kFailed;
  }
  if (held_elsewhere) {
    return LockResult::kBusy;
  }
  if (busy_tries > 0) {
    --busy_tries;
    return LockResult::kBusy;
  }
  // Runs before locked_ is set, and not when the lock is already held, in which case the try
  // simply succeeds.
  if (!locked_ && on_lock) {
    on_lock();
  }
  locked_ = true;
  return LockResult::kTaken;
}

void MemoryDisk::Unlock() {
  locked_ = false;
}

void MemoryDisk::Put(std::string_view name, std::string_view bytes) {
  auto found = Find(name);
  if (found != files_.end()) {
    found->second = std::string(bytes);
  } else {
    files_.emplace(std::string(name), std::string(bytes));
  }
}

std::optional<std::string> MemoryDisk::Get(std::string_view name) const {
  // Find hands out an iterator that can modify files_, so this const method does its own search.
  for (const auto& [stored, bytes] : files_) {
    if (SameFileName(stored, name)) {
      return bytes;
    }
  }
  return std::nullopt;
}

void MemoryDisk::Remove(std::string_view name) {
  auto found = Find(name);
  if (found != files_.end()) {
    files_.erase(found);
  }
}

// CapturedPrinter

bool CapturedPrinter::Send(std::string_view sent) {
  // A send is taken whole or not at all: with a limit of 10 and 8 bytes kept, 2 more fit, while 3
  // are refused and none of them is stored.
  if (fail_after >= 0 &&
      static_cast<long>(bytes.size() + sent.size()) > fail_after) {
    return false;
  }
  bytes += sent;
  return true;
}

bool CapturedPrinter::EndJob() {
  ++jobs;
  return true;
}

// HeadlessMachine

void HeadlessMachine::Type(std::string_view text) {
  for (char code : ToCp437(text)) {
    backend.AddKey({static_cast<std::uint8_t>(code)}, std::nullopt);
  }
}

void HeadlessMachine::Paste(std::string_view text) {
  const std::string codes = ToCp437(text);
  // One entry holds all the codes, so Deliver puts them in the buffer together.
  backend.AddKey({codes.begin(), codes.end()}, std::nullopt);
}

void HeadlessMachine::TypeAt(double at, std::string_view text) {
  for (char code : ToCp437(text)) {
    backend.AddKey({static_cast<std::uint8_t>(code)}, at);
  }
}

void HeadlessMachine::TypeWhenShown(int row,
                                    int column,
                                    std::string_view shown,
                                    std::string_view text) {
  const std::string codes = ToCp437(text);
  for (std::size_t i = 0; i < codes.size(); ++i) {
    std::vector<std::uint8_t> key{static_cast<std::uint8_t>(codes[i])};
    // Only the first key carries the condition; the others are untimed and cannot overtake it in
    // the script.
    if (i == 0) {
      backend.AddKeyWhenShown(std::move(key), row, column, ToCp437(shown));
    } else {
      backend.AddKey(std::move(key), std::nullopt);
    }
  }
}

void HeadlessMachine::PressExtended(int scan) {
  backend.AddKey({0, static_cast<std::uint8_t>(scan)}, std::nullopt);
}

void HeadlessMachine::PressExtendedAt(double at, int scan) {
  backend.AddKey({0, static_cast<std::uint8_t>(scan)}, at);
}

void HeadlessMachine::PressCapsLock() {
  backend.AddCapsLockPress(std::nullopt);
}

std::string HeadlessMachine::TextAt(int row, int column, int length) const {
  std::string codes;
  // Stops at the right edge, so the result can be shorter than `length`.
  for (int i = 0; i < length && column + i <= kColumns; ++i) {
    codes += static_cast<char>(machine.screen.At(row, column + i).code);
  }
  return FromCp437(codes);
}

std::string HeadlessMachine::ColourAt(int row, int column) const {
  const std::uint8_t attribute = machine.screen.At(row, column).attribute;
  std::string colour = std::to_string(Foreground(attribute)) + " on " +
                       std::to_string(Background(attribute));
  if (Blinks(attribute)) {
    colour += " blink";
  }
  return colour;
}

std::string HeadlessMachine::Dump() const {
  // Text, then one attribute layer: each cell's foreground as a hex digit
  // and its background as a letter, a-h, or A-H when the cell blinks.
  std::ostringstream out;
  out << "screen (cursor " << machine.screen.cursor_row() << ","
      << machine.screen.cursor_column() << ")\n";
  for (int row = 1; row <= kRows; ++row) {
    out << (row < 10 ? " " : "") << row << "|" << Row(row) << "|\n";
  }
  out << "colours (foreground hex, background a-h, A-H blinking):\n";
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (int row = 1; row <= kRows; ++row) {
    std::string layer;
    for (int column = 1; column <= kColumns; ++column) {
      const std::uint8_t attribute = machine.screen.At(row, column).attribute;
      // Two characters for each cell: foreground 15 on background 1 gives "Fb", or "FB" when it
      // blinks.
      layer += kHex[Foreground(attribute)];
      layer += static_cast<char>((Blinks(attribute) ? 'A' : 'a') +
                                 Background(attribute));
    }
    out << (row < 10 ? " " : "") << row << "|" << layer << "|\n";
  }
  return out.str();
}

bool HeadlessMachine::Shows(std::string_view text) const {
  for (int row = 1; row <= kRows; ++row) {
    // Each row is searched on its own, so text that runs on into the next row is not found.
    if (Row(row).find(text) != std::string::npos) {
      return true;
    }
  }
  return false;
}

}  // namespace qw::headless
