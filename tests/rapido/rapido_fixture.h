#pragma once

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "rapido/rapido.h"
#include "rapido/texts.h"
#include "support/case_names.h"
#include "support/program_test.h"

namespace qw::rapido {

using qw::testing::CaseName;
using qw::testing::Outcome;
using qw::testing::PrintTo;
using Kind = Outcome::Kind;

// Row `row` without the blanks (and the end-of-line character of a Level 1
// line, code 255, a no-break space) at its end.
inline std::string Trimmed(const headless::HeadlessMachine& box, int row) {
  std::string text = box.Row(row);
  for (;;) {
    if (text.ends_with(' ')) {
      text.pop_back();
    } else if (text.ends_with("\u00a0")) {
      text.resize(text.size() - 2);
    } else {
      return text;
    }
  }
}

// The lines of the test a fresh RAPIDO shows first at `level`: the program
// is started afresh for each test, at the same time of day, so its random
// numbers come out the same.
inline std::vector<std::string> FirstTest(int level) {
  testing::ProgramHarness harness;
  harness.box.Type(std::to_string(level) + "x");
  harness.RunGame(rapido::Run);
  std::vector<std::string> lines;
  for (int row = 3; row <= 21 && !Trimmed(harness.box, row).empty(); row += 3) {
    lines.push_back(Trimmed(harness.box, row));
  }
  return lines;
}

// Which of a level's texts `first_line` begins.
inline int TextNumber(int level, std::string_view first_line) {
  const int texts = level == 2 ? kLevel2Texts : kLevel3Texts;
  for (int n = 1; n <= texts; ++n) {
    if (Text(level, n).front() == first_line) {
      return n;
    }
  }
  return 0;
}

// Keys that type `lines` faultlessly, each ended by `end`.
inline std::string Typed(const std::vector<std::string>& lines,
                         std::string_view end = "\r") {
  std::string keys;
  for (const std::string& line : lines) {
    keys += line;
    keys += end;
  }
  return keys;
}

// Keys counted by RAPIDO's rule: every character but the blanks, and each
// line's end.
inline int Counted(const std::vector<std::string>& lines) {
  int counted = 0;
  for (const std::string& line : lines) {
    for (char c : line) {
      counted += c == ' ' ? 0 : 1;
    }
    ++counted;
  }
  return counted;
}

inline std::vector<std::string> Lines(std::span<const std::string_view> text) {
  return {text.begin(), text.end()};
}

class RapidoTest : public testing::ProgramTest {
 protected:
  Outcome Run() { return h.RunGame(rapido::Run); }

  // The registration page's keys for `name`, from the menu.
  void Register(std::string_view name) {
    h.box.Type("r");
    TypeWhenShown(1, 28, " R E G I S T R A T I O N ", std::string(name) + "\r");
  }
  // From the menu into the test at `level`, up to its space-bar prompt.
  void OpenTest(int level) {
    TypeWhenShown(25, 20, " Press Corresponding Letter or Number ",
                  std::to_string(level));
    TypeWhenShown(16, 8, "Press any key to begin exercise...", "x");
  }
  // Types `keys` from the space bar at `start`, the last of them `seconds`
  // later, each at its own moment.
  void TypeTest(double start, double seconds, std::string_view keys) {
    h.box.TypeAt(start, " ");
    TypeSpread(start + seconds / static_cast<double>(keys.size()),
               start + seconds, keys);
  }
  std::string TopTenFile() const {
    return h.box.disk.Get("TOP10").value_or("(no file)");
  }
};

}  // namespace qw::rapido
