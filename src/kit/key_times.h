#pragma once

#include <cstdint>
#include <vector>

namespace qw::kit {

// How long each key took to find: for each key typed right, how many times
// its time was taken and the milliseconds they came to. A key's time runs
// from the key accepted before it to its own, wrong tries included. Keys are
// code page 437 codes.
class KeyTimes {
 public:
  struct Entry {
    std::uint8_t code;
    std::int16_t count;
    std::int32_t milliseconds;
    bool operator==(const Entry&) const = default;
  };
  // One more time of `code`; counts and sums stop at their bounds rather
  // than wrap.
  void Add(std::uint8_t code, int milliseconds);
  // Sets the figures of `code` (figures read back), clamped to their bounds.
  void Set(std::uint8_t code, int count, long long milliseconds);
  // Adds every entry of `other` to these.
  void AddAll(const KeyTimes& other);
  // The entry of `code`; a count of 0 where it has none.
  Entry Of(std::uint8_t code) const;
  bool empty() const { return entries_.empty(); }
  // Sorted by code; only keys timed at least once.
  const std::vector<Entry>& entries() const { return entries_; }
  bool operator==(const KeyTimes&) const = default;

  static constexpr int kMostCount = 32767;
  // A time longer than this (a student who stopped to think) counts as
  // this, so one pause does not make a key look hard for good.
  static constexpr int kLongestTime = 5000;
  static constexpr std::int32_t kMostMilliseconds = 2'000'000'000;

 private:
  std::vector<Entry> entries_;
};

}  // namespace qw::kit
