#include "platform/pc/printer_codes.h"

#include <optional>

namespace qw {
namespace {

constexpr unsigned char kEscape = 27;
constexpr unsigned char kShiftOut = 14;        // SO: double width for the line
constexpr unsigned char kDeviceControl4 = 20;  // DC4: double width off
constexpr unsigned char kFormFeed = 12;
constexpr unsigned char kLineFeed = 10;
constexpr unsigned char kCarriageReturn = 13;
constexpr unsigned char kDelete = 127;

// The print head and the paper as the bytes move them.
class Carriage {
 public:
  PrintedJob Finish() {
    EndRun();
    job_.pages = page_ + (page_has_text_ ? 1 : 0);
    if (job_.pages == 0) {
      job_.pages = 1;
    }
    return std::move(job_);
  }

  void Escape(unsigned char command) {
    switch (command) {
      case 'E':
        SetMode(emphasized_, true);
        break;
      case 'F':
        SetMode(emphasized_, false);
        break;
      case 'G':
        SetMode(double_strike_, true);
        break;
      case 'H':
        SetMode(double_strike_, false);
        break;
      case '@':
        SetMode(emphasized_, false);
        SetMode(double_strike_, false);
        SetMode(double_width_, false);
        break;
      default:
        break;
    }
  }

  void Control(unsigned char byte) {
    switch (byte) {
      case kShiftOut:
        SetMode(double_width_, true);
        break;
      case kDeviceControl4:
        SetMode(double_width_, false);
        break;
      case kCarriageReturn:
        EndRun();
        column_ = 0;
        break;
      case kLineFeed:
        LineFeed();
        break;
      case kFormFeed:
        EndRun();
        double_width_ = false;
        NextPage();
        break;
      default:
        break;
    }
  }

  void Print(unsigned char code) {
    const int width = double_width_ ? 2 : 1;
    if (column_ + width > kPrinterColumns) {
      // The full line prints and the letter goes on the next, in its modes.
      EndRun();
      column_ = 0;
      NextLine();
    }
    // Blanks move the head; a run starts at its first mark.
    if (code != ' ' || run_) {
      if (!run_) {
        run_ = PrintedRun{.page = page_,
                          .line = line_,
                          .column = column_,
                          .text = {},
                          .emphasized = emphasized_,
                          .double_strike = double_strike_,
                          .double_width = double_width_};
      }
      run_->text.push_back(static_cast<char>(code));
    }
    column_ += width;
  }

 private:
  void SetMode(bool& mode, bool on) {
    if (mode != on) {
      EndRun();
      mode = on;
    }
  }

  void EndRun() {
    if (!run_) {
      return;
    }
    while (run_->text.back() == ' ') {
      run_->text.pop_back();
    }
    job_.runs.push_back(std::move(*run_));
    run_.reset();
    page_has_text_ = true;
  }

  // The paper moves on a line; one-line double width ends with the line.
  void LineFeed() {
    EndRun();
    column_ = 0;
    double_width_ = false;
    NextLine();
  }

  void NextLine() {
    if (++line_ == kPrinterLinesPerPage) {
      NextPage();
    }
  }

  // A form feed also ends the line; running off the form does not.
  void NextPage() {
    ++page_;
    page_has_text_ = false;
    line_ = 0;
    column_ = 0;
  }

  PrintedJob job_;
  std::optional<PrintedRun> run_;
  int page_ = 0;
  int line_ = 0;
  int column_ = 0;
  bool page_has_text_ = false;
  bool emphasized_ = false;
  bool double_strike_ = false;
  bool double_width_ = false;
};

}  // namespace

PrintedJob ReadPrinterCodes(std::string_view bytes) {
  if (bytes.empty()) {
    return {};
  }
  Carriage carriage;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (byte == kEscape) {
      if (++i < bytes.size()) {
        carriage.Escape(static_cast<unsigned char>(bytes[i]));
      }
    } else if (byte < ' ') {
      carriage.Control(byte);
    } else if (byte != kDelete) {
      carriage.Print(byte);
    }
  }
  return carriage.Finish();
}

}  // namespace qw
