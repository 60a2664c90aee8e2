/*
 * Gathers what the environment, the locale and terminfo say about the terminal, for two kinds of
 * output. The full-screen path looks up the entry for TERM, turns it into a refusal message or an
 * empty one, and then fills in the colour depth and control sequences. The plain-text path needs
 * no terminfo and settles only encoding, colour and width. Both share the locale test, which sets
 * the character type of the whole process. The decisions on colour and refusal take their inputs
 * as arguments, so they read no environment themselves.
 */
#include "platform/terminal/terminal_info.h"

#include <langinfo.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>

#include "platform/terminal/terminfo_file.h"

namespace qw {

namespace {

std::string StringCapability(const TerminfoEntry& entry,
                             int index,
                             std::string_view fallback) {
  // The fallback replaces only a missing capability; one that is present but empty stays empty.
  return entry.String(index).value_or(std::string(fallback));
}

bool NamesUtf8(std::string_view name) {
  // The form may stand anywhere in the name, so a bare "UTF-8" and "en_GB.UTF-8" both match, but a
  // mixed-case "Utf-8" does not.
  for (std::string_view form : {"UTF-8", "utf-8", "UTF8", "utf8"}) {
    if (name.find(form) != std::string_view::npos) {
      return true;
    }
  }
  return false;
}

// Only the character type is taken from the environment: the numeric
// category stays "C", so numbers keep their decimal point everywhere.
bool LocaleIsUtf8() {
  if (std::setlocale(LC_CTYPE, "") != nullptr) {
    return NamesUtf8(nl_langinfo(CODESET));
  }
  // The locale named is not installed; the name still says what the
  // terminal speaks.
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    // The first variable that is not empty decides, even against UTF-8: LC_ALL=C with
    // LANG=en_GB.UTF-8 gives false.
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') {
      return NamesUtf8(value);
    }
  }
  return false;
}

}  // namespace

bool ColourWanted(bool terminal, const char* no_color, const char* term) {
  if (no_color != nullptr && *no_color != '\0') {
    return false;
  }
  // An unset TERM does not rule colour out here.
  return terminal && !(term != nullptr && std::strcmp(term, "dumb") == 0);
}

TextOutput QueryTextOutput(int output) {
  // A width beyond this is no terminal's; it keeps the lines in bounds.
  constexpr int kWidest = 1000;
  // Zero stands for an unknown width and survives a COLUMNS that is missing or does not parse; the
  // clamp then makes it 80. COLUMNS=132 gives 132, and 5000 gives 1000.
  int width = 0;
  winsize size{};
  if (isatty(output) == 1 && ioctl(output, TIOCGWINSZ, &size) == 0) {
    width = size.ws_col;
  } else if (const char* variable = std::getenv("COLUMNS")) {
    const std::string_view text(variable);
    std::from_chars(text.data(), text.data() + text.size(), width);
  }
  return {.utf8 = LocaleIsUtf8(),
          .colour = ColourWanted(isatty(output) == 1, std::getenv("NO_COLOR"),
                                 std::getenv("TERM")),
          .width = std::clamp(width, 80, kWidest)};
}

ColourDepth ChooseDepth(const char* no_color,
                        const char* colorterm,
                        int colours) {
  // This comes before COLORTERM, so "truecolor" cannot bring colour back when the count is -1 for
  // unknown.
  if ((no_color != nullptr && *no_color != '\0') || colours < 8) {
    return ColourDepth::kMonochrome;
  }
  if (colorterm != nullptr && (std::strcmp(colorterm, "truecolor") == 0 ||
                               std::strcmp(colorterm, "24bit") == 0)) {
    return ColourDepth::kTrueColour;
  }
  // Tested from the largest count down, so a count in between takes the depth below it: 88 colours
  // give k16.
  if (colours >= (1 << 24)) {
    return ColourDepth::kTrueColour;
  }
  if (colours >= 256) {
    return ColourDepth::k256;
  }
  if (colours >= 16) {
    return ColourDepth::k16;
  }
  return ColourDepth::k8;
}

std::string NotFullScreen(const char* term, bool described, bool addressable) {
  if (term == nullptr || *term == '\0') {
    return "Quillowick needs a full-screen terminal, and TERM is not set";
  }
  // TERM is shown as printable ASCII only: it comes from outside.
  std::string name;
  for (const char* c = term; *c != '\0' && name.size() < 40; ++c) {
    name += *c >= ' ' && *c <= '~' ? *c : '?';
  }
  // Must precede the cursor test, since an undescribed terminal is also passed as not addressable.
  if (!described) {
    return "Quillowick needs a full-screen terminal, and terminfo knows no "
           "terminal \"" +
           name + "\" (TERM)";
  }
  if (!addressable) {
    return "Quillowick needs a full-screen terminal, and the terminal \"" +
           name + "\" (TERM) cannot place the cursor";
  }
  return {};
}

TerminalInfo QueryTerminal() {
  TerminalInfo info;
  info.utf8 = LocaleIsUtf8();
  const char* term = std::getenv("TERM");
  std::optional<TerminfoEntry> entry;
  if (term != nullptr) {
    entry = FindTerminfoEntry(
        term, TerminfoDirectories(std::getenv("TERMINFO"), std::getenv("HOME"),
                                  std::getenv("TERMINFO_DIRS")));
  }
  // The terminfo library refuses a generic or hard-copy entry as it refuses
  // an unknown name; the program has always taken it so.
  const bool described = entry && !entry->Flag(terminfo::kGenericType) &&
                         !entry->Flag(terminfo::kHardCopy);
  int colours = -1;
  bool addressable = false;
  if (described) {
    colours = entry->Number(terminfo::kMaxColors).value_or(-1);
    addressable =
        !StringCapability(*entry, terminfo::kCursorAddress, "").empty();
  }
  info.not_full_screen = NotFullScreen(term, described, addressable);
  info.depth =
      ChooseDepth(std::getenv("NO_COLOR"), std::getenv("COLORTERM"), colours);
  // Otherwise the sequences stay empty, and not_full_screen already holds the reason to refuse.
  if (described) {
    info.enter_alternate_screen =
        StringCapability(*entry, terminfo::kEnterCaMode, "\x1b[?1049h");
    info.leave_alternate_screen =
        StringCapability(*entry, terminfo::kExitCaMode, "\x1b[?1049l");
    info.enable_line_drawing = StringCapability(*entry, terminfo::kEnaAcs, "");
    info.enter_line_drawing =
        StringCapability(*entry, terminfo::kEnterAltCharsetMode, "\x1b(0");
    info.leave_line_drawing =
        StringCapability(*entry, terminfo::kExitAltCharsetMode, "\x1b(B");
  }
  return info;
}

}  // namespace qw
