// Unit 4's exercises: the untimed ones of pages 6 and 7, the five timed
// ones with their results, the options page and the closing note.

#include <span>
#include <string>
#include <string_view>

#include "kit/boxes.h"
#include "kit/keys.h"
#include "kit/pages.h"
#include "kit/result_tones.h"
#include "platform/numbers.h"
#include "typing/hand_overs.h"
#include "unit4/unit4_program.h"

namespace qw::unit4 {
namespace {

// The timed exercises, typed in this order; two blanks follow the full
// stops inside lines.
constexpr std::string_view kTimedExercise1[] = {
    "Just one year ago today you opened an account with us,",
    "so this is a good time to express our thanks for your",
    "friendship and business."};
constexpr std::string_view kTimedExercise2[] = {
    "When typing, your body should be erect, and your feet",
    "on the floor.  Your eyes should be on the screen and",
    "not on the keyboard."};
constexpr std::string_view kTimedExercise3[] = {
    "As you type, work for quick,", "firm strokes of all the keys.",
    "Do not press them, for that", "is the wrong way to do this",
    "assignment."};
constexpr std::string_view kTimedExercise4[] = {
    "You will learn to type what you now write by hand.  This is",
    "one of the prized end goals of the course.  This change will",
    "not be quick, but it is sure to come."};
constexpr std::string_view kTimedExercise5[] = {
    "The following must be entered on the form.",
    "Name",
    "Address",
    "City and State",
    "Quantity",
    "Price"};
constexpr std::span<const std::string_view> kTimedExercises[] = {
    kTimedExercise1, kTimedExercise2, kTimedExercise3, kTimedExercise4,
    kTimedExercise5};
constexpr int kLastExercise = 5;

// Line k of a timed exercise stands on row 3k + 4 and is typed under it.
constexpr kit::TypingPlace kTimedPlace{.first_row = 8, .column = 10};

// Untimed: nothing is counted, and a control key where Enter belongs is
// marked like any other wrong key. Timed: every correct key counts, blanks
// and Enters too, and a wrong key where Enter belongs only beeps.
constexpr kit::TypistForm kUntimedForm{.marks_control_keys_at_enter = true};
constexpr kit::TypistForm kTimedForm{};

constexpr kit::Placed kOptionLines[]{
    {8, 20, " [1] Repeat Unit 4 "},
    {10, 20, " [2] Continue Exercises "},
    {12, 20, " [3] Quit Unit 4 (Return to Course Menu) "},
};
constexpr kit::ChoicePage kOptions{
    .title = {1, 25, " UNIT 4 - OPTIONS "},
    .question = {5, 15, "What do you want to do?"},
    .choices = kOptionLines,
    .prompt = {15, 15, "Please press 1, 2 or 3... then press ENTER."},
    .choice_colour = kPractice,
};

constexpr int kRepeatUnit = 1;
constexpr int kQuitUnit = 3;

// clang-format off
// Inside the double box from row 5, column 21 to row 15, column 61.
constexpr kit::Entry kClosingNote[]{
  {5,  37, kTitle, " N O T E "},
  {7,  24, kNote, "Remember, if you need more practice,"},
  {9,  24, kNote, "select Touch Typing Exercises from"},
  {11, 24, kNote, "the Selection Page at the beginning"},
  {13, 24, kNote, "of the course."},
  {20, 23, kPlain, "Press any key to return to Course Menu"},
};
// clang-format on

}  // namespace

std::vector<kit::NamedPage> ExercisePages() {
  // The options page as it is drawn, made when the pages are first listed.
  static const std::vector<kit::Entry> options =
      kit::ChoicePageEntries(kOptions);
  return {{"Options", options}, {"ClosingNote", kClosingNote}};
}

void Unit4::UntimedExercise(int base_row,
                            int column,
                            std::span<const std::string_view> texts) {
  const std::vector<kit::TypingLine> lines = kit::EnterLines(texts);
  const kit::TypingPlace place{.first_row = base_row + 4, .column = column};
  kit::ShowModelLines(machine, lines, place);
  const kit::TypingResult result =
      kit::TypeLines(machine, lines, place, kUntimedForm);
  screen.ShowCursor(false);
  if (result.end == kit::TypingResult::End::kEscaped) {
    throw StartAgain{};
  }
}

// The timed exercises and the options page, until the options page asks for
// the unit again.
void Unit4::Practice() {
  for (;;) {
    TimedExercises();
    screen.ShowCursor(false);
    const int option = kit::NumberedChoice(machine, kOptions);
    if (option == kRepeatUnit) {
      return;
    }
    if (option == kQuitUnit) {
      ClosingNote();
    }
    if (exercise_number_ < 1 || exercise_number_ > kLastExercise) {
      exercise_number_ = 1;
    }
  }
}

// From the current exercise on, until the student asks for the options or
// the last exercise is over; the number then stays at the last exercise.
void Unit4::TimedExercises() {
  for (;;) {
    const int n = exercise_number_;
    TimedExercise(n);
    if (n == kLastExercise) {
      PressSpacebar();
      return;
    }
    ++exercise_number_;
    screen.ShowCursor(false);
    screen.PrintAt(
        23, 10,
        "Press ENTER to try another exercise... or [Esc] for other options");
    if (!kit::EnterBeforeEsc(machine, kit::Rejected::kBeeps)) {
      return;
    }
  }
}

// Exercise n, with its results unless Esc abandons it.
void Unit4::TimedExercise(int n) {
  const std::vector<kit::TypingLine> lines =
      kit::EnterLines(kTimedExercises[n - 1]);
  screen.Clear();
  screen.SetColour(6, 0);
  screen.PrintAt(1, 1, "Exercise" + StandardNumber(n) + "of 5:");
  kit::ShowModelLines(machine, lines, kTimedPlace);
  screen.SetColour(6, 0);
  screen.ShowCursor(true);
  screen.PrintAt(4, 10, "Press SPACEBAR to begin...");
  screen.SetColour(7, 0);
  // Other keys are ignored here without a beep.
  if (kit::ReadOneOf(machine, {' ', kEscape}) == kEscape) {
    return;
  }
  screen.PrintAt(4, 10, std::string(30, ' '));
  const kit::TypingResult result =
      kit::TypeLines(machine, lines, kTimedPlace, kTimedForm);
  if (result.end == kit::TypingResult::End::kCompleted) {
    // There is no pass mark here.
    RecordResult(typing::TypedRecord("exercise " + std::to_string(n), result,
                                     std::nullopt));
    ShowResults(n, result);
  }
}

void Unit4::ShowResults(int n, const kit::TypingResult& result) {
  screen.ShowCursor(false);
  screen.Clear();
  screen.SetColour(0, 7);
  screen.PrintAt(1, 22, "  EXERCISE" + StandardNumber(n) + "- TEST RESULTS  ");
  screen.SetColour(2, 0);
  kit::PlayResultTones(machine);
  // The stopwatch's hours are counted into its minutes, and the rates are
  // taken over at least one second, so no figure is infinite or an hour out.
  const kit::TypingFigures figures = kit::FiguresOf(result);
  screen.PrintAt(7, 25,
                 "■ TIME: " + StandardNumber(figures.minutes) + ":" +
                     StandardNumber(figures.seconds));
  screen.PrintAt(9, 25, "■ WORDS TYPED: " + StandardNumber(figures.words));
  screen.PrintAt(11, 25,
                 "■ WORDS-PER-MINUTE: " + Fixed31(figures.words_per_minute));
  screen.PrintAt(15, 25, "■ ERRORS: " + StandardNumber(result.errors));
  screen.PrintAt(
      17, 25,
      "■ CORRECTED WPM: " + Fixed31(figures.corrected_words_per_minute));
}

void Unit4::ClosingNote() {
  screen.Clear();
  kit::DrawDoubleBox(machine, {5, 21, 15, 61});
  ShowPage(kClosingNote);
  keyboard.ReadKey();
  kit::HandOver(machine, typing::hand_over::kFourDotsToCourseMenu);
}

}  // namespace qw::unit4
