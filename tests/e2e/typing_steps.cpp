/*
 * Drives a running session through typed text and builds checksummed history lines. Each typing
 * step waits on the screen before going on and returns the first failed wait. The full test takes
 * its text from the screen and hands it over line by line.
 */
#include "typing_steps.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace qw::e2e {
namespace {

constexpr Colours kBar{0, 7};

std::string Trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') {
    text.pop_back();
  }
  return text;
}

}  // namespace

::testing::AssertionResult TypeLine(const TmuxSession& session,
                                    int row,
                                    int column,
                                    const std::string& line) {
  constexpr std::size_t kPart = 8;
  // A 20-character line goes in as 8, 8 and 4, as substr stops at the end; an empty line sends
  // only Enter.
  for (std::size_t typed = 0; typed < line.size(); typed += kPart) {
    session.Type(line.substr(typed, kPart));
    const ::testing::AssertionResult shown =
        session.ShowsAt(row, column, line.substr(0, typed + kPart));
    if (!shown) {
      return shown;
    }
  }
  session.Press("Enter");
  return ::testing::AssertionSuccess();
}

std::string HistoryLine(const std::string& fields) {
  const std::string line = "QWR1 " + fields;
  std::uint32_t hash = 2166136261u;
  // Unsigned, since a sign-extended byte above 127 would change the hash's upper bits.
  for (unsigned char c : line) {
    hash = (hash ^ c) * 16777619u;
  }
  // Eight zero-padded hex digits and the terminating NUL.
  char sum[9];
  std::snprintf(sum, sizeof sum, "%08x", hash);
  return line + " sum=" + sum + "\r\n";
}

::testing::AssertionResult TypeFaultlessTest(const TmuxSession& session) {
  if (auto answered =
          session.Answer(16, 8, "Press any key to begin exercise...", "x");
      !answered) {
    return answered;
  }
  if (auto shown = session.ShowsAt(1, 1, "Press the SPACEBAR to begin...");
      !shown) {
    return shown;
  }
  const PaneImage test = session.Capture();
  std::vector<std::string> lines;
  for (int row = 3; row <= 21; row += 3) {
    // Untrimmed, the padding would be typed too and a blank row would count as a line.
    const std::string line = Trimmed(test.Text(row, 1, 80));
    if (!line.empty()) {
      lines.push_back(line);
    }
  }
  if (lines.size() < 5) {
    return ::testing::AssertionFailure()
           << "a test of " << lines.size() << " lines:\n"
           << test.Dump();
  }
  session.Press("Space");
  if (auto left = session.Leaves(1, 1, "Press the SPACEBAR to begin...");
      !left) {
    return left;
  }
  for (std::size_t k = 0; k < lines.size(); ++k) {
    // Line k, read from row 3k + 3, is typed one row lower: row 4 for k = 0, row 22 for k = 6.
    // This relies on no blank row between lines.
    if (auto typed =
            TypeLine(session, 3 * static_cast<int>(k) + 4, 1, lines[k]);
        !typed) {
      return typed;
    }
  }
  return session.ShowsAt(1, 30, " TEST RESULTS ", kBar);
}

}  // namespace qw::e2e
