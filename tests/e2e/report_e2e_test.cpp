// `quillowick report` as a teacher runs it: the real binary over a course
// directory it only reads, its exit statuses, and its web page rendered and
// read back by a real browser (Debian's chromium, headless).
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tmux_session.h"
#include "typing_steps.h"

namespace qw::e2e {
namespace {

namespace fs = std::filesystem;

// A fresh directory, removed with what it holds at the end of the test.
class TemporaryDirectory {
 public:
  TemporaryDirectory() {
    std::string name =
        (fs::temp_directory_path() / "qw-report-XXXXXX").string();
    path_ = mkdtemp(name.data()) != nullptr ? name : "";
  }
  ~TemporaryDirectory() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  TemporaryDirectory(const TemporaryDirectory&) = delete;
  TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;
  const std::string& path() const { return path_; }
  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(path_ + "/" + name, std::ios::binary) << bytes;
  }

 private:
  std::string path_;
};

struct Ran {
  std::string output;  // standard output and error
  int status = -1;
};

// What a shell command writes, with its exit status; its errors too unless
// `errors` is false.
Ran Shell(const std::string& command, bool errors = true) {
  Ran run;
  run.output = RunCommand(command + (errors ? " 2>&1" : " 2>/dev/null") +
                          "; echo \"<$?>\"");
  const std::size_t mark = run.output.rfind('<');
  if (mark != std::string::npos) {
    run.status = std::atoi(run.output.c_str() + mark + 1);
    run.output.erase(mark);
  }
  return run;
}

std::string Quillowick(const std::string& arguments) {
  return "NO_COLOR= LANG=C.UTF-8 COLUMNS=80 " + ShellQuote(QW_BINARY) + " " +
         arguments;
}

// The names, sizes and times of everything in `directory`.
std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> Listing(
    const std::string& directory) {
  std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> listing;
  for (const fs::directory_entry& entry : fs::directory_iterator(directory)) {
    listing[entry.path().filename().string()] = {entry.file_size(),
                                                 entry.last_write_time()};
  }
  return listing;
}

// Ann's corrected speeds and accuracies (correct keys, errors), in order.
const float kSpeeds[] = {10.2f, 14.1f, 16.5f, 13.0f, 24.4f};
const int kErrors[] = {3, 1, 2, 6, 0};

// Ann Lee with five timed exercises, a hostile name in slot 2 and a torn
// line in Ann's history.
void WriteCourse(const TemporaryDirectory& course) {
  course.Write("students",
               "Ann Lee\r\n<b onclick=\"x\">'&\x1b[1m\x07"
               "Eve\r\n\r\n\r\n\r\n");
  std::string history;
  for (int i = 0; i < 5; ++i) {
    char fields[256];
    std::snprintf(fields, sizeof fields,
                  "when=2024-03-0%dT17:10:00+01:00 program=UNIT4 "
                  "exercise=exercise%%20%d seconds=100 keys=134 errors=%d "
                  "wpm=20.0 cwpm=%.1f missed=61:%d",
                  i + 1, i + 1, kErrors[i], kSpeeds[i], kErrors[i] + 1);
    history += HistoryLine(fields);
  }
  // Drills enough to fill the table of the student's page.
  for (int drill = 1; drill <= 7; ++drill) {
    history += HistoryLine("when=2024-03-06T09:0" + std::to_string(drill) +
                           ":00+01:00 program=UNIT1 exercise=asdf%20jkl%3B "
                           "lesson=2 drill=" +
                           std::to_string(drill) +
                           " keys=40 errors=1 "
                           "missed=20:1");
  }
  history += "QWR1 when=2024-03-09T10:00:00 program=UNI\r\n";
  course.Write("HISTORY 1", history);
  // The introduction and Unit 1's Lessons 1 and 2 done.
  std::string status;
  for (int element = 1; element <= 20; ++element) {
    status += element <= 3 ? "-1 \r\n" : " 0 \r\n";
  }
  course.Write("STATUS 1", status);
}

TEST(ReportE2e, ReadsOnlyAndTellsWhatIsWrong) {
  TemporaryDirectory course;
  WriteCourse(course);
  // A temporary file such as a cut-short save leaves: a program that
  // starts removes it, the report must not.
  course.Write(".students.stale.tmp", "x");
  const auto before = Listing(course.path());
  const std::string dir = "--dir " + ShellQuote(course.path()) + " ";

  struct Case {
    std::string arguments;
    int status;
    std::string shown;  // part of the output
  };
  TemporaryDirectory page_dir;
  const std::string page = page_dir.path() + "/page.html";
  const Case cases[] = {
      {dir + "report", 0, "Class overview: 2 students"},
      // Long ago: marked as not practised in the last seven days.
      {dir + "report", 0, "!  1 Ann Lee          3/19  2024-03-06"},
      {dir + "report", 0,
       "   1 Ann Lee           24.4      0     0 no     "
       "not yet A Space"},
      {dir + "report --since 2024-03-06", 0,
       "  Results from 2024-03-06 on; 5 earlier ones are not shown."},
      {dir + "report --since=2024-03-06 --csv", 0, "Unit 1, Lesson 2, drill 7"},
      {dir + "report --sort name", 0, "Class overview: 2 students"},
      {dir + "report --since 2024-02-30", 2, "--since takes a day"},
      {dir + "report --sort age", 2, "--sort takes name, last or speed"},
      {"--since 7d", 2, "options of the report"},
      {dir + "REPORT 1", 0, "Unit 4, timed exercise 5"},
      {dir + "Report --csv", 0, "slot,student,when,result,"},
      {dir + "report --json ann", 1, "no enrolled student is named \"ann\""},
      {dir + "report --json 'ann lee'", 0, "\"format\": 1"},
      {dir + "report --html=" + ShellQuote(page), 0, ""},
      {dir + "report 7", 2, "slots are numbered 1 to 5"},
      {dir + "report 0", 2, "slots are numbered 1 to 5"},
      {dir + "report 3", 1, "no student is enrolled in slot 3"},
      {dir + "report --csv --json", 2, "exclude one another"},
      {"--csv", 2, "options of the report"},
      {"-h", 0, "Usage: quillowick"},
      {"--dir " + ShellQuote(course.path() + "/typo") + " report", 2,
       "the course directory " + course.path() + "/typo does not exist"},
  };
  for (const Case& c : cases) {
    const Ran run = Shell(Quillowick(c.arguments));
    EXPECT_EQ(run.status, c.status) << c.arguments << "\n" << run.output;
    EXPECT_NE(run.output.find(c.shown), std::string::npos)
        << c.arguments << "\n"
        << run.output;
    EXPECT_EQ(run.output.find('\x1b'), std::string::npos) << c.arguments;
  }
  EXPECT_EQ(Listing(course.path()), before);
  EXPECT_FALSE(fs::exists(course.path() + "/typo"));
  EXPECT_TRUE(fs::exists(page));

  // --since in every form: the seven drills of 2024-03-06 alone.
  const Ran csv = Shell(Quillowick(dir + "report --since 2024-03-06 --csv"));
  EXPECT_EQ(std::count(csv.output.begin(), csv.output.end(), '\n'), 1 + 7)
      << csv.output;
  const Ran json = Shell(Quillowick(dir + "report --since 2024-03-06 --json"));
  EXPECT_EQ(json.output.find("2024-03-05"), std::string::npos) << json.output;
  EXPECT_NE(json.output.find("\"earlier_results\": 5"), std::string::npos);
  // By name the roster's second ("<b ...") comes before "Ann Lee".
  const Ran sorted = Shell(Quillowick(dir + "report --sort name"));
  EXPECT_LT(sorted.output.find("   2 <b onclick"),
            sorted.output.find("   1 Ann Lee"))
      << sorted.output;

  // Without --dir, the default directory is not made either.
  TemporaryDirectory home;
  const Ran run = Shell("HOME=" + ShellQuote(home.path()) +
                        " XDG_DATA_HOME= " + Quillowick("report"));
  EXPECT_EQ(run.status, 2) << run.output;
  EXPECT_NE(run.output.find(home.path() + "/.local/share/quillowick"),
            std::string::npos)
      << run.output;
  EXPECT_TRUE(fs::is_empty(home.path()));
}

// The web page is written beside its file and renamed over it: never into
// the course directory, never over a course file through a link or another
// name of it, never through a link at all.
TEST(ReportE2e, TheWebPageNeverTakesACourseFilesPlace) {
  TemporaryDirectory course;
  WriteCourse(course);
  const std::string status = course.path() + "/STATUS 1";
  TemporaryDirectory out;
  fs::create_symlink(status, out.path() + "/to-status.html");
  fs::create_hard_link(status, out.path() + "/status-too.html");
  fs::create_directory_symlink(course.path(), out.path() + "/course-link");
  const auto before = Listing(course.path());
  const std::string dir = "--dir " + ShellQuote(course.path()) + " ";
  for (const std::string& page :
       {course.path() + "/page.html", status, course.path() + "/students",
        course.path() + "/./Students", out.path() + "/to-status.html",
        out.path() + "/status-too.html", out.path() + "/course-link/new.html",
        course.path() + "/../" + fs::path(course.path()).filename().string() +
            "/x.html"}) {
    const Ran run =
        Shell(Quillowick(dir + "report --html " + ShellQuote(page)));
    EXPECT_EQ(run.status, 2) << page << "\n" << run.output;
    EXPECT_NE(run.output.find("is in the course directory"), std::string::npos)
        << run.output;
    EXPECT_EQ(Listing(course.path()), before) << page;
  }
  // Given by another path, the course directory is the same one.
  const Ran linked = Shell(
      Quillowick("--dir " + ShellQuote(out.path() + "/course-link") +
                 " report --html " + ShellQuote(course.path() + "/page.html")));
  EXPECT_EQ(linked.status, 2) << linked.output;
  EXPECT_EQ(Listing(course.path()), before);
  EXPECT_TRUE(fs::is_symlink(out.path() + "/to-status.html"));

  // A link of the user's outside the course leads to the file it names,
  // which the page replaces beside itself; the link stays, as /dev/stdout
  // does when it names the file the output goes to. An old page keeps its
  // permissions. Nothing is left beside them.
  out.Write("other.txt", "keep me");
  fs::create_symlink(out.path() + "/other.txt", out.path() + "/link.html");
  out.Write("old.html", "old");
  fs::permissions(out.path() + "/old.html", fs::perms::owner_read |
                                                fs::perms::owner_write |
                                                fs::perms::group_read);
  for (const char* name : {"link.html", "old.html"}) {
    const std::string page = out.path() + "/" + name;
    const Ran run =
        Shell(Quillowick(dir + "report --html " + ShellQuote(page)));
    EXPECT_EQ(run.status, 0) << run.output;
    std::ifstream in(page);
    std::string first;
    std::getline(in, first);
    EXPECT_EQ(first, "<!DOCTYPE html>") << name;
  }
  EXPECT_TRUE(fs::is_symlink(out.path() + "/link.html"));
  const Ran redirected =
      Shell(Quillowick(dir + "report --html /dev/stdout") + " > " +
            ShellQuote(out.path() + "/redirected.html"));
  EXPECT_EQ(redirected.status, 0) << redirected.output;
  EXPECT_TRUE(fs::is_symlink("/dev/stdout"));
  for (const char* name : {"other.txt", "redirected.html"}) {
    std::ifstream in(out.path() + "/" + name);
    std::string first;
    std::getline(in, first);
    EXPECT_EQ(first, "<!DOCTYPE html>") << name;
  }
  EXPECT_EQ(
      fs::status(out.path() + "/old.html").permissions() & fs::perms::all,
      fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  for (const fs::directory_entry& entry : fs::directory_iterator(out.path())) {
    EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
  }
}

// Every output that cannot be written is told on standard error, naming
// what failed, with status 1.
TEST(ReportE2e, AWriteErrorIsToldWithStatusOne) {
  TemporaryDirectory course;
  WriteCourse(course);
  const std::string dir = "--dir " + ShellQuote(course.path()) + " ";
  struct Case {
    std::string arguments;
    std::string message;
  };
  TemporaryDirectory out;
  const std::string page = out.path() + "/page.html";
  // The page is larger than the file-size limit (in blocks of 1024 bytes).
  const std::string limited = "ulimit -f 4; ";
  const Case cases[] = {
      {"report >/dev/full",
       "cannot write the report to standard output: No space left on device"},
      {"report 1 >/dev/full",
       "cannot write the report to standard output: No space left on device"},
      {"report --csv >/dev/full",
       "cannot write the CSV to standard output: No space left on device"},
      {"report --json >/dev/full",
       "cannot write the JSON to standard output: No space left on device"},
      {"report --html " + ShellQuote(page),
       "cannot write the web page " + page + ": File too large"},
      {"report --html " + ShellQuote(course.path() + "-none/page.html"),
       "cannot write the web page " + course.path() +
           "-none/page.html: No such file or directory"},
      {"report --html /dev/full",
       "cannot write the web page /dev/full: not a regular file"},
      {"report --html /dev/stdout",
       "cannot write the web page /dev/stdout: not a regular file"},
      {"report --html " + ShellQuote(out.path()),
       "cannot write the web page " + out.path() + ": Is a directory"},
  };
  for (const Case& c : cases) {
    // Standard error to the pipe, standard output where the case says.
    const Ran run = Shell("( " +
                          (c.message.find("too large") != std::string::npos
                               ? limited
                               : std::string()) +
                          Quillowick(dir + c.arguments) + ")");
    EXPECT_EQ(run.status, 1) << c.arguments << "\n" << run.output;
    EXPECT_NE(run.output.find("quillowick: " + c.message), std::string::npos)
        << c.arguments << "\n"
        << run.output;
  }
  // Nothing is left of a page that could not be written.
  EXPECT_TRUE(fs::is_empty(out.path()));
  EXPECT_EQ(fs::status("/dev/full").type(), fs::file_type::character);
}

// The attribute `name` of the tag that starts at `at` in `html`.
std::string Attribute(const std::string& html,
                      std::size_t at,
                      const std::string& name) {
  const std::size_t end = html.find('>', at);
  const std::size_t found = html.find(" " + name + "=\"", at);
  if (found == std::string::npos || found > end) {
    return "";
  }
  const std::size_t value = found + name.size() + 3;
  return html.substr(value, html.find('"', value) - value);
}

// chromium headless with a fresh profile, nothing fetched or synced; the
// sandbox is left out only where it cannot run, as root.
// Its messages (about a session bus it does without) are left out.
Ran Chromium(const std::string& profile, const std::string& arguments) {
  const std::string sandbox = geteuid() == 0 ? " --no-sandbox" : "";
  return Shell(
      "/usr/bin/chromium --headless --disable-gpu --disable-quic "
      "--no-first-run --disable-background-networking "
      "--disable-component-update --disable-sync --user-data-dir=" +
          ShellQuote(profile) + sandbox + " " + arguments,
      false);
}

TEST(ReportE2e, TheWebPageInABrowser) {
  ASSERT_TRUE(fs::exists("/usr/bin/chromium"))
      << "chromium is needed: scripts/setup.sh installs it";
  TemporaryDirectory course;
  WriteCourse(course);
  TemporaryDirectory out;
  const std::string page = out.path() + "/report.html";
  ASSERT_EQ(Shell(Quillowick("--dir " + ShellQuote(course.path()) +
                             " report --html " + ShellQuote(page)))
                .status,
            0);
  const std::string url = "file://" + page;

  // The DOM as the browser built it from the page.
  const Ran dom =
      Chromium(out.path() + "/profile", "--dump-dom " + ShellQuote(url));
  ASSERT_EQ(dom.status, 0) << dom.output;
  const std::string& html = dom.output;
  ASSERT_NE(html.find("<h1>Class report</h1>"), std::string::npos) << html;
  EXPECT_NE(html.find("Class overview: 2 students"), std::string::npos);
  EXPECT_NE(html.find("Unit 4, timed exercise 5"), std::string::npos);
  EXPECT_NE(html.find("1 damaged line was skipped."), std::string::npos);
  // The overview's week and readiness for the final test.
  for (const char* column :
       {"<th class=\"n\">Days since</th>", "<th>Ready</th>",
        "<th class=\"n\">Final test attempts</th>", "<th>Weakest keys</th>",
        "<td class=\"n idle\">! "}) {
    EXPECT_NE(html.find(column), std::string::npos) << column;
  }
  EXPECT_NE(html.find("<td>not yet</td><td>A Space</td>"), std::string::npos);
  // The hostile name is text: no element came of it, its markup and quotes
  // stand escaped, the control characters are gone.
  EXPECT_EQ(html.find("<b "), std::string::npos);
  EXPECT_NE(html.find("&lt;b onclick=\"x\"&gt;'&amp;[1mEve"), std::string::npos)
      << html;
  EXPECT_EQ(html.find('\x1b'), std::string::npos);
  EXPECT_EQ(html.find('\x07'), std::string::npos);

  // The speed chart's points are Ann's corrected speeds in order, each at
  // its height on the chart's scale; the best is marked.
  const std::size_t chart = html.find("<svg class=\"chart speed\"");
  ASSERT_NE(chart, std::string::npos);
  const float bottom = std::stof(Attribute(html, chart, "data-bottom"));
  const float top = std::stof(Attribute(html, chart, "data-top"));
  const float y_bottom = std::stof(Attribute(html, chart, "data-y-bottom"));
  const float y_top = std::stof(Attribute(html, chart, "data-y-top"));
  EXPECT_LE(bottom, 10.2f);
  EXPECT_GE(top, 24.4f);
  const std::size_t chart_end = html.find("</svg>", chart);
  std::vector<float> drawn;
  float previous_x = -1;
  for (std::size_t at = html.find("<circle", chart); at < chart_end;
       at = html.find("<circle", at + 1)) {
    const float value = std::stof(Attribute(html, at, "data-value"));
    const float x = std::stof(Attribute(html, at, "cx"));
    const float y = std::stof(Attribute(html, at, "cy"));
    drawn.push_back(value);
    EXPECT_GT(x, previous_x);
    previous_x = x;
    EXPECT_NEAR(
        y, y_bottom - (y_bottom - y_top) * (value - bottom) / (top - bottom),
        0.1)
        << value;
    EXPECT_EQ(Attribute(html, at, "class") == "point best", value == 24.4f)
        << value;
  }
  EXPECT_EQ(drawn, std::vector<float>(std::begin(kSpeeds), std::end(kSpeeds)));
  EXPECT_NE(html.find("best 24.4 on 2024-03-05"), std::string::npos);
  // Accuracy: correct keys of all typed, per result.
  const std::size_t accuracy = html.find("<svg class=\"chart accuracy\"");
  ASSERT_NE(accuracy, std::string::npos);
  std::size_t at = accuracy;
  for (int errors : kErrors) {
    at = html.find("<circle", at + 1);
    ASSERT_NE(at, std::string::npos);
    EXPECT_NEAR(std::stof(Attribute(html, at, "data-value")),
                100.0f * 134 / static_cast<float>(134 + errors), 0.05);
  }
  // The weak keys on the keyboard: "a" missed once more than each error.
  EXPECT_NE(html.find("data-key=\"A\" data-missed=\"17\""), std::string::npos);

  // Rendered to a picture, and printed on A4.
  const std::string png = out.path() + "/report.png";
  const Ran shot =
      Chromium(out.path() + "/profile",
               "--window-size=794,1123 --screenshot=" + ShellQuote(png) + " " +
                   ShellQuote(url));
  ASSERT_EQ(shot.status, 0) << shot.output;
  std::ifstream picture(png, std::ios::binary);
  std::string signature(8, '\0');
  picture.read(signature.data(), 8);
  EXPECT_EQ(signature, "\x89PNG\r\n\x1a\n");
  EXPECT_GT(fs::file_size(png), 20'000u);
  const std::string pdf = out.path() + "/report.pdf";
  const Ran print =
      Chromium(out.path() + "/profile",
               "--no-pdf-header-footer --print-to-pdf=" + ShellQuote(pdf) +
                   " " + ShellQuote(url));
  ASSERT_EQ(print.status, 0) << print.output;
  const Ran info = Shell("pdfinfo " + ShellQuote(pdf));
  EXPECT_NE(info.output.find("(A4)"), std::string::npos) << info.output;
  // The overview on its page, then each student on one page of their own.
  const std::size_t pages = info.output.find("Pages:");
  ASSERT_NE(pages, std::string::npos) << info.output;
  EXPECT_EQ(std::atoi(info.output.c_str() + pages + 6), 1 + 2) << info.output;
  // The pages' texts, apart by form feeds: a student's section heads one.
  const Ran text = Shell("pdftotext " + ShellQuote(pdf) + " -", false);
  std::vector<std::string> heads;
  std::istringstream pages_text(text.output);
  for (std::string page; std::getline(pages_text, page, '\f');) {
    const std::size_t first = page.find_first_not_of(" \n");
    if (first != std::string::npos) {
      heads.push_back(page.substr(first, page.find('\n', first) - first));
    }
  }
  EXPECT_NE(std::find(heads.begin(), heads.end(), "Slot 1: Ann Lee"),
            heads.end())
      << text.output;
  EXPECT_NE(std::find_if(heads.begin(), heads.end(),
                         [](const std::string& head) {
                           return head.starts_with("Slot 2: ");
                         }),
            heads.end())
      << text.output;
}

}  // namespace
}  // namespace qw::e2e
