/*
 * Pins how link lists of several areas are cut down to the links they share. An entry is a state
 * character, a blank and an address; a link found in both lists with different states comes out
 * with "?" as its state. The two-list form of IntersectLinkLists edits its first argument, the
 * form for many lists leaves its input alone, and CommonLinks reads the lists out of an area file
 * image first.
 */
#include "MaintenanceFixture.h"
#include "core/SelfVar.h"
#include "maintenance/AreaSub.h"
#include "model/AreaFileImage.h"
#include "support/TestSupport.h"

namespace {

using Strings = std::vector<std::string>;

struct IntersectCase {
  const char* name;
  Strings first;
  Strings second;
  Strings result;
};

class IntersectLinkListsCases : public ::testing::TestWithParam<IntersectCase> {};

TEST_P(IntersectLinkListsCases, KeepsCommonLinksOfTheFirst) {
  const IntersectCase& c = GetParam();
  // A copy, because the call shortens and marks the list it is given; the next check looks at that
  // edited list.
  Strings first = c.first;
  EXPECT_EQ(AreaSub::IntersectLinkLists(first, c.second), c.result);
  EXPECT_EQ(first, c.result);
  EXPECT_EQ(AreaSub::IntersectLinkLists({c.first, c.second}), c.result);
}

// In FirstMatchOfTheSecondDecides the R entry comes first, so the later equal entry cannot undo
// the "?". In ShortEntriesDoNoHarm the entries lack an address and so match "R ": the empty one
// has no character to mark and stays empty, while "R" becomes "?".
INSTANTIATE_TEST_SUITE_P(
    Cases, IntersectLinkListsCases,
    ::testing::Values(
        IntersectCase{
            "DifferentStateIsMarked", {"  9:999/7", "R 9:999/9"}, {"R 9:999/7"}, {"? 9:999/7"}},
        IntersectCase{"EmptySecondGivesEmpty", {"  9:999/7", "R 9:999/9"}, {}, {}},
        IntersectCase{"OrderOfTheFirstAndSameStatesStay",
                      {"  1:1/3", "W 1:1/2", "D 1:1/1"},
                      {"D 1:1/1", "W 1:1/2", "  1:1/3"},
                      {"  1:1/3", "W 1:1/2", "D 1:1/1"}},
        IntersectCase{
            "FirstMatchOfTheSecondDecides", {"  1:1/1"}, {"R 1:1/1", "  1:1/1"}, {"? 1:1/1"}},
        IntersectCase{"DuplicatesOfTheFirstStay",
                      {"  1:1/1", "  1:1/1"},
                      {"  1:1/1"},
                      {"  1:1/1", "  1:1/1"}},
        IntersectCase{"AddressesComparedAsExactText",
                      {"  1:1/1", "  1:1/1.0", "  2:5020/1"},
                      {"  1:1/10", "  1:1/1.0", "  2:5020/01"},
                      {"  1:1/1.0"}},
        IntersectCase{"QuestionMarkStaysAgainstAnyState", {"? 1:1/1"}, {"R 1:1/1"}, {"? 1:1/1"}},
        IntersectCase{"ShortEntriesDoNoHarm", {"", "R"}, {"R "}, {"", "?"}}),
    MaintenanceTest::CaseName());

TEST(IntersectLinkListsOfMany, CommonLinksOfAllInTheFirstAreasOrder) {
  const std::vector<Strings> lists{
      {"  1:1/1", "R 1:1/2", "  1:1/3", "W 1:1/5"},
      {"  1:1/3", "R 1:1/2", "  1:1/1", "R 1:1/5"},
      {"  1:1/2", "  1:1/1", "W 1:1/5"},
  };
  // 1:1/3 drops out because the third list lacks it. 1:1/5 is W, R, W: once marked against the
  // second list, it stays "?" although the third agrees with the first.
  EXPECT_EQ(AreaSub::IntersectLinkLists(lists), (Strings{"  1:1/1", "? 1:1/2", "? 1:1/5"}));
  EXPECT_EQ(AreaSub::IntersectLinkLists(std::vector<Strings>{}), Strings{});
  EXPECT_EQ(AreaSub::IntersectLinkLists(std::vector<Strings>{{"R 1:1/1"}}), Strings{"R 1:1/1"});
}

TEST(CommonLinksOfAreas, ReadsEveryAreaOfOneImageAndReportsAMissingOne) {
  TestSupport::Scratch scratch;
  TestSupport::ReportRecorder reports;
  // Supplies the zone and net that the short addresses below leave out, so 1 reads as 1:10/1.
  SelfVar::SysAddress = "1:10/100";
  const auto image = Squish::AreaFileImage::FromBytes(
      "areas.cfg", "EchoArea A p 1 -x2 3 -y5\nEchoArea B p 3 -x2 1 -x5\nEchoArea C p 2 1 -y5\n");
  EXPECT_EQ(AreaSub::CommonLinks(image, {"A", "b", "C"}),
            (Strings{"  1:10/1", "? 1:10/2", "? 1:10/5"}));
  // A single area gives its own list in line order, with -y5 read as state W.
  EXPECT_EQ(AreaSub::CommonLinks(image, {"C"}), (Strings{"  1:10/2", "  1:10/1", "W 1:10/5"}));
  EXPECT_TRUE(AreaSub::CommonLinks(image, {}).empty());
  // An area without a line is reported and leaves nothing in common.
  EXPECT_TRUE(AreaSub::CommonLinks(image, {"A", "MISSING", "B"}).empty());
  EXPECT_EQ(
      reports.Lines(),
      (Strings{"Can't find area \"MISSING\" in areas.cfg [Unit Squish, func GetLinkedLinks]"}));
}

// Lists long enough to be looked up through a hash: the first entry of the
// second list still decides, and a repeated link with another state there
// does not hide the difference.
TEST(IntersectLinkListsOfMany, LongListsMarkDifferentStatesAsShortOnesDo) {
  Strings first;
  Strings second;
  for (int node = 1; node <= 80; ++node) {
    first.push_back("  2:5020/" + std::to_string(node));
    second.push_back("  2:5020/" + std::to_string(node));
  }
  // Index 10 holds node 11, as the nodes count from 1.
  first[10] = "R 2:5020/11";
  second[79] = "R 2:5020/40";  // 2:5020/40 once more, read-only, as the last entry
  second[78] = "  2:5020/40";
  // This entry comes before the plain 2:5020/1 appended below, so node 1 must end up marked. Node
  // 40 is the reverse: its plain entry at index 39 comes first and the read-only repeat changes
  // nothing.
  second[0] = "W 2:5020/1";
  second.push_back("  2:5020/1");
  Strings expected = first;
  expected[0] = "? 2:5020/1";
  expected[10] = "? 2:5020/11";
  expected.erase(expected.begin() + 78, expected.end());  // 2:5020/79 and /80 are gone
  EXPECT_EQ(AreaSub::IntersectLinkLists({first, second}), expected);
  // Leaves nodes 1 to 4, a list short enough to compare with the long one: node 1 must be marked
  // here too.
  second.resize(4);
  EXPECT_EQ(AreaSub::IntersectLinkLists({first, second}),
            (Strings{"? 2:5020/1", "  2:5020/2", "  2:5020/3", "  2:5020/4"}));
}

TEST(IntersectLinkListsOfMany, SameListTwiceIsItself) {
  Strings list{"R 1:1/1", "  1:1/2"};
  // The same object is both the list being edited and the list compared with, so edits must not
  // disturb the comparison.
  EXPECT_EQ(AreaSub::IntersectLinkLists(list, list), (Strings{"R 1:1/1", "  1:1/2"}));
}

}  // namespace
