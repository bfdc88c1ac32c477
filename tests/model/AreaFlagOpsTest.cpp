// The flag operations on an EchoArea line: which word is which flag, and
// reading, testing, inserting, removing and setting one flag while the rest
// of the line keeps its bytes and spacing.

#include <gtest/gtest.h>

#include <string>

#include "core/SelfVar.h"
#include "model/AreaFlagOps.h"

namespace {

using namespace SelfVar;  // the flag indexes

TEST(AreaFlagOpsTest, MatchFlagTakesTheLongestNameThatBeginsTheToken) {
  const struct {
    const char* token;
    int index;
  } cases[] = {
      {"-$", 1},         {"-$x", 1},         {"-0", 2},         {"-$m200", 3},
      {"-$s5", 4},       {"-$d30", 5},       {"-$b", 6},        {"-$@", 7},
      {"-+", 8},         {"-+x", 8},         {"-$gA", 9},       {"-$n\"Two", 10},
      {"-$l3", 11},      {"-p2:5020/1", 12}, {"-x9:999/2", 13}, {"-y9:999/2", 14},
      {"-z9:999/2", 15}, {"-xy9:999/2", 16}, {"-xy", 16},       {"-x", 13},
      {"", 0},           {"-q", 0},          {"-", 0},          {"9:999/1", 0},
      {"-X9:999/2", 0},  // names compare case-sensitively
      {"-$M200", 1},     {"x-$m", 0},        {"-0 -$m200", 2},  {"\t-0", 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Squish::MatchFlag(c.token), c.index) << "[" << c.token << "]";
}

TEST(AreaFlagOpsTest, HasNoFlagsLooksAtEveryWord) {
  const struct {
    const char* text;
    bool none;
  } cases[] = {
      {"", true},
      {"   ", true},
      {"9:999/1 9:999/2 .5", true},
      {"9:999/1 -x9:999/2", false},  // a state prefix counts as a flag
      {"  -0  ", false},
      {"9:999/1 \t-0", false},  // blank, then a word that begins with a tab: skipped white space
      {"9:999/1\t-0", false},   // a tab separates words, as a blank does
      {"x-0 y-$m", true},
  };
  for (const auto& c : cases) EXPECT_EQ(Squish::HasNoFlags(c.text), c.none) << "[" << c.text << "]";
}

enum class Op { Insert, Remove, Set, Get, Has };

struct FlagCase {
  const char* before;
  Op op;
  int index;
  const char* value;
  const char*
      result;  // the line after Insert, Remove and Set; the value of Get; "true"/"false" for Has
};

void Check(const FlagCase& c, std::size_t skip = 3) {
  std::string line = c.before;
  switch (c.op) {
    case Op::Insert:
      Squish::InsertAreaFlag(line, skip, c.index, c.value);
      EXPECT_EQ(line, c.result);
      break;
    case Op::Remove:
      Squish::RemoveAreaFlag(line, skip, c.index);
      EXPECT_EQ(line, c.result);
      break;
    case Op::Set:
      Squish::SetAreaFlag(line, skip, c.index, c.value);
      EXPECT_EQ(line, c.result);
      break;
    case Op::Get:
      EXPECT_EQ(Squish::GetAreaFlagValue(line, skip, c.index), c.result);
      break;
    case Op::Has:
      EXPECT_EQ(Squish::HasAreaFlag(line, skip, c.index) ? "true" : "false", std::string(c.result));
      break;
  }
}

TEST(AreaFlagOpsTest, WorkedExamples) {
  const FlagCase cases[] = {
      {"EchoArea TAG path 9:999/1 9:999/2", Op::Insert, kFlagStoreLast, "200",
       "EchoArea TAG path -$m200 9:999/1 9:999/2"},
      {"EchoArea TAG path", Op::Insert, kFlagGroup, "A", "EchoArea TAG path -$gA"},
      {"EchoArea TAG path -$ -$m200 -p9:999/1 9:999/2", Op::Insert, kFlagGroup, "A",
       "EchoArea TAG path -$ -$m200 -$gA -p9:999/1 9:999/2"},
      {"EchoArea TAG path -$m200 9:999/1 -x9:999/2", Op::Insert, kFlagDescription, "Two words",
       "EchoArea TAG path -$m200 -$n\"Two words\" 9:999/1 -x9:999/2"},
      {"EchoArea TAG path -$n\"Two words\" 9:999/1", Op::Get, kFlagDescription, "", "Two words"},
      {"EchoArea TAG path -$n\"Two words\" 9:999/1", Op::Remove, kFlagDescription, "",
       "EchoArea TAG path 9:999/1"},
      {"EchoArea TAG path -$m200 9:999/1", Op::Get, kFlagStoreLast, "", "200"},
      {"EchoArea TAG path -$m200", Op::Remove, kFlagStoreLast, "", "EchoArea TAG path "},
      {"EchoArea TAG path -$m200 -$m300", Op::Remove, kFlagStoreLast, "",
       "EchoArea TAG path -$m300"},
      {"EchoArea TAG path -$m200 9:999/1", Op::Has, kFlagSquish, "", "false"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before);
    Check(c);
  }
}

TEST(AreaFlagOpsTest, EdgeCases) {
  const FlagCase cases[] = {
      // The skipped words are never searched: a tag or path that looks like a flag.
      {"EchoArea -$gTAG -pPATH 9:999/1", Op::Get, kFlagGroup, "", ""},
      {"EchoArea -$gTAG -pPATH 9:999/1", Op::Has, kFlagAka, "", "false"},
      {"EchoArea -$gTAG -pPATH 9:999/1", Op::Insert, kFlagGroup, "B",
       "EchoArea -$gTAG -pPATH -$gB 9:999/1"},
      // Absent flags: empty, false, the line unchanged.
      {"EchoArea TAG path 9:999/1", Op::Get, kFlagAka, "", ""},
      {"EchoArea TAG path 9:999/1  ", Op::Remove, kFlagAka, "", "EchoArea TAG path 9:999/1  "},
      {"EchoArea TAG path -xy9:999/1", Op::Has, kFlagReadOnly, "", "false"},
      {"EchoArea TAG path -xy9:999/1", Op::Has, kFlagReadWrite, "", "true"},
      {"EchoArea TAG path -$", Op::Has, kFlagSquish, "", "true"},
      // Spacing: the blanks in front of the flag stay, those after it go.
      {"  EchoArea   TAG   path   -$m200   9:999/1  ", Op::Remove, kFlagStoreLast, "",
       "  EchoArea   TAG   path   9:999/1"},
      {"EchoArea TAG path   9:999/1", Op::Insert, kFlagStoreLast, "200",
       "EchoArea TAG path   -$m200   9:999/1"},
      {"EchoArea TAG path -$m200", Op::Insert, kFlagTransit, "", "EchoArea TAG path -0 -$m200"},
      {"EchoArea TAG path -0", Op::Insert, kFlagTransit, "",
       "EchoArea TAG path -0 -0"},  // never replaces
      {"EchoArea TAG path ", Op::Insert, kFlagSquish, "", "EchoArea TAG path -$ "},
      // Quoted values: kept whole, bytes untouched, no escaping.
      {"EchoArea TAG path -$n\"\x8F\xE0\xA8\xAC\xA5\xE0 \xAE\xAF\xA8\xE1\xA0\xAD\xA8\xEF\" 9:999/1",
       Op::Get, kFlagDescription, "", "\x8F\xE0\xA8\xAC\xA5\xE0 \xAE\xAF\xA8\xE1\xA0\xAD\xA8\xEF"},
      {"EchoArea TAG path -$n\"Open ended 9:999/1", Op::Get, kFlagDescription, "",
       "Open ended 9:999/1"},
      {"EchoArea TAG path -$nPlain 9:999/1", Op::Get, kFlagDescription, "", "Plain"},
      {"EchoArea TAG path -$n\"One\" -$m200 9:999/1", Op::Remove, kFlagDescription, "",
       "EchoArea TAG path -$m200 9:999/1"},
      {"EchoArea TAG path -$n\"a b c\" -$gA 9:999/1", Op::Get, kFlagGroup, "", "A"},
      {"EchoArea TAG path -$n\"-$gX is text\" -$gA", Op::Get, kFlagGroup, "", "A"},
      {"EchoArea TAG path -$n\"-$gX is text\" 9:999/1", Op::Has, kFlagGroup, "", "false"},
      {"EchoArea TAG path 9:999/1", Op::Insert, kFlagDescription, "say \"hi\"",
       "EchoArea TAG path -$n\"say \"hi\"\" 9:999/1"},
      // Inserted in table order among the flags, in front of the first link of
      // either kind; flags written among the links by hand stay where they are.
      {"EchoArea TAG path -$gA -p9:999/1 9:999/2", Op::Insert, kFlagStoreLast, "100",
       "EchoArea TAG path -$m100 -$gA -p9:999/1 9:999/2"},
      {"EchoArea TAG path -p9:999/1 9:999/2 -x9:999/3 9:999/4", Op::Insert, kFlagLinkType, "3",
       "EchoArea TAG path -$l3 -p9:999/1 9:999/2 -x9:999/3 9:999/4"},
      {"EchoArea TAG path 9:999/2 -p9:999/1 9:999/3", Op::Insert, kFlagTransit, "",
       "EchoArea TAG path -0 9:999/2 -p9:999/1 9:999/3"},
      {"EchoArea TAG path -$ -y.3 2:5020/52 -$gB", Op::Insert, kFlagDescription, "Two",
       "EchoArea TAG path -$ -$n\"Two\" -y.3 2:5020/52 -$gB"},
      {"EchoArea TAG path -$ odd -$gB 7", Op::Insert, kFlagGroup, "A",
       "EchoArea TAG path -$ -$gA odd -$gB 7"},
      // Tabs separate words, and the spacing around the new flag is the line's own.
      {"EchoArea\tTAG\tpath\t-$\t9:999/1", Op::Insert, kFlagGroup, "A",
       "EchoArea\tTAG\tpath\t-$\t-$gA 9:999/1"},
      {"EchoArea\tTAG\tpath\t-$m200\t-$gA\t9:999/1", Op::Remove, kFlagStoreLast, "",
       "EchoArea\tTAG\tpath\t-$gA\t9:999/1"},
      {"EchoArea\tTAG\tpath\t-$m200\t-p9:999/1", Op::Get, kFlagAka, "", "9:999/1"},
      // Set moves the flag to its table-order place.
      {"EchoArea TAG path -$gA -$m200 9:999/1", Op::Set, kFlagGroup, "B",
       "EchoArea TAG path -$m200 -$gB 9:999/1"},
      {"EchoArea TAG path -$n\"Old text\" -p9:999/1 9:999/2", Op::Set, kFlagDescription, "New one",
       "EchoArea TAG path -$n\"New one\" -p9:999/1 9:999/2"},
      {"EchoArea TAG path 9:999/2", Op::Set, kFlagAka, "9:999/1",
       "EchoArea TAG path -p9:999/1 9:999/2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before);
    Check(c);
  }
}

TEST(AreaFlagOpsTest, SkipZeroWorksOnALineOfFlagsAndLinks) {
  Check({"-$m200 -$gA 9:999/1", Op::Get, kFlagGroup, "", "A"}, 0);
  Check({"-$m200 -$gA 9:999/1", Op::Remove, kFlagStoreLast, "", "-$gA 9:999/1"}, 0);
  Check({"-$m200 -$gA 9:999/1", Op::Has, kFlagStoreLast, "", "true"}, 0);
}

// Areas with hundreds of links: the word counts are not limited to a byte.
TEST(AreaFlagOpsTest, VeryLongLinesAreHandledWhole) {
  std::string links;
  for (int i = 1; i <= 400; ++i) links += " 2:5020/" + std::to_string(i);
  const std::string head = "EchoArea BIG path";

  std::string line = head + links + " -$m200";
  EXPECT_TRUE(Squish::HasAreaFlag(line, 3, kFlagStoreLast));
  EXPECT_EQ(Squish::GetAreaFlagValue(line, 3, kFlagStoreLast), "200");
  Squish::RemoveAreaFlag(line, 3, kFlagStoreLast);
  EXPECT_EQ(line, head + links + " ");

  line = head + links + " -x2:5020/999";
  Squish::InsertAreaFlag(line, 3, kFlagTransit, "");
  EXPECT_EQ(line, head + " -0" + links + " -x2:5020/999");

  line = head + links + " -$n\"Last words\"" + links;
  Squish::SetAreaFlag(line, 3, kFlagDescription, "New");
  EXPECT_EQ(line, head + " -$n\"New\"" + links + links);
}

}  // namespace
