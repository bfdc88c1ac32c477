// The one-pass rewrite of usual area lines against the rewrite by the full
// word rules: on generated lines full of the forms where numbers and texts
// part ways (leading zeros, points, a point AKA, state tokens apart from
// their address, repeated links, a -p apart from its value), both must
// give the same bytes, or the one-pass rewrite must leave the line alone.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "ModelFixture.h"
#include "model/LinkPartRewrite.h"
#include "model/UsualLinkRewrite.h"

namespace {

template <class T>
const T& Pick(std::mt19937& random, const std::vector<T>& from) {
  return from[random() % from.size()];
}

const std::vector<std::string> kSystems = {"2:5020/1234", "2:5020/1234.7", "02:5020/1234",
                                           "1:106/1"};

const std::vector<std::string> kHeadFlags = {
    "-$",
    "-$m300",
    "-$gS",
    "-$n\"Desc 5 -x 7\"",
    "-0",
    "-p2:463/1234",
    "-p 2:463/1234",
    "-p2:5020/1234.5",
    "-p02:5020/052",
    "-$b",
};

const std::vector<std::string> kLinkWords = {
    "2:5020/52",
    "02:5020/52",
    "2:5020/052",
    "1:106/1",
    "1:106/1.2",
    "5020/52",
    "5020/052",
    "463/170",
    "52",
    "052",
    "/77",
    "1234.5",
    ".5",
    ".05",
    ".0",
    "1234",
    "2:5020/1234",
    "2:5020/1234.3",
    "99:9999/9999.9999",
    "0052",
    "1:1/1",
    "2:5020/99999",
};

// Words part at blanks and tabs alike.
const std::vector<std::string> kSeparators = {" ", " ", " ", " ", "  ", "\t", " \t", "\t\t"};

// Flags after a link: the rewrite puts them in front of the links.
const std::vector<std::string> kFlagsAmongLinks = {
    "-$gB", "-0", "-$n\"Desc 5 -x 7\"", "-$n\"One\"", "-$nBare", "-$n\"a\" 52 \"b\"",
};

const std::vector<std::string> kStates = {"",   "",    "",    "-x",   "-y",
                                          "-z", "-xy", "-x ", "-xy ", "-x\t"};

const std::vector<std::string> kAddresses = {
    "2:5020/52", "02:5020/52", "2:5020/052", "2:5020/9999", "2:5020/1234.5", "2:5020/1234.3",
    "1:106/1",   "1:106/1.2",  "2:463/170",  "2:5020/1234", "2:5020/99999",  "3:1/1",
};

std::string GenerateLine(std::mt19937& random) {
  std::string line = "EchoArea" + Pick(random, kSeparators) + "TAG." +
                     std::to_string(random() % 100) + Pick(random, kSeparators) + "/var/spool/b";
  const int flags = static_cast<int>(random() % 3);
  for (int i = 0; i < flags; ++i) line += Pick(random, kSeparators) + Pick(random, kHeadFlags);
  const int links = static_cast<int>(random() % 12);
  for (int i = 0; i < links; ++i) {
    line += Pick(random, kSeparators);
    line += Pick(random, kStates) + Pick(random, kLinkWords);
    if (random() % 20 == 0) line += Pick(random, kSeparators) + Pick(random, kFlagsAmongLinks);
  }
  if (random() % 10 == 0) line += Pick(random, kSeparators) + Pick(random, kFlagsAmongLinks);
  return line;
}

class UsualLinkRewriteTest : public ModelFixture {};

TEST_F(UsualLinkRewriteTest, GivesTheBytesOfTheFullRulesOrLeavesTheLine) {
  std::mt19937 random(20261216);
  int taken = 0;
  constexpr int kRounds = 20000;
  for (int round = 0; round < kRounds; ++round) {
    SelfVar::SysAddress = Pick(random, kSystems);
    const std::string line = GenerateLine(random);
    const std::string address = Pick(random, kAddresses);
    const bool add = random() % 2 == 0;
    const std::string what = (add ? "add " : "remove ") + address + " with system " +
                             SelfVar::SysAddress + " to\n" + line;

    m_reports.Clear();
    std::string expected;
    const Squish::LinkPartRewrite expectedResult =
        Squish::RewriteLinkPartByWords(line, address, add, expected);
    const std::vector<std::string> expectedReports = m_reports.Lines();

    m_reports.Clear();
    std::string usual;
    if (Squish::RewriteUsualLinkPart(line, address, add, usual)) {
      ++taken;
      ASSERT_EQ(expectedResult, Squish::LinkPartRewrite::Written) << what;
      ASSERT_EQ(usual, expected) << what;
      ASSERT_TRUE(m_reports.Lines().empty()) << what;
    }

    m_reports.Clear();
    std::string combined;
    ASSERT_EQ(Squish::RewriteLinkPart(line, address, add, combined), expectedResult) << what;
    if (expectedResult == Squish::LinkPartRewrite::Written) {
      ASSERT_EQ(combined, expected) << what;
    }
    ASSERT_EQ(m_reports.Lines(), expectedReports) << what;
  }
  // The generated lines must reach the one-pass rewrite, or this compares nothing.
  EXPECT_GT(taken, kRounds / 4);
}

// Flags after the links go in front of them, each as written, a description
// with all its words: the bytes the word rules write.
TEST_F(UsualLinkRewriteTest, PutsTheFlagsAmongTheLinksInFrontOfThem) {
  SelfVar::SysAddress = "2:5020/1234";
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"EchoArea A /b 52 -$gB 17", "EchoArea A /b -$gB 9 17 52"},
      {"EchoArea A /b -$ 52 17\t-$n\"Two  words\"", "EchoArea A /b -$ -$n\"Two  words\" 9 17 52"},
      {"EchoArea A /b 52 -0 -x17 -$gC", "EchoArea A /b -0 -$gC 9 -x17 52"},
  };
  for (const auto& [line, expected] : cases) {
    std::string out;
    ASSERT_TRUE(Squish::RewriteUsualLinkPart(line, "2:5020/9", true, out)) << line;
    EXPECT_EQ(out, expected) << line;
    std::string byWords;
    Squish::RewriteLinkPartByWords(line, "2:5020/9", true, byWords);
    EXPECT_EQ(byWords, expected) << line;
  }
}

// Lines the one-pass rewrite must leave to the full rules, each for its own reason.
TEST_F(UsualLinkRewriteTest, LeavesLinesItCannotReadToTheFullRules) {
  SelfVar::SysAddress = "2:5020/1234";
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"EchoArea A /b 52 foo 17", "2:5020/9"},                   // an odd word
      {"EchoArea A /b 52\v17", "2:5020/9"},                      // a control byte
      {"EchoArea A /b -p2:463/1 52 -p2:5020/1 17", "2:5020/9"},  // a second AKA
      {"EchoArea A /b 52 17", "2:5020/99999"},                   // an address of no usual form
      {"EchoArea A /b 52 2:5020/99999", "2:5020/9"},             // a link of no usual form
  };
  for (const auto& [line, address] : cases) {
    std::string out;
    EXPECT_FALSE(Squish::RewriteUsualLinkPart(line, address, true, out)) << line;
  }
}

}  // namespace
