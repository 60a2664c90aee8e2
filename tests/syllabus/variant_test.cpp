// SYLLABUS's row of the kernel's variant table, by value.
#include <gtest/gtest.h>

#include "support/variant_rows.h"
#include "typing/variants.h"

namespace qw::syllabus {
namespace {

// The whole row is compared as one string, so a new field or another wording in DescribeVariant
// has to be matched here. The blanks inside the quoted prompt and notice count too.
TEST(SyllabusVariant, MenuPromptAndSaveAreTheCourseMenus) {
  EXPECT_EQ(testing::DescribeVariant(typing::variant::kSyllabus),
            "menu: 11 on 0, Esc to the last item, a rejected key back to the "
            "entry item, flushes first no, digits no\n"
            "prompt: \"Press SPACEBAR to continue...\" at column 25, sets the "
            "background no, pause 1, pause, prompt, flush, Esc to the menu, "
            "releases Caps Lock no\n"
            "save: \"  One Moment Please...    \", \"Be sure the diskette is "
            "in Drive A and the door is closed.\"");
}

}  // namespace
}  // namespace qw::syllabus
