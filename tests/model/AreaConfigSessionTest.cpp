// One configuration from opening to closing: one rewrite per change, values
// already held left in place, and the undo that restores only its own lines.

#include <gtest/gtest.h>

#include <filesystem>
#include <utility>

#include "ModelFixture.h"
#include "core/SafeWrite.h"
#include "model/AreaConfigSession.h"

namespace {

using AreaConfig::FlagWrite;
using AreaConfig::TSession;
using Strings = std::vector<std::string>;

class AreaConfigSessionTest : public ModelFixture {
 protected:
  Strings TempFiles() const {
    Strings names;
    for (const auto& entry : std::filesystem::directory_iterator(SelfVar::TempDir)) {
      names.push_back(entry.path().filename());
    }
    return names;
  }
};

constexpr const char* kFile =
    "; areas\r\n"
    "EchoArea A /m/a -$gB -$ -p9:999/1 2 3\r\n"
    "EchoArea B /m/b -$ -p9:999/1 -$gC 2\r\n"
    "EchoArea C /m/c -$ -p9:999/1 4\r\n";

TEST_F(AreaConfigSessionTest, OpenFoldsEveryLineWithProgress) {
  WriteAreaFile(kFile);
  std::vector<std::pair<std::size_t, std::size_t>> steps;
  const TSession session =
      TSession::Open({"A", "b"}, [&](std::size_t k, std::size_t n) { steps.emplace_back(k, n); });
  EXPECT_TRUE(session.Fold().Group.Different);
  EXPECT_EQ(session.Fold().Aka.Value, "9:999/1");
  EXPECT_EQ(steps, (std::vector<std::pair<std::size_t, std::size_t>>{{1, 2}, {2, 2}}));
  EXPECT_FALSE(session.Changed());
}

TEST_F(AreaConfigSessionTest, WritesEveryAreaAndLeavesAHeldValueInPlace) {
  WriteAreaFile(kFile);
  TSession session = TSession::Open({"A", "B", "C"});
  session.Write(*AreaConfig::GroupWrite("b"));
  // A already holds -$gB: its flags keep their order.
  EXPECT_EQ(AreaFileBytes(),
            "; areas\r\n"
            "EchoArea A /m/a -$gB -$ -p9:999/1 2 3\r\n"
            "EchoArea B /m/b -$ -$gB -p9:999/1 2\r\n"
            "EchoArea C /m/c -$ -$gB -p9:999/1 4\r\n");
  EXPECT_TRUE(session.Changed());
  EXPECT_TRUE(m_reports.Lines().empty());

  // Every line holds the value: the file is not rewritten at all.
  const auto before = std::filesystem::last_write_time(SelfVar::AreaFile);
  session.Write(AreaConfig::SquishWrite(true));
  EXPECT_EQ(std::filesystem::last_write_time(SelfVar::AreaFile), before);
  EXPECT_TRUE(TempFiles().empty());
}

TEST_F(AreaConfigSessionTest, UndoRestoresOnlyItsOwnLines) {
  WriteAreaFile(kFile);
  TSession session = TSession::Open({"A", "C"});
  session.Write(*AreaConfig::PurgeValueWrite(SelfVar::kFlagStoreLast, "100"));
  session.Write(AreaConfig::VisibleWrite(false));
  // Another program changes an area that is not selected and adds one.
  std::string now = AreaFileBytes();
  now.replace(now.find("-$gC 2"), 6, "-$gD 2 5");
  now += "EchoArea NEW /m/new -$\r\n";
  m_scratch.Write("squish.cfg", now);

  session.Undo();
  EXPECT_EQ(AreaFileBytes(),
            "; areas\r\n"
            "EchoArea A /m/a -$gB -$ -p9:999/1 2 3\r\n"
            "EchoArea B /m/b -$ -p9:999/1 -$gD 2 5\r\n"
            "EchoArea C /m/c -$ -p9:999/1 4\r\n"
            "EchoArea NEW /m/new -$\r\n");
  EXPECT_FALSE(session.Changed());
  EXPECT_TRUE(m_reports.Lines().empty());
  EXPECT_TRUE(TempFiles().empty());
}

// Another program adds a link to a selected area while the write waits to
// be renamed: the write is made again on its content, and undoing leaves
// that line alone rather than wiping the link.
TEST_F(AreaConfigSessionTest, UndoKeepsALinkAddedWhileTheWriteWasUnderWay) {
  WriteAreaFile(kFile);
  TSession session = TSession::Open({"A"});
  SafeWrite::TestFaults().pauseBeforeRename = [this, done = false]() mutable {
    if (std::exchange(done, true)) return;
    std::string now = AreaFileBytes();
    now.replace(now.find(" 2 3\r\n"), 4, " 2 3 7");
    m_scratch.Write("squish.cfg", now);
  };
  session.Write(AreaConfig::LinkTypeWrite(2));
  SafeWrite::TestFaults() = {};
  const std::string written = AreaFileBytes();
  ASSERT_NE(written.find(" 2 3 7\r\n"), std::string::npos) << written;

  session.Undo();
  EXPECT_EQ(AreaFileBytes(), written);
  EXPECT_EQ(m_reports.Lines(), (std::vector<std::string>{
                                   "Area A was changed by another program meanwhile; its line is "
                                   "left as it is [Unit Squish, proc AreaConfig]"}));
  EXPECT_TRUE(TempFiles().empty());
}

TEST_F(AreaConfigSessionTest, LinesChangedOrRemovedMeanwhileAreReportedAndLeftAlone) {
  WriteAreaFile(kFile);
  TSession session = TSession::Open({"A", "B", "C"});
  session.Write(AreaConfig::LinkTypeWrite(2));
  // Another program edits B's line and removes C's.
  std::string now = AreaFileBytes();
  now.replace(now.find(" 2\r\nEchoArea C"), 2, " 7");
  now.erase(now.find("EchoArea C"));
  m_scratch.Write("squish.cfg", now);

  session.Write(AreaConfig::ControlInfoWrite(true));
  EXPECT_EQ(AreaFileBytes(),
            "; areas\r\n"
            "EchoArea A /m/a -$@ -$gB -$ -$l2 -p9:999/1 2 3\r\n"
            "EchoArea B /m/b -$ -$@ -$l2 -p9:999/1 -$gC 7\r\n");
  session.Undo();
  EXPECT_EQ(AreaFileBytes(),
            "; areas\r\n"
            "EchoArea A /m/a -$gB -$ -p9:999/1 2 3\r\n"
            "EchoArea B /m/b -$ -$@ -$l2 -p9:999/1 -$gC 7\r\n");
  const std::string gone =
      "Area C is no longer in the area file, skipped [Unit Squish, proc AreaConfig]";
  EXPECT_EQ(m_reports.Lines(),
            (Strings{gone,
                     "Area B was changed by another program meanwhile; its line is left as it is "
                     "[Unit Squish, proc AreaConfig]",
                     gone}));
}

}  // namespace
