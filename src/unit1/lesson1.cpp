// Lesson 1, "Home Position": the fingers are placed on the home row one key
// at a time, each key sounding its note of the scale.

#include <string>
#include <vector>

#include "platform/cp437.h"
#include "unit1/unit1_program.h"

namespace qw::unit1 {
namespace {

// The note each home key plays, for 3 ticks: the home row is a scale.
struct HomeNote {
  char key;
  int hertz;
};
constexpr HomeNote kHomeNotes[] = {
    {'a', 400}, {'s', 450}, {'d', 500}, {'f', 540},
    {'j', 610}, {'k', 680}, {'l', 750}, {';', 800},
};
constexpr int kNoteTicks = 3;
// The space bar's little tune, 1 tick a tone.
constexpr int kSpacebarTune[] = {300, 325, 300, 325, 300};

// One guided press: the key (its label flashes) and the instruction for it.
struct GuidedStep {
  char key;
  std::vector<Placed> instruction;
};
const GuidedStep kGuidedSteps[] = {
    {'j',
     {{19, 1,
       "Begin with the INDEX finger of your RIGHT hand.  Put it over the "
       "letter J"},
      {20, 1, "(it's flashing), then press it."}}},
    {'k',
     {{19, 15, "Good!"},
      {21, 15, "Now put your MIDDLE finger on K, and press it."}}},
    {'l', {{21, 15, "OK... now your RING finger on L, and press it."}}},
    {';', {{21, 13, "And your LITTLE finger on ; (semi-colon) and press."}}},
    {'f',
     {{19, 1,
       "Very good. Now keeping your right hand in place, let's position the"},
      {20, 1, "left hand the same way we did the right."},
      {22, 1,
       "Place the INDEX finger of your LEFT hand on the F key and press."}}},
    {'d', {{21, 17, "Place your MIDDLE finger on D and press."}}},
    {'s', {{21, 17, "Place your RING finger on S and press."}}},
    {'a', {{21, 17, "Place your LITTLE finger on A and press."}}},
};

constexpr int kFlashingWhite = 31;
constexpr int kFlashingGrey = 23;
constexpr int kHorizontalLine = 196;

}  // namespace

void Unit1::Lesson1() {
  Lesson1Introduction();
  GuidedPlacement();
  PlayTheHomeKeys();
  Lesson1Closing();
}

void Unit1::Lesson1Introduction() {
  NewPage(3);
  Title({1, 24, " Lesson 1: Home Position "});
  PrintLines(
      4, 1,
      {"In this first lesson you will learn how to place your hands on the",
       "keyboard.  The place where your fingers rest before you begin to type",
       "is called the HOME POSITION.  Every key you press is reached from it,",
       "and after every key your fingers go back to it.", "",
       "Learning the home position well is the most important step in touch",
       "typing.  When your fingers always start from the same place, they can",
       "find every key by feel alone, without your eyes leaving the screen.",
       "That is what makes a touch typist both fast and accurate.", "",
       "Let's take a look at the home row keys...."});
  PressSpacebar();

  ShowKeyboardLayout();
  for (char legend : std::string_view("ASDFGHJKL;'")) {
    FlashKey(legend, kFlashingGrey);
  }
  screen.SetColour(3, 0);
  PrintLines(
      19, 1,
      {"The home row keys are flashing on the keyboard above... beginning with",
       "the letter A and ending with the apostrophe (').  Together these keys",
       "are called the HOME ROW, because your fingers rest on them, at home,",
       "whenever you are not reaching for another key."});
  PressSpacebar();

  NewPage(7);
  screen.PrintAt(1, 1, "Home Row (continued):");
  screen.SetColour(3, 0);
  PrintLines(
      5, 1,
      {"All keys on the keyboard (except the Spacebar) are pressed using the",
       "four fingers of each hand.  Each finger has a home key of its own, and",
       "from there it reaches up or down to the other keys it looks after.", "",
       "Your thumbs have only one key to press: the Spacebar.  Let them rest",
       "lightly on it, and use either thumb to press it.", "",
       "Keep your fingers curved and relaxed, just touching the keys.  Press",
       "each key with a quick, light tap and let the finger spring back.", "",
       "Now you will see how to position your fingers on the home keys..."});
  PressSpacebar();
}

void Unit1::GuidedPlacement() {
  ShowKeyboardLayout();
  ReleaseCapsLock();
  for (const GuidedStep& step : kGuidedSteps) {
    const int legend = LegendOf(step.key);
    FlashKey(legend, kFlashingWhite);
    screen.SetColour(3, 0);
    for (const Placed& line : step.instruction) {
      screen.PrintAt(line.row, line.column, line.text);
    }
    ReadGuidedKey(step.key);
    PlayNote(Key{step.key});
    FlashKey(legend, 7);
    ClearRows(18, 24);
  }

  for (char legend : std::string_view("ASDFJKL;")) {
    HighlightKey(legend);
  }
  // Line after line from row 19: a long name runs on into the next row and
  // pushes the rest down rather than being written over. The last line has
  // no line end, which on row 24 would scroll the picture.
  screen.SetColour(3, 0);
  screen.Locate(19, 1);
  screen.PrintLine("OK " + StudentName +
                   ", you should now have four fingers of each hand on the "
                   "home keys.");
  screen.PrintLine(
      "Between your two INDEX fingers, should be the letters G and H... "
      "UNCOVERED!");
  screen.PrintLine();
  screen.PrintLine(
      "Before you move them, you need to do one more thing.  Keeping your "
      "fingers");
  screen.Print(
      "on the home keys, use one of your THUMBS to press the SPACEBAR. (Do it "
      "now)");
  ReadGuidedKey(' ');
  PlayNote(Key{' '});
}

// Reads keys until `expected`; any other printable key is named on row 24.
void Unit1::ReadGuidedKey(int expected) {
  for (;;) {
    const Key key = keyboard.ReadKey();
    if (key.Is(expected)) {
      return;
    }
    if (!key.extended() && key.code >= ' ') {
      screen.SetColour(11, 0);
      screen.PrintAt(24, 25, "You pressed " + Chr(key.code));
    }
  }
}

void Unit1::PlayTheHomeKeys() {
  Pause(1);
  NewPage(3);
  PrintLines(
      3, 1,
      {"You have learned how to place your fingers on the home row. This is "
       "always",
       "where your fingers start from, and where they come back to after "
       "every key.",
       "",
       "HINT:  G and H have no finger of their own.  They belong to the INDEX",
       "fingers: the left index finger reaches over from F to press G, and the",
       "right index finger reaches over from J to press H.  Each goes straight",
       "back to its home key as soon as the letter is typed.", "",
       "Try the home keys for yourself now.  Each one plays a note, so with "
       "your",
       "fingers in place you can play the scale \"Do, Re, Mi, Fa, Sol, La, Ti, "
       "and Do\"",
       "from A to the semi-colon.  The SPACEBAR plays a tune too.", "",
       "Press the keys as much as you want.  When you are finished, press "
       "ENTER."});
  screen.SetColour(7, 0);
  PrintLines(17, 8,
             {"  ┌─┐   ┌─┐   ┌─┐   ┌─┐   ┌─┐   ┌─┐   ┌─┐   ┌─┐   ┌─┐   ┌─┐",
              "little ring middle index  │G│   │H│  index middle ring little",
              "  └─┘   └─┘   └─┘   └─┘   └─┘   └─┘   └─┘   └─┘   └─┘   └─┘"});
  for (;;) {
    const Key key = keyboard.ReadKey();
    if (key.Is(kEnter)) {
      return;
    }
    PlayNote(key);
  }
}

void Unit1::Lesson1Closing() {
  const std::string rule = Repeated(kHorizontalLine, 80);
  NewPage(6);
  screen.PrintAt(8, 1, rule);
  PrintLines(10, 15,
             {"This completes the lesson on home row position.", "",
              "In Lesson 2 you will learn the left hand home keys one by one.",
              "When you continue, you will be taken back to the",
              "   UNIT 1 Menu page."});
  screen.PrintAt(17, 1, rule);

  Status[2] = TRUE;
  SaveStatus();
  PressSpacebar();
}

void Unit1::PlayNote(const Key& key) {
  if (key.Is(' ')) {
    for (int hertz : kSpacebarTune) {
      machine.speaker.Tone(hertz, 1);
    }
    return;
  }
  for (const HomeNote& note : kHomeNotes) {
    if (key.Is(note.key)) {
      machine.speaker.Tone(note.hertz, kNoteTicks);
      return;
    }
  }
}

}  // namespace qw::unit1
