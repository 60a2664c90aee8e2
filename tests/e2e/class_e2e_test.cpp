// A class on the real terminal: a teacher and two students, accounts of one
// group made for the test, share a directory made as a school makes it. The
// teacher enrols the students; each, at the same time, passes a lesson and a
// timed test; every file there stays the class's, and the teacher's report,
// from QUILLOWICK_DIR, shows both. Beside it, a private directory stays its
// owner's.
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <initializer_list>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "tmux_session.h"
#include "typing_steps.h"

namespace qw::e2e {
namespace {

namespace fs = std::filesystem;

using Step = std::function<::testing::AssertionResult()>;

// Runs `steps` in turn up to the first that fails.
::testing::AssertionResult Steps(std::initializer_list<Step> steps) {
  for (const Step& step : steps) {
    if (auto done = step(); !done) {
      return done;
    }
  }
  return ::testing::AssertionSuccess();
}

constexpr Colours kBar{0, 7};
const std::string kPrompt = "Press SPACEBAR to continue...";
const std::string kMenuPrompt = " Press Corresponding Letter or Number ";
const std::string kGamePrompt =
    " Press the number of your choice (or Esc to quit to DOS) ";

// The accounts of one class, made for the test and removed after it: its
// group, the teacher and the students, each with a group of their own as
// Debian makes one, and members of the class's; and `outsiders`, who are
// not.
class ClassAccounts {
 public:
  ClassAccounts(const std::vector<std::string>& roles,
                const std::vector<std::string>& outsiders) {
    const std::string tag = std::to_string(getpid());
    group = "qwc" + tag;
    made_ = RunCommand("groupadd " + group + " && echo made") == "made\n";
    for (const auto& [members, in_group] :
         {std::pair{roles, true}, std::pair{outsiders, false}}) {
      for (const std::string& role : members) {
        const std::string name = "qw" + role + tag;
        made_ = made_ && RunCommand("useradd -M -U -s /usr/sbin/nologin " +
                                    (in_group ? "-G " + group + " " : "") +
                                    name + " && echo made") == "made\n";
        names.push_back(name);
      }
    }
  }
  ~ClassAccounts() {
    for (const std::string& name : names) {
      RunCommand("userdel " + name + " 2>/dev/null");
    }
    RunCommand("groupdel " + group + " 2>/dev/null");
  }
  ClassAccounts(const ClassAccounts&) = delete;
  ClassAccounts& operator=(const ClassAccounts&) = delete;

  bool made() const { return made_; }
  // What runs a command as `name`, with its groups.
  static std::string As(const std::string& name) {
    return "setpriv --reuid=" + name + " --regid=" + name + " --init-groups --";
  }

  std::string group;
  std::vector<std::string> names;

 private:
  bool made_ = false;
};

std::string Lines(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) {
    bytes += line + "\r\n";
  }
  return bytes;
}

// The teacher's ADMIN: `first` `last` enrolled from the menu showing
// `enrolled` students.
::testing::AssertionResult Enrol(const TmuxSession& session,
                                 const std::string& first,
                                 const std::string& last,
                                 int enrolled) {
  const auto menu = [&session](int count) {
    return session.ShowsAt(
        4, 20, "Number of Students Enrolled = " + std::to_string(count) + " ");
  };
  const auto field = [&session](int row, const std::string& typed) {
    session.Type(typed);
    auto shown = session.ShowsAt(row, 36, typed);
    session.Press("Enter");
    return shown;
  };
  return Steps({
      [&] { return menu(enrolled); },
      [&] { return session.ShowsAt(10, 27, " Enroll New Student ", kBar); },
      [&] {
        session.Press("Enter");
        return session.ShowsAt(12, 24, "First Name: ■■■■■■■■■■■■");
      },
      [&] { return field(12, first); },
      [&] { return session.ShowsAt(14, 24, "Middle Int: ■"); },
      [&] {
        session.Press("Enter");
        return field(16, last);
      },
      [&] { return session.Answer(12, 1, "Is this correct? (Y or N)", "y"); },
      [&] { return menu(enrolled + 1); },
  });
}

// A student of the class at the slot's key: Unit 1's graded exercise of
// Lesson 4 passed, then, in a session of its own, a RAPIDO test under
// `player` and End, which saves the top-ten lists.
::testing::AssertionResult LessonAndTest(const std::string& account,
                                         const std::string& directory,
                                         const std::string& slot_key,
                                         const std::string& player) {
  const std::string as = ClassAccounts::As(account);
  ::testing::AssertionResult lesson = [&] {
    TmuxSession session(as, directory, {});
    return Steps({
        [&] { return session.ShowsAt(10, 27, " Start the Course ", kBar); },
        [&] {
          session.Press("Enter");
          return session.ShowsAt(1, 24, " S T A R T   T H E   C O U R S E ");
        },
        [&] {
          session.Type(slot_key);
          return session.ShowsAt(8, 22, " Unit 1: Home Row Position ", kBar);
        },
        [&] {
          session.Press("Enter");
          return session.ShowsAt(1, 27, " UNIT 1: Home Row Position ", kBar);
        },
        [&] {
          session.Type("4");
          session.Press("Enter");
          return session.Answer(25, 25, kPrompt, "Space");
        },
        [&] { return session.Answer(25, 25, kPrompt, "Space"); },
        [&] { return session.ShowsAt(1, 1, " Lesson 4: Menu "); },
        [&] {
          session.Type("2");
          session.Press("Enter");
          return session.Answer(25, 25, kPrompt, "Space");
        },
        [&] { return session.Answer(25, 25, kPrompt, "Space"); },
        [&] {
          auto begin = session.ShowsAt(10, 32, "SPACEBAR to begin");
          session.Press("Space");
          return begin;
        },
        [&] {
          for (char c : std::string("flksha;gdjksafjdh;gl")) {
            if (auto shown = session.ShowsAt(6, 40, std::string(1, c));
                !shown) {
              return shown;
            }
            session.Type(std::string(1, c));
          }
          return session.ShowsAt(4, 22, "* * *  E X C E L L E N T  * * *");
        },
        // Back at the unit's menu, the lesson's status is saved.
        [&] {
          session.Type("q");
          return session.ShowsAt(1, 27, " UNIT 1: Home Row Position ", kBar);
        },
    });
  }();
  if (!lesson) {
    return lesson << " (the lesson of " << account << ")";
  }
  TmuxSession session(as, directory, {"rapido"});
  return Steps({
             [&] { return session.ShowsAt(25, 20, kMenuPrompt); },
             [&] {
               session.Type("r");
               return session.ShowsAt(1, 28, " R E G I S T R A T I O N ", kBar);
             },
             [&] {
               session.Type(player);
               auto shown = session.ShowsAt(9, 30, player);
               session.Press("Enter");
               return shown;
             },
             [&] {
               auto shown = session.ShowsAt(25, 20, kMenuPrompt);
               session.Type("2");
               return shown;
             },
             [&] { return TypeFaultlessTest(session); },
             [&] {
               return session.ShowsAt(20, 25,
                                      "* Top 10 list has been adjusted *");
             },
             [&] {
               return session.Answer(24, 8,
                                     "Press ENTER to repeat this test...", "m");
             },
             [&] {
               auto shown = session.ShowsAt(25, 20, kMenuPrompt);
               session.Type("e");
               return shown;
             },
             [&] { return session.ShowsAt(23, 15, kGamePrompt, kBar); },
             [&] {
               session.Press("Escape");
               return session.Ended(0);
             },
         })
         << " (the test of " << account << ")";
}

// A directory removed with all in it when the test ends, however it ends.
struct RemovedAfter {
  fs::path path;
  ~RemovedAfter() {
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
};

struct FileMade {
  mode_t mode;
  std::string owner;
  std::string group;
};

FileMade MadeOf(const fs::path& path) {
  struct stat status {};
  if (lstat(path.c_str(), &status) != 0) {
    return {0, "", ""};
  }
  const passwd* owner = getpwuid(status.st_uid);
  const group* group = getgrgid(status.st_gid);
  return {status.st_mode & 07777, owner != nullptr ? owner->pw_name : "?",
          group != nullptr ? group->gr_name : "?"};
}

TEST(ClassE2e, ATeacherAndTwoStudentsShareOneDirectory) {
  if (geteuid() != 0) {
    GTEST_SKIP() << "needs root, to make the class's accounts";
  }
  const ClassAccounts accounts({"t", "a", "b"}, {"o"});
  ASSERT_TRUE(accounts.made()) << "groupadd or useradd failed";
  const std::string& teacher = accounts.names[0];
  char holder[] = "/tmp/qw-class-XXXXXX";
  ASSERT_NE(mkdtemp(holder), nullptr);
  const fs::path root = holder;
  const RemovedAfter removed{root};
  fs::permissions(root, fs::perms(0755));
  const fs::path directory = root / "typing";
  // As the manual tells a school to make it.
  ASSERT_EQ(RunCommand("install -d -m 2770 -g " + accounts.group + " " +
                       ShellQuote(directory.string()) + " && echo made"),
            "made\n");

  {
    TmuxSession session(ClassAccounts::As(teacher), directory.string(),
                        {"admin"});
    ASSERT_TRUE(Enrol(session, "ann", "lee", 0));
    ASSERT_TRUE(Enrol(session, "bo", "ray", 1));
  }
  ASSERT_EQ(MadeOf(directory / "students").owner, teacher);
  // Enrolled, they are taken through the introduction and Unit 1 up to
  // Lesson 4, written into the teacher's files as they stand, so that each
  // student's lesson replaces a record of another account.
  std::vector<std::string> done(20, " 0 ");
  std::fill(done.begin(), done.begin() + 4, "-1 ");
  for (const char* record : {"STATUS 1", "STATUS 2"}) {
    std::ofstream(directory / record, std::ios::binary | std::ios::trunc)
        << Lines(done);
  }

  // Each student's check, then both at once. Beside them, a student's
  // private directory, made by the program under the student's home.
  const fs::path home = root / "home";
  fs::create_directory(home);
  ASSERT_EQ(RunCommand("chown " + accounts.names[1] + " " +
                       ShellQuote(home.string()) + " && echo made"),
            "made\n");
  const fs::path private_directory = home / ".local" / "share" / "quillowick";
  for (const std::string& student : {accounts.names[1], accounts.names[2]}) {
    const std::string check = RunCommand(
        ClassAccounts::As(student) + " " + ShellQuote(QW_BINARY) + " --dir " +
        ShellQuote(directory.string()) + " --check; echo exit:$?");
    EXPECT_TRUE(check.ends_with(student + " can take part in the class at " +
                                directory.string() + ".\nexit:0\n"))
        << check;
  }
  auto ann = std::async(std::launch::async, LessonAndTest, accounts.names[1],
                        directory.string(), "1", "Ann");
  auto bo = std::async(std::launch::async, LessonAndTest, accounts.names[2],
                       directory.string(), "2", "Bo");
  {
    TmuxSession session(ClassAccounts::As(accounts.names[1]),
                        private_directory.string(), {"admin"});
    EXPECT_TRUE(Enrol(session, "ann", "lee", 0));
  }
  EXPECT_TRUE(ann.get());
  EXPECT_TRUE(bo.get());

  // An account outside the class is told why ADMIN cannot read the roster
  // and what mends it; any key leaves, with nothing changed.
  {
    const std::string& outsider = accounts.names[3];
    TmuxSession session(ClassAccounts::As(outsider), directory.string(),
                        {"admin"});
    ASSERT_TRUE(session.ShowsAt(
        6, 1, "There was an error in reading the student roster."));
    EXPECT_TRUE(session.ShowsAt(
        8, 1, outsider + " is not in the group " + accounts.group + ", "));
    EXPECT_TRUE(session.Shows("To mend it, root runs:"));
    EXPECT_TRUE(
        session.Shows("usermod -a -G " + accounts.group + " " + outsider));
    EXPECT_TRUE(session.Shows("and " + outsider + " logs in again."));
    ASSERT_TRUE(session.Shows("Then press any key to continue."));
    session.Press("Escape");
    EXPECT_TRUE(session.ShowsAt(10, 27, " Start the Course ", kBar));
  }

  // Every file the class wrote is the group's to read and write, whoever
  // wrote it last, and none is left half-written.
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(directory)) {
    const std::string name = entry.path().filename().string();
    names.push_back(name);
    const FileMade made = MadeOf(entry.path());
    EXPECT_EQ(made.mode, 0660u) << name;
    EXPECT_EQ(made.group, accounts.group) << name;
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{".quillowick.lock", "HISTORY 1",
                                             "HISTORY 2", "STATUS 1",
                                             "STATUS 2", "TOP10", "students"}));
  EXPECT_EQ(MadeOf(directory / "STATUS 1").owner, accounts.names[1]);
  EXPECT_EQ(MadeOf(directory / "STATUS 2").owner, accounts.names[2]);
  std::ifstream top_ten(directory / "TOP10", std::ios::binary);
  const std::string lists{std::istreambuf_iterator<char>(top_ten),
                          std::istreambuf_iterator<char>()};
  EXPECT_NE(lists.find("\nAnn, "), std::string::npos) << lists;
  EXPECT_NE(lists.find("\nBo, "), std::string::npos) << lists;

  // The teacher's report finds the class by QUILLOWICK_DIR alone.
  const std::string report = RunCommand(
      "QUILLOWICK_DIR=" + ShellQuote(directory.string()) +
      " NO_COLOR= LANG=C.UTF-8 COLUMNS=100 " + ClassAccounts::As(teacher) +
      " " + ShellQuote(QW_BINARY) + " report; echo exit:$?");
  for (const char* shown :
       {"Slot 1: Ann Lee\n  1 result; the latest on ",
        "Slot 2: Bo Ray\n  1 result; the latest on ",
        " Unit 1, Lesson 4, graded exercise ", "\nexit:0\n"}) {
    EXPECT_NE(report.find(shown), std::string::npos) << shown << "\n" << report;
  }

  // The private directory and what was made in it are the student's alone.
  for (const fs::path& made :
       {home / ".local", home / ".local" / "share", private_directory}) {
    EXPECT_EQ(MadeOf(made).mode, 0700u) << made;
  }
  for (const char* name : {"students", "STATUS 1", "HISTORY 1"}) {
    EXPECT_EQ(MadeOf(private_directory / name).mode, 0600u) << name;
  }
}

}  // namespace
}  // namespace qw::e2e
