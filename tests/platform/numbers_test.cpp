/*
 * Checks how numbers become text and are read back, and how blanks are trimmed. Most tests run a
 * table of inputs through one or two functions; for the parsers an empty optional marks text that
 * must be refused.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/cp437.h"
#include "platform/numbers.h"

namespace qw {
namespace {

TEST(Numbers, StandardFormAndFixedField) {
  struct Case {
    double value;
    const char* standard;
    const char* fixed;
  };
  // The standard form keeps a place for the sign, ends in a blank and drops the zero before the
  // point. The fixed field is five wide; 1234.6 needs six, so it is written whole behind a "%".
  // Ties go away from zero here: 0.25 gives 0.3, where FixedText gives 0.2.
  const Case cases[] = {
      {5, " 5 ", "  5.0"},
      {-1, "-1 ", " -1.0"},
      {0, " 0 ", "  0.0"},
      {26.8, " 26.8 ", " 26.8"},
      {0.5, " .5 ", "  0.5"},
      {134.0 / 5.0, " 26.8 ", " 26.8"},
      {1.0 / 3.0, " .3333333 ", "  0.3"},
      {1234.56, " 1234.56 ", "%1234.6"},
      {-0.25, "-.25 ", " -0.3"},
      {0.25, " .25 ", "  0.3"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StandardNumber(c.value), c.standard) << c.value;
    EXPECT_EQ(Fixed31(c.value), c.fixed) << c.value;
  }
}

// Rates as files keep them: rounded to the nearest, ties to even as the
// value stands in binary, and read back only in that form.
TEST(Numbers, FixedTextAndItsReading) {
  EXPECT_EQ(FixedText(12.45f, 1), "12.4");  // 12.4499998 as a float
  EXPECT_EQ(FixedText(0.25, 1), "0.2");
  EXPECT_EQ(FixedText(-0.26, 1), "-0.3");
  EXPECT_EQ(FixedText(7.5, 0), "8");
  // 39 digits, the point and one decimal: large values are not cut off.
  EXPECT_EQ(FixedText(3.4e38f, 1).size(), 41u);
  struct Case {
    const char* text;
    std::optional<float> value;
  };
  const Case cases[] = {
      {"12.5", 12.5f}, {"-0.3", -0.3f}, {"7", 7.0f}, {".5", 0.5f},
      {"5.", 5.0f},    {"", {}},        {"-", {}},   {".", {}},
      {"+1", {}},      {" 1", {}},      {"1 ", {}},  {"1e3", {}},
      {"0x10", {}},    {"inf", {}},     {"nan", {}}, {"1.2.3", {}},
      {"007", 7.0f},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseFixed(c.text), c.value) << c.text;
  }
  // About 1e40, beyond the largest float of about 3.4e38, so it is refused rather than read as
  // infinity.
  EXPECT_EQ(ParseFixed(std::string(40, '9')), std::nullopt);
  EXPECT_EQ(ParseFixed(FixedText(1234.5678f, 1)), 1234.6f);
}

TEST(Numbers, ReadingTheStandardForm) {
  struct Case {
    const char* text;
    std::optional<double> value;
  };
  // An exponent is allowed here, but it needs digits before and after the E, and the whole text
  // must be used up. 1E+999 is well formed but too large for a double.
  const Case cases[] = {
      {"45.23077", 45.23077},
      {"-2.5", -2.5},
      {".5", 0.5},
      {"1E+30", 1e30},
      {"2.5e-3", 2.5e-3},
      {"7", 7.0},
      {"1E", {}},
      {"E5", {}},
      {"+1", {}},
      {"1E+", {}},
      {"inf", {}},
      {"1E+999", {}},
      {"1 2", {}},
      {"", {}},
      {"0x1p3", {}},
      {"--1", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseNumber(c.text), c.value) << c.text;
  }
}

}  // namespace
}  // namespace qw

namespace qw {
namespace {

TEST(Trim, TakesTheBlanksFromBothEndsOnly) {
  EXPECT_EQ(Trim("  Ann Lee  "), "Ann Lee");
  EXPECT_EQ(Trim("Ann"), "Ann");
  EXPECT_EQ(Trim("   "), "");
  EXPECT_EQ(Trim(""), "");
  // Only spaces count as blanks unless the second argument names others.
  EXPECT_EQ(Trim("\t 12 \t"), "\t 12 \t");
  EXPECT_EQ(Trim("\t 12 \t", " \t"), "12");
  EXPECT_EQ(Trim(" a=b\r", " \t\r"), "a=b");
}

}  // namespace
}  // namespace qw
