#include "practice/practice.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>

#include "kit/fit.h"
#include "kit/keyboard_picture.h"
#include "kit/keys.h"
#include "kit/typist.h"
#include "platform/numbers.h"
#include "practice/drill.h"
#include "practice/keys.h"
#include "practice/words.h"
#include "typing/course_setup.h"
#include "typing/history.h"
#include "typing/key_figures.h"
#include "typing/roster.h"
#include "typing/status_file.h"

namespace qw::practice {
namespace {

constexpr kit::Colour kBody{7, 0};
constexpr kit::Colour kLabel{3, 0};
constexpr kit::Colour kNote{6, 0};
// The model line, as the copy exercise shows it.
constexpr int kModelColour = 14;

// The practice's rows under the keyboard picture: who practises, the focus
// keys with their fingers (three to a row), the model line and the typing
// line under it, the last line's result and what changed in the focus.
constexpr int kWhoRow = 16;
constexpr int kFocusRow = 17;
constexpr int kFocusColumn = 13;
constexpr int kFocusWidth = 22;
constexpr int kModelRow = 19;
constexpr int kResultRow = 22;
constexpr int kChangeRow = 23;

// The rule a key leaves the focus by, as the page states it.
constexpr int kCleanLines = 2;
constexpr float kInTimeSeconds = 1.0f;
// The history's weakest keys the practice starts from.
constexpr std::size_t kKeysFromHistory = 3;

// Under the keyboard picture. The student's name or "a guest" stands after
// "Practising for:" on row 16, the focus keys from column 13 of rows 17 and
// 18, the model line on row 19, the result on row 22 and the change in the
// focus on row 23.
// clang-format off
constexpr kit::Entry kPracticePage[]{
  {16, 1,  kLabel, "Practising for:"},
  {16, 59, kLabel, "Esc ends the practice."},
  {17, 1,  kLabel, "Focus keys:"},
  {24, 1,  kBody,  "Type each line as it stands: a wrong key beeps and waits for the right one."},
  {25, 1,  kBody,  "A key leaves the focus after 2 lines in a row with no miss, found in under 1 s."},
};
// The summary after Esc: one row per key practised from row 7 (before:
// the history's figures; now: this practice's), the lines typed after
// "Lines typed:" on row 4, the keys still in the focus on row 21.
constexpr kit::Entry kSummaryPage[]{
  {4,  1,  kLabel, "Lines typed:"},
  {5,  1,  kLabel, "Keys practised:"},
  {6,  1,  kLabel, "Key  Finger          Before: missed  found in    Now: missed  found in"},
  {21, 1,  kLabel, "Still to practise:"},
  {23, 1,  kBody,  "Press any key to end the practice..."},
};
// clang-format on
constexpr int kSummaryFirstRow = 7;
constexpr int kSummaryRows = 13;

std::string Named(const std::vector<char>& keys) {
  std::string text;
  for (char key : keys) {
    text += (text.empty() ? "" : " ") + KeyName(key);
  }
  return text;
}

bool Holds(const std::vector<char>& keys, char key) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// A share as the screens show it: "  4.0 %".
std::string PercentText(float share) {
  return Fixed31(share * 100.0f) + " %";
}

std::string SecondsText(const typing::KeyFigures& figures) {
  return figures.timed > 0 ? Fixed31(figures.mean_seconds) + " s" : "    -  ";
}

// The figures of `key`, when `all` has any.
std::optional<typing::KeyFigures> FiguresOf(
    const std::vector<typing::KeyFigures>& all,
    char key) {
  for (const typing::KeyFigures& figures : all) {
    if (figures.key == key) {
      return figures;
    }
  }
  return std::nullopt;
}

// One practice: the focus keys and how each is doing, the builder of its
// lines, and the results of this practice.
class Practice {
 public:
  Practice(Machine& machine,
           CourseState& state,
           const std::vector<char>& named_keys)
      : machine_(machine),
        screen_(machine.screen),
        state_(state),
        builder_(Words()) {
    if (state_.Status[element::kEnrolled] == TRUE && state_.Slot >= 1 &&
        state_.Slot <= typing::kSlots) {
      reading_ = typing::ReadHistory(machine_.disk,
                                     typing::FilesOfSlot(state_.Slot).history);
      enrolled_ = true;
    }
    focus_ = named_keys.empty()
                 ? typing::WeakestKeys(reading_.records, kKeysFromHistory)
                 : named_keys;
    practised_ = focus_;
    machine_.random.Seed(static_cast<unsigned>(machine_.clock.TimeOfDay()) %
                         60u);
  }

  void Run() {
    DrawPage();
    if (enrolled_ && (reading_.disk == DiskResult::kTooLarge ||
                      reading_.disk == DiskResult::kFailed)) {
      Note("Your history could not be read: the practice starts afresh.");
    }
    for (;;) {
      const std::string line = builder_.Build(focus_, machine_.random);
      const std::vector<char> focus_of_line = focus_;
      if (!TypeLine(line, focus_of_line)) {
        break;
      }
    }
    ShowSummary();
  }

 private:
  void DrawPage() {
    kit::ShowKeyboardLayout(machine_);
    kit::ShowPage(machine_, kPracticePage, [] {});
    const std::string who = enrolled_ ? state_.StudentName : "a guest";
    kit::Print(machine_, {kWhoRow, 17, kBody, kit::FitToCells(who, 40)});
    ShowFocus();
  }

  kit::KeyPositions Keys() const { return {state_.KeyRow, state_.KeyColumn}; }

  // The focus keys marked on the picture and named with their fingers.
  void ShowFocus() {
    for (char key : practised_) {
      kit::RestoreKey(machine_, Keys(), KeyName(key)[0]);
    }
    for (char key : focus_) {
      kit::HighlightKey(machine_, Keys(), KeyName(key)[0]);
    }
    screen_.SetColour(7, 0);
    for (int row : {kFocusRow, kFocusRow + 1}) {
      screen_.PrintAt(row, kFocusColumn,
                      std::string(kColumns - kFocusColumn + 1, ' '));
    }
    if (focus_.empty()) {
      screen_.PrintAt(kFocusRow, kFocusColumn,
                      "none: every letter evenly, then the keys you miss");
      return;
    }
    for (std::size_t i = 0; i < focus_.size(); ++i) {
      const int row = kFocusRow + static_cast<int>(i / 3);
      const int column = kFocusColumn + static_cast<int>(i % 3) * kFocusWidth;
      screen_.SetColour(15, 0);
      screen_.PrintAt(row, column, KeyName(focus_[i]));
      screen_.SetColour(7, 0);
      screen_.PrintAt(row, column + 2, FingerOf(focus_[i]));
    }
  }

  void Note(std::string_view text) {
    screen_.SetColour(kNote.foreground, 0);
    screen_.PrintAt(kChangeRow, 1, std::string(kColumns, ' '));
    screen_.PrintAt(kChangeRow, 1, kit::FitToCells(text, kColumns));
    screen_.SetColour(7, 0);
  }

  // Shows and takes one line; false when Esc ends the practice.
  bool TypeLine(const std::string& line, const std::vector<char>& focus) {
    screen_.SetColour(7, 0);
    for (int row : {kModelRow, kModelRow + 1}) {
      screen_.PrintAt(row, 1, std::string(kColumns, ' '));
    }
    // Centred as the copy exercise centres its line.
    const int column = 40 - static_cast<int>(line.size()) / 2;
    screen_.SetColour(kModelColour, 0);
    screen_.PrintAt(kModelRow, column, line);
    const kit::TypistForm form{.correction =
                                   kit::TypistForm::Correction::kRetype};
    const kit::TypingResult result =
        kit::TypeLines(machine_, {{line, kit::LineEnd::kNone}},
                       {.first_row = kModelRow + 1, .column = column}, form);
    screen_.ShowCursor(false);
    if (result.end != kit::TypingResult::End::kCompleted) {
      return false;
    }
    ++lines_;
    Record(result, focus);
    ShowResult(result);
    UpdateFocus(line, result);
    return true;
  }

  void Record(const kit::TypingResult& result, const std::vector<char>& focus) {
    typing::HistoryRecord record = typing::TypedRecord(
        focus.empty() ? "all letters" : Named(focus), result, std::nullopt);
    record.found = result.found;
    session_.push_back(record);
    typing::RecordResult(machine_, state_, "PRACTICE", record);
  }

  void ShowResult(const kit::TypingResult& result) {
    const kit::TypingFigures figures = kit::FiguresOf(result);
    const int all = result.counted + result.errors;
    const float right =
        all > 0 ? static_cast<float>(result.counted) / static_cast<float>(all)
                : 1.0f;
    // The keys missed by their legends; the space bar by its name.
    std::vector<char> keys;
    bool space = false;
    for (const auto& [code, count] : result.missed.counts()) {
      if (const std::optional<char> key = typing::KeyboardKeyOf(code);
          key && !Holds(keys, *key)) {
        keys.push_back(*key);
      }
      space = space || code == ' ';
    }
    std::string missed = Named(keys);
    if (space) {
      missed += missed.empty() ? "Space" : " Space";
    }
    screen_.SetColour(kNote.foreground, 0);
    screen_.PrintAt(kResultRow, 1, std::string(kColumns, ' '));
    screen_.PrintAt(
        kResultRow, 1,
        kit::FitToCells(
            "Line " + std::to_string(lines_) + ": " +
                Fixed31(figures.words_per_minute) + " words a minute  " +
                PercentText(right) +
                " right   missed: " + (missed.empty() ? "none" : missed),
            kColumns));
    screen_.SetColour(7, 0);
  }

  // A key missed joins the focus; a focus key that went two lines in a row
  // without a miss and in time leaves it.
  void UpdateFocus(const std::string& line, const kit::TypingResult& result) {
    std::vector<char> joined;
    std::vector<char> left;
    for (const auto& [code, count] : result.missed.counts()) {
      const std::optional<char> key = typing::KeyboardKeyOf(code);
      if (!key) {
        continue;
      }
      clean_[*key] = 0;
      if (!Holds(focus_, *key) && focus_.size() < kMostFocus) {
        focus_.push_back(*key);
        joined.push_back(*key);
        if (!Holds(practised_, *key)) {
          practised_.push_back(*key);
        }
      }
    }
    for (char key : std::vector<char>(focus_)) {
      if (line.find(key) == std::string::npos || Holds(joined, key)) {
        continue;
      }
      if (result.missed.Of(static_cast<std::uint8_t>(key)) > 0) {
        continue;
      }
      const kit::KeyTimes::Entry times =
          result.found.Of(static_cast<std::uint8_t>(key));
      const bool in_time =
          times.count == 0 ||
          static_cast<float>(times.milliseconds) <
              kInTimeSeconds * 1000.0f * static_cast<float>(times.count);
      clean_[key] = in_time ? clean_[key] + 1 : 0;
      if (clean_[key] >= kCleanLines) {
        std::erase(focus_, key);
        left.push_back(key);
      }
    }
    const std::string leave =
        Named(left) + (left.size() > 1 ? " leave" : " leaves") + " the focus";
    const std::string join =
        Named(joined) + (joined.size() > 1 ? " join" : " joins");
    std::string change;
    if (!left.empty() && !joined.empty()) {
      // One sentence, so that both keep to the row whole (six keys at most
      // between them).
      change = leave + " (typed right and in time); " + join + " it (missed).";
    } else if (!left.empty()) {
      change = leave + ": typed right and in time.";
    } else if (!joined.empty()) {
      change = join + " the focus: missed in this line.";
    }
    Note(change);
    ShowFocus();
  }

  void ShowSummary() {
    kit::TitleBar(machine_, " PRACTICE SUMMARY ");
    kit::ShowPage(machine_, kSummaryPage, [] {});
    screen_.SetColour(7, 0);
    screen_.PrintAt(4, 17, std::to_string(lines_));
    screen_.PrintAt(
        5, 17,
        practised_.empty() ? "none: every letter evenly" : Named(practised_));
    const std::vector<typing::KeyFigures> before =
        typing::KeyFiguresOf(reading_.records);
    const std::vector<typing::KeyFigures> now = typing::KeyFiguresOf(session_);
    int row = kSummaryFirstRow;
    for (char key : practised_) {
      if (row == kSummaryFirstRow + kSummaryRows) {
        break;
      }
      std::string text = " " + KeyName(key) + "   " +
                         kit::FitToCells(FingerOf(key) + "              ", 16);
      const auto column = [&](const std::optional<typing::KeyFigures>& f) {
        return f ? PercentText(f->miss_rate) + "  " + SecondsText(*f)
                 : std::string("    -        -  ");
      };
      text += "        " + column(FiguresOf(before, key)) + "         " +
              column(FiguresOf(now, key));
      screen_.PrintAt(row++, 1, kit::FitToCells(text, kColumns));
    }
    screen_.PrintAt(
        21, 20,
        focus_.empty() ? "none: every key left the focus" : Named(focus_));
    screen_.ShowCursor(false);
    // Keys typed on after Esc do not end the summary unseen.
    machine_.keyboard.Flush();
    machine_.keyboard.ReadKey();
  }

  Machine& machine_;
  Screen& screen_;
  CourseState& state_;
  LineBuilder builder_;
  bool enrolled_ = false;
  typing::HistoryReading reading_{};
  std::vector<char> focus_;
  // Every key that was in the focus at some time, in the order it came.
  std::vector<char> practised_;
  // Lines in a row each focus key went without a miss and in time.
  std::map<char, int> clean_;
  std::vector<typing::HistoryRecord> session_;
  int lines_ = 0;
};

}  // namespace

int FindStudent(Disk& disk,
                std::string_view who,
                Request& request,
                std::string& error) {
  request.slot = 0;
  request.name.clear();
  if (who.empty()) {
    return 0;
  }
  const bool by_slot = std::all_of(who.begin(), who.end(),
                                   [](char c) { return c >= '0' && c <= '9'; });
  int slot = 0;
  if (by_slot) {
    const auto [end, failure] =
        std::from_chars(who.data(), who.data() + who.size(), slot);
    if (failure != std::errc{} || slot < 1 || slot > typing::kSlots) {
      error = "slot " + std::string(who) +
              " is no roster slot: slots are numbered 1 to " +
              std::to_string(typing::kSlots);
      return 2;
    }
  }
  typing::Roster roster;
  if (typing::ReadRoster(disk, roster) == DiskResult::kFailed) {
    error = "the roster (\"students\") could not be read";
    return 1;
  }
  for (int s = 1; s <= typing::kSlots; ++s) {
    if (roster.Occupied(s) &&
        (by_slot ? s == slot : SameFileName(roster.Name(s), who))) {
      request.slot = s;
      request.name = roster.Name(s);
      return 0;
    }
  }
  error = by_slot ? "no student is enrolled in slot " + std::string(who)
                  : "no enrolled student is named \"" + std::string(who) + "\"";
  return 1;
}

void Run(Machine& machine, CourseState& state) {
  Practice(machine, state, {}).Run();
}

void Practise(Machine& machine, CourseState& state, const Request& request) {
  if (request.slot > 0) {
    typing::SetUpStudent(machine.disk, state, request.slot, request.name);
  }
  Practice(machine, state, request.keys).Run();
}

std::vector<kit::NamedPage> Pages() {
  return {{"practice", kPracticePage}, {"summary", kSummaryPage}};
}

}  // namespace qw::practice
