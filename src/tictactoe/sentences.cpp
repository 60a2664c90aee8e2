// The sentences of the game and where the next one is read.

#include "tictactoe/tictactoe.h"

namespace qw::tictactoe {

// The marker must stay the last entry, since reading it is what sends the position back to the
// start. A new sentence needs the array size raised here and in the header, and must not be empty,
// because the game looks at its first character.
const std::array<std::string_view, 24> kSentenceList{
    "Money is the root of all evil, so they say.",
    "The company's employees are dedicated and thorough.",
    "Corporate policy is law.",
    "Mr. and Mrs. Quinn are expected shortly.",
    "Management increases are decreasing.",
    "Honesty is the best policy.",
    "We were regarded as the team to beat.",
    "The quiz questions were relatively easy to answer.",
    "An undetected error can be embarrassing.",
    "Personal computers have become indispensable.",
    "It's comforting to feel your presence.",
    "Photography can be an expensive hobby.",
    "The staff exaggerated the union monopoly case.",
    "A wise neighbor said we all have potential.",
    "Our visual display at the show was observed by many.",
    "Playing football is difficult in freezing weather.",
    "An economic feasibility study is in order.",
    "Tabulating is just an extension of centering.",
    "Graph paper is composed of vertical and horizontal lines.",
    "Improved skill and knowledge is a result of training.",
    "There is a striking resemblance between brother and sister.",
    "Pressure can be generated from within.",
    "Our goal is quality, quantity and timeliness.",
    kEndOfText,
};

// Moves on by one entry and wraps after the marker, so the index stays between 0 and 23 from one
// call to the next.
std::string_view SentencePosition::Read() {
  const std::string_view entry = kSentenceList[index_];
  ++index_;
  if (entry == kEndOfText) {
    index_ = 0;
  }
  return entry;
}

void SentencePosition::Step() {
  Read();
}

std::string_view SentencePosition::Next() {
  const std::string_view entry = Read();
  // The marker is never typed: the first sentence follows it at once.
  return entry == kEndOfText ? Read() : entry;
}

// Steps on from the current position rather than from the start. A random number of 0.5 gives 11
// steps; 20 steps from index 10 read the marker on the way and end at index 6.
void RandomStart(Machine& machine, SentencePosition& sentences) {
  const auto seconds = static_cast<unsigned>(machine.clock.TimeOfDay()) % 60;
  machine.random.Seed(seconds);
  const int steps = static_cast<int>(20.0f * machine.random.Next()) + 1;
  for (int i = 0; i < steps; ++i) {
    sentences.Step();
  }
}

// At level 5 a character is allowed 0.23 seconds, so a sentence of 50 characters gets about 11.5.
float TimeAllowed(int characters, int level) {
  // Single precision, as the allowance has always been reckoned.
  const float per_character = static_cast<float>(10 - level) * 0.03f + 0.08f;
  return static_cast<float>(characters) * per_character;
}

}  // namespace qw::tictactoe
