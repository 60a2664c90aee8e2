// Lesson 5: the diagnostic sentence with its slow keys, then the comma, the
// period and the apostrophe, then capital letters with the shift keys.

#include <string>
#include <string_view>

#include "kit/keyboard_picture.h"
#include "kit/keys.h"
#include "kit/line_input.h"
#include "kit/pages.h"
#include "platform/cp437.h"
#include "platform/numbers.h"
#include "unit2/unit2_program.h"

namespace qw::unit2 {
namespace {

// Every letter of the alphabet, typed once.
constexpr std::string_view kSentence =
    "the quick brown fox jumped over a lazy dogs back";
// The sentence stands here and the typed copy on the row below, from the same column, so that each
// typed letter lands under its model. At 48 characters the sentence fills columns 15 to 62.
constexpr int kSentenceRow = 14;
constexpr int kSentenceColumn = 15;

// A letter accepted more than this long after the lesson began waiting for
// it is a slow key.
constexpr double kSlowKeySeconds = 0.6;
// Fewer errors and fewer slow keys than this, on a sentence typed to its
// end, go straight on with the lesson.
constexpr int kFewEnough = 3;

// Code page 437 draws an arrow pointing up for this code.
constexpr int kShiftArrow = 24;

// clang-format off
constexpr kit::Colour kTitleBar{0, 7};
constexpr kit::Colour kPageTitle{7, 0};
constexpr kit::Colour kBody{3, 0};
constexpr kit::Colour kPlain{7, 0};
// Shared by the sample letter on the diagnostic page and by the slow letters in TypeTheSentence,
// so the sample always looks like the real thing.
constexpr kit::Colour kSlowKey{0, 7};

constexpr kit::Entry kDiagnosticTitle{1, 28, kPageTitle, "Lesson 5: Special Exercise"};
constexpr kit::Entry kLessonTitle{1, 22, kPageTitle, "Lesson 5 - Shift Keys and Punctuation"};

constexpr kit::Entry kLesson5Opening[]{
  kit::Clear(kBody),
  {1, 20, kTitleBar, " LESSON 5 - SHIFT KEYS AND PUNCTUATION "},
  {5,  1, kBody, "This lesson will cover two `shift' keys that will allow you to type uppercase"},
  {6,  1, kBody, "(capital) letters, and three punctuation keys: the comma [,], the period [.]"},
  {7,  1, kBody, "and the apostrophe [']."},
  {9,  1, kBody, "But first you will do a special exercise that shows how well you know the"},
  {10, 1, kBody, "letters you have learned so far.  It will point out the"},
  {11, 1, kBody, "keys you may be having trouble with."},
  kit::Prompt(),
};

// The page repeats kSentence as plain text and puts kSlowKeySeconds into words as "about half a
// second". Neither follows the constants by itself, so a change to one of them needs a change here
// too.
constexpr kit::Entry kDiagnosticIntroduction[]{
  kit::Clear(kBody),
  kDiagnosticTitle,
  {5,  1, kBody, "There is a standard sentence used in data processing (usually in testing"},
  {6,  1, kBody, "printers and keyboards) that contains every letter of the alphabet:"},
  {8,  1, kBody, "              the quick brown fox jumped over a lazy dogs back"},
  {10, 1, kBody, "You will type this sentence once.  The computer counts the wrong keys you"},
  {11, 1, kBody, "press and watches how long you take for each letter.  A letter that takes"},
  {12, 1, kBody, "you more than about half a second is a `slow key', one to practice more."},
  {14, 1, kBody, "You may repeat the exercise as often as you like before you go on."},
  kit::Prompt(),
};

// "the" stands twice over the line break, as it always has.
constexpr kit::Entry kDiagnosticPage[]{
  // The text ends at row 10 because the rest of the screen is spoken for: the sentence on row 14,
  // the typed copy on 15, the results on 18 and 19 and the repeat question on 23.
  kit::Clear(kBody),
  kDiagnosticTitle,
  {5,  1, kBody,    "If you press an incorrect key, you will hear a beep.  You must type the"},
  {6,  1, kBody,    "the correct letter to continue."},
  {8,  1, kBody,    "Any letters you type slowly, will be indicated like this... "},
  {8, 61, kSlowKey, "s"},
  {10, 1, kPlain,   "Begin typing the exercise whenever you are ready..."},
};

// There is no Clear entry here, so the keyboard picture with its highlighted keys stays on the
// screen above this text.
constexpr kit::Entry kPunctuationKeyboard[]{
  {1, 17, kTitleBar, " LESSON 5 - SHIFT KEYS AND PUNCTUATION "},
  {18, 1, kBody, "We begin this lesson with the comma and period on the LOWER row, and the"},
  {19, 1, kBody, "apostrophe on the HOME row, all pressed with the right hand.  The MIDDLE"},
  {20, 1, kBody, "finger presses [,] below [K], the RING finger presses [.] below [L], and the"},
  {21, 1, kBody, "LITTLE finger reaches to the right of [;] for [']."},
  kit::Prompt(),
};

constexpr kit::Entry kCommaPage[]{
  kit::Clear(kBody),
  kLessonTitle,
  {5,  1, kBody, "The first exercise will include the comma.  Use the MIDDLE finger of your"},
  {6,  1, kBody, "right hand, reaching down from [K].  In typing, a comma is always followed"},
  {7,  1, kBody, "by one blank."},
  {9,  1, kBody, "Do this exercise:"},
};
constexpr DrillPage kComma{kCommaPage, "k,k, i,i, m,l, the, log, can, tap, her, old,", 12};

constexpr kit::Entry kPeriodPage[]{
  kit::Clear(kBody),
  kLessonTitle,
  {5,  1, kBody, "The next exercise will add the period.  Use your RING finger to move from "},
  {6,  1, kBody, "[L] down to the period and back again.  A period at the end of a sentence is"},
  {7,  1, kBody, "followed by two blanks; in this exercise each one is followed by one."},
  {9,  1, kBody, "Complete this exercise:"},
};
constexpr DrillPage kPeriod{kPeriodPage, "l.l. o.o. k.;. k,l. top. its, wet. man, zit. nut, aft.", 12};

// "apotrophe" is spelled so on this page, as it has always been.
constexpr kit::Entry kApostrophePage[]{
  kit::Clear(kBody),
  kLessonTitle,
  {5,  1, kBody, "The last key you will learn in this Unit is the apotrophe."},
  {6,  1, kBody, "It is pressed with the LITTLE finger of your right hand, reaching to the"},
  {7,  1, kBody, "right from [;].  Keep your index finger on [J] while you reach."},
  {9,  1, kBody, "This is a tough exercise, but work on it carefully:"},
};
constexpr DrillPage kApostrophe{kApostrophePage, ";';' l'l' p'k' i'm' j'k' j,l; k'n. y,o' h;h' u.n'", 13};

constexpr kit::Entry kPunctuationReviewPage[]{
  kit::Clear(kBody),
  kLessonTitle,
  {5,  1, kBody, "Now we are going to do an exercise to help reinforce the new keys.  Be sure "},
  {6,  1, kBody, "to bring your fingers back to the home keys after every reach."},
};
// Adds no new key but mixes the three marks within words, as in "please,", "that's" and "hand.".
constexpr DrillPage kPunctuationReview{kPunctuationReviewPage, "please, that's hand. it's baby; open. chance, 'till ever, all's well.", 10};

// Drawn over the keyboard picture, whose shift keys blink meanwhile.
constexpr kit::Entry kShiftKeyboard[]{
  {18, 1, kBody, "The last part of this lesson will show you how to type upper case letters."},
  {19, 1, kBody, "There are two keys called `shift keys'.  On this keyboard, each is marked with"},
  {20, 1, kBody, "an arrow pointing up; both arrows are blinking above."},
  {22, 1, kBody, "To type a capital letter, you must hold down one of the shift keys while"},
  {23, 1, kBody, "pressing the appropriate letter."},
  kit::Prompt(),
};

// The student types on the row after two blank rows below the last line.
constexpr kit::Entry kCapitalsPage[]{
  kit::Clear(kBody),
  kLessonTitle,
  {5,  1, kBody, "You hold down the shift key with the LITTLE finger of the OPPOSITE hand you"},
  {6,  1, kBody, "use to press the letter.  For a capital D, a letter of the left hand, hold"},
  {7,  1, kBody, "down the RIGHT shift key with the little finger of your right hand, press"},
  {8,  1, kBody, "[D] with your left middle finger, then let go of both keys."},
  {10, 1, kBody, "Type anything you like on the line below, to practice a few"},
  {11, 1, kBody, "capital letters now.  ** Press ENTER when you are done."},
};
// The text of kCapitalsPage ends on row 11, which leaves 12 and 13 blank. A line added to the page
// has to move this row as well.
constexpr int kFreeTypingRow = 14;
// The cursor keeps the row's last cell, so the line never reaches the
// next row.
constexpr int kFreeTypingLength = kColumns - 1;

constexpr kit::Entry kRightShiftPage[]{
  kit::Clear(kBody),
  kLessonTitle,
  {5,  1, kBody, "A fast typist will almost simultaneously press the shift key and letter key."},
  {6,  1, kBody, "But the shift key always goes down first, a moment before the letter, and"},
  {7,  1, kBody, "comes up after it; otherwise the letter comes out in lower case."},
  kit::Prompt(),
  {10, 1, kBody, "The first exercise will use the right shift key since it is a little easier to"},
  {11, 1, kBody, "reach with the little finger of your right hand.  Every word begins with a"},
  {12, 1, kBody, "letter of the left hand."},
};
// The page promises words that begin with a left-hand letter, so that the right shift key serves
// for the whole drill. A new word must keep to that, as S, R, A, G and C do.
constexpr DrillPage kRightShift{kRightShiftPage, "Sock Right Almost Great Chap Quick Very Xray Even Done", 15};

constexpr kit::Entry kLeftShiftPage[]{
  kit::Clear(kBody),
  kLessonTitle,
  {5,  1, kBody, "The left hand shift key is a little more difficult because you have to stretch"},
  {6,  1, kBody, "your left little finger down and to the left from [A].  Every word in this"},
  {7,  1, kBody, "exercise begins with a letter of the right hand."},
  {9,  1, kBody, "Work on this exercise until you can press the shift key cleanly:"},
};
// The mirror of kRightShift: the capitals, N, P, K, Y, H and so on, belong to the right hand and
// call for the left shift key.
constexpr DrillPage kLeftShift{kLeftShiftPage, "Name Play Knowing Yule Hear Orange Maker Letter Item Joy", 12};

constexpr kit::Entry kBothShiftsPage[]{
  kit::Clear(kBody),
  kLessonTitle,
  {5,  1, kBody, "The last exercise in this lesson will alternate shift keys.  Try to complete"},
  {6,  1, kBody, "it with as few errors as you can."},
};
// The capitals change hands from word to word: T left, N right, W left, U right, C left, L right
// and so on to Q. Putting in or taking out a single word breaks the alternation that the page
// announces.
constexpr DrillPage kBothShifts{kBothShiftsPage, "Test Never Witch, Upper Case. Listen Apex; Insert Theirs Plush Quit.", 10};
// clang-format on

constexpr const DrillPage* kPunctuationDrills[] = {
    &kComma, &kPeriod, &kApostrophe, &kPunctuationReview};
// The order is fixed by the pages' own words: kRightShiftPage calls itself the first exercise and
// kBothShiftsPage the last.
constexpr const DrillPage* kShiftDrills[] = {&kRightShift, &kLeftShift,
                                             &kBothShifts};

constexpr kit::Placed kWhatNextChoices[]{
    {11, 20, " [1] Return to the Unit 2 Menu Page "},
    {13, 20, " [2] Continue with Lesson 5 "},
};
// Shown by SpecialExercise when the last run was broken off or had too many errors or slow keys; a
// good run skips it.
constexpr kit::ChoicePage kWhatNext{
    .title = {1, 28, "Lesson 5: Special Exercise"},
    .question = {8, 15, "What do you want to do?"},
    .choices = kWhatNextChoices,
    .prompt = {16, 15, "Please press 1 or 2, then press ENTER..."},
    .title_colour = kPageTitle,
    .question_colour = {6, 0},
    .choice_colour = {6, 0},
};

// Has to match the [2] in kWhatNextChoices, because SpecialExercise compares the student's choice
// with it.
constexpr int kContinueWithLesson = 2;

}  // namespace

// The special exercise decides whether the lesson goes on. If the student chooses the menu after
// it, the method returns before CompleteItem and the lesson is not marked as done.
void Unit2::Lesson5() {
  ShowPage(kLesson5Opening);
  ShowPage(kDiagnosticIntroduction);
  if (!SpecialExercise()) {
    return;
  }
  Punctuation();
  ShiftKeys();
  CompleteItem();
}

// The diagnostic sentence as often as the student wants it; whether the
// lesson goes on.
bool Unit2::SpecialExercise() {
  // Declared outside the loop because the decision below needs it. Each repeat overwrites it, so
  // the last run alone counts: five errors the first time and one the second time pass as one.
  Diagnosis diagnosis;
  do {
    diagnosis = TypeTheSentence();
    // A run left with Esc returns with the cursor still on, so it is put out here for both ways of
    // ending.
    screen.ShowCursor(false);
    screen.SetColour(6, 0);
    screen.PrintAt(23, 1, "Do you want to repeat the exercise? (Y or N)");
    // Only the lower-case answers count here: "Y" and "N" beep, as they
    // always have.
  } while (kit::ReadOneOf(machine, {'y', 'n'}, kit::Rejected::kBeeps) == 'y');
  // The finished flag matters because a run left at once with Esc has no errors and no slow keys,
  // and would otherwise pass as a perfect one. Two errors with two slow keys go straight on; three
  // of either lead to the choice page.
  if (diagnosis.finished && diagnosis.errors < kFewEnough &&
      diagnosis.slow_keys < kFewEnough) {
    return true;
  }
  return kit::NumberedChoice(machine, kWhatNext) == kContinueWithLesson;
}

// One run of the sentence, until its end or Esc.
Diagnosis Unit2::TypeTheSentence() {
  // The page clears the screen, so it has to come before StartTheSentence draws the sentence.
  ShowPage(kDiagnosticPage);
  // With Caps Lock on, the letters would arrive as capitals and match nothing in the sentence.
  kit::ReleaseCapsLock(machine);
  Diagnosis diagnosis;
  if (!StartTheSentence()) {
    return diagnosis;
  }
  const std::string sentence(kSentence);
  // Starts at 1 because StartTheSentence has already taken and printed the first letter. The
  // blanks between words are handled like letters: they are timed, and a wrong key in their place
  // is an error.
  for (std::size_t i = 1; i < sentence.size(); ++i) {
    // The time runs from the moment the lesson waits for this letter, and
    // keeps running over wrong keys.
    const double waiting_since = machine.clock.Now();
    for (;;) {
      const Key key = keyboard.ReadKey();
      if (key.Is(kEscape)) {
        // Leaves finished unset and skips ShowDiagnosis, so the student goes straight to the
        // repeat question without results.
        return diagnosis;
      }
      if (key.Is(sentence[i])) {
        break;
      }
      // Counts wrong keys, not letters got wrong: two wrong keys before the right one add two
      // errors.
      ++diagnosis.errors;
      kit::ErrorBeep(machine);
    }
    // The limit itself still passes. A letter awaited from 10.0 and accepted at 10.5 is quick,
    // while one accepted at 10.7 is slow, even if the time went on correcting wrong keys.
    if (machine.clock.Now() - waiting_since > kSlowKeySeconds) {
      ++diagnosis.slow_keys;
      screen.SetColour(kSlowKey.foreground, kSlowKey.background);
    } else {
      screen.SetColour(7, 0);
    }
    // Prints at the cursor, which ShowSentence placed below the sentence, so the copy grows from
    // left to right without a position being given. Moving the cursor within the loop would break
    // the alignment.
    screen.PrintCodes(sentence.substr(i, 1));
  }
  diagnosis.finished = true;
  // ShowDiagnosis prints its two result lines in the colour it finds, so the colour of the last
  // letter must be replaced first.
  screen.SetColour(6, 0);
  screen.ShowCursor(false);
  ShowDiagnosis(diagnosis);
  return diagnosis;
}

// Waits for the sentence's first letter, which is never slow; false on Esc.
bool Unit2::StartTheSentence() {
  // The outer loop draws the sentence and the inner one reads keys. An ordinary wrong key stays in
  // the inner loop, and a capital T goes round the outer one because its message has covered the
  // sentence.
  for (;;) {
    ShowSentence();
    for (;;) {
      const Key key = keyboard.ReadKey();
      if (key.Is(kEscape)) {
        return false;
      }
      if (key.Is(kSentence.front())) {
        screen.PrintCodes(std::string(1, kSentence.front()));
        return true;
      }
      // Wrong keys before the first letter beep but are not added to the errors, since no
      // Diagnosis is at hand here.
      kit::ErrorBeep(machine);
      if (key.Is('T')) {
        // A capital where a small letter is wanted: Caps Lock is on, or a
        // shift key is held.
        screen.SetColour(0, 7);
        // The message is 48 characters long, just like the sentence, so it covers the sentence
        // completely and is itself covered when ShowSentence draws again.
        screen.PrintAt(kSentenceRow, kSentenceColumn,
                       "  *  *  *    PRESS THE CAPS LOCK KEY   *  *  *  ");
        kit::Pause(machine, 2);
        // Leaves the inner loop only; the outer one then restores the sentence and waits for the
        // first letter anew.
        break;
      }
    }
  }
}

void Unit2::ShowSentence() {
  screen.SetColour(14, 0);
  screen.PrintAt(kSentenceRow, kSentenceColumn, kSentence);
  screen.SetColour(7, 0);
  // Must come after the sentence is printed, because the typed letters appear wherever the cursor
  // is left.
  screen.Locate(kSentenceRow + 1, kSentenceColumn);
  screen.ShowCursor(true);
  // Drops keys pressed while a page or the Caps Lock message was showing, so that they are not
  // taken for the start of the sentence.
  kit::FlushKeyboard(machine);
}

// Called for finished runs only. A run without errors or slow keys gets the banner in place of the
// two counts.
void Unit2::ShowDiagnosis(const Diagnosis& diagnosis) {
  if (diagnosis.errors == 0 && diagnosis.slow_keys == 0) {
    screen.SetColour(0, 7);
    screen.PrintAt(19, 28, " * * * P E R F E C T * * * ");
    screen.SetColour(6, 0);
    return;
  }
  screen.PrintAt(18, 1, "Errors    =" + StandardNumber(diagnosis.errors));
  // The added words point to the letters shown in kSlowKey on the typed row, so they are left out
  // when there are none.
  screen.PrintAt(19, 1,
                 "Slow keys =" + StandardNumber(diagnosis.slow_keys) +
                     (diagnosis.slow_keys > 0 ? " (indicated above)" : ""));
}

// The picture comes first, then the highlights on it, then the text below. The drill pages clear
// the screen, so the picture is gone once the first of them is shown.
void Unit2::Punctuation() {
  kit::ShowKeyboardLayout(machine);
  for (char legend : std::string_view(",.'")) {
    HighlightKey(legend);
  }
  ShowPage(kPunctuationKeyboard);
  for (const DrillPage* page : kPunctuationDrills) {
    RunDrillPage(*page);
  }
}

void Unit2::ShiftKeys() {
  kit::ShowKeyboardLayout(machine);
  screen.SetColour(16, 7);  // black on light grey, blinking
  // Both positions are tied to the shift keys of the keyboard picture and have to move with it.
  screen.PrintAt(13, 5, Chr(kShiftArrow));
  screen.PrintAt(13, 65, Chr(kShiftArrow));
  ShowPage(kShiftKeyboard);
  // This page begins by clearing the screen, which also removes the picture and its blinking
  // arrows.
  ShowPage(kCapitalsPage);
  screen.SetColour(7, 0);
  // A line typed freely and not kept.
  kit::ReadLine(machine, kFreeTypingRow, 1, kFreeTypingLength);
  for (const DrillPage* page : kShiftDrills) {
    RunDrillPage(*page);
  }
}

// The drill pages are not listed here but by Lesson5Drills. The static vector outlives the call,
// as the constant pages beside it do.
std::vector<kit::NamedPage> Lesson5Pages() {
  // The choice page as it is drawn, made when the pages are first listed.
  static const std::vector<kit::Entry> what_next =
      kit::ChoicePageEntries(kWhatNext);
  return {{"WhatNext", what_next},
          {"Lesson5Opening", kLesson5Opening},
          {"DiagnosticIntroduction", kDiagnosticIntroduction},
          {"DiagnosticPage", kDiagnosticPage},
          {"PunctuationKeyboard", kPunctuationKeyboard},
          {"ShiftKeyboard", kShiftKeyboard},
          {"CapitalsPage", kCapitalsPage}};
}

// The pointers lead to constants of this file, so they stay valid for the whole run of the
// program.
std::vector<NamedDrill> Lesson5Drills() {
  return {
      {"Comma", &kComma},           {"Period", &kPeriod},
      {"Apostrophe", &kApostrophe}, {"PunctuationReview", &kPunctuationReview},
      {"RightShift", &kRightShift}, {"LeftShift", &kLeftShift},
      {"BothShifts", &kBothShifts}};
}

}  // namespace qw::unit2
