/*
 * Runs one area file of awkward lines through the transit listing, area removal, the unused-base
 * search and the rebuild. SetUp keeps the lines in m_lines and writes them joined with CR LF, so a
 * test can work out the expected bytes from the same list through Without. The removal test names
 * a line by its index, so a line inserted before STATE shifts that number.
 */
#include <algorithm>

#include "MaintenanceFixture.h"
#include "core/SelfVar.h"
#include "maintenance/AreaSub.h"
#include "maintenance/Rebuild.h"

namespace {

using MaintenanceTest::AreaFileTest;
using Strings = std::vector<std::string>;
using namespace std::string_literals;

// Lines that break naive readers: huge ones (just below the longest line
// taken), binary junk, open quotes, a lone keyword, a state token with
// nothing after it.
class BadInputTest : public AreaFileTest {
 protected:
  void SetUp() override {
    std::string links;
    // The 70000 links come to 898,890 bytes: 8 fixed characters each plus 338,890 digits.
    for (int i = 0; i < 70000; ++i) links += " 2:5020/" + std::to_string(i);
    m_huge = "EchoArea HUGE /m/huge -$gQ" + links;
    m_openQuote = "EchoArea DESC /m/desc -$n\"opened -0" + links + " closed\" 2:5020/1";
    const std::string binary = "EchoArea BIN /m/bin \x02\x01\xff -0\x1b junk\x7f"s;
    m_lines = {"; bad input",
               m_huge,
               m_openQuote,
               binary,
               "EchoArea QUOTE /m/q -$n\"unclosed -0 2:5020/1",
               "EchoArea",
               "EchoArea STATE /m/s 2:5020/1 -x",
               "BadArea \"unclosed /m/bad"};
    std::string bytes;
    for (const auto& line : m_lines) bytes += line + "\r\n";
    WriteAreaFile(bytes);
  }

  std::string Without(std::size_t index) const {
    std::string bytes;
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
      if (i != index) bytes += m_lines[i] + "\r\n";
    }
    return bytes;
  }

  std::string m_huge;
  std::string m_openQuote;
  Strings m_lines;
};

// The -0 of DESC lies inside a closed description and does not count. The quote of QUOTE is never
// closed, so its -0 does, as does the -0 of BIN with a control byte right behind it.
TEST_F(BadInputTest, TransitListReadsFlagsOnly) {
  EXPECT_EQ(AreaSub::GetTransitAreas(), (Strings{"BIN", "QUOTE"}));
  EXPECT_EQ(m_reports.Lines(), Strings{});
}

TEST_F(BadInputTest, RemovalKeepsEveryOtherByte) {
  AreaSub::ProcessDelEcho("STATE", false);
  EXPECT_EQ(AreaFileBytes(), Without(6));
  AreaSub::ProcessDelEcho("HUGE", false);
  // Skips the 13 bytes of "; bad input" with its CR LF, then the huge line and its 2 bytes of line
  // end.
  EXPECT_EQ(AreaFileBytes(), "; bad input\r\n" + Without(6).substr(13 + m_huge.size() + 2));
}

TEST_F(BadInputTest, UnusedBasesSurviveOpenQuotes) {
  for (const char* name : {"bad.SQD", "huge.SQD", "q.SQD", "bin.SQD"})
    m_scratch.Write(std::string("msg/") + name, "");
  SelfVar::EchoPath = m_scratch.Path("msg");
  // The lines name their bases in the folder.
  std::string bytes = m_scratch.Read("squish.cfg");
  // The replaced text no longer matches at this position, so the search can go on from the same
  // offset.
  for (std::size_t at = 0; (at = bytes.find(" /m/", at)) != std::string::npos;) {
    bytes.replace(at + 1, 3, SelfVar::EchoPath + "/");
  }
  WriteAreaFile(bytes);
  // HUGE, QUOTE and BIN claim their bases despite the quotes and junk; the BadArea line claims
  // none.
  EXPECT_EQ(AreaSub::GetUnusedSQDFiles(), Strings{"bad"});
}

TEST_F(BadInputTest, RebuildWritesEveryLineOnce) {
  const std::string target = m_scratch.Path("new.cfg");
  ASSERT_TRUE(Rebuild::RebuildFT(SelfVar::AreaFile, target, true, true));
  EXPECT_EQ(m_reports.Lines(), Strings{});
  const std::string rebuilt = TestSupport::ReadBytes(target);
  EXPECT_EQ(std::count(rebuilt.begin(), rebuilt.end(), '\n'), static_cast<long>(m_lines.size()));
  // Sorted: BIN, DESC, HUGE, QUOTE, STATE take the area places in turn.
  EXPECT_NE(rebuilt.find("\r\nEchoArea  BIN   /m/bin  "), std::string::npos);
  EXPECT_NE(rebuilt.find("-$gQ 2:5020/0 2:5020/1 "), std::string::npos);
  EXPECT_NE(rebuilt.find("2:5020/69999 closed\" 2:5020/1\r\n"), std::string::npos);
  EXPECT_NE(rebuilt.find("\r\nEchoArea\r\n"), std::string::npos);
  // The lone keyword and BadArea hold their places, so STATE, last in order, comes right before
  // BadArea.
  EXPECT_NE(rebuilt.find("2:5020/1 -x\r\nBadArea \"unclosed /m/bad\r\n"), std::string::npos);
}

}  // namespace
