/*
 * Keeps a count and a sum of milliseconds for each key in a list sorted by code. Add and AddAll
 * read the present figures with Of and store the new ones through Set, the one place that changes
 * the list and holds its bounds.
 */
#include "kit/key_times.h"

#include <algorithm>

namespace qw::kit {
namespace {

// The place of `code` in sorted entries, const or not.
template <typename Entries>
auto Find(Entries& entries, std::uint8_t code) {
  // Gives the first entry whose code is not below `code`, or the end; callers must still check
  // that the code matches. The same place is where a new entry goes in.
  return std::lower_bound(entries.begin(), entries.end(), code,
                          [](const KeyTimes::Entry& entry, std::uint8_t key) {
                            return entry.code < key;
                          });
}

}  // namespace

void KeyTimes::Add(std::uint8_t code, int milliseconds) {
  const Entry entry = Of(code);
  Set(code, entry.count + 1,
      static_cast<long long>(entry.milliseconds) +
          std::clamp(milliseconds, 0, kLongestTime));
}

void KeyTimes::Set(std::uint8_t code, int count, long long milliseconds) {
  count = std::clamp(count, 0, kMostCount);
  const auto sum = static_cast<std::int32_t>(
      std::clamp(milliseconds, 0LL, static_cast<long long>(kMostMilliseconds)));
  const auto at = Find(entries_, code);
  if (at != entries_.end() && at->code == code) {
    // A count of 0 removes the entry whatever its sum, so the list holds only timed keys.
    if (count == 0) {
      entries_.erase(at);
    } else {
      *at = {code, static_cast<std::int16_t>(count), sum};
    }
  } else if (count > 0) {
    entries_.insert(at, {code, static_cast<std::int16_t>(count), sum});
  }
}

void KeyTimes::AddAll(const KeyTimes& other) {
  for (const Entry& entry : other.entries_) {
    const Entry mine = Of(entry.code);
    // Two full sums make 4,000,000,000, too much for 32 bits, so they are added in a wider type
    // before Set clamps them.
    Set(entry.code, mine.count + entry.count,
        static_cast<long long>(mine.milliseconds) + entry.milliseconds);
  }
}

KeyTimes::Entry KeyTimes::Of(std::uint8_t code) const {
  const auto at = Find(entries_, code);
  return at != entries_.end() && at->code == code ? *at : Entry{code, 0, 0};
}

}  // namespace qw::kit
