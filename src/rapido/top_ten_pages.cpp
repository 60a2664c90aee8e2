// The registration page, the top-ten page, End and the file TOP10.

#include <optional>
#include <string>
#include <vector>

#include "kit/fit.h"
#include "kit/keys.h"
#include "kit/line_input.h"
#include "kit/pages.h"
#include "kit/prompts.h"
#include "kit/shared_file.h"
#include "platform/numbers.h"
#include "rapido/rapido_program.h"

namespace qw::rapido {
namespace {

// The registration field: 16 small squares from row 9, column 30. Esc and
// every other control key only beep; so does a comma, which would end the
// name in the file. An empty name is taken.
constexpr int kFieldRow = 9;
constexpr int kFieldColumn = 30;
constexpr kit::FieldForm kNameField{.row = kFieldRow,
                                    .column = kFieldColumn,
                                    .width = kLongestName,
                                    .marker_colour = kit::Colour{6},
                                    .typed_colour = kit::Colour{14},
                                    .accepts = NameCharacter,
                                    .esc = kit::FieldForm::Esc::kRejected,
                                    .releases_caps_lock = true,
                                    .hides_cursor = true};

// Where each level's column of the top-ten page stands: its heading, names
// and scores.
struct TopTenColumn {
  std::string_view heading;
  int column;
  int score_column;
  int score_width;  // the cells up to the next column or the row's end
};
constexpr TopTenColumn kTopTenColumns[kLevels] = {
    {"   Level 1 - Easy     ", 5, 22, 9},
    {"  Level 2 - Medium    ", 31, 48, 9},
    {"  Level 3 - Difficult ", 57, 74, 7},
};

constexpr std::string_view kDriveLine =
    "Be sure the diskette is in Drive A and the door is closed.";

}  // namespace

void Rapido::LoadLists() {
  // Any failure is silent: the places not read stay free.
  std::vector<std::string> lines;
  if (ReadLines(machine_.disk, kTopTenFile, lines, kLevels * kRanks) ==
      DiskResult::kOk) {
    lists_ = ListsFromLines(lines);
  }
}

void Rapido::Registration() {
  kit::TitleBar(machine_, " R E G I S T R A T I O N ", 28);
  screen_.SetColour(6, 0);
  screen_.PrintAt(
      6, 8,
      "Please type your name, nickname, or pseudonym... then press ENTER.");
  // The previous name goes as soon as the page opens.
  registered_name_.clear();
  // The form gives nothing up: a name, perhaps empty, always comes back.
  const std::string name = *kit::ReadField(machine_, kNameField);
  // Leading blanks go too: the file drops them on reading, so a name kept
  // with them would not find its own entry again.
  registered_name_ = RegisteredName(name);
  first_display_ = true;
}

void Rapido::TopTenPage() {
  kit::TitleBar(machine_, " * * *  T O P   10  * * * ", 28);
  screen_.SetColour(6, 0);
  screen_.PrintAt(4, 28, "CORRECTED WORDS-PER-MINUTE");
  screen_.SetColour(0, 7);
  for (const TopTenColumn& column : kTopTenColumns) {
    screen_.PrintAt(7, column.column, column.heading);
  }
  screen_.SetColour(6, 0);
  for (int rank = 1; rank <= kRanks; ++rank) {
    const int row = rank + 8;
    screen_.PrintAt(row, 1, StandardNumber(rank));
    for (int level = 0; level < kLevels; ++level) {
      const TopTenColumn& column = kTopTenColumns[level];
      const Place& place = lists_[level][rank - 1];
      screen_.Locate(row, column.column);
      screen_.PrintCodes(place.name);
      // A score no test gives, read from a damaged file, still stays out of
      // the next column.
      screen_.PrintAt(
          row, column.score_column,
          kit::FitToCells(Fixed31(place.score), column.score_width));
    }
  }
  screen_.SetForeground(7);
  screen_.PrintAt(23, 25, "Press any key to return to Menu...");
  // A key typed before this point also counts.
  machine_.keyboard.ReadKey();
}

void Rapido::OfferResult(float score) {
  offers_.push_back({level_, registered_name_, score});
  if (!OfferScore(lists_[level_ - 1], registered_name_, score)) {
    return;
  }
  screen_.SetForeground(15);
  screen_.PrintAt(20, 25, "* Top 10 list has been adjusted *");
  screen_.SetForeground(7);
  changed_ = true;
}

void Rapido::End() {
  screen_.Clear();
  if (changed_) {
    screen_.PrintAt(10, 30, "One Moment Please....");
    if (!Save()) {
      // Given up: the menu page again, the lists and the changed flag as
      // they were, so that End can be chosen again.
      throw kit::BackToMenu{};
    }
    // The sign that the lists are saved.
    kit::ErrorBeep(machine_);
  }
  screen_.Clear();
  screen_.SetColour(2, 0);
  screen_.PrintAt(10, 32, " One Moment Please ");
  kit::Pause(machine_, 1);
  kit::HandOverTo(machine_, "arcadia");
}

bool Rapido::Save() {
  const kit::SharedFileForm form{
      .name = kTopTenFile,
      .most_lines = kLevels * kRanks,
      .in_use = "The TOP 10 list is in use at another terminal.",
      .unreadable = "There was an error in reading the TOP 10 list.",
      .unwritable = "There was an error in saving the TOP 10 list.",
      .drive_line = kDriveLine,
      .after_page =
          [this](bool again) {
            screen_.SetColour(7, 0);
            screen_.Clear();
            if (again) {
              screen_.PrintAt(10, 30, "One Moment Please....");
            }
          },
  };
  // Another terminal may have saved its results since this one started:
  // the file is read again under the lock and this run's scores are offered
  // to it, so that both are kept.
  Lists lists;
  if (kit::UpdateSharedFile(machine_, form,
                            [&](const std::vector<std::string>& lines)
                                -> std::optional<std::vector<std::string>> {
                              lists = ListsFromLines(lines);
                              for (const Offer& offer : offers_) {
                                OfferScore(lists[offer.level - 1], offer.name,
                                           offer.score);
                              }
                              return LinesOf(lists);
                            }) != kit::SharedUpdate::kWritten) {
    return false;
  }
  lists_ = lists;
  changed_ = false;
  return true;
}

}  // namespace qw::rapido
