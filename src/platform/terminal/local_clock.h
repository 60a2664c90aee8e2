#pragma once

#include <optional>

#include "platform/backend.h"

namespace qw {

// The system's clocks, for every real backend.
// Seconds on the monotonic clock.
double MonotonicSeconds();
// Seconds since local midnight, with fractions.
double LocalTimeOfDay();
// The local date and time, or nothing where the system cannot tell it.
std::optional<DateTime> LocalDateTime();

}  // namespace qw
