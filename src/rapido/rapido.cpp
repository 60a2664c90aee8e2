// RAPIDO's menu page, instruction pages, level screens, the tests and their
// results.

#include "rapido/rapido.h"

#include <cmath>
#include <string>

#include "kit/boxes.h"
#include "kit/keys.h"
#include "kit/pages.h"
#include "kit/prompts.h"
#include "kit/result_tones.h"
#include "kit/tune.h"
#include "platform/cp437.h"
#include "platform/numbers.h"
#include "platform/screen_commands.h"
#include "rapido/rapido_program.h"

namespace qw::rapido {
namespace {

// Each pair is foreground then background, the order of the SetColour calls below. kReverse (0, 7)
// is therefore black on white, the colours of a reversed bar.
constexpr kit::Colour kHeading{7, 0};
constexpr kit::Colour kBody{2, 0};
constexpr kit::Colour kStress{15, 0};
constexpr kit::Colour kReverse{0, 7};
constexpr kit::Colour kNote{10, 0};

// The seven item boxes of the menu page in the order they are drawn, each
// with the note that follows it on the first display: rising by three
// semitones, sixteenth notes.
struct MenuBox {
  // Rows and columns count from 1, with (1, 1) at the top left corner.
  int row;
  int column;
  std::string_view text;
  // The first box's note also sets the note length, L16. The later ones name only a pitch and rely
  // on that setting, so whichever box is drawn first has to carry the L16.
  std::string_view note;
};
// clang-format off
constexpr MenuBox kMenuBoxes[] = {
    {5,  11, " R ", "L16N30"},
    {5,  43, " I ", "N33"},
    {14,  9, " 1 ", "N36"},
    {14, 30, " 2 ", "N39"},
    {14, 53, " 3 ", "N42"},
    {20, 22, " T ", "N45"},
    {20, 47, " E ", "N48"},
};
// clang-format on
constexpr std::string_view kLastNote = "N51";

// The registered name on the menu page: blanked from column 14, then letter
// i at column 17 + i.
constexpr int kNameRow = 6;
// The 23 blanks cover columns 14 to 36. DrawMenu puts the first letter at kNameColumn + 1, which
// is column 18, so 19 letters fit inside the blanked run.
constexpr int kNameBlankColumn = 14;
constexpr int kNameBlanks = 23;
constexpr int kNameColumn = 17;

constexpr std::string_view kMenuPrompt =
    " Press Corresponding Letter or Number ";

// RAPIDO's page prompt: its form of "Press SPACEBAR to continue...".
constexpr kit::SpacebarForm kPagePrompt{
    .prompt = "Press any key to continue...",
    .column = 25,
    .sets_background = true,
    .pause = 1,
    .order = kit::SpacebarForm::Order::kPausePromptFlush,
    .esc = kit::SpacebarForm::Esc::kMenu,
};

// clang-format off
// Page 1 stands under its title bar.
constexpr kit::Entry kInstructions1[]{
  {5,  1,  kBody, "This program will test your touch typing skills at three levels:"},
  {8,  6,  kBody, "Level 1 - Easy:      This Level will display randomly selected words,"},
  {9,  27, kBody, "with no uppercase letters, numbers or special"},
  {10, 27, kBody, "characters."},
  {12, 6,  kBody, "Level 2 - Medium:    This will consist of simple sentences, with upper"},
  {13, 27, kBody, "and lower case letters and the punctuation"},
  {14, 27, kBody, "found in everyday writing."},
  {16, 6,  kBody, "Level 3 - Difficult: This will include more difficult sentences using"},
  {17, 27, kBody, "upper and lower case letters, numbers and"},
  {18, 27, kBody, "special characters."},
  kit::Prompt(),
  {20, 1,  kBody, "Within each Level there are a number of different tests that the computer will"},
  {21, 1,  kBody, "select for you at random."},
  kit::Prompt(),
};

// Page 2 is drawn around its example box: the box stands between these.
constexpr kit::Entry kInstructions2[]{
  // Page 1 has no such entry: Instructions draws the title bar just before it, and a Clear would
  // wipe the bar.
  kit::Clear(kHeading),
  {1,  1,  kHeading, "(Instructions Continued)"},
  {3,  1,  kBody,    "Each test will look similar to this:"},
};
// The example must stay inside this frame. Its lines start at column 12, two to the right of the
// left edge, and stand on the even rows 6 to 22, between the edges on rows 5 and 24.
constexpr kit::Box kExampleBox{.top = 5, .left = 10, .bottom = 24, .right = 75};
constexpr kit::Entry kInstructions2Example[]{
  {6,  12, kHeading, "SPACEBAR TO BEGIN..."},
  {8,  12, kReverse, " This is what you will type during the test.  When you press "},
  {10, 12, kReverse, " the SPACEBAR to begin, the timer starts.  Type each line as "},
  {12, 12, kReverse, " it is shown, pressing ENTER at the end of the line.  A wrong "},
  {14, 12, kReverse, " key beeps and stands out in reverse video; correct each "},
  {16, 12, kReverse, " mistake by pressing the [←] key on the top row.  After each "},
  {18, 12, kReverse, " correction, type the right key and go on.  The timer stops "},
  {20, 12, kReverse, " when the last line is typed.  At any time during the test, "},
  {22, 12, kReverse, " you can press [Esc] to quit and return to the Menu. "},
  kit::Prompt(),
};

// By the rules this page states, 250 characters in two minutes are 50 words, or 25 words per
// minute. Three errors leave 47 words, a corrected rate of 23.5.
constexpr kit::Entry kInstructions3[]{
  kit::Clear(kHeading),
  {1,  1,  kHeading, "(Instructions Continued)"},
  {5,  1,  kStress,  "SCORING:"},
  {7,  1,  kBody,    "After you complete any test, your results will be displayed as follows:"},
  {9,  1,  kBody,    "   TIME:  The total time taken, in minutes and seconds, to complete the test."},
  {11, 1,  kBody,    "   WORDS TYPED:  This is derived by counting all characters in the test,"},
  {12, 18, kBody,    "then dividing by five."},
  {14, 1,  kBody,    "   WORDS-PER-MINUTE:  The number of words typed in an equivalent minute."},
  {16, 1,  kBody,    "   ERRORS:  The number of errors made while typing the test."},
  {18, 1,  kBody,    "   CORRECTED WPM:  One word is subtracted for each error. Then the"},
  {19, 20, kBody,    "words-per-minute is calculated."},
  kit::Prompt(),
};

// The heading without its "s" is deliberate: the page has always read so.
constexpr kit::Entry kInstructions4[]{
  kit::Clear(kHeading),
  {1,  1,  kHeading, "(Instruction Continued)"},
  {5,  1,  kStress,  "TOP 10:"},
  {8,  1,  kBody,    "The computer will maintain a list of the top 10 scores within each Level."},
  {9,  1,  kBody,    "The scores are based on the CORRECTED WORDS-PER-MINUTE."},
  {11, 1,  kBody,    "In order for a name to be added to the list, the name must be `registered'"},
  {12, 1,  kBody,    "(by pressing [R] from the Menu page) BEFORE the test is taken."},
  kit::Prompt(),
};

constexpr kit::Entry kInstructions5[]{
  kit::Clear(kHeading),
  {1,  1,  kHeading, "(Instructions Continued)"},
  {5,  1,  kStress,  "END/SAVE"},
  {8,  1,  kBody,    "When you are through using the program, press [E] from the Menu page to"},
  {9,  1,  kBody,    "save the updated TOP 10 list on the diskette; then you can return to the "},
  {10, 1,  kBody,    "Menu page so someone else can use the program, or quit."},
  kit::Prompt(),
};

// The levels' descriptions, from row 8 under the name line, and the prompt.
constexpr kit::Entry kLevel1Description[]{
  {8,  1,  kBody,    "In this level of testing, the computer will select random words for you to"},
  {9,  1,  kBody,    "type.  There will be no uppercase letters, numbers or special characters."},
  {11, 1,  kBody,    "At the end of each line, pressing the SPACEBAR will automatically take you"},
  {12, 1,  kBody,    "to the beginning of the next line. (You may also press ENTER instead of the "},
  {13, 1,  kBody,    "SPACEBAR as required in levels 2 and 3)"},
  {16, 8,  kHeading, "Press any key to begin exercise... (or [Esc] to return to menu)"},
};
constexpr kit::Entry kLevel2Description[]{
  {8,  1,  kBody,    "Test Level 2 will provide a series of tests consisting of simple sentences."},
  {9,  1,  kBody,    "Uppercase letters will be used, as well as normal punctuation."},
  {11, 1,  kNote,    "NOTE: Be sure to press ENTER after each line of the test."},
  {16, 8,  kHeading, "Press any key to begin exercise... (or [Esc] to return to menu)"},
};
constexpr kit::Entry kLevel3Description[]{
  {8,  1,  kBody,    "Test Level 3 will consist of sentences containing all combinations of"},
  {9,  1,  kBody,    "upper and lower case letters, numbers and special characters."},
  {11, 1,  kNote,    "NOTE: Be sure to press ENTER after each line of the test."},
  {16, 8,  kHeading, "Press any key to begin exercise... (or [Esc] to return to menu)"},
};
// clang-format on

// The green button over each level's screen: half blocks above and below a
// row of full blocks, with the title on it.
struct LevelHeading {
  // The rows of half blocks are two columns shorter than the middle row and start one column
  // further in, so the button's ends look rounded. For Level 1 they fill columns 26 to 50, against
  // 25 to 51 in the middle. Changing one count means changing the other count and both columns to
  // match.
  int top_count;
  int top_column;
  int middle_count;
  int middle_column;
  std::string_view title;
  // The title is printed over the full blocks, so it has to lie within the middle row: Level 1's
  // 21 characters from column 28 end at column 48.
  int title_column;
  kit::Page description;
};
// LevelScreen indexes this by level - 1, so the order of the entries must follow the level
// numbers.
constexpr LevelHeading kLevelHeadings[] = {
    {25, 26, 27, 25, " TEST LEVEL 1 - EASY ", 28, kLevel1Description},
    {27, 26, 29, 25, " TEST LEVEL 2 - MEDIUM ", 28, kLevel2Description},
    {30, 23, 32, 22, " TEST LEVEL 3 - DIFFICULT ", 25, kLevel3Description},
};

// The results' rows from column 25, each label after a small square.
constexpr int kResultsColumn = 25;

// The fanfare: 15 tones of a random pitch from 300 to 1300 Hz.
constexpr kit::ResultTones kFanfare{.count = 15, .gap = 0.12};

}  // namespace

// The state of a run lives in this one object, so each call starts with no registered name and no
// offered scores.
void Run(Machine& machine) {
  Rapido rapido(machine);
  rapido.Main();
}

// The list is kept by hand, in the order the pages are met, with page 2 as the two pieces drawn
// around its box. A new page array has to be added here as well as at the place that shows it.
std::vector<kit::NamedPage> Pages() {
  return {
      {"instructions 1", kInstructions1},
      {"instructions 2", kInstructions2},
      {"instructions 2, the example", kInstructions2Example},
      {"instructions 3", kInstructions3},
      {"instructions 4", kInstructions4},
      {"instructions 5", kInstructions5},
      {"level 1", kLevel1Description},
      {"level 2", kLevel2Description},
      {"level 3", kLevel3Description},
  };
}

// Makes one typing line for each text, in the same order, because kTestPlace derives a line's row
// from its position. The level is not checked: any number but 1 gets lines that end with Enter
// alone. The texts go in without the extra character that Test puts on a Level 1 line for display.
std::vector<kit::TypingLine> TestLines(int level,
                                       const std::vector<std::string>& texts) {
  std::vector<kit::TypingLine> lines;
  for (const std::string& text : texts) {
    lines.push_back({text, level == 1 ? kit::LineEnd::kSpaceOrEnter
                                      : kit::LineEnd::kEnter});
  }
  return lines;
}

// Each item's function captures `this`, so it acts on the object it was built in; a copied Rapido
// would have items that still drive the first one. The key strings are sets of single characters,
// so "Rr" means R or r, not the two in turn.
Rapido::Rapido(Machine& machine)
    : machine_(machine),
      screen_(machine.screen),
      menu_{
          {"Rr", [this] { Registration(); }},
          {"Ii", [this] { Instructions(); }},
          {"1", [this] { Tests(1); }},
          {"2", [this] { Tests(2); }},
          {"3", [this] { Tests(3); }},
          {"Tt", [this] { TopTenPage(); }},
          {"Ee", [this] { End(); }},
      } {}

// StartUp stays outside the loop, so the registered name and the text counters survive each return
// to the menu. An item that simply returns and one that throws BackToMenu both end in a freshly
// drawn menu. Another kind of exception is not caught here and leaves RAPIDO.
void Rapido::Main() {
  StartUp();
  for (;;) {
    try {
      MenuPage();
    } catch (
        const kit::BackToMenu&) {  // Esc on a page, a level screen or a test
    }
  }
}

void Rapido::StartUp() {
  // The seed must be set before the two draws below. It is a remainder by 60, from 0 to 59, so
  // there are at most 60 different starting sequences.
  machine_.random.Seed(static_cast<unsigned>(machine_.clock.TimeOfDay()) % 60);
  // The product is rounded to the nearest whole number: a draw of 0.5 with five texts gives 2.5,
  // which becomes 2 under the default rounding to even. NextTest adds one before it picks, so that
  // run begins with text 3. A start of 0 leads to text 1, and a start of 5 wraps round to text 1
  // too.
  level2_counter_ =
      static_cast<int>(std::lrint(machine_.random.Next() * kLevel2Texts));
  level3_counter_ =
      static_cast<int>(std::lrint(machine_.random.Next() * kLevel3Texts));
  first_display_ = true;
  registered_name_.clear();
  // This is the page number that DrawMenu passes to DisplayPage, so the two must agree.
  screen_.Print(FetchPage(1, "rapidoboard"));
  LoadLists();
}

// The item is run through a reference into menu_, so menu_ must not be changed while an item is
// running.
void Rapido::MenuPage() {
  DrawMenu();
  MenuKey().run();
}

void Rapido::DrawMenu() {
  screen_.Print(DisplayPage(1));
  screen_.Locate(1, 1);
  // A test left with Esc throws while the cursor is still on, so the menu has to hide it again.
  screen_.ShowCursor(false);
  screen_.Print(std::string(kColumns, ' '));
  screen_.SetColour(0, 7);
  screen_.PrintAt(1, 23, "  T O U C H   T Y P I N G   T E S T S  ");
  kit::Pause(machine_, 1);
  for (const MenuBox& box : kMenuBoxes) {
    screen_.PrintAt(box.row, box.column, box.text);
    if (first_display_) {
      machine_.speaker.Play(box.note);
    }
  }
  // This colour stays in force for the name and for MenuKey's first prompt, which is printed
  // before MenuKey sets any colour itself.
  screen_.SetColour(6, 0);
  if (first_display_) {
    machine_.speaker.Play(kLastNote);
  }
  // The name is spelt out on every display, not only the first.
  if (!registered_name_.empty()) {
    // The whole run is blanked whatever the name's length, so nothing drawn there before shows
    // beside a short name.
    screen_.PrintAt(kNameRow, kNameBlankColumn, std::string(kNameBlanks, ' '));
    kit::Pause(machine_, 0.8);
    // One byte is printed at a time, so registered_name_ must hold one byte for each character on
    // the screen.
    for (std::size_t i = 0; i < registered_name_.size(); ++i) {
      screen_.Locate(kNameRow, kNameColumn + 1 + static_cast<int>(i));
      screen_.PrintCodes(registered_name_.substr(i, 1));
      machine_.speaker.Tune(kit::Tune{{300, 1}, kit::Rest(0.15)});
    }
  }
  // This is cleared last because both the box loop and the closing note test it.
  first_display_ = false;
}

// Waits until a key belongs to an item and returns that item without running it; a key that no
// item lists gets a beep and the prompt again. The returned reference points into menu_.
const MenuItem& Rapido::MenuKey() {
  for (;;) {
    screen_.PrintAt(25, 20, kMenuPrompt);
    screen_.SetColour(16, 7);
    screen_.Print(" ? ");
    screen_.SetColour(7, 0);
    screen_.SetBorder(0);
    // The keyboard is not flushed: a key typed during the display counts.
    const Key key = machine_.keyboard.ReadKey();
    // Extended keys, such as the arrows, are kept out of the search because their codes may equal
    // the code of a letter or digit.
    if (!key.extended()) {
      for (const MenuItem& item : menu_) {
        if (item.keys.find(static_cast<char>(key.code)) !=
            std::string_view::npos) {
          return item;
        }
      }
    }
    kit::ErrorBeep(machine_);
    // From now on the prompt blinks.
    screen_.SetColour(23, 0);
  }
}

// Turning Esc into an exception lets it leave the remaining pages at once from inside ShowPage,
// straight to Main's loop. A normal return means that the text goes on.
void Rapido::PagePrompt() {
  if (kit::PressSpacebar(machine_, kPagePrompt) == kit::PromptAnswer::kEscape) {
    throw kit::BackToMenu{};
  }
}

// The order matters for page 2: its first half clears the screen, so the box can only be drawn
// after it, and the example then fills the box. That first half has no Prompt entry, so the player
// is not stopped before the page is complete. Page 1 has two prompts and comes up in two steps.
void Rapido::Instructions() {
  const auto prompt = [this] { PagePrompt(); };
  kit::TitleBar(machine_, " I N S T R U C T I O N S ", 28);
  kit::ShowPage(machine_, kInstructions1, prompt);
  kit::ShowPage(machine_, kInstructions2, prompt);
  kit::DrawSingleBox(machine_, kExampleBox);
  kit::ShowPage(machine_, kInstructions2Example, prompt);
  kit::ShowPage(machine_, kInstructions3, prompt);
  kit::ShowPage(machine_, kInstructions4, prompt);
  kit::ShowPage(machine_, kInstructions5, prompt);
}

void Rapido::LevelScreen(int level) {
  // The level must be 1, 2 or 3, since it is used as an index without a check.
  const LevelHeading& heading = kLevelHeadings[level - 1];
  screen_.SetColour(2, 0);
  screen_.Clear();
  screen_.PrintAt(1, heading.top_column, kit::Repeated("▄", heading.top_count));
  screen_.PrintAt(2, heading.middle_column,
                  kit::Repeated("█", heading.middle_count));
  screen_.PrintAt(3, heading.top_column, kit::Repeated("▀", heading.top_count));
  screen_.SetColour(7, 0);
  screen_.PrintAt(2, heading.title_column, heading.title);
  screen_.SetColour(2, 0);
  screen_.Locate(5, 1);
  if (registered_name_.empty()) {
    screen_.Print("No name is currently registered!");
  } else {
    screen_.Print("REGISTERED NAME: ");
    screen_.PrintCodes(registered_name_);
  }
  // The callback does nothing because the descriptions have no Prompt entry. Their "Press any key"
  // line is plain text, and the ReadKey below does the waiting.
  kit::ShowPage(machine_, heading.description, [] {});
  // The pool is filled once on entering Level 1, not for each test, so repeated tests go on
  // drawing words that have not come up yet.
  if (level == 1) {
    pool_.Fill();
  }
  // The key that leaves this screen is used up here, so a space pressed now does not also start
  // the test.
  if (machine_.keyboard.ReadKey().Is(kEscape)) {
    throw kit::BackToMenu{};
  }
}

void Rapido::Tests(int level) {
  // The level is stored before any test runs because OfferResult is handed only the score.
  level_ = level;
  LevelScreen(level);
  // Enter on the results page repeats the test at the same level.
  while (Test(level, NextTest(level))) {
  }
}

std::vector<std::string> Rapido::NextTest(int level) {
  if (level == 1) {
    screen_.Clear();
    screen_.PrintAt(12, 30, "Selecting words....");
    return pool_.BuildTest(machine_.random);
  }
  // The counter is taken by reference, so the step is remembered after this call and the texts go
  // round in turn even across visits to the menu. With five texts, 4 moves to 5, and 5 moves to 1
  // because 6 is past the end.
  int& counter = level == 2 ? level2_counter_ : level3_counter_;
  const int texts = level == 2 ? kLevel2Texts : kLevel3Texts;
  counter = counter + 1 > texts ? 1 : counter + 1;
  const std::span<const std::string_view> text = Text(level, counter);
  return {text.begin(), text.end()};
}

// True when the player asks for the same test again.
bool Rapido::Test(int level, const std::vector<std::string>& texts) {
  screen_.Clear();
  screen_.SetColour(0, 7);
  for (int k = 1; k <= static_cast<int>(texts.size()); ++k) {
    screen_.Locate(3 * k, 1);
    // The text is converted before the next step because code 255 is added as a raw code page
    // byte, and PrintCodes takes such bytes. The addition touches only this copy; the lines to be
    // typed are made from `texts`.
    std::string line = ToCp437(texts[k - 1]);
    // A Level 1 line ends with the character of code 255, a blank on the
    // screen; a Level 2 or 3 line with Enter, which shows nothing.
    if (level == 1) {
      line += static_cast<char>(255);
    }
    screen_.PrintCodes(line);
    screen_.NewLine();
  }
  screen_.SetColour(6, 0);
  screen_.PrintAt(1, 1, "Press the SPACEBAR to begin...");
  screen_.SetForeground(7);
  // The lines can be read for as long as the player likes, since typing begins only after the
  // space bar. Esc leaves for the menu, and another key beeps and waits again.
  for (;;) {
    const Key key = machine_.keyboard.ReadKey();
    if (key.Is(' ')) {
      break;
    }
    if (key.Is(kEscape)) {
      throw kit::BackToMenu{};
    }
    kit::ErrorBeep(machine_);
  }
  // The 40 blanks more than cover the prompt, which is 30 characters long.
  screen_.PrintAt(1, 1, std::string(40, ' '));
  screen_.ShowCursor(true);
  const kit::TypingResult result = kit::TypeLines(
      machine_, TestLines(level, texts), kTestPlace, kTypistForm);
  if (result.end != kit::TypingResult::End::kCompleted) {
    throw kit::BackToMenu{};  // Esc: no result, nothing scored
  }
  Results(result);
  screen_.SetForeground(7);
  screen_.PrintAt(
      24, 8,
      "Press ENTER to repeat this test... any other key to return to Menu");
  // Keys pressed while the results were being shown are dropped, so that a stray one does not
  // answer this question before it is read.
  kit::FlushKeyboard(machine_);
  // Esc counts here as any other key: it gives false, and Tests returns to the menu without an
  // exception.
  return machine_.keyboard.ReadKey().Is(kEnter);
}

// Shows the figures of a completed test, then passes the corrected rate on for the top ten if a
// name is registered. Without a name the results are shown but not offered to a list.
void Rapido::Results(const kit::TypingResult& result) {
  // The hours are counted in the minutes, and the rates take at least one
  // second, so every figure and score is a finite number.
  const kit::TypingFigures figures = kit::FiguresOf(result);
  screen_.ShowCursor(false);
  screen_.Clear();
  screen_.SetColour(0, 7);
  screen_.PrintAt(1, 30, " TEST RESULTS ");
  screen_.SetColour(6, 0);
  // The tones come after the heading and before the first figure is printed.
  kit::PlayResultTones(machine_, kFanfare);
  // Each label stands after the small square and a blank.
  const auto row = [&](int at, std::string_view label,
                       const std::string& value) {
    screen_.PrintAt(at, kResultsColumn, "■ " + std::string(label) + value);
  };
  row(7, " TIME: ",
      StandardNumber(figures.minutes) + ":" + StandardNumber(figures.seconds));
  row(9, " WORDS TYPED: ", StandardNumber(figures.words));
  row(11, " WORDS-PER-MINUTE: ", Fixed31(figures.words_per_minute));
  // The error count comes straight from the typing result; the other rows are taken from the
  // derived figures.
  row(15, " ERRORS: ", StandardNumber(result.errors));
  row(17, " CORRECTED WPM: ", Fixed31(figures.corrected_words_per_minute));
  if (!registered_name_.empty()) {
    OfferResult(figures.corrected_words_per_minute);
  }
}

}  // namespace qw::rapido
