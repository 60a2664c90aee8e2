/*
 * Reads the POSIX clocks afresh on each call and keeps no state between calls.
 */
#include "platform/terminal/local_clock.h"

#include <time.h>

#include <algorithm>

namespace qw {

double MonotonicSeconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) +
         static_cast<double>(now.tv_nsec) * 1e-9;
}

double LocalTimeOfDay() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  // The fraction comes from the same reading as the seconds, so the two agree: 01:02:03.5 gives
  // 3723.5.
  return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec +
         static_cast<double>(now.tv_nsec) * 1e-9;
}

std::optional<DateTime> LocalDateTime() {
  const time_t now = ::time(nullptr);
  tm local{};
  if (now == static_cast<time_t>(-1) || localtime_r(&now, &local) == nullptr) {
    return std::nullopt;
  }
  // tm counts years from 1900 and months from 0; a leap second, 60, is held to 59. tm_gmtoff is
  // seconds east of UTC, so 3600 gives 60.
  return DateTime{.year = local.tm_year + 1900,
                  .month = local.tm_mon + 1,
                  .day = local.tm_mday,
                  .hour = local.tm_hour,
                  .minute = local.tm_min,
                  .second = std::min(local.tm_sec, 59),
                  .utc_offset_minutes = static_cast<int>(local.tm_gmtoff / 60)};
}

}  // namespace qw
