#include "typing/key_figures.h"

#include <algorithm>
#include <array>

#include "images/image_service.h"

namespace qw::typing {
namespace {

// Letter frequencies of English text, per cent of the letters.
constexpr float kLetterShares[26] = {
    8.2f,  1.5f,  2.8f, 4.3f,  12.7f, 2.2f,  2.0f, 6.1f,   7.0f,
    0.15f, 0.77f, 4.0f, 2.4f,  6.7f,  7.5f,  1.9f, 0.095f, 6.0f,
    6.3f,  9.1f,  2.8f, 0.98f, 2.4f,  0.15f, 2.0f, 0.074f};

}  // namespace

std::optional<char> KeyboardKeyOf(int code) {
  // A letter's legend is its capital, typed shifted or not.
  const int legend = code >= 'a' && code <= 'z' ? code - 'a' + 'A' : code;
  for (const images::KeyLegend& key : images::KeyboardLegends()) {
    if (key.legend == legend) {
      return static_cast<char>(
          legend >= 'A' && legend <= 'Z' ? legend - 'A' + 'a' : legend);
    }
  }
  return std::nullopt;
}

float EnglishShare(char key) {
  if (key >= 'a' && key <= 'z') {
    return kLetterShares[key - 'a'] / 100.0f;
  }
  return 0.01f;
}

std::vector<KeyFigures> KeyFiguresOf(
    const std::vector<HistoryRecord>& records) {
  std::array<KeyFigures, 128> by_key{};
  std::array<double, 128> milliseconds{};
  std::array<bool, 128> seen{};
  double all_milliseconds = 0;
  long long all_timed = 0;
  for (const HistoryRecord& record : records) {
    for (const auto& [code, count] : record.missed.counts()) {
      if (const std::optional<char> key = KeyboardKeyOf(code)) {
        by_key[static_cast<std::size_t>(*key)].missed += count;
        seen[static_cast<std::size_t>(*key)] = true;
      }
    }
    if (record.found.empty()) {
      // Untimed: how often each key was typed is known only as a share of
      // the keystrokes.
      for (const images::KeyLegend& legend : images::KeyboardLegends()) {
        if (const std::optional<char> key = KeyboardKeyOf(legend.legend)) {
          by_key[static_cast<std::size_t>(*key)].typed +=
              static_cast<float>(record.keystrokes) * EnglishShare(*key);
        }
      }
      continue;
    }
    for (const kit::KeyTimes::Entry& entry : record.found.entries()) {
      if (const std::optional<char> key = KeyboardKeyOf(entry.code)) {
        KeyFigures& figures = by_key[static_cast<std::size_t>(*key)];
        figures.typed += static_cast<float>(entry.count);
        figures.timed += entry.count;
        milliseconds[static_cast<std::size_t>(*key)] += entry.milliseconds;
        all_milliseconds += entry.milliseconds;
        all_timed += entry.count;
        seen[static_cast<std::size_t>(*key)] = true;
      }
    }
  }
  const double mean_of_all =
      all_timed > 0 ? all_milliseconds / static_cast<double>(all_timed) : 0;
  std::vector<KeyFigures> figures;
  for (std::size_t key = 0; key < by_key.size(); ++key) {
    if (!seen[key]) {
      continue;
    }
    KeyFigures f = by_key[key];
    f.key = static_cast<char>(key);
    const float attempts = f.typed + static_cast<float>(f.missed);
    f.miss_rate = attempts > 0 ? static_cast<float>(f.missed) / attempts : 0;
    if (f.timed > 0) {
      const double mean = milliseconds[key] / f.timed;
      f.mean_seconds = static_cast<float>(mean / 1000.0);
      if (f.timed >= kFewestTimes && mean_of_all > 0) {
        f.slowness =
            std::max(0.0f, static_cast<float>(mean / mean_of_all) - 1.0f);
      }
    }
    f.weakness = f.miss_rate + f.slowness / 20.0f;
    figures.push_back(f);
  }
  return figures;
}

bool IsWeak(const KeyFigures& figures) {
  return (figures.missed > 0 && figures.miss_rate >= 0.02f) ||
         figures.slowness >= 0.5f;
}

std::vector<char> WeakestKeys(const std::vector<HistoryRecord>& records,
                              std::size_t most) {
  std::vector<KeyFigures> figures = KeyFiguresOf(records);
  std::erase_if(figures, [](const KeyFigures& f) { return !IsWeak(f); });
  std::stable_sort(figures.begin(), figures.end(),
                   [](const KeyFigures& a, const KeyFigures& b) {
                     return a.weakness > b.weakness;
                   });
  std::vector<char> keys;
  for (const KeyFigures& f : figures) {
    if (keys.size() == most) {
      break;
    }
    keys.push_back(f.key);
  }
  return keys;
}

}  // namespace qw::typing
