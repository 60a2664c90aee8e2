// From the selection page through the introduction to the course menu and
// out, as a guest and as an enrolled student, on the real terminal; then the
// status file on disk.
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "tmux_session.h"

namespace qw::e2e {
namespace {

constexpr Colours kBar{0, 7};
const std::string kPrompt = "Press SPACEBAR to continue...";
constexpr int kPromptColumn = 26;

std::string StatusFile(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) {
    bytes += line + "\r\n";
  }
  return bytes;
}

const std::string kRoster = "Ada Lovelace\r\n\r\n\r\n\r\n\r\n";
const std::string kNothingDone =
    StatusFile(std::vector<std::string>(20, " 0 "));
std::string IntroductionDone() {
  std::vector<std::string> lines(20, " 0 ");
  lines[0] = "-1 ";
  return StatusFile(lines);
}

// A text of each step of the introduction that ends at a prompt, after the
// greeting, in order: pages B to G.
const char* const kIntroductionSteps[] = {
    "Pressing the right keys in the right order.",
    "Then you need to practice... practice... practice...",
    "Touch typing skill is measured in two areas",
    "the lack of them.",
    "words-per-minute or better.",
    "Which one matters more depends on the kind of work you are doing.",
    "than to type the whole page over again.",
    "This is meant mainly for going back over material you have already",
    "proper sequence.",
    "Throughout the course you will see Menu pages",
    "how to type at least 25 corrected words-per-minute.",
    "No more than six errors are allowed.",
};

struct Student {
  const char* label;
  const char* student_key;  // on the student page
  const char* name;         // typed by a guest; nullptr for the enrolled
  const char* greeting;
  const char* saved_line;  // under "(Your place in the course"
  const char* farewell;
  std::string status_after;
};

// Names the case in test listings.
void PrintTo(const Student& student, std::ostream* out) {
  *out << student.label;
}

class CourseE2e : public ::testing::TestWithParam<Student> {};

TEST_P(CourseE2e, IntroductionThenCourseMenuThenQuit) {
  const Student& student = GetParam();
  TmuxSession session({{"students", kRoster}, {"STATUS 1", kNothingDone}}, {});

  ASSERT_TRUE(session.ShowsAt(10, 27, " Start the Course ", kBar));
  session.Press("Enter");
  ASSERT_TRUE(session.ShowsAt(8, 28, " Ada Lovelace "));
  session.Type(student.student_key);
  if (student.name != nullptr) {
    ASSERT_TRUE(session.Shows("Please type your name and press ENTER:"));
    session.Type(student.name);
    session.Press("Enter");
  }
  ASSERT_TRUE(session.ShowsAt(
      10, 20, "One Moment Please... Going to Course Introduction"));

  // The seven pages, each prompt answered once it is there.
  ASSERT_TRUE(session.ShowsAt(1, 26, " COURSE INTRODUCTION ", kBar));
  ASSERT_TRUE(session.ShowsAt(5, 1, student.greeting));
  ASSERT_TRUE(session.Answer(25, kPromptColumn, kPrompt, "Space"));
  for (const char* step : kIntroductionSteps) {
    ASSERT_TRUE(session.Shows(step));
    ASSERT_TRUE(session.Answer(25, kPromptColumn, kPrompt, "Space"));
  }

  // The review menu, the bar on " Course Menu ".
  ASSERT_TRUE(session.ShowsAt(1, 32, " R E V I E W ", kBar));
  ASSERT_TRUE(session.ShowsAt(14, 29, " Course Menu ", kBar));
  EXPECT_EQ(session.ReadFile("STATUS 1"), student.status_after);
  session.Press("Enter");
  ASSERT_TRUE(
      session.ShowsAt(10, 20, "One Moment Please... Going to Course Menu"));

  // The course menu: the first two items marked done, the bar on Unit 1.
  ASSERT_TRUE(session.ShowsAt(8, 22, " Unit 1: Home Row Position ", kBar));
  EXPECT_TRUE(session.ShowsAt(4, 18, "☻", Colours{4, 0}));
  EXPECT_TRUE(session.ShowsAt(6, 18, "☻", Colours{4, 0}));
  EXPECT_TRUE(session.ShowsAt(8, 18, " "));
  EXPECT_TRUE(session.ShowsAt(4, 22, " Selection Page ", Colours{11, 0}));
  EXPECT_TRUE(session.ShowsAt(18, 37, "(Your place in the course"));
  EXPECT_TRUE(session.ShowsAt(19, 38, student.saved_line));

  // Esc takes the bar to " Quit Course "; the farewell waits for a key.
  session.Press("Escape");
  ASSERT_TRUE(session.ShowsAt(18, 22, " Quit Course ", kBar));
  session.Press("Enter");
  ASSERT_TRUE(session.ShowsAt(5, 20, student.farewell));
  ASSERT_TRUE(session.Answer(20, 28, "Please press any key....", "Space"));
  EXPECT_TRUE(session.Ended(0));

  EXPECT_EQ(session.ReadFile("STATUS 1"), student.status_after);
  EXPECT_EQ(session.ReadFile("students"), kRoster);
  // Written whole and renamed: nothing is left beside the files.
  EXPECT_EQ(session.Files(),
            (std::vector<std::string>{"STATUS 1", "students"}));
}

INSTANTIATE_TEST_SUITE_P(
    Students,
    CourseE2e,
    ::testing::Values(
        // A guest's reading is never saved, and leaves the enrolled
        // student's record alone.
        Student{
            "Guest", "6", "Ann Lee", "Welcome, Ann Lee.", "will not be saved)",
            "Bye, bye, Ann Lee.  Thanks for being our guest.", kNothingDone},
        // The first reading to its end records element 1 at once.
        Student{"Enrolled", "1", nullptr, "Welcome, Ada Lovelace.",
                "will be saved)",
                "Bye, bye, Ada Lovelace.  Hope to see you back soon.",
                IntroductionDone()}),
    [](const ::testing::TestParamInfo<Student>& info) {
      return std::string(info.param.label);
    });

}  // namespace
}  // namespace qw::e2e
