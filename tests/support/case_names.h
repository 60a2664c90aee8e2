#pragma once

#include <ostream>
#include <string>

namespace qw::testing {

// A parameterized test's case that carries its own `name`.
template <typename Case>
concept NamedCase = requires(const Case& c) {
  std::string(c.name);
};

// Names each instantiated test after its case:
// INSTANTIATE_TEST_SUITE_P(Group, Test, Values(...), CaseName()).
struct CaseName {
  template <typename Info>
  std::string operator()(const Info& info) const {
    return info.param.name;
  }
};

// Prints a case as its name rather than as its bytes. gtest finds it through
// the case's own namespace, so a test file brings it in with
// `using qw::testing::PrintTo;` beside its cases.
template <NamedCase Case>
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

}  // namespace qw::testing
