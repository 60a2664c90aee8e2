// Lessons 1 to 4: the upper and lower rows, one hand at a time, each ending
// with a word drill that earns the lesson's credit.

#include <array>
#include <string>
#include <vector>

#include "kit/keyboard_picture.h"
#include "kit/pages.h"
#include "platform/numbers.h"
#include "unit2/unit2_program.h"

namespace qw::unit2 {
namespace {

// clang-format off
constexpr kit::Colour kTitleBar{0, 7};
// The retry loop in CreditOrRetry sets this same pair, 7 and 0, straight on the screen, so a
// change here does not reach that place.
constexpr kit::Colour kPageTitle{7, 0};
// Used both for the body text and for Clear, so the lines of a page stand on a screen cleared in
// their own colours.
constexpr kit::Colour kBody{3, 0};

// Adds the title colour to a lesson's placed title and makes it a page entry: {1, 25, text}
// becomes row 1, column 25, kPageTitle, text. It is constexpr so that the constant tables below
// can call it, and the same Placed also serves as the title of the lesson's retry page.
constexpr kit::Entry Title(const kit::Placed& title) {
  return {title.row, title.column, kPageTitle, title.text};
}

// Lesson 1: the right hand upper row.

constexpr kit::Placed kLesson1Title{1, 25, "Lesson 1: Upper Row - Right Hand"};

// RunRowLesson shows an opening once, before the keyboard picture. The first two numbers of an
// entry are its row and column, as Title lays them out. This opening has a prompt between rows 14
// and 16 as well as one at its end; the other three openings have only the last one.
constexpr kit::Entry kLesson1Opening[]{
  kit::Clear(kBody),
  {1, 22, kTitleBar, " LESSON 1 - RIGHT HAND UPPER ROW "},
  {5,  1, kBody, "                 Unit 2 of this course will cover the rows"},
  {6,  1, kBody, "above and below the home row: the upper row, from Q to P, and the lower row,"},
  {7,  1, kBody, "from Z to M.  You will learn each row one hand at a time, then the comma,"},
  {8,  1, kBody, "the period and the apostrophe, and how to type capital letters with the two"},
  {9,  1, kBody, "shift keys."},
  {11, 1, kBody, "Each lesson ends with a drill that uses all the keys you know so far.  You"},
  {12, 1, kBody, "must finish it with two or fewer errors to receive credit for the lesson."},
  {14, 1, kBody, "At the end of the Unit you will be tested with a game of tic-tac-toe."},
  kit::Prompt(),
  {16, 1, kBody, "In lesson 1, we begin with the right hand keys in the upper row.  We are "},
  {17, 1, kBody, "starting with the right hand because its index finger already knows the way:"},
  {18, 1, kBody, "it reaches up to [Y] and [U] just as it reached across to [H] in Unit 1, and"},
  {19, 1, kBody, "many of the letters you will type most often, such as I, O and U, are here."},
  kit::Prompt(),
};

// Has no Clear, unlike the openings: RunRowLesson shows it after drawing the keyboard and
// highlighting the lesson's keys, and a cleared screen would lose that picture. The text of the
// keyboard pages starts at row 18 to stay under it.
constexpr kit::Entry kLesson1Keyboard[]{
  {18, 1, kBody, "The right hand upper row keys are highlighted above."},
  {20, 1, kBody, "The INDEX finger presses [Y] and [U], the MIDDLE finger [I], the RING finger"},
  {21, 1, kBody, "[O] and the LITTLE finger [P].  Each finger reaches up from its home key and"},
  {22, 1, kBody, "comes straight back to it."},
  kit::Prompt(),
};

// A drill's instructions. One prompt divides them after row 6, but none closes the page, because
// RunDrillPage goes from the last line straight to the drill.
constexpr kit::Entry kLesson1IndexFingerPage[]{
  kit::Clear(kBody),
  Title(kLesson1Title),
  {4,  1, kBody, "In touch typing, your two index fingers do the most work.  Between them, "},
  {5,  1, kBody, "they cover four keys in each row.  The INDEX finger of your right hand rests"},
  {6,  1, kBody, "on [J]; it reaches left to [H], up to [U], and up and to the left to [Y]."},
  kit::Prompt(),
  {9,  1, kBody, "First, put your fingers on the Home keys... then using only the INDEX finger"},
  {10, 1, kBody, "of your right hand, press [J], [U], [H] and [Y] a few times while you watch"},
  {11, 1, kBody, "the screen.  Always bring the finger back to [J] after each reach."},
  {13, 1, kBody, "Now type this exercise:"},
};
// The last number is the row of the model line, so here the model stands on row 16, the typing
// line on 17 and the questions from 18 on. It has to lie below the last instruction, which is on
// row 13; lengthening a page may mean moving its drill down.
constexpr DrillPage kLesson1IndexFinger{kLesson1IndexFingerPage, "juju hyhy jhju jyju yuhj jhuy jhyu", 16};

constexpr kit::Entry kLesson1MiddleFingerPage[]{
  kit::Clear(kBody),
  Title(kLesson1Title),
  {5,  1, kBody, "Next is the [I] key.  It is pressed with the MIDDLE finger of your right hand,"},
  {6,  1, kBody, "the same finger that rests on [K].  Reach straight up from [K] to [I] and"},
  {7,  1, kBody, "back again, without lifting the other fingers off the home keys."},
  kit::Prompt(),
  {9,  1, kBody, "Do this exercise as many times as you need to learn the new keys."},
};
// The instructions end on row 9, so a model line on row 14 leaves rows 10 to 13 empty.
constexpr DrillPage kLesson1MiddleFinger{kLesson1MiddleFingerPage, "kiki jili ihil iuio ykil", 14};

constexpr kit::Entry kLesson1RingFingerPage[]{
  kit::Clear(kBody),
  Title(kLesson1Title),
  {5,  1, kBody, "The [O] key is pressed with your RING finger as is [L]."},
  {6,  1, kBody, "Reach up from [L] to [O] and come back to [L] each time."},
  {8,  1, kBody, "Try this exercise:"},
};
constexpr DrillPage kLesson1RingFinger{kLesson1RingFingerPage, "lolo kolo jojo ohio youi ohoj", 10};

constexpr kit::Entry kLesson1LittleFingerPage[]{
  kit::Clear(kBody),
  Title(kLesson1Title),
  {5,  1, kBody, "The last key you will learn in the right hand upper row is [P].  This key,"},
  {6,  1, kBody, "like the semicolon [;] below it, is pressed with your LITTLE finger.  Keep"},
  {7,  1, kBody, "the other fingers on their home keys while it reaches."},
};
// The opening group ;p;p alternates the little finger's home key with its new one, the reach the
// page describes. The later groups mix P with upper row keys taught on the pages before it.
constexpr DrillPage kLesson1LittleFinger{kLesson1LittleFingerPage, ";p;p lpkp popi jpkp pjp; ypup iphp", 10};

constexpr kit::Entry kLesson1FinalPage[]{
  kit::Clear(kBody),
  Title(kLesson1Title),
  {5,  1, kBody, "Now we will combine the new keys you have learned with all the Home Row keys"},
  {6,  1, kBody, "to type real words.  This is the final exercise of the lesson: you must"},
  {7,  1, kBody, "finish it with two or fewer errors"},
  {8,  1, kBody, "to receive credit for Lesson 1."},
};
// The credit drill of Lesson 1. Its words use only home row keys and Y, U, I, O and P, so a
// replacement text has to keep to those keys too. The page ends on row 8, which leaves one empty
// row above the model line on row 10.
constexpr DrillPage kLesson1Final{kLesson1FinalPage, "you paid load go hop gold all is old sold laid fill hulk jog fad play dish;", 10};

// Lesson 2: the left hand upper row.

constexpr kit::Placed kLesson2Title{1, 25, "Lesson 2: Upper Row - Left Hand"};

constexpr kit::Entry kLesson2Opening[]{
  kit::Clear(kBody),
  {1, 22, kTitleBar, " LESSON 2 - LEFT HAND UPPER ROW "},
  {5,  1, kBody, "Lesson 2 will cover the remaining keys in the upper row that were not included"},
  {6,  1, kBody, "in Lesson 1: [Q], [W], [E], [R] and [T], the upper row keys of your left hand."},
  {8,  1, kBody, "As before, each finger reaches up from its home key and comes back to it."},
  {9,  1, kBody, "The left hand has five keys to learn, as many as the right hand had, so take"},
  {10, 1, kBody, "your time and repeat each exercise until it comes easily."},
  {12, 1, kBody, "Now take a moment to study the location of these keys."},
  kit::Prompt(),
};

// Like the other keyboard pages it leaves out Clear. Its words "highlighted above" rely on the key
// string "QWERT" in kRowLessons, so the two must change together.
constexpr kit::Entry kLesson2Keyboard[]{
  {18, 1, kBody, "The left hand upper row keys are highlighted above."},
  {20, 1, kBody, "The LITTLE finger presses [Q], the RING finger [W], the MIDDLE finger [E],"},
  {21, 1, kBody, "and the INDEX finger both [R] and [T], just as it presses [F] and [G] in the"},
  {22, 1, kBody, "home row."},
  kit::Prompt(),
};

constexpr kit::Entry kLesson2LittleFingerPage[]{
  kit::Clear(kBody),
  Title(kLesson2Title),
  {5,  1, kBody, "We'll begin this Lesson with the LITTLE finger of your left hand.  Use this"},
  {6,  1, kBody, "finger to reach up from [A] to [Q], and bring it straight back to [A].  The"},
  {7,  1, kBody, "little finger is the weakest of all, so press the key firmly."},
  {9,  1, kBody, "Try this exercise:"},
};
// Sets Q against A, S, D and F alone, so it is the only key in the drill that lies off the home
// row.
constexpr DrillPage kLesson2LittleFinger{kLesson2LittleFingerPage, "aqaq sqsq dqdq fqfq qafq qdqs fqaq", 12};

constexpr kit::Entry kLesson2RingFingerPage[]{
  kit::Clear(kBody),
  Title(kLesson2Title),
  {5,  1, kBody, "Next is the [W] key.  Use the RING finger of your left hand to press"},
  {6,  1, kBody, "it, reaching up from [S] and back again."},
  {8,  1, kBody, "Keep your other fingers resting on the home keys while the ring finger moves."},
  {10, 1, kBody, "Now try this one:"},
};
constexpr DrillPage kLesson2RingFinger{kLesson2RingFingerPage, "swsw dwfw waws wdwf wqwe wstw gwaw", 16};

constexpr kit::Entry kLesson2MiddleFingerPage[]{
  kit::Clear(kBody),
  Title(kLesson2Title),
  {5,  1, kBody, "Use your MIDDLE finger to press the [E] key as well as [D]."},
  {6,  1, kBody, "Reach up from [D] to [E], then back to [D]."},
  {8,  1, kBody, "Do this exercise:"},
};
constexpr DrillPage kLesson2MiddleFinger{kLesson2MiddleFingerPage, "dede sefe egea esfe qete eaef were", 16};

constexpr kit::Entry kLesson2IndexFingerPage[]{
  kit::Clear(kBody),
  Title(kLesson2Title),
  {5,  1, kBody, "And finally, we will add the last two keys on the upper row, [R] and [T]."},
  {6,  1, kBody, "Both are pressed with your INDEX finger: [R] straight up from [F], and [T]"},
  {7,  1, kBody, "up and to the right, the way [G] lies to the right of [F]."},
};
constexpr DrillPage kLesson2IndexFinger{kLesson2IndexFingerPage, "frfr ftft rgrg tftf frgt dart rest qrgt rdrs tatd grft test", 12};

constexpr kit::Entry kLesson2FinalPage[]{
  kit::Clear(kBody),
  Title(kLesson2Title),
  {5,  1, kBody, "The last exercise in this lesson will combine all keys in the Home and Upper"},
  {6,  1, kBody, "rows.  You must finish it with two or fewer errors to receive credit for"},
  {7,  1, kBody, "Lesson 2."},
};
// Draws on the whole home and upper rows and on no lower row letter, since those first come in
// Lessons 3 and 4.
constexpr DrillPage kLesson2Final{kLesson2FinalPage, "this quite words player fishy halt quest operator dullest yard guard quit;", 12};

// Lesson 3: the right hand lower row.

constexpr kit::Placed kLesson3Title{1, 25, "Lesson 3: Lower Row - Right Hand"};

constexpr kit::Entry kLesson3Opening[]{
  kit::Clear(kBody),
  {1, 22, kTitleBar, " LESSON 3 - RIGHT HAND LOWER ROW "},
  {8,  1, kBody, "This is the easiest lesson in the course.  You will only have to learn two"},
  {9,  1, kBody, "new keys, [N] and [M], and both are pressed with the INDEX finger of your"},
  {10, 1, kBody, "right hand, the finger that already knows [J], [H], [U] and [Y]."},
  {12, 1, kBody, "Let's take a look at the keyboard."},
  kit::Prompt(),
};

// Describes all the keys of one finger and not just the two new ones, which is why this lesson's
// key string is "67YUHJNM", number keys included. The drills of the lesson use no digits.
constexpr kit::Entry kLesson3Keyboard[]{
  {18, 1, kBody, "On the keyboard above you can see all the keys pressed with the INDEX finger"},
  {19, 1, kBody, "of your right hand.  They lie in a slanted pattern: [6] and [7] in the number"},
  {20, 1, kBody, "row, [Y] and [U] in the upper row, [H] and [J] in the home row, and [N] and"},
  {21, 1, kBody, "[M] in the lower row.  Each pair stands a little to the right of the pair"},
  {22, 1, kBody, "above it.  You will learn the number keys in Unit 3."},
  kit::Prompt(),
};

constexpr kit::Entry kLesson3IndexFingerPage[]{
  kit::Clear(kBody),
  Title(kLesson3Title),
  {5,  1, kBody, "Remember, the index finger of your right hand is resting on [J] in the Home"},
  {6,  1, kBody, "row.  Reach down and slightly to the left to press [N], and straight down to"},
  {7,  1, kBody, "press [M].  Bring the finger back to [J] after each key."},
  {9,  1, kBody, "Keep your wrists off the keyboard while you reach for the lower row."},
  {11, 1, kBody, "Try this exercise:"},
};
// Starts with the two new keys against J, then brings back Y and U: in jyjn and jujm one finger
// travels from the upper row to the lower row by way of J.
constexpr DrillPage kLesson3IndexFinger{kLesson3IndexFingerPage, "jnjn jmjm nmnm hnjm mhnj jyjn jujm ynum numy nkml pmon mini omni", 14};

constexpr kit::Entry kLesson3FinalPage[]{
  kit::Clear(kBody),
  Title(kLesson3Title),
  {5,  1, kBody, "Now let's put these letters together with the home and upper row letters"},
  {6,  1, kBody, "to form words.  This is the final exercise of the lesson, and it decides"},
  {7,  1, kBody, "whether you receive credit for it."},
  {9,  1, kBody, "Work on this exercise until you make two or fewer errors:"},
};
// Each word holds an N or an M, and the other letters come from the home and upper rows. The
// letters Z, X, C, V and B stay out, as they are taught in Lesson 4.
constexpr DrillPage kLesson3Final{kLesson3FinalPage, "manner army tennis mammoth money anon mints training almond mitten none", 15};

// Lesson 4: the left hand lower row.

constexpr kit::Placed kLesson4Title{1, 25, "Lesson 4: Lower Row - Left Hand"};

constexpr kit::Entry kLesson4Opening[]{
  kit::Clear(kBody),
  {1, 22, kTitleBar, " LESSON 4 - LEFT HAND LOWER ROW "},
  {5,  1, kBody, "Lesson 4 will cover the five remaining letters of the alphabet not included"},
  {6,  1, kBody, "in the lessons so far: [Z], [X], [C], [V] and [B], the lower row keys of your"},
  {7,  1, kBody, "left hand."},
  {9,  1, kBody, "When you have finished this lesson you will know every letter on the"},
  {10, 1, kBody, "keyboard.  The lesson after it adds the comma, the period, the apostrophe"},
  {11, 1, kBody, "and the capital letters."},
  {13, 1, kBody, "Let's take a look at the keyboard...."},
  kit::Prompt(),
};

constexpr kit::Entry kLesson4Keyboard[]{
  {18, 1, kBody, "The left hand lower row keys are highlighted above."},
  {20, 1, kBody, "The LITTLE finger presses [Z], the RING finger [X] and the MIDDLE finger [C]."},
  {21, 1, kBody, "The INDEX finger presses both [V] and [B], reaching down from [F], just as it"},
  {22, 1, kBody, "reaches up for [R] and [T]."},
  kit::Prompt(),
};

// The V and B drill comes first in this lesson, and the order then runs from the index finger out
// to the little finger, ending with Z.
constexpr kit::Entry kLesson4IndexFingerPage[]{
  kit::Clear(kBody),
  Title(kLesson4Title),
  {4,  1, kBody, "We begin this lesson with the [V] and [B] keys.  They are pressed with the"},
  {5,  1, kBody, "INDEX finger of your left hand.  Reach down and slightly to the right from"},
  {6,  1, kBody, "[F] to press [V]; [B] lies one key further to the right."},
  {8,  1, kBody, "Do this exercise:"},
};
constexpr DrillPage kLesson4IndexFinger{kLesson4IndexFingerPage, "fvfv gbgb fvgb fbvg bgfv dvsv absb vrvr tbtb rbtv bqvw evbr", 14};

constexpr kit::Entry kLesson4MiddleFingerPage[]{
  kit::Clear(kBody),
  Title(kLesson4Title),
  {5,  1, kBody, "Use your MIDDLE finger to press [C].  Complete the following:"},
};
constexpr DrillPage kLesson4MiddleFinger{kLesson4MiddleFingerPage, "dcdc fcsc cacs fcfv cece csxc acgc cave cabs", 10};

constexpr kit::Entry kLesson4RingFingerPage[]{
  kit::Clear(kBody),
  Title(kLesson4Title),
  {5,  1, kBody, "Now for one of the more difficult letters, [X], pressed with your RING finger."},
  {6,  1, kBody, "Reach down from [S] and keep your little finger on [A]."},
  {8,  1, kBody, "Work on this exercise:"},
};
// X occurs in each group, next to letters met before it, among them the C of the preceding drill
// in cdxs.
constexpr DrillPage kLesson4RingFinger{kLesson4RingFingerPage, "sxsx xsws xaxd exta cdxs qxtx xfgx xsax", 11};

constexpr kit::Entry kLesson4LittleFingerPage[]{
  kit::Clear(kBody),
  Title(kLesson4Title),
  {5,  1, kBody, "And finally, the last letter in the alphabet.  The [Z] key is pressed with"},
  {6,  1, kBody, "the LITTLE finger of your left hand, reaching down from [A]."},
  {8,  1, kBody, "Do this exercise:"},
};
// Z occurs in each group. As it is the last letter to be taught, its neighbours may come from all
// three rows, as in azsx, ztzr and zwzc.
constexpr DrillPage kLesson4LittleFinger{kLesson4LittleFingerPage, "azaz azsx zdzf zaqa fzgz ztzr vzez zwzc zarz", 13};

constexpr kit::Entry kLesson4FinalPage[]{
  kit::Clear(kBody),
  Title(kLesson4Title),
  {5,  1, kBody, "Now for the last exercise in this lesson... forming words with the new keys."},
  {6,  1, kBody, "They use letters from every row you have learned."},
  {8,  1, kBody, "Once again, only two or fewer errors are allowed for this exercise."},
};
// Each word has at least one of Z, X, C, V and B, so the credit for Lesson 4 cannot be earned
// without the keys it teaches.
constexpr DrillPage kLesson4Final{kLesson4FinalPage, "careful victory extra able verve zebra xray occur chevy ozone zombie", 15};
// clang-format on

// Each lesson's drills, the final drill last.
constexpr const DrillPage* kLesson1Drills[] = {
    &kLesson1IndexFinger, &kLesson1MiddleFinger, &kLesson1RingFinger,
    &kLesson1LittleFinger, &kLesson1Final};
// The order is the teaching order, and RunRowLesson follows it. The last place matters most:
// CreditOrRetry takes back() both as the drill just judged and as the one to repeat, so a new
// drill belongs before the final one.
constexpr const DrillPage* kLesson2Drills[] = {
    &kLesson2LittleFinger, &kLesson2RingFinger, &kLesson2MiddleFinger,
    &kLesson2IndexFinger, &kLesson2Final};
// The shortest list, as N and M share one finger and need only one practice drill before the
// final.
constexpr const DrillPage* kLesson3Drills[] = {&kLesson3IndexFinger,
                                               &kLesson3Final};
constexpr const DrillPage* kLesson4Drills[] = {
    &kLesson4IndexFinger, &kLesson4MiddleFinger, &kLesson4RingFinger,
    &kLesson4LittleFinger, &kLesson4Final};

// Indexed by lesson number less one, so Lesson 3 is kRowLessons[2]. RowLessonPages relies on the
// same order when it names the retry pages. An entry holds the title, the legends to highlight,
// the opening, the keyboard page, the drills and the wording of the second retry choice, the one
// choice that differs between lessons.
constexpr RowLesson kRowLessons[] = {
    {kLesson1Title, "YUIOP", kLesson1Opening, kLesson1Keyboard, kLesson1Drills,
     " [2] Repeat the instructions on right hand upper row "},
    {kLesson2Title, "QWERT", kLesson2Opening, kLesson2Keyboard, kLesson2Drills,
     " [2] Repeat the instructions on left hand upper row "},
    {kLesson3Title, "67YUHJNM", kLesson3Opening, kLesson3Keyboard,
     kLesson3Drills, " [2] Repeat the instructions on right hand lower row "},
    {kLesson4Title, "ZXCVB", kLesson4Opening, kLesson4Keyboard, kLesson4Drills,
     " [2] Repeat the instructions on left hand lower row "},
};

// These values are the numbers printed on the retry page, [1] and [2]. Choice [3] has no constant,
// because CreditOrRetry handles it as the default case.
constexpr int kTryAgain = 1;
constexpr int kRepeatInstructions = 2;

// A final drill earns the lesson only when typed to its end with at most
// this many wrong keys.
constexpr int kErrorsAllowed = 2;

}  // namespace

// Plays one row lesson from its opening to the credit or the way out. `number` must be 1 to 4, as
// it indexes the table without a check. The opening and the keyboard are outside the loop, so
// repeating the instructions begins with the first drill's page and does not show those two again.
void Unit2::RunRowLesson(int number) {
  const RowLesson& lesson = kRowLessons[number - 1];
  ShowPage(lesson.opening);
  kit::ShowKeyboardLayout(machine);
  // The legends are marked one by one on the layout just drawn, so this has to come after
  // ShowKeyboardLayout and before the page that refers to the highlighted keys.
  for (char legend : lesson.keys) {
    HighlightKey(legend);
  }
  ShowPage(lesson.keyboard);
  // Choice 2 of the retry page starts again at the first instruction page.
  do {
    // Only the result of the last drill counts: CreditOrRetry reads ExerciseCompleted and
    // ExerciseErrors after the whole list has run, and nothing here looks at them between drills.
    for (const DrillPage* page : lesson.drills) {
      RunDrillPage(*page);
    }
  } while (!CreditOrRetry(lesson));
}

// The credit rule after the final drill, and the retry page until the
// student earns the credit or leaves; false when the student asks for the
// instructions again.
bool Unit2::CreditOrRetry(const RowLesson& lesson) {
  // Needs a lesson with at least one drill, since back() of an empty list is undefined.
  const DrillPage& final_drill = *lesson.drills.back();
  for (;;) {
    // Both conditions are needed. A finished drill with 2 errors passes and one with 3 does not,
    // while a drill left early with no errors still fails for want of completion.
    if (ExerciseCompleted && ExerciseErrors <= kErrorsAllowed) {
      CompleteItem();
      return true;
    }
    // Reached only without credit. The retry page is built from the error count of the latest
    // attempt, so it changes from one attempt to the next.
    switch (RetryChoice(lesson)) {
      case kTryAgain:
        // A retry shows no instruction page, and it is that page's Clear that otherwise empties
        // the screen for a drill, so the retry page has to be cleared away here.
        screen.SetColour(7, 0);
        screen.Clear();
        // The same two fields that RunDrillPage sets, filled again from the final drill for
        // CopyExercise.
        ExerciseText = final_drill.drill;
        ExerciseRow = final_drill.row;
        CopyExercise();
        // Leaves the switch but not the loop, so the new attempt is judged by the test at the top.
        break;
      case kRepeatInstructions:
        return false;
      default:
        // Choice 3 ends here. True tells RunRowLesson to stop, not that credit was earned:
        // CompleteItem has not been called on this path.
        return true;
    }
  }
}

namespace {

// What the retry page says of `errors` mistakes on the final drill. The
// count stands in the standard number form, a blank on either side.
std::string MistakesLine(int errors) {
  // The pieces carry no blanks of their own where they meet the number, because the number brings
  // them: 5 gives "You made 5 mistakes on the last exercise; ...".
  return "You made" + StandardNumber(errors) +
         "mistakes on the last exercise; more than two is not acceptable.";
}

// The lines of `lesson`'s retry page that are not the same for every
// lesson: its choices, and its notes with the mistakes line after more than
// the allowed errors; it shows `mistakes` (MistakesLine's), which must
// outlive it.
struct RetryLines {
  // One entry for each numbered choice, in the order 1, 2, 3.
  std::array<kit::Placed, 3> choices;
  // A vector because the length varies: two notes, or three with the mistakes line.
  std::vector<kit::Entry> notes;
};

// With 5 errors the result has three notes, the last being the mistakes line. With 1 error on a
// drill that was not finished it has two, since the count is then not what cost the student the
// credit.
RetryLines RetryLinesOf(const RowLesson& lesson,
                        int errors,
                        const std::string& mistakes) {
  // The first note continues choice 3 on row 12: that choice fills 31 columns from column 20, up
  // to 50, and the note starts at 51. The second note, at column 25 on row 13, lines up with the
  // word "Return" above it. Rewording the choice means moving the note.
  RetryLines lines{
      .choices = {{{8, 20, " [1] Try the final exercise again "},
                   {10, 20, lesson.second_choice},
                   {12, 20, " [3] Return to the Unit 2 Menu "}}},
      .notes = {{12, 51, {6, 0}, " (You will not receive"},
                {13, 25, {6, 0}, "credit for completing this lesson)"}},
  };
  // Row 4 is free for this line, above the question on row 6. It starts at column 1 because it is
  // long: with a five-digit count it takes 78 columns.
  if (errors > kErrorsAllowed) {
    lines.notes.push_back({4, 1, {14, 0}, mistakes});
  }
  return lines;
}

// The retry page of `lesson`, over `lines`, which must outlive it.
kit::ChoicePage RetryPage(const RowLesson& lesson, const RetryLines& lines) {
  // The rows fit those of RetryLinesOf: the question on 6 lies between the mistakes line on 4 and
  // the first choice on 8, and the prompt on 15 is below the last note on 13.
  return {
      .title = lesson.page_title,
      .question = {6, 10, "What do you want to do?"},
      .choices = lines.choices,
      .prompt = {15, 10, "Press 1, 2 or 3... then press ENTER"},
      .title_colour = kPageTitle,
      .question_colour = {14, 0},
      .choice_colour = {6, 0},
      .notes = lines.notes,
  };
}

}  // namespace

// Returns the number chosen, which CreditOrRetry compares with kTryAgain and kRepeatInstructions.
// The text and the lines are named locals so that they live until NumberedChoice has returned; the
// page made from them only refers to them.
int Unit2::RetryChoice(const RowLesson& lesson) {
  const std::string mistakes = MistakesLine(ExerciseErrors);
  const RetryLines lines = RetryLinesOf(lesson, ExerciseErrors, mistakes);
  return kit::NumberedChoice(machine, RetryPage(lesson, lines));
}

// Lists the retry, opening and keyboard pages of the four lessons. The drill pages are not among
// them, as Pages adds those from the list of drills.
std::vector<kit::NamedPage> RowLessonPages() {
  // Each lesson's retry page, its mistakes line with the widest count a
  // 16-bit counter holds, made when the pages are first listed.
  static const std::string mistakes = MistakesLine(32767);
  // Built once by a lambda that is called on the spot. It can use `mistakes` without capturing it
  // because that string is static, and the string has to be static because the stored pages go on
  // showing it after this call.
  static const std::vector<std::vector<kit::Entry>> retry_pages = [] {
    std::vector<std::vector<kit::Entry>> pages;
    for (const RowLesson& lesson : kRowLessons) {
      // The count is above the allowed two, so each listed page includes the mistakes line and
      // shows the retry page at its fullest.
      const RetryLines lines = RetryLinesOf(lesson, 32767, mistakes);
      pages.push_back(kit::ChoicePageEntries(RetryPage(lesson, lines)));
    }
    return pages;
  }();
  // The indexes 0 to 3 follow the order of kRowLessons, so reordering that table would put these
  // names on the wrong pages.
  return {{"Lesson1Retry", retry_pages[0]},
          {"Lesson2Retry", retry_pages[1]},
          {"Lesson3Retry", retry_pages[2]},
          {"Lesson4Retry", retry_pages[3]},
          {"Lesson1Opening", kLesson1Opening},
          {"Lesson1Keyboard", kLesson1Keyboard},
          {"Lesson2Opening", kLesson2Opening},
          {"Lesson2Keyboard", kLesson2Keyboard},
          {"Lesson3Opening", kLesson3Opening},
          {"Lesson3Keyboard", kLesson3Keyboard},
          {"Lesson4Opening", kLesson4Opening},
          {"Lesson4Keyboard", kLesson4Keyboard}};
}

std::vector<NamedDrill> RowLessonDrills() {
  return {{"Lesson1IndexFinger", &kLesson1IndexFinger},
          {"Lesson1MiddleFinger", &kLesson1MiddleFinger},
          {"Lesson1RingFinger", &kLesson1RingFinger},
          {"Lesson1LittleFinger", &kLesson1LittleFinger},
          {"Lesson1Final", &kLesson1Final},
          {"Lesson2LittleFinger", &kLesson2LittleFinger},
          {"Lesson2RingFinger", &kLesson2RingFinger},
          {"Lesson2MiddleFinger", &kLesson2MiddleFinger},
          {"Lesson2IndexFinger", &kLesson2IndexFinger},
          {"Lesson2Final", &kLesson2Final},
          {"Lesson3IndexFinger", &kLesson3IndexFinger},
          {"Lesson3Final", &kLesson3Final},
          {"Lesson4IndexFinger", &kLesson4IndexFinger},
          {"Lesson4MiddleFinger", &kLesson4MiddleFinger},
          {"Lesson4RingFinger", &kLesson4RingFinger},
          {"Lesson4LittleFinger", &kLesson4LittleFinger},
          {"Lesson4Final", &kLesson4Final}};
}

}  // namespace qw::unit2
