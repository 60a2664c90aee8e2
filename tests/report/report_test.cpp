#include "report/report.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <variant>

#include "platform/headless/headless.h"
#include "report/fields.h"
#include "support/case_names.h"
#include "typing/status_file.h"

namespace qw::report {
namespace {

using qw::testing::CaseName;
using qw::testing::PrintTo;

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
    disk.Put("students", "Ann Lee\r\n\r\nBo Ray\r\n\r\n\r\n");
    disk.Put("HISTORY 1", Fixture("history_1.txt"));
    disk.Put("HISTORY 3", "");
    // Ann has done the introduction and Unit 1's lessons 1 to 4.
    std::string status;
    for (int element = 1; element <= typing::kStatusLines; ++element) {
      status += typing::StatusLine(element <= 5 ? -1 : 0);
    }
    disk.Put("STATUS 1", status);
  }
  std::vector<StudentHistory> Load(std::string_view who = {}) {
    LoadError error;
    std::vector<StudentHistory> students = LoadStudents(disk, who, error);
    EXPECT_EQ(error.kind, LoadError::Kind::kNone) << error.message;
    return students;
  }
  headless::MemoryDisk disk;
};

TEST_F(ReportTest, TheFixtureHistoryReadsAsExpected) {
  const std::vector<StudentHistory> students = Load();
  ASSERT_EQ(students.size(), 2u);
  const typing::HistoryReading& reading = students[0].reading;
  // The line with a wrong checksum, the teacher's note and the last line
  // that a crash cut short.
  EXPECT_EQ(reading.skipped_lines, 3);
  EXPECT_EQ(reading.lost_results, 1);
  EXPECT_EQ(reading.records.size(), 11u);
  EXPECT_EQ(students[1].name, "Bo Ray");
  EXPECT_EQ(students[1].slot, 3);
}

struct FormCase {
  const char* name;
  Style style;
  const char* fixture;
};

class ReportText : public ReportTest,
                   public ::testing::WithParamInterface<FormCase> {};

TEST_P(ReportText, MatchesItsFixture) {
  const std::string text = report::ReportText(Load(), GetParam().style);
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
  const std::string coloured =
      report::ReportText(Load(), {.utf8 = true, .colour = true});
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
  struct Case {
    std::string who;
    int slot;  // 0: none, with an error
    Kind kind = Kind::kNone;
  };
  for (const Case& c :
       {Case{"1", 1}, Case{" 3 ", 3}, Case{"ann lee", 1}, Case{"BO RAY", 3},
        Case{"2", 0, Kind::kNotEnrolled}, Case{"Ann", 0, Kind::kNotEnrolled},
        Case{"Nobody", 0, Kind::kNotEnrolled},
        Case{"6", 0, Kind::kSlotOutOfRange},
        Case{"0", 0, Kind::kSlotOutOfRange},
        Case{"99999999999999", 0, Kind::kSlotOutOfRange}}) {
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
            "  No results yet.\n");
}

// Text from a history file is never let through to steer the terminal.
TEST_F(ReportTest, ControlCharactersOfAHistoryAreNotWritten) {
  StudentHistory student{.slot = 1, .name = "Ann\x1b[2J"};
  student.reading.records.push_back({.when = "2024-03-01T10:00:00+00:00",
                                     .program = "UNIT\x07",
                                     .exercise = "a\x1b]0;x\x07\xc2\x9b\xff",
                                     .keystrokes = 1});
  for (bool utf8 : {true, false}) {
    const std::string text = report::ReportText({student}, {.utf8 = utf8});
    for (unsigned char c : text) {
      EXPECT_TRUE(c == '\n' || c >= 0x20) << text;
      EXPECT_NE(c, 0x7f);
    }
    EXPECT_EQ(text.find("\xc2\x9b"), std::string::npos);
  }
}

// Each result a bar of its columns (two each, where five results have a
// chart of ten columns), in eighths or in the ASCII form; the scale's top,
// middle and bottom are marked.
TEST(Chart, BarsRiseInEighthsOrInTheAsciiForm) {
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
  EXPECT_TRUE(rows[0].starts_with("  5.0 +")) << rows[0];
  EXPECT_TRUE(rows[4].starts_with("  2.5 +")) << rows[4];
  EXPECT_TRUE(rows[8].starts_with("  0.0 +")) << rows[8];
}

// A wide terminal takes more results, one column each, the latest.
TEST(Chart, AsWideAsTheTerminalWithTheLatestResults) {
  std::vector<float> values(500);
  for (std::size_t i = 0; i < values.size(); ++i) {
    values[i] = static_cast<float>(i % 10);
  }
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
  struct Case {
    std::vector<float> values;
    bool percent;
    float bottom, top, step;
  };
  for (const Case& c : {
           Case{{94, 99, 96}, true, 93, 99, 1},
           Case{{100, 100}, true, 99.8f, 100, 0.2f},
           Case{{10.2f, 24.4f, 14.1f}, false, 10, 26, 2},
           Case{{0, 80}, false, 0, 80, 10},
           Case{{-3.2f, 4}, false, -4, 4, 1},
           Case{{42}, false, 41.8f, 42, 0.2f},
       }) {
    const Scale scale = ScaleOf(c.values, c.percent);
    EXPECT_NEAR(scale.bottom, c.bottom, 0.01) << c.values.front();
    EXPECT_NEAR(scale.top, c.top, 0.01) << c.values.front();
    EXPECT_NEAR(scale.step, c.step, 0.001) << c.values.front();
    for (float value : c.values) {
      // Only a zero may stand on an axis at zero.
      EXPECT_TRUE(value > scale.bottom || value == 0) << value;
      EXPECT_LE(value, scale.top);
    }
  }
}

// A small CSV reader (RFC 4180) for reading the export back.
std::vector<std::vector<std::string>> ParseCsv(const std::string& csv) {
  std::vector<std::vector<std::string>> rows(1);
  std::string field;
  bool quoted = false;
  for (std::size_t i = 0; i < csv.size(); ++i) {
    const char c = csv[i];
    if (quoted) {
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
  EXPECT_TRUE(rows.back().empty() && field.empty()) << "no final line end";
  rows.pop_back();
  return rows;
}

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
      "slot",         "student",    "when",     "result",        "program",
      "lesson",       "drill",      "exercise", "seconds",       "typed_keys",
      "correct_keys", "errors",     "wpm",      "corrected_wpm", "accuracy",
      "passed",       "missed_keys"};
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
      ++row;
    }
  }
}

// A small JSON reader for reading the export back.
struct Json {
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
  std::size_t size() const { return std::get<std::vector<Json>>(value).size(); }
  bool null() const { return std::holds_alternative<std::nullptr_t>(value); }
  double number() const { return std::get<double>(value); }
  const std::string& text() const { return std::get<std::string>(value); }
};

class JsonReader {
 public:
  explicit JsonReader(std::string_view text) : text_(text) {}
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
    const double number = std::stod(std::string(text_.substr(at_)), &used);
    at_ += used;
    return {number};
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
        const int code =
            std::stoi(std::string(text_.substr(at_, 4)), nullptr, 16);
        at_ += 4;
        if (code < 0x80) {
          text += static_cast<char>(code);
        } else {
          // U+0080 to U+FFFF in UTF-8.
          if (code < 0x800) {
            text += static_cast<char>(0xC0 | (code >> 6));
          } else {
            text += static_cast<char>(0xE0 | (code >> 12));
            text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
          }
          text += static_cast<char>(0x80 | (code & 0x3F));
        }
      } else {
        const std::string_view from = "\"\\/bfnrt";
        const std::string_view to = "\"\\/\b\f\n\r\t";
        text += to.at(from.find(escape));
      }
    }
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

TEST_F(ReportTest, JsonReadsBackAsEveryResult) {
  std::vector<StudentHistory> students = Load();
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
  for (const TrendCase& c :
       {TrendCase{{20}, "-"}, TrendCase{{20, 25}, "rising"},
        TrendCase{{30, 20, 20, 20}, "falling"},
        TrendCase{{5, 20, 20, 20, 20.5f, 19.5f, 20}, "steady"}}) {
    StudentHistory student{.slot = 1, .name = "X"};
    for (float speed : c.speeds) {
      student.reading.records.push_back({.program = "UNIT4",
                                         .keystrokes = 1,
                                         .corrected_words_per_minute = speed});
    }
    EXPECT_EQ(Summarise(student).trend, c.trend) << c.speeds.size();
  }
  const std::string text = report::ReportText(students, {.utf8 = false});
  EXPECT_TRUE(text.starts_with("Class overview: 2 students\n")) << text;
  EXPECT_NE(text.find("   1 Ann Lee          5/19  2024-03-07  24.4   24.4 "
                      "100.0  100.0 rising  A F ;\n"),
            std::string::npos)
      << text;
}

// Texts a crafted file could hold: terminal commands, controls, bidi
// overrides, zero-width characters, markup, a byte that is no UTF-8.
const std::string kHostile[] = {
    "\x1b]0;owned\x07", "\x1b[2J\x1b[6n",   "bell\x07",
    "back\x08space",    "carriage\rreturn", "line\nfeed",
    "del\x7f",          "c1\u009b31m",      "rlo\u202etxt",
    "zw\u200bsp",       "bom\xef\xbb\xbf",  "isolate\xe2\x81\xa6",
    "sep\u2028ar",      "bad\xff",          "<b onclick=\"x\">&'",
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
  for (const std::string_view bad :
       {"\xc2\x9b", "\xe2\x80\xae", "\xe2\x80\x8b", "\xef\xbb\xbf",
        "\xe2\x81\xa6", "\xe2\x80\xa8"}) {
    EXPECT_EQ(output.find(bad), std::string::npos) << form;
  }
}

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
    std::string expected = "Ann " + text;
    if (const std::size_t bad = expected.find('\xff');
        bad != std::string::npos) {
      expected.replace(bad, 1, "\xef\xbf\xbd");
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
    history += typing::HistoryLine({.when = text + "2024-03-01T10:00:00",
                                    .program = "UNIT4",
                                    .exercise = "exercise 1" + text,
                                    .keystrokes = 100,
                                    .corrected_words_per_minute = 20});
  }
  disk.Put("HISTORY 1", history);
  disk.Put("students", "Ann \x1b[31mLee<i>\r\n\r\nBo\x07 Ray\r\n\r\n\r\n");
  const std::vector<StudentHistory> students = Load();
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
      history += line.substr(0, line.size() / 2) + "\r\n";
      history += "\x1b]0;x\x07 foreign\r\n";
      history += std::string(300, '\xff') + "\r\n";
      damaged += 3;
    }
  }
  disk.Put("HISTORY 1", history);
  const std::vector<StudentHistory> students = Load("1");
  ASSERT_EQ(students.size(), 1u);
  EXPECT_EQ(students[0].reading.disk, DiskResult::kOk);
  EXPECT_EQ(static_cast<int>(students[0].reading.records.size()), whole);
  EXPECT_EQ(students[0].reading.skipped_lines, damaged);
  const std::string text = report::ReportText(students, {.utf8 = true});
  ExpectClean(text, "text");
  EXPECT_NE(text.find(std::to_string(damaged) + " damaged lines were skipped"),
            std::string::npos);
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
  EXPECT_TRUE(LoadStudents(disk, "", error).empty());
  EXPECT_EQ(error.kind, LoadError::Kind::kUnreadable);
  disk.Heal();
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
  for (std::size_t at = html.find("<circle"); at != std::string::npos;
       at = html.find("<circle", at + 1)) {
    ++points;
  }
  EXPECT_EQ(points, 6u + 11u);
}

}  // namespace
}  // namespace qw::report
