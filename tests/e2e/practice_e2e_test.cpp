// The practice on the real terminal: an enrolled student whose history
// misses Q, Z and X most gets a first line full of them, types it without a
// miss, and the history and the report show the result; --keys naming a key
// the course's keyboard does not have is refused before the screen starts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tmux_session.h"
#include "typing_steps.h"

namespace qw::e2e {
namespace {

constexpr Colours kMarked{0, 7};
constexpr int kModelRow = 19;

std::string Trimmed(std::string text) {
  text.erase(0, text.find_first_not_of(' '));
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string Status() {
  std::string lines;
  for (int k = 1; k <= 20; ++k) {
    lines += " 0 \r\n";
  }
  return lines;
}

TEST(PracticeE2e, TheWeakKeysOfTheHistoryAreDrilledAndTheLineKept) {
  std::string history;
  for (int i = 0; i < 3; ++i) {
    history += HistoryLine(
        "program=UNIT4 exercise=exercise%201 keys=200 errors=8 "
        "missed=71:4,78:2,7a:2");
  }
  TmuxSession session({{"students", "Ann Lee\r\n\r\n\r\n\r\n\r\n"},
                       {"STATUS 1", Status()},
                       {"HISTORY 1", history}},
                      {"practice", "ann lee"});
  ASSERT_TRUE(session.ShowsAt(16, 17, "Ann Lee"));
  ASSERT_TRUE(session.ShowsAt(17, 13, "Q left LITTLE"));
  EXPECT_TRUE(session.ShowsAt(17, 35, "Z left LITTLE"));
  EXPECT_TRUE(session.ShowsAt(17, 57, "X left RING"));
  // Q, Z and X marked on the keyboard picture.
  EXPECT_TRUE(session.ShowsAt(7, 12, " Q ", kMarked));
  EXPECT_TRUE(session.ShowsAt(13, 14, " Z ", kMarked));
  EXPECT_TRUE(session.ShowsAt(13, 19, " X ", kMarked));

  const std::string line = Trimmed(session.Capture().Text(kModelRow, 1, 80));
  ASSERT_GE(line.size(), 40u) << session.Capture().Dump();
  int letters = 0;
  int focus = 0;
  for (char c : line) {
    letters += c != ' ' ? 1 : 0;
    focus += c == 'q' || c == 'z' || c == 'x' ? 1 : 0;
  }
  EXPECT_GE(10 * focus, letters) << line;

  // A few keys at a time, each part waited for under the model; the last
  // key ends the line.
  const int column = 40 - static_cast<int>(line.size()) / 2;
  constexpr std::size_t kPart = 8;
  for (std::size_t typed = 0; typed + 1 < line.size(); typed += kPart) {
    const std::size_t part = std::min(kPart, line.size() - 1 - typed);
    session.Type(line.substr(typed, part));
    ASSERT_TRUE(
        session.ShowsAt(kModelRow + 1, column, line.substr(0, typed + part)));
  }
  session.Type(line.substr(line.size() - 1));
  ASSERT_TRUE(session.ShowsAt(22, 1, "Line 1:"));
  EXPECT_NE(
      session.Capture().Text(22, 1, 80).find("100.0 % right   missed: none"),
      std::string::npos)
      << session.Capture().Dump();
  EXPECT_FALSE(session.HasRung());

  // The line is on the disk at once, with the times to find its keys.
  const std::string kept = session.ReadFile("HISTORY 1");
  ASSERT_TRUE(kept.starts_with(history)) << kept;
  const std::string added = kept.substr(history.size());
  EXPECT_NE(added.find(" program=PRACTICE exercise=Q%20Z%20X "),
            std::string::npos)
      << added;
  EXPECT_NE(added.find(" keys=" + std::to_string(line.size()) + " errors=0 "),
            std::string::npos)
      << added;
  EXPECT_NE(added.find(" find="), std::string::npos) << added;
  const std::string report = RunCommand(
      "NO_COLOR= LANG=C.UTF-8 COLUMNS=100 '" + std::string(QW_BINARY) +
      "' --dir '" + session.CourseDirectory() + "' report 1");
  EXPECT_NE(report.find(" Practice: Q Z X "), std::string::npos) << report;
  EXPECT_NE(report.find("  Practise the weak keys "), std::string::npos)
      << report;

  session.Press("Escape");
  ASSERT_TRUE(session.ShowsAt(1, 32, " PRACTICE SUMMARY "));
  EXPECT_TRUE(session.ShowsAt(4, 1, "Lines typed:    1"));
  EXPECT_TRUE(session.ShowsAt(5, 1, "Keys practised: Q Z X"));
  ASSERT_TRUE(session.ShowsAt(23, 1, "Press any key to end the practice..."));
  session.Press("Space");
  EXPECT_TRUE(session.Ended(0));
}

TEST(PracticeE2e, KeysTheCourseKeyboardLacksAreAnErrorBeforeTheScreen) {
  const std::string output =
      RunCommand("'" + std::string(QW_BINARY) +
                 "' --dir /nonexistent/qw practice --keys 'q!' 2>&1; "
                 "echo status=$?");
  EXPECT_EQ(output,
            "quillowick: \"!\" is no key of the course's keyboard: practise "
            "letters, digits, ; ' , and .\n"
            "Try 'quillowick --help' for more information.\n"
            "status=2\n");
}

}  // namespace
}  // namespace qw::e2e
