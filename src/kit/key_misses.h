#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace qw::kit {

// How often each expected key was missed: a wrong key typed where it was
// due counts against the key that was due. Keys are code page 437 codes;
// the line end is Enter (13).
class KeyMisses {
 public:
  // One more miss of `code`; a count stops at 32767 rather than wrap.
  void Add(std::uint8_t code);
  // Sets the count of `code` (a count read back), clamped to 0 to 32767.
  void Set(std::uint8_t code, int count);
  int Of(std::uint8_t code) const;
  // Adds every count of `other` to these.
  void AddAll(const KeyMisses& other);
  bool empty() const { return counts_.empty(); }
  // The keys missed, by code, with their counts.
  const std::vector<std::pair<std::uint8_t, std::int16_t>>& counts() const {
    return counts_;
  }
  bool operator==(const KeyMisses&) const = default;

 private:
  // Sorted by code; only keys missed at least once. Few keys are missed in
  // one result, so a result keeps a short list rather than a table.
  std::vector<std::pair<std::uint8_t, std::int16_t>> counts_;
};

}  // namespace qw::kit
