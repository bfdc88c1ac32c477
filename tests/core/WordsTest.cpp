// The word routines every configuration line goes through: words split at
// blanks only, white space 0..32 skipped, letter case folded for A to Z only.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Words.h"

namespace {

struct WordCase {
  const char* line;
  std::size_t n;
  const char* word;
};

TEST(WordsTest, GetWordTakesWordNOrTheLastWord) {
  const WordCase cases[] = {
      {"  EchoArea  TAG  path", 1, "EchoArea"},
      {"  EchoArea  TAG  path", 2, "TAG"},
      {"  EchoArea  TAG  path", 3, "path"},
      {"  EchoArea  TAG  path", 4, "path"},  // beyond the last word: the last word
      {"AreaFile", 2, "AreaFile"},
      {"AreaFile ", 2, ""},  // a blank after the last word: empty
      {"a b", 3, "b"},
      {"a b ", 3, ""},
      {"AreaFile\tsquish.cfg", 1, "AreaFile"},  // a tab separates, as for the tosser
      {"AreaFile\tsquish.cfg", 2, "squish.cfg"},
      {"a\t \tb\tc", 3, "c"},
      {"a b\t", 3, ""},                    // a tab after the last word: empty, as a blank
      {"\t EchoArea TAG", 1, "EchoArea"},  // leading white space skipped
      {"\r\x01 Address 2:5020/1", 2, "2:5020/1"},
      {"EchoArea \x8F\xE0\xA8\xAC\xA5\xE0 path", 2, "\x8F\xE0\xA8\xAC\xA5\xE0"},
      {"", 1, ""},
      {"   ", 3, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TFUnit::GetWord(c.n, c.line), c.word) << "word " << c.n << " of [" << c.line << "]";
  }
}

struct DropCase {
  const char* line;
  const char* rest;
};

TEST(WordsTest, DropFirstWordKeepsTheBlankInFront) {
  const DropCase cases[] = {
      {"EchoArea TAG path", " TAG path"},     {"EchoArea", ""}, {"  EchoArea   TAG", "   TAG"},
      {"\tEchoArea\tTAG path", "\tTAG path"}, {"", ""},         {"   ", ""},
  };
  for (const auto& c : cases) {
    std::string line = c.line;
    TFUnit::DropFirstWord(line);
    EXPECT_EQ(line, c.rest) << "[" << c.line << "]";
  }
}

struct LeadingCase {
  std::size_t n;
  const char* line;
  const char* head;
};

TEST(WordsTest, LeadingWordsKeepsTheLinesOwnSpacing) {
  const LeadingCase cases[] = {
      {2, "  EchoArea  TAG  path", "  EchoArea  TAG  "},
      {1, "\tEchoArea TAG", "\tEchoArea "},
      {0, " \t EchoArea", " \t "},
      {3, "EchoArea TAG path", "EchoArea TAG path"},
      {3, "EchoArea TAG path \t ", "EchoArea TAG path \t "},
      {1, "a\tb c", "a\t"},
      {2, "a\t\tb\t c", "a\t\tb\t "},
      {2, "EchoArea TAG \t-$m200", "EchoArea TAG \t"},
      {3, "EchoArea \x8F\xE0 path  9:999/1", "EchoArea \x8F\xE0 path  "},
  };
  for (const auto& c : cases) {
    std::size_t consumed = 0;
    EXPECT_EQ(TFUnit::LeadingWords(c.n, c.line, &consumed), c.head)
        << c.n << " of [" << c.line << "]";
    // What the result stands for is exactly the front of the line.
    EXPECT_EQ(std::string(c.line).substr(0, consumed), c.head);
  }
}

TEST(WordsTest, LetterCaseTouchesOnlyAToZ) {
  EXPECT_EQ(TFUnit::LowerCase("EchoArea RU.FIDO @[\\]"), "echoarea ru.fido @[\\]");
  EXPECT_EQ(TFUnit::UpperCase("echoarea `{|}"), "ECHOAREA `{|}");
  // Cyrillic letters of CP866 and CP1251 are bytes, never folded.
  EXPECT_EQ(TFUnit::LowerCase("\x8F\xC0\xCF"), "\x8F\xC0\xCF");
  EXPECT_TRUE(TFUnit::SameText("AreaFile", "areafile"));
  EXPECT_TRUE(TFUnit::SameText("RU.FIDO", "ru.fido"));
  EXPECT_FALSE(TFUnit::SameText("\x8F", "\xAF"));  // CP866 П and п differ
  EXPECT_FALSE(TFUnit::SameText("\xC0", "\xE0"));  // CP1251 А and а differ
  EXPECT_FALSE(TFUnit::SameText("area", "areas"));
}

TEST(WordsTest, CompareTextOrdersWithFoldedLettersAndUnsignedBytes) {
  EXPECT_EQ(TFUnit::CompareText("abc", "ABC"), 0);
  EXPECT_LT(TFUnit::CompareText("ABC", "abd"), 0);
  EXPECT_LT(TFUnit::CompareText("ab", "abc"), 0);
  EXPECT_GT(TFUnit::CompareText("\x80", "z"), 0);  // high bytes after ASCII
}

TEST(WordsTest, CountDistinctTextsFoldsOnlyAToZ) {
  using Texts = std::vector<std::string_view>;
  const std::vector<std::pair<Texts, std::size_t>> cases = {
      {{}, 0},
      {{"RU.FIDO"}, 1},
      {{"RU.FIDO", "ru.fido", "Ru.Fido"}, 1},
      {{"B", "a", "b", "A", "c"}, 3},
      {{"\x8F", "\xAF"}, 2},  // CP866 letters are not folded
      {{"area", "areas", "AREA"}, 2},
  };
  const auto count = [](const Texts& texts) {
    std::vector<TFUnit::HashedText> hashed;
    for (const std::string_view text : texts) hashed.push_back(TFUnit::Hashed(text));
    return TFUnit::CountDistinctTexts(std::move(hashed));
  };
  for (const auto& [texts, expected] : cases) EXPECT_EQ(count(texts), expected) << texts.size();
  // Many texts, each twice in other letter case.
  std::vector<std::string> owned;
  for (int i = 0; i < 5000; ++i) {
    owned.push_back("Area." + std::to_string(i));
    owned.push_back("AREA." + std::to_string(i));
  }
  const Texts many(owned.begin(), owned.end());
  EXPECT_EQ(count(many), 5000u);
  // Texts that share a hash are told apart by their letters.
  EXPECT_EQ(TFUnit::CountDistinctTexts({{7, "a"}, {7, "b"}, {7, "A"}, {3, "d"}, {7, "c"}}), 4u);
}

TEST(WordsTest, TrimRemovesEveryControlCharacterAndBlank) {
  EXPECT_EQ(TFUnit::Trim("\t\r \x01 word \x1f\r"), "word");
  EXPECT_EQ(TFUnit::TrimLeft(" \tword "), "word ");
  EXPECT_EQ(TFUnit::TrimRight(" word\t "), " word");
  EXPECT_EQ(TFUnit::Trim("\xFF"), "\xFF");  // CP866 no-break space is not white space
}

}  // namespace
