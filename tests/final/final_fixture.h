#pragma once

#include <string>
#include <string_view>

#include "final/final.h"
#include "support/case_names.h"
#include "support/program_test.h"

namespace qw::final {

using qw::testing::CaseName;
using qw::testing::PrintTo;
using testing::Outcome;

// The seven lines of the test, each with its Enter: 398 keys count (the
// 391 that are not blanks and the 7 Enters).
extern const std::string kTestKeys;
// The space bar that starts the stopwatch comes at this second.
constexpr double kStart = 100;

// The prompt after a pass, and the after-test menu.
inline const std::string kPassPrompt = "  Press SPACEBAR to continue...";

class FinalTest : public testing::ProgramTest {
 protected:
  FinalTest() { h.SetGuest("Robin Q. Hood"); }

  Outcome Run() { return h.Run(final::Run); }

  // The title page's prompt and the instructions, answered by the space bar.
  void ToTextPage() { h.box.Type("  "); }
  // From the text page: the space bar at kStart, then `keys`, the last of
  // them `seconds` and a half later, so the stopwatch reads `seconds`.
  void TypeTest(std::string_view keys, double seconds) {
    h.box.TypeAt(kStart, " ");
    TypeSpread(kStart + 0.05, kStart + seconds + 0.5, keys);
  }
  // A test passed in 100 seconds, the pass's prompt answered.
  void Pass() {
    ToTextPage();
    TypeTest(kTestKeys, 100);
    TypeWhenShown(25, 25, kPassPrompt, " ");
  }
  // A key for the after-test menu once it stands on row 25.
  void AtAfterTestMenu(std::string_view key) {
    TypeWhenShown(25, 7, " 1 ", key);
  }

  bool Shows(int row, int column, std::string_view text) const {
    return Text(row, column, text) == text;
  }
  std::string ResultRow(int row) const { return h.box.TextAt(row, 28, 40); }
};

}  // namespace qw::final
