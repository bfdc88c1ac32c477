/*
 * Runs the rebuild from area file to target file and checks the bytes written, the reports and
 * what is left on disk. Refusing to write onto the source is a report and a false result, while a
 * file that can't be read or written is an exception. The fixture's scratch folder holds the
 * source, and SelfVar::AreaFile names it once WriteAreaFile has run, so that call comes before a
 * use of it.
 */
#include <sys/stat.h>

#include <filesystem>

#include "MaintenanceFixture.h"
#include "core/IoError.h"
#include "core/SafeWrite.h"
#include "core/SelfVar.h"
#include "maintenance/Rebuild.h"
#include "model/AreaFileCheck.h"

namespace {

using MaintenanceTest::AreaFileTest;
using MaintenanceTest::Entries;
using Strings = std::vector<std::string>;

const std::string kItself = "Can't write in itself! Define different file names";

// Tags FIDO.RU and ABC (tag width 7), paths c:\msg\fidoru and c:\msg\abc (path width 13).
const std::string kSource =
    "; Squish areas\r\n"
    "EchoArea FIDO.RU c:\\msg\\fidoru -$ -p9:999/1 9:999/7\r\n"
    "\r\n"
    "  ; between\r\n"
    "echoarea ABC c:\\msg\\abc -0 -$ -$gA 9:999/3\r\n"
    "Netmail c:\\msg\\net\r\n";
// Four blanks follow the path: one separator and the empty three-character place of -0. Six follow
// -$: its separator and the empty group column of four with its own.
const std::string kFidoRu = "EchoArea  FIDO.RU c:\\msg\\fidoru    -$      -p9:999/1 9:999/7\r\n";
// The path is 10 characters, so 3 blanks of padding and a separator precede -0. The keyword keeps
// its small letters.
const std::string kAbc = "echoarea  ABC     c:\\msg\\abc    -0 -$ -$gA 9:999/3\r\n";

// One rebuild: the source bytes, the two choices and the exact bytes expected in the target.
struct RebuildCase {
  const char* name;
  std::string source;
  bool sort;
  bool includeComments;
  std::string target;
};

class RebuildFTCases : public AreaFileTest, public ::testing::WithParamInterface<RebuildCase> {};

TEST_P(RebuildFTCases, WritesTheTidiedCopy) {
  const RebuildCase& c = GetParam();
  WriteAreaFile(c.source);
  const std::string target = m_scratch.Path("new.cfg");
  EXPECT_TRUE(Rebuild::RebuildFT(SelfVar::AreaFile, target, c.sort, c.includeComments));
  EXPECT_EQ(TestSupport::ReadBytes(target), c.target);
  // The source must come through byte for byte, whatever was written to the target.
  EXPECT_EQ(AreaFileBytes(), c.source);
  EXPECT_EQ(m_reports.Lines(), Strings{});
  // A successful run must clear up its temporary files as well.
  EXPECT_EQ(Entries(SelfVar::TempDir), Strings{});
}

// Sorting deals the area lines out over the places area lines had, so in SortedWithComments ABC
// and FIDO.RU swap while the comments, the blank line and Netmail stay put. Equal tags keep their
// file order, as DUP before dup shows. Leaving comments out drops whole lines starting with ";"
// after blanks or tabs, but not blank lines. A last line without a line end gets one, and an empty
// source gives a single line end. In the case without a path, T is followed by 15 blanks: 6 of
// padding, a separator, 7 for the path and another separator.
INSTANTIATE_TEST_SUITE_P(
    Cases, RebuildFTCases,
    ::testing::Values(
        RebuildCase{"SortedWithComments", kSource, true, true,
                    "; Squish areas\r\n" + kAbc + "\r\n  ; between\r\n" + kFidoRu +
                        "Netmail c:\\msg\\net\r\n"},
        RebuildCase{"UnsortedKeepsOrder", kSource, false, true,
                    "; Squish areas\r\n" + kFidoRu + "\r\n  ; between\r\n" + kAbc +
                        "Netmail c:\\msg\\net\r\n"},
        RebuildCase{"CommentsLeftOutEverywhere", kSource + "; after\r\n\t;tab\r\n", true, false,
                    kAbc + "\r\n" + kFidoRu + "Netmail c:\\msg\\net\r\n"},
        RebuildCase{"LowerCaseTagFindsItsPlaceAndKeepsItsCase",
                    "EchoArea ru.fido /r\nEchoArea Zed /z\nEchoArea ABC /a\n", true, true,
                    "EchoArea  ABC     /a \nEchoArea  ru.fido /r \nEchoArea  Zed     /z \n"},
        RebuildCase{"RepeatedTagsEachLineOnce",
                    "EchoArea DUP /first 1:1/1\nEchoArea A /a\nEchoArea dup /second 1:1/2\n", true,
                    true,
                    "EchoArea  A   /a      \nEchoArea  DUP /first             1:1/1\n"
                    "EchoArea  dup /second            1:1/2\n"},
        RebuildCase{"LinesThatAreNoAreaLinesStay",
                    "EchoArea\nEchoArea\tTAB /t\nEchoArea B /b\nLocalArea L /l\n", true, true,
                    "EchoArea\nEchoArea  B   /b \nEchoArea  TAB /t \nLocalArea L /l\n"},
        RebuildCase{"NoAreaLinesCopied", "; only\n\nNetmail /n\n", true, true,
                    "; only\n\nNetmail /n\n"},
        RebuildCase{"NoAreaLinesWithoutComments", "; only\n\nNetmail /n", true, false,
                    "\nNetmail /n\n"},
        RebuildCase{"EmptySourceGivesOneEmptyLine", "", true, true, "\n"},
        RebuildCase{"AreaWithoutFlagsAndWithoutPath", "EchoArea LONGTAG /path/x\nEchoArea T\n",
                    false, true, "EchoArea  LONGTAG /path/x \nEchoArea  T               \n"},
        RebuildCase{"BytesOfDescriptionsStay",
                    "EchoArea A /a -$n\"\x8F\xE0\xA8 -0\" -$gC\tx 2:5020/1\n", false, true,
                    "EchoArea  A /a    -$ -$gC -$n\"\x8F\xE0\xA8 -0\" x 2:5020/1\n"}),
    MaintenanceTest::CaseName());

TEST_F(AreaFileTest, NewTargetTakesTheSourceLineEndAndOldTargetKeepsItsOwn) {
  WriteAreaFile("EchoArea B /b\r\nEchoArea A /a\r\n");
  const std::string fresh = m_scratch.Path("fresh.cfg");
  ASSERT_TRUE(Rebuild::RebuildFT(SelfVar::AreaFile, fresh, true, true));
  EXPECT_EQ(TestSupport::ReadBytes(fresh), "EchoArea  A /a \r\nEchoArea  B /b \r\n");

  // The old file uses bare LF and the source CR LF, so the result tells which of them decided.
  const std::string old = m_scratch.Write("old.cfg", "older content\nsecond line\nthird\n");
  ASSERT_TRUE(Rebuild::RebuildFT(SelfVar::AreaFile, old, false, true));
  EXPECT_EQ(TestSupport::ReadBytes(old), "EchoArea  B /b \nEchoArea  A /a \n");
}

// A target that already holds the copy is left as it is (not even replaced
// by the same bytes, so a read-only one is no error); one that differs in
// any byte, at its end too, or in its length, is rewritten.
TEST_F(AreaFileTest, ATargetHoldingTheCopyIsLeftAlone) {
  WriteAreaFile("EchoArea B /b\nEchoArea A /a\n");
  const std::string copy = "EchoArea  A /a \nEchoArea  B /b \n";
  struct Case {
    std::string target;
    bool rewritten;
  };
  // The copy itself, one byte more, one byte less, and the same length with the last byte before
  // the line end changed.
  for (const Case& c :
       {Case{copy, false}, Case{copy + "\n", true}, Case{copy.substr(0, copy.size() - 1), true},
        Case{copy.substr(0, copy.size() - 2) + "x\n", true}}) {
    const std::string target = m_scratch.Write("old.cfg", c.target);
    // The bytes end up equal in all cases, so the inode number has to tell a replaced file from
    // one left alone.
    struct stat before {};
    ASSERT_EQ(::stat(target.c_str(), &before), 0);
    EXPECT_TRUE(Rebuild::RebuildFT(SelfVar::AreaFile, target, true, true));
    struct stat after {};
    ASSERT_EQ(::stat(target.c_str(), &after), 0);
    EXPECT_EQ(TestSupport::ReadBytes(target), copy);
    EXPECT_EQ(after.st_ino != before.st_ino, c.rewritten) << c.target;
  }
  ::chmod(m_scratch.Path("old.cfg").c_str(), 0444);
  // The last round left the finished copy in old.cfg, so there is nothing to write and the
  // read-only mode doesn't matter.
  EXPECT_TRUE(Rebuild::RebuildFT(SelfVar::AreaFile, m_scratch.Path("old.cfg"), true, true));
  EXPECT_EQ(m_reports.Lines(), Strings{});
}

TEST_F(AreaFileTest, TargetThatIsTheSourceIsRefused) {
  const std::string source = "EchoArea B /b\nEchoArea A /a\n";
  WriteAreaFile(source);
  std::filesystem::create_symlink(SelfVar::AreaFile, m_scratch.Path("link.cfg"));
  std::filesystem::create_hard_link(SelfVar::AreaFile, m_scratch.Path("hard.cfg"));
  // Creates the folder "sub", without which the system could not resolve "./sub/../squish.cfg".
  m_scratch.Write("sub/keep", "");
  // The relative spellings below only lead to the source from inside the scratch folder.
  const TestSupport::WorkingDirectory inScratch(m_scratch.Dir());
  for (const std::string& target :
       {SelfVar::AreaFile, std::string("squish.cfg"), std::string("./sub/../squish.cfg"),
        m_scratch.Dir() + "//squish.cfg", m_scratch.Path("link.cfg"), m_scratch.Path("hard.cfg")}) {
    // Each round must see its own refusal and not the one before.
    m_reports.Clear();
    EXPECT_FALSE(Rebuild::RebuildFT(SelfVar::AreaFile, target, true, true)) << target;
    EXPECT_EQ(m_reports.Lines(), Strings{kItself}) << target;
    EXPECT_EQ(m_reports.Reports().at(0).kind, Basic::ReportKind::Message);
  }
  EXPECT_EQ(AreaFileBytes(), source);
  // The refusal must also leave the link a link, not a regular file put in its place.
  EXPECT_TRUE(std::filesystem::is_symlink(m_scratch.Path("link.cfg")));
}

// The rebuild has to read the whole file: if it went through the filtered view, TR and B would be
// lost from the copy.
TEST_F(AreaFileTest, TheFilterViewHidesNothingFromTheRebuild) {
  WriteAreaFile("EchoArea TR /tr -0\nEchoArea B /b 2:5020/52\n");
  SelfVar::UseFilter = true;
  SelfVar::TransitAreaList = {"tr"};
  SelfVar::FilterSettings.MustMissLinks = {"2:5020/52"};  // hides B as well
  const std::string target = m_scratch.Path("new.cfg");
  EXPECT_TRUE(Rebuild::RebuildFT(SelfVar::AreaFile, target, true, true));
  EXPECT_EQ(m_reports.Lines(), Strings{});
  EXPECT_EQ(TestSupport::ReadBytes(target),
            "EchoArea  B  /b             2:5020/52\nEchoArea  TR /tr -0         \n");
}

// Decides whether a target would overwrite something other than the source. A new name replaces
// nothing, and the source under another spelling or through a link is not another file.
TEST_F(AreaFileTest, OnlyAnotherExistingFileCountsAsReplaced) {
  WriteAreaFile("EchoArea A /a\n");
  m_scratch.Write("old.cfg", "; old\n");
  std::filesystem::create_symlink(SelfVar::AreaFile, m_scratch.Path("link.cfg"));
  std::filesystem::create_symlink(m_scratch.Path("old.cfg"), m_scratch.Path("to-old.cfg"));
  const TestSupport::WorkingDirectory inScratch(m_scratch.Dir());
  struct Case {
    std::string target;
    bool replaces;
  };
  for (const Case& c :
       {Case{"old.cfg", true}, Case{m_scratch.Path("old.cfg"), true}, Case{"new.cfg", false},
        Case{SelfVar::AreaFile, false}, Case{"./squish.cfg", false}, Case{"link.cfg", false}}) {
    EXPECT_EQ(Rebuild::ReplacesAnotherFile(SelfVar::AreaFile, c.target), c.replaces) << c.target;
  }
}

TEST_F(AreaFileTest, FailedWriteLeavesTheOldTarget) {
  WriteAreaFile("EchoArea A /a\n");
  const std::string target = m_scratch.Write("old.cfg", "old\n");
  // Breaks the write off after 4 bytes, in the middle of the first line.
  SafeWrite::TestFaults().failWriteAfterBytes = 4;
  EXPECT_THROW(Rebuild::RebuildFT(SelfVar::AreaFile, target, true, true), Basic::IoError);
  // The faults are shared state that outlives this test, so they are reset before anything else is
  // written. EXPECT_THROW does not leave the test on failure, so this line is reached either way.
  SafeWrite::TestFaults() = {};
  EXPECT_EQ(TestSupport::ReadBytes(target), "old\n");
  EXPECT_EQ(Entries(SelfVar::TempDir), Strings{});
  // A half-written file left beside the target would show up in this listing.
  EXPECT_EQ(Entries(m_scratch.Dir()), (Strings{"old.cfg", "squish.cfg", "tmp"}));
}

TEST_F(AreaFileTest, UnreadableSourceOrUnwritableTargetIsAnIoError) {
  const std::string target = m_scratch.Path("new.cfg");
  EXPECT_THROW(Rebuild::RebuildFT(m_scratch.Path("missing.cfg"), target, true, true),
               Basic::IoError);
  // The failed read must come before the target is created.
  EXPECT_FALSE(std::filesystem::exists(target));

  WriteAreaFile("EchoArea A /a\n");
  EXPECT_THROW(Rebuild::RebuildFT(SelfVar::AreaFile, m_scratch.Path("no/such/dir.cfg"), true, true),
               Basic::IoError);
  // These failures travel as exceptions alone; a report as well would tell the user twice.
  EXPECT_EQ(m_reports.Lines(), Strings{});
}

// A source that is no text file of lines is refused as every read of the
// area file refuses it, and nothing is written.
TEST_F(AreaFileTest, ASourceThatIsNoTextFileOfLinesIsRefused) {
  const std::string target = m_scratch.Path("new.cfg");
  // The lines end in a bare CR and there is no LF at all.
  WriteAreaFile("EchoArea A /a 1\rEchoArea B /b 2\r");
  EXPECT_THROW(Rebuild::RebuildFT(SelfVar::AreaFile, target, true, true), AreaFileCheck::Refused);
  EXPECT_FALSE(std::filesystem::exists(target));
}

}  // namespace
