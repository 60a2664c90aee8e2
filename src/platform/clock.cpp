#include "platform/clock.h"

#include <cmath>
#include <cstdint>

namespace qw {

void Clock::WaitUntil(double deadline) {
  while (backend_.Now() < deadline) {
    keyboard_.Wait(deadline, /*wake_on_key=*/false);
  }
}

void Clock::Pause(double seconds) {
  WaitUntil(backend_.Now() + seconds);
}

int Stopwatch::Seconds() const {
  return static_cast<int>(std::floor(clock_.Now() - start_));
}

void Random::Seed(unsigned seed) {
  // A 32-bit hash's finaliser (each bit of the seed moves about half the
  // bits of the state); the seed taken as it stands would put the first
  // draws after the seconds 0 to 59 on a straight line.
  std::uint32_t mixed = seed + 0x9E3779B9u;
  mixed ^= mixed >> 16;
  mixed *= 0x85EBCA6Bu;
  mixed ^= mixed >> 13;
  mixed *= 0xC2B2AE35u;
  mixed ^= mixed >> 16;
  state_ = mixed & 0xFFFFFFu;
}

float Random::Next() {
  // A 24-bit linear congruential generator: every result is an exact single
  // precision fraction in [0, 1).
  state_ = (state_ * 0x43FD43FDu + 0xC39EC3u) & 0xFFFFFFu;
  return static_cast<float>(state_) / 16777216.0f;
}

namespace {

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar, and
// back: the eras of 400 years that repeat the calendar.
long long DaysFromCivil(long long year, int month, int day) {
  year -= month <= 2 ? 1 : 0;
  const long long era = (year >= 0 ? year : year - 399) / 400;
  const long long year_of_era = year - era * 400;
  const long long day_of_year =
      (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const long long day_of_era =
      year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  return era * 146097 + day_of_era - 719468;
}

void CivilFromDays(long long days, DateTime& date) {
  days += 719468;
  const long long era = (days >= 0 ? days : days - 146096) / 146097;
  const long long day_of_era = days - era * 146097;
  const long long year_of_era = (day_of_era - day_of_era / 1460 +
                                 day_of_era / 36524 - day_of_era / 146096) /
                                365;
  const long long day_of_year =
      day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  const long long shifted_month = (5 * day_of_year + 2) / 153;
  date.day = static_cast<int>(day_of_year - (153 * shifted_month + 2) / 5 + 1);
  date.month = static_cast<int>(shifted_month < 10 ? shifted_month + 3
                                                   : shifted_month - 9);
  date.year =
      static_cast<int>(year_of_era + era * 400 + (date.month <= 2 ? 1 : 0));
}

long long FloorDivide(long long a, long long b) {
  return a / b - ((a % b != 0 && (a < 0) != (b < 0)) ? 1 : 0);
}

}  // namespace

DateTime DateTimeAfter(const DateTime& start, long long seconds) {
  const long long total =
      DaysFromCivil(start.year, start.month, start.day) * 86400 +
      start.hour * 3600LL + start.minute * 60LL + start.second + seconds;
  DateTime moment;
  moment.utc_offset_minutes = start.utc_offset_minutes;
  CivilFromDays(FloorDivide(total, 86400), moment);
  const long long in_day = total - FloorDivide(total, 86400) * 86400;
  moment.hour = static_cast<int>(in_day / 3600);
  moment.minute = static_cast<int>(in_day / 60 % 60);
  moment.second = static_cast<int>(in_day % 60);
  return moment;
}

}  // namespace qw
