#include "platform/keyboard.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "platform/clock.h"

namespace qw {
namespace {
constexpr double kForever = std::numeric_limits<double>::infinity();
// What the keyboard sounds for a key that found the buffer full: short and
// high, unlike any beep of the programs.
constexpr TuneNote kFullBufferBeep[] = {{1000, 1.0 / 12}};
}  // namespace

void Keyboard::Wait(double deadline, bool wake_on_key) {
  // Where the keys the buffer can hold end, and how many there are. The
  // scan code of a half-read key no longer takes a place: as on the PC, the
  // key left the buffer when it was read.
  const auto keys_end = [&](int limit) {
    const std::deque<std::uint8_t>& codes = keys_.codes;
    std::size_t end = half_read_ && !codes.empty() ? 1 : 0;
    int count = 0;
    while (end < codes.size() && count < limit) {
      end += codes[end] == 0 && end + 1 < codes.size() ? 2 : 1;
      ++count;
    }
    return std::pair{end, count};
  };
  // Keys already held stay, though a read with more room took them in.
  const int held = keys_end(std::numeric_limits<int>::max()).second;
  backend_.Wait(deadline, wake_on_key, screen_, keys_);
  // The keys arrived in order after those held, so refusing what lies past
  // the limit refuses each key that came to a full buffer.
  const std::size_t end = keys_end(std::max(room_, held)).first;
  if (end < keys_.codes.size()) {
    keys_.codes.erase(keys_.codes.begin() + static_cast<std::ptrdiff_t>(end),
                      keys_.codes.end());
    if (backend_.Audible()) {
      backend_.StartTune(kFullBufferBeep);
    } else {
      backend_.Bell();
    }
  }
}

int Keyboard::ReadChar() {
  while (keys_.codes.empty()) {
    Wait(kForever, /*wake_on_key=*/true);
  }
  const int code = keys_.codes.front();
  keys_.codes.pop_front();
  half_read_ = !half_read_ && code == 0;
  return code;
}

Key Keyboard::ReadKey(int room) {
  // Back to the buffer's own size however the wait ends (a hand-over, a
  // closed window).
  struct Room {
    int& room;
    ~Room() { room = kTypeAhead; }
  } restore{room_};
  room_ = std::max(room, kTypeAhead);
  Key key;
  key.code = ReadChar();
  if (key.code == 0) {
    key.scan = ReadChar();
  }
  return key;
}

bool Keyboard::KeyWaiting() {
  if (keys_.codes.empty()) {
    Wait(backend_.Now(), /*wake_on_key=*/true);
  }
  return !keys_.codes.empty();
}

bool Keyboard::PollKey() {
  if (keys_.codes.empty()) {
    Wait(backend_.Now() + 1.0 / kTicksPerSecond, /*wake_on_key=*/true);
  }
  return !keys_.codes.empty();
}

bool Keyboard::WaitForKey(double seconds) {
  const double deadline = backend_.Now() + seconds;
  while (keys_.codes.empty() && backend_.Now() < deadline) {
    Wait(deadline, /*wake_on_key=*/true);
  }
  return !keys_.codes.empty();
}

void Keyboard::Flush() {
  // Everything typed so far is taken in and discarded, however long a paste:
  // the backend is asked again until it brings nothing more. None of it is
  // refused, so the bell stays quiet.
  do {
    keys_.codes.clear();
    backend_.Wait(backend_.Now(), /*wake_on_key=*/false, screen_, keys_);
  } while (!keys_.codes.empty());
  half_read_ = false;
}

}  // namespace qw
