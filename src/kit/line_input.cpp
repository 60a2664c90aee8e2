#include "kit/line_input.h"

#include "kit/keys.h"

namespace qw::kit {
namespace {

void SetColour(Machine& machine, const std::optional<Colour>& colour) {
  if (colour) {
    machine.screen.SetColour(colour->foreground, colour->background);
  }
}

bool IsLineCharacter(int code) {
  return code >= 32 && code != 255;
}

}  // namespace

// The tests look at the code alone, not at whether it is a letter. Under kCapitalThenSmall "m"
// (109) typed first is kept as 77, "M"; a later "M" goes back to 109, and a later space (32) is
// kept as 64, "@".
int KeptCode(FieldForm::Case rule, int typed, bool first) {
  switch (rule) {
    case FieldForm::Case::kAsTyped:
      break;
    case FieldForm::Case::kFirstCapital:
      // A leading "[" to "`" becomes ";" to "@": deliberate, as the name
      // forms have always done it.
      return first && typed > 'Z' ? typed - 32 : typed;
    case FieldForm::Case::kCapitalThenSmall:
      if (first) {
        return typed > 'Z' ? typed - 32 : typed;
      }
      // A later "_" becomes code 127 and "`" code 128, as always.
      return typed < 'a' ? typed + 32 : typed;
  }
  return typed;
}

void DrawField(Machine& machine, const FieldForm& form) {
  SetColour(machine, form.marker_colour);
  machine.screen.PrintAt(form.row, form.column,
                         Repeated(form.marker, form.width));
}

namespace {

// The keys of a field as it stands on the screen, up to Enter or Esc.
std::optional<std::string> TypeIntoField(Machine& machine,
                                         const FieldForm& form) {
  Screen& screen = machine.screen;
  std::string kept;
  const auto next_column = [&] {
    return form.column + static_cast<int>(kept.size());
  };
  // The markers over `cells` cells from `column`, in their colour.
  const auto put_markers = [&](int column, int cells) {
    SetColour(machine, form.marker_colour);
    screen.PrintAt(form.row, column, Repeated(form.marker, cells));
    SetColour(machine, form.typed_colour);
  };
  if (form.releases_caps_lock) {
    ReleaseCapsLock(machine);
  }
  SetColour(machine, form.typed_colour);
  screen.ShowCursor(true);
  for (;;) {
    // Past column 80 the cursor stays on the row's last cell.
    screen.Locate(form.row, next_column());
    // A paste fills the cells left, however many, and may end with Enter.
    const Key key = machine.keyboard.ReadKey(form.width -
                                             static_cast<int>(kept.size()) + 1);
    if (key.Is(kEnter)) {
      if (!kept.empty() || form.empty_enter == FieldForm::EmptyEnter::kTaken) {
        return kept;
      }
      if (form.empty_enter == FieldForm::EmptyEnter::kAbandons) {
        return std::nullopt;
      }
      ErrorBeep(machine);
    } else if (key.Is(kEscape) && form.esc == FieldForm::Esc::kAbandons) {
      return std::nullopt;
    } else if (key.Is(kEscape) && form.esc == FieldForm::Esc::kClears) {
      put_markers(form.column, static_cast<int>(kept.size()));
      kept.clear();
    } else if (key.Is(kBackspace) && !kept.empty()) {
      kept.pop_back();
      put_markers(next_column(), 1);
    } else if (!key.extended() && !key.Is(kBackspace) && !key.Is(kEscape) &&
               form.accepts(key.code) &&
               static_cast<int>(kept.size()) < form.width) {
      screen.PrintCodes(std::string(1, static_cast<char>(key.code)));
      kept +=
          static_cast<char>(KeptCode(form.case_rule, key.code, kept.empty()));
    } else {
      ErrorBeep(machine);
    }
  }
}

// The field as it stands on the screen, read; the cursor hidden after where
// the form says so.
std::optional<std::string> ReadFieldAsDrawn(Machine& machine,
                                            const FieldForm& form) {
  std::optional<std::string> text = TypeIntoField(machine, form);
  if (form.hides_cursor) {
    machine.screen.ShowCursor(false);
  }
  return text;
}

}  // namespace

std::optional<std::string> ReadField(Machine& machine, const FieldForm& form) {
  DrawField(machine, form);
  return ReadFieldAsDrawn(machine, form);
}

std::string ReadLine(Machine& machine, int row, int column, int last_column) {
  const FieldForm line{.row = row,
                       .column = column,
                       .width = last_column - column + 1,
                       .marker = " ",
                       .accepts = IsLineCharacter,
                       .esc = FieldForm::Esc::kClears,
                       .hides_cursor = true};
  // The line's empty cells are the blank row its page left.
  return *ReadFieldAsDrawn(machine, line);
}

}  // namespace qw::kit
