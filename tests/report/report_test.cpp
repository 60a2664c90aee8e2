#include "report/report.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <variant>

#include "platform/cp437.h"
#include "platform/headless/headless.h"
#include "report/fields.h"
#include "support/case_names.h"
#include "typing/course_state.h"
#include "typing/status_file.h"

namespace qw::report {
namespace {

using qw::testing::CaseName;
using qw::testing::PrintTo;
using std::chrono::day;
using std::chrono::month;
using std::chrono::year;

constexpr Date Day(int y, unsigned m, unsigned d) {
  return Date{year(y), month(m), day(d)};
}

// Three days after Ann's latest result.
const Period kMarch10{.today = Day(2024, 3, 10)};

// Opened in binary so that line ends arrive unchanged on every platform, since the result is both
// parsed as history and compared byte for byte. A fixture that cannot be opened fails the
// expectation under its name, but the function still returns an empty string and the test runs on.
std::string Fixture(const std::string& name) {
  std::ifstream in(std::string(QW_REPORT_FIXTURES) + "/" + name,
                   std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  EXPECT_TRUE(in.good() || in.eof()) << name;
  return bytes.str();
}

// Ann Lee in slot 1 with the fixture history, slot 2 free, Bo Ray in slot 3
// without a result yet.
class ReportTest : public ::testing::Test {
 protected:
  ReportTest() {
    // One line for each slot, so a blank line keeps a free slot's place: the third line makes Bo
    // Ray slot 3. Leaving out the blank second line would move him to slot 2.
    disk.Put("students", "Ann Lee\r\n\r\nBo Ray\r\n\r\n\r\n");
    disk.Put("HISTORY 1", Fixture("history_1.txt"));
    // The empty file gives Bo no records, so a record that a test appends to him is his first. He
    // gets no status file, which is why his progress is expected to be absent rather than zero.
    disk.Put("HISTORY 3", "");
    // Ann has done the introduction and Unit 1's lessons 1 to 4.
    std::string status;
    // Elements 1 to 5 get -1 and the rest 0. These five are the 5 that the tests expect as items
    // done in the JSON, the summary and the overview line.
    for (int element = 1; element <= typing::kStatusLines; ++element) {
      status += typing::StatusLine(element <= 5 ? -1 : 0);
    }
    disk.Put("STATUS 1", status);
  }
  // An empty `who` loads everyone enrolled. An error is recorded as a failure here, so tests that
  // expect one call LoadStudents themselves and look at its LoadError.
  std::vector<StudentHistory> Load(std::string_view who = {}) {
    LoadError error;
    std::vector<StudentHistory> students = LoadStudents(disk, who, error);
    EXPECT_EQ(error.kind, LoadError::Kind::kNone) << error.message;
    return students;
  }
  // Made anew for each test with the rest of the fixture, so a test may overwrite files or make
  // reads fail without touching the next one.
  headless::MemoryDisk disk;
};

TEST_F(ReportTest, TheFixtureHistoryReadsAsExpected) {
  const std::vector<StudentHistory> students = Load();
  // Asserted, not just expected, because the lines below index both students.
  ASSERT_EQ(students.size(), 2u);
  const typing::HistoryReading& reading = students[0].reading;
  // The line with a wrong checksum, the teacher's note and the last line
  // that a crash cut short.
  EXPECT_EQ(reading.skipped_lines, 3);
  EXPECT_EQ(reading.lost_results, 1);
  // Other tests lean on this 11: the row count of the CSV and the points on the page's charts
  // change with the fixture.
  EXPECT_EQ(reading.records.size(), 11u);
  EXPECT_EQ(students[1].name, "Bo Ray");
  // The slot is the place in the roster and not in the vector: Bo is at index 1 but in slot 3.
  EXPECT_EQ(students[1].slot, 3);
}

// One form of the text report and the fixture file that it must equal byte for byte.
struct FormCase {
  const char* name;
  Style style;
  const char* fixture;
};

class ReportText : public ReportTest,
                   public ::testing::WithParamInterface<FormCase> {};

TEST_P(ReportText, MatchesItsFixture) {
  const std::string text =
      report::ReportText(Load(), GetParam().style, true, kMarch10);
  EXPECT_EQ(text, Fixture(GetParam().fixture)) << text;
  // No line runs past 80 columns, and no colour code without colour.
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::size_t columns = 0;
    for (unsigned char c : line) {
      columns += (c & 0xC0) != 0x80 ? 1 : 0;
      EXPECT_NE(c, 0x1b) << line;
      if (!GetParam().style.utf8) {
        EXPECT_LT(c, 0x80) << line;
      }
    }
    EXPECT_LE(columns, 80u) << line;
  }
}

// Both forms are without colour, because the test body refuses any escape byte. Colour is compared
// with the same UTF-8 fixture in a test of its own.
INSTANTIATE_TEST_SUITE_P(
    Forms,
    ReportText,
    ::testing::Values(
        FormCase{"Utf8", {.utf8 = true, .colour = false}, "report_utf8.txt"},
        FormCase{"Ascii",
                 {.utf8 = false, .colour = false},
                 "report_ascii.txt"}),
    CaseName());

// Colour only adds its codes: without them the text is the plain one.
TEST_F(ReportTest, ColourAddsCodesAndNothingElse) {
  const std::string coloured = report::ReportText(
      Load(), {.utf8 = true, .colour = true}, true, kMarch10);
  EXPECT_NE(coloured.find("\x1b[32myes\x1b[0m"), std::string::npos);
  EXPECT_NE(coloured.find("\x1b[1;31mno\x1b[0m"), std::string::npos);
  std::string plain;
  for (std::size_t i = 0; i < coloured.size(); ++i) {
    if (coloured[i] == '\x1b') {
      i = coloured.find('m', i);
      continue;
    }
    plain += coloured[i];
  }
  // Lines end without blanks either way.
  std::string expected = Fixture("report_utf8.txt");
  EXPECT_EQ(plain, expected);
}

TEST_F(ReportTest, OneStudentBySlotOrName) {
  using Kind = LoadError::Kind;
  // What is asked for, and either the slot that must be found or the kind of error.
  struct Case {
    std::string who;
    int slot;  // 0: none, with an error
    Kind kind = Kind::kNone;
  };
  // Blanks around a number and the case of a name do not matter, but a name must be whole: "Ann"
  // does not find Ann Lee. Slot 2 is in range but free, so it counts as not enrolled, unlike 0 and
  // 6. The number of fourteen digits is too large for a 32-bit int and must still be reported as
  // out of range.
  for (const Case& c :
       {Case{"1", 1}, Case{" 3 ", 3}, Case{"ann lee", 1}, Case{"BO RAY", 3},
        Case{"2", 0, Kind::kNotEnrolled}, Case{"Ann", 0, Kind::kNotEnrolled},
        Case{"Nobody", 0, Kind::kNotEnrolled},
        Case{"6", 0, Kind::kSlotOutOfRange},
        Case{"0", 0, Kind::kSlotOutOfRange},
        Case{"99999999999999", 0, Kind::kSlotOutOfRange}}) {
    // A new error for each case, so that nothing left by the case before can pass for this one's
    // result.
    LoadError error;
    const std::vector<StudentHistory> students =
        LoadStudents(disk, c.who, error);
    EXPECT_EQ(error.kind, c.kind) << c.who;
    if (c.slot == 0) {
      EXPECT_TRUE(students.empty()) << c.who;
      EXPECT_NE(error.message, "") << c.who;
    } else {
      ASSERT_EQ(students.size(), 1u) << c.who;
      EXPECT_EQ(students[0].slot, c.slot) << c.who;
      EXPECT_EQ(error.message, "") << c.who;
    }
  }
  // A slot out of range says the range.
  LoadError error;
  // 7 is a number but no slot, and the message has to tell the user which numbers are.
  LoadStudents(disk, "7", error);
  EXPECT_NE(error.message.find("1 to 5"), std::string::npos) << error.message;
}

TEST_F(ReportTest, AnEmptyRosterAndAnUnreadableHistorySaySo) {
  headless::MemoryDisk empty;
  LoadError error;
  EXPECT_EQ(report::ReportText(LoadStudents(empty, "", error), {}),
            "No students are enrolled.\n");
  disk.Put("HISTORY 3", std::string(kLargestFile + 1, 'x'));
  const std::string text = report::ReportText(Load("3"), {}, false);
  EXPECT_EQ(text,
            "Slot 3: Bo Ray\n"
            "  The history is too large to be read: a damaged file.\n"
            "  The status file STATUS 3: missing.\n");
}

// Text from a history file is never let through to steer the terminal.
TEST_F(ReportTest, ControlCharactersOfAHistoryAreNotWritten) {
  // Built by hand, so these bytes reach the report directly and whatever loading may do to them
  // plays no part. The name holds the sequence that clears a screen.
  StudentHistory student{.slot = 1, .name = "Ann\x1b[2J"};
  student.reading.records.push_back({.when = "2024-03-01T10:00:00+00:00",
                                     .program = "UNIT\x07",
                                     .exercise = "a\x1b]0;x\x07\xc2\x9b\xff",
                                     .keystrokes = 1});
  for (bool utf8 : {true, false}) {
    const std::string text = report::ReportText({student}, {.utf8 = utf8});
    for (unsigned char c : text) {
      // Line feed is the only control character allowed. Bytes from 0x80 up pass here, since the
      // UTF-8 form uses them for its own characters.
      EXPECT_TRUE(c == '\n' || c >= 0x20) << text;
      EXPECT_NE(c, 0x7f);
    }
    // These two bytes are U+009B, which some terminals take as the start of a command just like
    // ESC and a bracket. Both are above 0x20, so the byte loop lets them pass and they need a
    // search of their own.
    EXPECT_EQ(text.find("\xc2\x9b"), std::string::npos);
  }
}

// Each result a bar of its columns (two each, where five results have a
// chart of ten columns), in eighths or in the ASCII form; the scale's top,
// middle and bottom are marked.
TEST(Chart, BarsRiseInEighthsOrInTheAsciiForm) {
  // Eight rows for 0 to 10 give 64 eighths. 5.5 comes to 35 of them, four full rows and three
  // eighths, hence the ▃ in the fifth row from below; 2.5 comes to 16, two full rows. 20 is cut
  // off at the top and looks like 10, and 0 draws no bar.
  const std::vector<float> values = {0, 5.5f, 10, 20, 2.5f};
  EXPECT_EQ(Chart(values, 0, 10, {.utf8 = true, .columns = 10}),
            (std::vector<std::string>{
                "   10 ┤    ████  ",
                "      │    ████  ",
                "      │    ████  ",
                "      │  ▃▃████  ",
                "    5 ┤  ██████  ",
                "      │  ██████  ",
                "      │  ████████",
                "      │  ████████",
                "    0 └──────────",
            }));
  // The same heights with other characters: the three eighths of 5.5 become dots, a full cell a
  // hash.
  EXPECT_EQ(Chart(values, 0, 10, {.utf8 = false, .columns = 10}),
            (std::vector<std::string>{
                "   10 +    ####  ",
                "      |    ####  ",
                "      |    ####  ",
                "      |  ..####  ",
                "    5 +  ######  ",
                "      |  ######  ",
                "      |  ########",
                "      |  ########",
                "    0 +----------",
            }));
  // A scale whose middle is no whole number is marked to one decimal.
  const std::vector<std::string> rows =
      Chart(values, 0, 5, {.utf8 = false, .columns = 10});
  // The middle of 0 to 5 is 2.5, so the top and bottom marks take a decimal too and the three stay
  // aligned. They stand on rows 0, 4 and 8, the last being the axis.
  EXPECT_TRUE(rows[0].starts_with("  5.0 +")) << rows[0];
  EXPECT_TRUE(rows[4].starts_with("  2.5 +")) << rows[4];
  EXPECT_TRUE(rows[8].starts_with("  0.0 +")) << rows[8];
}

// A wide terminal takes more results, one column each, the latest.
TEST(Chart, AsWideAsTheTerminalWithTheLatestResults) {
  // More results than the widest chart below has columns, so each width has to be filled
  // completely.
  std::vector<float> values(500);
  for (std::size_t i = 0; i < values.size(); ++i) {
    values[i] = static_cast<float>(i % 10);
  }
  // Every row, the axis included, stops one short of the given width. The ASCII form is used so
  // that the size in bytes is the width in columns.
  for (int columns : {80, 132, 300}) {
    const std::vector<std::string> rows =
        Chart(values, 0, 10, {.utf8 = false, .columns = columns});
    for (const std::string& row : rows) {
      EXPECT_EQ(static_cast<int>(row.size()), columns - 1) << columns;
    }
  }
}

// The scale follows the data: round marks around its range, never past 100
// percent, the lowest result above the axis, no axis below zero for results
// that are none.
TEST(Scale, FromTheDataRange) {
  // The results, whether they are percentages, and the scale expected for them.
  struct Case {
    std::vector<float> values;
    bool percent;
    float bottom, top, step;
  };
  // 94 would itself be a mark in steps of 1, so the bottom goes down to 93 to give its bar some
  // height. Equal results still get a scale one step high: 100 and 100 give 99.8 to 100. 10.2 to
  // 24.4 widens to 10 and 26 in steps of 2. With a lowest result of 0 the bottom stays at 0 and
  // not at -10, while a real -3.2 takes it to -4.
  for (const Case& c : {
           Case{{94, 99, 96}, true, 93, 99, 1},
           Case{{100, 100}, true, 99.8f, 100, 0.2f},
           Case{{10.2f, 24.4f, 14.1f}, false, 10, 26, 2},
           Case{{0, 80}, false, 0, 80, 10},
           Case{{-3.2f, 4}, false, -4, 4, 1},
           Case{{42}, false, 41.8f, 42, 0.2f},
       }) {
    const Scale scale = ScaleOf(c.values, c.percent);
    // Compared with a tolerance, because marks such as 99.8 and steps of 0.2 have no exact float.
    EXPECT_NEAR(scale.bottom, c.bottom, 0.01) << c.values.front();
    EXPECT_NEAR(scale.top, c.top, 0.01) << c.values.front();
    EXPECT_NEAR(scale.step, c.step, 0.001) << c.values.front();
    for (float value : c.values) {
      // Only a zero may stand on an axis at zero.
      EXPECT_TRUE(value > scale.bottom || value == 0) << value;
      // No result may be cut off at the top of a scale that was made for it.
      EXPECT_LE(value, scale.top);
    }
  }
}

// A range too wide for a float (no history gives one) still ends: its step
// is infinite, as the range is.
TEST(Scale, ARangeBeyondAFloatEnds) {
  EXPECT_TRUE(std::isinf(ScaleOf({-3e38f, 3e38f}, false).step));
}

// A small CSV reader (RFC 4180) for reading the export back.
std::vector<std::vector<std::string>> ParseCsv(const std::string& csv) {
  // Starts with one empty row so that rows.back() exists from the first field on. Each line end
  // closes the current row and opens the next.
  std::vector<std::vector<std::string>> rows(1);
  std::string field;
  bool quoted = false;
  for (std::size_t i = 0; i < csv.size(); ++i) {
    const char c = csv[i];
    // The quoted state is tested first, so commas and line ends within quotes are data and do not
    // split the field.
    if (quoted) {
      // Two quotes within a quoted field stand for one. The cell "Bo ""Bob"", Ray" with its outer
      // quotes reads as Bo "Bob", Ray; a single quote ends the quoted part.
      if (c == '"' && i + 1 < csv.size() && csv[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        field += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      rows.back().push_back(field);
      // Only CR followed by LF ends a row. Either of them alone, outside quotes, is taken as part
      // of the field.
      field.clear();
    } else if (c == '\r' && i + 1 < csv.size() && csv[i + 1] == '\n') {
      rows.back().push_back(field);
      field.clear();
      rows.emplace_back();
      ++i;
    } else {
      field += c;
    }
  }
  // After the last line end one row is open and empty. If it holds anything, the text did not end
  // with a line end; if not, it is no row of the export and is dropped, or the row counts would be
  // one too high.
  EXPECT_TRUE(rows.back().empty() && field.empty()) << "no final line end";
  rows.pop_back();
  return rows;
}

// The form expected of a rate in the CSV: one decimal, so 20 gives "20.0", and an empty cell where
// there is no rate, which keeps it apart from a rate of zero.
std::string Rate(const std::optional<float>& rate) {
  if (!rate) {
    return "";
  }
  std::ostringstream text;
  text.setf(std::ios::fixed);
  text.precision(1);
  text << *rate;
  return text.str();
}

TEST_F(ReportTest, CsvReadsBackAsEveryResult) {
  std::vector<StudentHistory> students = Load();
  // A name and an exercise that need quoting.
  students[1].name = "Bo \"Bob\", Ray";
  students[1].reading.records.push_back(
      {.program = "UNIT2", .exercise = "one, two", .keystrokes = 8});
  const std::vector<std::vector<std::string>> rows =
      ParseCsv(ResultsCsv(students));
  ASSERT_EQ(rows.size(), 1u + 11u + 1u);
  const std::vector<std::string> heading = {
      "slot",         "student",     "when",     "result",        "program",
      "lesson",       "drill",       "exercise", "seconds",       "typed_keys",
      "correct_keys", "errors",      "wpm",      "corrected_wpm", "accuracy",
      "passed",       "missed_keys", "note"};
  EXPECT_EQ(rows[0], heading);
  std::size_t row = 1;
  for (const StudentHistory& student : students) {
    for (const typing::HistoryRecord& record : student.reading.records) {
      ASSERT_EQ(rows[row].size(), heading.size()) << row;
      const std::optional<float> accuracy = Accuracy(record);
      const std::vector<std::string> expected = {
          std::to_string(student.slot),
          student.name,
          record.when,
          ResultName(record),
          record.program,
          record.lesson > 0 ? std::to_string(record.lesson) : "",
          record.drill > 0 ? std::to_string(record.drill) : "",
          record.exercise,
          record.seconds ? std::to_string(*record.seconds) : "",
          std::to_string(record.keystrokes + record.errors),
          std::to_string(record.keystrokes),
          std::to_string(record.errors),
          Rate(record.words_per_minute),
          Rate(record.corrected_words_per_minute),
          Rate(accuracy),
          record.passed ? (*record.passed ? "yes" : "no") : ""};
      for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(rows[row][i], expected[i]) << row << ", " << i;
      }
      // The missed keys, "name=count" apart by blanks.
      kit::KeyMisses missed;
      std::istringstream keys(rows[row][16]);
      for (std::string key; keys >> key;) {
        const std::size_t equals = key.rfind('=');
        const std::string name = key.substr(0, equals);
        const int code = name == "Space" ? ' '
                         : name == "Enter"
                             ? 13
                             : static_cast<unsigned char>(name[0]);
        missed.Set(static_cast<std::uint8_t>(code),
                   std::stoi(key.substr(equals + 1)));
      }
      EXPECT_EQ(missed, record.missed) << row;
      EXPECT_EQ(rows[row][17], "") << row;
      ++row;
    }
  }
}

// A small JSON reader for reading the export back.
struct Json {
  // Holds exactly one kind of JSON value. Reading it as another kind throws, and so does a key or
  // index that is not there, so an export of the wrong shape ends the test instead of yielding a
  // default.
  std::variant<std::nullptr_t,
               bool,
               double,
               std::string,
               std::vector<Json>,
               std::map<std::string, Json>>
      value;
  const Json& operator[](const std::string& key) const {
    return std::get<std::map<std::string, Json>>(value).at(key);
  }
  const Json& operator[](std::size_t i) const {
    return std::get<std::vector<Json>>(value).at(i);
  }
  // For arrays only; on an object it throws like any other wrong kind.
  std::size_t size() const { return std::get<std::vector<Json>>(value).size(); }
  bool null() const { return std::holds_alternative<std::nullptr_t>(value); }
  double number() const { return std::get<double>(value); }
  const std::string& text() const { return std::get<std::string>(value); }
};

class JsonReader {
 public:
  explicit JsonReader(std::string_view text) : text_(text) {}
  // After the value only blanks may follow, so a second value or a stray bracket at the end is
  // caught.
  Json Document() {
    Json json = Value();
    Blanks();
    if (at_ != text_.size()) {
      throw std::runtime_error("text after the document");
    }
    return json;
  }

 private:
  void Blanks() {
    while (at_ < text_.size() &&
           std::isspace(static_cast<unsigned char>(text_[at_]))) {
      ++at_;
    }
  }
  char Next() {
    Blanks();
    if (at_ >= text_.size()) {
      throw std::runtime_error("the document ends early");
    }
    return text_[at_];
  }
  void Expect(char c) {
    if (Next() != c) {
      throw std::runtime_error(std::string("expected ") + c + " at " +
                               std::to_string(at_));
    }
    ++at_;
  }
  bool Word(std::string_view word) {
    if (text_.substr(at_, word.size()) == word) {
      at_ += word.size();
      return true;
    }
    return false;
  }
  Json Value() {
    const char c = Next();
    if (c == '{') {
      ++at_;
      std::map<std::string, Json> object;
      if (Next() == '}') {
        ++at_;
        return {object};
      }
      for (;;) {
        std::string key = String();
        Expect(':');
        object.emplace(key, Value());
        if (Next() == ',') {
          ++at_;
          continue;
        }
        Expect('}');
        return {object};
      }
    }
    if (c == '[') {
      ++at_;
      std::vector<Json> array;
      if (Next() == ']') {
        ++at_;
        return {array};
      }
      for (;;) {
        array.push_back(Value());
        if (Next() == ',') {
          ++at_;
          continue;
        }
        Expect(']');
        return {array};
      }
    }
    if (c == '"') {
      return {String()};
    }
    if (Word("null")) {
      return {nullptr};
    }
    if (Word("true")) {
      return {true};
    }
    if (Word("false")) {
      return {false};
    }
    std::size_t used = 0;
    // A number is short: a copy of the rest of the document would make
    // reading a large one quadratic.
    const double number = std::stod(std::string(text_.substr(at_, 32)), &used);
    at_ += used;
    return {number};
  }
  char32_t Hex4() {
    const std::string digits(text_.substr(at_, 4));
    at_ += 4;
    return static_cast<char32_t>(std::stoi(digits, nullptr, 16));
  }
  std::string String() {
    Expect('"');
    std::string text;
    for (;;) {
      if (at_ >= text_.size()) {
        throw std::runtime_error("a string without its end");
      }
      const char c = text_[at_++];
      if (c == '"') {
        return text;
      }
      if (static_cast<unsigned char>(c) < 0x20) {
        throw std::runtime_error("a control character in a string");
      }
      if (c != '\\') {
        text += c;
        continue;
      }
      const char escape = text_.at(at_++);
      if (escape == 'u') {
        char32_t code = Hex4();
        if (code >= 0xDC00 && code <= 0xDFFF) {
          throw std::runtime_error("half of a surrogate pair");
        }
        if (code >= 0xD800 && code <= 0xDBFF) {
          if (text_.substr(at_, 2) != "\\u") {
            throw std::runtime_error("half of a surrogate pair");
          }
          at_ += 2;
          const char32_t low = Hex4();
          if (low < 0xDC00 || low > 0xDFFF) {
            throw std::runtime_error("half of a surrogate pair");
          }
          code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        AppendUtf8(text, code);
      } else {
        const std::string_view from = "\"\\/bfnrt";
        const std::string_view to = "\"\\/\b\f\n\r\t";
        text += to.at(from.find(escape));
      }
    }
  }

  // A view only: the text must outlive the reader. In a call such as
  // JsonReader(ResultsJson(students)).Document() the string lasts until the full expression ends,
  // and the Json returned has copies of its own.
  std::string_view text_;
  // Index of the next character not yet consumed.
  std::size_t at_ = 0;
};

TEST_F(ReportTest, JsonReadsBackAsEveryResult) {
  std::vector<StudentHistory> students = Load();
  // A quote, a backslash and a control character each need an escape, and the name must still read
  // back exactly.
  students[1].name = "Bo \"Bob\"\\ Ray\x01";
  students[1].reading.records.push_back({.program = "UNIT2",
                                         .exercise = "tab\there \xff end",
                                         .keystrokes = 8,
                                         .missed = {}});
  const Json json = JsonReader(ResultsJson(students)).Document();
  EXPECT_EQ(json["format"].number(), kJsonFormat);
  const Json& list = json["students"];
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0]["name"].text(), "Ann Lee");
  EXPECT_EQ(list[0]["skipped_lines"].number(), 3);
  EXPECT_EQ(list[0]["lost_results"].number(), 1);
  EXPECT_EQ(list[0]["items_done"].number(), 5);
  // Null and not 0: there is no status file for slot 3, which differs from having done nothing.
  EXPECT_TRUE(list[1]["items_done"].null());
  EXPECT_EQ(list[1]["name"].text(), "Bo \"Bob\"\\ Ray\x01");
  for (std::size_t s = 0; s < students.size(); ++s) {
    const std::vector<typing::HistoryRecord>& records =
        students[s].reading.records;
    const Json& results = list[s]["results"];
    ASSERT_EQ(results.size(), records.size());
    for (std::size_t r = 0; r < records.size(); ++r) {
      const typing::HistoryRecord& record = records[r];
      const Json& result = results[r];
      EXPECT_EQ(result["program"].text(), record.program);
      EXPECT_EQ(result["result"].text(), ResultName(record));
      EXPECT_EQ(result["correct_keys"].number(), record.keystrokes);
      EXPECT_EQ(result["typed_keys"].number(),
                record.keystrokes + record.errors);
      EXPECT_EQ(result["errors"].number(), record.errors);
      EXPECT_EQ(result["seconds"].null(), !record.seconds);
      if (record.words_per_minute) {
        // The tolerance leaves room for a speed rounded to one decimal.
        EXPECT_NEAR(result["wpm"].number(), *record.words_per_minute, 0.05);
      } else {
        EXPECT_TRUE(result["wpm"].null());
      }
      if (record.passed) {
        EXPECT_EQ(std::get<bool>(result["passed"].value), *record.passed);
      } else {
        EXPECT_TRUE(result["passed"].null());
      }
      const auto& missed =
          std::get<std::map<std::string, Json>>(result["missed_keys"].value);
      // Equal sizes, together with each recorded key being found below, leave no room for extra
      // keys in the export.
      EXPECT_EQ(missed.size(), record.missed.counts().size());
      for (const auto& [code, count] : record.missed.counts()) {
        EXPECT_EQ(missed.at(KeyName(code)).number(), count);
      }
    }
  }
  // A byte that is no UTF-8 becomes U+FFFD; the rest of the text stays.
  EXPECT_EQ(list[1]["results"][0]["exercise"].text(),
            "tab\there \xef\xbf\xbd end");
}

// Each result in the course's words, from what each program writes.
TEST(ResultName, InTheCoursesWords) {
  struct Case {
    typing::HistoryRecord record;
    const char* name;
  };
  const Case cases[] = {
      {{.program = "UNIT1", .exercise = "afsdsf", .lesson = 2, .drill = 3},
       "Unit 1, Lesson 2, drill 3"},
      {{.program = "UNIT1", .exercise = "graded exercise", .lesson = 4},
       "Unit 1, Lesson 4, graded exercise"},
      // A line written before the lesson was kept.
      {{.program = "UNIT1", .exercise = "graded exercise"},
       "Unit 1, Lesson 4, graded exercise"},
      {{.program = "UNIT1", .exercise = "unit test", .lesson = 5},
       "Unit 1, unit test"},
      {{.program = "UNIT2", .exercise = "qwert", .lesson = 1, .drill = 2},
       "Unit 2, Lesson 1, drill 2"},
      {{.program = "UNIT2", .exercise = "qwert"}, "Unit 2, drill"},
      {{.program = "UNIT3", .exercise = "1 2 3", .lesson = 5, .drill = 4},
       "Unit 3, Lesson 5, drill 4"},
      {{.program = "UNIT4", .exercise = "exercise 2"},
       "Unit 4, timed exercise 2"},
      {{.program = "FINAL", .exercise = "final test"}, "Final test"},
      // The practice's exercise names the keys it practised.
      {{.program = "PRACTICE", .exercise = "F G D"}, "Practice: F G D"},
      {{.program = "PRACTICE", .exercise = "all letters"},
       "Practice: all letters"},
      {{.program = "LATER", .exercise = "x"}, "LATER"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ResultName(c.record), c.name) << c.record.exercise;
  }
}

// The suggestion of the practice: for a student with weak keys only, with
// the keys the practice would start from and the command for the slot.
TEST(PracticeSuggestion, NamesTheWeakKeysAndTheSlot) {
  kit::KeyMisses missed;
  missed.Set('g', 3);
  missed.Set(';', 2);
  StudentHistory student{.slot = 4, .name = "Ann"};
  EXPECT_EQ(PracticeSuggestion(student), "");
  student.reading.records.push_back(
      {.program = "UNIT1", .exercise = "fgf", .keystrokes = 200});
  EXPECT_EQ(PracticeSuggestion(student), "");
  student.reading.records.push_back({.program = "UNIT1",
                                     .exercise = "fgf",
                                     .keystrokes = 200,
                                     .errors = 5,
                                     .missed = missed});
  EXPECT_EQ(PracticeSuggestion(student),
            "Practise the weak keys ; G: quillowick practice 4");
}

// The overview's figures: progress from the status file, the latest time
// stamp, best and latest corrected speed and accuracy, the trend of the
// speed and the three most missed keys.
TEST_F(ReportTest, TheOverviewSumsUpEachStudent) {
  const std::vector<StudentHistory> students = Load();
  const Summary ann = Summarise(students[0]);
  EXPECT_EQ(ann.done, 5);
  EXPECT_EQ(ann.last_active, "2024-03-07T08:00:00+01:00");
  EXPECT_FLOAT_EQ(*ann.best_speed, 24.4f);
  EXPECT_FLOAT_EQ(*ann.latest_speed, 24.4f);
  EXPECT_FLOAT_EQ(*ann.best_accuracy, 100.0f);
  EXPECT_FLOAT_EQ(*ann.latest_accuracy, 100.0f);
  EXPECT_EQ(ann.trend, "rising");
  EXPECT_EQ(ann.weakest_keys, (std::vector<std::string>{"A", "F", ";"}));
  const Summary bo = Summarise(students[1]);
  EXPECT_EQ(bo.done, std::nullopt);
  EXPECT_EQ(bo.trend, "-");
  EXPECT_TRUE(bo.weakest_keys.empty());

  struct TrendCase {
    std::vector<float> speeds;
    const char* trend;
  };
  // The latest three against the three before, none with fewer than six;
  // results before those six do not count.
  for (const TrendCase& c :
       {TrendCase{{20}, "-"}, TrendCase{{20, 25}, "-"},
        TrendCase{{10, 10, 10, 30, 30}, "-"},
        TrendCase{{10, 10, 10, 12, 12, 12}, "rising"},
        TrendCase{{20, 20, 20, 18.9f, 19, 19}, "falling"},
        TrendCase{{20, 20, 20, 19, 19, 19.5f}, "steady"},
        TrendCase{{90, 20, 20, 20, 20, 20.5f, 19.5f}, "steady"},
        TrendCase{{5, 20, 20, 20, 20.5f, 19.5f, 20}, "steady"}}) {
    StudentHistory student{.slot = 1, .name = "X"};
    for (float speed : c.speeds) {
      student.reading.records.push_back({.program = "UNIT4",
                                         .keystrokes = 1,
                                         .corrected_words_per_minute = speed});
    }
    EXPECT_EQ(Summarise(student).trend, c.trend) << c.speeds.size();
  }
  const std::string text =
      report::ReportText(students, {.utf8 = false}, true, kMarch10);
  EXPECT_TRUE(text.starts_with("Class overview: 2 students\n")) << text;
  EXPECT_NE(text.find("   1 Ann Lee          5/19  2024-03-07    3  24.4   "
                      "24.4 100.0  100.0 rising\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("   1 Ann Lee           24.4      0     0 no     not yet "
                      "A F ;\n"),
            std::string::npos)
      << text;
}

// The week at a glance: the days since the latest result, and a mark for
// each student without one in the last seven days, or since --since.
TEST_F(ReportTest, TheOverviewMarksWhoHasNotPractised) {
  const std::vector<StudentHistory> students = Load();
  struct Case {
    Period period;
    std::optional<int> ann_days;
    bool ann_idle;
    const char* legend;
  };
  for (const Case& c : {
           Case{kMarch10, 3, false, "! no result in the last 7 days\n"},
           // Seven days back is still the week; eight is not.
           Case{{.today = Day(2024, 3, 14)}, 7, false, nullptr},
           Case{{.today = Day(2024, 3, 15)}, 8, true, nullptr},
           Case{{.today = Day(2024, 3, 10), .since = Day(2024, 3, 8)},
                3,
                true,
                "! no result since 2024-03-08\n"},
       }) {
    const Summary ann = Summarise(students[0], c.period);
    EXPECT_EQ(ann.days_since, c.ann_days);
    EXPECT_EQ(ann.idle, c.ann_idle);
    const Summary bo = Summarise(students[1], c.period);
    EXPECT_EQ(bo.days_since, std::nullopt);
    EXPECT_TRUE(bo.idle);
    const std::string text =
        report::ReportText(students, {.utf8 = false}, true, c.period);
    EXPECT_NE(text.find(std::string(c.ann_idle ? "!" : " ") + "  1 Ann Lee"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("!  3 Bo Ray           -     -             -"),
              std::string::npos)
        << text;
    if (c.legend != nullptr) {
      EXPECT_NE(text.find(c.legend), std::string::npos) << text;
    }
    const std::string html = ReportHtml(students, c.period);
    EXPECT_NE(html.find("<td class=\"n idle\">! -</td>"), std::string::npos);
    EXPECT_EQ(
        html.find("<td class=\"n idle\">! " + std::to_string(*c.ann_days) +
                  "</td>") != std::string::npos,
        c.ann_idle);
  }
  // Without a calendar no day is known and nobody is marked.
  const Summary ann = Summarise(students[0]);
  EXPECT_EQ(ann.days_since, std::nullopt);
  EXPECT_FALSE(ann.idle);
}

// Readiness for the final test: the best corrected speed and the fewest
// errors of the latest five timed results, each against its mark, the
// attempts at the final test and whether one was passed.
TEST(Readiness, FromTheLatestTimedResults) {
  const auto timed = [](float speed, int errors, const char* program = "UNIT4",
                        std::optional<bool> passed = std::nullopt) {
    return typing::HistoryRecord{.program = program,
                                 .seconds = 60,
                                 .keystrokes = 100,
                                 .errors = errors,
                                 .corrected_words_per_minute = speed,
                                 .passed = passed};
  };
  const typing::HistoryRecord drill{.program = "UNIT1", .keystrokes = 20};
  struct Case {
    const char* name;
    std::vector<typing::HistoryRecord> records;
    bool status_passed;
    int timed;
    std::optional<float> best;
    std::optional<int> fewest;
    int attempts;
    bool passed, ready;
  };
  const Case cases[] = {
      {"none", {drill}, false, 0, {}, {}, 0, false, false},
      {"both marks met",
       {timed(25, 9), drill, timed(20, 6)},
       false,
       2,
       25,
       6,
       0,
       false,
       true},
      {"too slow", {timed(24.9f, 0)}, false, 1, 24.9f, 0, 0, false, false},
      // A practice line is timed, but no test: it neither counts nor
      // pushes a test out of the latest five.
      {"practice lines left out",
       {timed(20, 6), timed(60, 0, "PRACTICE"), timed(60, 0, "PRACTICE")},
       false,
       1,
       20,
       6,
       0,
       false,
       false},
      {"too many errors", {timed(40, 7)}, false, 1, 40, 7, 0, false, false},
      // A fast result six timed results back no longer counts.
      {"only the latest five",
       {timed(30, 0), timed(20, 8), timed(20, 8), timed(20, 8), timed(20, 8),
        timed(20, 8)},
       false,
       5,
       20,
       8,
       0,
       false,
       false},
      {"final attempts",
       {timed(20, 9, "FINAL", false), timed(26, 2, "final", true)},
       false,
       2,
       26,
       2,
       2,
       true,
       true},
      {"passed as the status file says",
       {timed(10, 9, "FINAL", false)},
       true,
       1,
       10,
       9,
       1,
       true,
       false},
  };
  for (const Case& c : cases) {
    StudentHistory student{.slot = 1, .name = "X"};
    student.reading.records = c.records;
    student.status_read = true;
    student.status[element::kFinalTest] = c.status_passed ? TRUE : 0;
    const Readiness readiness = Summarise(student).readiness;
    EXPECT_EQ(readiness.timed, c.timed) << c.name;
    EXPECT_EQ(readiness.best_speed, c.best) << c.name;
    EXPECT_EQ(readiness.fewest_errors, c.fewest) << c.name;
    EXPECT_EQ(readiness.attempts, c.attempts) << c.name;
    EXPECT_EQ(readiness.passed, c.passed) << c.name;
    EXPECT_EQ(readiness.ready(), c.ready) << c.name;
  }
  // The overview's line and the student's section.
  StudentHistory student{.slot = 2, .name = "Eve"};
  student.reading.records = {timed(20, 9, "FINAL", false), timed(26, 2)};
  const std::string text = report::ReportText({student}, {.utf8 = false});
  EXPECT_NE(text.find("   2 Eve               26.0      2     1 no     yes"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("  Final test: 25 CWPM with at most 6 errors passes; 1 "
                      "attempt, not passed.\n    The latest 2 timed results: "
                      "best 26.0 CWPM, fewest 2 errors: ready.\n"),
            std::string::npos)
      << text;
  const std::string html = ReportHtml({student});
  EXPECT_NE(html.find("<td class=\"n\">26.0</td><td class=\"n\">2</td><td "
                      "class=\"n\">1</td><td>no</td><td>yes</td>"),
            std::string::npos)
      << html;
  EXPECT_NE(html.find("best 26.0 CWPM (25 to pass), fewest 2 errors (6 at "
                      "most): ready."),
            std::string::npos);
}

// The weakest keys stand whole, "Space" and "Enter" among them.
TEST(Overview, TheWeakestKeysAreNotCut) {
  StudentHistory student{.slot = 1, .name = "Ann"};
  typing::HistoryRecord record{.program = "UNIT1", .keystrokes = 10};
  record.missed.Set(' ', 5);
  record.missed.Set(13, 4);
  record.missed.Set(27, 3);
  student.reading.records.push_back(record);
  for (bool utf8 : {true, false}) {
    const std::string text = report::ReportText({student}, {.utf8 = utf8});
    EXPECT_NE(text.find(" Space Enter #27\n"), std::string::npos) << text;
  }
}

// Texts a crafted file could hold: terminal commands, controls, bidi
// overrides, zero-width characters, markup, a byte that is no UTF-8.
const std::string kHostile[] = {
    "\x1b]0;owned\x07",
    "\x1b[2J\x1b[6n",
    "bell\x07",
    "back\x08space",
    "carriage\rreturn",
    "line\nfeed",
    "del\x7f",
    "c1\u009b31m",
    "rlo\u202etxt",
    "zw\u200bsp",
    "bom\xef\xbb\xbf",
    "isolate\xe2\x81\xa6",
    "sep\u2028ar",
    "bad\xff",
    "<b onclick=\"x\">&'",
    // Default-ignorable characters a list would miss.
    "soft\u00adhyphen",
    "tag\U000E0041s",
    "mongolian\u180e",
    "cgj\u034f",
    "filler\u3164",
    "selector\ufe0f",
    "nonchar\ufdd0",
    "half\xed\xb0\x80",
};

// What no output may hold: a control byte (other than its line ends), DEL,
// a C1 control, a bidi or zero-width character, a byte that is no UTF-8.
void ExpectClean(const std::string& output, const std::string& form) {
  for (std::size_t i = 0; i < output.size(); ++i) {
    const auto c = static_cast<unsigned char>(output[i]);
    if (c == '\r') {
      EXPECT_EQ(form, "csv");
      EXPECT_EQ(output[i + 1], '\n') << form << " at " << i;
      continue;
    }
    EXPECT_TRUE(c == '\n' || (c >= 0x20 && c != 0x7f && c != 0xff))
        << form << " byte " << static_cast<int>(c) << " at " << i;
  }
  for (std::size_t i = 0; i < output.size();) {
    const Character c = CharacterAt(output, i);
    EXPECT_FALSE(c.bad) << form << " a byte that is no UTF-8 at " << i;
    EXPECT_TRUE(!Unsafe(c.code) || c.code == '\n' || c.code == '\r')
        << form << " U+" << std::hex << static_cast<int>(c.code) << " at "
        << std::dec << i;
    i += c.length;
  }
}

// Puts the text into every string field set here, the name, time stamp, program and exercise, so
// that one left unfiltered by some form shows up. The speed gives the overview and charts a figure
// to work with.
StudentHistory HostileStudent(const std::string& text) {
  StudentHistory student{.slot = 2, .name = "Ann " + text};
  student.reading.records.push_back({.when = "2024-03-01" + text,
                                     .program = "UNIT" + text,
                                     .exercise = "drill " + text,
                                     .keystrokes = 10,
                                     .errors = 1,
                                     .corrected_words_per_minute = 12.5f});
  return student;
}

// Every form of the report of `students` is clean, and the page holds no
// `markup` as an element.
void ExpectEveryFormClean(const std::vector<StudentHistory>& students,
                          const std::string& markup) {
  for (bool utf8 : {true, false}) {
    ExpectClean(report::ReportText(students, {.utf8 = utf8}), "text");
  }
  ExpectClean(ResultsCsv(students), "csv");
  ExpectClean(ResultsJson(students), "json");
  const std::string html = ReportHtml(students);
  ExpectClean(html, "html");
  // The markup may appear escaped, as text; only its raw form would be an element.
  EXPECT_EQ(html.find(markup), std::string::npos);
}

TEST(HostileFields, NoFormLetsThemThrough) {
  for (const std::string& text : kHostile) {
    ExpectEveryFormClean({HostileStudent(text)}, "<b ");
  }
}

// JSON escapes rather than drops: every text reads back as it was, a byte
// that is no UTF-8 as U+FFFD.
TEST(HostileFields, JsonKeepsThemAsEscapes) {
  for (const std::string& text : kHostile) {
    const Json json =
        JsonReader(ResultsJson({HostileStudent(text)})).Document();
    // A byte that is no UTF-8 and a surrogate become U+FFFD.
    std::string expected = "Ann " + text;
    for (const std::string_view bad : {"\xff", "\xed\xb0\x80"}) {
      if (const std::size_t at = expected.find(bad); at != std::string::npos) {
        expected.replace(at, bad.size(), "\xef\xbf\xbd");
      }
    }
    EXPECT_EQ(json["students"][0]["name"].text(), expected);
  }
  EXPECT_NE(ResultsJson({HostileStudent("\x7f\xc2\x85\xe2\x80\xae")})
                .find("\\u007f\\u0085\\u202e"),
            std::string::npos);
}

// A cell a spreadsheet would run as a formula is led by an apostrophe; a
// number of the report's own (a negative speed) is not.
TEST(HostileFields, CsvCellsAreNoFormulas) {
  // One formula for each leading character that spreadsheets act on: equals, plus, minus and at.
  for (const char* formula :
       {"=HYPERLINK(\"http://x\")", "+1+1", "-2+3", "@SUM(A1)"}) {
    StudentHistory student{.slot = 1, .name = formula};
    student.reading.records.push_back({.program = "UNIT4",
                                       .exercise = formula,
                                       .keystrokes = 1,
                                       .errors = 30,
                                       .corrected_words_per_minute = -3.5f});
    const std::vector<std::vector<std::string>> rows =
        ParseCsv(ResultsCsv({student}));
    ASSERT_EQ(rows.size(), 2u);
    // Columns 1, 7 and 13 are the student, the exercise and the corrected speed. "-2+3" in a text
    // cell gets the apostrophe, while the speed -3.5 keeps its bare minus sign and remains a
    // number.
    EXPECT_EQ(rows[1][1], std::string("'") + formula);
    EXPECT_EQ(rows[1][7], std::string("'") + formula);
    EXPECT_EQ(rows[1][13], "-3.5");
  }
}

// A crafted history line (its checksum is easy to make) with commands in
// its time stamp: the text report once printed the stamp raw.
TEST_F(ReportTest, AHistoryLineCannotSteerTheTerminal) {
  std::string history;
  for (const std::string& text : kHostile) {
    // HistoryLine supplies a matching checksum, so these lines are accepted as whole and the texts
    // get as far as the reports.
    history += typing::HistoryLine({.when = text + "2024-03-01T10:00:00",
                                    .program = "UNIT4",
                                    .exercise = "exercise 1" + text,
                                    .keystrokes = 100,
                                    .corrected_words_per_minute = 20});
  }
  disk.Put("HISTORY 1", history);
  disk.Put("students", "Ann \x1b[31mLee<i>\r\n\r\nBo\x07 Ray\r\n\r\n\r\n");
  const std::vector<StudentHistory> students = Load();
  // One record for each text. The one with a line feed in it must not break its line in two, or
  // the count would differ.
  ASSERT_EQ(students[0].reading.records.size(), std::size(kHostile));
  ExpectEveryFormClean(students, "<i>");
}

// A history of a megabyte, with torn, foreign and hostile lines among the
// whole ones: everything readable shows, the rest is counted, every form
// stays clean and the text and page keep their bounds.
TEST_F(ReportTest, AMegabyteOfHistoryWithDamagedLines) {
  std::string history;
  int whole = 0;
  int damaged = 0;
  // Goes by size, not by number of lines, so the amount stays the same if the line format changes.
  while (history.size() < 1'000'000) {
    const std::string line = typing::HistoryLine(
        {.when = "2024-03-01T10:00:00+00:00",
         .program = "UNIT4",
         .exercise = "exercise 3",
         .seconds = 60,
         .keystrokes = 100 + whole % 50,
         .errors = whole % 7,
         .corrected_words_per_minute = static_cast<float>(10 + whole % 30),
         .missed = {}});
    history += line;
    ++whole;
    if (whole % 100 == 0) {
      // The half line has lost its own line end, so one is added; otherwise the next line would
      // run into it and be damaged too. With the foreign line and the 300 bytes of 0xff that makes
      // three lines to be skipped after every hundred whole ones.
      history += line.substr(0, line.size() / 2) + "\r\n";
      history += "\x1b]0;x\x07 foreign\r\n";
      history += std::string(300, '\xff') + "\r\n";
      damaged += 3;
    }
  }
  disk.Put("HISTORY 1", history);
  const std::vector<StudentHistory> students = Load("1");
  ASSERT_EQ(students.size(), 1u);
  // A file of this size must still be within the limit for histories.
  EXPECT_EQ(students[0].reading.disk, DiskResult::kOk);
  EXPECT_EQ(static_cast<int>(students[0].reading.records.size()), whole);
  EXPECT_EQ(students[0].reading.skipped_lines, damaged);
  const std::string text = report::ReportText(students, {.utf8 = true});
  ExpectClean(text, "text");
  EXPECT_NE(text.find(std::to_string(damaged) + " damaged lines were skipped"),
            std::string::npos);
  // A megabyte of results must not make the text or page grow along with it. The CSV and JSON have
  // no such bound, as they list every result.
  EXPECT_LT(text.size(), 20'000u);
  const std::string html = ReportHtml(students);
  ExpectClean(html, "html");
  EXPECT_LT(html.size(), 200'000u);
  ExpectClean(ResultsCsv(students), "csv");
  EXPECT_EQ(JsonReader(ResultsJson(students))
                .Document()["students"][0]["results"]
                .size(),
            static_cast<std::size_t>(whole));
}

// A roster that cannot be read is an error; a history that cannot be read
// is said so, in the text and on the page.
TEST_F(ReportTest, UnreadableFilesSaySo) {
  disk.FailAlways(headless::MemoryDisk::Operation::kRead);
  LoadError error;
  // Calls LoadStudents directly, as Load would count the error as a failure.
  EXPECT_TRUE(LoadStudents(disk, "", error).empty());
  EXPECT_EQ(error.kind, LoadError::Kind::kUnreadable);
  disk.Heal();
  // Built by hand, because a disk that fails every read fails at the roster and does not get as
  // far as a history.
  StudentHistory student{.slot = 1, .name = "Ann"};
  student.reading.disk = DiskResult::kFailed;
  EXPECT_NE(
      report::ReportText({student}, {}).find("The history could not be read."),
      std::string::npos);
  EXPECT_NE(ReportHtml({student}).find("The history could not be read."),
            std::string::npos);
}

// The page needs nothing beyond itself: no script, nothing fetched.
TEST_F(ReportTest, ThePageNeedsNothingBeyondItself) {
  const std::string html = ReportHtml(Load());
  EXPECT_TRUE(html.starts_with("<!DOCTYPE html>")) << html.substr(0, 40);
  // Covers scripts, style imports and anything fetched by address. "http:" also rules out a
  // namespace address on the charts, which SVG inside HTML does not need.
  for (const char* outside :
       {"<script", "http:", "https:", "src=", "<link", "@import", "url("}) {
    EXPECT_EQ(html.find(outside), std::string::npos) << outside;
  }
  EXPECT_NE(html.find("@page { size: A4;"), std::string::npos);
  // Ann's two charts, one point a result, and her keyboard.
  EXPECT_NE(html.find("<svg class=\"chart speed\""), std::string::npos);
  EXPECT_NE(html.find("<svg class=\"chart accuracy\""), std::string::npos);
  EXPECT_NE(html.find("data-key=\"A\" data-missed=\"7\""), std::string::npos);
  std::size_t points = 0;
  // Each search starts one past the last find, so every circle in the page is counted once.
  for (std::size_t at = html.find("<circle"); at != std::string::npos;
       at = html.find("<circle", at + 1)) {
    ++points;
  }
  // 11 is the number of records read for Ann. A result without a figure for a chart must leave no
  // point there, so the total is 17 and not twice 11.
  EXPECT_EQ(points, 6u + 11u);
}

// A history that cannot be read is no class member without results: the
// overview, the CSV and the JSON say why, and no figure stands for it.
TEST_F(ReportTest, AnUnreadableHistoryIsMarkedInEveryForm) {
  disk.Put("HISTORY 3", std::string(kLargestFile + 1, 'x'));
  const std::vector<StudentHistory> students = Load();
  const std::string text = report::ReportText(students, {}, true, kMarch10);
  EXPECT_NE(text.find("   3 Bo Ray           -     history unreadable: too "
                      "large\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("   3 Bo Ray           history unreadable: too large\n"),
            std::string::npos)
      << text;
  const std::vector<std::vector<std::string>> rows =
      ParseCsv(ResultsCsv(students));
  ASSERT_EQ(rows.size(), 1u + 11u + 1u);
  EXPECT_EQ(rows[0].back(), "note");
  EXPECT_EQ(rows.back().size(), rows[0].size());
  EXPECT_EQ(rows.back()[0], "3");
  EXPECT_EQ(rows.back()[1], "Bo Ray");
  EXPECT_EQ(rows.back().back(), "history unreadable: too large");
  EXPECT_EQ(rows[1].back(), "");
  const Json json = JsonReader(ResultsJson(students)).Document();
  EXPECT_EQ(json["students"][1]["history_error"].text(), "too large");
  EXPECT_TRUE(json["students"][0]["history_error"].null());
  const std::string html = ReportHtml(students, kMarch10);
  EXPECT_NE(html.find(">history unreadable: too large</td>"),
            std::string::npos);
}

// A status file that cannot be read, or only in part, says why, in the
// overview, the student's section and the JSON.
TEST_F(ReportTest, AnUnreadableStatusFileSaysWhy) {
  struct Case {
    std::string bytes;  // empty: no file
    std::string why;
  };
  for (const Case& c :
       {Case{"", "missing"},
        Case{std::string(kLargestFile + 1, '1'), "too large"},
        Case{"-1 \r\nx\r\n", "damaged (1 of 20 lines are figures)"}}) {
    if (!c.bytes.empty()) {
      disk.Put("STATUS 3", c.bytes);
    }
    const std::vector<StudentHistory> students = Load();
    const std::string text = report::ReportText(students, {}, true, kMarch10);
    EXPECT_NE(text.find("Slot 3: status file " + c.why + ".\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("  The status file STATUS 3: " + c.why + ".\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(JsonReader(ResultsJson(students))
                  .Document()["students"][1]["status_error"]
                  .text(),
              c.why);
  }
}

// --since: a day, or days or weeks back from today; nothing else.
TEST(Since, ADayOrDaysOrWeeksBack) {
  const std::optional<Date> today = Day(2024, 3, 10);
  struct Case {
    const char* text;
    std::optional<Date> since;
  };
  for (const Case& c : {
           Case{"2024-03-01", Day(2024, 3, 1)},
           Case{"2024-02-29", Day(2024, 2, 29)},
           Case{"7d", Day(2024, 3, 3)},
           Case{"0d", Day(2024, 3, 10)},
           Case{"4w", Day(2024, 2, 11)},
           Case{"2023-02-29", std::nullopt},
           Case{"2024-13-01", std::nullopt},
           Case{"2024-3-1", std::nullopt},
           Case{"7", std::nullopt},
           Case{"d", std::nullopt},
           Case{"-7d", std::nullopt},
           Case{"7 d", std::nullopt},
           Case{"1y", std::nullopt},
           Case{"99999999999d", std::nullopt},
           Case{"", std::nullopt},
       }) {
    std::string error;
    EXPECT_EQ(ParseSince(c.text, today, error), c.since) << c.text;
    EXPECT_EQ(error.empty(), c.since.has_value()) << c.text;
  }
  // Days back need today; a day does not.
  std::string error;
  EXPECT_EQ(ParseSince("7d", std::nullopt, error), std::nullopt);
  EXPECT_NE(error, "");
  EXPECT_EQ(ParseSince("2024-03-01", std::nullopt, error), Day(2024, 3, 1));
}

// --since limits the results of every form; the latest result's day and
// the final test's attempts still count the earlier ones.
TEST_F(ReportTest, SinceLimitsEveryForm) {
  std::vector<StudentHistory> students = Load();
  LimitResults(students, Day(2024, 3, 5));
  const std::vector<typing::HistoryRecord>& shown = students[0].reading.records;
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(students[0].earlier.size(), 8u);
  for (const typing::HistoryRecord& record : shown) {
    EXPECT_GE(record.when, "2024-03-05") << record.when;
  }
  const Period period{.today = Day(2024, 3, 10), .since = Day(2024, 3, 5)};
  const std::string text = report::ReportText(students, {}, true, period);
  const std::string html = ReportHtml(students, period);
  const std::string csv = ResultsCsv(students);
  const std::string json = ResultsJson(students);
  for (const std::string* form : {&text, &html, &csv, &json}) {
    EXPECT_EQ(form->find("2024-03-04"), std::string::npos) << *form;
    EXPECT_NE(form->find("2024-03-05"), std::string::npos) << *form;
  }
  EXPECT_EQ(ParseCsv(csv).size(), 1u + 3u);
  EXPECT_EQ(
      JsonReader(json).Document()["students"][0]["earlier_results"].number(),
      8);
  EXPECT_NE(text.find("  Results from 2024-03-05 on; 8 earlier ones are not "
                      "shown.\n"),
            std::string::npos)
      << text;
  // Speeds of the shown results only: 20.8 and 24.4.
  const Summary ann = Summarise(students[0], period);
  EXPECT_FLOAT_EQ(*ann.best_speed, 24.4f);
  EXPECT_EQ(ann.readiness.timed, 2);
  EXPECT_EQ(ann.trend, "-");
  EXPECT_EQ(ann.last_active, "2024-03-07T08:00:00+01:00");
  // A student with results, none of them in the period, is no new student.
  LimitResults(students, Day(2024, 3, 8));
  const Period later{.today = Day(2024, 3, 10), .since = Day(2024, 3, 8)};
  EXPECT_NE(report::ReportText(students, {}, true, later)
                .find("Slot 1: Ann Lee\n  No results from 2024-03-08 on.\n"),
            std::string::npos);
  EXPECT_NE(ReportHtml(students, later).find("No results from 2024-03-08 on."),
            std::string::npos);
}

TEST(Order, ByRosterNameLatestResultOrSpeed) {
  const auto student = [](int slot, const char* name, const char* when,
                          std::optional<float> speed) {
    StudentHistory s{.slot = slot, .name = name};
    if (when != nullptr) {
      s.reading.records.push_back({.when = when,
                                   .program = "UNIT4",
                                   .keystrokes = 1,
                                   .corrected_words_per_minute = speed});
    }
    return s;
  };
  const std::vector<StudentHistory> roster = {
      student(1, "eve", "2024-03-05T10:00:00", 30),
      student(2, "Bo", "2024-03-01T10:00:00", 12),
      student(3, "ann", nullptr, std::nullopt),
      student(4, "Cy", "2024-03-07T10:00:00", 20),
      student(5, "Al", "2024-03-01T09:00:00", 12),
  };
  struct Case {
    const char* order;
    std::vector<int> slots;
  };
  for (const Case& c :
       {Case{"name", {5, 3, 2, 4, 1}}, Case{"last", {3, 2, 5, 1, 4}},
        Case{"speed", {3, 2, 5, 4, 1}}}) {
    std::vector<StudentHistory> students = roster;
    const std::optional<Order> order = ParseOrder(c.order);
    ASSERT_TRUE(order) << c.order;
    SortStudents(students, *order);
    std::vector<int> slots;
    for (const StudentHistory& s : students) {
      slots.push_back(s.slot);
    }
    EXPECT_EQ(slots, c.slots) << c.order;
  }
  for (const char* wrong : {"", "Name", "roster", "speeds"}) {
    EXPECT_EQ(ParseOrder(wrong), std::nullopt) << wrong;
  }
}

// Cleaning goes by the characters' properties: each kind of character no
// output may carry, from the first and last of its ranges, and characters
// beside them that stay.
TEST(Cleaning, ByUnicodeProperty) {
  for (const char32_t code : {
           0x00AD,    // soft hyphen (Cf, default-ignorable)
           0x034F,    // combining grapheme joiner (Mn, default-ignorable)
           0x0600,    // Arabic number sign (Cf)
           0x115F,    // Hangul filler (Lo, default-ignorable)
           0x180E,    // Mongolian vowel separator (Cf)
           0x2066,    // isolate (Cf)
           0x206F,    // nominal digit shapes (Cf)
           0x3164,    // Hangul filler (Lo, default-ignorable)
           0xFE00,    // variation selector (Mn, default-ignorable)
           0xFE0F,    // variation selector (Mn, default-ignorable)
           0xFFF9,    // interlinear annotation anchor (Cf)
           0xFDD0,    // noncharacter
           0xFFFE,    // noncharacter
           0xD800,    // surrogate
           0xDFFF,    // surrogate
           0x110BD,   // Kaithi number sign (Cf)
           0x1D173,   // musical symbol begin beam (Cf)
           0x1FFFF,   // noncharacter
           0xE0001,   // language tag (Cf)
           0xE0041,   // tag Latin capital A (Cf)
           0xE01EF,   // variation selector 256
           0xE0FFF,   // default-ignorable, unassigned
           0x10FFFF,  // noncharacter
       }) {
    EXPECT_TRUE(Unsafe(code)) << std::hex << static_cast<int>(code);
  }
  for (const char32_t code :
       {0x0020, 0x007E, 0x00A0, 0x00AC, 0x00AE, 0x00E9, 0x0350, 0x2010, 0x2070,
        0x3165, 0xFDCF, 0xFDF0, 0xFFFD, 0x1F600, 0xE1000, 0x10FFFD}) {
    EXPECT_FALSE(Unsafe(code)) << std::hex << static_cast<int>(code);
  }
}

// A surrogate written as UTF-8 is one character to replace, in every form;
// JSON escapes a character beyond U+FFFF as its UTF-16 pair.
TEST(Cleaning, SurrogatesAndCharactersBeyondTheBasicPlane) {
  const std::string surrogate =
      "a\xed\xa0\x80"
      "b";
  EXPECT_EQ(TextCharacters(surrogate, true),
            (std::vector<std::string>{"a", "?", "b"}));
  EXPECT_EQ(CsvText(surrogate),
            "a\xef\xbf\xbd"
            "b");
  EXPECT_EQ(HtmlText(surrogate),
            "a\xef\xbf\xbd"
            "b");
  EXPECT_EQ(JsonString(surrogate), "\"a\\ufffdb\"");
  // U+E0041, a tag character, and U+1F600, a face that stays.
  EXPECT_EQ(JsonString("\xf3\xa0\x81\x81\xf0\x9f\x98\x80"),
            "\"\\udb40\\udc41\xf0\x9f\x98\x80\"");
}

}  // namespace
}  // namespace qw::report

namespace qw {
namespace {

// Dates read from damaged lines need not be as long as each other: the
// speed chart's axis still stands whole, whichever is the shorter.
TEST(ReportChart, DatesOfUnequalLengthUnderTheAxis) {
  for (const auto& [first, last] :
       std::vector<std::pair<std::string, std::string>>{
           {"2024-03-01T09:00:00+01:00", "20"},
           {"20", "2024-03-01T09:00:00+01:00"}}) {
    report::StudentHistory student{.slot = 1, .name = "Ann Lee"};
    for (const std::string& when : {first, last}) {
      student.reading.records.push_back({.when = when,
                                         .program = "UNIT4",
                                         .exercise = "exercise 1",
                                         .seconds = 60,
                                         .keystrokes = 100,
                                         .words_per_minute = 20,
                                         .corrected_words_per_minute = 19});
    }
    const std::string text = report::ReportText({student}, {});
    EXPECT_NE(text.find("Ann Lee"), std::string::npos) << text;
  }
}

}  // namespace
}  // namespace qw
