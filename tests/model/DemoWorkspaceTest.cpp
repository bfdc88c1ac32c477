// The demo workspace that the run command copies: it starts from any folder
// and every area, link and description in it reads without a report.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/CharCvt.h"
#include "core/SelfVar.h"
#include "core/TextFile.h"
#include "core/Words.h"
#include "model/AreaFileImage.h"
#include "model/AreaFlagOps.h"
#include "model/AreaQueries.h"
#include "support/TestSupport.h"

namespace {

using Strings = std::vector<std::string>;

// The order of the members matters, because they are initialised as declared: the scratch folder
// first, then the copy into it, and only then the change into the copied folder. They are
// destroyed in reverse, so m_scratch goes last.
class DemoWorkspaceTest : public testing::Test {
 protected:
  DemoWorkspaceTest()
      : m_copied(Copy()),
        m_cwd(m_scratch.Path("demo")),
        m_temp("TEMP", m_scratch.Path("tmp").c_str()) {}

  // Returns a value only so that the copying can run in the initialiser list, before m_cwd needs
  // the folder.
  bool Copy() {
    // Has to be recursive, since the message bases are in a subfolder.
    std::filesystem::copy(VELKORAN_DEMO_DIR, m_scratch.Path("demo"),
                          std::filesystem::copy_options::recursive);
    return true;
  }

  TestSupport::Scratch m_scratch;
  bool m_copied;
  TestSupport::WorkingDirectory m_cwd;
  TestSupport::EnvironmentVariable m_temp;
  TestSupport::ReportRecorder m_reports;
};

TEST_F(DemoWorkspaceTest, StartsInACopy) {
  ASSERT_EQ(SelfVar::ReadVarsFromCTL(), SelfVar::StartResult::Continue);
  // The paths are relative and resolve against the current folder, which is why the fixture
  // changes into the copy first.
  EXPECT_EQ(SelfVar::AreaFile, "squish.cfg");
  EXPECT_EQ(SelfVar::EchoPath, "msgbase");
  EXPECT_EQ(SelfVar::LinksFile, "links.cfg");
  EXPECT_EQ(SelfVar::SysAddress, "2:5020/1234");
  EXPECT_EQ(SelfVar::TempDir, m_scratch.Path("tmp"));
  EXPECT_EQ(SelfVar::FillComboByAKAs(), (Strings{"2:5020/1234", "2:463/1234"}));
  EXPECT_TRUE(m_reports.Lines().empty());
}

TEST_F(DemoWorkspaceTest, TheAreaFileIsADosFileInCp866) {
  const std::string bytes = TestSupport::ReadBytes("squish.cfg");
  EXPECT_EQ(TFUnit::LineEndOf(bytes), "\r\n");
  // Equal counts alone would allow a stray CR in one place and a lone LF in another; the check
  // inside the loop below, that no line contains a CR, rules that out.
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'),
            std::count(bytes.begin(), bytes.end(), '\r'));
  EXPECT_TRUE(bytes.ends_with("\r\n"));
  // "Фидонет" as CP866 bytes, the form the descriptions are shown from.
  const std::string fidonet =
      CharCvt::ConvertString("\xD4\xE8\xE4\xEE\xED\xE5\xF2", CharCvt::Cp1251ToCp866);
  EXPECT_NE(bytes.find(fidonet), std::string::npos);

  const Strings lines = TFUnit::SplitLines(bytes);
  int localAreas = 0, badAreas = 0, commentedAreas = 0;
  for (const std::string& line : lines) {
    EXPECT_EQ(line.find('\r'), std::string::npos) << "a CR inside [" << line << "]";
    const std::string keyword = TFUnit::GetWord(1, line);
    localAreas += TFUnit::SameText(keyword, "LocalArea");
    badAreas += TFUnit::SameText(keyword, "BadArea");
    // The semicolon belongs to the first word when no blank follows it, so this counts lines such
    // as ";EchoArea X" but not "; EchoArea X".
    commentedAreas += TFUnit::SameText(keyword, ";EchoArea");
  }
  EXPECT_EQ(localAreas, 1);
  EXPECT_EQ(badAreas, 1);
  EXPECT_GE(commentedAreas, 1);
}

// Message bases in the folder that no EchoArea, LocalArea or BadArea line uses.
Strings UnusedBases() {
  Strings used;
  for (const std::string& line : TFUnit::SplitLines(TestSupport::ReadBytes("squish.cfg"))) {
    // The third word of an area line is its base path without extension. It is compared as exact
    // text with "msgbase/" plus the file name, so the area file has to write its paths in that
    // form.
    if (!TFUnit::IsCommentOrBlank(line)) used.push_back(TFUnit::GetWord(3, line) + ".SQD");
  }
  Strings unused;
  for (const auto& entry : std::filesystem::directory_iterator("msgbase")) {
    const std::string name = "msgbase/" + entry.path().filename().string();
    if (name.ends_with(".SQD") && std::find(used.begin(), used.end(), name) == used.end()) {
      unused.push_back(entry.path().filename().string());
    }
  }
  return unused;
}

TEST_F(DemoWorkspaceTest, EveryAreaAndLinkReadsWithoutAReport) {
  // The queries below take the area and links files from SelfVar, so nothing after this makes
  // sense if the start fails.
  ASSERT_EQ(SelfVar::ReadVarsFromCTL(), SelfVar::StartResult::Continue);
  const Strings areas = Squish::GetAllAreas();
  EXPECT_GE(areas.size(), 25u);
  EXPECT_LE(areas.size(), 40u);

  const Squish::AreaFileImage image = Squish::AreaFileImage::Load(SelfVar::AreaFile);
  int transit = 0;
  bool readOnly = false, writeOnly = false, disconnected = false;
  for (const std::string& tag : areas) {
    SCOPED_TRACE(tag);
    const std::string line = image.GetAreaLine(tag);
    // The 3 skips keyword, tag and path, so that a tag or path is not taken for a flag.
    transit += Squish::HasAreaFlag(line, 3, SelfVar::kFlagTransit);
    for (const std::string& link : Squish::GetLinkedLinks(tag, true, false)) {
      // Collected over all areas: the demo has to show each of the three marks at least once, in
      // whichever area.
      readOnly |= link.starts_with("R ");
      writeOnly |= link.starts_with("W ");
      disconnected |= link.starts_with("- ");
    }
    // Every area that is not transit has its message base in the folder.
    const std::string base = TFUnit::GetWord(3, line) + ".SQD";
    if (!Squish::HasAreaFlag(line, 3, SelfVar::kFlagTransit)) {
      EXPECT_TRUE(std::filesystem::exists(base)) << base;
    }
  }
  EXPECT_EQ(transit, 2);
  // One base is left without an area line on purpose of the check: exactly RUOLD.SQD must be
  // found, so a new base needs an area line too.
  EXPECT_EQ(UnusedBases(), Strings{"RUOLD.SQD"});
  EXPECT_TRUE(readOnly && writeOnly && disconnected);
  EXPECT_GE(Squish::GetKnownLinks().size(), 5u);
  EXPECT_GE(Squish::GetAllLinks().size(), 5u);
  EXPECT_TRUE(m_reports.Lines().empty()) << testing::PrintToString(m_reports.Lines());
}

}  // namespace
