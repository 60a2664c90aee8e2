// The history on the real terminal: an enrolled student passes Unit 1's
// graded exercise, and `quillowick report 1`, run beside it in a pipe, shows
// the result.
#include <string>
#include <utility>

#include "tmux_session.h"

namespace qw::e2e {
namespace {

constexpr Colours kBar{0, 7};
const std::string kPrompt = "Press SPACEBAR to continue...";

// Twenty status lines: the introduction and Unit 1's Lessons 1 to 3 done.
std::string StatusFile() {
  std::string lines;
  for (int k = 1; k <= 20; ++k) {
    lines += k <= 4 ? "-1 \r\n" : " 0 \r\n";
  }
  return lines;
}

TEST(HistoryE2e, AnEnrolledStudentsGradedExerciseShowsInTheReport) {
  TmuxSession session(
      {{"students", "Ann Lee\r\n\r\n\r\n\r\n\r\n"}, {"STATUS 1", StatusFile()}},
      {});
  ASSERT_TRUE(session.ShowsAt(10, 27, " Start the Course ", kBar));
  session.Press("Enter");
  ASSERT_TRUE(session.ShowsAt(1, 24, " S T A R T   T H E   C O U R S E "));
  session.Type("1");
  ASSERT_TRUE(session.ShowsAt(8, 22, " Unit 1: Home Row Position ", kBar));
  session.Press("Enter");
  ASSERT_TRUE(session.ShowsAt(1, 27, " UNIT 1: Home Row Position ", kBar));
  session.Type("4");
  session.Press("Enter");
  ASSERT_TRUE(
      session.ShowsAt(1, 17, " Lesson 4: Home Row Practice Exercises "));
  ASSERT_TRUE(session.Answer(25, 25, kPrompt, "Space"));
  ASSERT_TRUE(session.Shows("After this lesson, you will take a Unit Test"));
  ASSERT_TRUE(session.Answer(25, 25, kPrompt, "Space"));
  ASSERT_TRUE(session.ShowsAt(1, 1, " Lesson 4: Menu "));
  session.Type("2");
  session.Press("Enter");
  ASSERT_TRUE(session.ShowsAt(1, 1, " Lesson 4: Graded Exercise "));
  ASSERT_TRUE(session.Answer(25, 25, kPrompt, "Space"));
  ASSERT_TRUE(session.Shows("Your goal is to complete the exercise"));
  ASSERT_TRUE(session.Answer(25, 25, kPrompt, "Space"));
  ASSERT_TRUE(session.ShowsAt(10, 32, "SPACEBAR to begin"));
  session.Press("Space");
  // Each character as the box shows it: a typist's pace.
  for (char c : std::string("flksha;gdjksafjdh;gl")) {
    ASSERT_TRUE(session.ShowsAt(6, 40, std::string(1, c)));
    session.Type(std::string(1, c));
  }
  ASSERT_TRUE(session.ShowsAt(1, 30, " R E S U L T S "));
  ASSERT_TRUE(session.ShowsAt(4, 22, "* * *  E X C E L L E N T  * * *"));

  // The result is on the disk while the results stand; the report reads it
  // beside the running program, into a pipe.
  const std::string report = RunCommand(
      std::string("NO_COLOR= LANG=C.UTF-8 COLUMNS=100 '") + QW_BINARY +
      "' --dir '" + session.CourseDirectory() + "' report 1");
  EXPECT_NE(report.find("Slot 1: Ann Lee\n  1 result; the latest on "),
            std::string::npos)
      << report;
  EXPECT_NE(report.find(" Unit 1, Lesson 4, graded exercise "),
            std::string::npos)
      << report;
  EXPECT_NE(report.find("    20    0     -     - yes\n"), std::string::npos)
      << report;
  // Not a terminal: no colour codes, and no full-screen session.
  EXPECT_EQ(report.find('\x1b'), std::string::npos) << report;
  const std::string csv =
      RunCommand(std::string("'") + QW_BINARY + "' --dir '" +
                 session.CourseDirectory() + "' report --csv 'ann lee'");
  EXPECT_NE(csv.find("\r\n1,Ann Lee,"), std::string::npos) << csv;
  EXPECT_NE(csv.find(",\"Unit 1, Lesson 4, graded exercise\",UNIT1,4,,"
                     "graded exercise,"),
            std::string::npos)
      << csv;

  session.Type("q");
  ASSERT_TRUE(session.ShowsAt(1, 27, " UNIT 1: Home Row Position ", kBar));
  EXPECT_EQ(session.ReadFile("STATUS 1").substr(0, 25),
            "-1 \r\n-1 \r\n-1 \r\n-1 \r\n-1 \r\n");
}

TEST(HistoryE2e, TheReportOfAnUnknownStudentIsAnError) {
  TmuxSession session({{"students", "Ann Lee\r\n\r\n\r\n\r\n\r\n"}},
                      {"report", "Bo", "Ray"});
  EXPECT_TRUE(session.Shows("quillowick: no enrolled student is named"));
  EXPECT_TRUE(session.Ended(1));
}

}  // namespace
}  // namespace qw::e2e
