// RAPIDO's tests: the texts each level takes, the typing rules and the
// results.
#include <cmath>
#include <set>
#include <sstream>

#include "platform/numbers.h"
#include "rapido_fixture.h"

namespace qw::rapido {
namespace {

// These prompts double as cues for the scripted keys: TypeWhenShown holds its keys back until the
// text stands at the given row and column.
constexpr std::string_view kSpacePrompt = "Press the SPACEBAR to begin...";
constexpr std::string_view kRepeatPrompt = "Press ENTER to repeat this test...";
// The blanks at both ends are part of the text that is waited for at row 25, column 20.
constexpr std::string_view kMenuPrompt =
    " Press Corresponding Letter or Number ";

TEST_F(RapidoTest, ATestShowsItsLinesInReverseVideoEveryThirdRow) {
  // The expected lines are fetched before the fixture's own run, so the comparisons below hold
  // only if both runs start with the same text.
  const std::vector<std::string> lines = FirstTest(2);
  // Texts are numbered from 1, and 0 stands for lines that match none of them, so it must be ruled
  // out before n is passed to Text.
  const int n = TextNumber(2, lines.front());
  ASSERT_NE(n, 0);
  EXPECT_EQ(lines, Lines(rapido::Text(2, n)));
  OpenTest(2);
  EXPECT_EQ(Run().kind, Kind::kWaitingForKey);
  ExpectText(1, 1, kSpacePrompt);
  EXPECT_EQ(Colour(1, 1), "6 on 0");
  // Line k stands on row 3k: the first on row 3, the second on row 6, and the last of a seven-line
  // text on row 21.
  for (int k = 1; k <= static_cast<int>(lines.size()); ++k) {
    ExpectText(3 * k, 1, lines[k - 1]);
    EXPECT_EQ(Colour(3 * k, 1), "0 on 7");
  }
}

TEST_F(RapidoTest, RepeatedLevelTwoAndThreeTestsRotateThroughTheirTexts) {
  for (int level : {2, 3}) {
    SCOPED_TRACE("level " + std::to_string(level));
    // The number of texts is the length of the cycle, so each level needs its own.
    const int texts = level == 2 ? kLevel2Texts : kLevel3Texts;
    const int first = TextNumber(level, FirstTest(level).front());
    ASSERT_NE(first, 0);
    testing::ProgramHarness harness;
    // Each test left by Esc at its prompt; the next one is the next text,
    // and after the last comes the first.
    for (int i = 0; i <= texts; ++i) {
      // Text numbers wrap from the last back to 1. With five texts and first = 4, the loop expects
      // 4, 5, 1, 2, 3 and then 4 again, which is why it runs one step past the number of texts.
      const int n = (first - 1 + i) % texts + 1;
      // The digit picks the level and the x passes the page that stands between the menu and the
      // test.
      harness.box.TypeWhenShown(25, 20, std::string(kMenuPrompt),
                                std::to_string(level) + "x");
      // Esc is sent only when the first line of the expected text is on row 3. A text out of turn
      // would leave the script waiting, and the ScriptDone check after the loop would fail.
      harness.box.TypeWhenShown(
          3, 1, std::string(rapido::Text(level, n).front()), "\x1b");
    }
    EXPECT_EQ(harness.RunGame(rapido::Run).kind, Kind::kWaitingForKey);
    EXPECT_TRUE(harness.box.backend.ScriptDone()) << harness.box.Dump();
  }
}

TEST_F(RapidoTest, ResultsOfAFaultlessTestOfTwoMinutesAndFiveSeconds) {
  const std::vector<std::string> lines = FirstTest(2);
  OpenTest(2);
  // The 125 seconds are the basis of every figure below: they show as 2 : 5, and the rates divide
  // by them.
  TypeTest(60, 125, Typed(lines));
  EXPECT_EQ(Run().kind, Kind::kWaitingForKey);
  ExpectText(1, 30, " TEST RESULTS ");
  const int counted = Counted(lines);
  // Five counted characters make one word. With 250 of them, the test expects 50 words and 50 /
  // 125 * 60 = 24 words per minute. Without errors, the corrected rate on row 17 equals the plain
  // one on row 11.
  const float words = static_cast<float>(counted) / 5;
  const struct {
    int row;
    std::string text;
  } kRows[] = {
      {7, "■  TIME:  2 : 5 "},
      {9, "■  WORDS TYPED: " + StandardNumber(words)},
      {11, "■  WORDS-PER-MINUTE: " + Fixed31(words / 125 * 60)},
      {15, "■  ERRORS:  0 "},
      {17, "■  CORRECTED WPM: " + Fixed31(words / 125 * 60)},
  };
  for (const auto& row : kRows) {
    ExpectText(row.row, 25, row.text);
    EXPECT_EQ(Colour(row.row, 25), "6 on 0");
  }
  ExpectText(24, 8, kRepeatPrompt);
  // Nobody is registered: no list is offered the score.
  EXPECT_FALSE(h.box.Shows("* Top 10 list has been adjusted *"));
  // The fanfare: 15 tones of 2 ticks from 300 to 1300 Hz, 0.12 s apart.
  std::vector<ToneRecord> fanfare;
  for (const ToneRecord& tone : h.box.tones()) {
    // Tones of 100 Hz are left out, so that only the fanfare is counted even if one of them has
    // the same length.
    if (tone.ticks == 2 && tone.hertz != 100) {
      fanfare.push_back(tone);
    }
  }
  ASSERT_EQ(fanfare.size(), 15u);
  for (std::size_t i = 0; i < fanfare.size(); ++i) {
    EXPECT_GE(fanfare[i].hertz, 300);
    EXPECT_LE(fanfare[i].hertz, 1300);
    // Equality with the rounded value demands a whole number of hertz.
    EXPECT_EQ(fanfare[i].hertz, std::round(fanfare[i].hertz));
    if (i > 0) {
      // From start to start is the tone's own two ticks plus a pause of 0.12 s, so no tone runs
      // into the next.
      EXPECT_NEAR(fanfare[i].start - fanfare[i - 1].start,
                  2 / kTicksPerSecond + 0.12, 1e-9);
    }
  }
}

TEST_F(RapidoTest, EachLevelTwoTextComesFirstAtSomeSecondsOfTheMinute) {
  // RAPIDO seeds its generator with the seconds of the time of day: over
  // the 60 of them, each of the five texts is the first test often.
  std::vector<int> firsts(kLevel2Texts + 1, 0);
  for (int second = 0; second < 60; ++second) {
    testing::ProgramHarness harness;
    // Each run starts at 14:25 and the given second. Second 7 gives 51907.3, and the fraction
    // keeps the clock clear of the moment when the second changes.
    harness.box.backend.start_of_day = 14 * 3600 + 25 * 60 + second + 0.3;
    harness.box.TypeWhenShown(25, 20, std::string(kMenuPrompt), "2");
    harness.box.TypeWhenShown(16, 8, "Press any key to begin exercise...", "x");
    ASSERT_EQ(harness.RunGame(rapido::Run).kind, Kind::kWaitingForKey);
    ASSERT_TRUE(harness.box.Shows(kSpacePrompt)) << harness.box.Dump();
    // Row 3 holds the first line of the test, which is enough to tell the text.
    ++firsts[TextNumber(2, Trimmed(harness.box, 3))];
  }
  EXPECT_EQ(firsts[0], 0);
  for (int n = 1; n <= kLevel2Texts; ++n) {
    // An even spread over five texts would be 12 starts each; half of that is asked for, so the
    // split may be uneven but no text may be rare.
    EXPECT_GE(firsts[n], 6) << "text " << n;
  }
}

// How each wrong key costs on the first line of a Level 2 test: the keys
// typed for it, the errors counted and the beeps heard.
struct TypingCase {
  const char* name;
  // The line is not known until the test runs, so each case supplies a function that turns it into
  // keys, including the Enter that ends it.
  std::string (*first_line)(const std::string& line);
  int errors;
  // Counted apart from the errors because some keys beep without adding an error.
  int beeps;
};

class TypingRuleTest : public RapidoTest,
                       public ::testing::WithParamInterface<TypingCase> {};

TEST_P(TypingRuleTest, ErrorsAndBeepsOfTheFirstLine) {
  std::vector<std::string> lines = FirstTest(2);
  OpenTest(2);
  std::string keys = GetParam().first_line(lines.front());
  // The first line is already in keys as the case wants it. The others are typed without fault, so
  // the totals on the result page come from the first line alone.
  lines.erase(lines.begin());
  keys += Typed(lines);
  TypeWhenShown(1, 1, kSpacePrompt, " " + keys);
  EXPECT_EQ(Run().kind, Kind::kWaitingForKey);
  // Reaching this prompt shows that the keys completed the test; a line left unfinished would keep
  // the results from appearing.
  ExpectText(24, 8, kRepeatPrompt);
  ExpectText(15, 25, "■  ERRORS: " + StandardNumber(GetParam().errors));
  EXPECT_EQ(Beeps(), GetParam().beeps);
}

INSTANTIATE_TEST_SUITE_P(
    Cases,
    TypingRuleTest,
    ::testing::Values(
        TypingCase{"Faultless",
                   [](const std::string& line) { return line + "\r"; }, 0, 0},
        TypingCase{"AWrongKeyThenLettersBeforeBackspace",
                   [](const std::string& line) {
                     // The # counts as the one error and beeps. The y and z only beep, because a
                     // wrong key is already waiting, and Backspace then clears it: one error,
                     // three beeps.
                     return line.substr(0, 1) + "#yz\b" + line.substr(1) + "\r";
                   },
                   1, 3},
        TypingCase{"BackspaceWithNothingWrongIsAnError",
                   [](const std::string& line) {
                     // The first Backspace is itself the wrong key, with its error and beep, and
                     // the second one erases it. Typing then goes on at the second character.
                     return line.substr(0, 1) + "\b\b" + line.substr(1) + "\r";
                   },
                   1, 1},
        TypingCase{"EnterMidLineIsAnError",
                   [](const std::string& line) {
                     // An early Enter is held like any other wrong key: it does not end the line,
                     // and Backspace must remove it before the fourth character is taken.
                     return line.substr(0, 3) + "\r\b" + line.substr(3) + "\r";
                   },
                   1, 1},
        TypingCase{"TheSpaceBarAtTheEndOnlyBeeps",
                   [](const std::string& line) { return line + " \r"; }, 0, 1},
        TypingCase{"ALetterAtTheEndOnlyBeeps",
                   [](const std::string& line) { return line + "q\r"; }, 0, 1},
        TypingCase{"TwoErrorsEachCorrected",
                   [](const std::string& line) {
                     // The wrong keys come after the second and fourth characters. The three
                     // pieces of the line join without a gap, so nothing else can count as an
                     // error.
                     return line.substr(0, 2) + "%\b" + line.substr(2, 2) +
                            "%\b" + line.substr(4) + "\r";
                   },
                   2, 2}),
    CaseName());

TEST_F(RapidoTest, AWrongKeyStandsInReverseVideoUntilBackspaceErasesIt) {
  const std::vector<std::string> lines = FirstTest(2);
  OpenTest(2);
  // The Enter arrives while the # still stands. The checks below find the row unchanged, so Enter
  // neither ends the line nor replaces the wrong key.
  TypeWhenShown(1, 1, kSpacePrompt, " " + lines.front().substr(0, 2) + "#\r");
  EXPECT_EQ(Run().kind, Kind::kWaitingForKey);
  // The typed keys appear on the row below the line they copy. Columns 1 and 2 are in the normal
  // colours, and only column 3, the wrong key, is reversed.
  ExpectText(4, 1, lines.front().substr(0, 2) + "#");
  EXPECT_EQ(Colour(4, 1), "7 on 0");
  EXPECT_EQ(Colour(4, 3), "0 on 7");
  EXPECT_TRUE(h.machine.screen.cursor_visible());
}

TEST_F(RapidoTest,
       ALevelOneLineEndsWithTheSpaceBarOrEnterAndSpacesAreNotCounted) {
  const std::vector<std::string> lines = FirstTest(1);
  ASSERT_EQ(lines.size(), 4u);
  OpenTest(1);
  // Enter, the space bar, a wrong key corrected then Enter, the space bar.
  const std::string keys =
      lines[0] + "\r" + lines[1] + " " + lines[2] + "x\b\r" + lines[3] + " ";
  TypeWhenShown(1, 1, kSpacePrompt, " " + keys);
  EXPECT_EQ(Run().kind, Kind::kWaitingForKey);
  ExpectText(15, 25, "■  ERRORS:  1 ");
  // The expected figure depends on the lines alone, so neither the key that ended a line nor the
  // corrected x may change it.
  ExpectText(9, 25,
             "■  WORDS TYPED: " +
                 StandardNumber(static_cast<float>(Counted(lines)) / 5));
  // The single beep is for the x. A space bar at the end of a line is silent here, whereas in
  // Level 2 it beeps.
  EXPECT_EQ(Beeps(), 1);
}

TEST_F(RapidoTest, ALevelOneTestLineEndsWithAnInvisibleCharacterInTheBar) {
  const std::vector<std::string> lines = FirstTest(1);
  OpenTest(1);
  EXPECT_EQ(Run().kind, Kind::kWaitingForKey);
  for (int k = 1; k <= 4; ++k) {
    // Columns count from 1, so a line of 66 characters has its end character in column 67, and
    // column 68 is back in the normal colours.
    const int end = static_cast<int>(lines[k - 1].size()) + 1;
    // The character looks like a blank, so its code is compared and not its appearance.
    EXPECT_EQ(h.machine.screen.At(3 * k, end).code, 255) << "line " << k;
    EXPECT_EQ(Colour(3 * k, end), "0 on 7");
    EXPECT_EQ(Colour(3 * k, end + 1), "7 on 0");
  }
}

TEST_F(RapidoTest, EnterRepeatsLevelOneWithNewWordsFromWhatIsLeftOfThePool) {
  const std::vector<std::string> lines = FirstTest(1);
  OpenTest(1);
  TypeWhenShown(1, 1, kSpacePrompt, " " + Typed(lines, " "));
  TypeWhenShown(24, 8, kRepeatPrompt, "\r");
  EXPECT_EQ(Run().kind, Kind::kWaitingForKey);
  // The second test's space-bar prompt, its lines drawn anew.
  ExpectText(1, 1, kSpacePrompt);
  // A line has at most 78 characters and so at most 39 words. Two tests of four lines draw at most
  // 312 of the pool's 406 words, so the pool cannot run dry before the second test is complete.
  std::set<std::string> first_words;
  for (const std::string& line : lines) {
    std::istringstream in(line);
    for (std::string word; in >> word;) {
      first_words.insert(word);
    }
  }
  for (int k = 1; k <= 4; ++k) {
    std::istringstream in(Trimmed(h.box, 3 * k));
    for (std::string word; in >> word;) {
      // Only the words the pool holds twice can come again.
      if (word != "fluid" && word != "knock" && word != "night") {
        EXPECT_FALSE(first_words.contains(word)) << word;
      }
    }
  }
}

TEST_F(RapidoTest, EscAtThePromptOrWhileTypingOrCorrectingLeavesNoResult) {
  const std::vector<std::string> lines = FirstTest(2);
  const std::string line = lines.front();
  const struct {
    const char* what;
    std::string keys;
  } kCases[] = {
      {"at the space-bar prompt", "\x1b"},
      {"while typing", " " + line.substr(0, 2) + "\x1b"},
      {"while a wrong key waits for Backspace",
       " " + line.substr(0, 1) + "#x\x1b"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const std::string& keys = c.keys;
    testing::ProgramHarness harness;
    // A player is registered first. Without a name no score would be saved anyway, and the missing
    // file at the end would prove nothing.
    harness.box.Type("r");
    harness.box.TypeWhenShown(1, 28, " R E G I S T R A T I O N ", "Ace\r");
    harness.box.TypeWhenShown(25, 20, std::string(kMenuPrompt), "2x");
    harness.box.TypeWhenShown(1, 1, std::string(kSpacePrompt), keys);
    // The menu prompt is awaited a second time, so the e is typed only if Esc has led back to the
    // menu.
    harness.box.TypeWhenShown(25, 20, std::string(kMenuPrompt), "e");
    const Outcome outcome = harness.RunGame(rapido::Run);
    EXPECT_EQ(outcome.kind, Kind::kHandOver);
    EXPECT_EQ(outcome.program, "arcadia");
    // Nothing was scored, so nothing is saved.
    EXPECT_FALSE(harness.box.disk.Get("TOP10").has_value());
  }
}

TEST_F(RapidoTest, ScoresStayFiniteWithNoTimeTakenOrHoursTaken) {
  const std::vector<std::string> lines = FirstTest(2);
  const float words = static_cast<float>(Counted(lines)) / 5;
  const struct {
    const char* what;
    // Zero takes its own branch below, where the space bar and all the typing are sent together.
    double seconds;  // from the space bar to the last key; 0: all at once
    const char* time;
    float per_minute;
  } kCases[] = {
      {"no time at all counts one second", 0, "■  TIME:  0 : 0 ", words * 60},
      {"an hour and more keeps its hours", 3725, "■  TIME:  62 : 5 ",
       words / 3725 * 60},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    testing::ProgramHarness harness;
    harness.box.TypeWhenShown(25, 20, std::string(kMenuPrompt), "2");
    harness.box.TypeWhenShown(16, 8, "Press any key to begin exercise...", "x");
    if (c.seconds == 0) {
      harness.box.TypeWhenShown(1, 1, std::string(kSpacePrompt),
                                " " + Typed(lines));
    } else {
      harness.box.TypeAt(60, " ");
      // The last key falls exactly c.seconds after the space bar at 60. For 3725 seconds the page
      // shows 62 : 5, since 62 * 60 + 5 = 3725 and minutes are not carried into hours.
      testing::TypeSpread(harness.box, 61, 60 + c.seconds, Typed(lines));
    }
    EXPECT_EQ(harness.RunGame(rapido::Run).kind, Kind::kWaitingForKey);
    EXPECT_EQ(testing::TextLike(harness.box, 7, 25, c.time), c.time);
    // With no time taken the page still shows 0 : 0, but the rate divides by one second: 300
    // counted characters are 60 words and give 3600 words per minute.
    const std::string rate = Fixed31(c.per_minute);
    EXPECT_EQ(
        testing::TextLike(harness.box, 17, 25, "■  CORRECTED WPM: " + rate),
        "■  CORRECTED WPM: " + rate);
  }
}

}  // namespace
}  // namespace qw::rapido
