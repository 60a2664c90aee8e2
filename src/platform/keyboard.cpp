#include "platform/keyboard.h"

#include <limits>

#include "platform/clock.h"

namespace qw {
namespace {
constexpr double kForever = std::numeric_limits<double>::infinity();
}

void Keyboard::WaitUntil(double deadline) {
  backend_.Wait(deadline, /*wake_on_key=*/true, screen_, keys_);
}

void Keyboard::TakeIn() {
  backend_.Wait(backend_.Now(), /*wake_on_key=*/false, screen_, keys_);
}

int Keyboard::ReadChar() {
  while (keys_.codes.empty()) {
    WaitUntil(kForever);
  }
  const int code = keys_.codes.front();
  keys_.codes.pop_front();
  return code;
}

Key Keyboard::ReadKey() {
  Key key;
  key.code = ReadChar();
  if (key.code == 0) {
    key.scan = ReadChar();
  }
  return key;
}

bool Keyboard::KeyWaiting() {
  if (keys_.codes.empty()) {
    WaitUntil(backend_.Now());
  }
  return !keys_.codes.empty();
}

bool Keyboard::PollKey() {
  if (keys_.codes.empty()) {
    WaitUntil(backend_.Now() + 1.0 / kTicksPerSecond);
  }
  return !keys_.codes.empty();
}

bool Keyboard::WaitForKey(double seconds) {
  const double deadline = backend_.Now() + seconds;
  while (keys_.codes.empty() && backend_.Now() < deadline) {
    WaitUntil(deadline);
  }
  return !keys_.codes.empty();
}

void Keyboard::Flush() {
  // Take in everything typed so far, so that it is discarded too; a long
  // paste may take more than one look.
  std::size_t taken = 0;
  do {
    taken = keys_.codes.size();
    TakeIn();
  } while (keys_.codes.size() != taken);
  keys_.codes.clear();
}

}  // namespace qw
