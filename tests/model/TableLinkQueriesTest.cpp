// The link window's answers from the area table are exactly those of the
// line-by-line queries on the same content, for usual addresses, odd forms
// and addresses nobody has; a new content is answered anew, and a table made
// after an edit, which takes over what the one before had read, answers as a
// table made from nothing.

#include <gtest/gtest.h>

#include <filesystem>

#include "AreaFileGenerator.h"
#include "ModelFixture.h"
#include "core/IoError.h"
#include "core/TextFile.h"
#include "model/AreaFileImage.h"
#include "model/AreaFileSnapshot.h"
#include "model/AreaQueries.h"
#include "model/TableLinkQueries.h"

namespace {

using Strings = std::vector<std::string>;

class TableLinkQueriesTest : public ModelFixture {
 protected:
  // Every answer of Table equals the image's, reports included.
  void ExpectAnswersOf(const Squish::AreaFileImage& image, const Squish::AreaTable& table,
                       Strings asked) {
    m_reports.Clear();
    const Strings all = Squish::GetAllLinks();
    const Strings reports = m_reports.Lines();
    m_reports.Clear();
    ASSERT_EQ(Squish::GetAllLinks(table), all);
    EXPECT_EQ(m_reports.Lines(), reports);
    asked.insert(asked.end(), all.begin(), all.end());
    for (const std::string& address : asked) {
      ASSERT_EQ(Squish::GetLinkedEchos(table, address), Squish::GetLinkedEchos(image, address))
          << address;
    }
  }
};

constexpr const char* kFile =
    "; comment 7\n"
    "EchoArea FIDO.RU p -x7 7.1 -p9:999/1\n"
    "EchoArea ABC p 7 8:100/2@fidonet\n"
    "EchoArea abd p 7 -z7 -xy.3\n"
    "EchoArea OTHER p 9:999/07 \"9:999/8\" junk\n"
    "EchoArea ABC p 9:888/10 -y10\n"
    "EchoArea EMPTY p\n"
    "LocalArea LOCAL p 7\n";

TEST_F(TableLinkQueriesTest, AnswersAsTheQueriesDo) {
  WriteAreaFile(kFile);
  const Squish::AreaFileImage image = Squish::LoadAreaFile();
  const Squish::AreaTable table(image);
  ExpectAnswersOf(image, table, {"9:999/70", "9:999/7.0", "8:100/2", "nonsense", ""});
  EXPECT_EQ(Squish::GetLinkedEchos(table, "9:999/7"),
            (Strings{"  ABC", "  abd", "- abd", "R FIDO.RU"}));
}

TEST_F(TableLinkQueriesTest, AgreesOnAGeneratedHubFile) {
  SelfVar::SysAddress = std::string(AreaFileGenerator::kSysAddress);
  WriteAreaFile(AreaFileGenerator::GenerateAreas(300));
  const Squish::AreaFileImage image = Squish::LoadAreaFile();
  const Squish::AreaTable table(image);
  ExpectAnswersOf(image, table, {});
  EXPECT_GT(Squish::GetAllLinks(table).size(), 40u);
}

// Reading ahead a hub's areas on every core gives each area the links, in
// order, and the reports that reading it alone gives; wrong addresses among
// the lines are left to the full rules, in file order.
TEST_F(TableLinkQueriesTest, ReadingAheadOnEveryCoreReadsAsReadingAlone) {
  SelfVar::SysAddress = std::string(AreaFileGenerator::kSysAddress);
  std::string file;
  std::size_t line = 0;
  for (const std::string& text : TFUnit::SplitLines(AreaFileGenerator::GenerateAreas(6000))) {
    file += text;
    if (text.starts_with("EchoArea") && ++line % 9 == 0)
      file += " 2:5020/ab" + std::to_string(line);
    file += "\n";
  }
  WriteAreaFile(file);
  const Squish::AreaFileImage image = Squish::LoadAreaFile();
  const Squish::AreaTable ahead(image);
  const Squish::AreaTable alone(image);
  m_reports.Clear();
  EXPECT_FALSE(ahead.ReadAhead(ahead.AreaCount()));
  EXPECT_TRUE(m_reports.Lines().empty());  // reading ahead tells nothing
  for (std::size_t area = 0; area < alone.AreaCount(); ++area) {
    const auto links = alone.LinksOf(area);
    const auto read = ahead.LinksOf(area);
    ASSERT_EQ(read.size(), links.size()) << area;
    for (std::size_t l = 0; l < links.size(); ++l) {
      ASSERT_EQ(ahead.Text(read[l].text), alone.Text(links[l].text)) << area;
      // Texts are numbered in the order they are met, on every core too.
      ASSERT_EQ(read[l].text, links[l].text) << area;
      ASSERT_EQ(read[l].state, links[l].state) << area;
    }
    m_reports.Clear();
    alone.RetellReports(area);
    const Strings expected = m_reports.Lines();
    m_reports.Clear();
    ahead.RetellReports(area);
    ASSERT_EQ(m_reports.Lines(), expected) << area;
  }
}

// Edits at the front, in the middle and at the end, lines added and taken
// away, a changed line end: the table made from the one before answers as
// a fresh one, in the area list's order too.
TEST_F(TableLinkQueriesTest, ATableAfterAnEditAnswersAsAFreshOne) {
  const std::string base = kFile;
  const std::vector<std::pair<std::string, std::string>> edits{
      {"EchoArea FIDO.RU p -x7 7.1 -p9:999/1", "EchoArea FIDO.RU p 7 7.1 -p9:999/1 5"},
      {"EchoArea OTHER p 9:999/07 \"9:999/8\" junk", "EchoArea OTHER p 9:999/07"},
      {"LocalArea LOCAL p 7\n", "LocalArea LOCAL p 7\nEchoArea ZZZ p 7 -x8\n"},
      {"EchoArea abd p 7 -z7 -xy.3\n", ""},
      {"; comment 7\n", "EchoArea AAA p 3\nEchoArea abc p 4\n"},
      {"EchoArea EMPTY p\n", "EchoArea EMPTY p\r\n"},
      {"EchoArea ABC p 9:888/10 -y10", "EchoArea MID p 9:888/10 -y10 -0"},
      // A line repeated right next to itself: the lines before and after
      // match from both ends, and the copy is a new area.
      {"EchoArea ABC p 7 8:100/2@fidonet\n",
       "EchoArea ABC p 7 8:100/2@fidonet\nEchoArea ABC p 7 8:100/2@fidonet\n"},
      {"EchoArea EMPTY p\n", "EchoArea EMPTY p\nEchoArea EMPTY p\nEchoArea EMPTY p\n"},
      // A comment holds no links, no flags and no tag.
      {"EchoArea abd p 7 -z7 -xy.3", "EchoArea abd p 7 ; -z7 -xy.3 -0"},
  };
  WriteAreaFile(base);
  const Squish::AreaFileImage before = Squish::LoadAreaFile();
  for (const auto& [from, to] : edits) {
    Squish::AreaTable tableBefore(before);
    // Some areas read before the edit, some not.
    tableBefore.LinksOf(0);
    tableBefore.LinksOf(3);
    std::string edited = base;
    edited.replace(edited.find(from), from.size(), to);
    WriteAreaFile(edited);
    const Squish::AreaFileImage image = Squish::LoadAreaFile();
    const Squish::AreaTable table(image, &tableBefore);
    const Squish::AreaTable fresh(image);
    SCOPED_TRACE(to);
    ExpectAnswersOf(image, table, {"9:999/5", "9:999/3"});
    EXPECT_EQ(table.ListOrder(), fresh.ListOrder());
    EXPECT_EQ(table.TransitTags(), fresh.TransitTags());
    for (std::size_t area = 0; area < fresh.AreaCount(); ++area) {
      EXPECT_EQ(table.ListTag(area), fresh.ListTag(area));
      EXPECT_EQ(table.TagIsTransit(area), fresh.TagIsTransit(area));
      EXPECT_EQ(table.FindArea(fresh.ListTag(area)), fresh.FindArea(fresh.ListTag(area)));
    }
  }
}

// Most areas of a hub file taken away at once: what the table before had
// read of them is dropped, and the areas kept answer as before.
TEST_F(TableLinkQueriesTest, ATableAfterALargeRemovalAnswersAsAFreshOne) {
  SelfVar::SysAddress = std::string(AreaFileGenerator::kSysAddress);
  const std::string bytes = AreaFileGenerator::GenerateAreas(300);
  WriteAreaFile(bytes);
  const Squish::AreaFileImage before = Squish::LoadAreaFile();
  Squish::AreaTable tableBefore(before);
  Squish::GetAllLinks(tableBefore);
  // The first and the last twenty lines stay.
  std::vector<std::size_t> starts{0};
  for (std::size_t at = bytes.find('\n'); at + 1 < bytes.size(); at = bytes.find('\n', at + 1)) {
    starts.push_back(at + 1);
  }
  ASSERT_GT(starts.size(), 100u);
  WriteAreaFile(bytes.substr(0, starts[20]) + bytes.substr(starts[starts.size() - 20]));
  const Squish::AreaFileImage image = Squish::LoadAreaFile();
  const Squish::AreaTable table(image, &tableBefore);
  ExpectAnswersOf(image, table, {});
  EXPECT_EQ(table.ListOrder(), Squish::AreaTable(image).ListOrder());
}

TEST_F(TableLinkQueriesTest, TheSnapshotIsKeptOnlyForTheSameContent) {
  using Squish::AreaFileSnapshot;
  WriteAreaFile("EchoArea A p 7\n");
  const Squish::AreaTable& first = AreaFileSnapshot::Current().Areas();
  EXPECT_EQ(&AreaFileSnapshot::Current().Areas(), &first);
  EXPECT_EQ(Squish::GetLinkedEchos(first, "9:999/7"), Strings{"  A"});

  // Same size, same second: only the bytes tell the new content.
  WriteAreaFile("EchoArea A p -x7\n");
  EXPECT_EQ(Squish::GetLinkedEchos(AreaFileSnapshot::Current().Areas(), "9:999/7"), Strings{"R A"});
  // Another system address completes the short forms anew.
  SelfVar::SysAddress = "9:998/1";
  EXPECT_EQ(AreaFileSnapshot::Current().AllLinks(), Strings{"9:998/7"});

  // An image adopted after saving is the next look's content.
  Squish::AreaFileImage image = Squish::LoadAreaFile();
  image.ChangeInFile(2, "A", "EchoArea A p 8");
  image.Save();
  AreaFileSnapshot::Adopt(std::move(image));
  const Squish::AreaTable& adopted = AreaFileSnapshot::Current().Areas();
  EXPECT_EQ(AreaFileSnapshot::Current().AllLinks(), Strings{"9:998/8"});
  EXPECT_EQ(&AreaFileSnapshot::Current().Areas(), &adopted);

  std::filesystem::remove(SelfVar::AreaFile);
  EXPECT_THROW(AreaFileSnapshot::Current(), Basic::IoError);
}

// A look compares the file with the bytes it holds while reading it: the same
// bytes keep the content however they were written again, another byte
// anywhere is a new content, and a byte-order mark is still told once.
TEST_F(TableLinkQueriesTest, TheSameBytesKeepTheSnapshotHoweverTheyWereWritten) {
  using Squish::AreaFileSnapshot;
  const std::string bytes = "EchoArea A p 7\nEchoArea B p 8\n";
  WriteAreaFile(bytes);
  const Squish::AreaTable& first = AreaFileSnapshot::Current().Areas();
  struct Case {
    const char* name;
    std::string written;  // empty: the file's own bytes, written anew under a new name
    bool kept;
  };
  const Case cases[] = {
      {"untouched", "", true},
      {"same bytes written in place", bytes, true},
      {"one byte changed at the end", "EchoArea A p 7\nEchoArea B p 9\n", false},
      {"one byte changed at the start", "EchoArea Z p 7\nEchoArea B p 9\n", false},
      {"the first bytes again", bytes, false},
  };
  const Squish::AreaTable* last = &first;
  for (const Case& c : cases) {
    if (c.written.empty()) {
      const std::string moved = SelfVar::AreaFile + ".new";
      std::filesystem::copy_file(SelfVar::AreaFile, moved);
      std::filesystem::rename(moved, SelfVar::AreaFile);
    } else {
      WriteAreaFile(c.written);
    }
    const Squish::AreaTable& now = AreaFileSnapshot::Current().Areas();
    EXPECT_EQ(&now == last, c.kept) << c.name;
    EXPECT_EQ(now.Image().OriginalBytes(), c.written.empty() ? bytes : c.written) << c.name;
    last = &now;
  }

  m_reports.Clear();
  WriteAreaFile("\xEF\xBB\xBF" + bytes);
  for (int look = 0; look < 3; ++look) AreaFileSnapshot::Current();
  EXPECT_EQ(m_reports.Reports().size(), 1U);
}

// Reading ahead reads only as the rest of the table was read: not with a
// system address that changed in between.
TEST_F(TableLinkQueriesTest, ReadingAheadKeepsToTheTablesSystemAddress) {
  using Squish::AreaFileSnapshot;
  WriteAreaFile("EchoArea A p 7\nEchoArea B p 8\nEchoArea C p 9\n");
  AreaFileSnapshot::Current();
  EXPECT_TRUE(AreaFileSnapshot::ReadAhead(1));
  SelfVar::SysAddress = "9:998/1";
  EXPECT_FALSE(AreaFileSnapshot::ReadAhead(1));
  SelfVar::SysAddress = "9:999/1";
  EXPECT_EQ(AreaFileSnapshot::Current().AllLinks(), (Strings{"9:999/7", "9:999/8", "9:999/9"}));
  EXPECT_FALSE(AreaFileSnapshot::ReadAhead(1));
}

}  // namespace
