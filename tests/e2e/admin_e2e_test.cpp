// The course administration on the real terminal: two students enrolled
// from the selection page, the roster and the records grid, a deletion, and
// the course started as the student who is left; the files on disk after
// each change.
#include <string>
#include <vector>

#include "tmux_session.h"

namespace qw::e2e {
namespace {

constexpr Colours kBar{0, 7};
const std::string kMainPage = "M A I N   S E L E C T I O N   P A G E";
const std::string kAdminTitle = " C O U R S E    A D M I N I S T R A T I O N ";

std::string Lines(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) {
    bytes += line + "\r\n";
  }
  return bytes;
}

const std::string kNewRecord = Lines(std::vector<std::string>(20, " 0 "));

// The ADMIN main menu with its count, ready for a key.
::testing::AssertionResult AdminMenu(const TmuxSession& session, int count) {
  if (auto shown = session.ShowsAt(
          4, 20,
          "Number of Students Enrolled = " + std::to_string(count) + " ");
      !shown) {
    return shown;
  }
  return session.ShowsAt(10, 27, " Enroll New Student ", kBar);
}

// Types one field of the enrolment form and waits for its echo.
::testing::AssertionResult Field(const TmuxSession& session,
                                 int row,
                                 const std::string& typed) {
  session.Type(typed);
  if (auto shown = session.ShowsAt(row, 36, typed); !shown) {
    return shown;
  }
  session.Press("Enter");
  return ::testing::AssertionSuccess();
}

TEST(AdminE2e, EnrolSeeDeleteThenStartAsTheOther) {
  TmuxSession session;

  ASSERT_TRUE(session.ShowsAt(4, 22, kMainPage));
  session.Type("3");
  ASSERT_TRUE(session.ShowsAt(14, 27, " Course Administration ", kBar));
  session.Press("Enter");
  ASSERT_TRUE(session.ShowsAt(
      10, 20, "One Moment Please... Going to Course Administration"));
  ASSERT_TRUE(session.ShowsAt(1, 20, kAdminTitle, kBar));
  ASSERT_TRUE(AdminMenu(session, 0));

  // The first student: no initial; each field's first letter capitalised.
  session.Press("Enter");
  ASSERT_TRUE(session.ShowsAt(12, 24, "First Name: ■■■■■■■■■■■■"));
  ASSERT_TRUE(Field(session, 12, "ada"));
  ASSERT_TRUE(session.ShowsAt(14, 24, "Middle Int: ■"));
  session.Press("Enter");
  ASSERT_TRUE(Field(session, 16, "lovelace"));
  ASSERT_TRUE(session.ShowsAt(10, 1, "Student is enrolled as: Ada Lovelace"));
  ASSERT_TRUE(session.ShowsAt(12, 1, "Is this correct? (Y or N)"));
  session.Type("y");
  ASSERT_TRUE(AdminMenu(session, 1));
  EXPECT_EQ(session.ReadFile("students"),
            Lines({"Ada Lovelace", "", "", "", ""}));
  EXPECT_EQ(session.ReadFile("STATUS 1"), kNewRecord);

  // The second, with an initial and a slip put right with Backspace.
  session.Press("Enter");
  ASSERT_TRUE(session.ShowsAt(12, 24, "First Name: ■■■■■■■■■■■■"));
  ASSERT_TRUE(Field(session, 12, "bob"));
  ASSERT_TRUE(Field(session, 14, "c"));
  session.Type("smitx");
  ASSERT_TRUE(session.ShowsAt(16, 36, "smitx■"));
  session.Press("BSpace");
  ASSERT_TRUE(session.ShowsAt(16, 36, "smit■■"));
  session.Type("h");
  ASSERT_TRUE(session.ShowsAt(16, 36, "smith■"));
  session.Press("Enter");
  ASSERT_TRUE(session.ShowsAt(10, 1, "Student is enrolled as: Bob C. Smith"));
  session.Type("y");
  ASSERT_TRUE(AdminMenu(session, 2));
  EXPECT_EQ(session.ReadFile("students"),
            Lines({"Ada Lovelace", "Bob C. Smith", "", "", ""}));
  EXPECT_EQ(session.ReadFile("STATUS 2"), kNewRecord);

  // The roster lists both.
  session.Type("2");
  session.Press("Enter");
  ASSERT_TRUE(session.Shows("Press [D] to Delete a student"));
  EXPECT_TRUE(session.ShowsAt(9, 25, "Ada Lovelace"));
  EXPECT_TRUE(session.ShowsAt(11, 25, "Bob C. Smith"));
  session.Press("Enter");
  ASSERT_TRUE(AdminMenu(session, 2));

  // The grid: Ada has seen the introduction and Lesson 1 of Unit 1.
  std::vector<std::string> ada(20, " 0 ");
  ada[0] = "-1 ";
  ada[1] = "-1 ";
  const std::string ada_record = Lines(ada);
  session.WriteFile("STATUS 1", ada_record);
  session.Type("3");
  session.Press("Enter");
  ASSERT_TRUE(session.ShowsAt(1, 1, "STUDENT STATUS RECORDS"));
  ASSERT_TRUE(
      session.ShowsAt(25, 3, "Press a Number (1 - 5) to see student's name"));
  const PaneImage grid = session.Capture();
  for (int element = 1; element <= 19; ++element) {
    const std::string ada_mark = element <= 2 ? "*" : " ";
    EXPECT_EQ(grid.At(element + 3, 49).character, ada_mark)
        << "element " << element << "\n"
        << grid.Dump();
    EXPECT_EQ(grid.At(element + 3, 55).character, " ")
        << "element " << element << "\n"
        << grid.Dump();
  }
  session.Type("2");
  ASSERT_TRUE(session.ShowsAt(24, 17, "Student 2 - Bob C. Smith"));
  session.Press("Enter");
  ASSERT_TRUE(AdminMenu(session, 2));

  // Ada is deleted: the roster slot is freed, her record stays on disk.
  session.Type("2");
  session.Press("Enter");
  ASSERT_TRUE(session.Shows("Press [D] to Delete a student"));
  session.Type("d");
  ASSERT_TRUE(session.Shows(
      "Press the NUMBER of the student you wish to delete (1 thru 5)"));
  session.Type("1");
  ASSERT_TRUE(
      session.Shows("You wish to delete all records for Ada Lovelace..."));
  session.Type("y");
  ASSERT_TRUE(session.Leaves(9, 25, "Ada Lovelace"));
  ASSERT_TRUE(session.Shows("Press [D] to Delete a student"));
  EXPECT_TRUE(session.ShowsAt(11, 25, "Bob C. Smith"));
  session.Press("Enter");
  ASSERT_TRUE(AdminMenu(session, 1));
  EXPECT_EQ(session.ReadFile("students"),
            Lines({"", "Bob C. Smith", "", "", ""}));
  EXPECT_EQ(session.ReadFile("STATUS 1"), ada_record);

  // Back on the selection page, the student page offers Bob alone.
  session.Type("4");
  ASSERT_TRUE(session.ShowsAt(16, 27, " Return to Main Selection Page ", kBar));
  session.Press("Enter");
  ASSERT_TRUE(session.ShowsAt(
      10, 15, "One Moment Please... Returning to Selection Page"));
  ASSERT_TRUE(session.ShowsAt(10, 27, " Start the Course ", kBar));
  session.Press("Enter");
  ASSERT_TRUE(session.ShowsAt(10, 28, " Bob C. Smith "));
  EXPECT_TRUE(session.ShowsAt(8, 28, " - free - "));

  // The freed slot cannot be picked; Bob's can, and the course greets him.
  session.Type("1");
  session.Type("2");
  ASSERT_TRUE(session.ShowsAt(
      10, 20, "One Moment Please... Going to Course Introduction"));
  ASSERT_TRUE(session.ShowsAt(5, 1, "Welcome, Bob C. Smith."));
  ASSERT_TRUE(
      session.Answer(25, 26, "Press SPACEBAR to continue...", "Escape"));
  ASSERT_TRUE(session.ShowsAt(4, 22, kMainPage));
  session.Press("Escape");
  ASSERT_TRUE(session.ShowsAt(16, 27, " Quit ", kBar));
  session.Press("Enter");
  EXPECT_TRUE(session.Ended(0));

  EXPECT_EQ(session.ReadFile("STATUS 2"), kNewRecord);
  // Beside the course files, the file the roster's changes were locked on,
  // which stays for every later change.
  EXPECT_EQ(session.Files(), (std::vector<std::string>{
                                 ".quillowick.lock", "HISTORY 1", "HISTORY 2",
                                 "STATUS 1", "STATUS 2", "students"}));
  EXPECT_EQ(session.ReadFile("HISTORY 2"), "");
}

// With two spellings of a status file on the disk, the records view shows
// the one the course reads and saves ("STATUS 1"), not the one it asks for.
TEST(AdminE2e, RecordsViewShowsTheFileTheCourseKeeps) {
  TmuxSession session({{"students", Lines({"Ada Lovelace", "", "", "", ""})},
                       {"STATUS 1", Lines(std::vector<std::string>(20, "-1 "))},
                       {"status 1", kNewRecord}},
                      {"ADMIN"});
  ASSERT_TRUE(AdminMenu(session, 1));
  session.Type("3");
  session.Press("Enter");
  ASSERT_TRUE(
      session.ShowsAt(25, 3, "Press a Number (1 - 5) to see student's name"));
  const PaneImage grid = session.Capture();
  for (int element = 1; element <= 19; ++element) {
    EXPECT_EQ(grid.At(element + 3, 49).character, "*")
        << "element " << element << "\n"
        << grid.Dump();
  }
}

}  // namespace
}  // namespace qw::e2e
