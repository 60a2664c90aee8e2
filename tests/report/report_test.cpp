#include "report/report.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <variant>

#include "platform/headless/headless.h"
#include "support/case_names.h"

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
  }
  std::vector<StudentHistory> Load(std::string_view who = {}) {
    std::string error;
    std::vector<StudentHistory> students = LoadStudents(disk, who, error);
    EXPECT_EQ(error, "");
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
  struct Case {
    std::string who;
    int slot;  // 0: none, with an error
  };
  for (const Case& c :
       {Case{"1", 1}, Case{" 3 ", 3}, Case{"ann lee", 1}, Case{"BO RAY", 3},
        Case{"2", 0}, Case{"6", 0}, Case{"Ann", 0}, Case{"Nobody", 0}}) {
    std::string error;
    const std::vector<StudentHistory> students =
        LoadStudents(disk, c.who, error);
    if (c.slot == 0) {
      EXPECT_TRUE(students.empty()) << c.who;
      EXPECT_NE(error, "") << c.who;
    } else {
      ASSERT_EQ(students.size(), 1u) << c.who;
      EXPECT_EQ(students[0].slot, c.slot) << c.who;
      EXPECT_EQ(error, "") << c.who;
    }
  }
}

TEST_F(ReportTest, AnEmptyRosterAndAnUnreadableHistorySaySo) {
  headless::MemoryDisk empty;
  std::string error;
  EXPECT_EQ(report::ReportText(LoadStudents(empty, "", error), {}),
            "No students are enrolled.\n");
  disk.Put("HISTORY 3", std::string(kLargestFile + 1, 'x'));
  const std::string text = report::ReportText(Load("3"), {});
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

TEST(Chart, BarsRiseInEighthsOrInTheAsciiForm) {
  const std::vector<float> values = {0, 5, 10, 20, 2.5f};
  EXPECT_EQ(Chart(values, 0, 10, {.utf8 = true}), (std::vector<std::string>{
                                                      "   10 ┤  ██ ",
                                                      "      │  ██ ",
                                                      "      │  ██ ",
                                                      "      │ ███ ",
                                                      "      │ ███▄",
                                                      "    0 ┤ ████",
                                                      "      └─────",
                                                  }));
  EXPECT_EQ(Chart(values, 0, 10, {.utf8 = false}), (std::vector<std::string>{
                                                       "   10 +  ## ",
                                                       "      |  ## ",
                                                       "      |  ## ",
                                                       "      | ### ",
                                                       "      | ####",
                                                       "    0 + ####",
                                                       "      +-----",
                                                   }));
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
  EXPECT_EQ(rows[0][0], "slot");
  EXPECT_EQ(rows[0].size(), 12u);
  std::size_t row = 1;
  for (const StudentHistory& student : students) {
    for (const typing::HistoryRecord& record : student.reading.records) {
      ASSERT_EQ(rows[row].size(), 12u) << row;
      const std::vector<std::string> expected = {
          std::to_string(student.slot),
          student.name,
          record.when,
          record.program,
          record.exercise,
          record.seconds ? std::to_string(*record.seconds) : "",
          std::to_string(record.keystrokes),
          std::to_string(record.errors),
          Rate(record.words_per_minute),
          Rate(record.corrected_words_per_minute),
          record.passed ? (*record.passed ? "yes" : "no") : ""};
      for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(rows[row][i], expected[i]) << row << ", " << i;
      }
      // The missed keys, "name=count" apart by blanks.
      kit::KeyMisses missed;
      std::istringstream keys(rows[row][11]);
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
  const Json& list = json["students"];
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0]["name"].text(), "Ann Lee");
  EXPECT_EQ(list[0]["skipped_lines"].number(), 3);
  EXPECT_EQ(list[0]["lost_results"].number(), 1);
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
      EXPECT_EQ(result["keystrokes"].number(), record.keystrokes);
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

}  // namespace
}  // namespace qw::report
