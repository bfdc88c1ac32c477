// The area window's list and common links answered from the area table are
// exactly those of the image routines for the same content, reports and
// their order included, whatever the filter view and the areas asked.

#include <gtest/gtest.h>

#include <algorithm>

#include "AreaFileGenerator.h"
#include "MaintenanceFixture.h"
#include "core/SelfVar.h"
#include "maintenance/AreaSub.h"
#include "model/AreaFileImage.h"
#include "model/AreaQueries.h"
#include "model/AreaTable.h"

namespace {

using Strings = std::vector<std::string>;

// Duplicate tags in two letter cases, transit areas (one hidden by the tag
// of another), lines whose links are reported, a line without a path, odd
// link forms, a Cyrillic tag, and two areas with many links in common.
constexpr const char* kFile =
    "; a hub's areas\n"
    "EchoArea RU.FIDO base/rufido -$m200 7 2:5020/52 -x2:5020/1042 .2\n"
    "echoarea ru.fido base/dup -y7 8\n"
    "EchoArea BAD.ONE base/bad 7 junk -y8\n"
    "EchoArea TRANS.IT base/tr -0 7 8 -z9\n"
    "EchoArea trans.it base/tr2 7\n"
    "EchoArea NOPATH\n"
    "   \n"
    "EchoArea ODD base/odd -p2:5020/1 52 -x1042 8:100/2@fidonet 9:999/07\n"
    "EchoArea \xC0\xC1.CYR base/cyr 7 -x9 50201/3\n"
    "EchoArea ALL.SAME base/same 7 8 9\n"
    "EchoArea MANY.A base/ma 1 2 3 4 5 6 7 8 9 10 11\n"
    "EchoArea MANY.B base/mb 10 9 8 -x7 6 5 4 3 2 -y1 1\n"
    "LocalArea LOCAL base/local 7\n";

struct Answer {
  Strings result;
  Strings reports;
  bool operator==(const Answer&) const = default;
};

void PrintTo(const Answer& answer, std::ostream* out) {
  for (const auto& s : answer.result) *out << "[" << s << "]";
  *out << " reports:";
  for (const auto& s : answer.reports) *out << " {" << s << "}";
}

class AreaWindowQueriesTest : public MaintenanceTest::AreaFileTest {
 protected:
  void SetUp() override { SelfVar::SysAddress = "9:999/1"; }

  template <class Question>
  Answer Ask(Question question) {
    m_reports.Clear();
    Answer answer{question(), {}};
    answer.reports = m_reports.Lines();
    return answer;
  }
};

struct FilterCase {
  bool useFilter;
  bool showTransit;
  Strings mustHave;
  Strings mustMiss;
};

TEST_F(AreaWindowQueriesTest, ListThroughTheFilterIsTheImagesOne) {
  WriteAreaFile(kFile);
  const Squish::AreaFileImage image = Squish::LoadAreaFile();
  // One table for every question: areas read once are retold, not read again.
  const Squish::AreaTable table(image);
  const std::vector<FilterCase> cases{
      {false, false, {}, {}},
      {true, false, {}, {}},
      {true, true, {}, {}},
      {true, true, {"9:999/7"}, {}},
      {true, false, {"9:999/7", "9:999/8"}, {"9:999/9"}},
      {true, true, {}, {"2:5020/1042"}},
      {true, true, {"8:100/2@fidonet"}, {}},
      {true, true, {"2:5020/52.0"}, {}},
      {true, true, {"1:1/1"}, {}},
  };
  for (const FilterCase& c : cases) {
    SelfVar::UseFilter = c.useFilter;
    SelfVar::FilterSettings.ShowTransitAreas = c.showTransit;
    SelfVar::FilterSettings.MustHaveLinks = c.mustHave;
    SelfVar::FilterSettings.MustMissLinks = c.mustMiss;
    const Answer expected = Ask([&] { return AreaSub::AreaWindowList(image); });
    const Strings expectedTransit = SelfVar::TransitAreaList;
    SelfVar::TransitAreaList.clear();
    EXPECT_EQ(Ask([&] { return AreaSub::AreaWindowList(table); }), expected)
        << c.useFilter << c.showTransit << ::testing::PrintToString(c.mustHave);
    EXPECT_EQ(SelfVar::TransitAreaList, expectedTransit);
  }
  // The fixture does what it is for: the filter hides some areas and reports a line.
  SelfVar::UseFilter = true;
  SelfVar::FilterSettings = {};
  const Answer filtered = Ask([&] { return AreaSub::AreaWindowList(table); });
  EXPECT_FALSE(filtered.reports.empty());
  EXPECT_EQ(std::count(filtered.result.begin(), filtered.result.end(), "TRANS.IT"), 0);
}

TEST_F(AreaWindowQueriesTest, CommonLinksAreTheImagesOnes) {
  WriteAreaFile(kFile);
  const Squish::AreaFileImage image = Squish::LoadAreaFile();
  const Squish::AreaTable table(image);
  SelfVar::UseFilter = false;
  const Strings every = Squish::GetAreaList(image);
  Strings backwards(every.rbegin(), every.rend());
  const std::vector<Strings> selections{
      {"RU.FIDO"},
      {"ru.fido"},
      {"RU.FIDO", "ALL.SAME"},
      {"TRANS.IT", "ALL.SAME", "BAD.ONE"},
      {"ALL.SAME", "MISSING", "RU.FIDO"},
      {"MISSING", "ALL.SAME"},
      {"NOPATH", "ALL.SAME"},
      {"\xC0\xC1.CYR", "ALL.SAME", "ODD"},
      {"ALL.SAME", "ALL.SAME"},
      {"MANY.A", "MANY.B"},
      {"MANY.A", "MANY.B", "RU.FIDO"},
      every,
      backwards,
      {},
  };
  for (const Strings& tags : selections) {
    const Answer expected = Ask([&] { return AreaSub::CommonLinks(image, tags); });
    EXPECT_EQ(Ask([&] { return AreaSub::CommonLinks(table, tags); }), expected)
        << ::testing::PrintToString(tags);
  }
  EXPECT_EQ(AreaSub::CommonLinks(table, {"TRANS.IT", "ALL.SAME"}),
            (Strings{"  9:999/7", "  9:999/8", "? 9:999/9"}));
  EXPECT_EQ(AreaSub::CommonLinks(table, {"MANY.A", "MANY.B"}),
            (Strings{"? 9:999/1", "  9:999/2", "  9:999/3", "  9:999/4", "  9:999/5", "  9:999/6",
                     "? 9:999/7", "  9:999/8", "  9:999/9", "  9:999/10"}));
}

// Reading ahead in idle time tells nothing; the questions after it tell
// what reading the areas reported, as if they read them themselves.
TEST_F(AreaWindowQueriesTest, ReadingAheadChangesNoAnswerAndNoReport) {
  WriteAreaFile(kFile);
  const Squish::AreaFileImage image = Squish::LoadAreaFile();
  const Squish::AreaTable table(image);
  table.LinksOf(2);
  int steps = 0;
  while (table.ReadAhead(3)) ++steps;
  EXPECT_EQ(steps, 3);  // eleven areas, one read before
  EXPECT_FALSE(table.ReadAhead(3));
  EXPECT_TRUE(m_reports.Reports().empty());
  SelfVar::UseFilter = true;
  const Answer expected = Ask([&] { return AreaSub::AreaWindowList(image); });
  EXPECT_FALSE(expected.reports.empty());
  EXPECT_EQ(Ask([&] { return AreaSub::AreaWindowList(table); }), expected);
  const Strings tags{"BAD.ONE", "\xC0\xC1.CYR", "ALL.SAME"};
  const Answer common = Ask([&] { return AreaSub::CommonLinks(image, tags); });
  EXPECT_EQ(Ask([&] { return AreaSub::CommonLinks(table, tags); }), common);
}

TEST_F(AreaWindowQueriesTest, AGeneratedHubFileGivesTheSameAnswers) {
  SelfVar::SysAddress = std::string(AreaFileGenerator::kSysAddress);
  WriteAreaFile(AreaFileGenerator::GenerateAreas(300));
  const Squish::AreaFileImage image = Squish::LoadAreaFile();
  const Squish::AreaTable table(image);
  SelfVar::UseFilter = true;
  SelfVar::FilterSettings.MustHaveLinks = {std::string(AreaFileGenerator::kCommonLink)};
  const Answer filtered = Ask([&] { return AreaSub::AreaWindowList(image); });
  ASSERT_GT(filtered.result.size(), 100u);
  EXPECT_EQ(Ask([&] { return AreaSub::AreaWindowList(table); }), filtered);
  // Select all, then the first half, then every third area.
  std::vector<Strings> selections{filtered.result, {}, {}};
  for (std::size_t i = 0; i < filtered.result.size(); ++i) {
    if (i < filtered.result.size() / 2) selections[1].push_back(filtered.result[i]);
    if (i % 3 == 0) selections[2].push_back(filtered.result[i]);
  }
  for (const Strings& tags : selections) {
    const Answer expected = Ask([&] { return AreaSub::CommonLinks(image, tags); });
    ASSERT_FALSE(expected.result.empty());
    EXPECT_EQ(Ask([&] { return AreaSub::CommonLinks(table, tags); }), expected);
  }
}

}  // namespace
