// The tool on hand-written area files as a node has them: comments after the
// words, descriptions in box drawing, a tag written twice; and its own edges:
// every address argument checked first, tags within reason, a failed write
// of the output said.

#include <gtest/gtest.h>

#include "CliWorkspace.h"

namespace {

using CliWorkspace::Lines;
using CliWorkspace::Workspace;

// If the comment were read as links, 2003 would show up in the listing. The edits also have to put
// new words before the semicolon: the added 99 goes behind the last link and -$gB before the
// first. Adding a link rewrites 2:5020/52 in its short form, 52.
TEST(CliTosserLine, NumbersInACommentAreNoLinks) {
  const Workspace workspace("EchoArea CMT msgbase/cmt -$ 2:5020/52 ; linked 2003\n");
  auto result = workspace.Run({"links", "CMT"});
  EXPECT_EQ(result.out, Lines({"  2:5020/52"}));
  EXPECT_EQ(result.err, "");
  result = workspace.Run({"add-link", "2:5020/99", "--to", "CMT"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(workspace.Area(), "EchoArea CMT msgbase/cmt -$ 52 99 ; linked 2003\n");
  result = workspace.Run({"config", "CMT", "--group", "B"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(workspace.Area(), "EchoArea CMT msgbase/cmt -$ -$gB 52 99 ; linked 2003\n");
}

// The tag column is as wide as LONGER.TAG, and the lines are sorted unless --no-sort is given. A
// semicolon begins a comment even without a blank before it, so -$gAB and -$gZ are carried along
// as text and not moved among the flags. Without comments, the blank after "path" remains.
TEST(CliTosserLine, TheRebuildKeepsCommentsBehindTheColumns) {
  const Workspace workspace(
      "EchoArea LONGER.TAG p -0 52 ; -$gZ 7\n"
      "EchoArea A path;old -$gAB\n");
  auto result = workspace.Run({"rebuild", "copy.cfg"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(workspace.Read("copy.cfg"),
            "EchoArea  A          path ;old -$gAB\n"
            "EchoArea  LONGER.TAG p    -0         52 ; -$gZ 7\n");
  result = workspace.Run({"rebuild", "bare.cfg", "--no-comments", "--no-sort"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(workspace.Read("bare.cfg"),
            "EchoArea  LONGER.TAG p    -0         52\n"
            "EchoArea  A          path \n");
}

// C4 B3 DA BF: the frame pieces ─│┌┐ in CP866.
TEST(CliTosserLine, ShowPrintsBoxDrawingAsTheFileHoldsIt) {
  // With --raw the four CP866 bytes come out unchanged, in tsv too; otherwise they are converted
  // to UTF-8, as json output is.
  const Workspace workspace("EchoArea BOX p -$n\"\xC4\xB3\xDA\xBF\" 52\n");
  auto result = workspace.Run({"show", "BOX", "--raw"});
  EXPECT_NE(result.out.find("description: \xC4\xB3\xDA\xBF\n"), std::string::npos) << result.out;
  result = workspace.Run({"show", "BOX"});
  EXPECT_NE(result.out.find("description: ─│┌┐\n"), std::string::npos) << result.out;
  result = workspace.Run({"show", "BOX", "--format", "tsv", "--raw"});
  EXPECT_NE(result.out.find("BOX\t\xC4\xB3\xDA\xBF\t"), std::string::npos) << result.out;
  result = workspace.Run({"show", "BOX", "--format", "json"});
  EXPECT_NE(result.out.find("\"─│┌┐\""), std::string::npos) << result.out;
}

// The bad address stands in different places, once behind a good one: remove-link must not take
// out 52 before it has looked at 2:5020/52x.
TEST(CliTosserLine, EveryAddressArgumentIsCheckedBeforeAnythingIsDone) {
  const std::string area = "EchoArea A p 52\n";
  const Workspace workspace(area);
  const std::string huge(100 * 1024, '7');
  const std::vector<std::vector<std::string>> commands = {
      {"link-areas", "garbage"},
      {"areas", "--filter", "--must-have", "garbage"},
      {"areas", "--filter", "--must-miss", "ab:cd/ef"},
      {"add-link", "00:0000/0000.0000", "--to", "A"},
      {"remove-link", "52", "2:5020/52x", "--from", "A"},
      {"set-state", "ro", huge, "--in", "A"},
  };
  for (const auto& args : commands) {
    SCOPED_TRACE(args.front() + " " + args[1].substr(0, 20));
    const auto result = workspace.Run(args);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find("Wrong address \""), std::string::npos) << result.err;
    // The message must shorten what it quotes, or the argument of 100 KiB would be printed in
    // full.
    EXPECT_LT(result.err.size(), 200u);
    EXPECT_EQ(workspace.Area(), area);
  }
  // A well-formed address that no area is linked to is no error.
  EXPECT_EQ(workspace.Run({"link-areas", "1:1/1"}).status, 0);
  EXPECT_EQ(workspace.Run({"link-areas", "2:5020/10000"}).status, 0);
}

// The name dup matches both lines whatever its case. The second command works on the file the
// first one left, so the link added to DUP goes away with its line, and the other line stays
// untouched throughout.
TEST(CliTosserLine, ATagOnTwoLinesIsSaidAndOnlyItsFirstLineChanges) {
  const Workspace workspace("EchoArea DUP msgbase/a 7\nEchoArea dup msgbase/b 8\n");
  const std::string warning =
      "warning: Area DUP is defined on 2 lines; only the first is changed\n";
  auto result = workspace.Run({"add-link", "52", "--to", "dup"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, warning);
  EXPECT_EQ(workspace.Area(), "EchoArea DUP msgbase/a 7 52\nEchoArea dup msgbase/b 8\n");
  result = workspace.Run({"remove-area", "DUP"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, warning);
  EXPECT_EQ(workspace.Area(), "EchoArea dup msgbase/b 8\n");
}

TEST(CliTosserLine, ANewTagStartsWithALetterOrDigitAndStaysWithinReason) {
  const std::string area = "EchoArea A p 52\n";
  const Workspace workspace(area);
  // The base exists, so the tag is the only reason for the refusals; the last run shows the same
  // command succeeding.
  workspace.Write("msgbase/NEWAREA.SQD", "");
  const std::string longTag(100 * 1024, 'T');
  // The messages quote the tag in upper case, so -pX comes back as -PX, and cut a long one to 40
  // characters.
  const std::vector<std::pair<std::string, std::string>> refused = {
      {"-pX", "Area tag \"-PX\" must start with a letter or a digit"},
      {".DOT", "Area tag \".DOT\" must start with a letter or a digit"},
      {longTag, "Area tag \"" + std::string(40, 'T') + "...\" is longer than 255 characters"},
  };
  for (const auto& [tag, message] : refused) {
    const auto result = workspace.Run({"add-base", "NEWAREA", "--tag", tag});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "error: " + message + " [Unit AreaAppend, proc AppendArea]\n");
    EXPECT_EQ(workspace.Area(), area);
  }
  // Exactly 255 characters are still accepted. This run comes last because it changes the area
  // file.
  EXPECT_EQ(workspace.Run({"add-base", "NEWAREA", "--tag", std::string(255, 'T')}).status, 0);
}

TEST(CliTosserLine, AFailedWriteOfTheOutputIsAnError) {
  const Workspace workspace("EchoArea A p 52\n");
  // The shell gets the binary's path as $0 and its arguments as $@, and exec makes the status seen
  // here the binary's own. Each write to /dev/full fails for lack of space, while standard error
  // still goes to the pipe.
  const CliRunner::Launcher toFull = {"/bin/sh", "-c", "exec \"$0\" \"$@\" >/dev/full"};
  const auto result = workspace.Run({"areas"}, {}, std::nullopt, toFull);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "velkoran-cli: write error: No space left on device\n");
}

}  // namespace
