// The command-line tool on a copy of the demo workspace: a DOS area file in
// CP866 with comments, transit areas, LocalArea and BadArea lines.

#include <gtest/gtest.h>

#include "CliWorkspace.h"
#include "core/FileSys.h"
#include "core/TextFile.h"
#include "core/Words.h"

namespace {

using CliWorkspace::Lines;
using CliWorkspace::Workspace;

// GoogleTest builds a new fixture for each test, so every test edits its own copy of the demo and
// the order of the tests does not matter.
class CliDemo : public ::testing::Test {
 protected:
  CliDemo() { CliWorkspace::CopyDemo(m_demo); }
  Workspace m_demo;
};

// Counts line ends, so a last line without one is not counted.
std::size_t CountLines(const std::string& text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

TEST_F(CliDemo, ReadOnlyCommands) {
  const auto areas = m_demo.Run({"areas"});
  EXPECT_EQ(areas.status, 0) << areas.err;
  EXPECT_EQ(CountLines(areas.out), 30u);
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // check.
  EXPECT_EQ(areas.out.rfind("FIDONEWS\nFN_SEWAGE\nMO.LOCAL\n", 0), 0u);

  EXPECT_EQ(m_demo.Run({"transit"}).out, Lines({"RU.LINUX", "SU.HARDW.FAQ"}));
  EXPECT_EQ(m_demo.Run({"unused-bases"}).out, Lines({"RUOLD"}));
  const auto known = m_demo.Run({"known-links"});
  EXPECT_EQ(known.out.rfind("2:5020/52\n2:5020/1042\n2:5030/115\n", 0), 0u) << known.out;
  EXPECT_NE(known.out.find("\n2:5020/1234.4\n2:5020/1042.5\n"), std::string::npos);

  const auto show = m_demo.Run({"show", "ru.fido"});
  EXPECT_EQ(show.status, 0) << show.err;
  EXPECT_EQ(show.out, Lines({"description: Фидонет в России", "aka: NONE", "group: A",
                             "link-type: global", "visible: yes", "control-info: no", "squish: yes",
                             "store-last: 500", "save-new: off", "days: off"}));
  // The common links of two areas, "? " where the states differ.
  EXPECT_EQ(m_demo.Run({"links", "N463.*"}).out, Lines({"  2:463/68", "? 2:463/1"}));
}

TEST_F(CliDemo, AnEditChangesOneLineAndKeepsEveryOtherByte) {
  const std::string before = m_demo.Area();
  const auto result = m_demo.Run({"set-state", "wo", "2:5020/52", "--in", "RU.FIDO"});
  EXPECT_EQ(result.status, 0) << result.err;
  const std::string after = m_demo.Area();
  const auto oldLines = TFUnit::SplitLines(before);
  const auto newLines = TFUnit::SplitLines(after);
  // The loop indexes both lists by the old one's size, so a difference in length has to end the
  // test here.
  ASSERT_EQ(oldLines.size(), newLines.size());
  std::size_t changed = 0;
  for (std::size_t i = 0; i < oldLines.size(); ++i) {
    if (oldLines[i] == newLines[i]) continue;
    ++changed;
    // 17 is the length of "EchoArea RU.FIDO " with its blank, so a longer tag with the same start
    // does not pass.
    EXPECT_EQ(newLines[i].substr(0, 17), "EchoArea RU.FIDO ");
    EXPECT_NE(newLines[i].find("\" -y2:5020/52 1042"), std::string::npos);
  }
  EXPECT_EQ(changed, 1u);
  // As many CRs as LFs: the rewritten line kept its DOS line end.
  EXPECT_EQ(CountLines(after),
            static_cast<std::size_t>(std::count(after.begin(), after.end(), '\r')));
}

TEST_F(CliDemo, AddingAndRemovingAreas) {
  auto result = m_demo.Run({"add-base", "ruold", "--tag", "ru.old.echo"});
  EXPECT_EQ(result.status, 0) << result.err;
  const std::string area = m_demo.Area();
  // The base keeps the spelling of its files and the tag is put in capitals, though both were
  // typed in lower case. The new line goes behind the closing comment.
  const std::string tail =
      "; end of file\r\nEchoArea RU.OLD.ECHO msgbase/RUOLD -$ -p2:5020/1234\r\n";
  // With a shorter file the subtraction below would wrap around and substr would throw.
  ASSERT_GE(area.size(), tail.size());
  EXPECT_EQ(area.substr(area.size() - tail.size()), tail);
  EXPECT_EQ(m_demo.Run({"unused-bases"}).out, "");

  result = m_demo.Run({"remove-area", "SU.FLAME", "ru.old.echo", "--delete-files", "--yes"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_FALSE(FileSys::FileExists(m_demo.Path("msgbase/SUFLAME.SQD")));
  EXPECT_FALSE(FileSys::FileExists(m_demo.Path("msgbase/RUOLD.SQL")));
  EXPECT_TRUE(FileSys::FileExists(m_demo.Path("msgbase/RUFIDO.SQD")));
  // 30 areas at the start, one added and two removed leave 29.
  EXPECT_EQ(CountLines(m_demo.Run({"areas"}).out), 29u);
}

TEST_F(CliDemo, Rebuild) {
  const std::string before = m_demo.Area();
  const auto result = m_demo.Run({"rebuild", "tidy.cfg", "--no-comments"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, "Successful Rebuild\n\ntidy.cfg\n");
  const std::string tidy = m_demo.Read("tidy.cfg");
  for (const std::string& line : TFUnit::SplitLines(tidy)) {
    // Blank lines may stay; only lines with comment text count as a failure.
    EXPECT_FALSE(TFUnit::IsCommentOrBlank(line) && !TFUnit::TrimLeft(line).empty()) << line;
  }
  EXPECT_NE(tidy.find("EchoArea  FIDONEWS       "), std::string::npos);
  // The rebuilt text goes to tidy.cfg alone, and the source keeps its comments.
  EXPECT_EQ(m_demo.Area(), before);
}

}  // namespace
