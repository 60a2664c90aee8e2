#include "tictactoe_steps.h"

#include <algorithm>
#include <string>

namespace qw::e2e {
namespace {

// The sentence shown on row 21 after "»» ", without the blanks after it.
std::string Sentence(const PaneImage& pane) {
  std::string text = pane.Text(21, 13, 68);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

}  // namespace

::testing::AssertionResult WinSquare(const TmuxSession& session,
                                     int square,
                                     int sentence_colour) {
  // The prompt flushes the keyboard when it opens: the digit waits for it.
  if (auto prompt =
          session.ShowsAt(21, 21, "Select your square then press ENTER");
      !prompt) {
    return prompt;
  }
  session.Type(std::to_string(square));
  session.Press("Enter");
  if (auto shown = session.ShowsAt(21, 10, "»» ", Colours{sentence_colour, 0});
      !shown) {
    return shown;
  }
  const std::string sentence = Sentence(session.Capture());
  if (sentence.empty()) {
    return ::testing::AssertionFailure() << "no sentence on row 21";
  }
  for (std::size_t done = 0; done < sentence.size(); done += 8) {
    session.Type(sentence.substr(done, 8));
    const std::size_t typed = std::min(sentence.size(), done + 8);
    if (auto echoed = session.ShowsAt(22, 13, sentence.substr(0, typed));
        !echoed) {
      return echoed;
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace qw::e2e
