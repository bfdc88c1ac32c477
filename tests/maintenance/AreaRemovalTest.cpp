/*
 * Checks what removing areas does to the area file, to the message-base files on disk and to the
 * reports. A typical test writes an area file in a scratch folder, removes tags through AreaSub,
 * then compares the whole file and the folder listings byte for byte. The later tests call
 * DeleteFilesByMask directly, to pin down which names and kinds of file count as part of a base.
 * The tests share the global settings in SelfVar, so the path of the area file and the link cache
 * are set there before the call.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "MaintenanceFixture.h"
#include "core/IoError.h"
#include "core/SafeWrite.h"
#include "core/SelfVar.h"
#include "maintenance/AreaSub.h"
#include "model/AreaFileImage.h"

namespace {

using MaintenanceTest::AreaFileTest;
using MaintenanceTest::Entries;
using Strings = std::vector<std::string>;

// One removal: before and after are the complete file, so a changed line end or a lost blank fails
// the case as surely as a wrong line.
struct RemovalCase {
  const char* name;
  std::string before;
  std::string tag;
  std::string after;
};

// Joins the area file fixture with the case table; googletest builds a new fixture object for each
// case, so no case sees another's file.
class ProcessDelEchoLines : public AreaFileTest,
                            public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(ProcessDelEchoLines, RewritesTheAreaFile) {
  const RemovalCase& c = GetParam();
  WriteAreaFile(c.before);
  AreaSub::ProcessDelEcho(c.tag, false);
  EXPECT_EQ(AreaFileBytes(), c.after);
  EXPECT_TRUE(m_reports.Lines().empty());
  // The rewrite must leave no temporary file behind.
  EXPECT_EQ(Entries(SelfVar::TempDir), Strings{});
}

// Two cases are easy to misread. In UnknownTagRewritesSameLinesWithLastLineEnd no line goes, yet
// the file is still rewritten and its last line gains the missing LF. In LoneCrBelongsToTheLine a
// CR without LF ends no line, so "EchoArea A /m/a\rEchoArea B /m/b" is a single line of area A and
// tag B finds nothing to remove.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProcessDelEchoLines,
    ::testing::Values(
        RemovalCase{"DosFileKeepsCrLfAndOtherLines",
                    "; areas\r\nEchoArea fido.sysop C:\\MSG\\FIDOSYS -$\r\n\r\n"
                    "EchoArea ABC /msg/abc 2:5020/1\r\n",
                    "FIDO.SYSOP", "; areas\r\n\r\nEchoArea ABC /msg/abc 2:5020/1\r\n"},
        RemovalCase{"UnixFileKeepsLf", "EchoArea A /m/a\nEchoArea B /m/b\n", "a",
                    "EchoArea B /m/b\n"},
        RemovalCase{
            "CommentedAreaStays",
            "; EchoArea FIDO.SYSOP C:\\OLD\nEchoArea FIDO.SYSOP /m/new\n;EchoArea FIDO.SYSOP x\n",
            "FIDO.SYSOP", "; EchoArea FIDO.SYSOP C:\\OLD\n;EchoArea FIDO.SYSOP x\n"},
        RemovalCase{"OtherKeywordsWithTheTagStay",
                    "LocalArea TAG /m/l\nBadArea TAG /m/bad\nEchoArea TAG /m/t\nNetArea TAG /m/n\n",
                    "TAG", "LocalArea TAG /m/l\nBadArea TAG /m/bad\nNetArea TAG /m/n\n"},
        RemovalCase{"KeywordAloneIsNoAreaOfItsOwnName", "EchoArea\nEchoArea ECHOAREA /m/e\n",
                    "echoarea", "EchoArea\n"},
        RemovalCase{"TabSeparatesKeywordAndTag", "EchoArea\tTAG /m/t\nEchoArea OTHER /m/o\n", "TAG",
                    "EchoArea OTHER /m/o\n"},
        RemovalCase{"RemainingLinesKeepTheirLineEnds",
                    "; a\r\nEchoArea X /m/x\n; b\nEchoArea TAG /m/t\r\n; c\r\n", "TAG",
                    "; a\r\nEchoArea X /m/x\n; b\n; c\r\n"},
        RemovalCase{"UnknownTagRewritesSameLinesWithLastLineEnd",
                    "EchoArea A /m/a \t\n\x8F\xE0\xA8 \x82\xA5\xE2\nEchoArea B /m/b", "NONE",
                    "EchoArea A /m/a \t\n\x8F\xE0\xA8 \x82\xA5\xE2\nEchoArea B /m/b\n"},
        RemovalCase{"LoneCrBelongsToTheLine",
                    "EchoArea A /m/a\rEchoArea B /m/b\r\nEchoArea C /m/c\r\n", "B",
                    "EchoArea A /m/a\rEchoArea B /m/b\r\nEchoArea C /m/c\r\n"},
        RemovalCase{"LastAreaLeavesEmptyFile", "EchoArea ONLY /m/only\r\n", "ONLY", ""}),
    MaintenanceTest::CaseName());

// A tag on two lines loses its first line, as every edit takes the first,
// and that is said.
// The command's image is read before the lock: a file changed meanwhile
// (even to the same size) is read again under it, as if read there first;
// an unchanged one is written from that image.
TEST_F(AreaFileTest, AnImageReadBeforeTheLockRemovesFromTheFileAsItIsThen) {
  WriteAreaFile("EchoArea A p\nEchoArea B p\nEchoArea C p\n");
  Squish::AreaFileImage unchanged = Squish::LoadAreaFile();
  EXPECT_EQ(AreaSub::ProcessDelEchos(unchanged, {"B"}, false).lines, Strings{"EchoArea B p"});
  EXPECT_EQ(AreaFileBytes(), "EchoArea A p\nEchoArea C p\n");

  Squish::AreaFileImage stale = Squish::LoadAreaFile();
  // Both contents are 26 bytes long, so size alone can't tell that the file changed. The stale
  // image has C with path p; getting back "EchoArea C q" proves that the removal worked from the
  // file as it is now.
  WriteAreaFile("EchoArea C q\nEchoArea X p\n");
  EXPECT_EQ(AreaSub::ProcessDelEchos(stale, {"C"}, false).lines, Strings{"EchoArea C q"});
  EXPECT_EQ(AreaFileBytes(), "EchoArea X p\n");
  EXPECT_TRUE(m_reports.Lines().empty());
}

// The second line counts as a repeat despite its leading blanks and other letter case. The report
// spells the tag as the first line does, DUP, not as the caller did.
TEST_F(AreaFileTest, OnlyTheFirstLineOfARepeatedTagGoes) {
  WriteAreaFile("EchoArea DUP /m/1\nEchoArea OTHER /m/o\n  ECHOAREA dup /m/2 -0\n");
  AreaSub::ProcessDelEcho("Dup", false);
  EXPECT_EQ(AreaFileBytes(), "EchoArea OTHER /m/o\n  ECHOAREA dup /m/2 -0\n");
  EXPECT_EQ(m_reports.Lines(),
            Strings{"Area DUP is defined on 2 lines; only the first is changed"});
}

// A message-base folder with the files of FIDOSYS and its look-alikes.
class BaseFileTest : public AreaFileTest {
 protected:
  // For the base FIDOSYS only FIDOSYS.SQD and FIDOSYS.SQI are real base files. The others miss by
  // one thing each: an extension too short, too long or different, another name, or the name in
  // other letter case.
  void SetUp() override {
    m_msg = m_scratch.Path("msg");
    for (const char* name :
         {"FIDOSYS.SQD", "FIDOSYS.SQI", "fidosys.sql", "FIDOSYS.SQ", "FIDOSYS.SQDX", "FIDOSYSX.SQD",
          "FIDOSYS.TXT", "XFIDOSYS.SQD", "OTHER.SQD"}) {
      m_scratch.Write(std::string("msg/") + name, "base");
    }
    // These two have names that fit the base, so nothing but their kind, a directory and a link to
    // one, can keep them from being deleted.
    std::filesystem::create_directory(m_msg + "/FIDOSYS.SQZ");
    std::filesystem::create_directory_symlink(m_msg + "/FIDOSYS.SQZ", m_msg + "/FIDOSYS.SQY");
  }

  std::string m_msg;
};

TEST_F(BaseFileTest, RemovalDeletesTheBaseFilesOfTheArea) {
  WriteAreaFile("EchoArea fido.sysop " + m_msg + "/FIDOSYS -$\r\nEchoArea OTHER " + m_msg +
                "/OTHER\r\n");
  AreaSub::ProcessDelEcho("FIDO.SYSOP", true);
  // Of the eleven entries made in SetUp, nine stay; FIDOSYS.SQD and FIDOSYS.SQI are gone.
  EXPECT_EQ(AreaFileBytes(), "EchoArea OTHER " + m_msg + "/OTHER\r\n");
  // The name in other letters is another base's on this file system.
  EXPECT_EQ(Entries(m_msg),
            (Strings{"FIDOSYS.SQ", "FIDOSYS.SQDX", "FIDOSYS.SQY", "FIDOSYS.SQZ", "FIDOSYS.TXT",
                     "FIDOSYSX.SQD", "OTHER.SQD", "XFIDOSYS.SQD", "fidosys.sql"}));
}

TEST_F(BaseFileTest, FilesStayWithoutDeleteOrWithoutArea) {
  const Strings all = Entries(m_msg);
  WriteAreaFile("EchoArea FIDO.SYSOP " + m_msg + "/FIDOSYS\n");
  // This call must come first: it asks for deletion but finds no such tag, and leaves the line for
  // the next call, which finds the area but is told to keep its files.
  AreaSub::ProcessDelEcho("NONE", true);
  AreaSub::ProcessDelEcho("FIDO.SYSOP", false);
  EXPECT_EQ(AreaFileBytes(), "");
  EXPECT_EQ(Entries(m_msg), all);
}

TEST_F(BaseFileTest, TheFirstLineOfARepeatedTagGoesWithItsBase) {
  WriteAreaFile("EchoArea TWICE " + m_msg + "/OTHER\nEchoArea TWICE " + m_msg + "/FIDOSYS\n");
  AreaSub::ProcessDelEcho("twice", true);
  EXPECT_EQ(AreaFileBytes(), "EchoArea TWICE " + m_msg + "/FIDOSYS\n");
  // The deleted base is that of the line removed, OTHER; the base named by the second TWICE line
  // is still in use.
  EXPECT_FALSE(std::filesystem::exists(m_msg + "/OTHER.SQD"));
  EXPECT_TRUE(std::filesystem::exists(m_msg + "/FIDOSYS.SQD"));
}

// The base of a removed area stays while a line left in the file uses it.
TEST_F(BaseFileTest, ABaseThatARemainingLineUsesKeepsItsFiles) {
  struct Case {
    std::string remaining;  // the line left in the file after removing GONE
    bool kept;
  };
  // Paths are compared by the place they lead to, so "/./" and "/../msg/" still mean the same
  // base, and any area keyword counts as a user. A semicolon ends the path: "FIDOSYS;old copy"
  // uses FIDOSYS, while a path found only behind a semicolon does not. A quoted tag with a blank
  // in it is one word, so the path after it is still found. Other letter case in the name means
  // another base.
  const std::vector<Case> cases = {
      {"EchoArea SHARED " + m_msg + "/FIDOSYS -$", true},
      {"LocalArea LOCAL " + m_msg + "/./FIDOSYS", true},
      {"BadArea \"bad mail\" " + m_msg + "/FIDOSYS", true},
      {"DupeArea DUPES " + m_msg + "/../msg/FIDOSYS", true},
      {"NetArea NETMAIL " + m_msg + "/FIDOSYS", true},
      {"EchoArea CUT " + m_msg + "/FIDOSYS;old copy", true},
      {";EchoArea SHARED " + m_msg + "/FIDOSYS", false},
      {"EchoArea NOTE " + m_msg + "/OTHER ; was " + m_msg + "/FIDOSYS", false},
      {"EchoArea OTHER " + m_msg + "/OTHER", false},
      {"EchoArea CASE " + m_msg + "/fidosys", false},
  };
  for (const Case& c : cases) {
    // Written again in every round, because a round with kept false deletes them. The lower-case
    // extension shows that its letter case does not matter.
    for (const char* name : {"FIDOSYS.SQD", "FIDOSYS.sql"})
      m_scratch.Write(std::string("msg/") + name, "base");
    WriteAreaFile("EchoArea GONE " + m_msg + "/FIDOSYS\n" + c.remaining + "\n");
    AreaSub::ProcessDelEchos({"GONE"}, true);
    EXPECT_EQ(AreaFileBytes(), c.remaining + "\n");
    EXPECT_EQ(std::filesystem::exists(m_msg + "/FIDOSYS.SQD"), c.kept) << c.remaining;
    EXPECT_EQ(std::filesystem::exists(m_msg + "/FIDOSYS.sql"), c.kept) << c.remaining;
    EXPECT_TRUE(m_reports.Lines().empty());
  }
}

// A report (a base file that stays) comes once the lock is let go: a front
// end may show it in a box that waits for a person.
TEST_F(BaseFileTest, TheReportsComeAfterTheLockIsLetGo) {
  // On POSIX systems deleting a file needs write permission on its folder, not on the file, so the
  // refusal expected here is the program's own check.
  const std::string readOnly = m_msg + "/FIDOSYS.SQI";
  ::chmod(readOnly.c_str(), 0444);
  WriteAreaFile("EchoArea GONE " + m_msg + "/FIDOSYS\n");
  std::vector<std::string> reports;
  // The lock is tested at the moment a report arrives; one sent too early would carry " (locked)"
  // and fail the comparison below.
  const Basic::ReportSink previous = Basic::SetReportSink([&](const Basic::Report& report) {
    reports.push_back(report.message +
                      (TestSupport::WriterLockFree(SelfVar::AreaFile) ? "" : " (locked)"));
  });
  const AreaSub::Removal removal = AreaSub::ProcessDelEchos({"GONE"}, true);
  // The sink writes into a local vector by reference, so it must be taken out before this test
  // ends.
  Basic::SetReportSink(previous);
  EXPECT_EQ(reports, Strings{"Can't delete " + readOnly + ": the file is read-only"});
  EXPECT_EQ(removal.lines, Strings{"EchoArea GONE " + m_msg + "/FIDOSYS"});
  // The list names what was really deleted: the read-only SQI is missing from it, though the
  // area's line is gone from the file all the same.
  EXPECT_EQ(removal.files, Strings{m_msg + "/FIDOSYS.SQD"});
  EXPECT_EQ(AreaFileBytes(), "");
}

TEST_F(BaseFileTest, AreasSharingABaseRemovedTogetherDeleteIt) {
  WriteAreaFile("EchoArea A " + m_msg + "/FIDOSYS\nEchoArea B " + m_msg + "/FIDOSYS\nEchoArea C " +
                m_msg + "/OTHER\n");
  // Neither line may keep the base for the other, since both leave in the same call. The tags are
  // given in another order than the lines have.
  AreaSub::ProcessDelEchos({"B", "A"}, true);
  EXPECT_EQ(AreaFileBytes(), "EchoArea C " + m_msg + "/OTHER\n");
  EXPECT_FALSE(std::filesystem::exists(m_msg + "/FIDOSYS.SQD"));
  EXPECT_TRUE(std::filesystem::exists(m_msg + "/OTHER.SQD"));
}

TEST_F(BaseFileTest, LineWithoutPathDeletesNothing) {
  // Word 3 of "EchoArea FIDOSYS" would be the tag again: it must not be taken for a path.
  const Strings all = Entries(m_msg);
  WriteAreaFile("EchoArea FIDOSYS\n");
  // From inside msg a bare "FIDOSYS", if taken as a path, would match FIDOSYS.SQD, so the mistake
  // would show as a missing file.
  const TestSupport::WorkingDirectory inMsg(m_msg);
  AreaSub::ProcessDelEcho("FIDOSYS", true);
  EXPECT_EQ(AreaFileBytes(), "");
  EXPECT_EQ(Entries(m_msg), all);
}

TEST_F(BaseFileTest, FailedRewriteLeavesFileAndBases) {
  const std::string before = "EchoArea FIDO.SYSOP " + m_msg + "/FIDOSYS\nEchoArea OTHER /m/o\n";
  WriteAreaFile(before);
  const Strings all = Entries(m_msg);
  // Makes the write of the new area file break off after 3 bytes. The bases must still be there
  // afterwards, so they may be deleted only once the rewrite has succeeded.
  SafeWrite::TestFaults().failWriteAfterBytes = 3;
  EXPECT_THROW(AreaSub::ProcessDelEcho("FIDO.SYSOP", true), Basic::IoError);
  // The faults are shared state; left set, they would break later writes too.
  SafeWrite::TestFaults() = {};
  EXPECT_EQ(AreaFileBytes(), before);
  EXPECT_EQ(Entries(m_msg), all);
  EXPECT_EQ(Entries(SelfVar::TempDir), Strings{});
}

TEST_F(AreaFileTest, MissingAreaFileIsAnIoError) {
  SelfVar::AreaFile = m_scratch.Path("missing.cfg");
  // Caught by hand rather than with EXPECT_THROW, because the path carried by the error is checked
  // as well.
  try {
    AreaSub::ProcessDelEcho("TAG", false);
    FAIL() << "no error";
  } catch (const Basic::IoError& error) {
    EXPECT_EQ(error.Path(), SelfVar::AreaFile);
  }
  // The failed removal must not create the file either.
  EXPECT_FALSE(std::filesystem::exists(SelfVar::AreaFile));
}

TEST_F(AreaFileTest, RemovalDropsTheLinkCache) {
  WriteAreaFile("EchoArea A /m/a 2:5020/1\n");
  // Filled by hand, so that an empty cache afterwards can come only from the removal.
  SelfVar::LinkCache = {"2:5020/1"};
  AreaSub::ProcessDelEcho("A", false);
  EXPECT_TRUE(SelfVar::LinkCache.empty());
}

TEST_F(BaseFileTest, ManyAreasInOnePassMatchOneByOne) {
  const std::string file =
      "EchoArea C /m/c\n; note\nEchoArea a /m/a2\nEchoArea B /m/b\n"
      "EchoArea A " +
      m_msg + "/OTHER\nEchoArea FS " + m_msg + "/FIDOSYS\n";
  WriteAreaFile(file);
  // The single removals run without deletion, so the base files are still there for the second run
  // to act on.
  AreaSub::ProcessDelEcho("A", false);
  AreaSub::ProcessDelEcho("FS", false);
  const std::string oneByOne = AreaFileBytes();

  // "a" names the first line of A again: named twice, it goes once.
  WriteAreaFile(file);
  // "A" takes the line "EchoArea a /m/a2". If "a" then took the next match, the line with OTHER
  // would go and its base with it; both are checked below.
  AreaSub::ProcessDelEchos({"A", "FS", "a"}, true);
  EXPECT_EQ(AreaFileBytes(), oneByOne);
  EXPECT_EQ(AreaFileBytes(),
            "EchoArea C /m/c\n; note\nEchoArea B /m/b\nEchoArea A " + m_msg + "/OTHER\n");
  EXPECT_TRUE(std::filesystem::exists(m_msg + "/OTHER.SQD"));
  EXPECT_FALSE(std::filesystem::exists(m_msg + "/FIDOSYS.SQD"));
}

// One call of DeleteFilesByMask on a folder holding just these files. The names in left are
// compared in order, upper case before lower case.
struct MaskCase {
  const char* name;
  Strings files;     // created in msg/
  std::string base;  // relative to msg/
  Strings left;
};

class DeleteFilesByMaskCases : public AreaFileTest,
                               public ::testing::WithParamInterface<MaskCase> {};

TEST_P(DeleteFilesByMaskCases, DeletesOnlyTheBaseFiles) {
  const MaskCase& c = GetParam();
  for (const auto& name : c.files) m_scratch.Write("msg/" + name, "x");
  AreaSub::DeleteFilesByMask(m_scratch.Path("msg/" + c.base));
  EXPECT_EQ(Entries(m_scratch.Path("msg")), c.left);
}

// Characters that are wildcards elsewhere stand for themselves: base "*" deletes "*.sqd" but not
// "a.sqd". The extension is "sq" in any letter case plus exactly one character, which need not be
// a letter: "b.sq_" goes, while "b.sq" and "b.sqdd" stay. A base whose name starts with a dot is
// left alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeleteFilesByMaskCases,
    ::testing::Values(
        MaskCase{"AnyLetterCaseOfTheExtension",
                 {"base.sQd", "base.SQI", "base.sql", "base.sqd.old", "BASE.SQD"},
                 "base",
                 {"BASE.SQD", "base.sqd.old"}},
        MaskCase{"StarIsLiteral", {"*.sqd", "a.sqd", "*.txt"}, "*", {"*.txt", "a.sqd"}},
        MaskCase{"QuestionMarkIsLiteral", {"FIDO?.SQD", "FIDOX.SQD"}, "FIDO?", {"FIDOX.SQD"}},
        MaskCase{"BracketsAreLiteral", {"[ab].sqd", "a.sqd"}, "[ab]", {"a.sqd"}},
        MaskCase{"HiddenFilesStay", {".hid.sqd", ".hid.sqi"}, ".hid", {".hid.sqd", ".hid.sqi"}},
        MaskCase{"ExtensionNeedsExactlyOneMoreCharacter",
                 {"b.sq", "b.sqdd", "b.sq_"},
                 "b",
                 {"b.sq", "b.sqdd"}}),
    MaintenanceTest::CaseName());

TEST_F(AreaFileTest, DeleteFilesByMaskLeavesDirectoriesLinksAndReadOnlyFiles) {
  m_scratch.Write("msg/b.sqd", "x");
  m_scratch.Write("elsewhere/target", "keep");
  const std::string ro = m_scratch.Write("msg/b.sqr", "x");
  ::chmod(ro.c_str(), 0444);
  std::filesystem::create_directory(m_scratch.Path("msg/b.sqz"));
  // The links point outside msg, so following one would show as damage in the other folder.
  std::filesystem::create_directory_symlink(m_scratch.Path("elsewhere"),
                                            m_scratch.Path("msg/b.sqy"));
  std::filesystem::create_symlink(m_scratch.Path("elsewhere/target"), m_scratch.Path("msg/b.sql"));
  AreaSub::DeleteFilesByMask(m_scratch.Path("msg/b"));
  // A link that carries a base file's name is no file of the base: it stays,
  // and so does what it points at.
  EXPECT_EQ(Entries(m_scratch.Path("msg")), (Strings{"b.sql", "b.sqr", "b.sqy", "b.sqz"}));
  EXPECT_EQ(m_scratch.Read("elsewhere/target"), "keep");
  // The file that stays is named: the sysop must not believe the base gone.
  EXPECT_EQ(m_reports.Lines(),
            Strings{"Can't delete " + ro +
                    ": the file is read-only [Unit AreaSub, proc DeleteFilesByMask]"});
}

TEST_F(AreaFileTest, DeleteFilesByMaskWithBareNameWorksInTheCurrentFolder) {
  m_scratch.Write("msg/area.sqd", "x");
  m_scratch.Write("msg/area.txt", "x");
  const TestSupport::WorkingDirectory inMsg(m_scratch.Path("msg"));
  // A name without a folder part must be looked up in the current folder.
  AreaSub::DeleteFilesByMask("area");
  EXPECT_EQ(Entries(m_scratch.Path("msg")), Strings{"area.txt"});
}

// A folder that does not exist counts as one without base files: no exception and no report.
TEST_F(AreaFileTest, DeleteFilesByMaskInMissingFolderDoesNothing) {
  EXPECT_NO_THROW(AreaSub::DeleteFilesByMask(m_scratch.Path("nowhere/base")));
  EXPECT_TRUE(m_reports.Lines().empty());
}

}  // namespace
