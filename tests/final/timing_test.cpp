// The timed test: what counts, the stopwatch, the figures and the verdict
// for scripted timings at the pass mark, the error that ends the test, and
// what follows a pass or a failure.
#include <string>

#include "final_fixture.h"

namespace qw::final {
namespace {

using final::PrintTo;

// Wrong keys, each erased, before the first letter of the text; the
// seventh ends the test where it stands.
std::string WithErrors(int errors) {
  std::string keys;
  for (int i = 0; i < errors && i < 6; ++i) {
    keys += "x\b";
  }
  return errors > 6 ? keys + "x" : keys + kTestKeys;
}

struct TimingCase {
  const char* name;
  int errors;
  double seconds;  // from the space bar to the last key
  const char* time;
  const char* words;
  const char* words_per_minute;
  const char* errors_shown;
  const char* corrected;
  bool passes;
};

class Timings : public FinalTest,
                public ::testing::WithParamInterface<TimingCase> {
 protected:
  void SetUp() override {
    ToTextPage();
    TypeTest(WithErrors(GetParam().errors), GetParam().seconds);
  }
};

TEST_P(Timings, GiveTheFiguresAndTheVerdict) {
  const TimingCase& c = GetParam();
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  ExpectText(1, 27, "  FINAL TEST RESULTS  ");
  EXPECT_EQ(Colour(1, 27), "0 on 7");
  ExpectText(7, 28, std::string("■  TIME: ") + c.time);
  ExpectText(9, 28, std::string("■  WORDS TYPED: ") + c.words);
  ExpectText(11, 28, std::string("■  WORDS-PER-MINUTE: ") + c.words_per_minute);
  ExpectText(15, 28, std::string("■  ERRORS: ") + c.errors_shown);
  ExpectText(17, 28, std::string("■  CORRECTED WPM: ") + c.corrected);
  EXPECT_EQ(Colour(7, 28), "6 on 0");
  EXPECT_EQ(Colour(15, 28), c.errors > 6 ? "14 on 0" : "6 on 0");
  EXPECT_EQ(Colour(17, 28), c.passes ? "6 on 0" : "14 on 0")
      << "a corrected rate below 25 is yellow";
  EXPECT_EQ(Beeps(), c.errors);
  if (c.passes) {
    ExpectText(20, 12,
               "         * * *  C O N G R A T U L A T I O N S  * * *        ");
    EXPECT_EQ(Colour(20, 12), "14 on 1");
    ExpectText(22, 12,
               "You have successfully passed the Final Test for this course!");
    EXPECT_EQ(h.state.Status[19], TRUE);
    ExpectText(25, 25, kPassPrompt);
  } else {
    ExpectText(21, 13,
               "Sorry... you did not pass the Final Test for this course!");
    EXPECT_EQ(Colour(21, 13), "3 on 0");
    EXPECT_EQ(h.state.Status[19], 2);
    ExpectText(25, 26, "  Press ENTER to continue...");
  }
}

INSTANTIATE_TEST_SUITE_P(
    AtThePassMark,
    Timings,
    ::testing::Values(
        // 398 keys make 79.6 words: 191 seconds give 25.005 a minute.
        TimingCase{"Faultless191Seconds", 0, 191, " 3 : 11 ", " 79.6", " 25.0",
                   " 0 ", " 25.0", true},
        TimingCase{"Faultless192Seconds", 0, 192, " 3 : 12 ", " 79.6", " 24.9",
                   " 0 ", " 24.9", false},
        TimingCase{"SixErrors176Seconds", 6, 176, " 2 : 56 ", " 79.6", " 27.1",
                   " 6 ", " 25.1", true},
        TimingCase{"SixErrors177Seconds", 6, 177, " 2 : 57 ", " 79.6", " 27.0",
                   " 6 ", " 24.9", false},
        // The seventh error ends the test before its Backspace: nothing has
        // been counted, and the corrected rate keeps its minus sign.
        TimingCase{"SevenErrors", 7, 5, " 0 : 5 ", "  0.0", "  0.0", " 7 ",
                   "-84.0", false}),
    CaseName());

// Readings a literal stopwatch would get wrong: the hours count, and a test
// under a second is taken as one second, so no rate is infinite.
INSTANTIATE_TEST_SUITE_P(
    Stopwatch,
    Timings,
    ::testing::Values(
        TimingCase{"OneHourOneMinuteThirty", 0, 3690, " 61 : 30 ", " 79.6",
                   "  1.3", " 0 ", "  1.3", false},
        TimingCase{"FaultlessUnderASecond", 0, 0, " 0 : 0 ", " 79.6", "%4776.0",
                   " 0 ", "%4776.0", true},
        // Seven error beeps alone take 35 ticks: the fastest seven errors
        // end the test in its second second, with finite figures.
        TimingCase{"SevenErrorsAsFastAsTheyCome", 7, 0, " 0 : 1 ", "  0.0",
                   "  0.0", " 7 ", "%-420.0", false}),
    CaseName());

TEST_F(FinalTest, ResultsPlayTwelveShortTonesOfRandomPitch) {
  ToTextPage();
  TypeTest(kTestKeys, 100);
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  int tones = 0;
  for (const ToneRecord& tone : h.box.tones()) {
    if (tone.start >= kStart + 100) {
      ++tones;
      EXPECT_GE(tone.hertz, 300);
      EXPECT_LE(tone.hertz, 1300);
      EXPECT_EQ(tone.ticks, 2);
    }
  }
  EXPECT_EQ(tones, 12);
}

TEST_F(FinalTest, AWrongKeyWhereEnterBelongsOnlyBeeps) {
  ToTextPage();
  const std::string first_line = kTestKeys.substr(0, kTestKeys.find('\r'));
  TypeTest(first_line + "x\t " + kTestKeys.substr(first_line.size()), 100);
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_EQ(Beeps(), 3);
  ExpectText(15, 28, "■  ERRORS:  0 ");
  ExpectText(9, 28, "■  WORDS TYPED:  79.6");
}

TEST_F(FinalTest, AControlKeyMidLineIsMarkedAsABlankAndCounts) {
  ToTextPage();
  TypeTest("Wo\r", 2);
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  ExpectText(5, 1, "Wo ");
  EXPECT_EQ(Colour(5, 3), "0 on 7");
  EXPECT_EQ(Beeps(), 1);
}

TEST_F(FinalTest, AMarkedErrorWaitsForBackspaceAndCountsOnce) {
  ToTextPage();
  TypeTest("Wo\tqz\b" + kTestKeys.substr(2), 100);
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  // The Tab, and the two keys that were not Backspace.
  EXPECT_EQ(Beeps(), 3);
  ExpectText(15, 28, "■  ERRORS:  1 ");
  ExpectText(9, 28, "■  WORDS TYPED:  79.6");
}

// Esc leaves at once wherever the test stands.
TEST_F(FinalTest, EscMidLineReturnsToTheCourseMenu) {
  ToTextPage();
  TypeTest("Word \x1b", 3);
  const Outcome outcome = Run();
  EXPECT_EQ(outcome.kind, Outcome::Kind::kHandOver);
  ExpectText(10, 20, "One Moment Please... Returning to Course Menu");
  EXPECT_EQ(h.state.Status[19], FALSE);
}

TEST_F(FinalTest, EscWhileWaitingForBackspaceReturnsToTheCourseMenu) {
  ToTextPage();
  TypeTest("Wx\x1b", 3);
  EXPECT_EQ(Run().kind, Outcome::Kind::kHandOver);
  ExpectText(10, 20, "One Moment Please... Returning to Course Menu");
}

TEST_F(FinalTest, CapsLockIsReleasedBeforeTheFirstLine) {
  ToTextPage();
  h.box.backend.AddCapsLockPress(kStart - 1);
  TypeTest("Wo", 1);
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_FALSE(h.machine.keyboard.CapsLockOn());
  ExpectText(5, 1, "Wo");
  EXPECT_EQ(Beeps(), 0);
}

// A failure: Enter alone goes on, and the failure is held in memory only.
TEST_F(FinalTest, AFailureWaitsForEnterAndReturnsToTheCourseMenu) {
  h.SetEnrolled("Robin Q. Hood", 2);
  h.box.disk.Put("STATUS 2", testing::StatusFileWith({6, 12}));
  ToTextPage();
  TypeTest(kTestKeys, 300);
  TypeWhenShown(25, 26, "  Press ENTER to continue...", "x \r");
  const Outcome outcome = Run();
  EXPECT_EQ(outcome.kind, Outcome::Kind::kHandOver);
  EXPECT_EQ(outcome.program, "SYLLABUS.OVL");
  ExpectText(10, 20, "One Moment Please.... Returning to Course Menu");
  EXPECT_EQ(Beeps(), 2);
  EXPECT_EQ(h.state.Status[19], 2);
  EXPECT_EQ(h.box.disk.Get("STATUS 2"), testing::StatusFileWith({6, 12}));
}

TEST_F(FinalTest, AFailureWithTheLessonsDoneAdvisesMorePractice) {
  h.state.Status[11] = TRUE;
  h.state.Status[20] = TRUE;
  ToTextPage();
  TypeTest(WithErrors(7), 10);
  TypeWhenShown(25, 26, "  Press ENTER to continue...", "\r");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  ExpectText(6, 11, "You need more practice in order to pass the Final Test");
}

TEST_F(FinalTest, APassIsSavedForAnEnrolledStudent) {
  h.SetEnrolled("Robin Q. Hood", 3);
  h.state.Status[6] = TRUE;
  ToTextPage();
  TypeTest(kTestKeys, 150);
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_EQ(h.box.disk.Get("STATUS 3"), testing::StatusFileWith({6, 19}));
  ExpectText(25, 25, kPassPrompt);
}

TEST_F(FinalTest, AGuestsPassIsKeptInMemoryOnly) {
  ToTextPage();
  TypeTest(kTestKeys, 150);
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_EQ(h.state.Status[19], TRUE);
  EXPECT_TRUE(h.box.disk.files().empty());
}

TEST_F(FinalTest, APassSavedOnAFaultyDiskIsRetriedUntilWritten) {
  h.SetEnrolled("Robin Q. Hood", 1);
  h.box.disk.FailAt(headless::MemoryDisk::Operation::kCreate);
  ToTextPage();
  TypeTest(kTestKeys, 150);
  TypeWhenShown(1, 1, " * * *  E R R O R * * * ", "k");
  ASSERT_EQ(Run().kind, Outcome::Kind::kWaitingForKey);
  EXPECT_EQ(h.box.disk.Get("STATUS 1"), testing::StatusFileWith({19}));
}

TEST_F(FinalTest, EscAtThePassesPromptLeavesWithThePassSaved) {
  h.SetEnrolled("Robin Q. Hood", 1);
  ToTextPage();
  TypeTest(kTestKeys, 150);
  TypeWhenShown(25, 25, kPassPrompt, "\x1b");
  EXPECT_EQ(Run().kind, Outcome::Kind::kHandOver);
  ExpectText(10, 20, "One Moment Please... Returning to Course Menu");
  EXPECT_EQ(h.box.disk.Get("STATUS 1"), testing::StatusFileWith({19}));
}

}  // namespace
}  // namespace qw::final
