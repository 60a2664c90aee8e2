#include <gtest/gtest.h>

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

}  // namespace
}  // namespace qw

namespace qw {
namespace {

TEST(Trim, TakesTheBlanksFromBothEndsOnly) {
  EXPECT_EQ(Trim("  Ann Lee  "), "Ann Lee");
  EXPECT_EQ(Trim("Ann"), "Ann");
  EXPECT_EQ(Trim("   "), "");
  EXPECT_EQ(Trim(""), "");
  EXPECT_EQ(Trim("\t 12 \t"), "\t 12 \t");
  EXPECT_EQ(Trim("\t 12 \t", " \t"), "12");
  EXPECT_EQ(Trim(" a=b\r", " \t\r"), "a=b");
}

}  // namespace
}  // namespace qw
