// The certificate of completion: the certificate screen with the student's
// name, the date entry, the printer prompt, the printed page and the printer
// error page. Every way out leads back to the after-test menu.

#include <algorithm>
#include <cmath>
#include <string>

#include "final/final_program.h"
#include "images/image_service.h"
#include "kit/fit.h"
#include "kit/keys.h"
#include "kit/line_input.h"
#include "platform/cp437.h"
#include "platform/screen_commands.h"
#include "typing/roster.h"

namespace qw::final {
namespace {

// The name on the screen: on row 19 with its middle at column 39, cut so
// that it stays between the picture's side lines.
constexpr int kNameRow = 19;
constexpr int kNameMiddle = 39;
constexpr int kScreenNameCharacters = 70;
constexpr double kNameToneHertz = 300;
constexpr double kNameToneTicks = 1;

// The date is typed after the prompt "»» " on row 8.
constexpr int kDateRow = 8;
constexpr int kDateColumn = 23;

// Printer control codes (Epson): ESC and a letter, shift-out for double
// width to the end of the line, and the form feed.
constexpr char kEscape = 27;
constexpr char kShiftOut = 14;
constexpr char kFormFeed = 12;
constexpr int kPageLines = 40;

// clang-format off
constexpr kit::Entry kDateEntry[]{
  kit::Clear(kPlain),
  {1, 25, kTitle, " PRINT CERTIFICATE "},
  {6, 1,  kBody,  "Please type today's date like this example... January 1, 1983"},
  {8, 20, kPlain, "»» "},
};

constexpr kit::Entry kDateBlank[]{
  {20, 13, kWarning, "You can't leave the date blank... what do you want to do?"},
};

constexpr kit::Entry kPrinterNotice[]{
  {15, 10, kBody, "BE SURE YOUR PRINTER IS TURNED ON AND THE PAPER IS ADJUSTED."},
};

constexpr kit::Entry kPrinting[]{
  kit::Clear(kBody),
  {10, 20, kBody, "One Moment Please... Printing Certificate"},
};

constexpr kit::Entry kPrinted[]{
  {10, 18, kFailed, "Printing Completed... What do you want to do next?"},
};

constexpr kit::Entry kPrinterError[]{
  kit::Clear(kPlain),
  {10, 25, kTitle, " * * *  PRINTER ERROR  * * * "},
};
// clang-format on

constexpr std::string_view kPrinterPrompt =
    "Press ENTER to print... (or [Esc] to Quit)";

std::string Control(char letter) {
  return {kEscape, letter};
}

// Pads `line` with blanks until the next character sent stands in `column`.
// Only printable characters take a column: the letters of the escape
// sequences do, ESC and shift-out do not, which puts the double-width title
// and name in the middle of their lines. A column already passed adds
// nothing, so a text too long to centre starts where the line stands.
void PadTo(std::string& line, int column) {
  int taken = 0;
  for (char c : line) {
    if (c != kEscape && c != kShiftOut) {
      ++taken;
    }
  }
  if (taken < column - 1) {
    line.append(static_cast<std::size_t>(column - 1 - taken), ' ');
  }
}

std::string Padded(int column, std::string_view text) {
  std::string line;
  PadTo(line, column);
  return line + std::string(text);
}

// INT(x): the largest integer not above x.
int Int(double x) {
  return static_cast<int>(std::floor(x));
}

}  // namespace

std::vector<kit::NamedPage> CertificatePages() {
  return {{"DateEntry", kDateEntry},
          {"DateBlank", kDateBlank},
          {"PrinterNotice", kPrinterNotice},
          {"Printing", kPrinting},
          {"Printed", kPrinted},
          {"PrinterError", kPrinterError}};
}

std::vector<std::string> CertificateLines(std::string_view name,
                                          std::string_view date) {
  std::string rule = "*";
  for (int i = 1; i < 27; ++i) {
    rule += "  *";
  }
  std::string border = "*";
  PadTo(border, 79);
  border += "*";
  const std::string certified_on = "Certificate on " + std::string(date) + ".";
  const int name_length = static_cast<int>(name.size());
  const int date_length = static_cast<int>(certified_on.size());

  std::vector<std::string> lines(kPageLines);
  const auto line = [&](int k) -> std::string& { return lines[k - 1]; };
  line(5) = rule;
  for (int k = 7; k <= 37; k += 2) {
    line(k) = border;
  }
  line(12) = Control('G') + kShiftOut;
  PadTo(line(12), 9);
  line(12) += "CERTIFICATE OF COMPLETION" + Control('H');
  line(18) = Padded(31, "This Certifies that");
  line(22) = Control('E') + Control('G') + kShiftOut;
  PadTo(line(22), Int(23 - name_length / 2.0));
  line(22) += std::string(name) + Control('F') + Control('H');
  line(26) = Padded(20, "has successfully met the Objectives for");
  line(28) = Control('E');
  PadTo(line(28), 22);
  line(28) += "Quillowick - \"A Touch Typing Tutor\"" + Control('F');
  line(30) = Padded(13, "and, in recognition thereof, is hereby awarded this");
  line(32) = Padded(Int(40 - date_length / 2.0), certified_on);
  line(39) = rule;
  line(40) = std::string(1, kFormFeed);
  for (std::string& text : lines) {
    text += "\r\n";
  }
  return lines;
}

std::string CertificatePage(std::string_view name, std::string_view date) {
  std::string page;
  for (const std::string& line : CertificateLines(name, date)) {
    page += line;
  }
  return page;
}

Final::ChosenName Final::ChooseName() {
  if (Status[element::kEnrolled] != TRUE) {
    return {StudentName, true};
  }
  const int slot = State.Slot;
  typing::Roster roster;
  if (slot < 1 || slot > typing::kSlots ||
      typing::ReadRoster(machine.disk, roster) != DiskResult::kOk ||
      roster.slots_read < slot) {
    // No roster line for the student: nothing is shown, and the paper
    // carries no name either, never the name another part of the course
    // read earlier nor the line of another student.
    return {"", false};
  }
  const std::string& name = roster.Name(slot);
  // A free slot has no name to give.
  return {name.empty() ? StudentName : name, true};
}

void Final::CertificateScreen() {
  screen.Clear();
  screen.SetColour(kCertificate.foreground, kCertificate.background);
  screen.Locate(1, 1);
  screen.ShowCursor(true);
  screen.Print(ShowImage(images::kCertificatePicture));
  screen.ShowCursor(false);
  const ChosenName chosen = ChooseName();
  certificate_name_ = chosen.name;
  if (!chosen.shown) {
    return;
  }
  const std::string name =
      ToCp437(kit::FitToCells(chosen.name, kScreenNameCharacters));
  const int length = static_cast<int>(name.size());
  const int start = kNameMiddle - length / 2;
  screen.PrintAt(kNameRow, start, std::string(length, '*'));
  screen.Locate(kNameRow, start);
  kit::Pause(machine, 2);
  for (char c : name) {
    machine.speaker.Tone(kNameToneHertz, kNameToneTicks);
    screen.PrintCodes(std::string(1, c));
    kit::Pause(machine, 0.2);
  }
}

void Final::PrintCertificate() {
  std::string date;
  if (ConfirmedDate(date) && PrinterReady()) {
    SendCertificate(date);
  }
}

// The date as typed and confirmed; false, with the message shown, when it
// was left blank.
bool Final::ConfirmedDate(std::string& date) {
  for (;;) {
    ShowPage(kDateEntry);
    date = kit::ReadLine(machine, kDateRow, kDateColumn,
                         kDateColumn + kDateCharacters - 1);
    screen.SetForeground(kBody.foreground);
    if (date.empty()) {
      ShowPage(kDateBlank);
      return false;
    }
    screen.PrintAt(11, 1, "Is ");
    screen.PrintCodes(date);
    screen.Print(" the correct date? (Y or N)");
    if (kit::AnswerYes(machine)) {
      return true;
    }
  }
}

// True on Enter, false on Esc.
bool Final::PrinterReady() {
  ShowPage(kPrinterNotice);
  for (;;) {
    // Each wrong key writes the prompt two rows lower; from row 24 on the
    // screen scrolls instead, as the text screen does, so the prompt never
    // leaves it.
    screen.NewLine();
    screen.NewLine();
    screen.Print(kPrinterPrompt);
    const Key key = keyboard.ReadKey();
    if (key.Is(kEnter) || key.Is(qw::kEscape)) {
      return key.Is(kEnter);
    }
    kit::ErrorBeep(machine);
  }
}

// The date reaches the printer as data only: its bytes go in the job's
// stream, never into a command.
void Final::SendCertificate(const std::string& date) {
  ShowPage(kPrinting);
  const std::string name =
      ToCp437(kit::FitToCells(certificate_name_, kPaperNameCharacters));
  // Each certificate a job of its own name, so that a spooler that files
  // jobs by name keeps one student's beside another's. The name as printed,
  // each code as the screen shows it (code 0 a blank), so that no control
  // byte of the roster reaches the spooler.
  std::string shown = name;
  std::replace(shown.begin(), shown.end(), '\0', ' ');
  const bool named = Status[element::kEnrolled] == TRUE && !name.empty();
  machine.printer.NameJob(named ? "Certificate - " + FromCp437(shown)
                                : std::string("Certificate"));
  for (const std::string& line : CertificateLines(name, date)) {
    if (!machine.printer.Send(line)) {
      // The device is let go, so that another try opens it afresh; what
      // was sent stays printed.
      machine.printer.EndJob();
      PrinterError();
      return;
    }
  }
  if (!machine.printer.EndJob()) {
    PrinterError();
    return;
  }
  ShowPage(kPrinted);
}

void Final::PrinterError() {
  ShowPage(kPrinterError);
  screen.SetForeground(kBody.foreground);
}

}  // namespace qw::final
