#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/machine.h"

namespace qw::kit {

// A "One Moment Please" screen and the program it hands over to.
struct HandOverScreen {
  int row;
  int column;
  std::string_view message;
  std::string_view program;  // the file name it is started as
  bool hides_cursor = false;
};

// Thrown where Esc abandons an activity and a menu takes over; the menu's
// loop catches it.
struct BackToMenu {};

// Thrown when a hand-over names a program that this build cannot start; the
// runner shows a page saying so and starts the program that asked again.
struct ProgramMissing {
  std::string name;
};

// `program` in this one's place. A program that this build cannot start
// throws ProgramMissing, with the screen left as it stands.
[[noreturn]] void HandOverTo(Machine& machine, std::string_view program);
// The hand-over screen for a second, then HandOverTo its program.
[[noreturn]] void HandOver(Machine& machine, const HandOverScreen& hand_over);

// How a program's "Press SPACEBAR to continue..." prompt behaves.
struct SpacebarForm {
  enum class Order { kPausePromptFlush, kFlushPausePrompt };
  // What Esc means at the prompt; the kit reports it and the program acts.
  enum class Esc { kMenu, kHandOver, kContinues };
  std::string_view prompt = "Press SPACEBAR to continue...";
  int column = 25;
  bool sets_background = false;  // colour 7 on 0, or colour 7 alone
  double pause = 1;
  Order order = Order::kPausePromptFlush;
  Esc esc = Esc::kMenu;
  HandOverScreen esc_hand_over{};  // with Esc::kHandOver
  bool releases_caps_lock = false;
};

enum class PromptAnswer { kKey, kEscape };

// The prompt on row 25 in `form`'s way, then a key. Esc is reported as
// kEscape, with the prompt left standing, unless the form lets it continue
// like any other key; after any other key the prompt is erased.
PromptAnswer PressSpacebar(Machine& machine, const SpacebarForm& form);

// How a program's prompt with a way back one page behaves: the column of its
// text and a pause before the flush (none by default).
struct BackPromptForm {
  int column = 14;
  double pause = 0;
};

// "Press SPACEBAR to continue... or [B] to go back one page" on row 25 from
// `form`'s column, after the pause and a flush; true when B or b was
// pressed. Every other key continues, Esc included. The prompt is erased
// with 60 blanks from column 14.
bool PressSpacebarOrBack(Machine& machine, const BackPromptForm& form = {});

// How a program's prerequisite notice looks: a box from row 5, column 17 to
// row 17, column 60 with " NOTICE " on its top edge, four lines of warning in
// red on rows 7 to 13 from column 20, and the keys that answer it on row 15.
struct NoticeForm {
  int box_colour;  // on 0; the screen is cleared in it
  bool double_lines;
  std::array<std::string_view, 4> lines;
  std::string_view answer;  // "(y or n)", at column 35
};

// The notice in `form`; whether the student goes on anyway.
bool NoticeAnsweredYes(Machine& machine, const NoticeForm& form);

}  // namespace qw::kit
