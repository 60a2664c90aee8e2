// A shared course directory that cannot be used as it stands, on the real
// terminal: a lock file that can never be locked, in ADMIN's enrolment and
// at RAPIDO's End, a new student's record that can never be written, and a
// TOP10 that is another user's link.
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "tmux_session.h"
#include "typing_steps.h"

namespace qw::e2e {
namespace {

namespace fs = std::filesystem;

constexpr Colours kBar{0, 7};
const std::string kErrorTitle = " * * *  E R R O R * * * ";
const std::string kTryAgain =
    "Then press any key to try again, or [Esc] to leave without saving.";
const std::string kLockFile = ".quillowick.lock";

// From ADMIN's menu, the enrolment of Ada Byron up to the "y" that stores it.
::testing::AssertionResult EnrolAdaByron(TmuxSession& session) {
  if (auto shown = session.ShowsAt(10, 27, " Enroll New Student ", kBar);
      !shown) {
    return shown;
  }
  session.Press("Enter");
  if (auto shown = session.ShowsAt(12, 24, "First Name: ■■■■■■■■■■■■");
      !shown) {
    return shown;
  }
  for (const auto& [row, typed] :
       {std::pair{12, "ada"}, std::pair{14, ""}, std::pair{16, "byron"}}) {
    session.Type(typed);
    if (auto shown = session.ShowsAt(row, 36, typed); !shown) {
      return shown;
    }
    session.Press("Enter");
  }
  return session.Answer(12, 1, "Is this correct? (Y or N)", "y");
}

// The error page headed by `failure` with its way out: another try finds
// it as it was, and Esc goes back to the menu with `enrolled` students.
::testing::AssertionResult TriedAgainThenLeft(TmuxSession& session,
                                              const std::string& failure,
                                              int enrolled) {
  for (const auto& shown : {session.ShowsAt(1, 1, kErrorTitle, kBar),
                            session.ShowsAt(6, 1, failure, Colours{4, 0}),
                            session.ShowsAt(10, 1, kTryAgain)}) {
    if (!shown) {
      return shown;
    }
  }
  session.Type("x");
  if (auto shown = session.ShowsAt(6, 1, failure); !shown) {
    return shown;
  }
  session.Press("Escape");
  if (auto shown = session.ShowsAt(
          4, 20,
          "Number of Students Enrolled = " + std::to_string(enrolled) + " ");
      !shown) {
    return shown;
  }
  return session.ShowsAt(10, 27, " Enroll New Student ", kBar);
}

TEST(DiskE2e, AnEnrolmentWhoseLockCanNeverBeHadSaysWhyAndEscLeaves) {
  const struct {
    const char* what;
    std::function<void(const fs::path&)> make;
    const char* reason;
  } kCases[] = {
      {"a directory", [](const fs::path& path) { fs::create_directory(path); },
       "is a directory."},
      {"a named pipe", [](const fs::path& path) { mkfifo(path.c_str(), 0666); },
       "is a named pipe."},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    TmuxSession session({"admin"});
    const fs::path lock_file = fs::path(session.CourseDirectory()) / kLockFile;
    c.make(lock_file);
    ASSERT_TRUE(EnrolAdaByron(session));

    const std::string failure =
        "The course directory cannot be locked: " + kLockFile + " " + c.reason;
    ASSERT_TRUE(TriedAgainThenLeft(session, failure, 0));
    EXPECT_EQ(session.Files(), std::vector<std::string>{kLockFile});
    EXPECT_EQ(fs::is_directory(lock_file),
              std::string(c.what) == "a directory");
  }
}

// A new student's record that can never be put in place (a directory
// stands in its place, which not even root may write over): the error page
// offers Esc, which leaves the enrolment undone.
TEST(DiskE2e, AnEnrolmentWhoseRecordCanNeverBeWrittenIsLeftWithEsc) {
  const std::string roster = "Ann Lee\r\n\r\n\r\n\r\n\r\n";
  TmuxSession session({{"students", roster}}, {"admin"});
  const fs::path record = fs::path(session.CourseDirectory()) / "STATUS 2";
  fs::create_directory(record);
  ASSERT_TRUE(EnrolAdaByron(session));

  const std::string failure =
      "There was an error in saving the status records.";
  ASSERT_TRUE(TriedAgainThenLeft(session, failure, 1));
  EXPECT_EQ(session.ReadFile("students"), roster);
  EXPECT_TRUE(fs::is_directory(record));
}

TEST(DiskE2e, RapidosEndTellsALockThatCannotBeHadAndRefusesAnotherUsersLink) {
  const passwd* nobody = getpwnam("nobody");
  if (geteuid() != 0 || nobody == nullptr) {
    GTEST_SKIP() << "needs root, to give a link to another user";
  }
  const std::string notes = "The teacher's own notes.\r\n";
  TmuxSession session({{"notes", notes}}, {"rapido"});
  const fs::path course = session.CourseDirectory();
  // Another user's link from TOP10 to a file of the user who plays.
  fs::create_symlink("notes", course / "TOP10");
  ASSERT_EQ(lchown((course / "TOP10").c_str(), nobody->pw_uid, nobody->pw_gid),
            0);
  fs::create_directory(course / kLockFile);

  const std::string menu_prompt = " Press Corresponding Letter or Number ";
  ASSERT_TRUE(session.ShowsAt(25, 20, menu_prompt));
  session.Type("r");
  ASSERT_TRUE(session.ShowsAt(1, 28, " R E G I S T R A T I O N ", kBar));
  session.Type("Ace");
  ASSERT_TRUE(session.ShowsAt(9, 30, "Ace"));
  session.Press("Enter");
  ASSERT_TRUE(session.ShowsAt(25, 20, menu_prompt));
  session.Type("2");
  ASSERT_TRUE(TypeFaultlessTest(session));
  ASSERT_TRUE(session.ShowsAt(20, 25, "* Top 10 list has been adjusted *"));
  ASSERT_TRUE(session.Answer(24, 8, "Press ENTER to repeat this test...", "m"));
  ASSERT_TRUE(session.ShowsAt(25, 20, menu_prompt));
  session.Type("e");

  // The lock file is a directory: said at once, not taken for a busy lock.
  ASSERT_TRUE(session.ShowsAt(1, 1, kErrorTitle, kBar));
  ASSERT_TRUE(session.ShowsAt(6, 1,
                              "The course directory cannot be locked: " +
                                  kLockFile + " is a directory."));
  ASSERT_TRUE(session.ShowsAt(10, 1, kTryAgain));
  // Mended while the page stands, the next try takes the lock and finds
  // TOP10 a link that is not to be followed.
  fs::remove(course / kLockFile);
  session.Type("x");
  ASSERT_TRUE(
      session.ShowsAt(6, 1, "There was an error in reading the TOP 10 list."));
  ASSERT_TRUE(session.ShowsAt(10, 1, kTryAgain));
  // Esc gives the save up: the files stay as they were and the menu page
  // comes back.
  session.Press("Escape");
  ASSERT_TRUE(session.ShowsAt(25, 20, menu_prompt));
  EXPECT_EQ(session.ReadFile("notes"), notes);
  EXPECT_TRUE(fs::is_symlink(course / "TOP10"));
  EXPECT_EQ(fs::read_symlink(course / "TOP10"), "notes");
  // The run's score was kept: with the link gone, End saves it.
  fs::remove(course / "TOP10");
  session.Type("e");
  ASSERT_TRUE(session.ShowsAt(
      23, 15, " Press the number of your choice (or Esc to quit to DOS) ",
      kBar));
  EXPECT_NE(session.ReadFile("TOP10").find("\r\nAce,"), std::string::npos)
      << session.ReadFile("TOP10");
  EXPECT_EQ(session.ReadFile("notes"), notes);
  session.Press("Escape");
  EXPECT_TRUE(session.Ended(0));
}

}  // namespace
}  // namespace qw::e2e
