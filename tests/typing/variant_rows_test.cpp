// The rows of the kernel's variant table for the course programs that this
// tree has no tests of their own for yet, by value: UNIT2, UNIT3 and UNIT4. A
// program's row belongs with the program's tests once they exist.
#include <gtest/gtest.h>

#include "support/case_names.h"
#include "support/variant_rows.h"
#include "typing/variants.h"

namespace qw::typing {
namespace {

using testing::CaseName;
using testing::PrintTo;

// The test turns the row a case points at into text and compares the whole text at once, so a
// single changed form fails the case and the failure prints both descriptions. No field is checked
// by itself.
struct RowCase {
  const char* name;
  // Points at the row and is dereferenced without a check, so a case has to name an existing row.
  const CourseVariant* row;
  const char* expected;
};

class VariantRow : public ::testing::TestWithParam<RowCase> {};

TEST_P(VariantRow, HoldsTheProgramsForms) {
  EXPECT_EQ(testing::DescribeVariant(*GetParam().row), GetParam().expected);
}

// The rows look alike but differ in details that copying easily loses: Unit2 prompts at column 26
// and flushes before its pause, while the other two prompt at column 25 and flush after the
// prompt. The blanks that close the "One Moment Please..." text count too: five, seven and six, in
// order. Adjacent literals join with nothing between them, so each break keeps its own space.
INSTANTIATE_TEST_SUITE_P(
    Rows,
    VariantRow,
    ::testing::Values(
        RowCase{"Unit2", &variant::kUnit2,
                "menu: 11 on 0, Esc to the last item, a rejected key back to "
                "the entry item, flushes first no, digits yes\n"
                "prompt: \"Press SPACEBAR to continue...\" at column 26, sets "
                "the background no, pause 1, flush, pause, prompt, Esc to the "
                "menu, releases Caps Lock no\n"
                "save: \"  One Moment Please...     \", \"Be sure the "
                "diskette is in Drive A and the door is closed.\""},
        RowCase{"Unit3", &variant::kUnit3,
                "menu: 11 on 0, Esc to the last item, a rejected key back to "
                "the entry item, flushes first no, digits yes\n"
                "prompt: \"Press SPACEBAR to continue...\" at column 25, sets "
                "the background no, pause 1, pause, prompt, flush, Esc to the "
                "menu, releases Caps Lock yes\n"
                "save: \"  One Moment Please...       \", \"Be sure both "
                "diskettes are in the correct drives... and the doors are "
                "closed.\""},
        RowCase{"Unit4", &variant::kUnit4,
                "menu: 11 on 0, Esc to the last item, a rejected key back to "
                "the entry item, flushes first no, digits yes\n"
                "prompt: \"Press SPACEBAR to continue...\" at column 25, sets "
                "the background no, pause 1, pause, prompt, flush, Esc hands "
                "over to SYLLABUS.OVL with \"One Moment Please.... Returning "
                "to Course Menu\" at 10, 20, releases Caps Lock yes\n"
                "save: \"  One Moment Please...      \", \"Be sure the "
                "diskette is in Drive A and the door is closed.\""}),
    CaseName());

}  // namespace
}  // namespace qw::typing
