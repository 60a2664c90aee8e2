// RAPIDO's top-ten lists as the player meets them: a result entered, the
// top-ten page, and End with the file TOP10, shared with other terminals.
#include <map>

#include "kit/directory_lock.h"
#include "platform/numbers.h"
#include "rapido_fixture.h"

namespace qw::rapido {
namespace {

constexpr std::string_view kSpacePrompt = "Press the SPACEBAR to begin...";
constexpr std::string_view kRepeatPrompt = "Press ENTER to repeat this test...";
constexpr std::string_view kMenuPrompt =
    " Press Corresponding Letter or Number ";

// Thirty lines of a TOP10 file with `lines` (from line 1) in place.
std::string TopTen(const std::map<int, std::string>& lines) {
  std::string file;
  for (int line = 1; line <= 30; ++line) {
    const auto found = lines.find(line);
    file += (found != lines.end() ? found->second : ", 0 ") + "\r\n";
  }
  return file;
}

class TopTenTest : public RapidoTest {
 protected:
  // The lines of the coming test are learned here, before a test body scripts its keys, because
  // the typing and the expected score both depend on them.
  TopTenTest() : lines_(FirstTest(2)) {}

  // The score of a faultless Level 2 test typed at once: one second counts.
  float Score() const {
    // 300 counted characters give 60 words and a score of 3600. The arithmetic stays in float
    // because ScoreLine compares every digit that is written to the file.
    return static_cast<float>(Counted(lines_)) / 5.0f / 1.0f * 60.0f;
  }
  std::string ScoreLine(std::string_view name) const {
    // No blank is added after the comma: StandardNumber puts one in front of a number that is not
    // negative.
    return std::string(name) + "," + StandardNumber(Score());
  }
  // A faultless Level 2 test from the menu, back to the menu after it.
  void TakeTest() {
    // This only scripts the keys. They are played when Run is called, so a test can still add more
    // keys or set up the disk afterwards.
    OpenTest(2);
    TypeWhenShown(1, 1, kSpacePrompt, " " + Typed(lines_));
    TypeWhenShown(24, 8, kRepeatPrompt, "m");
  }
  void ChooseEnd() { TypeWhenShown(25, 20, kMenuPrompt, "e"); }
  void ExpectHandOverToArcadia() {
    const Outcome outcome = Run();
    EXPECT_EQ(outcome.kind, Kind::kHandOver) << h.box.Dump();
    EXPECT_EQ(outcome.program, "arcadia");
    // The lock must be free again by the hand-over, whether the save succeeded, failed or was
    // never needed.
    EXPECT_FALSE(h.box.disk.locked());
  }

  std::vector<std::string> lines_;
};

TEST_F(TopTenTest, ARegisteredResultEntersItsListAndEndSavesItUnderTheLock) {
  Register("Ace");
  OpenTest(2);
  TypeWhenShown(1, 1, kSpacePrompt, " " + Typed(lines_));
  EXPECT_EQ(Run().kind, Kind::kWaitingForKey);
  ExpectText(20, 25, "* Top 10 list has been adjusted *");
  EXPECT_EQ(Colour(20, 25), "15 on 0");
  // Nothing is written before End.
  EXPECT_FALSE(h.box.disk.Get("TOP10").has_value());
}

TEST_F(TopTenTest, TheTopTenPageShowsEachLevelsColumn) {
  h.box.disk.Put("TOP10", TopTen({{1, "Zed, 12.5 "}, {21, "Max, 99999 "}}));
  Register("Ace");
  TakeTest();
  TypeWhenShown(25, 20, kMenuPrompt, "t");
  EXPECT_EQ(Run().kind, Kind::kWaitingForKey);
  ExpectText(1, 28, " * * *  T O P   10  * * * ");
  ExpectText(4, 28, "CORRECTED WORDS-PER-MINUTE");
  ExpectText(7, 5, "   Level 1 - Easy     ");
  EXPECT_EQ(Colour(7, 5), "0 on 7");
  ExpectText(9, 1, " 1 ");
  ExpectText(9, 5, "Zed");
  // The score columns lie 26 apart, at 22, 48 and 74, and the names of Levels 1 and 2 keep the
  // same distance, at 5 and 31.
  ExpectText(9, 22, " 12.5");
  // A free place shows its score of 0 in the same five-character form as a real one.
  ExpectText(10, 22, "  0.0");
  ExpectText(9, 31, "Ace");
  ExpectText(9, 48, Fixed31(Score()));
  EXPECT_EQ(Colour(9, 31), "6 on 0");
  // A score no test gives, from a damaged file, stops at the row's end.
  ExpectText(9, 74, "%99999.");
  ExpectText(10, 1, " 2 ");
  // Rank r stands on row r + 8, so the tenth and last is on row 18.
  ExpectText(18, 1, " 10 ");
  ExpectText(23, 25, "Press any key to return to Menu...");
}

TEST_F(TopTenTest, EndWritesTheThirtyLinesThenBeepsAndStartsTheGameMenu) {
  Register("Ace");
  TakeTest();
  ChooseEnd();
  ExpectHandOverToArcadia();
  std::map<int, std::string> expected{{11, ScoreLine("Ace")}};
  EXPECT_EQ(TopTenFile(), TopTen(expected));
  // Written once, while the lock was held.
  EXPECT_EQ(h.box.disk.closes_locked, std::vector<bool>{true});
  // The beep goes with a completed save: the tests that leave without saving expect none.
  EXPECT_EQ(Beeps(), 1);
  ExpectText(10, 32, " One Moment Please ");
  EXPECT_EQ(Colour(10, 32), "2 on 0");
}

TEST_F(TopTenTest, NothingChangedOrNobodyRegisteredWritesNothing) {
  const struct {
    const char* what;
    bool takes_test;
  } kCases[] = {{"End at once", false}, {"a test without a name", true}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    testing::ProgramHarness harness;
    // A file is already there, so a needless rewrite would show up as a close on the disk.
    harness.box.disk.Put("TOP10", TopTen({{1, "Zed, 12.5 "}}));
    if (c.takes_test) {
      harness.box.TypeWhenShown(25, 20, std::string(kMenuPrompt), "2");
      harness.box.TypeWhenShown(16, 8, "Press any key to begin exercise...",
                                "x");
      harness.box.TypeWhenShown(1, 1, std::string(kSpacePrompt),
                                " " + Typed(lines_));
      harness.box.TypeWhenShown(24, 8, std::string(kRepeatPrompt), "m");
    }
    harness.box.TypeWhenShown(25, 20, std::string(kMenuPrompt), "e");
    const Outcome outcome = harness.RunGame(rapido::Run);
    EXPECT_EQ(outcome.kind, Kind::kHandOver);
    EXPECT_FALSE(harness.box.Shows("* Top 10 list has been adjusted *"));
    EXPECT_TRUE(harness.box.disk.closes_locked.empty());
    // The lock is not even tried, so a player with nothing to save never waits for another
    // terminal.
    EXPECT_EQ(harness.box.disk.lock_tries, 0);
    EXPECT_EQ(testing::ErrorBeeps(harness.box), 0);
  }
}

TEST_F(TopTenTest, ADamagedFileKeepsEveryPlaceThatCouldBeRead) {
  h.box.disk.Put("TOP10", "Amy, 40 \r\ngarbage\r\nBea, 30 \nCid, 20 \r\n" +
                              std::string(6, '\n') + "Dan, 5 \r\n");
  Register("Ace");
  TakeTest();
  ChooseEnd();
  ExpectHandOverToArcadia();
  // The unreadable line is a free place, which sinks below the scores; the
  // line after it and the next level's lines count as before.
  EXPECT_EQ(TopTenFile(), TopTen({{1, "Amy, 40 "},
                                  {2, "Bea, 30 "},
                                  {3, "Cid, 20 "},
                                  {11, ScoreLine("Ace")},
                                  {12, "Dan, 5 "}}));
}

TEST_F(TopTenTest, ScoresSavedAtAnotherTerminalMeanwhileAreKept) {
  h.box.disk.Put("TOP10", TopTen({{1, "Zed, 12.5 "}}));
  // Another terminal saved its results after this one read the file.
  h.box.disk.on_lock = [this] {
    // The hook runs when the save reaches the lock, after the start's read. Bob can therefore be
    // kept only if the file is read again under the lock and the new result is offered to that
    // fresh list.
    h.box.disk.Put("TOP10", TopTen({{1, "Zed, 12.5 "}, {11, "Bob, 99999 "}}));
  };
  Register("Ace");
  TakeTest();
  ChooseEnd();
  ExpectHandOverToArcadia();
  EXPECT_EQ(
      TopTenFile(),
      TopTen({{1, "Zed, 12.5 "}, {11, "Bob, 99999 "}, {12, ScoreLine("Ace")}}));
}

TEST_F(TopTenTest, AFileThatCouldNotBeReadAtStartIsReadAgainBeforeTheSave) {
  h.box.disk.Put("TOP10", TopTen({{1, "Zed, 12.5 "}, {11, "Bob, 1 "}}));
  // The failing read is the one at the start, so the program begins without knowing of Zed or Bob.
  h.box.disk.FailAt(headless::MemoryDisk::Operation::kRead);
  Register("Ace");
  TakeTest();
  ChooseEnd();
  ExpectHandOverToArcadia();
  EXPECT_EQ(
      TopTenFile(),
      TopTen({{1, "Zed, 12.5 "}, {11, ScoreLine("Ace")}, {12, "Bob, 1 "}}));
}

// Each failure of the save shows the error page; Esc gives the save up and
// brings the menu page back with this run's scores kept, any other key tries
// again.
struct FailureCase {
  const char* name;
  // Applied from the lock hook, so that the read at the start still succeeds and only the save
  // meets the fault.
  void (*fault)(headless::MemoryDisk& disk);
  // The exact text expected on row 6 of the error page; the answering key waits for it.
  const char* failure;
};

class SaveFailureTest : public TopTenTest,
                        public ::testing::WithParamInterface<FailureCase> {
 protected:
  void FailTheFirstLockOnly();
};

TEST_P(SaveFailureTest, EscGivesUpTheSaveAndTheMenuPageComesBack) {
  const std::string before = TopTen({{1, "Zed, 12.5 "}});
  h.box.disk.Put("TOP10", before);
  Register("Ace");
  TakeTest();
  ChooseEnd();
  // The start's read is done; the fault strikes the save.
  h.box.disk.on_lock = [this] { GetParam().fault(h.box.disk); };
  TypeWhenShown(6, 1, GetParam().failure, "\x1b");
  EXPECT_EQ(Run().kind, Kind::kWaitingForKey);
  ExpectText(25, 20, std::string(kMenuPrompt));
  ExpectText(1, 23, "  T O U C H   T Y P I N G   T E S T S  ");
  EXPECT_EQ(TopTenFile(), before);
  EXPECT_EQ(Beeps(), 0);
}

// The case's fault strikes the first locked update only; the disk is well
// again by the next.
void SaveFailureTest::FailTheFirstLockOnly() {
  h.box.disk.on_lock = [this, struck = false]() mutable {
    if (!struck) {
      struck = true;
      GetParam().fault(h.box.disk);
    } else {
      h.box.disk.Heal();
    }
  };
}

TEST_P(SaveFailureTest, AfterGivingUpEndSavesThisRunsScores) {
  h.box.disk.Put("TOP10", TopTen({{1, "Zed, 12.5 "}}));
  Register("Ace");
  TakeTest();
  ChooseEnd();
  FailTheFirstLockOnly();
  TypeWhenShown(6, 1, GetParam().failure, "\x1b");
  // The lists and the changed flag were kept: End saves the run's score.
  ChooseEnd();
  ExpectHandOverToArcadia();
  EXPECT_TRUE(h.box.Shows(" One Moment Please "));
  EXPECT_EQ(TopTenFile(), TopTen({{1, "Zed, 12.5 "}, {11, ScoreLine("Ace")}}));
  EXPECT_EQ(Beeps(), 1);
}

TEST_P(SaveFailureTest, AnotherKeyTriesAgainAndTheSaveGoesThrough) {
  Register("Ace");
  TakeTest();
  ChooseEnd();
  FailTheFirstLockOnly();
  TypeWhenShown(6, 1, GetParam().failure, "x");
  ExpectHandOverToArcadia();
  EXPECT_EQ(TopTenFile(), TopTen({{11, ScoreLine("Ace")}}));
  EXPECT_EQ(Beeps(), 1);
}

using Operation = headless::MemoryDisk::Operation;

// Writing and closing are separate faults with the same message: at the close the data has already
// been accepted, yet the save must still be reported as failed.
INSTANTIATE_TEST_SUITE_P(
    Faults,
    SaveFailureTest,
    ::testing::Values(
        FailureCase{"FileUnreadable",
                    [](headless::MemoryDisk& disk) {
                      disk.FailAlways(Operation::kRead);
                    },
                    "There was an error in reading the TOP 10 list."},
        FailureCase{"DiskFull",
                    [](headless::MemoryDisk& disk) {
                      disk.FailAlways(Operation::kWrite);
                    },
                    "There was an error in saving the TOP 10 list."},
        FailureCase{"RenameRefused",
                    [](headless::MemoryDisk& disk) {
                      disk.FailAlways(Operation::kClose);
                    },
                    "There was an error in saving the TOP 10 list."}),
    CaseName());

// A lock that can never be had is told from one held elsewhere: the page
// says why at once, a key tries again and Esc gives the save up.
TEST_F(TopTenTest, ALockThatCanNeverBeHadSaysWhyAndEscGivesTheSaveUp) {
  const std::string before = TopTen({{1, "Zed, 12.5 "}});
  h.box.disk.Put("TOP10", before);
  h.box.disk.lock_problem = LockProblem::kLockFileIsPipe;
  Register("Ace");
  TakeTest();
  ChooseEnd();
  const std::string failure =
      "The course directory cannot be locked: .quillowick.lock is a named "
      "pipe.";
  TypeWhenShown(6, 1, failure, "x");
  TypeWhenShown(6, 1, failure, "\x1b");
  EXPECT_EQ(Run().kind, Kind::kWaitingForKey);
  ExpectText(25, 20, std::string(kMenuPrompt));
  EXPECT_EQ(h.box.disk.lock_tries, 2);
  EXPECT_TRUE(h.box.backend.ScriptDone());
  EXPECT_EQ(TopTenFile(), before);
  EXPECT_EQ(Beeps(), 0);
}

TEST_F(TopTenTest, ALockHeldElsewhereShowsTheErrorPageAfterAFewSeconds) {
  // How many tries one wait for the lock makes.
  headless::HeadlessMachine probe;
  probe.disk.held_elsewhere = true;
  kit::DirectoryLock lock(probe.machine);
  ASSERT_EQ(lock.Take(), LockResult::kBusy);

  const struct {
    const char* what;
    bool held_for_good;
    const char* answer;
    bool saved;
  } kCases[] = {
      {"left without saving", true, "\x1b", false},
      {"let go while the page stands", false, "x", true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    testing::ProgramHarness harness;
    harness.box.disk.held_elsewhere = c.held_for_good;
    harness.box.disk.busy_tries = c.held_for_good ? 0 : probe.disk.lock_tries;
    harness.box.Type("r");
    harness.box.TypeWhenShown(1, 28, " R E G I S T R A T I O N ", "Ace\r");
    harness.box.TypeWhenShown(25, 20, std::string(kMenuPrompt), "2");
    harness.box.TypeWhenShown(16, 8, "Press any key to begin exercise...", "x");
    harness.box.TypeWhenShown(1, 1, std::string(kSpacePrompt),
                              " " + Typed(lines_));
    harness.box.TypeWhenShown(24, 8, std::string(kRepeatPrompt), "m");
    harness.box.TypeWhenShown(25, 20, std::string(kMenuPrompt), "e");
    harness.box.TypeWhenShown(
        6, 1, "The TOP 10 list is in use at another terminal.", c.answer);
    const double before = harness.box.backend.Now();
    const Outcome outcome = harness.RunGame(rapido::Run);
    // Given up, the menu page waits again.
    EXPECT_EQ(outcome.kind, c.saved ? Kind::kHandOver : Kind::kWaitingForKey)
        << harness.box.Dump();
    EXPECT_GE(harness.box.backend.Now() - before, kit::kLockWait - 1e-9);
    EXPECT_EQ(harness.box.disk.Get("TOP10").has_value(), c.saved);
    EXPECT_TRUE(harness.box.backend.ScriptDone());
  }
}

}  // namespace
}  // namespace qw::rapido
