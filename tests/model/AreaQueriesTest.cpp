/*
 * Checks the questions asked of an area file: which areas it has, which links each area has, which
 * areas a link is in, and how those answers are filtered and sorted. Most tests write a small area
 * file, ask a query that finds it through the SelfVar globals, and compare the returned strings in
 * order. Problems come back by two roads: lines collected by m_reports, with the query still
 * returning what it could read, or an IoError. Filter settings are globals too, so within a test
 * each assignment adds to the earlier ones.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "ModelFixture.h"
#include "core/FileSys.h"
#include "core/IoError.h"
#include "core/Words.h"
#include "model/AreaFileImage.h"
#include "model/AreaQueries.h"
#include "model/SubscriptionEdits.h"

using Strings = std::vector<std::string>;

namespace {

class AreaQueriesTest : public ModelFixture {};

TEST_F(AreaQueriesTest, LinksOfTheWorkedLineInLineOrderWithMarks) {
  // The address after -p is not listed, but later short words are completed from it: .3 becomes
  // 9:999/1.3. Every link read then becomes the base for the next, so -x7 gives 9:999/7, -z.5
  // gives 9:999/7.5, and after 9:888/1 the bare 2 means 9:888/2.
  const std::string line = "EchoArea TAG path -$ -p9:999/1.1 .3 -x7 -z.5 9:888/1 2";
  // The second argument asks for the two-character mark in front of each address; the third says
  // that the text is the line itself and not a tag to look up.
  EXPECT_EQ(Squish::GetLinkedLinks(line, true, true),
            (Strings{"  9:999/1.3", "R 9:999/7", "- 9:999/7.5", "  9:888/1", "  9:888/2"}));
  // The same line is now found by tag, in another letter case and behind another area, and must
  // give the same links without marks.
  WriteAreaFile("EchoArea other p 1\n" + line + "\n");
  EXPECT_EQ(Squish::GetLinkedLinks("tag", false, false),
            (Strings{"9:999/1.3", "9:999/7", "9:999/7.5", "9:888/1", "9:888/2"}));
  EXPECT_TRUE(m_reports.Reports().empty());
}

TEST_F(AreaQueriesTest, LinkReadingCases) {
  struct Case {
    std::string line;
    Strings links;
  };
  // The cases fix the less obvious reading rules. A number inside a quoted description is no link,
  // a mark standing alone applies to the next word, a repeated link is listed twice, and a flag
  // between two links does not disturb the base. After a full address with a point, .1 replaces
  // just the point.
  const Case cases[] = {
      {"EchoArea TAG path", {}},
      {"EchoArea TAG path -$ -$m200 -0", {}},
      {"EchoArea TAG path -$ -p9:999/1 7", {"  9:999/7"}},
      {"EchoArea TAG path -$ -$m200 -$gA -p2:5020/1 7", {"  2:5020/7"}},
      {"EchoArea TAG path -x 9:999/7", {"R 9:999/7"}},
      {"EchoArea TAG path -xy7 -y8 -z9", {"D 9:999/7", "W 9:999/8", "- 9:999/9"}},
      {"EchoArea TAG path 7 7", {"  9:999/7", "  9:999/7"}},
      {"EchoArea TAG path -$n\"Two 5 words\" 3", {"  9:999/3"}},
      {"EchoArea TAG path 9:999/7 -$m200 8", {"  9:999/7", "  9:999/8"}},
      {"EchoArea TAG path 99:9999/9999.9999 .1", {"  99:9999/9999.9999", "  99:9999/9999.1"}},
      {"  echoarea  TAG  path  7   .1", {"  9:999/7", "  9:999/7.1"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Squish::GetLinkedLinks(c.line, true, true), c.links) << c.line;
  }
  EXPECT_TRUE(m_reports.Reports().empty());
}

TEST_F(AreaQueriesTest, BrokenWordsAreReportedAndLeftOut) {
  // A mark at the end of the line has no word to take its address from, so an empty address is
  // reported; the links before it are still returned.
  EXPECT_EQ(Squish::GetLinkedLinks("EchoArea TAG path 7 -x", true, true), (Strings{"  9:999/7"}));
  EXPECT_EQ(Squish::GetLinkedLinks("EchoArea TAG path junk 7", true, true), (Strings{"  9:999/7"}));
  EXPECT_EQ(m_reports.Lines(), (Strings{"Wrong address \"\" [Unit Basic, func RightAddress]",
                                        "Wrong address \"junk\" [Unit Basic, func RightAddress]"}));
}

TEST_F(AreaQueriesTest, MissingAreaIsReported) {
  WriteAreaFile("EchoArea A p 7\n");
  // With false as the third argument "B" is a tag. An unknown tag gives an empty list, as an area
  // without links does, so the report is what tells the two apart.
  EXPECT_TRUE(Squish::GetLinkedLinks("B", true, false).empty());
  EXPECT_EQ(m_reports.Lines(), (Strings{"Can't find area \"B\" in " + SelfVar::AreaFile +
                                        " [Unit Squish, func GetLinkedLinks]"}));
}

TEST_F(AreaQueriesTest, AllAreasUpperCasedInFileOrderAndFilterView) {
  WriteAreaFile(
      "; EchoArea COMMENTED p\n"
      "EchoArea ru.fido p 7\n"
      "LocalArea LOCAL p\n"
      "EchoArea\n"
      "EchoArea TRANSIT p -0 8\n"
      "echoarea Abc p 7 8\n");
  // Three lines give no area: the commented one, the LocalArea one and the EchoArea line that has
  // no tag.
  EXPECT_EQ(Squish::GetAllAreas(), (Strings{"RU.FIDO", "TRANSIT", "ABC"}));

  // The transit list matches in any letter case. With the filter on and ShowTransitAreas still
  // off, TRANSIT drops out.
  SelfVar::TransitAreaList = {"transit"};
  SelfVar::UseFilter = true;
  EXPECT_EQ(Squish::GetAllAreas(), (Strings{"RU.FIDO", "ABC"}));
  SelfVar::FilterSettings.ShowTransitAreas = true;
  // Both link conditions apply together. Link 8 is in TRANSIT and ABC but not in RU.FIDO;
  // requiring 7 to be missing then removes ABC, whose links are 7 and 8.
  SelfVar::FilterSettings.MustHaveLinks = {"9:999/8"};
  EXPECT_EQ(Squish::GetAllAreas(), (Strings{"TRANSIT", "ABC"}));
  SelfVar::FilterSettings.MustMissLinks = {"9:999/7"};
  EXPECT_EQ(Squish::GetAllAreas(), (Strings{"TRANSIT"}));
}

TEST_F(AreaQueriesTest, FilterJudgesTheLineItIsGiven) {
  // Two lines with one tag: each is judged by its own links.
  WriteAreaFile("EchoArea DUP p 7\nEchoArea DUP p 8\n");
  SelfVar::UseFilter = true;
  SelfVar::FilterSettings.MustHaveLinks = {"9:999/8"};
  // One DUP is returned for two lines. A filter that looked the links up by tag would give both
  // lines the same verdict, so the result would hold none or two.
  EXPECT_EQ(Squish::GetAllAreas(), (Strings{"DUP"}));
  EXPECT_TRUE(Squish::AreaPassesFilter("EchoArea DUP p 8"));
  EXPECT_FALSE(Squish::AreaPassesFilter("EchoArea DUP p 7"));
}

TEST_F(AreaQueriesTest, AllAreasOfAMissingFileIsAnIoError) {
  SelfVar::AreaFile = m_scratch.Path("missing.cfg");
  // The area list throws here, while the queries in QueriesReportAnAreaFileTheyCannotOpen report
  // the failure and return an empty list. Callers have to handle the two differently.
  EXPECT_THROW(Squish::GetAllAreas(), Basic::IoError);
}

TEST_F(AreaQueriesTest, AllLinksDistinctInOrderOfFirstAppearance) {
  WriteAreaFile("EchoArea A p 7 7 .1\nEchoArea B p 3 9:999/7 2:5020/1\n");
  // Duplicates collapse within a line (7 7) and across lines (9:999/7 in B), and the place of the
  // first appearance is kept.
  EXPECT_EQ(Squish::GetAllLinks(), (Strings{"9:999/7", "9:999/7.1", "9:999/3", "2:5020/1"}));
}

TEST_F(AreaQueriesTest, QueriesReportAnAreaFileTheyCannotOpen) {
  SelfVar::AreaFile = m_scratch.Path("missing.cfg");
  EXPECT_TRUE(Squish::GetAllLinks().empty());
  EXPECT_TRUE(Squish::GetNotLinkedAreas({}).empty());
  EXPECT_TRUE(Squish::GetLinkedEchos("9:999/7").empty());
  const std::string cant = "Can't open " + SelfVar::AreaFile;
  // The reports say "proc" for two of the queries and "func" for the third. The comparison is on
  // the whole text, so the wording is part of what is fixed.
  EXPECT_EQ(m_reports.Lines(), (Strings{cant + " [Unit Squish, proc GetAllLinks]",
                                        cant + " [Unit Squish, proc GetNotLinkedAreas]",
                                        cant + " [Unit Squish, func GetLinkedEchos]"}));
}

TEST_F(AreaQueriesTest, KnownLinksFromTheLinksFileInItsOrder) {
  WriteAreaFile("EchoArea A p 5\n");
  // The keyword counts in any letter case, words after the address such as a password are ignored,
  // and a semicolon ends the line even inside a word: 5;6 gives 9:999/5.
  SelfVar::LinksFile =
      m_scratch.Write("links.cfg",
                      "; comment\nLink 7\nlink 2:5020/1 password\nLINK 7\nlink 9:9/1\n"
                      "link ab:cd/ef\nLink 3 ; 4\nLink 5;6\n");
  // Unlike GetAllLinks, this list keeps duplicates: 9:999/7 is in the links file twice and comes
  // back twice.
  EXPECT_EQ(Squish::GetKnownLinks(),
            (Strings{"9:999/7", "2:5020/1", "9:999/7", "9:9/1", "9:999/3", "9:999/5"}));
  // Entries to leave out may carry a mark or be plain addresses. One entry removes every
  // occurrence, so both 9:999/7 lines go.
  const Strings leaveOut = {"R 9:999/7", "9:999/3", "9:999/5"};
  EXPECT_EQ(Squish::GetKnownLinks(&leaveOut), (Strings{"2:5020/1", "9:9/1"}));
  // A word of letters is no address: reported each time.
  EXPECT_EQ(m_reports.Lines().at(0), "Wrong address \"ab:cd/ef\" [Unit Basic, func RightAddress]");
}

TEST_F(AreaQueriesTest, KnownLinksWithoutLinksFileAreTheAreaLinksInAddressOrder) {
  WriteAreaFile("EchoArea A p 9:999/7.1 8:100/2 9:999/7\nEchoArea B p 9:888/10 9:999/7\n");
  // No links file is set here, so the addresses come from the area lines, without duplicates and
  // sorted by number; a node comes before its own points.
  EXPECT_EQ(Squish::GetKnownLinks(), (Strings{"8:100/2", "9:888/10", "9:999/7", "9:999/7.1"}));
  const Strings leaveOut = {"R 9:999/7", "? 8:100/2"};
  EXPECT_EQ(Squish::GetKnownLinks(&leaveOut), (Strings{"9:888/10", "9:999/7.1"}));
}

TEST_F(AreaQueriesTest, LinkCacheFollowsTheProgramsOwnRewrites) {
  WriteAreaFile("EchoArea A p 7\n");
  // This first call may fill the link cache. The edit below rewrites the area file, and a cache
  // that missed it would still answer with 9:999/7 alone.
  EXPECT_EQ(Squish::GetKnownLinks(), (Strings{"9:999/7"}));
  Squish::AddRemove_Link("A", "9:999/8", true);
  EXPECT_EQ(Squish::GetKnownLinks(), (Strings{"9:999/7", "9:999/8"}));
}

TEST_F(AreaQueriesTest, NotLinkedAreasComparesTagsExactlyAfterTheMark) {
  WriteAreaFile("EchoArea FIDO.RU p 7\nEchoArea abc p\nEchoArea ABC p\n");
  // Tags come back in file order and in the letter case of the file, where GetAllAreas gives them
  // in upper case.
  EXPECT_EQ(Squish::GetNotLinkedAreas({}), (Strings{"FIDO.RU", "abc", "ABC"}));
  // The mark is cut off before comparing, and the comparison is case-sensitive: "  ABC" excludes
  // ABC but leaves abc in the list.
  EXPECT_EQ(Squish::GetNotLinkedAreas({"R FIDO.RU", "  ABC"}), (Strings{"abc"}));
}

TEST_F(AreaQueriesTest, LinkedEchosOrderedByTagWithMarks) {
  WriteAreaFile(
      "EchoArea FIDO.RU p -x7\nEchoArea ABC p 7\nEchoArea OTHER p 8\nEchoArea abd p 7 -z7\n");
  // The mark takes no part in the order: the entry marked R comes last because of its tag. The
  // area abd has the link twice, so it is listed once for each mark.
  EXPECT_EQ(Squish::GetLinkedEchos("9:999/7"), (Strings{"  ABC", "  abd", "- abd", "R FIDO.RU"}));
  // Addresses are compared whole, so 9:999/7 does not answer for 9:999/70.
  EXPECT_TRUE(Squish::GetLinkedEchos("9:999/70").empty());
}

TEST_F(AreaQueriesTest, SortingByAddressIsNumericAndStable) {
  Strings addresses = {"9:999/7.1", "8:100/2", "9:999/7", "9:888/10"};
  Squish::SortAddresses(addresses);
  EXPECT_EQ(addresses, (Strings{"8:100/2", "9:888/10", "9:999/7", "9:999/7.1"}));
  // The mark is skipped when comparing. 7.0 and 7 count as equal and keep their input order, while
  // 10 sorts after 7 although it would come first as text.
  Strings entries = {"R 9:999/10", "  9:999/7.0", "W 9:999/7", "D 9:999/2"};
  Squish::SortLinksByAddress(entries);
  EXPECT_EQ(entries, (Strings{"D 9:999/2", "  9:999/7.0", "W 9:999/7", "R 9:999/10"}));
  Strings broken = {"9:999/7", "ab:cd/ef"};
  EXPECT_THROW(Squish::SortAddresses(broken), Basic::IoError);
}

TEST_F(AreaQueriesTest, ManyAreasFromOneRead) {
  WriteAreaFile("EchoArea A p 7 -x8\nEchoArea B p 8\n");
  // Cleared after the file is written, so the count below covers the query alone.
  FileSys::Counters() = {};
  const auto lists = Squish::GetLinkedLinksOfAreas({"A", "b", "C"});
  EXPECT_EQ(FileSys::Counters().reads, 1U);
  ASSERT_EQ(lists.size(), 3U);
  EXPECT_EQ(lists[0], (Strings{"  9:999/7", "R 9:999/8"}));
  EXPECT_EQ(lists[1], (Strings{"  9:999/8"}));
  // An area that is not found keeps its place with an empty list, so lists[i] belongs to the i-th
  // tag asked for; it also causes the single report.
  EXPECT_TRUE(lists[2].empty());
  EXPECT_EQ(m_reports.Lines().size(), 1U);
}

// The area list is in the order of TextLess, equal tags in file order: on
// tags that share long beginnings, differ only past sixteen bytes, in letter
// case, or by the bytes between 'Z' and 'a' and above ASCII.
TEST_F(AreaQueriesTest, TheAreaListIsInTheOneCaseInsensitiveOrder) {
  // "RU.SYSOP." has nine bytes, so two of them in a row make tags that are equal beyond sixteen
  // bytes.
  const std::vector<std::string> pieces = {"a",    "B",    "_", "[",         "Z",         "z",
                                           "\x80", "\xE0", ".", "RU.SYSOP.", "ru.sysop.", "0"};
  // A fixed seed gives the same tags on each run, so a failure can be repeated.
  std::mt19937 random(7);
  std::string file;
  for (int i = 0; i < 3000; ++i) {
    std::string tag;
    const int parts = static_cast<int>(random() % 6) + 1;
    for (int p = 0; p < parts; ++p) tag += pieces[random() % pieces.size()];
    file += "EchoArea " + tag + " base" + std::to_string(i) + "\n";
  }
  const Squish::AreaFileImage image = Squish::AreaFileImage::FromBytes("area.cfg", file);
  // The expected order is computed independently with a stable sort by TextLess, the plain
  // definition that GetAreaList has to match.
  Strings expected = Squish::GetAllAreas(image);
  std::stable_sort(expected.begin(), expected.end(), TFUnit::TextLess);
  EXPECT_EQ(Squish::GetAreaList(image), expected);
}

}  // namespace
