#pragma once

#include <cctype>
#include <ostream>
#include <string>
#include <string_view>

namespace qw::testing {

// A parameterized test's case that carries its own `name`.
template <typename Case>
concept NamedCase = requires(const Case& c) {
  std::string(c.name);
};

// A case that carries a description, `what`, instead.
template <typename Case>
concept DescribedCase = !NamedCase<Case> && requires(const Case& c) {
  std::string(c.what);
};

// A description as a test name: "roster line 3" gives "RosterLine3".
inline std::string TestName(std::string_view what) {
  std::string name;
  bool word_start = true;
  for (char c : what) {
    if (std::isalnum(static_cast<unsigned char>(c)) == 0) {
      word_start = true;
    } else if (word_start) {
      name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      word_start = false;
    } else {
      name += c;
    }
  }
  return name;
}

// Names each instantiated test after its case:
// INSTANTIATE_TEST_SUITE_P(Group, Test, Values(...), CaseName()).
struct CaseName {
  template <typename Info>
  std::string operator()(const Info& info) const {
    if constexpr (NamedCase<decltype(info.param)>) {
      return info.param.name;
    } else {
      return TestName(info.param.what);
    }
  }
};

// Prints a case as its name or description rather than as its bytes. gtest
// finds it through the case's own namespace, so a test file brings it in with
// `using qw::testing::PrintTo;` beside its cases.
template <NamedCase Case>
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}
template <DescribedCase Case>
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.what;
}

}  // namespace qw::testing
