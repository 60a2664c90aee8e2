/*
 * Checks how TypeLines takes keys against model lines and how FiguresOf turns its result into
 * words and rates. Most tests script keys into a headless machine, run TypeLines until it returns
 * or the script runs dry, and then read the result, the screen, the cursor or the beeps. Rules
 * that differ only by keys and settings are tables of named cases, while timing tests set their
 * keys at chosen seconds. The bounds of KeyTimes are checked directly, and a hand-made Backend
 * supplies more wrong keys than a script would.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "kit/typist.h"
#include "platform/headless/headless.h"
#include "support/case_names.h"
#include "support/machine_checks.h"

namespace qw::kit {
namespace {

using qw::testing::CaseName;
using qw::testing::PrintTo;
using End = TypingResult::End;

// Line k is typed on row 5 + 3(k - 1) from column 10, under its model.
constexpr TypingPlace kPlace{.first_row = 5, .column = 10};

// Only the first line's end can be chosen; the second line ends with Enter. Typed without a fault,
// the default pair takes seven keys: four characters, Enter, one character, Enter.
std::vector<TypingLine> TwoLines(LineEnd end = LineEnd::kEnter) {
  return {{"ab c", end}, {"d", LineEnd::kEnter}};
}

int Beeps(const headless::HeadlessMachine& box) {
  return testing::ErrorBeeps(box);
}

// The last four fields are what must come out. Errors and beeps are kept apart because they can
// differ: a letter where Enter belongs beeps but is no error, and further keys hit before the
// Backspace beep without adding errors.
struct TypingCase {
  const char* name;
  TypistForm form;
  LineEnd first_line_end;
  const char* keys;
  End end;
  int counted;
  int errors;
  int beeps;
};

class TypingRules : public ::testing::TestWithParam<TypingCase> {
 protected:
  headless::HeadlessMachine box;
};

TEST_P(TypingRules, CountMarkAndEnd) {
  const TypingCase& typing = GetParam();
  box.Type(typing.keys);
  const TypingResult result = TypeLines(
      box.machine, TwoLines(typing.first_line_end), kPlace, typing.form);
  EXPECT_EQ(result.end, typing.end);
  EXPECT_EQ(result.counted, typing.counted);
  EXPECT_EQ(result.errors, typing.errors);
  EXPECT_EQ(Beeps(box), typing.beeps);
  // A run that ends too early leaves keys unread, and this catches it even when its counts happen
  // to agree.
  EXPECT_TRUE(box.backend.ScriptDone()) << "keys left over";
  if (typing.end == End::kCompleted) {
    // Whatever was marked has been erased: the rows hold the text alone.
    EXPECT_EQ(box.TextAt(5, 9, 6), " ab c ") << box.Dump();
    // The second line's row is 5 + 3 = 8. Both reads begin at column 9 and go one cell past the
    // text, so a mark left on either side would show.
    EXPECT_EQ(box.TextAt(8, 9, 3), " d ") << box.Dump();
  }
}

constexpr TypistForm kEveryKey{};
// The blank inside a line goes uncounted, but the key that ends the line counts, even when it is
// the space bar.
constexpr TypistForm kAllButSpaces{.counts = TypistForm::Counts::kAllButSpaces};
// A Tab where Enter belongs becomes a marked error that needs its Backspace; a letter there still
// just beeps.
constexpr TypistForm kMarksControlKeys{.marks_control_keys_at_enter = true};
// The second error ends the typing at once, without waiting for its Backspace.
constexpr TypistForm kOneErrorAllowed{.most_errors = 1};
// The end key works both while a character is due and while a Backspace is due, and it adds
// nothing to the counts.
constexpr TypistForm kEndsWithHash{.end_key = '#'};
// The right key is accepted straight after a wrong one, so a Backspace has nothing to take back
// and is itself an error.
constexpr TypistForm kRetypes{.correction = TypistForm::Correction::kRetype};
constexpr LineEnd kEnter = LineEnd::kEnter;
constexpr LineEnd kSpaceOrEnter = LineEnd::kSpaceOrEnter;
// The key after the last character already belongs to the next line, so an Enter there is judged
// against that line's first character.
constexpr LineEnd kNone = LineEnd::kNone;

// Trace of "axyz\bb c\rd\r" in the default form: a counts 1; x is an error with a beep; y and z
// add two beeps but no errors; the Backspace erases x; then b, blank, c, Enter, d and Enter bring
// the count to 7. That makes 7 counted, 1 error and 3 beeps.
INSTANTIATE_TEST_SUITE_P(
    Typist,
    TypingRules,
    ::testing::Values(
        // Four characters and an Enter, then one and an Enter.
        TypingCase{"FaultlessCountsEveryKey", kEveryKey, kEnter, "ab c\rd\r",
                   End::kCompleted, 7, 0, 0},
        TypingCase{"FaultlessWithoutTheBlanks", kAllButSpaces, kEnter,
                   "ab c\rd\r", End::kCompleted, 6, 0, 0},
        TypingCase{"WrongKeyMustBeErased", kEveryKey, kEnter, "ax\bb c\rd\r",
                   End::kCompleted, 7, 1, 1},
        TypingCase{"KeysBeforeBackspaceOnlyBeep", kEveryKey, kEnter,
                   "axyz\bb c\rd\r", End::kCompleted, 7, 1, 3},
        TypingCase{"TwoErrorsAtOnePlace", kEveryKey, kEnter, "ax\by\bb c\rd\r",
                   End::kCompleted, 7, 2, 2},
        TypingCase{"WrongKeyWhereEnterBelongsOnlyBeeps", kEveryKey, kEnter,
                   "ab cx \rd\r", End::kCompleted, 7, 0, 2},
        TypingCase{"ControlKeyWhereEnterBelongsOnlyBeeps", kEveryKey, kEnter,
                   "ab c\t\b\rd\r", End::kCompleted, 7, 0, 2},
        TypingCase{"ControlKeyWhereEnterBelongsMarkedWhenTheFormSays",
                   kMarksControlKeys, kEnter, "ab c\t\b\rd\r", End::kCompleted,
                   7, 1, 1},
        TypingCase{"LetterWhereEnterBelongsStillOnlyBeeps", kMarksControlKeys,
                   kEnter, "ab cx\rd\r", End::kCompleted, 7, 0, 1},
        TypingCase{"BackspaceWithNothingWrongIsAnError", kEveryKey, kEnter,
                   "a\b\bb c\rd\r", End::kCompleted, 7, 1, 1},
        TypingCase{"EnterMidLineIsAnError", kEveryKey, kEnter, "a\r\bb c\rd\r",
                   End::kCompleted, 7, 1, 1},
        TypingCase{"EscWhileTyping", kEveryKey, kEnter, "ab\x1b", End::kEscaped,
                   2, 0, 0},
        TypingCase{"EscWhileWaitingForBackspace", kEveryKey, kEnter, "ax\x1b",
                   End::kEscaped, 1, 1, 1},
        TypingCase{"ErrorPastTheMostEndsBeforeBackspace", kOneErrorAllowed,
                   kEnter, "ax\bx", End::kTooManyErrors, 1, 2, 2},
        TypingCase{"ErrorsUpToTheMostGoOn", kOneErrorAllowed, kEnter,
                   "ax\bb c\rd\r", End::kCompleted, 7, 1, 1},
        TypingCase{"EndKeyWhileTyping", kEndsWithHash, kEnter, "ab#",
                   End::kEndKey, 2, 0, 0},
        TypingCase{"EndKeyWhileWaitingForBackspace", kEndsWithHash, kEnter,
                   "ax#", End::kEndKey, 1, 1, 1},
        // The line end that the space bar may type counts like a
        // character, whichever key types it.
        TypingCase{"SpaceEndsASpaceOrEnterLine", kAllButSpaces, kSpaceOrEnter,
                   "ab c d\r", End::kCompleted, 6, 0, 0},
        TypingCase{"EnterEndsASpaceOrEnterLine", kAllButSpaces, kSpaceOrEnter,
                   "ab c\rd\r", End::kCompleted, 6, 0, 0},
        TypingCase{"OtherKeyAtASpaceOrEnterEndIsAnError", kAllButSpaces,
                   kSpaceOrEnter, "ab cx\b d\r", End::kCompleted, 6, 1, 1},
        // Retyping, as the copy exercise corrects: a wrong key beeps and
        // counts, and the right one follows with no Backspace.
        TypingCase{"RetypeWrongKeyIsFollowedByTheRightOne", kRetypes, kEnter,
                   "axb c\rd\r", End::kCompleted, 7, 1, 1},
        TypingCase{"RetypeTwoErrorsAtOnePlace", kRetypes, kEnter, "axyb c\rd\r",
                   End::kCompleted, 7, 2, 2},
        TypingCase{"RetypeBackspaceIsAnErrorToo", kRetypes, kEnter,
                   "a\bb c\rd\r", End::kCompleted, 7, 1, 1},
        TypingCase{"RetypeEscEnds", kRetypes, kEnter, "ax\x1b", End::kEscaped,
                   1, 1, 1},
        // A line with no end is done with its last character: the next
        // line's first key follows at once.
        TypingCase{"ALineWithoutAnEndIsDoneWithItsLastCharacter", kRetypes,
                   kNone, "ab cd\r", End::kCompleted, 6, 0, 0},
        TypingCase{"AnEnterAfterALineWithoutAnEndIsAnError", kRetypes, kNone,
                   "ab c\rd\r", End::kCompleted, 6, 1, 1}),
    CaseName());

class TypistTest : public ::testing::Test {
 protected:
  headless::HeadlessMachine box;
};

// Rows 4 and 7 lie one above the typing rows 5 and 8.
TEST_F(TypistTest, ModelLinesStandAboveTheirTypingRows) {
  ShowModelLines(box.machine, TwoLines(), kPlace);
  EXPECT_EQ(box.TextAt(4, 10, 4), "ab c");
  EXPECT_EQ(box.ColourAt(4, 10), "0 on 7");
  EXPECT_EQ(box.TextAt(7, 10, 1), "d");
  EXPECT_EQ(box.ColourAt(7, 10), "0 on 7");
}

// What the typing row shows when the keys run out.
struct MarkCase {
  const char* name;
  const char* keys;
  const char* cells;   // row 5 from column 10
  const char* colour;  // of column 11
  int cursor_column;
};

class Marks : public ::testing::TestWithParam<MarkCase> {
 protected:
  headless::HeadlessMachine box;
};

// The script stops short on purpose. ScriptEnded leaves TypeLines while it waits for another key,
// so the screen stays as it stood at that moment. No result comes back, which is why only cells,
// colour and cursor are checked.
TEST_P(Marks, AWrongKeyStandsInReverseVideoUntilErased) {
  const MarkCase& mark = GetParam();
  box.Type(mark.keys);
  EXPECT_THROW(TypeLines(box.machine, TwoLines(), kPlace, {}),
               headless::ScriptEnded);
  EXPECT_EQ(box.TextAt(5, 10, 3), mark.cells) << box.Dump();
  EXPECT_EQ(box.ColourAt(5, 11), mark.colour);
  EXPECT_TRUE(box.machine.screen.cursor_visible());
  EXPECT_EQ(box.machine.screen.cursor_row(), 5);
  EXPECT_EQ(box.machine.screen.cursor_column(), mark.cursor_column);
}

// The cells alone cannot tell a marked control key from an erased mistake: after "a\t" and after
// "ax\b" they read the same. The colour of column 11 and the cursor do, with 0 on 7 and column 12
// for the mark, 7 on 0 and column 11 once it is erased.
INSTANTIATE_TEST_SUITE_P(
    Typist,
    Marks,
    ::testing::Values(
        MarkCase{"ALetterShowsAsItself", "ax", "ax ", "0 on 7", 12},
        MarkCase{"AControlKeyShowsAsABlank", "a\t", "a  ", "0 on 7", 12},
        MarkCase{"KeysBeforeBackspaceChangeNothing", "axyz", "ax ", "0 on 7",
                 12},
        MarkCase{"BackspaceErasesIt", "ax\b", "a  ", "7 on 0", 11},
        MarkCase{"TheRightKeyThenStands", "ax\bb", "ab ", "7 on 0", 12}),
    CaseName());

TEST_F(TypistTest, AnExtendedKeyIsAnErrorShownAsABlank) {
  box.Type("a");
  box.PressExtended(kScanLeft);
  EXPECT_THROW(TypeLines(box.machine, TwoLines(), kPlace, {}),
               headless::ScriptEnded);
  EXPECT_EQ(box.TextAt(5, 10, 2), "a ");
  EXPECT_EQ(box.ColourAt(5, 11), "0 on 7");
  EXPECT_EQ(Beeps(box), 1);
}

// Caps lock is set before the typing and must be off afterwards, so TypeLines itself has to
// release it.
TEST_F(TypistTest, EachLineBeginsWithCapsLockReleased) {
  box.machine.keyboard.buffer().caps_lock = true;
  box.Type("ab c\rd\r");
  const TypingResult result = TypeLines(box.machine, TwoLines(), kPlace, {});
  EXPECT_EQ(result.errors, 0);
  EXPECT_FALSE(box.machine.keyboard.CapsLockOn());
}

// The last keys come at 3775.9 on a clock that stood at 50 when typing began. The 3725.9 seconds
// lose their fraction and are not rounded up. 3725 is 62 * 60 + 5, so the minutes run past 59
// instead of turning into hours.
TEST_F(TypistTest, TheStopwatchRunsFromTheStartInWholeSecondsHoursIncluded) {
  box.machine.clock.Pause(50);  // the stopwatch starts with the typing
  box.TypeAt(51, "ab c\r");
  box.TypeAt(50 + 3725.9, "d\r");
  const TypingResult result = TypeLines(box.machine, TwoLines(), kPlace, {});
  EXPECT_EQ(result.end, End::kCompleted);
  EXPECT_EQ(result.seconds, 3725);
  const TypingFigures figures = FiguresOf(result);
  EXPECT_EQ(figures.minutes, 62);
  EXPECT_EQ(figures.seconds, 5);
}

// The a at 1 s counts and the b due at 5 s does not. The stopwatch reads 4 against a limit of 3,
// the first whole second past it.
TEST_F(TypistTest, TheTimeLimitEndsTypingEvenWithAKeyWaiting) {
  TypistForm form;
  form.time_limit = 3;
  box.TypeAt(1, "a");
  box.TypeAt(5, "b");
  const TypingResult result = TypeLines(box.machine, TwoLines(), kPlace, form);
  EXPECT_EQ(result.end, End::kOutOfTime);
  EXPECT_EQ(result.counted, 1);
  EXPECT_EQ(result.seconds, 4);
}

TEST_F(TypistTest, RetypingShowsNothingOfAWrongKey) {
  box.Type("ax");
  EXPECT_THROW(TypeLines(box.machine, TwoLines(), kPlace, kRetypes),
               headless::ScriptEnded);
  EXPECT_EQ(box.TextAt(5, 10, 3), "a  ") << box.Dump();
  EXPECT_EQ(box.ColourAt(5, 11), "7 on 0");
}

// The time for b runs from the a at 1 s, not from the wrong x at 2 s: 2.5 - 1 = 1.5 s, or 1500 ms.
// The blank takes 3 - 2.5 = 0.5 s. Enter gets no entry, as the expected three show.
TEST_F(TypistTest, EachKeyTypedRightIsTimedFromTheKeyBefore) {
  // "a" at 1 s (the line's first: no time), "x" wrong at 2 s, "b" at 2.5 s,
  // " " at 3 s, "c" at 8.5 s (counted as the longest time), Enter, then
  // "d" first on its line.
  box.TypeAt(1, "a");
  box.TypeAt(2, "x");
  box.TypeAt(2.5, "b");
  box.TypeAt(3, " ");
  box.TypeAt(8.5, "c\rd\r");
  const TypingResult result =
      TypeLines(box.machine, TwoLines(), kPlace, kRetypes);
  ASSERT_EQ(result.end, End::kCompleted);
  EXPECT_EQ(result.found.Of('a').count, 0);
  EXPECT_EQ(result.found.Of('d').count, 0);
  // Entries stand in order of character code, so the blank (32) comes before b (98) although b was
  // typed first.
  const std::vector<KeyTimes::Entry> expected = {
      {' ', 1, 500}, {'b', 1, 1500}, {'c', 1, KeyTimes::kLongestTime}};
  ASSERT_EQ(result.found.entries().size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(result.found.entries()[i].code, expected[i].code);
    EXPECT_EQ(result.found.entries()[i].count, 1);
    // The beep's own length makes no difference: times run clock to clock.
    EXPECT_NEAR(result.found.entries()[i].milliseconds,
                expected[i].milliseconds, 1);
  }
}

TEST_F(TypistTest, AKeyFoundDaysLaterCountsAsTheLongestTime) {
  // 30 days: more milliseconds than an int holds.
  box.TypeAt(1, "a");
  // Thirty days are 2,592,000,000 ms, above the 2,147,483,647 a 32-bit int reaches, so the time
  // must be cut to the longest one before it is held as an int.
  box.TypeAt(1 + 30 * 24 * 3600.0, "b c\rd\r");
  const TypingResult result =
      TypeLines(box.machine, TwoLines(), kPlace, kRetypes);
  ASSERT_EQ(result.end, End::kCompleted);
  EXPECT_EQ(result.found.Of('b').milliseconds, KeyTimes::kLongestTime);
}

TEST(KeyTimes, CountsAndSumsStopAtTheirBounds) {
  KeyTimes times;
  // q starts at both bounds, so another 3000 ms must change neither its count nor its sum.
  times.Set('q', KeyTimes::kMostCount, KeyTimes::kMostMilliseconds);
  times.Add('q', 3000);
  EXPECT_EQ(times.Of('q').count, KeyTimes::kMostCount);
  EXPECT_EQ(times.Of('q').milliseconds, KeyTimes::kMostMilliseconds);
  // A negative time adds one to the count and nothing to the sum. AddAll then gives 1 + 1 = 2 and
  // 0 + 100 = 100.
  times.Add('z', -5);
  EXPECT_EQ(times.Of('z').milliseconds, 0);
  KeyTimes more;
  more.Add('z', 100);
  times.AddAll(more);
  EXPECT_EQ(times.Of('z').count, 2);
  EXPECT_EQ(times.Of('z').milliseconds, 100);
  // Setting a count of 0 removes the entry, which leaves q alone.
  times.Set('z', 0, 0);
  EXPECT_EQ(times.entries().size(), 1u);
}

TEST_F(TypistTest, KeysTypedInTimeAreTaken) {
  TypistForm form;
  form.time_limit = 30;
  box.TypeAt(1, "ax");
  box.TypeAt(2, "\bb c\rd\r");
  const TypingResult result = TypeLines(box.machine, TwoLines(), kPlace, form);
  EXPECT_EQ(result.end, End::kCompleted);
  EXPECT_EQ(result.errors, 1);
  EXPECT_EQ(result.seconds, 2);
}

// A keyboard that types a wrong key and its Backspace `pairs` times over,
// then the line "a" and its Enter: more keys than a script would hold well.
class WrongKeyBackend : public Backend {
 public:
  explicit WrongKeyBackend(int pairs) : pairs_(pairs) {}
  double Now() override { return now_; }
  double TimeOfDay() override { return now_; }
  void Wait(double deadline,
            bool wake_on_key,
            const Screen&,
            KeyBuffer& keys) override {
    // When a key is wanted and the buffer is empty, one arrives at once and the clock stands
    // still. Other waits run to their deadline, which is how time passes in this backend.
    if (wake_on_key && keys.codes.empty()) {
      keys.codes.push_back(NextKey());
      return;
    }
    now_ = std::max(now_, deadline);
  }
  void Present(const Screen&) override {}
  void StartTune(std::span<const TuneNote>) override {}
  bool Audible() override { return true; }
  void Bell() override {}

 private:
  // Keys 0 to 2 * pairs - 1 alternate x and Backspace, then comes one a, and Enter from then on.
  // With two pairs: x, Backspace, x, Backspace, a, Enter.
  std::uint8_t NextKey() {
    const int key = typed_++;
    if (key < 2 * pairs_) {
      return key % 2 == 0 ? 'x' : '\b';
    }
    return key == 2 * pairs_ ? 'a' : '\r';
  }

  int pairs_;
  int typed_ = 0;
  double now_ = 0;
};

TEST(TypistCounts, TheErrorCountStopsAt32767AndTheFiguresStayFinite) {
  // Ten more wrong keys than the error count can hold, so the last ten must leave it at
  // kMostCount.
  constexpr int kPairs = kMostCount + 10;
  WrongKeyBackend backend(kPairs);
  headless::MemoryDisk disk;
  headless::CapturedPrinter printer;
  Machine machine(backend, disk, printer);
  const TypingResult result = TypeLines(machine, {{"a", LineEnd::kEnter}},
                                        {.first_row = 5, .column = 1}, {});
  EXPECT_EQ(result.end, End::kCompleted);
  EXPECT_EQ(result.errors, kMostCount);
  EXPECT_EQ(result.counted, 2);
  // Every error beep takes five ticks: the typing took hours.
  EXPECT_GT(result.seconds, 3600 * 2);
  // Two counted keys are 0.4 words. Taking off 32,767 errors makes the corrected rate negative,
  // but it must stay a finite number.
  const TypingFigures figures = FiguresOf(result);
  EXPECT_EQ(figures.minutes, result.seconds / 60);
  EXPECT_TRUE(std::isfinite(figures.corrected_words_per_minute));
  EXPECT_LT(figures.corrected_words_per_minute, 0);
}

struct FiguresCase {
  const char* name;
  int counted;
  int errors;
  int seconds;
  int minutes_shown;
  int seconds_shown;
  float words;
  float words_per_minute;
  float corrected;
};

class Figures : public ::testing::TestWithParam<FiguresCase> {};

TEST_P(Figures, FollowTheCountsAndTheTime) {
  const FiguresCase& c = GetParam();
  const TypingFigures figures =
      FiguresOf({End::kCompleted, c.counted, c.errors, c.seconds});
  EXPECT_EQ(figures.minutes, c.minutes_shown);
  EXPECT_EQ(figures.seconds, c.seconds_shown);
  EXPECT_FLOAT_EQ(figures.words, c.words);
  EXPECT_FLOAT_EQ(figures.words_per_minute, c.words_per_minute);
  EXPECT_FLOAT_EQ(figures.corrected_words_per_minute, c.corrected);
}

INSTANTIATE_TEST_SUITE_P(
    Typist,
    Figures,
    ::testing::Values(
        FiguresCase{"OneMinute", 134, 0, 60, 1, 0, 26.8f, 26.8f, 26.8f},
        FiguresCase{"TwoMinutesFive", 210, 3, 125, 2, 5, 42, 20.16f, 18.72f},
        // Under a second is taken as one: no infinite rate.
        FiguresCase{"NoSecond", 10, 0, 0, 0, 0, 2, 120, 120},
        FiguresCase{"MoreErrorsThanWords", 10, 5, 60, 1, 0, 2, 2, -3},
        // An hour and a half: the hours count.
        FiguresCase{"OverAnHour", 300, 0, 5430, 90, 30, 60, 60.0f / 5430 * 60,
                    60.0f / 5430 * 60}),
    CaseName());

}  // namespace
}  // namespace qw::kit
