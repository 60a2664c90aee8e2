// UNIT1's row of the kernel's variant table, by value.
#include <gtest/gtest.h>

#include "support/variant_rows.h"
#include "typing/variants.h"

namespace qw::unit1 {
namespace {

// Pins the Unit 1 variant as one descriptive string, so changing any setting that text spells out
// fails here until the literal is updated too.
TEST(Unit1Variant, MenuPromptAndSaveAreUnit1s) {
  // The adjacent literals join into one string: lines break only at \n, and the padding blanks
  // inside the quoted messages count.
  EXPECT_EQ(testing::DescribeVariant(typing::variant::kUnit1),
            "menu: 11 on 0, Esc to the last item, a rejected key back to the "
            "entry item, flushes first no, digits yes\n"
            "prompt: \"Press SPACEBAR to continue...\" at column 25, sets the "
            "background yes, pause 1, pause, prompt, flush, Esc to the menu, "
            "releases Caps Lock no\n"
            "save: \"  One Moment Please...    \", \"Be sure the diskette is "
            "in Drive A and the door is closed.\"");
}

}  // namespace
}  // namespace qw::unit1
