#include "kit/keys.h"
#include "platform/cp437.h"
#include "platform/numbers.h"
#include "typing/course.h"

namespace qw::typing {

void Course::CopyExercise() {
  const int r = ExerciseRow;
  // Typed keys are compared as code page 437 codes, as the screen holds them.
  const std::string text = ToCp437(ExerciseText);
  const int length = static_cast<int>(text.size());
  // Centred; a half rounds up, so 75 characters start in column 3.
  const int c = 40 - length / 2;
  screen.SetForeground(14);
  screen.Locate(r, c);
  screen.PrintCodes(text);
  kit::KeyMisses missed;
  // Takes the keys of one attempt; false when Esc abandons it.
  const auto type_line = [&] {
    for (int i = 0; i < length; ++i) {
      for (;;) {
        const Key key = keyboard.ReadKey();
        if (key.Is(kEscape)) {
          return false;
        }
        if (key.Is(static_cast<unsigned char>(text[i]))) {
          screen.PrintCodes(text.substr(i, 1));
          break;
        }
        // A wrong key can be neither erased nor skipped: the cursor stays
        // until the right one comes.
        kit::ErrorBeep(machine);
        ++ExerciseErrors;
        missed.Add(static_cast<std::uint8_t>(text[i]));
      }
    }
    return true;
  };
  for (;;) {
    screen.SetForeground(7);
    screen.Locate(r + 1, c);
    screen.ShowCursor(true);
    ExerciseErrors = 0;
    ExerciseCompleted = false;
    missed = {};
    kit::ReleaseCapsLock(machine);
    if (!type_line()) {
      screen.ShowCursor(false);
      screen.SetForeground(6);
      screen.PrintAt(r + 4, 1, "Do you want to start over? (Y or N)");
    } else {
      ExerciseCompleted = true;
      // The line itself names the drill; the copy exercise has no clock and
      // no pass mark of its own.
      RecordResult({.exercise = ExerciseText,
                    .drill = DrillNumber(ExerciseText),
                    .keystrokes = length,
                    .errors = ExerciseErrors,
                    .missed = missed});
      screen.ShowCursor(false);
      screen.SetForeground(6);
      if (ExerciseErrors == 0) {
        screen.PrintAt(r + 4, 1, "         * * *  No errors  * * *");
        screen.PrintAt(r + 6, 1,
                       "Do you want to do the exercise again? (Y or N)");
      } else {
        screen.PrintAt(r + 4, 1,
                       "You made" + StandardNumber(ExerciseErrors) + "error" +
                           (ExerciseErrors > 1 ? "s" : "") +
                           "... Do you want to try again? (Y or N)");
      }
      screen.SetForeground(7);
      kit::ReleaseCapsLock(machine);
    }

    for (;;) {
      const Key key = keyboard.ReadKey();
      if (key.Is(kEscape)) {
        throw kit::BackToMenu{};
      }
      if (key.Is('N') || key.Is('n')) {
        return;
      }
      if (key.Is('Y') || key.Is('y')) {
        break;
      }
      kit::ErrorBeep(machine);
    }
    // The model line stays; the typing line and the questions go.
    for (int row : {r + 1, r + 4, r + 6}) {
      screen.PrintAt(row, 1, std::string(kColumns, ' '));
    }
  }
}

void Course::CopyExerciseOnRow15() {
  ExerciseRow = 15;
  CopyExercise();
}

}  // namespace qw::typing
