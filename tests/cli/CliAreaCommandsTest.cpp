// Adding a message base as an area, removing areas and the rebuild, through
// the binary.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <sstream>

#include "CliFixtures.h"
#include "CliWorkspace.h"
#include "cli/Cli.h"
#include "core/FileSys.h"
#include "support/TestSupport.h"

namespace {

using CliWorkspace::Lines;
using CliWorkspace::Workspace;

// The line that add-base writes for the base NEWAREA, without a line end, so that each test can
// add the one it expects.
const std::string kNewLine = "EchoArea NEW.AREA msgbase/NEWAREA -$ -p2:5020/1234";

struct AppendCase {
  std::string before;
  std::string after;
};

TEST(CliAddBase, TheNewLineEndsTheFileWithTheFilesOwnLineEnd) {
  // The line end is taken from the file's existing lines. Where the last line has none, it is
  // closed first, so the new line doesn't run on into EchoArea X x. An empty file gets \n, and the
  // result then starts with an empty line.
  const std::vector<AppendCase> cases = {
      {"; areas\n", "; areas\n" + kNewLine + "\n"},
      {"; areas\r\n", "; areas\r\n" + kNewLine + "\r\n"},
      {"; a\nEchoArea X x", "; a\nEchoArea X x\n" + kNewLine + "\n"},
      {"; a\r\nEchoArea X x", "; a\r\nEchoArea X x\r\n" + kNewLine + "\r\n"},
      {"", "\n" + kNewLine + "\n"},
  };
  for (const auto& c : cases) {
    const Workspace workspace(c.before);
    workspace.Write("msgbase/NEWAREA.SQD", "");
    // The base is found without regard to letter case, and the tag is trimmed and upper-cased:
    // newarea and " new.area " give NEWAREA and NEW.AREA in kNewLine.
    const auto result = workspace.Run({"add-base", "newarea", "--tag", " new.area "});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out + result.err, "");
    EXPECT_EQ(workspace.Area(), c.after);
  }
}

TEST(CliAddBase, TwoAdditionsAreSeparatedByOneLineEnd) {
  const Workspace workspace("; dos\r\n");
  workspace.Write("msgbase/NEWAREA.SQD", "");
  // The mixed case checks that ZETA finds this file and that the area line gets zeta as it is on
  // disk, while the tag z becomes Z.
  workspace.Write("msgbase/zeta.Sqd", "");
  ASSERT_EQ(workspace.Run({"add-base", "NEWAREA", "--tag", "NEW.AREA"}).status, 0);
  // The file keeps its own spelling of the base name.
  ASSERT_EQ(workspace.Run({"add-base", "ZETA", "--tag=z"}).status, 0);
  EXPECT_EQ(workspace.Area(),
            "; dos\r\n" + kNewLine + "\r\nEchoArea Z msgbase/zeta -$ -p2:5020/1234\r\n");
  EXPECT_EQ(workspace.Run({"areas"}).out, Lines({"NEW.AREA", "Z"}));
  // Both bases now belong to an area, so neither is offered as unused.
  EXPECT_EQ(workspace.Run({"unused-bases"}).out, "");
}

TEST(CliAddBase, RefusesATagAnAreaHasAndABaseThatIsNotOffered) {
  // The extra line uses msgbase/RUFIDO, so RUFIDO.SQD exists on disk and still isn't an unused
  // base.
  const std::string area = CliFixtures::AreaFile() + "EchoArea RU.FIDO2 msgbase/RUFIDO\n";
  const Workspace workspace(area);
  workspace.Write("msgbase/NEWAREA.SQD", "");
  workspace.Write("msgbase/RUFIDO.SQD", "");

  auto result = workspace.Run({"add-base", "NEWAREA", "--tag", "ru.fido"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(
      result.err,
      "error: Area RU.FIDO already exists in squish.cfg [Unit AreaAppend, proc AppendArea]\n");

  // A blank would split the tag; the tosser would cut the line at ";" and
  // take '"' for a quote.
  for (const std::string tag : {"TWO WORDS", "A;B", "A\"B"}) {
    result = workspace.Run({"add-base", "NEWAREA", "--tag", tag});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "error: Area tag \"" + tag +
                              "\" must be one word of the characters ! to ~ without ; and \" "
                              "[Unit AreaAppend, proc AppendArea]\n");
  }

  result = workspace.Run({"add-base", "RUFIDO", "--tag", "X"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "error: no unused message base RUFIDO in msgbase\n");
  EXPECT_EQ(workspace.Area(), area);
}

TEST(CliAddBase, TheTrialShowsTheAppendedLine) {
  const Workspace workspace("; areas\n");
  workspace.Write("msgbase/NEWAREA.SQD", "");
  const auto result = workspace.Run({"add-base", "NEWAREA", "--tag", "NEW.AREA", "--dry-run"});
  EXPECT_EQ(result.status, 0) << result.err;
  // A unified diff leaves out a count of 1, so -1 +1,2 means one line before and two after.
  EXPECT_EQ(result.out,
            "--- squish.cfg\n+++ squish.cfg\n@@ -1 +1,2 @@\n ; areas\n+" + kNewLine + "\n");
  EXPECT_EQ(workspace.Area(), "; areas\n");
}

const std::string kRemovable =
    "; areas\n"
    ";EchoArea RU.FIDO msgbase/OLD\n"
    "EchoArea RU.FIDO msgbase/RUFIDO -$ 2:5020/52\n"
    "LocalArea RU.FIDO msgbase/LOCAL -$\n"
    "EchoArea SU.KEEP msgbase/SUKEEP -$\n";

TEST(CliRemoveArea, TakesOutTheEchoAreaLinesOnly) {
  const Workspace workspace(kRemovable);
  workspace.Write("msgbase/RUFIDO.SQD", "");
  const auto result = workspace.Run({"remove-area", "ru.fido"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(workspace.Area(),
            "; areas\n;EchoArea RU.FIDO msgbase/OLD\nLocalArea RU.FIDO msgbase/LOCAL -$\n"
            "EchoArea SU.KEEP msgbase/SUKEEP -$\n");
  // Without --delete-files the base stays on disk though its area is gone.
  EXPECT_TRUE(FileSys::FileExists(workspace.Path("msgbase/RUFIDO.SQD")));
}

TEST(CliRemoveArea, DeleteFilesTakesTheMessageBaseWithIt) {
  const Workspace workspace(kRemovable);
  // RUFIDO.TXT shares the base's name but has none of the three extensions that go, and SUKEEP.SQD
  // belongs to another area, so both must stay.
  for (const char* name : {"RUFIDO.SQD", "RUFIDO.SQI", "RUFIDO.SQL", "RUFIDO.TXT", "SUKEEP.SQD"}) {
    workspace.Write(std::string("msgbase/") + name, "x");
  }
  // A trial deletes nothing and says what it would delete.
  const auto trial = workspace.Run({"remove-area", "RU.FIDO", "--delete-files", "--dry-run"});
  EXPECT_EQ(trial.status, 0);
  EXPECT_EQ(trial.err,
            "warning: would delete msgbase/RUFIDO.SQD\nwarning: would delete msgbase/RUFIDO.SQI\n"
            "warning: would delete msgbase/RUFIDO.SQL\n");
  EXPECT_TRUE(FileSys::FileExists(workspace.Path("msgbase/RUFIDO.SQD")));
  EXPECT_EQ(workspace.Area(), kRemovable);

  // With --yes: no question, the run says what it did.
  const auto result = workspace.Run({"remove-area", "RU.FIDO", "--delete-files", "--yes"});
  EXPECT_EQ(result.status, 0) << result.err;
  // The real run reports on standard output, whereas the trial's list went to the error stream.
  EXPECT_EQ(result.out,
            "removed RU.FIDO\ndeleted msgbase/RUFIDO.SQD\ndeleted msgbase/RUFIDO.SQI\n"
            "deleted msgbase/RUFIDO.SQL\n");
  EXPECT_FALSE(FileSys::FileExists(workspace.Path("msgbase/RUFIDO.SQD")));
  EXPECT_FALSE(FileSys::FileExists(workspace.Path("msgbase/RUFIDO.SQI")));
  EXPECT_FALSE(FileSys::FileExists(workspace.Path("msgbase/RUFIDO.SQL")));
  EXPECT_TRUE(FileSys::FileExists(workspace.Path("msgbase/RUFIDO.TXT")));
  EXPECT_TRUE(FileSys::FileExists(workspace.Path("msgbase/SUKEEP.SQD")));
}

// At a terminal the files are listed and the deletion asked for; only a "y"
// or "yes" goes on, --yes asks nothing.
TEST(CliRemoveArea, AtATerminalTheDeletionIsAskedFor) {
  // Each row gives the typed answer, further arguments, whether the question is expected and
  // whether the deletion is. The answer is trimmed and read without letter case, so " YES "
  // counts; an empty line and the end of input both mean no.
  const struct {
    std::string answer;
    std::vector<std::string> extra;
    bool asked;
    bool done;
  } cases[] = {
      {"y\n", {}, true, true}, {" YES \n", {}, true, true}, {"n\n", {}, true, false},
      {"\n", {}, true, false}, {"", {}, true, false},       {"", {"--yes"}, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    const Workspace workspace(kRemovable);
    workspace.Write("msgbase/RUFIDO.SQD", "x");
    // Calls Cli::Run directly rather than through the workspace, because the run has to get the
    // terminal flag and the input stream that holds the answer.
    std::vector<std::string> args{"-C", workspace.Dir(), "remove-area", "RU.FIDO",
                                  "--delete-files"};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    std::istringstream in(c.answer);
    std::ostringstream out, err;
    const TestSupport::EnvironmentVariable temp("TEMP", workspace.Path("tmp").c_str());
    const TestSupport::WorkingDirectory restored(workspace.Dir());  // the run changes to it
    const int status = Cli::Run(args, out, err, {true, &in});
    EXPECT_EQ(status, c.done ? 0 : 1) << err.str();
    const std::string question =
        "warning: to delete: msgbase/RUFIDO.SQD\nRemove 1 area(s) and delete 1 file(s)? [y/N] ";
    // rfind with position 0 tests whether the error text starts with the question; more text may
    // follow it.
    EXPECT_EQ(err.str().rfind(question, 0) == 0, c.asked) << err.str();
    // The area line and the base file share one fate: after a no both stay, after a yes both are
    // gone.
    EXPECT_EQ(workspace.Area() == kRemovable, !c.done);
    EXPECT_EQ(FileSys::FileExists(workspace.Path("msgbase/RUFIDO.SQD")), !c.done);
  }
}

// The question names only the files that will go: a base a remaining line
// uses is not offered for deletion, and stays.
TEST(CliRemoveArea, TheQuestionLeavesOutASharedBase) {
  // The path ./msgbase/RUFIDO spells the same base in another way, so the check for shared use
  // can't just compare the paths as text.
  const Workspace workspace(kRemovable + "EchoArea SHARES ./msgbase/RUFIDO\n");
  workspace.Write("msgbase/RUFIDO.SQD", "x");
  workspace.Write("msgbase/SUKEEP.SQD", "x");
  std::istringstream in("y\n");
  std::ostringstream out, err;
  const TestSupport::WorkingDirectory restored(workspace.Dir());  // the run changes to it
  const int status =
      Cli::Run({"-C", workspace.Dir(), "remove-area", "RU.FIDO", "SU.KEEP", "--delete-files"}, out,
               err, {true, &in});
  EXPECT_EQ(status, 0) << err.str();
  EXPECT_EQ(
      err.str(),
      "warning: to delete: msgbase/SUKEEP.SQD\nRemove 2 area(s) and delete 1 file(s)? [y/N] ");
  // The areas are reported from the last to the first: SU.KEEP comes before RU.FIDO, although both
  // the command and the file have them the other way round.
  EXPECT_EQ(out.str(), "removed SU.KEEP\nremoved RU.FIDO\ndeleted msgbase/SUKEEP.SQD\n");
  EXPECT_TRUE(FileSys::FileExists(workspace.Path("msgbase/RUFIDO.SQD")));
  EXPECT_FALSE(FileSys::FileExists(workspace.Path("msgbase/SUKEEP.SQD")));
}

// The area goes; a base file that stays (read-only) is named, and the
// status says not all went well. A base another area uses stays silently.
TEST(CliRemoveArea, DeleteFilesReportsWhatStaysAndSparesASharedBase) {
  const Workspace workspace(kRemovable + "EchoArea SHARES msgbase/SUKEEP\n");
  workspace.Write("msgbase/RUFIDO.SQD", "x");
  const std::string readOnly = workspace.Path("msgbase/RUFIDO.SQD");
  workspace.Write("msgbase/SUKEEP.SQD", "x");
  ::chmod(readOnly.c_str(), 0444);
  const auto result =
      workspace.Run({"remove-area", "RU.FIDO", "SU.KEEP", "--delete-files", "--yes"});
  // Status 1 comes from the failed deletion only; the area lines are removed all the same, as the
  // file's text below shows.
  EXPECT_EQ(result.status, 1);
  // The whole error text is compared, so a word about the spared SUKEEP.SQD would fail here.
  EXPECT_EQ(result.err, std::string("error: Can't delete msgbase/RUFIDO.SQD") +
                            ": the file is read-only [Unit AreaSub, proc DeleteFilesByMask]\n");
  EXPECT_EQ(workspace.Area(),
            "; areas\n;EchoArea RU.FIDO msgbase/OLD\n"
            "LocalArea RU.FIDO msgbase/LOCAL -$\nEchoArea SHARES msgbase/SUKEEP\n");
  EXPECT_TRUE(FileSys::FileExists(readOnly));
  EXPECT_TRUE(FileSys::FileExists(workspace.Path("msgbase/SUKEEP.SQD")));
}

TEST(CliRemoveArea, DeleteFilesNeedsTheMessageBaseFolder) {
  // These settings leave out EchoPath, which --delete-files needs. The run stops before any edit,
  // so the area isn't removed while its files stay behind.
  const Workspace workspace(kRemovable, "AreaFile squish.cfg\nAddress 2:5020/1234\n");
  const auto result = workspace.Run({"remove-area", "RU.FIDO", "--delete-files"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err,
            "error: EchoPath is not set in vars.ctl: --delete-files is not available\n");
  EXPECT_EQ(workspace.Area(), kRemovable);
}

// FIDO.RU stands before ABC, so sorting changes the order, and the two lines carry different
// flags, so aligning them needs blank columns.
const std::string kUnsorted =
    "; head\r\n"
    "EchoArea FIDO.RU c:\\msg\\fidoru -0 -$ -$gA 9:999/3\r\n"
    "EchoArea ABC c:\\msg\\abc -$ -p9:999/1 9:999/7\r\n";
// The start of a trial's diff of kUnsorted against a copy without comments.
const std::string kUnsortedDiffHead =
    "--- squish.cfg\n+++ out.cfg\n@@ -1,3 +1,2 @@\n"
    "-; head\r\n"
    "-EchoArea FIDO.RU c:\\msg\\fidoru -0 -$ -$gA 9:999/3\r\n"
    "-EchoArea ABC c:\\msg\\abc -$ -p9:999/1 9:999/7\r\n";

TEST(CliRebuild, WritesTheTidiedCopyAndSaysSo) {
  const Workspace workspace(kUnsorted, "AreaFile squish.cfg\nAddress 9:999/1\n");
  const auto result = workspace.Run({"rebuild", "out.cfg"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, "Successful Rebuild\n\nout.cfg\n");
  // The areas are sorted and the comment stays on top. Columns are padded to their longest entry:
  // c:\msg\abc gets the 13 characters of c:\msg\fidoru. ABC has neither -0 nor -$gA, so those
  // columns stay blank and its -p lines up with 9:999/3.
  EXPECT_EQ(workspace.Read("out.cfg"),
            "; head\r\n"
            "EchoArea  ABC     c:\\msg\\abc    "
            "   -$      -p9:999/1 9:999/7\r\n"
            "EchoArea  FIDO.RU c:\\msg\\fidoru "
            "-0 -$ -$gA 9:999/3\r\n");
  EXPECT_EQ(workspace.Area(), kUnsorted);
}

TEST(CliRebuild, TheOptionsAndTheTrial) {
  const Workspace workspace(kUnsorted, "AreaFile squish.cfg\nAddress 9:999/1\n");
  auto result =
      workspace.Run({"rebuild", "out.cfg", "--no-sort", "--no-comments", "--dry-run", "--raw"});
  EXPECT_EQ(result.status, 0) << result.err;
  // --no-sort leaves FIDO.RU first and --no-comments drops the head, so the hunk goes from three
  // lines to two. There is no out.cfg to take a line end from, so the added lines keep the \r\n of
  // the source.
  EXPECT_EQ(result.out, kUnsortedDiffHead +
                            "+EchoArea  FIDO.RU c:\\msg\\fidoru -0 -$ -$gA 9:999/3\r\n"
                            "+EchoArea  ABC     c:\\msg\\abc    "
                            "   -$      -p9:999/1 9:999/7\r\n");
  EXPECT_FALSE(FileSys::FileExists(workspace.Path("out.cfg")));
}

TEST(CliRebuild, ATrialShowsTheTargetsOwnLineEndsAndWritesNothing) {
  const Workspace workspace(kUnsorted, "AreaFile squish.cfg\nAddress 9:999/1\n");
  // The target's \n is what the added lines must end with, while the removed ones keep the
  // source's \r\n. The diff is taken against the area file, so "; old" doesn't appear in it.
  workspace.Write("out.cfg", "; old\n");
  // A trial that wrote anything into TEMP would fail here.
  const auto result = workspace.Run({"rebuild", "out.cfg", "--no-comments", "--dry-run", "--raw"},
                                    {{"TEMP", workspace.Path("missing")}});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, kUnsortedDiffHead +
                            "+EchoArea  ABC     c:\\msg\\abc    "
                            "   -$      -p9:999/1 9:999/7\n"
                            "+EchoArea  FIDO.RU c:\\msg\\fidoru -0 -$ -$gA 9:999/3\n");
  EXPECT_EQ(workspace.Read("out.cfg"), "; old\n");
  EXPECT_EQ(workspace.Area(), kUnsorted);
}

TEST(CliRebuild, AnExistingTargetIsReplacedOnlyWithForce) {
  const Workspace workspace(kUnsorted, "AreaFile squish.cfg\nAddress 9:999/1\n");
  workspace.Write("vars.copy", "; keep me\n");
  auto result = workspace.Run({"rebuild", "vars.copy", "--no-sort"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "error: vars.copy exists; give --force to replace it\n");
  EXPECT_EQ(workspace.Read("vars.copy"), "; keep me\n");

  result = workspace.Run({"rebuild", "vars.copy", "--no-sort", "--force"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, "Successful Rebuild\n\nvars.copy\n");
  // The replaced file keeps its own line end.
  EXPECT_EQ(workspace.Read("vars.copy"),
            "; head\n"
            "EchoArea  FIDO.RU c:\\msg\\fidoru -0 -$ -$gA 9:999/3\n"
            "EchoArea  ABC     c:\\msg\\abc       -$      -p9:999/1 9:999/7\n");
  EXPECT_EQ(workspace.Area(), kUnsorted);
}

TEST(CliRebuild, RefusesToWriteIntoTheAreaFile) {
  const Workspace workspace(kUnsorted, "AreaFile squish.cfg\nAddress 9:999/1\n");
  // The second spelling leads to the same file, so comparing the names as typed would miss it and
  // the rebuild would overwrite its own source.
  for (const char* target : {"squish.cfg", "./squish.cfg"}) {
    for (const bool trial : {false, true}) {
      std::vector<std::string> args{"rebuild", target};
      // A trial would write nothing, yet it is refused with the same message.
      if (trial) args.push_back("--dry-run");
      const auto result = workspace.Run(args);
      EXPECT_EQ(result.status, 1) << target;
      EXPECT_EQ(result.out, "");
      EXPECT_EQ(result.err, std::string("error: rebuild ") + target +
                                ": Can't write in itself! Define different file names\n");
      EXPECT_EQ(workspace.Area(), kUnsorted);
    }
  }
}

}  // namespace
