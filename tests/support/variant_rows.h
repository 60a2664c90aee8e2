#pragma once

#include <sstream>
#include <string>

#include "typing/course.h"

namespace qw::testing {

// Every field of a program's row of the kernel's variant table, one form to
// a line, so that a program's tests can hold its row against the values it
// must have and a wrong field shows by name.
inline std::string DescribeVariant(const typing::CourseVariant& row) {
  using kit::MenuForm;
  using kit::SpacebarForm;
  const MenuForm& menu = row.menu;
  const SpacebarForm& prompt = row.spacebar;
  const auto yes_no = [](bool value) { return value ? "yes" : "no"; };
  std::ostringstream out;
  out << "menu: " << menu.foreground << " on " << menu.background << ", Esc "
      << (menu.esc == MenuForm::Esc::kLastItem ? "to the last item"
                                               : "rejected")
      << ", a rejected key "
      << (menu.rejected == MenuForm::Rejected::kEntryItem
              ? "back to the entry item"
              : "keeps the bar")
      << ", flushes first " << yes_no(menu.flushes_first) << ", digits "
      << yes_no(menu.digit_keys) << "\n";
  out << "prompt: \"" << prompt.prompt << "\" at column " << prompt.column
      << ", sets the background " << yes_no(prompt.sets_background)
      << ", pause " << prompt.pause << ", "
      << (prompt.order == SpacebarForm::Order::kPausePromptFlush
              ? "pause, prompt, flush"
              : "flush, pause, prompt")
      << ", Esc ";
  switch (prompt.esc) {
    case SpacebarForm::Esc::kMenu:
      out << "to the menu";
      break;
    case SpacebarForm::Esc::kContinues:
      out << "continues";
      break;
    case SpacebarForm::Esc::kHandOver: {
      const kit::HandOverScreen& hand_over = prompt.esc_hand_over;
      out << "hands over to " << hand_over.program << " with \""
          << hand_over.message << "\" at " << hand_over.row << ", "
          << hand_over.column
          << (hand_over.hides_cursor ? ", cursor hidden" : "");
      break;
    }
  }
  out << ", releases Caps Lock " << yes_no(prompt.releases_caps_lock) << "\n";
  out << "save: \"" << row.save.notice << "\", \"" << row.save.drive_line
      << "\"";
  return out.str();
}

}  // namespace qw::testing
