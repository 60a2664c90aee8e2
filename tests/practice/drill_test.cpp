// The line builder over the shipped word list: every token a real word or a
// letter group, the focus keys in their shares, the lines within their row.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "practice/drill.h"
#include "practice/keys.h"
#include "practice/words.h"
#include "support/case_names.h"
#include "typing/key_figures.h"

namespace qw::practice {
namespace {

using qw::testing::CaseName;

std::vector<std::string> Tokens(const std::string& line) {
  std::istringstream words(line);
  std::vector<std::string> tokens;
  for (std::string token; words >> token;) {
    tokens.push_back(token);
  }
  return tokens;
}

bool IsWord(const std::string& token) {
  const auto words = Words();
  return std::binary_search(words.begin(), words.end(), token);
}

// A letter group: 3 or 4 characters of one focus key and one other.
bool IsGroupOf(const std::string& token, const std::vector<char>& focus) {
  const std::set<char> characters(token.begin(), token.end());
  return token.size() >= 3 && token.size() <= 4 && characters.size() == 2 &&
         std::any_of(focus.begin(), focus.end(),
                     [&](char key) { return characters.contains(key); });
}

bool HoldsFocus(const std::string& token, const std::vector<char>& focus) {
  return std::any_of(focus.begin(), focus.end(), [&](char key) {
    return token.find(key) != std::string::npos;
  });
}

TEST(Words, AreSomeThousandsOfLowerCaseWordsInOrder) {
  const auto words = Words();
  EXPECT_GT(words.size(), 5000u);
  EXPECT_LT(words.size(), 10000u);
  EXPECT_TRUE(std::is_sorted(words.begin(), words.end()));
  for (std::string_view word : words) {
    ASSERT_GE(word.size(), 3u) << word;
    ASSERT_LE(word.size(), 8u) << word;
    ASSERT_TRUE(std::all_of(word.begin(), word.end(), [](char c) {
      return c >= 'a' && c <= 'z';
    })) << word;
  }
  for (std::string_view common : {"quiz", "zero", "next", "the", "keyboard"}) {
    EXPECT_TRUE(IsWord(std::string(common))) << common;
  }
}

struct FocusCase {
  const char* name;
  std::vector<char> focus;
};

class Lines : public ::testing::TestWithParam<FocusCase> {};

TEST_P(Lines, HoldTheFocusKeysInTheirShares) {
  const std::vector<char>& focus = GetParam().focus;
  // Keys too common together for every one to have three times its share
  // share what a line can give.
  float wanted = 0;
  for (char key : focus) {
    wanted += kShareOverEnglish * typing::EnglishShare(key);
  }
  const float scale = std::min(1.0f, kMostFocusShare / wanted);
  LineBuilder builder(Words());
  for (unsigned seed = 0; seed < 60; ++seed) {
    Random random;
    random.Seed(seed);
    const std::string line = builder.Build(focus, random);
    SCOPED_TRACE(line);
    ASSERT_GE(line.size(), 40u);
    ASSERT_LE(line.size(), static_cast<std::size_t>(kLongestLine));
    EXPECT_EQ(line.find("  "), std::string::npos);
    const std::vector<std::string> tokens = Tokens(line);
    int holding = 0;
    for (const std::string& token : tokens) {
      EXPECT_TRUE(IsWord(token) || IsGroupOf(token, focus)) << token;
      holding += HoldsFocus(token, focus) ? 1 : 0;
    }
    EXPECT_GE(3 * holding, static_cast<int>(tokens.size()));
    // Where the shares are scaled down, one letter short is as near as
    // letter groups can steer.
    const float letters =
        static_cast<float>(line.size() - static_cast<std::size_t>(std::count(
                                             line.begin(), line.end(), ' ')));
    const float slack = scale < 1.0f ? 1.0f / letters : 0.0f;
    for (char key : focus) {
      EXPECT_GE(ShareOf(key, line) + slack,
                scale * kShareOverEnglish * typing::EnglishShare(key))
          << key;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Practice,
    Lines,
    ::testing::Values(FocusCase{"RareLetters", {'q', 'z', 'x'}},
                      FocusCase{"OneCommonLetter", {'e'}},
                      FocusCase{"ThreeCommonLetters", {'e', 't', 'a'}},
                      FocusCase{"TooCommonForEachToHaveItsShare",
                                {'e', 't', 'a', 'o'}},
                      FocusCase{"HomeRowHands", {'a', 's', 'j', 'k', 'l', ';'}},
                      FocusCase{"ADigitAndALetter", {'1', 'q'}},
                      FocusCase{"PunctuationAlone", {',', '.'}},
                      FocusCase{"OneLetter", {'j'}}),
    CaseName());

TEST(Lines, ForAKeyNoWordHoldsAreLetterGroupsWithItsHomeKey) {
  LineBuilder builder(Words());
  Random random;
  const std::vector<std::string> tokens = Tokens(builder.Build({';'}, random));
  ASSERT_FALSE(tokens.empty());
  for (const std::string& token : tokens) {
    // ";" is typed by the right little finger, whose home key it is: its
    // group takes the left little finger's home key.
    EXPECT_EQ(token.find_first_not_of(";a"), std::string::npos) << token;
  }
}

TEST(Lines, WithNoFocusSpreadOverEveryLetter) {
  LineBuilder builder(Words());
  Random random;
  std::string text;
  for (int line = 0; line < 8; ++line) {
    const std::string built = builder.Build({}, random);
    for (const std::string& token : Tokens(built)) {
      EXPECT_TRUE(IsWord(token)) << token;
    }
    text += built;
  }
  for (char letter = 'a'; letter <= 'z'; ++letter) {
    EXPECT_NE(text.find(letter), std::string::npos) << letter << "\n" << text;
  }
}

// A guest's line is whole however the draws fall: a rare letter whose
// short words were missed by chance once ended the line there, with a word
// or none (a result recorded for no key typed).
TEST(Lines, WithNoFocusAreNeverCutShort) {
  LineBuilder builder(Words());
  Random random;
  for (int line = 0; line < 3000; ++line) {
    const std::string built = builder.Build({}, random);
    ASSERT_GE(built.size(), static_cast<std::size_t>(kLineLength))
        << "line " << line << ": \"" << built << "\"";
  }
}

struct KeysCase {
  const char* name;
  const char* text;
  std::vector<char> keys;
  bool error;
};

class NamedKeys : public ::testing::TestWithParam<KeysCase> {};

TEST_P(NamedKeys, AreTheCourseKeyboardsOrAnError) {
  const ParsedKeys parsed = ParseKeys(GetParam().text);
  EXPECT_EQ(parsed.keys, GetParam().keys);
  EXPECT_EQ(!parsed.error.empty(), GetParam().error) << parsed.error;
}

INSTANTIATE_TEST_SUITE_P(
    Practice,
    NamedKeys,
    ::testing::Values(
        KeysCase{"Together", "qzx", {'q', 'z', 'x'}, false},
        KeysCase{"CapitalsAreTheirKeys", "QzX", {'q', 'z', 'x'}, false},
        KeysCase{"BlanksBetween", " f  g d ", {'f', 'g', 'd'}, false},
        KeysCase{"EachOnce", "ffg", {'f', 'g'}, false},
        KeysCase{"DigitsAndPunctuation",
                 "1;,.'",
                 {'1', ';', ',', '.', '\''},
                 false},
        KeysCase{"AShiftedSymbol", "q!", {}, true},
        KeysCase{"AKeyWithoutALegend", "q/", {}, true},
        KeysCase{"AnAccentedLetter", "\xc3\xa9", {}, true},
        KeysCase{"AControl", "q\t", {}, true},
        KeysCase{"Nothing", "  ", {}, true},
        KeysCase{"AsManyAsThePageShows",
                 "abcdef",
                 {'a', 'b', 'c', 'd', 'e', 'f'},
                 false},
        KeysCase{"MoreThanThePageShows", "abcdefg", {}, true},
        KeysCase{"MoreButEachOnce",
                 "abcdeff",
                 {'a', 'b', 'c', 'd', 'e', 'f'},
                 false}),
    CaseName());

TEST(NamedKeys, TheErrorNamesTheKey) {
  EXPECT_EQ(ParseKeys("a#").error,
            "\"#\" is no key of the course's keyboard: practise letters, "
            "digits, ; ' , and .");
}

}  // namespace
}  // namespace qw::practice
