// The keyboard picture and the marks on its keys.

#include "kit/keyboard_picture.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "kit/kit_fixture.h"
#include "platform/screen_commands.h"
#include "support/case_names.h"

namespace qw::kit {
namespace {

using qw::testing::CaseName;
using qw::testing::PrintTo;

class CommandLog : public ScreenCommandHandler {
 public:
  explicit CommandLog(const Screen& screen) : screen_(screen) {}
  void OnScreenCommand(std::string_view command) override {
    // Copied into a string, because the view need not outlive the call.
    commands.emplace_back(command);
    // Read at the moment of the command; after ShowKeyboardLayout returns, the cursor has already
    // been switched off.
    cursor_shown_at_command = screen_.cursor_visible();
  }
  std::vector<std::string> commands;
  bool cursor_shown_at_command = false;

 private:
  const Screen& screen_;
};

TEST_F(KitTest, KeyboardLayoutShowsPageOneUnderItsTitle) {
  CommandLog log(box.machine.screen);
  box.machine.screen.SetCommandHandler(&log);
  box.machine.screen.SetColour(7, 1);
  // Fills the title row in another colour, so that cells the title fails to overwrite stand out.
  box.machine.screen.PrintAt(1, 1, std::string(80, '#'));
  ShowKeyboardLayout(machine);
  EXPECT_EQ(log.commands, std::vector<std::string>{"*dp 1"});
  // Together with the check below this fixes the order: the picture is asked for first and the
  // cursor hidden afterwards.
  EXPECT_TRUE(log.cursor_shown_at_command);
  // The title has 29 characters, and 22 + 29 + 29 fills the 80 columns, so it starts at column 23.
  EXPECT_EQ(box.Row(1), std::string(22, ' ') + "K E Y B O A R D   L A Y O U T" +
                            std::string(29, ' '));
  EXPECT_EQ(box.ColourAt(1, 1), "3 on 0");
  EXPECT_EQ(box.ColourAt(1, 23), "3 on 0");
  EXPECT_FALSE(box.machine.screen.cursor_visible());
  EXPECT_EQ(box.machine.screen.attribute(), MakeAttribute(7, 0));
}

// Where two legends stand: "F" at row 12, column 30 and ";" at row 12,
// column 54.
std::array<std::int16_t, 93> Rows() {
  // Indexed by legend number. The braces set the rest to zero, and the cases below use only the
  // two keys filled in.
  std::array<std::int16_t, 93> rows{};
  rows[LegendOf('f')] = 12;
  rows[LegendOf(';')] = 12;
  return rows;
}
std::array<std::int16_t, 93> Columns() {
  std::array<std::int16_t, 93> columns{};
  columns[LegendOf('f')] = 30;
  columns[LegendOf(';')] = 54;
  return columns;
}
const std::array<std::int16_t, 93> kLegendRows = Rows();
const std::array<std::int16_t, 93> kLegendColumns = Columns();
// Must stay below the two arrays: objects in one file are initialised from top to bottom, and this
// one is built from them.
const KeyPositions kKeys{kLegendRows, kLegendColumns};

struct MarkCase {
  const char* name;
  // What is done to the key; the switch in the test picks the matching call.
  enum class Mark { kFlash, kHighlight, kRestore } mark;
  char key;
  int column;           // the legend's
  const char* shown;    // from the column before the legend, three cells
  const char* colours;  // of those three cells
};
using Mark = MarkCase::Mark;

class KeyMarkTest : public KitTableTest<MarkCase> {};

TEST_P(KeyMarkTest, MarksTheLegendWhereTheKeyStands) {
  const MarkCase& mark = GetParam();
  box.machine.screen.SetColour(3, 0);
  // The question mark must give way to the legend, and the brackets show whether the neighbouring
  // cells were touched.
  box.machine.screen.PrintAt(12, mark.column - 1, "<?>");
  const int legend = LegendOf(mark.key);
  switch (mark.mark) {
    case Mark::kFlash:
      // Adding 16 to a foreground colour makes it blink: 30 is expected back as "14 on 0 blink".
      FlashKey(machine, kKeys, legend, 14 + 16);
      break;
    case Mark::kHighlight:
      HighlightKey(machine, kKeys, legend);
      break;
    case Mark::kRestore:
      RestoreKey(machine, kKeys, legend);
      break;
  }
  EXPECT_EQ(box.TextAt(12, mark.column - 1, 3), mark.shown) << box.Dump();
  std::string colours;
  for (int column = mark.column - 1; column <= mark.column + 1; ++column) {
    // Joins the three cells into one text, so a failure shows the whole key at once.
    colours += (colours.empty() ? "" : ", ") + box.ColourAt(12, column);
  }
  EXPECT_EQ(colours, mark.colours);
}

// Flashing changes the legend's cell alone and leaves the brackets in 3 on 0. Highlighting and
// restoring blank the cells on both sides and colour all three. The key is given as a small f, but
// its legend is the capital.
INSTANTIATE_TEST_SUITE_P(
    Keys,
    KeyMarkTest,
    ::testing::Values(MarkCase{"FlashF", Mark::kFlash, 'f', 30, "<F>",
                               "3 on 0, 14 on 0 blink, 3 on 0"},
                      MarkCase{"HighlightF", Mark::kHighlight, 'f', 30, " F ",
                               "0 on 7, 0 on 7, 0 on 7"},
                      MarkCase{"RestoreF", Mark::kRestore, 'f', 30, " F ",
                               "7 on 0, 7 on 0, 7 on 0"},
                      MarkCase{"HighlightSemicolon", Mark::kHighlight, ';', 54,
                               " ; ", "0 on 7, 0 on 7, 0 on 7"}),
    CaseName());

}  // namespace
}  // namespace qw::kit
