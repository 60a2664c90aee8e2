// The history of results: one line per result, read back whole or skipped.

#include <string>
#include <vector>

#include "support/case_names.h"
#include "typing/history.h"
#include "typing/kernel_test.h"

namespace qw::typing {
namespace {

using qw::testing::CaseName;
using qw::testing::PrintTo;

kit::KeyMisses Misses(std::initializer_list<std::pair<char, int>> counts) {
  kit::KeyMisses missed;
  for (const auto& [key, count] : counts) {
    // Plain char may be signed, so the cast keeps a byte above 127 from reaching the table as a
    // negative code.
    missed.Set(static_cast<std::uint8_t>(key), count);
  }
  return missed;
}

// The third figure of an entry is the sum over all finds of the key: {'q', 4, 5400} means four
// finds that took 5400 ms together, 1350 ms on average.
kit::KeyTimes Times(std::initializer_list<kit::KeyTimes::Entry> entries) {
  kit::KeyTimes times;
  for (const kit::KeyTimes::Entry& entry : entries) {
    times.Set(entry.code, entry.count, entry.milliseconds);
  }
  return times;
}

struct RecordCase {
  const char* name;
  HistoryRecord record;
};

// One record of every kind the programs make, and the texts that need
// escaping.
const RecordCase kRecords[] = {
    {"GradedExercisePassed",
     {.when = "2024-03-01T10:00:05+01:00",
      .program = "UNIT1",
      .exercise = "graded exercise",
      .seconds = 18,
      .keystrokes = 20,
      .errors = 2,
      .passed = true,
      .missed = Misses({{'f', 1}, {';', 1}})}},
    {"UnitTestFailed",
     {.when = "2024-12-31T23:59:59-05:30",
      .program = "UNIT1",
      .exercise = "unit test",
      .seconds = 31,
      .keystrokes = 17,
      .errors = 0,
      .passed = false}},
    {"CopyExercise",
     {.when = "2024-03-01T10:00:05+00:00",
      .program = "UNIT2",
      .exercise = "qwert yuiop, 100% \"right\" ½",
      .keystrokes = 29,
      .errors = 3,
      .missed = Misses({{' ', 2}, {',', 1}})}},
    {"TimedExercise",
     {.when = "2024-03-01T10:00:05+00:00",
      .program = "UNIT4",
      .exercise = "exercise 1",
      .seconds = 75,
      .keystrokes = 134,
      .errors = 1,
      .words_per_minute = 21.4f,
      .corrected_words_per_minute = 20.6f,
      .missed = Misses({{'\r', 1}})}},
    {"NegativeCorrectedSpeedAndLostResults",
     {.program = "FINAL",
      .exercise = "final test",
      .seconds = 3600 * 2 + 5,
      .keystrokes = 32767,
      .errors = 32767,
      .words_per_minute = 0.5f,
      .corrected_words_per_minute = -3.2f,
      .passed = false,
      .lost_before = 2}},
    {"DrillOfALesson",
     {.when = "2024-03-01T10:00:05+00:00",
      .program = "UNIT3",
      .exercise = "1 2 3",
      .lesson = 2,
      .drill = 3,
      .keystrokes = 5,
      .errors = 1,
      .missed = Misses({{'2', 1}})}},
    {"PracticeWithTimes",
     {.when = "2024-03-01T10:00:05+00:00",
      .program = "PRACTICE",
      .exercise = "Q Z X",
      .seconds = 31,
      .keystrokes = 60,
      .errors = 2,
      .words_per_minute = 23.2f,
      .corrected_words_per_minute = 19.4f,
      .missed = Misses({{'q', 2}}),
      .found =
          Times({{'q', 4, 5400}, {'z', 3, 2100}, {' ', 9, 32767 * 5000}})}},
    {"EmptyExerciseNoCalendar",
     {.program = "UNIT3", .exercise = "", .keystrokes = 0, .errors = 0}},
};

class RoundTrip : public ::testing::TestWithParam<RecordCase> {};

TEST_P(RoundTrip, ALineReadsBackAsItsRecord) {
  const HistoryRecord& record = GetParam().record;
  const std::string line = HistoryLine(record);
  // This has to stop the test on failure: for a line shorter than two characters the subtraction
  // in the next statement would wrap around to a huge length.
  ASSERT_TRUE(line.ends_with("\r\n"));
  const std::string_view text(line.data(), line.size() - 2);
  // One line of printable ASCII: nothing in it ends the line early.
  for (char c : text) {
    // The bytes of ½ in one exercise text depend on this. Unescaped they fail whether char is
    // signed or not: as negative values they fall below the blank, otherwise they lie above 127.
    EXPECT_TRUE(c >= ' ' && c < 127) << line;
  }
  EXPECT_EQ(ParseHistoryLine(text), record) << line;
}

TEST_P(RoundTrip, EveryCutOfALineIsSkipped) {
  const std::string line = HistoryLine(GetParam().record);
  const std::string_view text(line.data(), line.size() - 2);
  // Lengths run from 0, the empty line, to one less than the whole, where just the last checksum
  // digit is gone. The full length is left out because it does parse.
  for (std::size_t length = 0; length < text.size(); ++length) {
    EXPECT_FALSE(ParseHistoryLine(text.substr(0, length)))
        << text.substr(0, length);
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds,
                         RoundTrip,
                         ::testing::ValuesIn(kRecords),
                         CaseName());

// Both lines keep their \r\n. They must stay below kRecords and above kDamaged: objects at
// namespace scope in one file are initialized from top to bottom, and the first damaged case is
// cut from kGood.
const std::string kGood = HistoryLine(kRecords[0].record);
const std::string kOther = HistoryLine(kRecords[3].record);

// `body` with the checksum that matches it (FNV-1a, 32 bits), so that only
// the field being tested is wrong.
std::string Signed(std::string body) {
  std::uint32_t hash = 2166136261u;
  // Taken as unsigned char, a byte above 127 is not sign-extended, which would disturb the upper
  // bits of the hash.
  for (unsigned char c : body) {
    hash = (hash ^ c) * 16777619u;
  }
  constexpr char kHex[] = "0123456789abcdef";
  std::string sum(8, '0');
  // The lowest four bits give the last digit, so the string is filled from its end. Eight rounds
  // in every case keep the leading zeros: 0x1f becomes 0000001f.
  for (int i = 7; i >= 0; --i) {
    sum[static_cast<std::size_t>(i)] = kHex[hash & 0xF];
    hash >>= 4;
  }
  // The hash covers the body alone, without the blank before sum=, so a reader has to cut at the
  // same place to get the same value.
  return body + " sum=" + sum;
}

struct DamagedCase {
  const char* name;
  std::string line;
};

// The first case keeps a checksum that no longer fits, and the next two have none. From OtherTag
// on, each line is signed with its damage already in it, so only its content can get it refused.
// CountTooLarge is one past the 32767 that a record above uses, and BadEscape has one hex digit
// where two are due.
const DamagedCase kDamaged[] = {
    {"OneDigitChanged",
     [] {
       std::string line = kGood.substr(0, kGood.size() - 2);
       // Five characters past the start of keys=20 stands the 2, so the line now says keys=30: a
       // good count, which only the old checksum gives away.
       line[line.find("keys=20") + 5] = '3';
       return line;
     }()},
    {"Foreign", "The quick brown fox"},
    {"StatusLine", "-1 "},
    {"OtherTag", Signed("QWR2 program=UNIT1 exercise=x keys=1 errors=0")},
    {"NoProgram", Signed("QWR1 exercise=x keys=1 errors=0")},
    {"NoKeys", Signed("QWR1 program=UNIT1 exercise=x errors=0")},
    {"FieldTwice",
     Signed("QWR1 program=UNIT1 exercise=x keys=1 keys=2 errors=0")},
    {"NegativeCount", Signed("QWR1 program=UNIT1 exercise=x keys=-1 errors=0")},
    {"CountTooLarge",
     Signed("QWR1 program=UNIT1 exercise=x keys=32768 errors=0")},
    {"NotANumber", Signed("QWR1 program=UNIT1 exercise=x keys=1e3 errors=0")},
    {"BadRate",
     Signed("QWR1 program=UNIT1 exercise=x keys=1 errors=0 wpm=inf")},
    {"RateNoResultGives",
     Signed("QWR1 program=UNIT1 exercise=x keys=1 errors=0 "
            "wpm=340000000000000000000000000000000000000.0")},
    {"NegativeRateNoResultGives",
     Signed("QWR1 program=UNIT1 exercise=x keys=1 errors=0 cwpm=-1966020.1")},
    {"BadPassed",
     Signed("QWR1 program=UNIT1 exercise=x keys=1 errors=0 passed=1")},
    {"BadEscape", Signed("QWR1 program=UNIT1 exercise=x%2 keys=1 errors=0")},
    {"BadMissedKey",
     Signed("QWR1 program=UNIT1 exercise=x keys=1 errors=1 missed=6:1")},
    {"ZeroMissed",
     Signed("QWR1 program=UNIT1 exercise=x keys=1 errors=1 missed=61:0")},
    {"FieldWithoutValue",
     Signed("QWR1 program=UNIT1 exercise=x keys=1 errors=0 lost")},
    {"TwoBlanks", Signed("QWR1 program=UNIT1  exercise=x keys=1 errors=0")},
    {"LessonZero",
     Signed("QWR1 program=UNIT1 exercise=x lesson=0 keys=1 errors=0")},
    {"DrillNotANumber",
     Signed("QWR1 program=UNIT1 exercise=x drill=two keys=1 errors=0")},
};

class DamagedLine : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedLine, IsSkippedAndCountedBetweenWholeOnes) {
  headless::MemoryDisk disk;
  // Put in capitals and read in small letters, the file must be found without regard to case.
  disk.Put("HISTORY 1", kGood + GetParam().line + "\r\n" + kOther);
  const HistoryReading reading = ReadHistory(disk, "history 1");
  EXPECT_EQ(reading.disk, DiskResult::kOk);
  EXPECT_EQ(reading.skipped_lines, 1);
  ASSERT_EQ(reading.records.size(), 2u);
  EXPECT_EQ(reading.records[0], kRecords[0].record);
  EXPECT_EQ(reading.records[1], kRecords[3].record);
}

INSTANTIATE_TEST_SUITE_P(Lines,
                         DamagedLine,
                         ::testing::ValuesIn(kDamaged),
                         CaseName());

// An unknown name with a value is no damage while the checksum fits. A field that lacks its value,
// like lost in FieldWithoutValue, does spoil the line.
TEST(ReadHistory, ALaterFieldIsPassedOver) {
  const std::string line =
      Signed("QWR1 program=UNIT1 exercise=x keys=1 errors=0 mood=good");
  const std::optional<HistoryRecord> record = ParseHistoryLine(line);
  ASSERT_TRUE(record);
  EXPECT_EQ(record->keystrokes, 1);
}

// An entry is the key's code in hex, the count and the summed milliseconds. The code of q is 0x71,
// so two finds in 1500 ms become 71:2:1500.
TEST(ReadHistory, TheTimesToFindTheKeysAreAFieldOfTheirOwn) {
  const std::string line =
      HistoryLine({.program = "PRACTICE",
                   .exercise = "Q",
                   .keystrokes = 5,
                   .errors = 0,
                   .found = Times({{'q', 2, 1500}, {'u', 1, 400}})});
  EXPECT_NE(line.find(" find=71:2:1500,75:1:400 sum="), std::string::npos)
      << line;
  // A reader of the fields before it finds them all as they were: this
  // reader passes over a field it does not know in just that way.
  std::string without = line.substr(0, line.find(" find="));
  // The cut at find= took the checksum away as well, so the shortened line needs a new one to be
  // parsed.
  const std::optional<HistoryRecord> older = ParseHistoryLine(Signed(without));
  ASSERT_TRUE(older);
  EXPECT_EQ(older->program, "PRACTICE");
  EXPECT_TRUE(older->found.empty());
  // The checksum covers the field: a time changed is a line changed.
  std::string changed = line.substr(0, line.size() - 2);
  changed.replace(changed.find("1500"), 4, "1400");
  EXPECT_FALSE(ParseHistoryLine(changed));
}

struct BadTimesCase {
  const char* name;
  const char* field;
};

class BadTimes : public ::testing::TestWithParam<BadTimesCase> {};

// The line is signed with the bad field in it, so the refusal must come from reading the field,
// and one bad entry costs the whole line.
TEST_P(BadTimes, MakeTheLineDamaged) {
  EXPECT_FALSE(ParseHistoryLine(
      Signed(std::string("QWR1 program=PRACTICE exercise=Q keys=1 errors=0 "
                         "find=") +
             GetParam().field)))
      << GetParam().field;
}

// SumTooLarge still fits in a signed 32-bit integer, whose greatest value is 2147483647, so a
// check for overflow alone would not refuse it. In KeyTwice both entries are well formed and only
// the repeated code is wrong.
INSTANTIATE_TEST_SUITE_P(
    Fields,
    BadTimes,
    ::testing::Values(BadTimesCase{"Empty", ""},
                      BadTimesCase{"NoSum", "71:2"},
                      BadTimesCase{"NoCount", "71::300"},
                      BadTimesCase{"CountZero", "71:0:300"},
                      BadTimesCase{"CountTooLarge", "71:32768:300"},
                      BadTimesCase{"NegativeSum", "71:2:-1"},
                      BadTimesCase{"SumTooLarge", "71:2:2000000001"},
                      BadTimesCase{"KeyTwice", "71:2:300,71:1:100"},
                      BadTimesCase{"KeyNotHex", "7g:2:300"}),
    CaseName());

TEST(ReadHistory, BlankLinesBareLineEndsAndNulsNeverCrash) {
  headless::MemoryDisk disk;
  std::string bytes = "\r\n\n" + kGood.substr(0, kGood.size() - 2) + "\n\r";
  // The length is given because a string made from the literal alone would stop at the first NUL
  // and be empty.
  bytes += std::string("\0\0\xff\r\n", 5);
  bytes += kOther.substr(0, kOther.size() - 2);  // no line end at the end
  disk.Put("HISTORY 1", bytes);
  const HistoryReading reading = ReadHistory(disk, "HISTORY 1");
  EXPECT_EQ(reading.records.size(), 2u);
  // This is the line with the NULs; the blank lines around the good one are not counted.
  EXPECT_EQ(reading.skipped_lines, 1);
}

TEST(ReadHistory, MissingUnreadableAndTooLargeFiles) {
  headless::MemoryDisk disk;
  EXPECT_EQ(ReadHistory(disk, "HISTORY 1").disk, DiskResult::kNotFound);
  disk.Put("HISTORY 1", std::string(kLargestFile + 1, 'x'));
  const HistoryReading large = ReadHistory(disk, "HISTORY 1");
  EXPECT_EQ(large.disk, DiskResult::kTooLarge);
  EXPECT_TRUE(large.records.empty());
  // The oversized file is still on the disk, so kFailed shows that a read error is reported ahead
  // of the size.
  disk.FailAt(headless::MemoryDisk::Operation::kRead);
  EXPECT_EQ(ReadHistory(disk, "HISTORY 1").disk, DiskResult::kFailed);
}

TEST(ReadHistory, AFileNearItsBoundIsFull) {
  headless::MemoryDisk disk;
  std::string bytes;
  // Adds whole lines while the next one fits. The file ends less than one line short of the limit:
  // still readable, but with no room for another.
  while (bytes.size() + kGood.size() <= kLargestFile) {
    bytes += kGood;
  }
  disk.Put("HISTORY 1", bytes);
  const HistoryReading reading = ReadHistory(disk, "HISTORY 1");
  EXPECT_TRUE(reading.full);
  EXPECT_EQ(reading.records.size(), bytes.size() / kGood.size());
  // The bound is kept on appending: the line that would pass it is refused.
  EXPECT_EQ(disk.AppendLine("HISTORY 1", kGood), DiskResult::kTooLarge);
  EXPECT_EQ(disk.Get("HISTORY 1")->size(), bytes.size());
}

// Recording, through the kernel, on the headless machine.
class RecordTest : public KernelTest {
 protected:
  // A result is kept only for an enrolled student in a valid slot, so both are set here and the
  // refusal test changes them. The slot must agree with the file name in Read.
  RecordTest() {
    state.Slot = 2;
    state.Status[element::kEnrolled] = TRUE;
  }
  void Record(std::string_view exercise) {
    RecordResult(box.machine, state, "UNIT4",
                 {.exercise = std::string(exercise),
                  .seconds = 60,
                  .keystrokes = 100,
                  .errors = 1,
                  .words_per_minute = 20.04f});
  }
  HistoryReading Read() { return ReadHistory(box.disk, "HISTORY 2"); }
};

TEST_F(RecordTest, AResultIsALineOfTheSlotsHistoryWithTheDateAndTime) {
  box.backend.calendar_day = DateTime{2024, 2, 29};
  // This is 86398 seconds, two short of a full day. The pause of 3 seconds puts the second result
  // one second past midnight, so the date has to turn from February 29 to March 1.
  box.backend.start_of_day = 23 * 3600 + 59 * 60 + 58;
  Record("exercise 1");
  box.machine.clock.Pause(3);
  Record("exercise 2");
  const HistoryReading reading = Read();
  ASSERT_EQ(reading.records.size(), 2u);
  EXPECT_EQ(reading.records[0].when, "2024-02-29T23:59:58+00:00");
  EXPECT_EQ(reading.records[1].when, "2024-03-01T00:00:01+00:00");
  EXPECT_EQ(reading.records[0].program, "UNIT4");
  // Rates are kept as the screens show them, to one decimal.
  EXPECT_EQ(reading.records[0].words_per_minute, 20.0f);
  EXPECT_EQ(box.disk.files().size(), 1u);
}

TEST_F(RecordTest, WithoutACalendarTheTimeIsLeftOut) {
  box.backend.calendar_day.reset();
  Record("exercise 1");
  ASSERT_EQ(Read().records.size(), 1u);
  EXPECT_EQ(Read().records[0].when, "");
}

TEST_F(RecordTest, AGuestOrANumberThatIsNoSlotKeepsNothing) {
  state.Status[element::kEnrolled] = FALSE;
  Record("exercise 1");
  // The mark must be set again before the loop, or the slot numbers would be refused for want of
  // enrolment and prove nothing.
  state.Status[element::kEnrolled] = TRUE;
  for (int slot : {0, 6, -1}) {
    state.Slot = slot;
    Record("exercise 1");
  }
  EXPECT_TRUE(box.disk.files().empty());
}

TEST_F(RecordTest, AFailedWriteIsToldByTheNextLineThatIsWritten) {
  box.disk.FailAt(headless::MemoryDisk::Operation::kAppend, 1);
  box.disk.FailAt(headless::MemoryDisk::Operation::kAppend, 2);
  Record("exercise 1");
  Record("exercise 2");
  EXPECT_EQ(state.LostResults, 2);
  EXPECT_FALSE(box.disk.Get("HISTORY 2"));
  // Nothing was shown and nothing waited for a key.
  EXPECT_EQ(box.Row(1), std::string(80, ' '));
  // The third result carries the count of 2 in its own line and, once written, sets it back to 0,
  // so the fourth has no loss to tell.
  Record("exercise 3");
  Record("exercise 4");
  EXPECT_EQ(state.LostResults, 0);
  const HistoryReading reading = Read();
  ASSERT_EQ(reading.records.size(), 2u);
  EXPECT_EQ(reading.records[0].lost_before, 2);
  EXPECT_EQ(reading.records[1].lost_before, 0);
  EXPECT_EQ(reading.lost_results, 2);
}

TEST_F(RecordTest, ALastLineCutShortStaysALineOfItsOwn) {
  // A crash while a line was written left part of it.
  box.disk.Put("HISTORY 2", kGood + kOther.substr(0, 30));
  // The file ends in the middle of a line. The append has to end that line first, or the new
  // result would join the fragment and be skipped with it.
  Record("exercise 1");
  const HistoryReading reading = Read();
  EXPECT_EQ(reading.skipped_lines, 1);
  ASSERT_EQ(reading.records.size(), 2u);
  EXPECT_EQ(reading.records[1].exercise, "exercise 1");
}

TEST_F(RecordTest, TheTypistsFiguresMakeARecord) {
  kit::TypingResult result{.end = kit::TypingResult::End::kCompleted,
                           .counted = 134,
                           .errors = 2,
                           .seconds = 60};
  result.missed.Add('a');
  const HistoryRecord record = TypedRecord("exercise 1", result, true);
  EXPECT_EQ(record.keystrokes, 134);
  EXPECT_EQ(record.errors, 2);
  EXPECT_EQ(record.seconds, 60);
  // At five keystrokes to a word, 134 in 60 seconds make 26.8 words a minute. Two errors in that
  // minute take off 2, which leaves 24.8.
  EXPECT_FLOAT_EQ(*record.words_per_minute, 26.8f);
  EXPECT_FLOAT_EQ(*record.corrected_words_per_minute, 24.8f);
  EXPECT_EQ(record.passed, true);
  EXPECT_EQ(record.missed.Of('a'), 1);
}

// The copy exercise keeps each attempt it completes.
TEST_F(RecordTest, TheCopyExerciseKeepsEachCompletedAttempt) {
  variant.program = "UNIT2";
  course.ExerciseText = "asdf";
  course.ExerciseRow = 10;
  // A wrong key at "s" twice, then at "f"; again without errors; then an
  // attempt left with Esc, which keeps nothing.
  box.Type("axxsdgfy");
  box.Type("asdfy");
  // The hex escape ends before n, which is no hex digit, so this is Esc and then the n that
  // declines another attempt.
  box.Type("as\x1bn");
  course.CopyExercise();
  const HistoryReading reading = Read();
  ASSERT_EQ(reading.records.size(), 2u);
  EXPECT_EQ(reading.records[0].program, "UNIT2");
  EXPECT_EQ(reading.records[0].exercise, "asdf");
  EXPECT_EQ(reading.records[0].keystrokes, 4);
  EXPECT_EQ(reading.records[0].errors, 3);
  // A miss is booked to the key that was due, not the one pressed: both x count for S and the g
  // for F. None of the three adds to the keystrokes.
  EXPECT_EQ(reading.records[0].missed, Misses({{'s', 2}, {'f', 1}}));
  EXPECT_EQ(reading.records[0].seconds, std::nullopt);
  EXPECT_EQ(reading.records[0].passed, std::nullopt);
  EXPECT_EQ(reading.records[1].errors, 0);
  EXPECT_TRUE(reading.records[1].missed.empty());
}

// The lesson is the unit menu's item; drills are numbered in the order the
// lesson's run brings them, a drill typed again keeping its number, and
// afresh when a lesson starts again.
TEST_F(RecordTest, ACopyExerciseKeepsItsLessonAndDrillNumber) {
  variant.program = "UNIT3";
  course.MenuChoice = 2;
  course.ExerciseRow = 10;
  // The third text equals the first, so it gets number 1 back instead of 3. The n after each text
  // ends the call with one record kept.
  for (const char* text : {"asdf", "jkl", "asdf"}) {
    course.ExerciseText = text;
    box.Type(std::string(text) + "n");
    course.CopyExercise();
  }
  // From here jkl, which was drill 2, becomes drill 1, as the last pair of places expects.
  course.StartLesson();
  course.MenuChoice = 5;
  course.ExerciseText = "jkl";
  box.Type("jkln");
  course.CopyExercise();
  const HistoryReading reading = Read();
  ASSERT_EQ(reading.records.size(), 4u);
  const std::pair<int, int> places[] = {{2, 1}, {2, 2}, {2, 1}, {5, 1}};
  for (std::size_t i = 0; i < std::size(places); ++i) {
    EXPECT_EQ(reading.records[i].lesson, places[i].first) << i;
    EXPECT_EQ(reading.records[i].drill, places[i].second) << i;
  }
}

}  // namespace
}  // namespace qw::typing
