#include "platform/numbers.h"

#include <cmath>
#include <cstdio>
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

}  // namespace qw
