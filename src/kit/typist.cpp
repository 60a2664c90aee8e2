#include "kit/typist.h"

#include <algorithm>

#include "kit/keys.h"
#include "kit/timed_poll.h"
#include "platform/clock.h"
#include "platform/cp437.h"

namespace qw::kit {
namespace {

using End = TypingResult::End;

// What a key typed at one position does.
enum class Verdict { kAccepted, kEscaped, kBeepOnly, kError };

void Add(int& counter) {
  counter = std::min(counter + 1, kMostCount);
}

// A key that writes nothing of its own: an extended key or a control key.
bool IsControl(const Key& key) {
  return key.extended() || key.code < 32;
}

// One run of typing: the lines, the form, the stopwatch and the counts.
class Typing {
 public:
  Typing(Machine& machine, const TypingPlace& place, const TypistForm& form)
      : machine_(machine),
        screen_(machine.screen),
        place_(place),
        form_(form),
        stopwatch_(machine.clock) {
    stopwatch_.Start();
    if (form.time_limit) {
      poll_.emplace(machine, *form.time_limit);
    }
  }

  TypingResult Run(const std::vector<TypingLine>& lines) {
    for (int k = 1; k <= static_cast<int>(lines.size()); ++k) {
      if (const std::optional<End> end = TypeLine(k, lines[k - 1])) {
        return Finish(*end);
      }
    }
    return Finish(End::kCompleted);
  }

 private:
  // Nothing, or how the typing ended within the line.
  std::optional<End> TypeLine(int k, const TypingLine& line) {
    // Typed keys are compared as code page 437 codes, as the screen holds
    // them.
    const std::string text = ToCp437(line.text);
    const int row = place_.RowOf(k);
    ReleaseCapsLock(machine_);
    screen_.SetColour(7, 0);
    screen_.Locate(row, place_.column);
    screen_.ShowCursor(true);
    // Each character of the text, then the line's end, if it has one.
    const int last =
        static_cast<int>(text.size()) - (line.end == LineEnd::kNone ? 1 : 0);
    // When the key before was accepted; none before the line's first.
    std::optional<double> previous;
    for (int i = 0; i <= last; ++i) {
      const bool at_end = i == static_cast<int>(text.size());
      const int column = place_.column + i;
      for (;;) {
        const std::optional<Key> key = NextKey();
        if (!key) {
          return End::kOutOfTime;
        }
        if (IsEndKey(*key)) {
          return End::kEndKey;
        }
        const Verdict verdict =
            at_end ? JudgeEnd(*key, line.end) : JudgeCharacter(*key, text[i]);
        if (verdict == Verdict::kAccepted) {
          if (form_.counts == TypistForm::Counts::kEveryKey || at_end ||
              text[i] != ' ') {
            Add(result_.counted);
          }
          Write(*key, row, column);
          const double now = machine_.clock.Now();
          if (previous && !at_end) {
            // Bounded before it becomes an int: a key found days later
            // would not fit one.
            result_.found.Add(
                static_cast<std::uint8_t>(text[i]),
                static_cast<int>(std::min((now - *previous) * 1000.0,
                                          double{KeyTimes::kLongestTime})));
          }
          previous = now;
          break;
        }
        if (verdict == Verdict::kEscaped) {
          return End::kEscaped;
        }
        ErrorBeep(machine_);
        if (verdict == Verdict::kBeepOnly) {
          continue;
        }
        if (form_.correction == TypistForm::Correction::kBackspace) {
          Mark(*key, row, column);
        }
        Add(result_.errors);
        result_.missed.Add(at_end ? kEnter
                                  : static_cast<std::uint8_t>(text[i]));
        if (form_.most_errors && result_.errors > *form_.most_errors) {
          return End::kTooManyErrors;
        }
        if (form_.correction == TypistForm::Correction::kRetype) {
          // Nothing was shown; the cursor waits for the right key.
          continue;
        }
        if (const std::optional<End> end = AwaitBackspace()) {
          return end;
        }
        // The marked key is erased; the same character is awaited again.
        screen_.Locate(row, column);
        screen_.PrintCodes(" ");
        screen_.Locate(row, column);
      }
    }
    return std::nullopt;
  }

  Verdict JudgeCharacter(const Key& key, char expected) const {
    if (key.Is(static_cast<unsigned char>(expected))) {
      return Verdict::kAccepted;
    }
    return key.Is(kEscape) ? Verdict::kEscaped : Verdict::kError;
  }

  Verdict JudgeEnd(const Key& key, LineEnd end) const {
    if (key.Is(kEnter) || (end == LineEnd::kSpaceOrEnter && key.Is(' '))) {
      return Verdict::kAccepted;
    }
    if (key.Is(kEscape)) {
      return Verdict::kEscaped;
    }
    if (end == LineEnd::kSpaceOrEnter ||
        (form_.marks_control_keys_at_enter && IsControl(key))) {
      return Verdict::kError;
    }
    // A wrong key where Enter belongs costs nothing: it only beeps.
    return Verdict::kBeepOnly;
  }

  // After a marked error only Backspace goes on; other keys beep and count
  // nothing. Nothing, or how the typing ended meanwhile.
  std::optional<End> AwaitBackspace() {
    for (;;) {
      const std::optional<Key> key = NextKey();
      if (!key) {
        return End::kOutOfTime;
      }
      if (IsEndKey(*key)) {
        return End::kEndKey;
      }
      if (key->Is(kBackspace)) {
        return std::nullopt;
      }
      if (key->Is(kEscape)) {
        return End::kEscaped;
      }
      ErrorBeep(machine_);
    }
  }

  // An accepted key as typed: Enter takes the cursor to the next row.
  void Write(const Key& key, int row, int column) {
    if (key.Is(kEnter)) {
      screen_.Locate(row + 1, 1);
      return;
    }
    screen_.Locate(row, column);
    screen_.PrintCodes(std::string(1, static_cast<char>(key.code)));
  }

  // A wrong key in reverse video; a control key shows as a blank.
  void Mark(const Key& key, int row, int column) {
    screen_.SetColour(0, 7);
    screen_.Locate(row, column);
    screen_.PrintCodes(
        std::string(1, IsControl(key) ? ' ' : static_cast<char>(key.code)));
    screen_.SetColour(7, 0);
  }

  bool IsEndKey(const Key& key) const {
    return form_.end_key && key.Is(*form_.end_key);
  }

  // The next key, or nothing once the time limit has passed.
  std::optional<Key> NextKey() {
    if (poll_) {
      return poll_->NextKey();
    }
    return machine_.keyboard.ReadKey();
  }

  TypingResult Finish(End end) {
    result_.end = end;
    result_.seconds = stopwatch_.Seconds();
    return result_;
  }

  Machine& machine_;
  Screen& screen_;
  const TypingPlace& place_;
  const TypistForm& form_;
  Stopwatch stopwatch_;
  std::optional<TimedPoll> poll_;
  TypingResult result_{.end = End::kCompleted};
};

}  // namespace

std::vector<TypingLine> EnterLines(std::span<const std::string_view> texts) {
  std::vector<TypingLine> lines;
  for (std::string_view text : texts) {
    lines.push_back({std::string(text), LineEnd::kEnter});
  }
  return lines;
}

void ShowModelLines(Machine& machine,
                    const std::vector<TypingLine>& lines,
                    const TypingPlace& place) {
  machine.screen.SetColour(0, 7);
  for (int k = 1; k <= static_cast<int>(lines.size()); ++k) {
    machine.screen.PrintAt(place.RowOf(k) - 1, place.column, lines[k - 1].text);
  }
}

TypingResult TypeLines(Machine& machine,
                       const std::vector<TypingLine>& lines,
                       const TypingPlace& place,
                       const TypistForm& form) {
  return Typing(machine, place, form).Run(lines);
}

TypingFigures FiguresOf(const TypingResult& result) {
  const float elapsed = static_cast<float>(std::max(result.seconds, 1));
  const float words = static_cast<float>(result.counted) / 5.0f;
  return {
      .minutes = result.seconds / 60,
      .seconds = result.seconds % 60,
      .words = words,
      .words_per_minute = words / elapsed * 60.0f,
      .corrected_words_per_minute =
          (words - static_cast<float>(result.errors)) / elapsed * 60.0f,
  };
}

}  // namespace qw::kit
