// INTRO's row of the kernel's variant table, by value.
#include <gtest/gtest.h>

#include "support/variant_rows.h"
#include "typing/variants.h"

namespace qw::intro {
namespace {

// The whole row is compared as one text, so a change to any setting that DescribeVariant puts into
// words fails here.
TEST(IntroVariant, MenuPromptAndSaveAreIntros) {
  // The hand-over notice and its place, row 10, column 20, are the ones the introduction's Esc
  // test finds on screen.
  EXPECT_EQ(testing::DescribeVariant(typing::variant::kIntro),
            "menu: 6 on 0, Esc rejected, a rejected key back to the entry "
            "item, flushes first no, digits yes\n"
            "prompt: \"Press SPACEBAR to continue...\" at column 26, sets the "
            "background yes, pause 1, pause, prompt, flush, Esc hands over to "
            "select.exe with \"One Moment Please... Returning to Selection "
            "Page\" at 10, 20, releases Caps Lock no\n"
            "save: \"   One Moment Please...          \", \"Be sure the "
            "diskette is in Drive A and the door is closed.\"");
}

}  // namespace
}  // namespace qw::intro
