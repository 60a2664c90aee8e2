// The days a report covers, and the order of its students.

#include <algorithm>
#include <charconv>

#include "report/fields.h"

namespace qw::report {
namespace {

// The number of `text` when all of it is digits, at most `most`.
std::optional<int> Digits(std::string_view text, int most) {
  // The digit check comes first because std::from_chars alone would accept "-5". A digit string
  // too long for an int passes that check but makes from_chars report an error, so it yields
  // nullopt too.
  int value = 0;
  if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) {
        return c >= '0' && c <= '9';
      })) {
    return std::nullopt;
  }
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() ||
      value > most) {
    return std::nullopt;
  }
  return value;
}

// "2024-03-01" as a valid day.
std::optional<Date> DayOf(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
    return std::nullopt;
  }
  const std::optional<int> year = Digits(text.substr(0, 4), 9999);
  const std::optional<int> month = Digits(text.substr(5, 2), 12);
  const std::optional<int> day = Digits(text.substr(8, 2), 31);
  if (!year || !month || !day) {
    return std::nullopt;
  }
  // The limits 12 and 31 above do not settle whether the month has that day. ok() does:
  // "2023-02-29" passes the digit checks and fails here, "2024-02-29" passes both. Month or day
  // "00" also fails here.
  const Date date{std::chrono::year(*year),
                  std::chrono::month(static_cast<unsigned>(*month)),
                  std::chrono::day(static_cast<unsigned>(*day))};
  if (!date.ok()) {
    return std::nullopt;
  }
  return date;
}

std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  });
  return lower;
}

}  // namespace

// Whatever follows the first ten characters, such as a time of day, is ignored. A shorter stamp is
// passed on whole and fails DayOf's length check, so an empty one gives nullopt.
std::optional<Date> DateOfStamp(std::string_view when) {
  return DayOf(when.substr(0, std::min<std::size_t>(when.size(), 10)));
}

std::string DateText(const Date& date) {
  char text[16];
  // Writes the digits from the right and pads with zeros: 3 in width 2 becomes "03". The year must
  // lie in 0 to 9999, as DayOf guarantees for the dates it reads. No terminator is written, so the
  // string is built with its length.
  const auto part = [&](int value, int width, char* at) {
    for (int i = width - 1; i >= 0; --i, value /= 10) {
      at[i] = static_cast<char>('0' + value % 10);
    }
  };
  part(static_cast<int>(date.year()), 4, text);
  text[4] = '-';
  part(static_cast<int>(static_cast<unsigned>(date.month())), 2, text + 5);
  text[7] = '-';
  part(static_cast<int>(static_cast<unsigned>(date.day())), 2, text + 8);
  return std::string(text, 10);
}

// Returns a day and leaves `error` empty, or returns nullopt and sets `error`. A full date is
// tried first, so it works even when `today` is unknown.
std::optional<Date> ParseSince(std::string_view text,
                               const std::optional<Date>& today,
                               std::string& error) {
  error.clear();
  if (const std::optional<Date> day = DayOf(text)) {
    return day;
  }
  // back() must not be called on an empty text. The '\0' matches neither unit, so empty input ends
  // in the usage message below.
  const char unit = text.empty() ? '\0' : text.back();
  // At most about a hundred years back.
  const std::optional<int> count =
      unit == 'd' || unit == 'w'
          ? Digits(text.substr(0, text.size() - 1), unit == 'd' ? 36500 : 5200)
          : std::nullopt;
  if (!count) {
    error =
        "--since takes a day (YYYY-MM-DD) or days or weeks back (7d, 4w), "
        "not \"" +
        std::string(text) + "\"";
    return std::nullopt;
  }
  if (!today) {
    error = "--since " + std::string(text) +
            " needs today's date, which the system does not tell";
    return std::nullopt;
  }
  // The limit on weeks keeps the product small: 5200 weeks are 36400 days. "4w" gives 28 days.
  const int days = unit == 'w' ? *count * 7 : *count;
  // Subtracting on sys_days carries over months and leap years: one day before 2024-03-01 is
  // 2024-02-29.
  return Date{std::chrono::sys_days(*today) - std::chrono::days(days)};
}

// An explicit `since` wins over the idle limit, and needs no `today`. With neither, there is no
// first day to compare against.
std::optional<Date> FirstActiveDay(const Period& period) {
  if (period.since) {
    return period.since;
  }
  if (!period.today) {
    return std::nullopt;
  }
  return Date{std::chrono::sys_days(*period.today) -
              std::chrono::days(kIdleDays)};
}

// Splits each student's records into those from `since` on, which stay, and the rest, which are
// appended to `earlier`. Both keep their order. A record without a readable day counts as earlier,
// since it cannot be shown to lie in the period.
void LimitResults(std::vector<StudentHistory>& students, const Date& since) {
  for (StudentHistory& student : students) {
    std::vector<typing::HistoryRecord> shown;
    for (typing::HistoryRecord& record : student.reading.records) {
      const std::optional<Date> day = DateOfStamp(record.when);
      (day && *day >= since ? shown : student.earlier)
          .push_back(std::move(record));
    }
    student.reading.records = std::move(shown);
  }
}

std::optional<Order> ParseOrder(std::string_view text) {
  if (text == "name") {
    return Order::kName;
  }
  if (text == "last") {
    return Order::kLast;
  }
  if (text == "speed") {
    return Order::kSpeed;
  }
  return std::nullopt;
}

void SortStudents(std::vector<StudentHistory>& students, Order order) {
  // Each student's key once, then a stable sort: ties keep the roster's
  // order.
  struct Keyed {
    std::string text;
    float number = 0;
    StudentHistory student;
  };
  if (order == Order::kRoster) {
    return;
  }
  std::vector<Keyed> keyed;
  for (StudentHistory& student : students) {
    // The summary and the name must be read before `student` is moved into its entry below.
    const Summary summary = Summarise(student);
    Keyed entry;
    switch (order) {
      case Order::kRoster:
        break;
      case Order::kName:
        entry.text = Lower(student.name);
        break;
      case Order::kLast: {
        // Days sort as their text; none sorts first.
        const std::optional<Date> day = DateOfStamp(summary.last_active);
        entry.text = day ? DateText(*day) : "";
        break;
      }
      case Order::kSpeed:
        // Slower students come first, and those without a speed before them all, as -1e9 lies
        // below any real speed.
        entry.number = summary.latest_speed.value_or(-1e9f);
        break;
    }
    entry.student = std::move(student);
    keyed.push_back(std::move(entry));
  }
  // One order fills just one of the two keys; the other is equal in all entries and decides
  // nothing.
  std::stable_sort(
      keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        return a.text != b.text ? a.text < b.text : a.number < b.number;
      });
  for (std::size_t i = 0; i < keyed.size(); ++i) {
    students[i] = std::move(keyed[i].student);
  }
}

}  // namespace qw::report
