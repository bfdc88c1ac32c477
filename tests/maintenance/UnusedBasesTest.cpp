/*
 * Checks which message bases on disk are reported as used by no area. Each test fills a scratch
 * folder, points SelfVar::EchoPath at it, writes an area file and compares the returned names and
 * the reports. The table covers how area lines are read and matched to bases; the single tests
 * cover links, names that cannot be written in an area line, and absent inputs. A missing folder
 * gives an empty list, but a missing area file throws.
 */
#include <filesystem>

#include "MaintenanceFixture.h"
#include "core/IoError.h"
#include "core/SelfVar.h"
#include "maintenance/AreaSub.h"

namespace {

using MaintenanceTest::AreaFileTest;
using Strings = std::vector<std::string>;

// One row of the table; unused lists the expected names without extension, in the order they are
// returned.
struct UnusedCase {
  const char* name;
  Strings files;         // in the message-base folder
  std::string areaFile;  // "@" stands for the folder's path
  Strings unused;
};

class GetUnusedSQDFilesCases : public AreaFileTest,
                               public ::testing::WithParamInterface<UnusedCase> {};

TEST_P(GetUnusedSQDFilesCases, ListsTheBasesNoAreaUses) {
  const UnusedCase& c = GetParam();
  // The files are empty, as these cases turn on names and paths alone.
  for (const auto& name : c.files) m_scratch.Write("msg/" + name, "");
  SelfVar::EchoPath = m_scratch.Path("msg");
  std::string areaFile = c.areaFile;
  // Puts the real folder in for each "@", so "@/OLD" names the base OLD in the scratch folder. A
  // case therefore cannot hold a literal "@".
  for (std::size_t at = 0; (at = areaFile.find('@', at)) != std::string::npos;) {
    areaFile.replace(at, 1, SelfVar::EchoPath);
  }
  WriteAreaFile(areaFile);
  EXPECT_EQ(AreaSub::GetUnusedSQDFiles(), c.unused);
  EXPECT_TRUE(m_reports.Lines().empty());
}

// Use is decided by the path, not the tag: DUPE is used through "TAG @/DUPE", while TAG.SQD stays
// unused. Paths are compared by the place they lead to, so "@/../msg/U" uses U. Results are in
// byte order, which puts "X" before "a.b". The last case needs a file system that tells letter
// case apart, or DUP.SQD and dup.sqd would be one file.
INSTANTIATE_TEST_SUITE_P(
    Cases, GetUnusedSQDFilesCases,
    ::testing::Values(
        UnusedCase{"AreaOfTheBaseUsesIt",
                   {"NEWAREA.SQD", "OLD.SQD", "OLD.SQI"},
                   "EchoArea OLDAREA @/OLD -$\r\n",
                   {"NEWAREA"}},
        // The same name in another folder is another base.
        UnusedCase{"TheNameAloneIsNoUse",
                   {"NEWAREA.SQD", "OLD.SQD"},
                   "EchoArea OLDAREA C:\\MSG\\OLD -$\r\nEchoArea N /elsewhere/dir/NEWAREA\r\n",
                   {"NEWAREA", "OLD"}},
        UnusedCase{"NamesAsOnDiskAnyCaseExtensionAndDots",
                   {"a.b.sqd", "X.SqD", "y.sqi", "z.sqd.bak"},
                   "",
                   {"X", "a.b"}},
        UnusedCase{"EveryKeywordThatNamesABaseUsesIt",
                   {"P.SQD", "Q.SQD", "R.SQD", "S.SQD", "T.SQD", "U.SQD"},
                   "EchoArea A @/P\nLocalArea B @/Q -$\nNetArea NETMAIL @/R -$\n"
                   "BadArea \"bad mail\" @/S\nDUPEAREA D @/./T\nEchoArea E @/../msg/U\n",
                   {}},
        UnusedCase{"BadAndDupeAreaWithQuotedTag",
                   {"BAD.SQD", "DUPE.SQD", "WORDS.SQD", "TAG.SQD"},
                   "BadArea \"Bad words\" @/BAD\nDupeArea TAG @/DUPE\n",
                   {"TAG", "WORDS"}},
        UnusedCase{"UnclosedQuoteContributesNothingAndListingGoesOn",
                   {"BAD.SQD", "NEXT.SQD", "PATH.SQD"},
                   "BadArea \"broken @/BAD\nBADAREA \"x\" @/PATH\nEchoArea N @/NEXT\n",
                   {"BAD"}},
        // The tosser reads a line up to its first ";".
        UnusedCase{"CommentsUseNothing",
                   {"C.SQD", "E.SQD", "J.SQD", "K.SQD"},
                   ";EchoArea C @/C\n\n  EchoArea E @/E\nEchoArea K @/K;note\nEchoArea J ; @/J\n",
                   {"C", "J"}},
        UnusedCase{"LetterCaseTellsBasesApart",
                   {"DUP.SQD", "dup.sqd", "dup.SQI"},
                   "EchoArea ONE @/dup\n",
                   {"DUP"}}),
    MaintenanceTest::CaseName());

// A folder or a link that carries a base file's name is no base; a link to
// the folder leads to the same bases.
TEST_F(AreaFileTest, OnlyRegularFilesAreBases) {
  m_scratch.Write("msg/REAL.SQD", "");
  m_scratch.Write("msg/USED.SQD", "");
  m_scratch.Write("elsewhere/TARGET.SQD", "");
  // Both entries end in .SQD, so the extension alone would let them through; the link's target is
  // a regular file, yet the link is still not listed.
  std::filesystem::create_directory(m_scratch.Path("msg/FOLDER.SQD"));
  std::filesystem::create_symlink(m_scratch.Path("elsewhere/TARGET.SQD"),
                                  m_scratch.Path("msg/LINK.SQD"));
  std::filesystem::create_directory_symlink(m_scratch.Path("msg"), m_scratch.Path("linked"));
  SelfVar::EchoPath = m_scratch.Path("msg");
  // The area reaches USED through the linked folder, so comparing the path texts would wrongly
  // list it as unused.
  WriteAreaFile("EchoArea A " + m_scratch.Path("linked/USED") + "\n");
  EXPECT_EQ(AreaSub::GetUnusedSQDFiles(), Strings{"REAL"});
  // SqdBaseNames lists bases whether used or not, which shows that FOLDER and LINK were dropped
  // for what they are and not because an area uses them.
  EXPECT_EQ(AreaSub::SqdBaseNames(SelfVar::EchoPath), (Strings{"REAL", "USED"}));
  EXPECT_TRUE(m_reports.Lines().empty());
}

// A name that an area line cannot hold is not offered, with a notice naming
// the character; the other bases are.
TEST_F(AreaFileTest, BasesWhoseNameAnAreaLineCannotHoldAreLeftOut) {
  for (const std::string name :
       {"MY BASE.SQD", "MY.SQD", "A;B.SQD", "Q\"Q.SQD", "TAB\tX.SQD", "C\x01.SQD"}) {
    m_scratch.Write("msg/" + name, "");
  }
  SelfVar::EchoPath = m_scratch.Path("msg");
  // With no areas every base is unused, so the name alone decides what is offered.
  WriteAreaFile("");
  EXPECT_EQ(AreaSub::GetUnusedSQDFiles(), Strings{"MY"});
  const std::string tail = ", which an area line cannot hold";
  // The notices follow the order of the names, not the order in which the files were written.
  EXPECT_EQ(m_reports.Lines(),
            (Strings{"Message base \"A;B\" is not offered: its name holds \";\"" + tail,
                     "Message base \"C\x01\" is not offered: its name holds the control "
                     "character 0x01" +
                         tail,
                     "Message base \"MY BASE\" is not offered: its name holds a blank" + tail,
                     "Message base \"Q\"Q\" is not offered: its name holds '\"'" + tail,
                     "Message base \"TAB\tX\" is not offered: its name holds a tab" + tail}));
}

TEST_F(AreaFileTest, NoMessageBaseFolderGivesNoBases) {
  WriteAreaFile("EchoArea A /m/a\n");
  SelfVar::EchoPath = m_scratch.Path("nowhere");
  EXPECT_EQ(AreaSub::GetUnusedSQDFiles(), Strings{});
  // Write returns the path of a regular file, so here the folder setting names something that
  // exists but cannot be listed.
  SelfVar::EchoPath = m_scratch.Write("plain-file", "x");
  EXPECT_EQ(AreaSub::GetUnusedSQDFiles(), Strings{});
}

TEST_F(AreaFileTest, MissingAreaFileIsAnIoErrorWhenListing) {
  m_scratch.Write("msg/A.SQD", "");
  SelfVar::EchoPath = m_scratch.Path("msg");
  // An absent area file is not treated like an empty one, which would make A look unused.
  SelfVar::AreaFile = m_scratch.Path("missing.cfg");
  EXPECT_THROW(AreaSub::GetUnusedSQDFiles(), Basic::IoError);
}

}  // namespace
