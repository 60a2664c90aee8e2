// The practice on the headless machine: its screen, the focus drawn from the
// history, the copy exercise's correction, the rule a key leaves the focus
// by, the history it keeps and the report reading it, and bad histories.
#include <algorithm>
#include <string>
#include <vector>

#include "practice/drill.h"
#include "practice/practice.h"
#include "practice/words.h"
#include "report/fields.h"
#include "report/report.h"
#include "support/case_names.h"
#include "support/program_test.h"
#include "typing/history.h"
#include "typing/status_file.h"

namespace qw::practice {
namespace {

using testing::Outcome;

// Runs the practice against a scripted keyboard, a memory disk and a screen that can be read back.
// A test first puts its files on the disk and queues its keys, then calls Practise(), which comes
// back either waiting for a key once the script is used up or returned after Esc. What must be
// typed is worked out by Lines(), which repeats the practice's own drawing of words, so the keys
// can be queued before the line is on the screen. The results are then read from fixed screen
// rows, the beeps and the history file.
constexpr int kModelRow = 19;

// A history of `results` Unit 4 results, each of 200 keystrokes with these
// misses.
std::string HistoryWithMisses(const kit::KeyMisses& missed, int results = 4) {
  // The records are identical, so the totals are simple multiples: with the default of four, a key
  // given 3 misses has 12 in 800 keystrokes.
  std::string bytes;
  for (int i = 0; i < results; ++i) {
    bytes += typing::HistoryLine({.program = "UNIT4",
                                  .exercise = "exercise 1",
                                  .keystrokes = 200,
                                  .errors = 10,
                                  .missed = missed});
  }
  return bytes;
}

kit::KeyMisses Misses(std::initializer_list<std::pair<char, int>> counts) {
  kit::KeyMisses missed;
  for (const auto& [key, count] : counts) {
    // The cast keeps the key code in 0 to 255 where plain char is signed.
    missed.Set(static_cast<std::uint8_t>(key), count);
  }
  return missed;
}

class PracticeTest : public testing::ProgramTest {
 protected:
  void Enrol() {
    // The name line is followed by four empty lines. The number 1 given to SetEnrolled is the one
    // in the names STATUS 1 and HISTORY 1, so the three must change together.
    h.box.disk.Put("students", "Ann Lee\r\n\r\n\r\n\r\n\r\n");
    h.box.disk.Put("STATUS 1", testing::StatusFileWith({}));
    h.SetEnrolled("Ann Lee", 1);
  }

  // The lines the practice will show, built as it builds them: the same
  // words, the generator seeded as it seeds it, and each line's focus.
  std::vector<std::string> Lines(
      const std::vector<std::vector<char>>& focus_of_each) {
    LineBuilder builder(Words());
    Random random;
    // The cast drops the fraction and the remainder gives a seed from 0 to 59. It must stay the
    // same as the practice's own seeding, or every expected line differs.
    random.Seed(static_cast<unsigned>(h.machine.clock.TimeOfDay()) % 60u);
    std::vector<std::string> lines;
    for (const std::vector<char>& focus : focus_of_each) {
      // One generator runs through all the lines, so a line depends on those drawn before it. To
      // get the third line, a caller must give the focus of the first two as well, in order.
      lines.push_back(builder.Build(focus, random));
    }
    return lines;
  }

  Outcome Practise(const std::vector<char>& keys = {}) {
    // With no keys given the focus is left to the history; tests that pass keys set the first
    // line's focus themselves.
    return h.RunRoutine(
        [&] { practice::Practise(h.machine, h.state, {.keys = keys}); });
  }

  std::string ModelLine() const {
    std::string row = h.box.Row(kModelRow);
    // On a blank row the search finds nothing and the erase clears the whole string; the next
    // search then gives npos, which plus 1 is 0, so the result is an empty string.
    row.erase(0, row.find_first_not_of(' '));
    row.erase(row.find_last_not_of(' ') + 1);
    return row;
  }

  std::vector<typing::HistoryRecord> History() {
    // Reading through the history's own reader means that only lines it accepts are counted, not
    // the raw lines of the file.
    return typing::ReadHistory(h.box.disk, "HISTORY 1").records;
  }
};

TEST_F(PracticeTest, AHistoryOfMissedQZAndXDrillsThemFirst) {
  Enrol();
  // The miss of capital Q matters to the order: the next test has the same counts for q, z and x
  // without it and expects Z first, while here Q leads.
  h.box.disk.Put("HISTORY 1",
                 HistoryWithMisses(Misses(
                     {{'q', 3}, {'z', 3}, {'x', 2}, {'e', 1}, {'Q', 1}})));
  // No key is queued, so the practice stops at the first character of its first line and the
  // screen still shows the opening focus.
  ASSERT_EQ(Practise().kind, Outcome::Kind::kWaitingForKey);
  ExpectText(16, 17, "Ann Lee");
  ExpectText(17, 13, "Q left LITTLE");
  ExpectText(17, 35, "Z left LITTLE");
  ExpectText(17, 57, "X left RING");
  const std::string line = ModelLine();
  EXPECT_EQ(line, Lines({{'q', 'z', 'x'}}).front());
  EXPECT_EQ(Colour(kModelRow, 40), "14 on 0");
  int letters = 0;
  int rare = 0;
  for (char c : line) {
    letters += c != ' ' ? 1 : 0;
    rare += c == 'q' || c == 'z' || c == 'x' ? 1 : 0;
  }
  // At least one letter in ten must be a focus key, written as a product to stay in whole numbers:
  // 50 letters need 5 rare ones.
  EXPECT_GE(10 * rare, letters) << line;
  // Each token a word of the list or a group of a focus key and its home
  // key.
  const auto words = Words();
  std::size_t start = 0;
  while (start < line.size()) {
    // The last word has no blank after it, so find gives npos and min turns that into the line's
    // length. The start then moves past the end and the loop stops.
    const std::size_t end = std::min(line.find(' ', start), line.size());
    const std::string token = line.substr(start, end - start);
    // The binary search relies on Words() being sorted. In the other branch, a and s are the home
    // keys that go with q, z and x.
    EXPECT_TRUE(std::binary_search(words.begin(), words.end(), token) ||
                token.find_first_not_of("qzxas") == std::string::npos)
        << token;
    start = end + 1;
  }
}

TEST_F(PracticeTest, TheLineTypedExactlyIsKeptAndTheReportNamesIt) {
  Enrol();
  const std::string before =
      HistoryWithMisses(Misses({{'q', 3}, {'z', 3}, {'x', 2}}));
  h.box.disk.Put("HISTORY 1", before);
  // Z is missed as often as Q and typed less: it comes first.
  const std::string line = Lines({{'z', 'q', 'x'}}).front();
  // No Enter is queued: the last character completes the line, and the run then waits at the
  // second one.
  h.box.Type(line);
  ASSERT_EQ(Practise().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_EQ(Beeps(), 0);
  ExpectText(17, 13, "Z left LITTLE");
  ExpectText(22, 1, "Line 1:");
  EXPECT_NE(h.box.Row(22).find("100.0 % right   missed: none"),
            std::string::npos)
      << h.box.Row(22);
  const std::vector<typing::HistoryRecord> records = History();
  // Four results from the prepared history and one for the line just typed. The assertion also
  // guards the call of back() below.
  ASSERT_EQ(records.size(), 5u);
  const typing::HistoryRecord& kept = records.back();
  EXPECT_EQ(kept.program, "PRACTICE");
  EXPECT_EQ(kept.exercise, "Z Q X");
  EXPECT_EQ(kept.keystrokes, static_cast<int>(line.size()));
  EXPECT_EQ(kept.errors, 0);
  EXPECT_EQ(report::Accuracy(kept), 100.0f);
  // Every character after the first of the line was timed.
  int timed = 0;
  for (const kit::KeyTimes::Entry& entry : kept.found.entries()) {
    timed += entry.count;
  }
  // The first character has no earlier key in the line to be timed from, so a line of 50
  // characters gives 49 times.
  EXPECT_EQ(timed, static_cast<int>(line.size()) - 1);
  // The old bytes must still open the file unchanged: the new result is added after them and
  // nothing is rewritten.
  EXPECT_TRUE(h.box.disk.Get("HISTORY 1")->starts_with(before));

  report::LoadError error;
  const std::string text = report::ReportText(
      report::LoadStudents(h.box.disk, "1", error), {.utf8 = true}, false);
  EXPECT_NE(text.find(" Practice: Z Q X "), std::string::npos) << text;
  // The three are still the weakest keys, in whatever order the line left
  // them.
  const std::size_t suggestion = text.find("  Practise the weak keys ");
  ASSERT_NE(suggestion, std::string::npos) << text;
  // The searched phrase is 25 characters long and three keys with blanks between take 5, so offset
  // 30 is just past the keys in whatever order they stand. The 24 characters compared run to the
  // line's end.
  EXPECT_EQ(text.substr(suggestion + 30, 24), ": quillowick practice 1\n")
      << text;
}

TEST_F(PracticeTest, AWrongKeyBeepsShowsNothingAndWaitsForTheRightOne) {
  Enrol();
  const std::string line = Lines({{'q'}}).front();
  // A wrong key at the first character, then the line.
  const char wrong = line[0] == 'w' ? 'v' : 'w';
  h.box.Type(std::string(1, wrong) + line);
  ASSERT_EQ(Practise({'q'}).kind, Outcome::Kind::kWaitingForKey);
  EXPECT_EQ(Beeps(), 1);
  const std::string name(1, static_cast<char>(line[0] - 'a' + 'A'));
  EXPECT_NE(h.box.Row(22).find("missed: " + name), std::string::npos)
      << h.box.Row(22);
  const std::vector<typing::HistoryRecord> records = History();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].errors, 1);
  EXPECT_EQ(records[0].missed.Of(static_cast<std::uint8_t>(line[0])), 1);
  // If the line begins with q, the missed key is already in the focus and nothing joins, so there
  // is no change to look for.
  if (line[0] != 'q') {
    // The key missed joins the focus, marked on the picture.
    ExpectText(23, 1, name + " joins the focus: missed in this line.");
    ExpectText(17, 35, name);
  }
}

TEST_F(PracticeTest, AWrongKeyAtABlankMissesTheSpaceBar) {
  h.SetGuest("Guest");
  const std::string line = Lines({{'q'}}).front();
  const std::size_t blank = line.find(' ');
  // The stray q goes in just before the blank, and the second part still begins with that blank.
  // The miss is charged to the key that was due, not to the one struck.
  h.box.Type(line.substr(0, blank) + "q" + line.substr(blank));
  ASSERT_EQ(Practise({'q'}).kind, Outcome::Kind::kWaitingForKey);
  EXPECT_NE(h.box.Row(22).find("missed: Space"), std::string::npos)
      << h.box.Row(22);
}

TEST_F(PracticeTest, TheFocusKeysAreMarkedOnTheKeyboardWithTheirFingers) {
  h.SetGuest("Guest");
  ASSERT_EQ(Practise({'f', ';', '9'}).kind, Outcome::Kind::kWaitingForKey);
  ExpectText(1, 23, "K E Y B O A R D   L A Y O U T");
  ExpectText(16, 17, "a guest");
  ExpectText(17, 13, "F left INDEX");
  ExpectText(17, 35, "; right LITTLE");
  ExpectText(17, 57, "9 right RING");
  // F, ";" and 9 in black on light grey; their neighbours as they were.
  for (const auto& [row, column] : {std::pair{10, 29}, {10, 59}, {4, 49}}) {
    EXPECT_EQ(Colour(row, column), "0 on 7") << row << ", " << column;
  }
  // Home row keys stand five columns apart, F at 29 and the semicolon six keys on at 59, so column
  // 24 is D, which is not in the focus.
  EXPECT_EQ(Colour(10, 24), "7 on 0");
  ExpectText(24, 1,
             "Type each line as it stands: a wrong key beeps and waits for "
             "the right one.");
  ExpectText(25, 1,
             "A key leaves the focus after 2 lines in a row with no miss, "
             "found in under 1 s.");
}

TEST_F(PracticeTest, AKeyLeavesAfterTwoLinesWithoutAMissAndInTime) {
  h.SetGuest("Guest");
  // The third focus is empty because Z has left by then, so that line is drawn from all the
  // letters.
  const std::vector<std::string> lines = Lines({{'z'}, {'z'}, {}});
  h.box.Type(lines[0] + lines[1]);
  ASSERT_EQ(Practise({'z'}).kind, Outcome::Kind::kWaitingForKey);
  ExpectText(23, 1, "Z leaves the focus: typed right and in time.");
  EXPECT_EQ(Colour(13, 15), "7 on 0");
  ExpectText(17, 13, "none: every letter evenly, then the keys you miss");
  EXPECT_EQ(ModelLine(), lines[2]);
  // A guest's lines are not kept.
  EXPECT_FALSE(h.box.disk.Get("HISTORY 1"));
}

TEST_F(PracticeTest, AKeyLeavingAndAnotherJoiningAreBothSaidWhole) {
  h.SetGuest("Guest");
  const std::vector<std::string> lines = Lines({{'z'}, {'z'}});
  // The second line's first letter other than Z missed once.
  const std::size_t at = lines[1].find_first_not_of("z ");
  ASSERT_NE(at, std::string::npos);
  const char missed = lines[1][at];
  const char wrong = missed == 'w' ? 'v' : 'w';
  // The wrong key is put in before the due one, so the line is still completed and only that
  // letter has a miss. Z stays without one and can leave at the same moment.
  h.box.Type(lines[0] + lines[1].substr(0, at) + wrong + lines[1].substr(at));
  ASSERT_EQ(Practise({'z'}).kind, Outcome::Kind::kWaitingForKey);
  std::string change = h.box.Row(23);
  change.erase(change.find_last_not_of(' ') + 1);
  const std::string name(1, static_cast<char>(missed - 'a' + 'A'));
  // Comparing the whole trimmed row, not just its beginning, shows that the longer message is not
  // cut off at the end.
  EXPECT_EQ(change, "Z leaves the focus (typed right and in time); " + name +
                        " joins it (missed).");
}

TEST_F(PracticeTest, AKeyFoundSlowlyStaysInTheFocus) {
  h.SetGuest("Guest");
  const std::vector<std::string> lines = Lines({{'z'}, {'z'}, {'z'}});
  // Two seconds a key: every key right, none in time.
  TypeSpread(1, 2.0 * static_cast<double>(lines[0].size()), lines[0]);
  // The second line starts long after the first has ended: with 50 keys, the first ends at second
  // 100 and the second begins at 200, so the two scripts cannot overlap.
  const double second = 4.0 * static_cast<double>(lines[0].size());
  TypeSpread(second, second + 2.0 * static_cast<double>(lines[1].size()),
             lines[1]);
  ASSERT_EQ(Practise({'z'}).kind, Outcome::Kind::kWaitingForKey);
  EXPECT_EQ(Colour(13, 15), "0 on 7");
  ExpectText(17, 13, "Z left LITTLE");
  EXPECT_EQ(ModelLine(), lines[2]);
}

TEST_F(PracticeTest, EscEndsWithTheSummaryOfTheKeysBeforeAndNow) {
  Enrol();
  h.box.disk.Put("HISTORY 1", HistoryWithMisses(Misses({{'q', 4}})));
  const std::string line = Lines({{'q'}}).front();
  // Esc leaves the practice for its summary, and the x answers the summary's closing prompt.
  // Without it the run would end waiting, not returned.
  h.box.Type(line + "\x1b" + "x");
  ASSERT_EQ(Practise().kind, Outcome::Kind::kReturned);
  ExpectText(1, 32, " PRACTICE SUMMARY ");
  ExpectText(4, 1, "Lines typed:    1");
  ExpectText(5, 1, "Keys practised: Q");
  ExpectText(7, 1, " Q   left LITTLE");
  // Before: 16 misses against 800 keystrokes' share of q; now: none.
  EXPECT_NE(h.box.Row(7).find(" 95.5 %"), std::string::npos) << h.box.Row(7);
  EXPECT_NE(h.box.Row(7).find("  0.0 %"), std::string::npos) << h.box.Row(7);
  ExpectText(21, 1, "Still to practise:");
  ExpectText(23, 1, "Press any key to end the practice...");
}

// Histories the practice cannot use as they stand.
struct BadHistoryCase {
  const char* name;
  std::string bytes;  // empty: no history at all
  // Besides being the text expected on the screen, it tells the test which focus to build the line
  // from.
  const char* focus_row;
  std::size_t kept;  // results in the history after one line
};

class BadHistory : public PracticeTest,
                   public ::testing::WithParamInterface<BadHistoryCase> {};

TEST_P(BadHistory, LeavesThePracticeGoingAndKeepsTheLine) {
  Enrol();
  if (!GetParam().bytes.empty()) {
    h.box.disk.Put("HISTORY 1", GetParam().bytes);
  }
  // A case that expects another focus key needs its own branch here, since any other text is taken
  // to mean an empty focus.
  const bool named = std::string(GetParam().focus_row) == "Q left LITTLE";
  const std::string line =
      Lines({named ? std::vector<char>{'q'} : std::vector<char>{}}).front();
  h.box.Type(line);
  ASSERT_EQ(Practise().kind, Outcome::Kind::kWaitingForKey);
  ExpectText(17, 13, GetParam().focus_row);
  ExpectText(22, 1, "Line 1:");
  typing::HistoryReading reading = typing::ReadHistory(h.box.disk, "HISTORY 1");
  ASSERT_EQ(reading.records.size(), GetParam().kept);
  if (GetParam().kept > 0) {
    EXPECT_EQ(reading.records.back().program, "PRACTICE");
  }
}

// Two lines the reader must skip, one good result with 5 misses of q, and a line cut short with no
// line end. The 2 results expected are the good one and the new line, which must not be swallowed
// by the cut one.
const std::string kDamaged =
    "QWR1 program=UNIT4 exercise=x keys=9 errors=1 missed=71:1 sum=00000000\r\n"
    "not a history line at all\r\n" +
    HistoryWithMisses(Misses({{'q', 5}}), 1) + "QWR1 program=UNIT4 ex";

INSTANTIATE_TEST_SUITE_P(
    Practice,
    BadHistory,
    ::testing::Values(
        BadHistoryCase{"Missing", "",
                       "none: every letter evenly, then the keys you miss", 1},
        BadHistoryCase{"DamagedLinesAreSkipped", kDamaged, "Q left LITTLE", 2}),
    testing::CaseName());

TEST_F(PracticeTest, AHistoryTooLargeToReadIsSaidAndEveryLetterPractised) {
  Enrol();
  // One byte over the limit is the smallest file that must be refused.
  h.box.disk.Put("HISTORY 1", std::string(kLargestFile + 1, 'x'));
  ASSERT_EQ(Practise().kind, Outcome::Kind::kWaitingForKey);
  ExpectText(23, 1,
             "Your history could not be read: the practice starts afresh.");
  ExpectText(17, 13, "none: every letter evenly, then the keys you miss");
  // The inner braces are one line with an empty focus, not an empty list, so front() has an
  // element to return.
  EXPECT_EQ(ModelLine(), Lines({{}}).front());
}

TEST_F(PracticeTest, AHistoryThatCannotBeWrittenLosesNothingElse) {
  Enrol();
  // Only appending fails, so the practice can still read its files. Each finished line then adds
  // one to the lost results: two lines, two lost.
  h.box.disk.FailAlways(headless::MemoryDisk::Operation::kAppend);
  const std::vector<std::string> lines = Lines({{'k'}, {'k'}});
  h.box.Type(lines[0] + lines[1]);
  ASSERT_EQ(Practise({'k'}).kind, Outcome::Kind::kWaitingForKey);
  ExpectText(22, 1, "Line 2:");
  EXPECT_EQ(h.state.LostResults, 2);
}

}  // namespace
}  // namespace qw::practice
