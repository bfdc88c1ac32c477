#include <filesystem>

#include "MaintenanceFixture.h"
#include "core/IoError.h"
#include "core/SelfVar.h"
#include "maintenance/AreaSub.h"

namespace {

using MaintenanceTest::AreaFileTest;
using Strings = std::vector<std::string>;

struct UnusedCase {
  const char* name;
  Strings files;  // in the message-base folder
  std::string areaFile;
  Strings unused;
};

class GetUnusedSQDFilesCases : public AreaFileTest,
                               public ::testing::WithParamInterface<UnusedCase> {};

TEST_P(GetUnusedSQDFilesCases, ListsTheBasesNoAreaUses) {
  const UnusedCase& c = GetParam();
  for (const auto& name : c.files) m_scratch.Write("msg/" + name, "");
  SelfVar::EchoPath = m_scratch.Path("msg");
  WriteAreaFile(c.areaFile);
  EXPECT_EQ(AreaSub::GetUnusedSQDFiles(), c.unused);
  EXPECT_TRUE(m_reports.Lines().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GetUnusedSQDFilesCases,
    ::testing::Values(
        UnusedCase{"AreaOfTheSameNameUsesTheBase",
                   {"NEWAREA.SQD", "OLD.SQD", "OLD.SQI"},
                   "EchoArea OLDAREA C:\\MSG\\OLD -$\r\n",
                   {"NEWAREA"}},
        UnusedCase{"AnyCaseExtensionAndNameWithDots",
                   {"a.b.sqd", "X.SqD", "y.sqi", "z.sqd.bak"},
                   "",
                   {"X", "A.B"}},
        UnusedCase{"FileNamePartAfterSlashBackslashOrColon",
                   {"P.SQD", "Q.SQD", "R.SQD", "S.SQD", "T.SQD"},
                   "EchoArea A /elsewhere/dir/p\nLocalArea B c:\\x\\Q -$\nEchoArea C d:r\n"
                   "ECHOAREA D s\nEchoArea E c:\\a/b:t\n",
                   {}},
        UnusedCase{"BadAndDupeAreaWithQuotedTag",
                   {"BAD.SQD", "DUPE.SQD", "WORDS.SQD", "TAG.SQD"},
                   "BadArea \"Bad words\" C:\\MSG\\BAD\nDupeArea TAG /m/dupe\n",
                   {"TAG", "WORDS"}},
        UnusedCase{"UnclosedQuoteContributesNothingAndListingGoesOn",
                   {"BAD.SQD", "NEXT.SQD", "PATH.SQD"},
                   "BadArea \"broken C:\\MSG\\BAD\nBADAREA \"x\" /m/path\nEchoArea N /m/next\n",
                   {"BAD"}},
        UnusedCase{"CommentsAndOtherKeywordsUseNothing",
                   {"C.SQD", "E.SQD", "N.SQD"},
                   ";EchoArea C /m/c\nNetArea N /m/n\n\n  EchoArea E /m/e\n",
                   {"C", "N"}},
        UnusedCase{"EachUseTakesOneListingOfTheName",
                   {"DUP.SQD", "dup.sqd"},
                   "EchoArea ONE /m/dup\n",
                   {"DUP"}}),
    MaintenanceTest::CaseName());

TEST_F(AreaFileTest, NoMessageBaseFolderGivesNoBases) {
  WriteAreaFile("EchoArea A /m/a\n");
  SelfVar::EchoPath = m_scratch.Path("nowhere");
  EXPECT_EQ(AreaSub::GetUnusedSQDFiles(), Strings{});
  SelfVar::EchoPath = m_scratch.Write("plain-file", "x");
  EXPECT_EQ(AreaSub::GetUnusedSQDFiles(), Strings{});
}

TEST_F(AreaFileTest, MissingAreaFileIsAnIoErrorWhenListing) {
  m_scratch.Write("msg/A.SQD", "");
  SelfVar::EchoPath = m_scratch.Path("msg");
  SelfVar::AreaFile = m_scratch.Path("missing.cfg");
  EXPECT_THROW(AreaSub::GetUnusedSQDFiles(), Basic::IoError);
}

}  // namespace
