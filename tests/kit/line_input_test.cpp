/*
 * Checks the two line editors, ReadLine for free typing to the end of a row and ReadField for a
 * field of marked cells, and the case rule KeptCode. A test queues keys on a headless machine,
 * runs the editor, then compares the returned text with the screen, the colours, the cursor and
 * the number of error beeps. The keys must be queued before the call, since an editor that runs
 * out of them throws ScriptEnded. Some tests use that throw to look at the screen while the editor
 * is still waiting for a key.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "kit/line_input.h"
#include "platform/headless/headless.h"
#include "support/case_names.h"
#include "support/machine_checks.h"

namespace qw::kit {
namespace {

using qw::testing::CaseName;
using qw::testing::PrintTo;

int Beeps(const headless::HeadlessMachine& box) {
  return testing::ErrorBeeps(box);
}

struct LineCase {
  const char* name;
  int column;  // the line runs from here to column 80 of row 18
  const char* keys;
  const char* typed;
  // Where the row has room, this ends in a blank, which shows that a cell taken back or cleared
  // was wiped: "ab", Backspace and "c" must leave "ac" and a blank.
  const char* shown;  // row 18 from the column, as long as this
  int beeps;
};

class FreeTyping : public ::testing::TestWithParam<LineCase> {
 protected:
  headless::HeadlessMachine box;
};

TEST_P(FreeTyping, EditsTheLineWithinItsRow) {
  const LineCase& line = GetParam();
  // Marks on the rows around, to see that nothing scrolls or wraps.
  box.machine.screen.PrintAt(1, 1, "top");
  box.machine.screen.PrintAt(24, 1, "bottom");
  box.Type(line.keys);
  EXPECT_EQ(ReadLine(box.machine, 18, line.column), line.typed);
  EXPECT_EQ(box.TextAt(18, line.column,
                       static_cast<int>(std::string(line.shown).size())),
            line.shown);
  EXPECT_EQ(Beeps(box), line.beeps);
  EXPECT_EQ(box.TextAt(1, 1, 3), "top") << box.Dump();
  EXPECT_EQ(box.TextAt(24, 1, 6), "bottom") << box.Dump();
  EXPECT_EQ(box.Row(19), std::string(80, ' ')) << box.Dump();
  EXPECT_EQ(box.machine.screen.cursor_row(), 18);
  // ReadLine hides the cursor when it returns; while it waits for a key the cursor is visible, as
  // FreeTypingCursor checks.
  EXPECT_FALSE(box.machine.screen.cursor_visible());
}

// The line's empty cells are its page's: the editor draws none of its own.
TEST(FreeTypingCells, AreThePagesBlankRowAsItStands) {
  headless::HeadlessMachine box;
  box.machine.screen.SetColour(3, 0);
  box.machine.screen.PrintAt(18, 1, std::string(80, ' '));
  box.machine.screen.SetColour(7, 0);
  box.Type("ab\r");
  EXPECT_EQ(ReadLine(box.machine, 18, 4), "ab");
  EXPECT_EQ(box.ColourAt(18, 4), "7 on 0");
  // The two letters fill columns 4 and 5, so column 6 is the first untouched cell. It keeps the
  // page's colour 3; a blank drawn by the editor would be in the current colour, 7.
  EXPECT_EQ(box.ColourAt(18, 6), "3 on 0");
}

// From column 77 there are four cells up to column 80, so of "abcdef" the last two letters beep.
// The Esc row splits its string because a hex escape runs on through hex digits: "\x1bd" would be
// read as one character.
INSTANTIATE_TEST_SUITE_P(
    LineInput,
    FreeTyping,
    ::testing::Values(
        LineCase{"Words", 4, "#$% &*\r", "#$% &*", "#$% &* ", 0},
        LineCase{"EmptyLine", 4, "\r", "", " ", 0},
        LineCase{"BackspaceTakesBackTheLast", 4, "ab\bc\r", "ac", "ac ", 0},
        LineCase{"BackspaceOnNothingBeeps", 4, "\ba\r", "a", "a ", 1},
        LineCase{"EscClearsTheLine", 4,
                 "abc\x1b"
                 "d\r",
                 "d", "d  ", 0},
        LineCase{"ControlKeysBeep", 4, "a\tb\r", "ab", "ab ", 1},
        LineCase{"TheRowEndStopsIt", 77, "abcdef\r", "abcd", "abcd", 2},
        LineCase{"BackspaceAtTheRowEnd", 77, "abcd\be\r", "abce", "abce", 0},
        // Two of them would begin a screen command.
        LineCase{"Code255IsRefused", 4, "x\u00a0\u00a0y\r", "xy", "xy ", 2}),
    CaseName());

TEST(FreeTypingCursor, StaysOnTheLastCellOfAFullRow) {
  headless::HeadlessMachine box;
  box.Type("abcd");
  // No Enter is queued, so the editor throws while waiting for a fifth key. Four letters from
  // column 77 would put the cursor at column 81; it has to stay at 80.
  EXPECT_THROW(ReadLine(box.machine, 18, 77), headless::ScriptEnded);
  EXPECT_EQ(box.machine.screen.cursor_row(), 18);
  EXPECT_EQ(box.machine.screen.cursor_column(), 80);
  EXPECT_TRUE(box.machine.screen.cursor_visible());
}

// ---- The field editor --------------------------------------------------

// The case rules: what is kept of a key, first or later; the screen shows
// the key as typed.
struct CodeCase {
  const char* name;
  FieldForm::Case rule;
  int typed;
  // True for the first character of the field, which the two capital rules treat differently from
  // later ones.
  bool first;
  int kept;
};

class KeptCodes : public ::testing::TestWithParam<CodeCase> {};

TEST_P(KeptCodes, FollowTheFieldsCaseRule) {
  const CodeCase& code = GetParam();
  EXPECT_EQ(KeptCode(code.rule, code.typed, code.first), code.kept);
}

constexpr auto kAsTyped = FieldForm::Case::kAsTyped;
constexpr auto kFirstCapital = FieldForm::Case::kFirstCapital;
constexpr auto kCapitalThenSmall = FieldForm::Case::kCapitalThenSmall;

// The capital rules shift codes by 32, beyond the letters too. First in the field, 'a' goes from
// 97 to 65, '[' from 91 to 59, which is ';', and '`' from 96 to 64, which is '@'. Later under
// kCapitalThenSmall, 'C' goes from 67 to 99, '_' from 95 to 127 and '`' from 96 to 128. Under
// kFirstCapital later keys stay as typed.
INSTANTIATE_TEST_SUITE_P(
    Fields,
    KeptCodes,
    ::testing::Values(
        CodeCase{"AsTypedFirst", kAsTyped, 'a', true, 'a'},
        CodeCase{"AsTypedLater", kAsTyped, 'C', false, 'C'},
        CodeCase{"FirstCapitalLowerFirst", kFirstCapital, 'a', true, 'A'},
        CodeCase{"FirstCapitalBracketFirst", kFirstCapital, '[', true, ';'},
        CodeCase{"FirstCapitalUpperLater", kFirstCapital, 'C', false, 'C'},
        CodeCase{"FirstCapitalLowerLater", kFirstCapital, 'e', false, 'e'},
        CodeCase{"LowerFirst", kCapitalThenSmall, 'a', true, 'A'},
        CodeCase{"UpperFirst", kCapitalThenSmall, 'C', true, 'C'},
        CodeCase{"UpperLater", kCapitalThenSmall, 'C', false, 'c'},
        CodeCase{"LowerLater", kCapitalThenSmall, 'e', false, 'e'},
        CodeCase{"BracketFirst", kCapitalThenSmall, '[', true, ';'},
        CodeCase{"BacktickFirst", kCapitalThenSmall, '`', true, '@'},
        CodeCase{"UnderscoreLater", kCapitalThenSmall, '_', false, 127},
        CodeCase{"BacktickLater", kCapitalThenSmall, '`', false, 128},
        CodeCase{"BracketLater", kCapitalThenSmall, '[', false, '{'},
        CodeCase{"ZFirst", kCapitalThenSmall, 'z', true, 'Z'}),
    CaseName());

// Takes the 52 unaccented letters and nothing else, so in "a1 b" both the digit and the blank are
// refused with a beep.
bool Letter(int code) {
  return (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z');
}

// A field of five squares in 2 on 0 at row 12, column 30, typed in 15 on 0.
constexpr FieldForm kSquares{.row = 12,
                             .column = 30,
                             .width = 5,
                             .marker_colour = Colour{2},
                             .typed_colour = Colour{15},
                             .accepts = Letter};

// The form is passed by value, so each table row gets its own copy and kSquares stays as it is.
// Unchanged, kSquares abandons on Esc and takes an empty Enter, as the rows EscAbandons and
// EmptyEnterTaken show.
constexpr FieldForm With(FieldForm form,
                         FieldForm::Esc esc,
                         FieldForm::EmptyEnter empty_enter) {
  form.esc = esc;
  form.empty_enter = empty_enter;
  return form;
}

constexpr auto kAbandons = FieldForm::Esc::kAbandons;
constexpr auto kClears = FieldForm::Esc::kClears;
constexpr auto kEscRejected = FieldForm::Esc::kRejected;
constexpr auto kTaken = FieldForm::EmptyEnter::kTaken;
constexpr auto kEmptyRejected = FieldForm::EmptyEnter::kRejected;
constexpr auto kEmptyAbandons = FieldForm::EmptyEnter::kAbandons;

struct FieldCase {
  const char* name;
  FieldForm form;
  const char* keys;
  // No value means the field was abandoned; an empty string means that Enter was taken on an empty
  // field. Callers can tell the two apart.
  std::optional<std::string> kept;
  const char* shown;  // the field's five cells afterwards
  const char* typed;  // "t" where a cell is in the typed colour, "m" marker
  int beeps;
};

class FieldEditor : public ::testing::TestWithParam<FieldCase> {
 protected:
  void SetUp() override {
    // Marks either side of the field, and a text where its cells will be:
    // the field draws itself over it.
    box.machine.screen.PrintAt(12, 29, "|xxxxx|");
  }
  headless::HeadlessMachine box;
};

TEST_P(FieldEditor, EditsWithinItsCellsAsTheFormSays) {
  const FieldCase& field = GetParam();
  box.Type(field.keys);
  EXPECT_EQ(ReadField(box.machine, field.form), field.kept);
  // The bars at columns 29 and 35 must survive, which shows that the editor draws nothing outside
  // its five cells.
  EXPECT_EQ(box.TextAt(12, 29, 7), std::string("|") + field.shown + "|")
      << box.Dump();
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(box.ColourAt(12, 30 + i),
              field.typed[i] == 't' ? "15 on 0" : "2 on 0")
        << "cell " << i;
  }
  EXPECT_EQ(Beeps(box), field.beeps);
  // All the keys were used, so the editor did not return before the Enter or Esc at the end of the
  // row's script.
  EXPECT_TRUE(box.backend.ScriptDone());
  // The typed colour stays current, and so does the cursor.
  EXPECT_EQ(box.machine.screen.attribute(), MakeAttribute(15, 0));
  EXPECT_TRUE(box.machine.screen.cursor_visible());
}

// EmptyEnterAbandons types two letters and takes them back first, so a field emptied again counts
// as empty. EscAbandons returns no value yet leaves "ab" on the screen, while EscClears puts the
// markers back and goes on reading. A rejected Enter or Esc costs one beep and the field carries
// on.
INSTANTIATE_TEST_SUITE_P(
    Fields,
    FieldEditor,
    ::testing::Values(
        FieldCase{"TypedAndEnded", kSquares, "Ann\r", "Ann", "Ann■■", "tttmm",
                  0},
        FieldCase{"WidthStopsIt", kSquares, "abcdefg\r", "abcde", "abcde",
                  "ttttt", 2},
        FieldCase{"KeysNotTakenBeep", kSquares, "a1 b\r", "ab", "ab■■■",
                  "ttmmm", 2},
        FieldCase{"BackspacePutsTheMarkerBack", kSquares, "abc\b\bd\r", "ad",
                  "ad■■■", "ttmmm", 0},
        FieldCase{"BackspaceOnNothingBeeps", kSquares, "\ba\r", "a", "a■■■■",
                  "tmmmm", 1},
        FieldCase{"EmptyEnterTaken", kSquares, "\r", "", "■■■■■", "mmmmm", 0},
        FieldCase{"EmptyEnterRejected",
                  With(kSquares, kAbandons, kEmptyRejected), "\rx\r", "x",
                  "x■■■■", "tmmmm", 1},
        FieldCase{"EmptyEnterAbandons",
                  With(kSquares, kAbandons, kEmptyAbandons), "ab\b\b\r",
                  std::nullopt, "■■■■■", "mmmmm", 0},
        FieldCase{"EscAbandons", kSquares, "ab\x1b", std::nullopt, "ab■■■",
                  "ttmmm", 0},
        FieldCase{"EscClears", With(kSquares, kClears, kTaken),
                  "abc\x1b"
                  "d\r",
                  "d", "d■■■■", "tmmmm", 0},
        FieldCase{"EscRejected", With(kSquares, kEscRejected, kTaken),
                  "a\x1b"
                  "b\r",
                  "ab", "ab■■■", "ttmmm", 1}),
    CaseName());

TEST(FieldEditorKeys, ExtendedKeysBeepAndTheCaseRuleKeepsWhatIsShownAsTyped) {
  headless::HeadlessMachine box;
  FieldForm form = kSquares;
  form.case_rule = kCapitalThenSmall;
  box.Type("aB");
  box.PressExtended(kScanLeft);
  box.Type("C\r");
  // 'a' comes first and is kept as 'A'; 'B' and 'C' come later and are kept small. The cells still
  // show the keys as typed, so the returned text and the screen differ on purpose.
  EXPECT_EQ(ReadField(box.machine, form), "Abc");
  EXPECT_EQ(box.TextAt(12, 30, 3), "aBC");
  EXPECT_EQ(Beeps(box), 1);
}

TEST(FieldEditorKeys, CapsLockIsReleasedWhereTheFormSays) {
  for (const bool releases : {false, true}) {
    headless::HeadlessMachine box;
    box.machine.keyboard.buffer().caps_lock = true;
    FieldForm form = kSquares;
    form.releases_caps_lock = releases;
    box.Type("\r");
    EXPECT_EQ(ReadField(box.machine, form), "");
    // With the option on, Caps Lock is off afterwards; with it off, the lock stays on as the test
    // set it.
    EXPECT_EQ(box.machine.keyboard.CapsLockOn(), !releases);
  }
}

TEST(FieldEditorKeys, TheEmptyFieldStandsBeforeTheFirstKey) {
  headless::HeadlessMachine box;
  box.machine.screen.SetColour(7, 0);
  // No key is queued, so the throw comes at the first read and the screen holds just what was
  // drawn before it. The current colour was set to 7, so the markers' colour 2 must come from the
  // form.
  EXPECT_THROW(ReadField(box.machine, kSquares), headless::ScriptEnded);
  EXPECT_EQ(box.TextAt(12, 30, 5), "■■■■■");
  EXPECT_EQ(box.ColourAt(12, 30), "2 on 0");
  EXPECT_EQ(box.ColourAt(12, 34), "2 on 0");
  EXPECT_EQ(box.machine.screen.cursor_column(), 30);
  EXPECT_TRUE(box.machine.screen.cursor_visible());

  // A form of several fields shows each before the first is typed in.
  headless::HeadlessMachine form;
  FieldForm second = kSquares;
  second.row = 14;
  DrawField(form.machine, second);
  EXPECT_EQ(form.TextAt(14, 30, 5), "■■■■■");
  EXPECT_EQ(form.ColourAt(14, 30), "2 on 0");
}

TEST(FieldEditorKeys, TheCursorIsHiddenAfterWhereTheFormSays) {
  for (const bool hides : {false, true}) {
    // Both ways out of the field are tried, Enter and Esc, since each has to leave the cursor as
    // the form says.
    for (const char* keys : {"ab\r", "ab\x1b"}) {
      SCOPED_TRACE(std::string(hides ? "hides, " : "shows, ") +
                   (keys[2] == '\r' ? "Enter" : "Esc"));
      headless::HeadlessMachine box;
      FieldForm form = kSquares;
      form.hides_cursor = hides;
      box.Type(keys);
      ReadField(box.machine, form);
      EXPECT_EQ(box.machine.screen.cursor_visible(), !hides);
    }
  }
}

TEST(FieldEditorKeys, TheCursorWaitsAtTheNextCell) {
  headless::HeadlessMachine box;
  // The cursor starts hidden, so finding it visible at the end shows that ReadField turned it on.
  box.machine.screen.ShowCursor(false);
  box.Type("ab\b");
  EXPECT_THROW(ReadField(box.machine, kSquares), headless::ScriptEnded);
  EXPECT_EQ(box.machine.screen.cursor_row(), 12);
  // Two letters move the cursor from column 30 to 32, and Backspace brings it back to 31, the cell
  // the next key will fill.
  EXPECT_EQ(box.machine.screen.cursor_column(), 31);
  EXPECT_TRUE(box.machine.screen.cursor_visible());
}

// Text pasted into a field arrives in one burst, more keys than the
// type-ahead's fifteen: the field takes it up to its width (and the Enter
// after it); what lies beyond is refused by the full buffer's beep, then
// by the field's own beep for each key past its width.
struct PasteCase {
  const char* name;
  int width;
  int letters;  // pasted, then Enter in the same burst
  int kept;
  int beeps;              // the field's
  int full_buffer_beeps;  // the keyboard's
};

class PastedField : public ::testing::TestWithParam<PasteCase> {};

TEST_P(PastedField, TakesThePasteUpToItsWidth) {
  const PasteCase& paste = GetParam();
  headless::HeadlessMachine box;
  FieldForm form = kSquares;
  form.width = paste.width;
  std::string text;
  for (int i = 0; i < paste.letters; ++i) {
    // The longest paste is 25 letters, so none repeats and the comparison shows that the first
    // ones were kept, in order.
    text += static_cast<char>('a' + i % 26);
  }
  box.TypeAt(0, text + "\r");
  // Where letters of the burst were lost, the Enter behind them cannot be counted on. This second
  // one ends the field then; without it the read would run out of keys and throw.
  box.Type("\r");
  EXPECT_EQ(ReadField(box.machine, form), text.substr(0, paste.kept));
  EXPECT_EQ(Beeps(box), paste.beeps);
  // The backend's tunes hold both kinds of beep, so taking away the field's own leaves those of
  // the full buffer.
  EXPECT_EQ(static_cast<int>(box.backend.tunes.size()) - paste.beeps,
            paste.full_buffer_beeps);
  EXPECT_EQ(box.backend.bells, 0);
}

// In TwentyInFive the field sees fifteen letters: five fill it and ten beep. In TwentyFiveInTwenty
// it sees twenty-one: twenty fill it and one beeps. The rest of each burst costs one full-buffer
// beep in all, not one for each key.
INSTANTIATE_TEST_SUITE_P(
    Fields,
    PastedField,
    ::testing::Values(PasteCase{"TwentyLettersInTwenty", 20, 20, 20, 0, 0},
                      PasteCase{"SixteenInSixteen", 16, 16, 16, 0, 0},
                      PasteCase{"TwentyFiveInTwenty", 20, 25, 20, 1, 1},
                      PasteCase{"FiveInFive", 5, 5, 5, 0, 0},
                      PasteCase{"TwentyInFive", 5, 20, 5, 10, 1}),
    CaseName());

}  // namespace
}  // namespace qw::kit
