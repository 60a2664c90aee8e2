#include "platform/numbers.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace qw {
namespace {

// The shortest digits of a single precision value, up to 7 significant, as
// the programs print it: no leading zero before the point (".5"), no
// trailing zeros after it.
std::string Digits(float magnitude) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(magnitude));
  std::string digits = buffer;
  if (digits.find('e') != std::string::npos) {
    // Exponent form for very large or small values: mantissa "E" exponent.
    std::string mantissa = digits.substr(0, digits.find('e'));
    const int exponent = std::stoi(digits.substr(digits.find('e') + 1));
    if (mantissa.find('.') != std::string::npos) {
      while (mantissa.back() == '0') {
        mantissa.pop_back();
      }
      if (mantissa.back() == '.') {
        mantissa.pop_back();
      }
    }
    std::snprintf(buffer, sizeof buffer, "E%c%02d", exponent < 0 ? '-' : '+',
                  std::abs(exponent));
    return mantissa + buffer;
  }
  if (digits.rfind("0.", 0) == 0) {
    digits.erase(0, 1);
  }
  return digits;
}

}  // namespace

std::string NumberText(double value) {
  const float single = static_cast<float>(value);
  if (single == 0.0f) {
    return " 0";
  }
  return (single < 0 ? "-" : " ") + Digits(std::fabs(single));
}

std::string StandardNumber(double value) {
  return NumberText(value) + " ";
}

std::string Fixed31(double value) {
  // Halves round away from zero, as the programs' number formatting does.
  const double rounded =
      std::round(static_cast<double>(static_cast<float>(value)) * 10.0) / 10.0;
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%5.1f", rounded);
  std::string text = buffer;
  if (text.size() > 5) {
    return "%" + text;
  }
  return text;
}

// The C library's conversions, in the C locale the programs never leave for
// numbers: the C++ library of the web build has no floating-point to_chars
// or from_chars, and both C libraries round these correctly.
std::string FixedText(double value, int decimals) {
  char buffer[352];
  const int length = std::snprintf(buffer, sizeof buffer, "%.*f",
                                   std::clamp(decimals, 0, 9), value);
  if (length < 0 || static_cast<std::size_t>(length) >= sizeof buffer) {
    return "?";
  }
  return {buffer, static_cast<std::size_t>(length)};
}

namespace {

// Whether `text` is a decimal number: an optional minus sign, digits with at
// most one point, and where `exponent` allows, "E" or "e", a sign and
// digits.
bool IsDecimal(std::string_view text, bool exponent) {
  const auto digits = [&text] {
    std::size_t count = 0;
    while (count < text.size() && text[count] >= '0' && text[count] <= '9') {
      ++count;
    }
    text.remove_prefix(count);
    return count;
  };
  if (text.starts_with('-')) {
    text.remove_prefix(1);
  }
  std::size_t mantissa = digits();
  if (text.starts_with('.')) {
    text.remove_prefix(1);
    mantissa += digits();
  }
  if (mantissa == 0) {
    return false;
  }
  if (exponent && (text.starts_with('E') || text.starts_with('e'))) {
    text.remove_prefix(1);
    if (text.starts_with('-') || text.starts_with('+')) {
      text.remove_prefix(1);
    }
    if (digits() == 0) {
      return false;
    }
  }
  return text.empty();
}

template <typename Number>
std::optional<Number> ParseDecimal(std::string_view text, bool exponent) {
  if (!IsDecimal(text, exponent)) {
    return std::nullopt;
  }
  const std::string copy(text);
  char* end = nullptr;
  errno = 0;
  const Number value =
      sizeof(Number) == sizeof(float)
          ? std::strtof(copy.c_str(), &end)
          : static_cast<Number>(std::strtod(copy.c_str(), &end));
  if (end != copy.c_str() + copy.size() || errno == ERANGE ||
      !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

std::optional<float> ParseFixed(std::string_view text) {
  return ParseDecimal<float>(text, false);
}

std::optional<double> ParseNumber(std::string_view text) {
  return ParseDecimal<double>(text, true);
}

}  // namespace qw
