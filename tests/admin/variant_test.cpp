// ADMIN's row of the kernel's variant table, by value.
#include <gtest/gtest.h>

#include "support/variant_rows.h"
#include "typing/variants.h"

namespace qw::admin {
namespace {

// The whole row is compared as one text, so a change to any setting that DescribeVariant prints
// fails here. The adjacent literals join into three lines, for menu, prompt and save, parted by
// the two newlines.
TEST(AdminVariant, MenuPromptAndSaveAreAdmins) {
  EXPECT_EQ(testing::DescribeVariant(typing::variant::kAdmin),
            "menu: 2 on 0, Esc to the last item, a rejected key keeps the "
            "bar, flushes first yes, digits yes\n"
            "prompt: \"Press any key to continue...\" at column 25, sets the "
            "background yes, pause 1.5, pause, prompt, flush, Esc continues, "
            "releases Caps Lock no\n"
            "save: \"  One Moment Please...    \", \"Be sure the diskette is "
            "in Drive A and the door is closed.\"");
}

}  // namespace
}  // namespace qw::admin
