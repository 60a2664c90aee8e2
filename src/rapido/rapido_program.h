#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/typist.h"
#include "platform/machine.h"
#include "rapido/texts.h"
#include "rapido/top_ten.h"

namespace qw::rapido {

// Where a test's lines are typed: line k stands on row 3k and is typed on
// the row under it, from column 1.
constexpr kit::TypingPlace kTestPlace{.first_row = 4,
                                      .column = 1,
                                      .row_step = 3};

// The keys counted as RAPIDO counts them: every correct key but a blank of
// the text, and each line's end.
constexpr kit::TypistForm kTypistForm{
    .counts = kit::TypistForm::Counts::kAllButSpaces};

// A score offered to a list this run, kept so that End can offer it again
// to the lists as the file holds them then.
struct Offer {
  int level;
  std::string name;
  float score;
};

// The lines of a level's test: a Level 1 line ends with the space bar or
// Enter, a Level 2 or 3 line with Enter.
std::vector<kit::TypingLine> TestLines(int level,
                                       const std::vector<std::string>& texts);

// An item of the menu page: the keys that choose it (a letter in either
// case) and what it does.
struct MenuItem {
  std::string_view keys;
  std::function<void()> run;
};

// RAPIDO's state, from its start to End.
class Rapido {
 public:
  explicit Rapido(Machine& machine);

  [[noreturn]] void Main();

 private:
  // The menu page and what it leads to (rapido.cpp).
  void StartUp();
  void MenuPage();
  void DrawMenu();
  // The menu page's item of the key pressed.
  const MenuItem& MenuKey();
  void Instructions();
  void PagePrompt();
  void LevelScreen(int level);
  void Tests(int level);
  std::vector<std::string> NextTest(int level);
  bool Test(int level, const std::vector<std::string>& texts);
  void Results(const kit::TypingResult& result);

  // The registered name, the lists and the file (top_ten_pages.cpp).
  void LoadLists();
  void Registration();
  void TopTenPage();
  [[noreturn]] void End();
  // Reads the file afresh under the directory's lock, offers this run's
  // scores to it and writes it; true once written, false when the player
  // leaves without saving.
  bool Save();
  void OfferResult(float score);

  Machine& machine_;
  Screen& screen_;

  std::string registered_name_;
  bool first_display_ = true;
  int level2_counter_ = 0;
  int level3_counter_ = 0;
  int level_ = 1;
  WordPool pool_;
  Lists lists_{};
  bool changed_ = false;
  std::vector<Offer> offers_;
  // The menu page's items, each with the keys that choose it.
  std::vector<MenuItem> menu_;
};

}  // namespace qw::rapido
