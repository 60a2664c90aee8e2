// Texts on the screen: cells of UTF-8, the title bar, pages as data, the
// numbered choice page; and the results screens' tones.

#include <cmath>
#include <string>
#include <vector>

#include "kit/fit.h"
#include "kit/kit_fixture.h"
#include "kit/pages.h"
#include "kit/result_tones.h"
#include "support/case_names.h"

namespace qw::kit {
namespace {

using qw::testing::CaseName;
using qw::testing::PrintTo;

using headless::ScriptEnded;

// A name in a sentence is cut so that the sentence ends within its row.
struct SentenceCase {
  const char* name;
  int column;
  std::string student;
  std::string sentence;
};

class SentenceTest : public ::testing::TestWithParam<SentenceCase> {};

TEST_P(SentenceTest, CutsTheNameToEndWithinTheRow) {
  const SentenceCase& c = GetParam();
  // The fixed parts take 3 and 11 cells. From column 57 there are 24 cells left in the row, so 10
  // remain for the name and "Bartholomew" loses its last letter; from column 67 there are 14,
  // which leaves none.
  const std::string sentence =
      SentenceWithName(c.column, "OK ", c.student, ", the rest.");
  EXPECT_EQ(sentence, c.sentence);
  // column - 1 cells lie to the left of the sentence, so the sum is the last column it reaches.
  EXPECT_LE(c.column - 1 + CellWidth(sentence), kColumns);
}

INSTANTIATE_TEST_SUITE_P(
    Sentences,
    SentenceTest,
    ::testing::Values(
        SentenceCase{"ShortNameWhole", 1, "Ann", "OK Ann, the rest."},
        SentenceCase{"FillsTheRowExactly", 56, "Bartholomew",
                     "OK Bartholomew, the rest."},
        SentenceCase{"CutToTheRow", 57, "Bartholomew",
                     "OK Bartholome, the rest."},
        SentenceCase{"CutBetweenCharacters", 62, "Zoë Émile",
                     "OK Zoë É, the rest."},
        SentenceCase{"NoRoomLeavesNoName", 67, "Ann", "OK , the rest."}),
    CaseName());

// One count of cells for every measure: a character is a cell, and so is a
// byte that starts none, as the screen prints it.
struct CellCase {
  const char* name;
  std::string text;
  int cells;
  // The same limit is given to FitToRow as a starting column: 4 cells means starting at column 77,
  // which leaves 77 to 80.
  int fit;             // cells asked of FitToCells
  std::string fitted;  // what FitToCells keeps
};

class CellTest : public ::testing::TestWithParam<CellCase> {};

TEST_P(CellTest, CountsAndCutsBetweenCharacters) {
  const CellCase& cell = GetParam();
  EXPECT_EQ(CellWidth(cell.text), cell.cells);
  EXPECT_EQ(FitToCells(cell.text, cell.fit), cell.fitted);
  // FitToRow keeps what stands from a column to column 80.
  EXPECT_EQ(FitToRow(kColumns - cell.fit + 1, cell.text), cell.fitted);
  // As many cells as the screen takes for it.
  headless::HeadlessMachine box;
  box.machine.screen.PrintAt(1, 1, cell.text);
  // The cursor moves one column per cell printed, which holds here because the texts are far too
  // short to reach the end of the row.
  EXPECT_EQ(box.machine.screen.cursor_column(), 1 + cell.cells);
}

// In the last case the two bytes begin a three-byte character that "b" breaks off, so each counts
// as a cell of its own. Its literal is split because "b" is a hex digit and would otherwise be
// read as part of the escape before it.
INSTANTIATE_TEST_SUITE_P(
    Cells,
    CellTest,
    ::testing::Values(CellCase{"Ascii", "abcdef", 6, 4, "abcd"},
                      CellCase{"BoxLines", "╔══╗x", 5, 2, "╔═"},
                      CellCase{"ShorterThanAsked", "é", 1, 3, "é"},
                      CellCase{"Empty", "", 0, 2, ""},
                      CellCase{"StrayContinuationBytes", "a\x80\x80z", 4, 2,
                               "a\x80"},
                      CellCase{"CutShortCharacter",
                               "a\xe2\x95"
                               "b",
                               4, 2, "a\xe2"}),
    CaseName());

// The blank at a break belongs to neither row, and an empty text gives no rows rather than one
// empty row. After "abcdefghij" is cut into fours, "ij" stays alone because "ij kl" would need 5
// cells. The accented case shows that the limit counts cells: "é é" is 3 cells but 5 bytes.
TEST(WrapToRowsTest, BreaksAtBlanksAndCutsAWordLongerThanARow) {
  const struct {
    std::string text;
    int cells;
    std::vector<std::string> rows;
  } cases[] = {
      {"", 10, {}},
      {"short", 10, {"short"}},
      {"one two three", 7, {"one two", "three"}},
      {"one two", 3, {"one", "two"}},
      {"abcdefghij kl", 4, {"abcd", "efgh", "ij", "kl"}},
      {"é é é é", 3, {"é é", "é é"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WrapToRows(c.text, c.cells), c.rows) << c.text;
    for (const std::string& row : WrapToRows(c.text, c.cells)) {
      EXPECT_LE(CellWidth(row), c.cells) << row;
    }
  }
}

TEST(CellRowTest, NothingStandsPastColumnEighty) {
  EXPECT_EQ(FitToRow(81, "abc"), "");
  EXPECT_EQ(FitToRow(80, "abc"), "a");
  EXPECT_EQ(FitToRow(1, std::string(90, 'x')), std::string(80, 'x'));
}

// The bar keeps a blank at each end, which leaves 78 cells. The title takes 11 of them, and the
// odd one of the remaining 67 goes to the right: 33 and 34. With a column given, the title's first
// character stands in that column.
TEST_F(KitTest, TitleBarOverTheMiddleOrFromItsColumn) {
  box.machine.screen.PrintAt(5, 5, "left over");
  TitleBar(machine, " T I T L E ");
  EXPECT_FALSE(box.Shows("left over"));
  EXPECT_EQ(box.Row(1),
            " " + Repeated("═", 33) + " T I T L E " + Repeated("═", 34) + " ");
  EXPECT_EQ(box.ColourAt(1, 1), "0 on 7");
  EXPECT_FALSE(box.machine.screen.cursor_visible());
  TitleBar(machine, "AB", 3);
  EXPECT_EQ(box.TextAt(1, 1, 5), " ═AB═");
}

TEST_F(KitTest, APageIsDrawnEntryByEntryWithItsPromptWhereItStands) {
  constexpr Entry kPage[]{
      Clear({7, 1}),
      {3, 10, {14, 0}, "first"},
      Prompt(),
      {4, 10, {2, 1}, "second"},
  };
  box.machine.screen.PrintAt(20, 1, "left over");
  std::vector<std::string> seen;
  // The callback runs when drawing reaches Prompt(), so it sees row 4 still blank: "second" comes
  // after it in the list.
  ShowPage(machine, kPage, [&] { seen.push_back(box.Row(4)); });
  EXPECT_EQ(seen, std::vector<std::string>{std::string(80, ' ')});
  EXPECT_FALSE(box.Shows("left over"));
  // Clearing paints the whole screen in the entry's colour, even where no text follows.
  EXPECT_EQ(box.ColourAt(20, 1), "7 on 1");
  EXPECT_EQ(box.TextAt(3, 10, 5), "first");
  EXPECT_EQ(box.ColourAt(3, 10), "14 on 0");
  EXPECT_EQ(box.TextAt(4, 10, 6), "second");
  // The colour of the last entry drawn stays current after the page.
  EXPECT_EQ(box.machine.screen.attribute(), MakeAttribute(2, 1));
}

// The numbered choice page: a digit in range highlights its line, Enter
// takes it; anything else beeps and clears the choice.
constexpr Placed kChoiceLines[]{{7, 12, "1. One"},
                                {9, 12, "2. Two"},
                                {11, 12, "3. Three"}};
constexpr Entry kChoiceNotes[]{{15, 10, {5, 0}, "a note"}};
constexpr ChoicePage kChoices{
    .title = {1, 30, " CHOOSE "},
    .question = {4, 10, "Which one?"},
    .choices = kChoiceLines,
    .prompt = {20, 10, "Press a number, then ENTER."},
    .notes = kChoiceNotes,
};

struct ChoiceCase {
  const char* name;
  const char* keys;
  int chosen;
  int beeps;
};

class ChoiceTest : public KitTableTest<ChoiceCase> {};

TEST_P(ChoiceTest, ADigitHighlightsAndEnterTakesIt) {
  const ChoiceCase& choice = GetParam();
  box.Type(choice.keys);
  EXPECT_EQ(NumberedChoice(machine, kChoices), choice.chosen);
  EXPECT_EQ(Beeps(), choice.beeps);
  for (int i = 1; i <= 3; ++i) {
    // The rows 7, 9 and 11 of kChoiceLines; moving those lines means changing this sum too.
    EXPECT_EQ(box.ColourAt(5 + 2 * i, 12),
              i == choice.chosen ? "0 on 7" : "3 on 0")
        << "choice " << i;
  }
  EXPECT_TRUE(box.backend.ScriptDone());
}

// "24\r3\r" beeps twice: 4 is out of range and clears the choice of 2, so the Enter after it has
// nothing to take; then 3 is chosen and confirmed. In "13\r" the 3 simply replaces the 1 without a
// beep.
INSTANTIATE_TEST_SUITE_P(
    Choices,
    ChoiceTest,
    ::testing::Values(ChoiceCase{"Two", "2\r", 2, 0},
                      ChoiceCase{"ChangedMind", "13\r", 3, 0},
                      ChoiceCase{"EnterWithoutAChoiceBeeps", "\r1\r", 1, 1},
                      ChoiceCase{"OutOfRangeBeepsAndClears", "24\r3\r", 3, 2},
                      ChoiceCase{"ZeroBeeps", "0\r2\r", 2, 2}),
    CaseName());

TEST_F(KitTest, TheChoicePageInItsColours) {
  box.machine.screen.PrintAt(24, 1, "left over");
  // With no keys scripted, the page is drawn and the call then stops at its first wait for a key,
  // leaving the untouched page to be checked.
  EXPECT_THROW(NumberedChoice(machine, kChoices), ScriptEnded);
  EXPECT_FALSE(box.Shows("left over"));
  EXPECT_EQ(box.TextAt(1, 30, 8), " CHOOSE ");
  EXPECT_EQ(box.ColourAt(1, 30), "0 on 7");
  EXPECT_EQ(box.TextAt(4, 10, 10), "Which one?");
  EXPECT_EQ(box.ColourAt(4, 10), "6 on 0");
  EXPECT_EQ(box.TextAt(9, 12, 6), "2. Two");
  EXPECT_EQ(box.ColourAt(9, 12), "3 on 0");
  EXPECT_EQ(box.TextAt(15, 10, 6), "a note");
  EXPECT_EQ(box.ColourAt(15, 10), "5 on 0");
  EXPECT_EQ(box.TextAt(20, 10, 27), "Press a number, then ENTER.");
  EXPECT_EQ(box.ColourAt(20, 10), "7 on 0");
  EXPECT_EQ(box.ColourAt(24, 1), "3 on 0");
}

TEST_F(KitTest, AChoicePageOverTheScreenKeepsIt) {
  ChoicePage over = kChoices;
  over.clears = false;
  over.title.text = "";
  // This is where kChoices has its title, so the text survives only if the page neither clears the
  // screen nor draws there.
  box.machine.screen.PrintAt(1, 30, "kept");
  box.Type("1\r");
  EXPECT_EQ(NumberedChoice(machine, over), 1);
  EXPECT_EQ(box.TextAt(1, 30, 4), "kept");
}

// The flourish of a results screen: `count` tones of 2 ticks, random
// pitches from 300 to 1300 Hz in whole hertz, each followed by its gap.
struct TonesCase {
  const char* name;
  ResultTones tones;
};

class ResultTonesTest : public KitTableTest<TonesCase> {};

TEST_P(ResultTonesTest, CountTonesEachWithItsGap) {
  const ResultTones& tones = GetParam().tones;
  PlayResultTones(machine, tones);
  // Must hold before the loop, which takes its length from the tones recorded and not from
  // `count`.
  ASSERT_EQ(box.tones().size(), static_cast<std::size_t>(tones.count));
  // From the start of one tone to the start of the next: its 2 ticks plus the gap. Tone i, counted
  // from 0, therefore starts at i steps.
  const double step = 2 / kTicksPerSecond + tones.gap;
  for (std::size_t i = 0; i < box.tones().size(); ++i) {
    const ToneRecord& tone = box.tones()[i];
    EXPECT_GE(tone.hertz, 300);
    EXPECT_LE(tone.hertz, 1300);
    EXPECT_EQ(tone.hertz, static_cast<int>(tone.hertz));
    EXPECT_EQ(tone.ticks, 2);
    EXPECT_NEAR(tone.start, static_cast<double>(i) * step, 1e-9) << i;
  }
  // The gap after the last tone is waited out too, so the time is `count` full steps.
  EXPECT_NEAR(Now(), tones.count * step, 1e-9);
  EXPECT_EQ(Beeps(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Tones,
    ResultTonesTest,
    ::testing::Values(TonesCase{"ResultsScreens", {}},
                      TonesCase{"Fanfare", {.count = 15, .gap = 0.12}}),
    CaseName());

TEST_F(KitTest, ResultTonesFollowTheRandomNumbers) {
  // A fresh Random gives the same sequence as the one behind the tones, so the pitches agree only
  // if each tone draws exactly one number, in order. A draw of 0.5 gives 800 Hz.
  Random random;
  PlayResultTones(machine);
  for (const ToneRecord& tone : box.tones()) {
    EXPECT_EQ(tone.hertz, std::round(random.Next() * 1000 + 300));
  }
}

}  // namespace
}  // namespace qw::kit
