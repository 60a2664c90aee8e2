// The practice's line builder: how long indexing the word list takes (what
// the practice adds to a start) and how long one line takes to build, for
// focus sets from one rare key to six common ones. Prints "name value"
// lines, as run.sh reads them.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "practice/drill.h"
#include "practice/words.h"

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration duration) {
  return std::chrono::duration<double, std::milli>(duration).count();
}

}  // namespace

int main() {
  constexpr int kStarts = 50;
  std::vector<double> index;
  for (int i = 0; i < kStarts; ++i) {
    const Clock::time_point start = Clock::now();
    const qw::practice::LineBuilder builder(qw::practice::Words());
    index.push_back(Milliseconds(Clock::now() - start));
  }
  std::sort(index.begin(), index.end());

  const std::vector<std::vector<char>> focus_sets = {
      {},
      {'q'},
      {'q', 'z', 'x'},
      {'e', 't', 'a'},
      {'1', ';'},
      {'e', 't', 'a', 'o', 'i', 'n'}};
  constexpr int kLines = 2000;
  std::vector<double> lines;
  std::size_t characters = 0;
  qw::practice::LineBuilder builder(qw::practice::Words());
  qw::Random random;
  for (const std::vector<char>& focus : focus_sets) {
    for (int i = 0; i < kLines; ++i) {
      const Clock::time_point start = Clock::now();
      const std::string line = builder.Build(focus, random);
      lines.push_back(Milliseconds(Clock::now() - start));
      characters += line.size();
    }
  }
  std::sort(lines.begin(), lines.end());
  const auto at = [&](double share) {
    return lines[static_cast<std::size_t>(
        share * static_cast<double>(lines.size() - 1))];
  };
  std::printf("practice.words %zu\n", qw::practice::Words().size());
  std::printf("practice.index_median_ms %.3f\n", index[index.size() / 2]);
  std::printf("practice.line_median_ms %.4f\n", at(0.5));
  std::printf("practice.line_p99_ms %.4f\n", at(0.99));
  std::printf("practice.line_max_ms %.4f\n", lines.back());
  std::printf(
      "practice.line_mean_chars %.1f\n",
      static_cast<double>(characters) / static_cast<double>(lines.size()));
  return 0;
}
