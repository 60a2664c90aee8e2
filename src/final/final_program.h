#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "kit/pages.h"
#include "kit/typist.h"
#include "typing/course.h"

namespace qw::final {

// The colours of the final test's pages.
constexpr kit::Colour kTitle{0, 7};
constexpr kit::Colour kWarning{4, 0};
constexpr kit::Colour kPlain{7, 0};
constexpr kit::Colour kBody{2, 0};
constexpr kit::Colour kResults{6, 0};
constexpr kit::Colour kFailed{14, 0};
constexpr kit::Colour kMenu{3, 0};
constexpr kit::Colour kCertificate{14, 1};

// The pages of prose of each part, for the tests that walk them.
std::vector<kit::NamedPage> TestPages();
std::vector<kit::NamedPage> CertificatePages();

// The rules of the test.
constexpr int kMostErrors = kFinalMostErrors;
constexpr float kLeastCorrectedRate = kFinalLeastCorrectedRate;

// The test's figures and whether they pass: at least 25 corrected words a
// minute with at most six errors. A test ended by its seventh error fails
// by the same rule.
bool Passed(const kit::TypingFigures& figures, int errors);

// The certificate's name on paper is cut to this many characters: in double
// width, with its padding, it then stays within the page's border.
constexpr int kPaperNameCharacters = 39;
// The date is typed into a field of this many characters, so the question
// that repeats it ends on its row and the printed line stays on the paper.
constexpr int kDateCharacters = 50;

// The 40 lines of the printed certificate, each with its line end and its
// printer control codes, for `name` and `date` (code page 437 codes, as the
// printer takes them); and the same as one stream.
std::vector<std::string> CertificateLines(std::string_view name,
                                          std::string_view date);
std::string CertificatePage(std::string_view name, std::string_view date);

// FINAL's state: the kernel's routines and the name the certificate carries.
class Final : public typing::Course {
 public:
  Final(Machine& machine, CourseState& state);

  [[noreturn]] void Main();

 private:
  // The test (final.cpp).
  [[noreturn]] void Refusal();
  [[noreturn]] void MorePractice();
  // Whether a failed test sends the student to practise (MorePractice).
  bool PracticeDue() const;
  void TitlePage();
  void Instructions();
  bool StartFromTextPage();
  [[noreturn]] void TakeTest();
  void ShowResults(const kit::TypingResult& result,
                   const kit::TypingFigures& figures);
  [[noreturn]] void Failed();
  [[noreturn]] void AfterTestMenu();

  // The certificate (certificate.cpp). The name, and whether the screen
  // shows it: not when an enrolled student's roster line cannot be read.
  struct ChosenName {
    std::string name;
    bool shown;
  };
  ChosenName ChooseName();
  void CertificateScreen();
  void PrintCertificate();
  bool ConfirmedDate(std::string& date);
  bool PrinterReady();
  void SendCertificate(const std::string& date);
  void PrinterError();

  // The name on the certificate, chosen on the certificate screen.
  std::string certificate_name_;
};

}  // namespace qw::final
