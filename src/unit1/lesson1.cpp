// Lesson 1, "Home Position": the fingers are placed on the home row one key
// at a time, each key sounding its note of the scale.

#include <string>
#include <vector>

#include "kit/fit.h"
#include "kit/keyboard_picture.h"
#include "kit/keys.h"
#include "platform/cp437.h"
#include "unit1/unit1_program.h"

namespace qw::unit1 {
namespace {

// The note each home key plays, for 3 ticks: the home row is a scale.
struct HomeNote {
  // PlayNote stops at the first entry whose key matches, so a key listed twice would sound only
  // its first pitch.
  char key;
  int hertz;
};
// The pitch rises from left to right along the row, and the semi-colon at 800 sounds an octave
// above the A at 400. G and H have no entry, so pressing them is silent.
constexpr HomeNote kHomeNotes[] = {
    {'a', 400}, {'s', 450}, {'d', 500}, {'f', 540},
    {'j', 610}, {'k', 680}, {'l', 750}, {';', 800},
};
constexpr int kNoteTicks = 3;
// The space bar's little tune, 1 tick a tone.
constexpr Note kSpacebarTune[] = {{300, 1},
                                  {325, 1},
                                  {300, 1},
                                  {325, 1},
                                  {300, 1}};

// One guided press: the key (its label flashes) and the instruction for it,
// one to three lines (the rest empty).
struct GuidedStep {
  // One character serves three calls in GuidedPlacement: it picks the label to flash, it is the
  // key waited for, and it picks the note. A step for a key that kHomeNotes lacks would pass
  // without a sound.
  char key;
  Placed instruction[3];
};
// clang-format off
constexpr GuidedStep kGuidedSteps[] = {
  {'j', {{19, 1,  "Begin with the INDEX finger of your RIGHT hand.  Put it over the letter J"},
         {20, 1,  "(it's flashing), then press it."}}},
  {'k', {{19, 15, "Good!"},
         {21, 15, "Now put your MIDDLE finger on K, and press it."}}},
  {'l', {{21, 15, "OK... now your RING finger on L, and press it."}}},
  {';', {{21, 13, "And your LITTLE finger on ; (semi-colon) and press."}}},
  {'f', {{19, 1,  "Very good. Now keeping your right hand in place, let's position the"},
         {20, 1,  "left hand the same way we did the right."},
         {22, 1,  "Place the INDEX finger of your LEFT hand on the F key and press."}}},
  {'d', {{21, 17, "Place your MIDDLE finger on D and press."}}},
  {'s', {{21, 17, "Place your RING finger on S and press."}}},
  {'a', {{21, 17, "Place your LITTLE finger on A and press."}}},
};
// clang-format on

constexpr int kFlashingWhite = 31;
// 23 is 7 + 16, as kFlashingWhite is 15 + 16: the flashing form of a colour is its plain number
// plus 16. GuidedPlacement gives the same FlashKey a plain 7 when a step is done.
constexpr int kFlashingGrey = 23;

// clang-format off
constexpr kit::Entry kLesson1Introduction[]{
  // A page that begins with Clear brings its own empty screen. A page without it, such as
  // kHomeRowFlashing, is laid over what is already drawn, so adding a Clear there would wipe the
  // keyboard picture.
  kit::Clear(kBody),
  {1,  24, kTitle, " Lesson 1: Home Position "},
  {4,  1, kBody, "In this first lesson you will learn how to place your hands on the"},
  {5,  1, kBody, "keyboard.  The place where your fingers rest before you begin to type"},
  {6,  1, kBody, "is called the HOME POSITION.  Every key you press is reached from it,"},
  {7,  1, kBody, "and after every key your fingers go back to it."},
  {9,  1, kBody, "Learning the home position well is the most important step in touch"},
  {10, 1, kBody, "typing.  When your fingers always start from the same place, they can"},
  {11, 1, kBody, "find every key by feel alone, without your eyes leaving the screen."},
  {12, 1, kBody, "That is what makes a touch typist both fast and accurate."},
  {14, 1, kBody, "Let's take a look at the home row keys...."},
  kit::Prompt(),
};

// Under the keyboard picture, whose home row keys flash.
constexpr kit::Entry kHomeRowFlashing[]{
  {19, 1, kBody, "The home row keys are flashing on the keyboard above... beginning with"},
  {20, 1, kBody, "the letter A and ending with the apostrophe (').  Together these keys"},
  {21, 1, kBody, "are called the HOME ROW, because your fingers rest on them, at home,"},
  {22, 1, kBody, "whenever you are not reaching for another key."},
  kit::Prompt(),
};

constexpr kit::Entry kHomeRowContinued[]{
  kit::Clear(kPlain),
  {1,  1, kPlain, "Home Row (continued):"},
  {5,  1, kBody, "All keys on the keyboard (except the Spacebar) are pressed using the"},
  {6,  1, kBody, "four fingers of each hand.  Each finger has a home key of its own, and"},
  {7,  1, kBody, "from there it reaches up or down to the other keys it looks after."},
  {9,  1, kBody, "Your thumbs have only one key to press: the Spacebar.  Let them rest"},
  {10, 1, kBody, "lightly on it, and use either thumb to press it."},
  {12, 1, kBody, "Keep your fingers curved and relaxed, just touching the keys.  Press"},
  {13, 1, kBody, "each key with a quick, light tap and let the finger spring back."},
  {15, 1, kBody, "Now you will see how to position your fingers on the home keys..."},
  kit::Prompt(),
};

// The home keys then play notes until Enter.
constexpr kit::Entry kPlayTheHomeKeys[]{
  kit::Clear(kBody),
  {3,  1, kBody, "You have learned how to place your fingers on the home row. This is always"},
  {4,  1, kBody, "where your fingers start from, and where they come back to after every key."},
  {6,  1, kBody, "HINT:  G and H have no finger of their own.  They belong to the INDEX"},
  {7,  1, kBody, "fingers: the left index finger reaches over from F to press G, and the"},
  {8,  1, kBody, "right index finger reaches over from J to press H.  Each goes straight"},
  {9,  1, kBody, "back to its home key as soon as the letter is typed."},
  {11, 1, kBody, "Try the home keys for yourself now.  Each one plays a note, so with your"},
  {12, 1, kBody, "fingers in place you can play the scale \"Do, Re, Mi, Fa, Sol, La, Ti, and Do\""},
  {13, 1, kBody, "from A to the semi-colon.  The SPACEBAR plays a tune too."},
  {15, 1, kBody, "Press the keys as much as you want.  When you are finished, press ENTER."},
  {17, 8, kPlain, "  ┌─┐   ┌─┐   ┌─┐   ┌─┐   ┌─┐   ┌─┐   ┌─┐   ┌─┐   ┌─┐   ┌─┐"},
  {18, 8, kPlain, "little ring middle index  │G│   │H│  index middle ring little"},
  {19, 8, kPlain, "  └─┘   └─┘   └─┘   └─┘   └─┘   └─┘   └─┘   └─┘   └─┘   └─┘"},
};

// The lesson is saved as complete before its prompt.
constexpr kit::Entry kLesson1Closing[]{
  kit::Clear(kClosing),
  {8,  1,  kClosing, "────────────────────────────────────────────────────────────────────────────────"},
  {10, 15, kClosing, "This completes the lesson on home row position."},
  {12, 15, kClosing, "In Lesson 2 you will learn the left hand home keys one by one."},
  {13, 15, kClosing, "When you continue, you will be taken back to the"},
  {14, 15, kClosing, "   UNIT 1 Menu page."},
  {17, 1,  kClosing, "────────────────────────────────────────────────────────────────────────────────"},
};
// clang-format on

}  // namespace

// Pairs each page with a name, using the same arrays that the lesson shows, so a changed text
// changes in both places. A new page has to be entered here by hand. The guided steps are no pages
// and do not appear.
std::vector<kit::NamedPage> Lesson1Pages() {
  return {{"Lesson1Introduction", kLesson1Introduction},
          {"HomeRowFlashing", kHomeRowFlashing},
          {"HomeRowContinued", kHomeRowContinued},
          {"PlayTheHomeKeys", kPlayTheHomeKeys},
          {"Lesson1Closing", kLesson1Closing}};
}

// CompleteItem is called only in the last of these parts, so a lesson left earlier does not get as
// far as being marked complete.
void Unit1::Lesson1() {
  Lesson1Introduction();
  GuidedPlacement();
  PlayTheHomeKeys();
  Lesson1Closing();
}

void Unit1::Lesson1Introduction() {
  ShowPage(kLesson1Introduction);
  kit::ShowKeyboardLayout(machine);
  // These are legends as the picture shows them, hence the capitals. All eleven keys of the row
  // flash here, with G, H and the apostrophe, while GuidedPlacement later highlights only the
  // eight that have a finger resting on them.
  for (char legend : std::string_view("ASDFGHJKL;'")) {
    FlashKey(legend, kFlashingGrey);
  }
  // Has to follow the flashing loop, because its text speaks of keys that already flash. The page
  // after it starts with a Clear and so removes the picture.
  ShowPage(kHomeRowFlashing);
  ShowPage(kHomeRowContinued);
}

// Walks through kGuidedSteps, right hand first and each hand from the index finger outwards. The
// keyboard picture is drawn once and stays; a step changes only its own key's label and the rows
// below the picture.
void Unit1::GuidedPlacement() {
  kit::ShowKeyboardLayout(machine);
  // The steps wait for lowercase letters, and with Caps Lock on the letter keys would deliver
  // capitals.
  kit::ReleaseCapsLock(machine);
  for (const GuidedStep& step : kGuidedSteps) {
    const int legend = LegendOf(step.key);
    FlashKey(legend, kFlashingWhite);
    // Set again in each step, since ReadGuidedKey leaves colour 11 behind whenever a wrong key was
    // named.
    screen.SetColour(3, 0);
    for (const Placed& line : step.instruction) {
      // The step for k fills two of its three places and the one for l a single one. The unfilled
      // places carry no screen position and must not be printed.
      if (!line.text.empty()) {
        screen.PrintAt(line.row, line.column, line.text);
      }
    }
    // Returns only for the right key, so the note and the label change below need no check of
    // their own.
    ReadGuidedKey(step.key);
    PlayNote(Key{step.key});
    FlashKey(legend, 7);
    // Covers the instruction rows and also row 24, where a wrong key may have been named, so the
    // next step starts without old text.
    ClearRows(18, 24);
  }

  // G, H and the apostrophe are left out, so that G and H stand out as the uncovered keys that the
  // text below mentions.
  for (char legend : std::string_view("ASDFJKL;")) {
    HighlightKey(legend);
  }
  // Line after line from row 19, the name cut so that its sentence keeps to
  // row 19 and row 24 stays free for "You pressed". The last line has no
  // line end, which on row 24 would scroll the picture.
  screen.SetColour(3, 0);
  screen.Locate(19, 1);
  screen.PrintLine(kit::SentenceWithName(
      1, "OK ", StudentName,
      ", you should now have four fingers of each hand on the home keys."));
  screen.PrintLine(
      "Between your two INDEX fingers, should be the letters G and H... "
      "UNCOVERED!");
  // The sentence with the name takes row 19 and the one about G and H row 20, so this blank line
  // is row 21 and the last two lines fall on rows 22 and 23.
  screen.PrintLine();
  screen.PrintLine(
      "Before you move them, you need to do one more thing.  Keeping your "
      "fingers");
  screen.Print(
      "on the home keys, use one of your THUMBS to press the SPACEBAR. (Do it "
      "now)");
  // The space bar is waited for like a letter: any other printable key is named on row 24 and the
  // wait goes on.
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
    // An extended key's code is not a character, and codes below the space are control codes such
    // as Enter, so neither has a letter to show. The message always has the same length, so a
    // second wrong key simply overwrites the first.
    if (!key.extended() && key.code >= ' ') {
      screen.SetColour(11, 0);
      screen.PrintAt(24, 25, "You pressed " + Chr(key.code));
    }
  }
}

// The pause leaves the finished picture standing for a moment before the page clears it.
void Unit1::PlayTheHomeKeys() {
  kit::Pause(machine, 1);
  ShowPage(kPlayTheHomeKeys);
  for (;;) {
    const Key key = keyboard.ReadKey();
    if (key.Is(kEnter)) {
      return;
    }
    // Any key may be passed on, since PlayNote ignores those without a sound.
    PlayNote(key);
  }
}

void Unit1::Lesson1Closing() {
  ShowPage(kLesson1Closing);
  // The closing page has no Prompt entry; the wait is the PressSpacebar call, which therefore has
  // to come after this one.
  CompleteItem();
  PressSpacebar();
}

// The space bar is handled first because it plays a tune of several tones, while the table holds
// one tone a key. A key found in neither place falls through without a sound.
void Unit1::PlayNote(const Key& key) {
  if (key.Is(' ')) {
    machine.speaker.Tune(kSpacebarTune);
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
