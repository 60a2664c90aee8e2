/*
 * Shows the course introduction as prose pages held in constant tables, which the Intro class
 * draws one after another. Main looks at the introduction's status flag once: while it is FALSE
 * the three topics run in order, and then the review menu comes round again and again. Seeing the
 * objective page to its end sets the flag, whether that page was reached in the first reading or
 * from the menu. The menu's last item hands over to the course menu; the loop has no exit of its
 * own.
 */
#include "intro/intro.h"

#include <string>
#include <string_view>

#include "kit/boxes.h"
#include "kit/pages.h"
#include "platform/cp437.h"
#include "typing/course.h"
#include "typing/hand_overs.h"
#include "typing/variants.h"

namespace qw::intro {
namespace {

// The order is a rule: ReviewMenu numbers these from 1 and its switch runs the topic by that
// number, so item 2, " Course Structure ", must stay case 2.
constexpr std::string_view kReviewItems[] = {
    " Course Introduction ",
    " Course Structure ",
    " Course Objective ",
    " Course Menu ",
};
// The number of the last item, counted from 1. It also serves as the number of items to print and
// to highlight, so a topic added to kReviewItems has to move it and needs a case of its own in
// ReviewMenu.
constexpr int kCourseMenuItem = 4;

// A code page 437 code, unlike the ■ in the page tables, which is UTF-8 text; ReviewMenu turns it
// into text with Chr.
constexpr int kSquareBullet = 254;

// clang-format off
constexpr kit::Colour kBody{6, 0};
constexpr kit::Colour kStress{14, 0};
// A topic's first page is headed in black on light grey, the pages that
// continue it in 7 on 0.
constexpr kit::Colour kTopic{0, 7};
constexpr kit::Colour kContinued{7, 0};

// The greeting of a first reading stands on row 5 and is not part of it.
constexpr kit::Entry kPageA[]{
  kit::Clear(kBody),
  {1, 26, kTopic, " COURSE INTRODUCTION "},
  {8,  1, kBody,  "This course is called Quillowick - \"A Touch Typing Tutor\"."},
  {11, 1, kBody,  "It is designed to assist you in learning how to `touch type' on most"},
  {12, 1, kBody,  "computer keyboards.  Once you have learned it, the skill is yours to keep:"},
  {13, 1, kBody,  "you can use it on any computer or terminal that has a standard keyboard"},
  {14, 1, kBody,  "layout, at home, at school or at work."},
};

constexpr kit::Entry kPageB[]{
  kit::Clear(kBody),
  {1, 25, kContinued, "Course Introduction (cont.)"},
  {5,  1, kBody,   "The term `touch type' simply means to be able to press the correct keys"},
  {6,  1, kBody,   "without looking at your fingers or at the keyboard."},
  {9,  1, kBody,   "There are basically only two skills you need to acquire:"},
  {11, 1, kBody,   "   ■ Placing your hands on the keys and moving your fingers from row to row."},
  {12, 1, kBody,   "   ■ Pressing the right keys in the right order."},
  kit::Prompt(),
  {19, 13, kStress, "Then you need to practice... practice... practice..."},
  kit::Prompt(),
};

constexpr kit::Entry kPageC[]{
  kit::Clear(kBody),
  {1, 25, kContinued, "Course Introduction (cont.)"},
  {5,  1, kBody, "Touch typing skill is measured in two areas... accuracy and words-per-minute."},
  kit::Prompt(),
  {8,  1, kBody, "Accuracy is, of course, the number of mistakes made while typing, or actually"},
  {9,  1, kBody, "the lack of them.  The fewer mistakes you make, the better your accuracy."},
  kit::Prompt(),
  {12, 1, kBody, "Words-per-minute is determined by the average number of characters that are "},
  {13, 1, kBody, "typed in one minute, divided by 5.  Five letters are taken as the length of"},
  {14, 1, kBody, "an average word, so 150 characters typed in one minute make 30 words."},
  {16, 1, kBody, "For occasional typing, 30 to 40 words-per-minute is normal, and 40 to 60"},
  {17, 1, kBody, "words-per-minute is very good.  A professional typist works at a rate of 100"},
  {18, 1, kBody, "words-per-minute or better."},
  kit::Prompt(),
};

constexpr kit::Entry kPageD[]{
  kit::Clear(kBody),
  {1, 25, kContinued, "Course Introduction (cont.)"},
  {5,  1, kBody, "Sometimes you have to sacrifice speed for accuracy, or accuracy for speed."},
  {6,  1, kBody, "Which one matters more depends on the kind of work you are doing."},
  kit::Prompt(),
  {9,  1, kBody, "Generally speaking, if you are working at a computer terminal where mistakes"},
  {10, 1, kBody, "are easily corrected, speed is more important: a wrong key is put right with"},
  {11, 1, kBody, "a press or two of the Backspace key."},
  {13, 1, kBody, "If you are typing on a typewriter, or on a terminal where mistakes are hard"},
  {14, 1, kBody, "to correct, accuracy is more important.  It is better to slow down a little"},
  {15, 1, kBody, "than to type the whole page over again."},
  kit::Prompt(),
};

constexpr kit::Entry kPageE[]{
  kit::Clear(kBody),
  {1, 30, kTopic, " COURSE STRUCTURE "},
  {5,  1, kBody,   "This course is divided into four Units, plus a Final Test.  Each Unit is"},
  {6,  1, kBody,   "divided into Lessons, and each Lesson teaches a few new keys or a new skill."},
  {8,  1, kBody,   "You may skip around from Unit to Unit and from Lesson to Lesson as you wish."},
  {9,  1, kBody,   "This is meant mainly for going back over material you have already"},
  {10, 1, kBody,   "completed."},
  kit::Prompt(),
  {12, 1, kBody,   "The course is constructed in a `building block' format where each succeeding"},
  {13, 1, kBody,   "Lesson builds on the ones before it.  The exercises in each Lesson assume"},
  {14, 1, kBody,   "that you have mastered the keys taught in the earlier Lessons."},
  {16, 1, kStress, "Therefore, we strongly recommend you go through the Units and Lessons in their"},
  {17, 1, kStress, "proper sequence."},
  kit::Prompt(),
};

constexpr kit::Entry kPageF[]{
  kit::Clear(kBody),
  {1, 28, kContinued, "Course Structure (cont.)"},
  {5, 1, kBody, "Throughout the course you will see Menu pages that display Units or Lessons."},
  {7, 1, kBody, "To go on in the recommended sequence, simply press Enter: the highlight bar"},
  {8, 1, kBody, "already stands on the next Unit or Lesson.  To repeat or skip a Lesson,"},
  {9, 1, kBody, "follow the directions at the bottom of the Menu page."},
  kit::Prompt(),
};

// Drawn inside the objective's box, which stands from row 2, column 8 to
// row 8, column 70.
constexpr kit::Entry kPageG[]{
  {2,  30, kTopic,  " COURSE OBJECTIVE "},
  {5,  11, kStress, "The objective of this course is to assist you in learning"},
  {6,  11, kStress, "how to type at least 25 corrected words-per-minute."},
  kit::Prompt(),
  {11, 1, kBody,    "At the end of this course you will be given a Final Test consisting of a"},
  {12, 1, kBody,    "paragraph of upper and lower case letters and simple punctuation.  The test"},
  {13, 1, kBody,    "has no numbers or special characters in it."},
  {15, 1, kBody,    "You must type the test at an adjusted rate of at least 25 words-per-minute, and"},
  {16, 1, kBody,    "one word is subtracted for each error you make before your rate is worked out."},
  {17, 1, kBody,    "No more than six errors are allowed."},
  {19, 1, kBody,    "You may take the Final Test at any time you feel ready: simply choose"},
  {20, 1, kBody,    "\" Final Test \" on the Course Menu.  You do not have to finish all the Units"},
  {21, 1, kBody,    "first."},
  kit::Prompt(),
};

// Drawn on a screen cleared in the colour that stands; the topics are the
// menu's items and are drawn with it.
constexpr kit::Entry kReviewPage[]{
  {1,  32, kTopic, " R E V I E W "},
  // Deliberate: "Your may review" is the review page's own wording.
  {5,  10, kBody,  "Your may review one of the topics, or go to the Course Menu..."},
  {17, 19, {7, 0}, "Highlight your choice, then press Enter."},
};
// clang-format on

class Intro : public typing::Course {
 public:
  // Fills the inherited list once, in the order of the array, so that every round of ReviewMenu
  // finds the same four items.
  Intro(Machine& machine, CourseState& state)
      : Course(machine, state, typing::variant::kIntro) {
    for (std::string_view item : kReviewItems) {
      MenuItems.emplace_back(item);
    }
  }

  // The attribute holds because the loop below has no break: control can leave only from within
  // something it calls, and not by an ordinary return. The flag is not read again here, so a first
  // reading goes on to the review menu once page G is done.
  [[noreturn]] void Main() {
    if (Status[element::kIntroduction] == FALSE) {
      // A first reading runs straight through all seven pages.
      CourseIntroduction();
      CourseStructure();
      CourseObjective();
    }
    for (;;) {
      ReviewMenu();
    }
  }

 private:
  // Runs in a first reading and as item 1 of the review menu. From the menu, control goes back to
  // the menu after page D and not on to the course structure.
  void CourseIntroduction() {
    PageA();
    PageB();
    PageC();
    PageD();
  }

  void CourseStructure() {
    PageE();
    PageF();
  }

  // CompletionStep comes after the page, so a reading that is left before page G ends does not
  // count as complete.
  void CourseObjective() {
    PageG();
    CompletionStep();
  }

  // The greeting is printed after ShowPage because the page's first entry clears the screen; row 5
  // is free in the table, whose texts go from row 1 to row 8. The table has no prompt of its own,
  // since the wait must come after the greeting, so PressSpacebar is called here.
  void PageA() {
    ShowPage(kPageA);
    if (Status[element::kIntroduction] == FALSE) {
      kit::Print(machine, {5, 1, kBody, "Welcome, " + StudentName + "."});
    }
    PressSpacebar();
  }

  // The tables of pages B to F each end with a prompt entry, so these methods need no
  // PressSpacebar.
  void PageB() { ShowPage(kPageB); }
  void PageC() { ShowPage(kPageC); }
  void PageD() { ShowPage(kPageD); }
  void PageE() { ShowPage(kPageE); }
  void PageF() { ShowPage(kPageF); }

  // The order matters: the colour is set first because the box is drawn in the current colours,
  // and the box comes before the text. The heading on row 2 then replaces part of the frame's top
  // line, columns 30 to 47. kPageG has no clearing entry, which would wipe the box.
  void PageG() {
    screen.SetColour(7, 0);
    screen.Clear();
    kit::DrawDoubleBox(machine, {2, 8, 8, 70});
    ShowPage(kPageG);
  }

  // Seeing page G to its end records the introduction as seen; only an
  // enrolled student's first reading is saved.
  void CompletionStep() {
    if (Status[element::kEnrolled] != TRUE) {
      // Set in the status without a save, so that PageA leaves out its greeting if the topic is
      // chosen again from the menu.
      Status[element::kIntroduction] = TRUE;
      return;
    }
    // Reading the objective again from the review menu ends here, so the status is not saved anew
    // each time.
    if (Status[element::kIntroduction] != FALSE) {
      return;
    }
    // The flag must change before SaveStatus, or the status would be saved without it.
    Status[element::kIntroduction] = TRUE;
    SaveStatus();
  }

  // One round of the menu: draws it, takes a choice and runs it. After a topic the method returns,
  // and Main's loop draws the menu afresh over the topic's last page.
  void ReviewMenu() {
    screen.Clear();
    ShowPage(kReviewPage);
    screen.SetColour(kBody.foreground, 0);
    for (int item = 1; item <= kCourseMenuItem; ++item) {
      // Items stand on every other row: item 1 on row 8, item 4 on row 14. The bullet takes column
      // 27 and a blank column 28, so the item's text starts at column 29; the row 8 and column 29
      // given to HighlightMenu must agree with this.
      screen.PrintAt(2 * item + 6, 27,
                     Chr(kSquareBullet) + " " + MenuItem(item));
    }
    // The Course Menu is preset as the choice before the highlight is shown; the switch acts on
    // what MenuChoice holds afterwards.
    MenuChoice = kCourseMenuItem;
    HighlightMenu(8, 29, kCourseMenuItem);
    switch (MenuChoice) {
      case 1:
        CourseIntroduction();
        break;
      case 2:
        CourseStructure();
        break;
      case 3:
        CourseObjective();
        break;
      // Takes item 4 and any value that is not one of the three topics.
      default:
        kit::HandOver(machine, typing::hand_over::kIntroToCourseMenu);
    }
  }
};

}  // namespace

// This list is kept by hand, so a new page table has to be added here as well. It holds the tables
// alone: the greeting on page A and the box on page G are drawn by code and are not in it.
std::vector<kit::NamedPage> Pages() {
  return {{"PageA", kPageA}, {"PageB", kPageB},          {"PageC", kPageC},
          {"PageD", kPageD}, {"PageE", kPageE},          {"PageF", kPageF},
          {"PageG", kPageG}, {"ReviewPage", kReviewPage}};
}

// Main does not return, so a statement placed after the call would not run.
void Run(Machine& machine, CourseState& state) {
  Intro intro(machine, state);
  intro.Main();
}

}  // namespace qw::intro
