#pragma once

#include <cstddef>
#include <string_view>

#include "platform/headless/headless.h"

namespace qw::testing {

// Error beeps heard so far: the kernel's beep, 300 Hz for 3 ticks directly
// followed by 100 Hz for 2 ticks. Other tones (a fanfare, a tune) do not
// count.
inline int ErrorBeeps(const headless::HeadlessMachine& box) {
  int beeps = 0;
  const auto& tones = box.tones();
  for (std::size_t i = 0; i + 1 < tones.size(); ++i) {
    if (tones[i].hertz == 300 && tones[i].ticks == 3 &&
        tones[i + 1].hertz == 100 && tones[i + 1].ticks == 2) {
      ++beeps;
    }
  }
  return beeps;
}

// Types `keys` one by one, evenly spread from `first` to `last` seconds of
// virtual time.
inline void TypeSpread(headless::HeadlessMachine& box,
                       double first,
                       double last,
                       std::string_view keys) {
  const double step =
      keys.size() > 1 ? (last - first) / static_cast<double>(keys.size() - 1)
                      : 0;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    box.TypeAt(first + step * static_cast<double>(i), keys.substr(i, 1));
  }
}

}  // namespace qw::testing
