#include "platform/terminal/print_job.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <fstream>

#include "platform/numbers.h"

namespace qw {
namespace {

constexpr std::string_view kHeading = "quillowick print job 1";
// Far more pages than a print has, and paper up to 200 inches, the most a
// PDF page may measure.
constexpr int kMostPages = 1000;
constexpr double kSmallestPaper = 72;
constexpr double kLargestPaper = 14400;

struct NamedPaper {
  const char* name;
  PaperSize size;
};

constexpr std::array<NamedPaper, 8> kPapers = {{
    {"a3", {842, 1191}},
    {"a4", kA4},
    {"a5", {420, 595}},
    {"b5", {499, 709}},
    {"letter", {612, 792}},
    {"legal", {612, 1008}},
    {"executive", {522, 756}},
    {"tabloid", {792, 1224}},
}};

// Enough digits to read back the same value: "612", "595.27559055118116".
// The C library's conversions, as elsewhere: the C++ library's ones for
// floating point would bring the maths library into the program.
std::string Number(double value) {
  std::array<char, 32> digits{};
  const int length =
      std::snprintf(digits.data(), digits.size(), "%.17g", value);
  return {digits.data(), static_cast<std::size_t>(std::max(length, 0))};
}

// Reads the next word of `line` (up to a blank or the end) and the one
// blank after it.
std::string_view Word(std::string_view& line) {
  // With no blank left, find gives npos and min turns it into the line's length. Two blanks in a
  // row yield an empty word, which ReadNumber and ReadStyle refuse.
  const std::size_t end = std::min(line.find(' '), line.size());
  const std::string_view word = line.substr(0, end);
  line.remove_prefix(std::min(end + 1, line.size()));
  return word;
}

bool ReadNumber(std::string_view& line, int& value) {
  const std::string_view word = Word(line);
  const auto [end, error] =
      std::from_chars(word.data(), word.data() + word.size(), value);
  return !word.empty() && error == std::errc{} &&
         end == word.data() + word.size();
}

bool ReadNumber(std::string_view& line, double& value) {
  const std::optional<double> number = ParseNumber(Word(line));
  value = number.value_or(0);
  return number.has_value();
}

// The next line of `text` without its line end; false at the end.
bool NextLine(std::string_view& text, std::string_view& line) {
  if (text.empty()) {
    return false;
  }
  const std::size_t end = text.find('\n');
  // An unended last line stays in `text`, which is how ReadPrintJob notices a job cut short.
  if (end == std::string_view::npos) {
    return false;
  }
  line = text.substr(0, end);
  text.remove_prefix(end + 1);
  return true;
}

// Expects a run whose modes are all off, since a mode already on counts as a repeated letter: "ew"
// passes, "ee" fails.
bool ReadStyle(std::string_view word, PrintedRun& run) {
  if (word == "-") {
    return true;
  }
  for (const char letter : word) {
    bool* mode = letter == 'e'   ? &run.emphasized
                 : letter == 's' ? &run.double_strike
                 : letter == 'w' ? &run.double_width
                                 : nullptr;
    if (mode == nullptr || *mode) {
      return false;
    }
    *mode = true;
  }
  return !word.empty();
}

// Whether `text` holds no control byte.
bool Untroubled(std::string_view text) {
  for (const char c : text) {
    const auto code = static_cast<unsigned char>(c);
    if (code < ' ' || code == 127) {
      return false;
    }
  }
  return true;
}

// Whether `run` could have been printed on a page of `pages`.
bool Printable(const PrintedRun& run, int pages) {
  const int width = run.double_width ? 2 : 1;
  if (run.page < 0 || run.page >= pages || run.line < 0 ||
      run.line >= kPrinterLinesPerPage || run.column < 0 || run.text.empty() ||
      run.text.size() > static_cast<std::size_t>(kPrinterColumns) ||
      run.column + static_cast<int>(run.text.size()) * width >
          kPrinterColumns) {
    return false;
  }
  return Untroubled(run.text);
}

bool ReadRun(std::string_view line, int pages, PrintedRun& run) {
  if (Word(line) != "run" || !ReadNumber(line, run.page) ||
      !ReadNumber(line, run.line) || !ReadNumber(line, run.column) ||
      !ReadStyle(Word(line), run)) {
    return false;
  }
  // The rest of the line is the text, blanks included, which is why it comes last.
  run.text = line;
  return Printable(run, pages);
}

}  // namespace

PaperSize ReadPaperSize(const std::string& path) {
  std::ifstream file(path);
  std::string line;
  while (std::getline(file, line)) {
    std::string name;
    for (const char c : line) {
      if (!std::isspace(static_cast<unsigned char>(c))) {
        name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      }
    }
    if (name.empty() || name.front() == '#') {
      continue;
    }
    for (const NamedPaper& paper : kPapers) {
      if (name == paper.name) {
        return paper.size;
      }
    }
    // The first name found decides, known or not; later lines are not tried.
    break;
  }
  return kA4;
}

std::string WritePrintJob(const PrintJob& job) {
  std::string text = std::string(kHeading) + "\n";
  text += "title " + job.title + "\n";
  text += "paper " + Number(job.paper.width) + " " + Number(job.paper.height) +
          "\n";
  text += "pages " + std::to_string(job.printed.pages) + "\n";
  for (const PrintedRun& run : job.printed.runs) {
    std::string style = std::string(run.emphasized ? "e" : "") +
                        (run.double_strike ? "s" : "") +
                        (run.double_width ? "w" : "");
    text += "run " + std::to_string(run.page) + " " + std::to_string(run.line) +
            " " + std::to_string(run.column) + " " +
            (style.empty() ? "-" : style) + " " + run.text + "\n";
  }
  return text;
}

std::optional<PrintJob> ReadPrintJob(std::string_view text) {
  PrintJob job;
  std::string_view line;
  if (!NextLine(text, line) || line != kHeading || !NextLine(text, line) ||
      Word(line) != "title" || !Untroubled(line)) {
    return std::nullopt;
  }
  job.title = line;
  if (!NextLine(text, line) || Word(line) != "paper" ||
      !ReadNumber(line, job.paper.width) ||
      !ReadNumber(line, job.paper.height) || !line.empty() ||
      !NextLine(text, line) || Word(line) != "pages" ||
      !ReadNumber(line, job.printed.pages) || !line.empty()) {
    return std::nullopt;
  }
  for (const double side : {job.paper.width, job.paper.height}) {
    // Also false for a side that is not a number.
    if (!(side >= kSmallestPaper && side <= kLargestPaper)) {
      return std::nullopt;
    }
  }
  if (job.printed.pages < 1 || job.printed.pages > kMostPages) {
    return std::nullopt;
  }
  while (NextLine(text, line)) {
    PrintedRun run;
    if (!ReadRun(line, job.printed.pages, run)) {
      return std::nullopt;
    }
    job.printed.runs.push_back(std::move(run));
  }
  // Nothing after the last line end.
  if (!text.empty()) {
    return std::nullopt;
  }
  return job;
}

}  // namespace qw
