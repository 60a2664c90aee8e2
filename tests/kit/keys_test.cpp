// The keyboard and speaker pieces: the error beep, pauses and the flush,
// Caps Lock, and the waits for one of some keys.

#include "kit/keys.h"

#include <optional>
#include <string>

#include "kit/kit_fixture.h"
#include "support/case_names.h"

namespace qw::kit {
namespace {

using qw::testing::CaseName;
using qw::testing::PrintTo;

using headless::ScriptEnded;

TEST_F(KitTest, ErrorBeepIsTwoTonesAndRingsTheBellOnlyWhenSilent) {
  for (const bool audible : {true, false}) {
    SCOPED_TRACE(audible ? "audible" : "silent");
    box.machine.speaker.ClearTimeline();
    box.backend.bells = 0;
    box.backend.audible = audible;
    const double start = Now();
    ErrorBeep(machine);
    ASSERT_EQ(box.tones().size(), 2u);
    EXPECT_DOUBLE_EQ(box.tones()[0].start, start);
    EXPECT_EQ(box.tones()[0].hertz, 300);
    EXPECT_EQ(box.tones()[0].ticks, 3);
    EXPECT_DOUBLE_EQ(box.tones()[1].start, start + 3 / kTicksPerSecond);
    EXPECT_EQ(box.tones()[1].hertz, 100);
    EXPECT_EQ(box.tones()[1].ticks, 2);
    EXPECT_DOUBLE_EQ(Now(), start + 5 / kTicksPerSecond);
    EXPECT_EQ(box.backend.bells, audible ? 0 : 1);
  }
}

TEST_F(KitTest, PauseKeepsKeysTypedMeanwhileAndFlushDiscardsThem) {
  box.TypeAt(0.5, "k");
  Pause(machine, 1.5);
  EXPECT_DOUBLE_EQ(Now(), 1.5);
  EXPECT_TRUE(box.machine.keyboard.KeyWaiting());
  FlushKeyboard(machine);
  EXPECT_FALSE(box.machine.keyboard.KeyWaiting());
}

TEST_F(KitTest, ReleaseCapsLockOnlyEverSwitchesItOff) {
  SetCapsLock(false);
  ReleaseCapsLock(machine);
  EXPECT_FALSE(CapsLock());
  EXPECT_FALSE(CapsLockOn(machine));
  SetCapsLock(true);
  EXPECT_TRUE(CapsLockOn(machine));
  ReleaseCapsLock(machine);
  EXPECT_FALSE(CapsLock());
}

// The waits for one of some keys: which key answers, and how many beeps the
// keys before it cost.
struct WaitCase {
  const char* name;
  enum class Wait { kOneOfAbc, kOneOfAbcBeeping, kYesNo, kEnterOrEsc } wait;
  const char* keys;
  int answer;  // the key's code, or 1 for yes and Enter, 0 for no and Esc
  int beeps;
};
using Wait = WaitCase::Wait;

class WaitTest : public KitTableTest<WaitCase> {};

TEST_P(WaitTest, TheFirstAcceptedKeyAnswers) {
  const WaitCase& wait = GetParam();
  box.Type(wait.keys);
  std::optional<int> answer;
  switch (wait.wait) {
    case Wait::kOneOfAbc:
      answer = ReadOneOf(machine, {'a', 'b', 'c'});
      break;
    case Wait::kOneOfAbcBeeping:
      answer = ReadOneOf(machine, {'a', 'b', 'c'}, Rejected::kBeeps);
      break;
    case Wait::kYesNo:
      answer = AnswerYes(machine) ? 1 : 0;
      break;
    case Wait::kEnterOrEsc:
      answer = EnterBeforeEsc(machine, Rejected::kBeeps) ? 1 : 0;
      break;
  }
  EXPECT_EQ(answer, wait.answer);
  EXPECT_EQ(Beeps(), wait.beeps);
  // The key after the answer is left for what comes next.
  EXPECT_TRUE(box.machine.keyboard.ReadKey().Is('!'));
}

INSTANTIATE_TEST_SUITE_P(
    Keys,
    WaitTest,
    ::testing::Values(
        WaitCase{"OneOfAtOnce", Wait::kOneOfAbc, "b!", 'b', 0},
        WaitCase{"OneOfIgnoresOthers", Wait::kOneOfAbc, "xA\rc!", 'c', 0},
        WaitCase{"OneOfBeepsAtOthers", Wait::kOneOfAbcBeeping, "xA\ra!", 'a',
                 3},
        WaitCase{"CapitalY", Wait::kYesNo, "Y!", 1, 0},
        WaitCase{"SmallY", Wait::kYesNo, "y!", 1, 0},
        WaitCase{"CapitalN", Wait::kYesNo, "N!", 0, 0},
        WaitCase{"SmallNAfterOthers", Wait::kYesNo, "x\x1b\rn!", 0, 3},
        WaitCase{"Enter", Wait::kEnterOrEsc, "\r!", 1, 0},
        WaitCase{"EscAfterOthers", Wait::kEnterOrEsc, "ab\x1b!", 0, 2}),
    CaseName());

TEST_F(KitTest, AnExtendedKeyIsNoneOfTheOneCharacterKeys) {
  // Up is code 0 and scan 72, which is "H": it must not answer for "H".
  box.PressExtended(kScanUp);
  box.Type("H");
  EXPECT_EQ(ReadOneOf(machine, {'H'}, Rejected::kBeeps), 'H');
  EXPECT_EQ(Beeps(), 1);
}

TEST_F(KitTest, ARejectedKeyIsHandedToTheCallerWhereItAsks) {
  int handed = 0;
  box.Type("xy\r");
  EXPECT_TRUE(EnterBeforeEsc(machine, [&] { ++handed; }));
  EXPECT_EQ(handed, 2);
  EXPECT_EQ(Beeps(), 0);
}

TEST_F(KitTest, AWaitWithoutItsKeyKeepsWaiting) {
  box.Type("abc");
  EXPECT_THROW(AnswerYes(machine), ScriptEnded);
  EXPECT_EQ(Beeps(), 3);
}

}  // namespace
}  // namespace qw::kit
