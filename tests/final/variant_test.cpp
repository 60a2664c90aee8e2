// FINAL's row of the kernel's variant table, by value.
#include <gtest/gtest.h>

#include "support/variant_rows.h"
#include "typing/variants.h"

namespace qw::final {
namespace {

// DescribeVariant puts the row into words, a line each for menu, prompt and save, so a changed
// setting shows up as a readable difference. The Esc message here has three dots and must agree
// with what the entry and timing tests expect after Esc.
TEST(FinalVariant, PromptAndSaveAreFinals) {
  EXPECT_EQ(testing::DescribeVariant(typing::variant::kFinal),
            "menu: 11 on 0, Esc to the last item, a rejected key back to the "
            "entry item, flushes first no, digits yes\n"
            "prompt: \"  Press SPACEBAR to continue...\" at column 25, sets "
            "the background no, pause 1, pause, prompt, flush, Esc hands over "
            "to SYLLABUS.OVL with \"One Moment Please... Returning to Course "
            "Menu\" at 10, 20, cursor hidden, releases Caps Lock yes\n"
            "save: \"  One Moment Please...   \", \"Be sure the diskette is "
            "in Drive A and the door is closed.\"");
}

}  // namespace
}  // namespace qw::final
