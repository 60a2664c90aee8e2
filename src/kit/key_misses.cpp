/*
 * Keeps miss counts in a list sorted by key code, where binary search finds a key and Set() makes
 * every change.
 */
#include "kit/key_misses.h"

#include <algorithm>

namespace qw::kit {
namespace {

constexpr int kMostMisses = 32767;

}  // namespace

void KeyMisses::Add(std::uint8_t code) {
  Set(code, Of(code) + 1);
}

void KeyMisses::Set(std::uint8_t code, int count) {
  // Clamped before the casts below: 32767 + 1 stays 32767, while 32768 would not fit the 16-bit
  // count.
  count = std::clamp(count, 0, kMostMisses);
  const auto at = std::lower_bound(
      counts_.begin(), counts_.end(), code,
      [](const auto& entry, std::uint8_t key) { return entry.first < key; });
  if (at != counts_.end() && at->first == code) {
    // A zero count is removed, so empty() and the comparison see only real misses.
    if (count == 0) {
      counts_.erase(at);
    } else {
      at->second = static_cast<std::int16_t>(count);
    }
  } else if (count > 0) {
    // Inserting at the lower bound keeps the order both searches need.
    counts_.insert(at, {code, static_cast<std::int16_t>(count)});
  }
}

int KeyMisses::Of(std::uint8_t code) const {
  const auto at = std::lower_bound(
      counts_.begin(), counts_.end(), code,
      [](const auto& entry, std::uint8_t key) { return entry.first < key; });
  return at != counts_.end() && at->first == code ? at->second : 0;
}

void KeyMisses::AddAll(const KeyMisses& other) {
  for (const auto& [code, count] : other.counts_) {
    Set(code, Of(code) + count);
  }
}

}  // namespace qw::kit
