// The final test: the entry decision, the title page, the instructions, the
// timed test over seven lines, its results and verdict, and the after-test
// menu.

#include "final/final.h"

#include <functional>
#include <string>
#include <vector>

#include "final/final_program.h"
#include "kit/fit.h"
#include "kit/keys.h"
#include "kit/result_tones.h"
#include "platform/numbers.h"
#include "typing/hand_overs.h"
#include "typing/variants.h"

namespace qw::final {
namespace {

using typing::hand_over::kFinalToCourseMenu;
using typing::hand_over::kFourDotsToCourseMenu;

// Lesson 5 of Unit 2 (shift keys and punctuation): with it and Unit 3
// complete, a student who failed is sent to practise rather than refused.
constexpr int kShiftKeysUnit = 2;
constexpr int kShiftKeysItem = 5;
constexpr int kPracticeUnit = 3;
// A failed test, held in memory only until the course menu's next choice.
constexpr std::int16_t kFailedJustNow = 2;

// Each line is typed with its Enter; lines 4 and 5 hold two blanks after
// their full stops.
// clang-format off
constexpr std::string_view kTestText[] = {
  "Word processing is a buzzword that identifies the effort currently being",
  "made to enable an executive to turn his or her ideas into letters and",
  "reports at top speed, with utmost accuracy, with the least work, and at",
  "the lowest cost.  The equipment that plays the most vital part in this",
  "process is the computer.  Many competent experts report that the frequency",
  "of the use of writing papers by this new process will multiply by more",
  "than twelve times in just the next few years.",
};
// clang-format on

// Line k stands in the highlighted format on row 3k + 1 and is typed on the
// row under it.
constexpr kit::TypingPlace kTestPlace{.first_row = 5, .column = 1};

// Spaces are not counted, only the other correct keys and the Enters; a
// wrong key where Enter belongs only beeps; the seventh error ends the test.
constexpr kit::TypistForm kTestForm{
    .counts = kit::TypistForm::Counts::kAllButSpaces,
    .most_errors = kMostErrors,
};

// The refusal's first line: the name stands between these on row 7 from
// column 18.
constexpr int kRefusalColumn = 18;
constexpr std::string_view kSorry = "Sorry ";
constexpr std::string_view kAfterName = ", you will not learn how";

constexpr std::string_view kRefusalRule =
    "──────────────────────────────────────────────────";
constexpr std::string_view kPracticeRule =
    "──────────────────────────────────────────────────────";

// clang-format off
// The name's line stands on row 7.
constexpr kit::Entry kRefusal[]{
  kit::Clear(kWarning),
  {5,  15, kWarning, kRefusalRule},
  {9,  18, kWarning, "to type by just practicing the Final Test."},
  {11, 18, kWarning, "Please complete each of the required lessons."},
  {13, 15, kWarning, kRefusalRule},
  {16, 21, kPlain,   "Press any key to return to Course Menu."},
};

constexpr kit::Entry kMorePractice[]{
  kit::Clear(kResults),
  {5,  11, kResults, kPracticeRule},
  {6,  11, kResults, "You need more practice in order to pass the Final Test"},
  {7,  11, kResults, kPracticeRule},
  {11, 1,  kResults, "You may also consider repeating some of the lessons in Units 1 and 2 if you"},
  {12, 1,  kResults, "feel you need more help on specific keys."},
  {14, 1,  kResults, "Otherwise, go to the main Selection Page and select Touch Typing Exercises to"},
  {15, 1,  kResults, "get more practice.  Do the exercises slowly and deliberately until you can"},
  {16, 1,  kResults, "achieve 25 corrected words-per-minute.  Then try taking the Final Test again."},
  {20, 20, kPlain,   "Press SPACEBAR to return to Course Menu..."},
};

// Over the bar of double lines on row 1.
constexpr kit::Entry kTitlePage[]{
  {1,  29, kTitle, "  F I N A L    T E S T  "},
  {5,  1,  kBody, "The Final Test will determine if you can meet the objectives of this course."},
  {8,  1,  kBody, "To pass the test, you must:"},
  {10, 10, kBody, "1) type the entire text (that you will see displayed on the screen"},
  {11, 13, kBody, "in a moment)"},
  {13, 10, kBody, "2) make less than seven errors, and"},
  {15, 10, kBody, "3) average at least 25 corrected words-per-minute."},
  {18, 1,  kBody, "         NOTE:  Corrected words-per-minute is determined by subtracting"},
  {19, 1,  kBody, "                one word from the total for each error, then calculating"},
  {20, 1,  kBody, "                the ratio of words typed to an equivalent minute."},
  kit::Prompt(),
};

constexpr kit::Entry kInstructions[]{
  kit::Clear(kPlain),
  {1,  1,  kPlain, "Final Test Instructions:"},
  {5,  10, kBody,  "■ Lines of text will print on the screen in a highlighted format."},
  {7,  10, kBody,  "■ The test and timing will start as soon as you press the SPACEBAR."},
  {9,  10, kBody,  "■ The characters you type will appear below the text."},
  {11, 10, kBody,  "■ If you make an error, press the [◄─] key on the top row to erase it."},
  {13, 10, kBody,  "■ If you make more than six errors, the test will terminate."},
  {15, 10, kBody,  "■ Press ENTER at the end of each line (including the last)."},
  {17, 10, kBody,  "■ Keep typing until you complete the entire test."},
  {20, 5,  kBody,  "If at any time you want to quit, press [Esc] to return to the Course Menu."},
  {23, 20, kPlain, "Press SPACEBAR to take the Final Test..."},
};

// Around the lines of the test text.
constexpr kit::Entry kTextPagePrompts[]{
  {1,  1,  kResults, "Press SPACEBAR to begin... or ENTER to see instructions again."},
  {25, 32, kResults, "[Esc] to Quit Test"},
};

constexpr kit::Entry kPassed[]{
  {20, 12, kCertificate, "         * * *  C O N G R A T U L A T I O N S  * * *        "},
  {22, 12, kResults,     "You have successfully passed the Final Test for this course!"},
};

constexpr kit::Entry kNotPassed{21, 13, kMenu, "Sorry... you did not pass the Final Test for this course!"};
constexpr kit::Entry kPressEnter{25, 26, kPlain, "  Press ENTER to continue..."};
constexpr kit::Entry kFailedPage[]{kNotPassed, kPressEnter};

// Drawn on row 25 over whatever the screen holds.
constexpr kit::Entry kAfterTestMenu[]{
  {25, 7,  kTitle, " 1 "},
  {25, 10, kMenu,  " for Course Menu    "},
  {25, 30, kTitle, " 2 "},
  {25, 33, kMenu,  " to Quit Course   "},
  {25, 51, kTitle, " 3 "},
  {25, 54, kMenu,  " to Print Certificate"},
};
// clang-format on

}  // namespace

std::vector<kit::NamedPage> TestPages() {
  return {{"Refusal", kRefusal},
          {"MorePractice", kMorePractice},
          {"TitlePage", kTitlePage},
          {"Instructions", kInstructions},
          {"TextPagePrompts", kTextPagePrompts},
          {"Passed", kPassed},
          {"Failed", kFailedPage},
          {"AfterTestMenu", kAfterTestMenu}};
}

std::vector<kit::NamedPage> Pages() {
  std::vector<kit::NamedPage> pages = TestPages();
  for (const kit::NamedPage& page : CertificatePages()) {
    pages.push_back(page);
  }
  return pages;
}

bool Passed(const kit::TypingFigures& figures, int errors) {
  return figures.corrected_words_per_minute >= kLeastCorrectedRate &&
         errors <= kMostErrors;
}

void Run(Machine& machine, CourseState& state) {
  Final test(machine, state);
  test.Main();
}

Final::Final(Machine& machine, CourseState& state)
    : Course(machine, state, typing::variant::kFinal) {}

bool Final::PracticeDue() const {
  const int lesson =
      typing::UnitOnMap(kShiftKeysUnit).items[kShiftKeysItem - 1].element;
  const int unit = typing::UnitOnMap(kPracticeUnit).Element();
  // Both tested at once, bit by bit, as the course has always done.
  return (Status[lesson] & Status[unit]) != 0;
}

void Final::Main() {
  if (Status[element::kFinalTest] == kFailedJustNow) {
    if (PracticeDue()) {
      MorePractice();
    }
    Refusal();
  }
  TitlePage();
  do {
    Instructions();
  } while (!StartFromTextPage());
  TakeTest();
}

void Final::Refusal() {
  ShowPage(kRefusal);
  kit::Print(machine, {7, kRefusalColumn, kWarning,
                       kit::SentenceWithName(kRefusalColumn, kSorry,
                                             StudentName, kAfterName)});
  keyboard.ReadKey();
  kit::HandOver(machine, kFourDotsToCourseMenu);
}

void Final::MorePractice() {
  ShowPage(kMorePractice);
  keyboard.ReadKey();
  kit::HandOver(machine, kFourDotsToCourseMenu);
}

void Final::TitlePage() {
  screen.Clear();
  screen.SetColour(kTitle.foreground, kTitle.background);
  screen.Locate(1, 1);
  // The bar is drawn one character at a time; the short idle count between
  // characters took no measurable time, so nothing waits here.
  screen.Print(" ");
  for (int i = 0; i < 77; ++i) {
    screen.Print("═");
  }
  screen.Print(" ");
  kit::Pause(machine, 1);
  screen.ShowCursor(false);
  ShowPage(kTitlePage);
}

// Keys typed ahead are not discarded here: the first of them answers.
void Final::Instructions() {
  ShowPage(kInstructions);
  if (keyboard.ReadKey().Is(kEscape)) {
    kit::HandOver(machine, kFinalToCourseMenu);
  }
}

// The text in its highlighted format. True when the space bar starts the
// test, false when Enter asks for the instructions again.
bool Final::StartFromTextPage() {
  screen.Clear();
  kit::ShowModelLines(machine, kit::EnterLines(kTestText), kTestPlace);
  ShowPage(kTextPagePrompts);
  const int key =
      kit::ReadOneOf(machine, {' ', kEnter, kEscape}, kit::Rejected::kBeeps);
  if (key == kEscape) {
    kit::HandOver(machine, kFinalToCourseMenu);
  }
  return key == ' ';
}

void Final::TakeTest() {
  screen.SetForeground(kPlain.foreground);
  screen.PrintAt(1, 1, std::string(65, ' '));
  const kit::TypingResult result = kit::TypeLines(
      machine, kit::EnterLines(kTestText), kTestPlace, kTestForm);
  if (result.end == kit::TypingResult::End::kEscaped) {
    kit::HandOver(machine, kFinalToCourseMenu);
  }
  // The stopwatch's hours are counted into its minutes and the rates are
  // taken over at least one second, so a test that ran past an hour is not
  // timed by what is left of the hour, and no rate is infinite.
  const kit::TypingFigures figures = kit::FiguresOf(result);
  RecordResult(typing::TypedRecord("final test", result,
                                   Passed(figures, result.errors)));
  ShowResults(result, figures);
  if (!Passed(figures, result.errors)) {
    Failed();
  }
  ShowPage(kPassed);
  Status[element::kFinalTest] = TRUE;
  SaveStatus();
  PressSpacebar();
  CertificateScreen();
  AfterTestMenu();
}

void Final::ShowResults(const kit::TypingResult& result,
                        const kit::TypingFigures& figures) {
  screen.ShowCursor(false);
  screen.Clear();
  kit::Print(machine, {1, 27, kTitle, "  FINAL TEST RESULTS  "});
  screen.SetColour(kResults.foreground, kResults.background);
  kit::PlayResultTones(machine);
  const auto row = [&](int r, kit::Colour colour, const std::string& text) {
    kit::Print(machine, {r, 28, colour, text});
  };
  row(7, kResults,
      "■  TIME: " + StandardNumber(figures.minutes) + ":" +
          StandardNumber(figures.seconds));
  row(9, kResults, "■  WORDS TYPED: " + Fixed31(figures.words));
  row(11, kResults,
      "■  WORDS-PER-MINUTE: " + Fixed31(figures.words_per_minute));
  row(15, result.errors > kMostErrors ? kFailed : kResults,
      "■  ERRORS: " + StandardNumber(result.errors));
  row(17,
      figures.corrected_words_per_minute < kLeastCorrectedRate ? kFailed
                                                               : kResults,
      "■  CORRECTED WPM: " + Fixed31(figures.corrected_words_per_minute));
}

void Final::Failed() {
  kit::Print(machine, kNotPassed);
  Status[element::kFinalTest] = kFailedJustNow;
  kit::Pause(machine, 1);
  kit::Print(machine, kPressEnter);
  kit::FlushKeyboard(machine);
  kit::ReadOneOf(machine, {kEnter}, kit::Rejected::kBeeps);
  if (PracticeDue()) {
    MorePractice();
  }
  kit::HandOver(machine, kFourDotsToCourseMenu);
}

void Final::AfterTestMenu() {
  // The menu's keys, each with what it does.
  const struct {
    int key;
    std::function<void()> run;
  } kItems[] = {
      {'1', [this] { kit::HandOver(machine, kFinalToCourseMenu); }},
      {'2',
       [this] {
         screen.Clear();
         machine.End();
       }},
      {'3', [this] { PrintCertificate(); }},
  };
  std::vector<int> keys;
  for (const auto& item : kItems) {
    keys.push_back(item.key);
  }
  for (;;) {
    ShowPage(kAfterTestMenu);
    screen.SetColour(kPlain.foreground, kPlain.background);
    const int key = kit::ReadOneOf(machine, keys, kit::Rejected::kBeeps);
    for (const auto& item : kItems) {
      if (item.key == key) {
        item.run();
      }
    }
  }
}

}  // namespace qw::final
