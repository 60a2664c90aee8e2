#include "intro/intro.h"

#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/cp437.h"
#include "typing/course.h"
#include "typing/hand_overs.h"
#include "typing/variants.h"

namespace qw::intro {
namespace {

constexpr std::string_view kReviewItems[] = {
    " Course Introduction ",
    " Course Structure ",
    " Course Objective ",
    " Course Menu ",
};
constexpr int kCourseMenuItem = 4;

constexpr int kBodyColour = 6;
constexpr int kStressColour = 14;
constexpr int kSquareBullet = 254;

class Intro : public typing::Course {
 public:
  Intro(Machine& machine, CourseState& state)
      : Course(machine, state, typing::variant::kIntro) {
    for (std::string_view item : kReviewItems) {
      MenuItems.emplace_back(item);
    }
  }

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

  void CourseObjective() {
    PageG();
    CompletionStep();
  }

  // A cleared page with its heading: a topic's first page in black on light
  // grey, the pages that continue it in 7 on 0.
  void NewPage(int column, std::string_view heading, bool first_of_topic) {
    screen.SetColour(kBodyColour, 0);
    screen.Clear();
    screen.SetColour(first_of_topic ? 0 : 7, first_of_topic ? 7 : 0);
    screen.PrintAt(1, column, heading);
  }

  // Lines one under the other from column 1 of `row`.
  void Text(int row,
            std::initializer_list<std::string_view> lines,
            int foreground = kBodyColour) {
    screen.SetColour(foreground, 0);
    screen.Locate(row, 1);
    for (std::string_view line : lines) {
      screen.PrintLine(line);
    }
  }

  void PageA() {
    NewPage(26, " COURSE INTRODUCTION ", true);
    screen.SetColour(kBodyColour, 0);
    if (Status[element::kIntroduction] == FALSE) {
      screen.PrintAt(5, 1, "Welcome, " + StudentName + ".");
    }
    screen.PrintAt(
        8, 1, "This course is called Quillowick - \"A Touch Typing Tutor\".");
    Text(11, {
                 "It is designed to assist you in learning how to `touch type' "
                 "on most",
                 "computer keyboards.  Once you have learned it, the skill is "
                 "yours to keep:",
                 "you can use it on any computer or terminal that has a "
                 "standard keyboard",
                 "layout, at home, at school or at work.",
             });
    PressSpacebar();
  }

  void PageB() {
    NewPage(25, "Course Introduction (cont.)", false);
    Text(5, {
                "The term `touch type' simply means to be able to press the "
                "correct keys",
                "without looking at your fingers or at the keyboard.",
            });
    const std::string bullet = "   " + Chr(kSquareBullet) + " ";
    Text(9, {
                "There are basically only two skills you need to acquire:",
                "",
                bullet + "Placing your hands on the keys and moving your "
                         "fingers from row to row.",
                bullet + "Pressing the right keys in the right order.",
            });
    PressSpacebar();
    screen.SetColour(kStressColour, 0);
    screen.PrintAt(19, 13,
                   "Then you need to practice... practice... practice...");
    PressSpacebar();
  }

  void PageC() {
    NewPage(25, "Course Introduction (cont.)", false);
    Text(5, {"Touch typing skill is measured in two areas... accuracy and "
             "words-per-minute."});
    PressSpacebar();
    Text(8, {
                "Accuracy is, of course, the number of mistakes made while "
                "typing, or actually",
                "the lack of them.  The fewer mistakes you make, the better "
                "your accuracy.",
            });
    PressSpacebar();
    Text(12, {
                 "Words-per-minute is determined by the average number of "
                 "characters that are ",
                 "typed in one minute, divided by 5.  Five letters are taken "
                 "as the length of",
                 "an average word, so 150 characters typed in one minute make "
                 "30 words.",
                 "",
                 "For occasional typing, 30 to 40 words-per-minute is normal, "
                 "and 40 to 60",
                 "words-per-minute is very good.  A professional typist works "
                 "at a rate of 100",
                 "words-per-minute or better.",
             });
    PressSpacebar();
  }

  void PageD() {
    NewPage(25, "Course Introduction (cont.)", false);
    Text(5, {
                "Sometimes you have to sacrifice speed for accuracy, or "
                "accuracy for speed.",
                "Which one matters more depends on the kind of work you are "
                "doing.",
            });
    PressSpacebar();
    Text(9, {
                "Generally speaking, if you are working at a computer "
                "terminal where mistakes",
                "are easily corrected, speed is more important: a wrong key "
                "is put right with",
                "a press or two of the Backspace key.",
                "",
                "If you are typing on a typewriter, or on a terminal where "
                "mistakes are hard",
                "to correct, accuracy is more important.  It is better to "
                "slow down a little",
                "than to type the whole page over again.",
            });
    PressSpacebar();
  }

  void PageE() {
    NewPage(30, " COURSE STRUCTURE ", true);
    Text(5, {
                "This course is divided into four Units, plus a Final Test.  "
                "Each Unit is",
                "divided into Lessons, and each Lesson teaches a few new keys "
                "or a new skill.",
                "",
                "You may skip around from Unit to Unit and from Lesson to "
                "Lesson as you wish.",
                "This is meant mainly for going back over material you have "
                "already",
                "completed.",
            });
    PressSpacebar();
    Text(12, {
                 "The course is constructed in a `building block' format "
                 "where each succeeding",
                 "Lesson builds on the ones before it.  The exercises in each "
                 "Lesson assume",
                 "that you have mastered the keys taught in the earlier "
                 "Lessons.",
             });
    Text(16,
         {
             "Therefore, we strongly recommend you go through the Units and "
             "Lessons in their",
             "proper sequence.",
         },
         kStressColour);
    PressSpacebar();
  }

  void PageF() {
    NewPage(28, "Course Structure (cont.)", false);
    Text(5, {
                "Throughout the course you will see Menu pages that display "
                "Units or Lessons.",
                "",
                "To go on in the recommended sequence, simply press Enter: "
                "the highlight bar",
                "already stands on the next Unit or Lesson.  To repeat or "
                "skip a Lesson,",
                "follow the directions at the bottom of the Menu page.",
            });
    PressSpacebar();
  }

  void PageG() {
    screen.SetColour(7, 0);
    screen.Clear();
    BoxTop = 2;
    BoxLeft = 8;
    BoxBottom = 8;
    BoxRight = 70;
    DrawDoubleBox();
    screen.SetColour(0, 7);
    screen.PrintAt(2, 30, " COURSE OBJECTIVE ");
    screen.SetColour(kStressColour, 0);
    screen.PrintAt(5, 11,
                   "The objective of this course is to assist you in learning");
    screen.PrintAt(6, 11,
                   "how to type at least 25 corrected words-per-minute.");
    PressSpacebar();
    Text(11, {
                 "At the end of this course you will be given a Final Test "
                 "consisting of a",
                 "paragraph of upper and lower case letters and simple "
                 "punctuation.  The test",
                 "has no numbers or special characters in it.",
                 "",
                 "You must type the test at an adjusted rate of at least 25 "
                 "words-per-minute, and",
                 "one word is subtracted for each error you make before your "
                 "rate is worked out.",
                 "No more than six errors are allowed.",
                 "",
                 "You may take the Final Test at any time you feel ready: "
                 "simply choose",
                 "\" Final Test \" on the Course Menu.  You do not have to "
                 "finish all the Units",
                 "first.",
             });
    PressSpacebar();
  }

  // Seeing page G to its end records the introduction as seen; only an
  // enrolled student's first reading is saved.
  void CompletionStep() {
    if (Status[element::kEnrolled] != TRUE) {
      Status[element::kIntroduction] = TRUE;
      return;
    }
    if (Status[element::kIntroduction] != FALSE) {
      return;
    }
    Status[element::kIntroduction] = TRUE;
    SaveStatus();
  }

  void ReviewMenu() {
    screen.Clear();
    screen.SetColour(0, 7);
    screen.PrintAt(1, 32, " R E V I E W ");
    screen.SetColour(kBodyColour, 0);
    // Deliberate: "Your may review" is the review page's own wording.
    screen.PrintAt(
        5, 10,
        "Your may review one of the topics, or go to the Course Menu...");
    for (int item = 1; item <= kCourseMenuItem; ++item) {
      screen.PrintAt(2 * item + 6, 27,
                     Chr(kSquareBullet) + " " + MenuItem(item));
    }
    screen.SetForeground(7);
    screen.PrintAt(17, 19, "Highlight your choice, then press Enter.");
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
      default:
        HandOver(typing::hand_over::kIntroToCourseMenu);
    }
  }
};

}  // namespace

void Run(Machine& machine, CourseState& state) {
  Intro intro(machine, state);
  intro.Main();
}

}  // namespace qw::intro
