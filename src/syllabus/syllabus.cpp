#include "syllabus/syllabus.h"

#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "kit/disk_errors.h"
#include "kit/fit.h"
#include "kit/keys.h"
#include "kit/prompts.h"
#include "platform/cp437.h"
#include "platform/screen_commands.h"
#include "typing/course.h"
#include "typing/course_map.h"
#include "typing/variants.h"

namespace qw::syllabus {
namespace {

// The menu, item 1 first: its text, the program it starts (none for the
// farewell) and the unit of the course map it leads to (0 for none). Item i
// stands at row 2i + 2, column 22.
struct MenuEntry {
  std::string_view text;
  std::string_view program;
  int unit = 0;
};
constexpr MenuEntry kMenu[] = {
    {" Selection Page ", "SELECT.EXE"},
    {" Course Introduction and Objective ", "INTRO.OVL"},
    {" Unit 1: Home Row Position ", "UNIT1.OVL", 1},
    {" Unit 2: Upper and Lower Rows ", "UNIT2.OVL", 2},
    {" Unit 3: Numbers and Special Characters ", "UNIT3.OVL", 3},
    {" Unit 4: Practice Exercises ", "UNIT4.OVL", 4},
    {" Final Test ", "FINAL.OVL"},
    {" Quit Course ", ""},
};
constexpr int kItems = static_cast<int>(std::size(kMenu));
constexpr int kMenuColumn = 22;
constexpr int kMarkColumn = 18;
constexpr int kSelectionPage = 1;
constexpr int kCourseIntroduction = 2;
constexpr int kFinalTest = 7;
constexpr int kQuitCourse = 8;

// Element 19 after a failed final test, held in memory until the next choice.
constexpr std::int16_t kFailedJustNow = 2;

// The element that records the part of the course an item leads to
// complete: a unit's, or the final test's; none for the others.
std::optional<int> CompleteElement(int item) {
  if (const int unit = kMenu[item - 1].unit; unit != 0) {
    return typing::UnitOnMap(unit).Element();
  }
  if (item == kFinalTest) {
    return element::kFinalTest;
  }
  return std::nullopt;
}

// The notice before a unit whose earlier units are not complete. The doubled
// and quadrupled blanks are part of its texts.
constexpr kit::NoticeForm kNotice{
    .box_colour = 4,
    .double_lines = false,
    .lines = {"You  have  not  completed  all  the",
              "previous topics.    This may affect",
              "your ability to complete the Unit you",
              "selected.    Do you wish to continue?"},
    .answer = "(y or n)",
};

constexpr int kFinishedMark = 2;  // the smiling face
constexpr int kBegunMark = 176;   // the light shade block

constexpr kit::Colour kText{3, 0};
constexpr kit::Colour kPlain{7, 0};
constexpr kit::Colour kWarning{4, 0};

// Under the picture of the menu; one of the two lines after it follows.
// clang-format off
constexpr kit::Entry kPlaceNote[]{
  {18, 37, kText, "(Your place in the course"},
};
constexpr kit::Entry kPlaceSaved[]{
  {19, 38, kText, "will be saved)"},
};
constexpr kit::Entry kPlaceNotSaved[]{
  {19, 38, kText, "will not be saved)"},
};

// The item chosen stands on row 15 after "Going to".
constexpr kit::Entry kGoing[]{
  {10, 21, kPlain, "One Moment Please...."},
};

// The farewell stands on row 5.
constexpr kit::Entry kFarewell[]{
  {2,  24, kPlain,   "Quillowick - \"A Touch Typing Tutor\""},
  {10, 1,  kWarning, "NOTE:  If you are using a floppy disc, be sure to remove"},
  // Deliberate: "store it a safe place" is the farewell's own wording.
  {11, 1,  kWarning, "       the diskette and store it a safe place."},
  {20, 28, kPlain,   "Please press any key...."},
};
// clang-format on

int RowOf(int item) {
  return 2 * item + 2;
}

class Syllabus : public typing::Course {
 public:
  Syllabus(Machine& machine, CourseState& state)
      : Course(machine, state, typing::variant::kSyllabus) {
    for (const MenuEntry& entry : kMenu) {
      MenuItems.emplace_back(entry.text);
    }
  }

  [[noreturn]] void Main() {
    for (;;) {
      MenuScreen();
      MenuChoice = DefaultChoice();
      HighlightMenu(RowOf(1), kMenuColumn, kItems);
      if (Status[element::kFinalTest] == kFailedJustNow &&
          MenuChoice != kFinalTest) {
        Status[element::kFinalTest] = FALSE;
      }
      screen.Clear();
      if (MenuChoice == kQuitCourse) {
        Farewell();
      }
      if (PrerequisitesMissing(MenuChoice) &&
          !kit::NoticeAnsweredYes(machine, kNotice)) {
        continue;
      }
      ShowHandOver(MenuChoice);
      try {
        kit::HandOverTo(machine, kMenu[MenuChoice - 1].program);
      } catch (const kit::ProgramMissing&) {
        ErrorScreen();
      }
    }
  }

 private:
  void MenuScreen() {
    screen.SetColour(3, 0);
    screen.Print(DisplayPage(2));
    screen.Locate(1, 1);
    screen.ShowCursor(false);
    screen.PrintLine(std::string(kColumns, ' '));
    ShowPage(kPlaceNote);
    ShowPage(Status[element::kEnrolled] != FALSE ? kPlaceSaved
                                                 : kPlaceNotSaved);
    screen.SetColour(4, 0);
    for (int item = 1; item <= kItems; ++item) {
      if (const int mark = MarkOf(item); mark != 0) {
        screen.PrintAt(RowOf(item), kMarkColumn, Chr(mark));
      }
    }
  }

  // The mark beside an item: finished, begun, or none (0). Marks test for a
  // nonzero element, where the default item tests for TRUE.
  int MarkOf(int item) const {
    // The selection page and the introduction always count as finished.
    if (item == kSelectionPage || item == kCourseIntroduction) {
      return kFinishedMark;
    }
    const std::optional<int> complete = CompleteElement(item);
    if (!complete) {
      return 0;
    }
    const std::int16_t value = Status[*complete];
    // A final test failed just now is not a finished one.
    const bool finished =
        value != FALSE &&
        !(*complete == element::kFinalTest && value == kFailedJustNow);
    if (finished) {
      return kFinishedMark;
    }
    // A unit with a lesson done is begun.
    if (const int unit = kMenu[item - 1].unit; unit != 0) {
      for (const typing::MapItem& lesson : typing::UnitOnMap(unit).items) {
        if (Status[lesson.element] != FALSE) {
          return kBegunMark;
        }
      }
    }
    return 0;
  }

  // The first part of the course not complete; the selection page when
  // everything is.
  int DefaultChoice() const {
    for (int item = 1; item <= kItems; ++item) {
      if (const std::optional<int> complete = CompleteElement(item);
          complete && Status[*complete] != TRUE) {
        return item;
      }
    }
    return kSelectionPage;
  }

  // Units 2 to 4 warn when an earlier unit is not complete; the final test
  // may be taken at any time.
  bool PrerequisitesMissing(int item) const {
    if (item < 4 || item > 6) {
      return false;
    }
    for (int earlier = 1; earlier < item; ++earlier) {
      if (const std::optional<int> complete = CompleteElement(earlier);
          complete && Status[*complete] != TRUE) {
        return true;
      }
    }
    return false;
  }

  // "One Moment Please" before the item's program is started.
  void ShowHandOver(int item) {
    screen.Clear();
    ShowPage(kGoing);
    // The item's text begins with a blank, so two blanks follow "to".
    screen.PrintAt(15, 21, "Going to " + MenuItem(item));
    kit::Pause(machine, 1);
  }

  void ErrorScreen() {
    // Deliberate: the message speaks of the status records, as it always has.
    // clang-format off
    kit::ShowErrorPage(machine, {
        "There was an error in reading the status records.",
        "",
        "Be sure the diskette is in Drive A and the door is closed... then press ENTER",
        "to return to the Course Menu.",
    });
    // clang-format on
    // Any key returns, not only Enter.
    keyboard.ReadKey();
  }

  [[noreturn]] void Farewell() {
    screen.Clear();
    constexpr int kByeColumn = 20;
    constexpr std::string_view kBye = "Bye, bye, ";
    const std::string after_name =
        std::string(".  ") + (Status[element::kEnrolled] != FALSE
                                  ? "Hope to see you back soon."
                                  : "Thanks for being our guest.");
    kit::Print(machine, {5, kByeColumn, kText,
                         kit::SentenceWithName(kByeColumn, kBye, StudentName,
                                               after_name)});
    ShowPage(kFarewell);
    keyboard.ReadKey();
    machine.End();
  }
};

}  // namespace

std::vector<kit::NamedPage> Pages() {
  return {{"PlaceNote", kPlaceNote},
          {"PlaceSaved", kPlaceSaved},
          {"PlaceNotSaved", kPlaceNotSaved},
          {"Going", kGoing},
          {"Farewell", kFarewell}};
}

void Run(Machine& machine, CourseState& state) {
  Syllabus syllabus(machine, state);
  syllabus.Main();
}

}  // namespace qw::syllabus
