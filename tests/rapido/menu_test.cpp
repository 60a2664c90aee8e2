// RAPIDO's menu page, its instruction pages, the registration page and its
// level screens.
#include <cmath>

#include "rapido_fixture.h"

namespace qw::rapido {
namespace {

// Drives RAPIDO's menu and the pages behind it with scripted keys, then looks at the screen,
// colours and tones left when the script runs out. Keys for a later page are mostly held back
// until a text of that page is shown, so the order in which they are queued is the path taken
// through the program. The menu's prompt serves as the cue for being back at the menu. Tests that
// go through a table build a fresh harness for each case, so names and beeps do not carry over.
constexpr std::string_view kPrompt = " Press Corresponding Letter or Number ";

// The notes of the menu's music strings: sixteenth notes at 120 quarter
// notes a minute, sounding seven eighths of their length.
std::vector<ToneRecord> MenuNotes(const headless::HeadlessMachine& box) {
  // A quarter note at 120 a minute lasts 0.5 seconds, a sixteenth 0.125, and seven eighths of that
  // is 0.109375 seconds, turned into ticks here.
  const double sounding = 0.125 * 7 / 8 * kTicksPerSecond;
  std::vector<ToneRecord> notes;
  for (const ToneRecord& tone : box.tones()) {
    // Length alone picks out the notes, so tones of another length, such as the spelling's
    // one-tick sounds, drop out. The small tolerance allows for rounding.
    if (std::abs(tone.ticks - sounding) < 1e-9) {
      notes.push_back(tone);
    }
  }
  return notes;
}

TEST_F(RapidoTest, FirstMenuPageRisesNoteByNoteOverItsBoxes) {
  EXPECT_EQ(Run().kind, Kind::kWaitingForKey);
  ExpectText(1, 23, "  T O U C H   T Y P I N G   T E S T S  ");
  EXPECT_EQ(Colour(1, 23), "0 on 7");
  EXPECT_EQ(h.box.Row(1).substr(0, 22), std::string(22, ' '));
  const struct {
    int row;
    int column;
    const char* text;
  } kBoxes[] = {{5, 11, " R "},  {5, 43, " I "},  {14, 9, " 1 "},
                {14, 30, " 2 "}, {14, 53, " 3 "}, {20, 22, " T "},
                {20, 47, " E "}};
  for (const auto& box : kBoxes) {
    ExpectText(box.row, box.column, box.text);
    EXPECT_EQ(Colour(box.row, box.column), "0 on 7") << box.text;
  }
  // The picture stands around them.
  ExpectText(5, 15, "Register your name");
  ExpectText(20, 51, "End and Save");
  ExpectText(25, 20, kPrompt);
  EXPECT_EQ(Colour(25, 20), "6 on 0");
  ExpectText(25, 58, " ? ");
  EXPECT_EQ(Colour(25, 58), "0 on 7 blink");
  // Eight sixteenth notes three semitones apart, from note 30.
  const std::vector<ToneRecord> notes = MenuNotes(h.box);
  ASSERT_EQ(notes.size(), 8u);
  // Note 46 is the 440 Hz one, so note 30 lies 16 semitones below it, at about 174.6 Hz.
  EXPECT_NEAR(notes[0].hertz, 440.0 * std::pow(2.0, (30 - 46) / 12.0), 1e-6);
  for (std::size_t i = 1; i < notes.size(); ++i) {
    // Three semitones are 3/12 of an octave, a ratio of 2 to the power 0.25, about 1.189.
    EXPECT_NEAR(notes[i].hertz / notes[i - 1].hertz, std::pow(2.0, 0.25), 1e-9);
    EXPECT_NEAR(notes[i].start - notes[i - 1].start, 0.125, 1e-9);
  }
  // After the title's pause of a second.
  EXPECT_NEAR(notes[0].start, 1, 1e-9);
}

TEST_F(RapidoTest, AWrongMenuKeyBeepsAndThePromptBlinksFromThenOn) {
  h.box.Type("x");
  EXPECT_EQ(Run().kind, Kind::kWaitingForKey);
  EXPECT_EQ(Beeps(), 1);
  // The same cell is 6 on 0 without blinking when no wrong key has been pressed, as the first test
  // finds.
  EXPECT_EQ(Colour(25, 20), "7 on 0 blink");
}

TEST_F(RapidoTest, RegistrationTakesANameThatReadsBackAndRefusesTheRest) {
  // The beeps count the refused keys. In the correction case, the first Backspace has nothing to
  // delete and beeps, while the second removes the x silently. In the Esc case, Esc and the four
  // characters after it give 5. In the last case, Q finds the 16 places full.
  const struct {
    const char* what;
    const char* keys;
    const char* name;
    int beeps;
  } kCases[] = {
      {"a plain name", "Ace\r", "Ace", 0},
      {"a comma, which would end the name in the file", "A,ce\r", "Ace", 1},
      {"blanks before and after", "  Ace Bo  \r", "Ace Bo", 0},
      {"Backspace on nothing, then a correction", "\bAcx\be\r", "Ace", 1},
      {"Esc and characters past small z", "A\x1b{|}~ce\r", "Ace", 5},
      {"a seventeenth character", "ABCDEFGHIJKLMNOPQ\r", "ABCDEFGHIJKLMNOP", 1},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    testing::ProgramHarness harness;
    harness.box.Type("r");
    harness.box.TypeWhenShown(1, 28, " R E G I S T R A T I O N ", c.keys);
    // Level 1 is opened because row 5 of a level screen shows the name as it was registered.
    harness.box.TypeWhenShown(25, 20, std::string(kPrompt), "1");
    EXPECT_EQ(harness.RunGame(rapido::Run).kind, Kind::kWaitingForKey);
    EXPECT_EQ(testing::ErrorBeeps(harness.box), c.beeps);
    EXPECT_EQ(Trimmed(harness.box, 5),
              std::string("REGISTERED NAME: ") + c.name);
  }
}

TEST_F(RapidoTest, ANamePastedWholeIsRegisteredWhole) {
  h.box.Type("r");
  // The paste does not wait for the registration page. Sixteen letters fill the field exactly, so
  // a lost or refused key would show in the name or as a beep.
  h.box.Paste("ABCDEFGHIJKLMNOP\r");
  h.box.TypeWhenShown(25, 20, std::string(kPrompt), "1");
  EXPECT_EQ(Run().kind, Kind::kWaitingForKey);
  EXPECT_EQ(Beeps(), 0);
  EXPECT_EQ(Trimmed(h.box, 5), "REGISTERED NAME: ABCDEFGHIJKLMNOP");
}

TEST_F(RapidoTest, TheRegistrationPageAndItsField) {
  h.box.Type("r");
  // Enter is left out on purpose, so the run stops inside the field, with b deleted and A still
  // there.
  TypeWhenShown(1, 28, " R E G I S T R A T I O N ", "Ab\b");
  EXPECT_EQ(Run().kind, Kind::kWaitingForKey);
  ExpectText(1, 1, " ══");
  ExpectText(6, 8,
             "Please type your name, nickname, or pseudonym... then press "
             "ENTER.");
  ExpectText(9, 30, "A■■■■■■■■■■■■■■■");
  EXPECT_EQ(Colour(9, 30), "14 on 0");
  EXPECT_EQ(Colour(9, 31), "6 on 0");
  // The field starts at column 30 and holds one letter, so the cursor stands on the next free
  // place.
  EXPECT_EQ(h.machine.screen.cursor_column(), 31);
  EXPECT_TRUE(h.machine.screen.cursor_visible());
}

TEST_F(RapidoTest, ARegisteredNameIsSpeltOutOnEveryMenuPageTheNotesOnlyAfter) {
  Register("Ace");
  // The menu after registering, then after the instructions left by Esc.
  TypeWhenShown(25, 20, std::string(kPrompt), "i");
  TypeWhenShown(25, 25, "Press any key to continue...", "\x1b");
  EXPECT_EQ(Run().kind, Kind::kWaitingForKey);
  ExpectText(6, 18, "Ace");
  EXPECT_EQ(Colour(6, 18), "6 on 0");
  // Eight notes at the start, eight after the registration, none after the
  // instructions; each letter of each of the two spellings a 300 Hz tick.
  EXPECT_EQ(MenuNotes(h.box).size(), 16u);
  int ticks = 0;
  for (const ToneRecord& tone : h.box.tones()) {
    ticks += tone.hertz == 300 && tone.ticks == 1 ? 1 : 0;
  }
  // Three letters spelt on two menu pages. The first menu page comes before the registration and
  // has no name to spell.
  EXPECT_EQ(ticks, 6);
}

TEST_F(RapidoTest, TheInstructionPagesInTurnAndEscBackToTheMenu) {
  h.box.Type("i");
  const struct {
    int row;
    int column;
    const char* text;
  } kPages[] = {
      {1, 28, " I N S T R U C T I O N S "},
      {20, 1, "Within each Level there are a number of different tests"},
      {6, 12, "SPACEBAR TO BEGIN..."},
      {5, 1, "SCORING:"},
      {1, 1, "(Instruction Continued)"},
      {5, 1, "END/SAVE"},
  };
  for (const auto& page : kPages) {
    // Each blank waits for its own page's text, so a page that is missing or out of turn holds up
    // the rest of the script.
    TypeWhenShown(page.row, page.column, page.text, " ");
  }
  // The last prompt leads back to the menu, where Esc at a page also leads.
  TypeWhenShown(25, 20, std::string(kPrompt), "i");
  TypeWhenShown(25, 25, "Press any key to continue...", "\x1b");
  TypeWhenShown(25, 20, std::string(kPrompt), "x");
  EXPECT_EQ(Run().kind, Kind::kWaitingForKey);
  // The run also ends waiting when a cue never appears, so the outcome alone proves little; an
  // empty script shows that every page came.
  EXPECT_TRUE(h.box.backend.ScriptDone()) << h.box.Dump();
  // The x is wrong only at the menu, so exactly one beep shows that the last Esc led there and
  // that no earlier key was refused.
  EXPECT_EQ(Beeps(), 1);
}

TEST_F(RapidoTest, ExampleOfPageTwoStandsInsideItsBox) {
  // The i opens the instructions and the blank turns the first page; the next blank, held for the
  // second page's text, leads to the example.
  h.box.Type("i ");
  TypeWhenShown(20, 1, "Within each Level", " ");
  EXPECT_EQ(Run().kind, Kind::kWaitingForKey);
  ExpectText(5, 10, "┌");
  ExpectText(24, 75, "┘");
  ExpectText(16, 12,
             " mistake by pressing the [←] key on the top row.  After each ");
  for (int row = 8; row <= 22; row += 2) {
    // The reverse-video lines end before the box's right edge.
    EXPECT_EQ(Text(row, 75, "│"), "│") << "row " << row;
    EXPECT_EQ(Colour(row, 12), "0 on 7") << "row " << row;
  }
  // The arrow is cell code 27 in code page 437, a code that is Esc as a control character, so the
  // cell itself is read to see that it was drawn.
  EXPECT_EQ(h.machine.screen.At(16, 38).code, 27);
}

TEST_F(RapidoTest, EachLevelScreenHasItsButtonAndEscLeadsBack) {
  const struct {
    int level;
    int title_column;
    const char* title;
    int middle_column;
    int middle_count;
  } kLevels[] = {
      {1, 28, " TEST LEVEL 1 - EASY ", 25, 27},
      {2, 28, " TEST LEVEL 2 - MEDIUM ", 25, 29},
      {3, 25, " TEST LEVEL 3 - DIFFICULT ", 22, 32},
  };
  for (const auto& level : kLevels) {
    SCOPED_TRACE(level.title);
    testing::ProgramHarness harness;
    harness.box.Type(std::to_string(level.level));
    EXPECT_EQ(harness.RunGame(rapido::Run).kind, Kind::kWaitingForKey);
    EXPECT_EQ(
        testing::TextLike(harness.box, 2, level.title_column, level.title),
        level.title);
    EXPECT_EQ(harness.box.ColourAt(2, level.title_column), "7 on 0");
    // Code 219 is the solid block. The band runs from the middle column for the given count: at
    // level 1 from 25 to 25 + 27 - 1 = 51, with a blank just before it.
    EXPECT_EQ(harness.machine.screen.At(2, level.middle_column).code, 219);
    EXPECT_EQ(harness.machine.screen.At(2, level.middle_column - 1).code, ' ');
    EXPECT_EQ(harness.machine.screen
                  .At(2, level.middle_column + level.middle_count - 1)
                  .code,
              219);
    EXPECT_EQ(harness.box.ColourAt(2, level.middle_column), "2 on 0");
    EXPECT_EQ(Trimmed(harness.box, 5), "No name is currently registered!");
    EXPECT_EQ(Trimmed(harness.box, 16),
              "       Press any key to begin exercise... (or [Esc] to return "
              "to menu)");
  }
  // The fixture's own machine is still unused here, as the loop ran on its own harnesses, so the
  // single beep below can only come from the x at the menu.
  h.box.Type("2\x1b");
  TypeWhenShown(25, 20, std::string(kPrompt), "x");
  EXPECT_EQ(Run().kind, Kind::kWaitingForKey);
  EXPECT_EQ(Beeps(), 1);
}

}  // namespace
}  // namespace qw::rapido
