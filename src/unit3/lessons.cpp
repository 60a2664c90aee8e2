// Lessons 1 to 4: the number keys by the reach method, one hand at a time,
// the pipe-organ method, and a first look at the special characters.

#include <iterator>
#include <span>
#include <string>
#include <string_view>

#include "kit/keyboard_picture.h"
#include "kit/keys.h"
#include "kit/line_input.h"
#include "platform/numbers.h"
#include "unit3/unit3_program.h"

namespace qw::unit3 {
namespace {

// Row 1 text for the screens that come after a lesson's opening page. The titles of lessons 1 and
// 2 are also handed to Drills, which prints them over each exercise, so a change here shows in
// both places.
constexpr std::string_view kLesson1Title = "Lesson 1: Left Hand Number Keys";
constexpr std::string_view kLesson2Title = "Lesson 2: Right Hand Number Keys";
constexpr std::string_view kLesson3Title = "Lesson 3:  Pipe Organ Method";
constexpr std::string_view kLesson4Title = "Lesson 4:  Special Characters";

// clang-format off
constexpr Drill kLeftHandDrills[] = {
    {{"Press the [1] key with your LITTLE finger."},
     "aq1qa aq1qa a1a1 q1q1 a1q1 aq1qa a1qa1"},
    {{"Press the [2] key with your RING finger."},
     "sw2ws sw2ws s2s2 w2w2 s2w2 s22ws s1s2 a1a2 12a21s"},
    {{"Press the [3] key with your MIDDLE finger."},
     "de3ed de3ed d3d3 3e3e ed3e d3e3d d3d2d1 s3a1 s23d21 s23da1"},
    {{"Press the [4] and [5] keys with your INDEX finger."},
     "fr4rf fr5rf ft5tf f4f5 r4t5f rt54 fg5g4f fr45tgf"},
    {{"Combine keys [1] through [5]."},
     "aq1a sw2s de3d fr4f gt5g f5f4 d3s2 a1a2 32415 f1a5d3"},
};

// Drills takes both the order and the count of the exercises from this table. With six entries the
// headers run from 1 of 6 to 6 of 6, so a row added here needs no change to the header code,
// unlike Lesson 1's table, whose count also stands in prose.
constexpr Drill kRightHandDrills[] = {
    {{"Press the [6] key with your INDEX finger."},
     "hy6yh jy6yj j6h6 y6u6 hu6h6j u6yh6j"},
    {{"Press the [7] key with your INDEX finger also."},
     "ju7uj j7j7j 7u7j h7j7 j76yj h7j6 67uhj j6h7j h76j"},
    {{"Press the [8] key with your MIDDLE finger."},
     "ki8ik ki8ik k8k8 8i8k k8k7k6 j7j8k 6j8k7j j87k6"},
    {{"Press the [9] key with your RING finger."},
     "lo9ol lo9ol l9l9 k9j9h9 k79kh6 89lj7 6j9k8 69j87l"},
    // The note on the slashed zero goes on at a word on the row below.
    {{"Press the [0] key with your RING finger.  Note the slash through the number 0",
      "asapposed to the letter o"},
     ";p0p; ;p0p; lo9ol ;0;0; lo;0 ;90op lo90p;"},
    {{"Finally, combine keys [6] to [0]."},
     "h6j7 k8l9 ;0;0 u78i o90p u76yh j80ok l70j6 9h6l7;"},
};
// clang-format on

// Row 16, under the keyboard picture, is blanked before the text below it.
constexpr std::string_view kBlankRow = kit::Blanks<79>();

// The drill count stands in the text as the drill header shows it.
static_assert(std::size(kLeftHandDrills) == 5);
// The sentence breaks off after "number" because each page that uses it names the keys on the next
// row, as kLesson1Drills does on row 6. At 74 characters it fills most of an 80-column row, so a
// longer wording has little room.
constexpr std::string_view kSeriesOfDrills =
    "Now you will complete a series of 5 exercises to help you learn the "
    "number";

// clang-format off
constexpr kit::Entry kLesson1Opening[]{
  // Clearing comes first because the entries that follow are laid out for an empty screen. Pages
  // that leave it out, such as kLeftHandKeys and kLesson1NotDone, are drawn over what is already
  // there.
  kit::Clear(kBody),
  {1,  22, kTitle, " LESSON 1 - LEFT HAND NUMBER KEYS "},
  {5,  1,  kBody, "           NOTE:  This entire Unit is OPTIONAL.  The Final Test will"},
  {6,  1,  kBody, "                  NOT include any of the keys taught in this Unit."},
  {9,  22, {5, 0}, "──────────────────────────────────"},
  kit::Prompt(),
  {12, 1,  kBody, "The number keys are more difficult to type than letter keys because of their"},
  {13, 1,  kBody, "distance from the Home row:  your fingers must reach two rows up to find them."},
  {16, 1,  kBody, "Unit 3 will teach you the proper placement of your fingers on the number keys"},
  {17, 1,  kBody, "using two different methods, cover some special characters on the keyboard,"},
  {18, 1,  kBody, "then give you practice exericses to improve your skill."},
  kit::Prompt(),
};

constexpr kit::Entry kTwoMethods[]{
  kit::Clear(kBody),
  {1,  1, kPlain, kLesson1Title},
  {5,  1, kBody, "There are two methods of typing numbers."},
  {7,  1, kBody, "The `reach' method keeps your hands on the Home row, while your fingers stretch"},
  {8,  1, kBody, "up to the number keys and come straight back, as they do for the Upper row."},
  kit::Prompt(),
  {11, 1, kBody, "The `pipe organ' method moves your hands up to the Top row, with your fingers"},
  {12, 1, kBody, "resting on the number keys the way they rest on the Home row.  It is useful"},
  {13, 1, kBody, "when you must type long streams of numbers."},
  {15, 1, kBody, "In lessons 1 and 2 we will use the reach method."},
  kit::Prompt(),
};

// Under the keyboard picture with the keys [1] to [5] highlighted.
constexpr kit::Entry kLeftHandKeys[]{
  {16, 1, kBody, kBlankRow},
  {17, 1, kBody, "Highlighted above are the numbers keys you press with your left hand."},
  {19, 1, kBody, "The [1], [2] and [3] keys are pressed with your little, ring and middle fingers"},
  {20, 1, kBody, "and the [4] and [5] keys with your INDEX finger."},
  {22, 1, kBody, "Note that except for the [5] key, you move your fingers from the Home row up"},
  {23, 1, kBody, "to the top row slightly LEFT."},
  kit::Prompt(),
};

// Clearing here also removes the keyboard picture that Lesson1 has left on the screen, before the
// first drill header is drawn.
constexpr kit::Entry kLesson1Drills[]{
  kit::Clear(kBody),
  {1,  1, kPlain, kLesson1Title},
  {5,  1, kBody, kSeriesOfDrills},
  {6,  1, kBody, "keys [1] through [5]."},
  {8,  1, kBody, "Each exercise will move your fingers between the Home, Upper and Top rows."},
  {10, 1, kBody, "Repeat each exercise as many time as you need to learn the numbers."},
  kit::Prompt(),
};

// The title stands over the prerequisite question when it is asked.
constexpr kit::Entry kLesson2Opening[]{
  // There is no prompt here, so Lesson2 goes straight on from the title, either to the warning or
  // to the keyboard picture.
  kit::Clear(kBody),
  {1, 22, kTitle, " LESSON 2 - RIGHT HAND NUMBER KEYS "},
};

// Drawn without clearing, so the lesson's title stays on row 1 above the warning. It has no prompt
// either, because kit::AnswerYes reads the answer right after the page is shown.
constexpr kit::Entry kLesson1NotDone[]{
  {9,  3,  kWarning, "NOTE:  You have not completed Lesson 1 which is a prerequisite to Lesson 2."},
  {13, 17, kWarning, "Do you wish to continue with Lesson 2? (Y or N)"},
};

// Under the keyboard picture with the keys [6] to [0] highlighted.
constexpr kit::Entry kRightHandKeys[]{
  {16, 1, kBody, kBlankRow},
  {17, 1, kBody, "Review the locations of the right hand number keys highlighted above."},
  {19, 1, kBody, "The [6] and [7] keys are pressed with your index finger.  The [8], [9] and [0]"},
  {20, 1, kBody, "keys take your MIDDLE finger, then your RING finger for both [9] and [0]."},
  {22, 1, kBody, "Notice the angle left from the Home row... especially when moving from [J] to"},
  {23, 1, kBody, "[6], the longest reach of your right hand."},
  kit::Prompt(),
};

constexpr kit::Entry kLesson3Opening[]{
  kit::Clear(kBody),
  {1,  24, kTitle, " LESSON 3 - PIPE ORGAN METHOD "},
  {5,  1,  kBody, "The Pipe Organ Method of typing numbers is used by people who must type lengthy"},
  {6,  1,  kBody, "columns of figures, such as bookkeepers and accountants."},
  {8,  1,  kBody, "This method requires you to move your hands off the home row, and place"},
  {9,  1,  kBody, "your fingers on the number keys themselves, as an organist's fingers rest"},
  {10, 1,  kBody, "on the keys of the organ."},
  kit::Prompt(),
};

// Under the keyboard picture with the pipe-organ keys highlighted.
constexpr kit::Entry kPipeOrganKeys[]{
  {18, 1, kBody, "In the Pipe Organ position, your fingers are placed on the keys highlighted"},
  {19, 1, kBody, "above, with your INDEX fingers on [4] and [7]."},
  {21, 1, kBody, "Notice that when you move your hands from the Home row to the Numeric row,"},
  {22, 1, kBody, "they move up and slightly to the LEFT, just as your fingers do in a reach."},
  kit::Prompt(),
};

// Each page of a pipe-organ drill; the drill follows on its own row.
constexpr kit::Entry kPipeOrgan1[]{
  // None of the five pipe-organ pages ends in a prompt, since Lesson3 starts the copy exercise as
  // soon as the page is drawn. Clearing at the start of each page removes the previous exercise,
  // or the keyboard picture in the case of this first page.
  kit::Clear(kBody),
  {1, 1, kPlain, kLesson3Title},
  {5, 1, kBody, "Let's begin with an exercise using keys [1] through [4]."},
  {7, 1, kBody, "Place your left hand on the first four number keys... be sure your INDEX finger"},
  {8, 1, kBody, "is on [4]."},
  // The placement takes two rows; the empty row before the instruction
  // stays, as on the third page.
  {10, 1, kBody, "Do this exercise:"},
};
// The text ends on row 5, so kPipeOrganDrills can put this exercise as high as row 9. Lines added
// to the page must stay above that row, or the row in the table must move with them.
constexpr kit::Entry kPipeOrgan2[]{
  kit::Clear(kBody),
  {1, 1, kPlain, kLesson3Title},
  {5, 1, kBody, "Now let's add the [5] key, which is also pressed with your INDEX finger:"},
};
constexpr kit::Entry kPipeOrgan3[]{
  kit::Clear(kBody),
  {1, 1, kPlain, kLesson3Title},
  {5, 1, kBody, "The right hand numeric keys are press in the same manner."},
  {7, 1, kBody, "Place your right hand on keys [7] through [0] with your INDEX finger on [7]."},
  {9, 1, kBody, "Do this exercise:"},
};
// The last line is on row 7 and the exercise on row 11, the same gap of three empty rows as on the
// second page.
constexpr kit::Entry kPipeOrgan4[]{
  kit::Clear(kBody),
  {1, 1, kPlain, kLesson3Title},
  {5, 1, kBody, "Now to add the last number key... [6]."},
  {7, 1, kBody, "Press the [6] key with your INDEX finger as you do the [7]."},
};
constexpr kit::Entry kPipeOrgan5[]{
  kit::Clear(kBody),
  {1, 1, kPlain, kLesson3Title},
  {5, 1, kBody, "Now we'll combine all the number keys for your last exercise in this lesson:"},
};

constexpr kit::Entry kLesson4Opening[]{
  kit::Clear(kBody),
  {1,  23, kTitle, " LESSON 4 - SPECIAL CHARACTERS "},
  {5,  1,  kBody, "There are a number of special characters on all keyboards, most of which are"},
  {6,  1,  kBody, "used only now and then:  the dollar and percent signs, the ampersand, and"},
  {7,  1,  kBody, "the like."},
  {9,  1,  kBody, "Looking at your keyboard, you will see many keys that have two characters"},
  {10, 1,  kBody, "printed on them, one above the other."},
  {12, 1,  kBody, "The UPPER character is typed by pressing one of the shift keys while pressing "},
  {13, 1,  kBody, "the key; the LOWER character is typed by pressing the key alone."},
  kit::Prompt(),
};

// The line of free typing follows on row 18.
constexpr kit::Entry kTryTheCharacters[]{
  kit::Clear(kBody),
  {1,  1, kPlain, kLesson4Title},
  {5,  1, kBody, "Unfortunately, all typewriters and computer terminals are not consistent in"},
  {6,  1, kBody, "where they place these characters, so this course does not teach their"},
  {7,  1, kBody, "locations.  Learn them on the keyboard you use most."},
  kit::Prompt(),
  {11, 1, kBody, "If you would like to get a feel for typing some of these characters on this"},
  {12, 1, kBody, "keyboard, try typing them now."},
  {14, 1, kBody, "Remember, if the character is on the TOP of the key, hold down the shift key"},
  {15, 1, kBody, "while you press it.   Press ENTER when done."},
  {18, 1, kPlain, "»» "},
};
// clang-format on

// The pipe-organ drills: each page, its line, and the row the line stands on.
struct PipeOrganDrill {
  // Shown before the exercise starts. Because the page clears the screen, showing it any later
  // would wipe the line to be copied.
  kit::Page page;
  // Handed to CopyExercise through ExerciseText, not as an argument.
  std::string_view text;
  // Must lie below the last text row of the page. The first page ends on row 10 and its exercise
  // is on 15, while the second ends on 5 and uses 9.
  int row;
};
// Lesson3 runs the entries from top to bottom, and the order carries the teaching: [1] to [4],
// then [5], then [7] to [0], then [6], and at last all ten keys together.
constexpr PipeOrganDrill kPipeOrganDrills[] = {
    {kPipeOrgan1, "1234 4321 1234321 1324 3142 11334422 4132 1423 321413", 15},
    {kPipeOrgan2,
     "12345 54321 454 132454 1514 3552344 25341 43251 113355 42513", 9},
    {kPipeOrgan3, "7890 0987 7890987 7980 0897 77998800 8078 87098 879809 8707",
     15},
    {kPipeOrgan4, "76767 7766778 8976 9706 09876 67890 7986 09067 87906", 11},
    {kPipeOrgan5,
     "4321 7890 6754 4576 17283940 87249 10947 2983 589 109872 43 56893", 15},
};

}  // namespace

// Kept by hand, so a new page constant has to be added here as well to be part of the walk over
// the pages. The pipe-organ pages are listed one by one, although Lesson3 reaches them through its
// drill table.
std::vector<kit::NamedPage> LessonPages() {
  return {{"Lesson1Opening", kLesson1Opening},
          {"TwoMethods", kTwoMethods},
          {"LeftHandKeys", kLeftHandKeys},
          {"Lesson1Drills", kLesson1Drills},
          {"Lesson2Opening", kLesson2Opening},
          {"Lesson1NotDone", kLesson1NotDone},
          {"RightHandKeys", kRightHandKeys},
          {"Lesson3Opening", kLesson3Opening},
          {"PipeOrganKeys", kPipeOrganKeys},
          {"PipeOrgan1", kPipeOrgan1},
          {"PipeOrgan2", kPipeOrgan2},
          {"PipeOrgan3", kPipeOrgan3},
          {"PipeOrgan4", kPipeOrgan4},
          {"PipeOrgan5", kPipeOrgan5},
          {"Lesson4Opening", kLesson4Opening},
          {"TryTheCharacters", kTryTheCharacters}};
}

// The order of the calls matters. The picture has to be on the screen before keys are highlighted
// on it, and kLeftHandKeys is written under it without clearing. The lesson is marked complete
// only once Drills has returned, after the last exercise.
void Unit3::Lesson1() {
  ShowPage(kLesson1Opening);
  ShowPage(kTwoMethods);
  kit::ShowKeyboardLayout(machine);
  HighlightKeys("12345");
  ShowPage(kLeftHandKeys);
  ShowPage(kLesson1Drills);
  Drills(kLesson1Title, kLeftHandDrills);
  CompleteItem();
}

void Unit3::Lesson2() {
  ShowPage(kLesson2Opening);
  // Only an element that is zero asks; the answer is any case of Y or N.
  if (Status[ItemElement(1)] == FALSE) {
    ShowPage(kLesson1NotDone);
    // Any answer but yes leaves before the drills and before CompleteItem, so refusing does not
    // count Lesson 2 as done. A yes goes on without touching the element of Lesson 1, so the
    // question comes again next time if that is still FALSE.
    if (!kit::AnswerYes(machine)) {
      return;
    }
  }
  kit::ShowKeyboardLayout(machine);
  HighlightKeys("67890");
  ShowPage(kRightHandKeys);
  Drills(kLesson2Title, kRightHandDrills);
  CompleteItem();
}

// Unlike Lesson2, this asks for no earlier lesson. The eight highlighted keys are the resting
// places of the fingers; [5] and [6] are left out because the index fingers reach for them from
// [4] and [7].
void Unit3::Lesson3() {
  ShowPage(kLesson3Opening);
  kit::ShowKeyboardLayout(machine);
  HighlightKeys("12347890");
  ShowPage(kPipeOrganKeys);
  for (const PipeOrganDrill& drill : kPipeOrganDrills) {
    ShowPage(drill.page);
    // The drill keeps the row set here: the second entry of the exercise.
    ExerciseText = drill.text;
    // The row has to be set for each drill because it varies between 9, 11 and 15. That is why
    // this loop calls CopyExercise, where the other lessons use CopyExerciseOnRow15.
    ExerciseRow = drill.row;
    CopyExercise();
  }
  CompleteItem();
}

void Unit3::Lesson4() {
  ShowPage(kLesson4Opening);
  // The page ends with a mark of three cells at the start of row 18, two arrows and a blank, so
  // the typing below begins in column 4. If the mark changes its width or row, the arguments of
  // kit::ReadLine must follow.
  ShowPage(kTryTheCharacters);
  // Whatever is typed, an empty line too, completes the lesson; it is not
  // kept.
  kit::ReadLine(machine, 18, 4);
  CompleteItem();
}

// The drills of lessons 1 and 2, each under its header.
void Unit3::Drills(std::string_view title, std::span<const Drill> drills) {
  // Both counters are members and outlive a lesson, so they are set before the first header.
  // Without the reset, Lesson 2 taken straight after Lesson 1 would go on from 5 and open as
  // exercise 6 of 6.
  drill_count_ = static_cast<int>(drills.size());
  drill_number_ = 0;
  for (const Drill& drill : drills) {
    DrillHeader(title);
    // The row moves on only when a line is printed. An instruction of one line takes row 10, and
    // the one for the [0] key takes rows 10 and 11, which still leaves room above the exercise on
    // row 15.
    int row = 10;
    for (std::string_view line : drill.instruction) {
      if (!line.empty()) {
        kit::Print(machine, {row++, 1, kBody, line});
      }
    }
    // CopyExerciseOnRow15 takes no arguments and works from this member, so the text must be in
    // place before the call.
    ExerciseText = drill.text;
    CopyExerciseOnRow15();
  }
}

void Unit3::DrillHeader(std::string_view title) {
  screen.Clear();
  kit::Print(machine, {1, 1, kPlain, title});
  // Counted up before printing, so the 0 set by Drills shows as 1 on the first header. Each call
  // moves the count, so the header must be drawn exactly once per exercise.
  ++drill_number_;
  kit::Print(machine, {5, 1, kBody,
                       "Exercise" + StandardNumber(drill_number_) + "of" +
                           StandardNumber(drill_count_)});
  // Fifteen strokes match a heading such as "Exercise 1 of 5", which is 15 characters long. A
  // count of ten or more would reach past the rule.
  kit::Print(machine, {6, 1, kBody, kit::Repeated("─", 15)});
  kit::Pause(machine, 1);
  screen.Locate(10, 1);
  // The drill lines contain no capitals, so a Caps Lock left on would make the typed letters
  // differ from the model.
  kit::ReleaseCapsLock(machine);
}

// Each character of the string names one key, so "12345" highlights five keys in turn. The
// keyboard picture must already have been drawn.
void Unit3::HighlightKeys(std::string_view keys) {
  for (char key : keys) {
    HighlightKey(key);
  }
}

}  // namespace qw::unit3
