// The command line itself: help, usage errors, the start-up reports of
// vars.ctl and their exit statuses.

#include <gtest/gtest.h>

#include "CliFixtures.h"
#include "CliWorkspace.h"

namespace {

using CliWorkspace::Workspace;

// A plain substring search. A check that cares about position has to put the line break or spaces
// into the part it looks for.
bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(CliHelp, ListsEveryCommandAndExplainsEachOne) {
  const auto help = CliRunner::Run({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.err, "");
  EXPECT_TRUE(Contains(help.out, "usage: velkoran-cli [-C DIR] COMMAND [ARGS...]"));
  for (const char* command :
       {"areas", "transit", "links", "known-links", "link-areas", "unused-bases", "show",
        "add-link", "remove-link", "set-state", "config", "add-base", "remove-area", "rebuild"}) {
    // The line break and two spaces before the name, and the space after it, tie the match to a
    // whole entry of the list. Without them "areas" would be found inside "link-areas", and
    // "links" inside "known-links".
    EXPECT_TRUE(Contains(help.out, std::string("\n  ") + command + " ")) << command;
    const auto one = CliRunner::Run({command, "--help"});
    EXPECT_EQ(one.status, 0) << command;
    // rfind with start 0 can match only at the beginning, so 0 means that the help starts with
    // this usage line, and npos means that it does not.
    EXPECT_EQ(one.out.rfind(std::string("usage: velkoran-cli [-C DIR] ") + command + " ", 0), 0u)
        << one.out;
  }
  EXPECT_TRUE(Contains(CliRunner::Run({"add-link", "--help"}).out,
                       "ADDR... --to TAG... | --all [--dry-run]"));
  EXPECT_EQ(CliRunner::Run({"--version"}).out, "velkoran-cli 1.0.0\n");
}

TEST(CliUsage, WrongUsageIsStatusTwoBeforeAnythingIsRead) {
  // An empty folder: vars.ctl is never looked for.
  const TestSupport::Scratch empty;
  // Each row holds only the arguments that follow "-C DIR", which the loop puts in front. The
  // empty row therefore runs with a folder and no command, and the row {"-C"} gives a second -C
  // with no folder after it.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"frobnicate"},
      {"--bogus", "areas"},
      {"-C"},
      {"areas", "--bogus"},
      {"areas", "extra"},
      {"areas", "--must-have", "52"},
      {"areas", "--filter", "--must-have"},
      {"links"},
      {"link-areas"},
      {"link-areas", "1", "2"},
      {"add-link", "--to", "RU.FIDO"},
      {"add-link", "52"},
      {"remove-link", "52", "--to", "X"},
      {"set-state", "readonly", "52", "--in", "X"},
      {"set-state", "ro", "--in", "X"},
      {"config", "X"},
      {"config", "X", "--visible", "--transit"},
      {"config", "X", "--squish", "--no-squish"},
      {"config", "X", "--link-type", "fancy"},
      {"config", "X", "--description", "\xff\xfe"},
      {"config", "X", "--dry-run=yes", "--squish"},
      {"add-base", "NAME"},
      {"add-base", "--tag", "T"},
      {"remove-area"},
      {"rebuild"},
  };
  for (const auto& args : cases) {
    std::vector<std::string> all{"-C", empty.Dir()};
    all.insert(all.end(), args.begin(), args.end());
    const auto result = CliRunner::Run(all);
    // Status 2 is what proves the order: a folder without vars.ctl ends in status 1 once the
    // start-up checks run, as the CliStart cases show. The label tests for an empty row first
    // because back() on an empty vector is undefined.
    EXPECT_EQ(result.status, 2) << (args.empty() ? "" : args.back());
    EXPECT_EQ(result.out, "");
    EXPECT_TRUE(Contains(result.err, "Try 'velkoran-cli --help'.")) << result.err;
  }
}

struct StartCase {
  std::string varsCtl;  // empty: no vars.ctl at all
  std::string err;
};

TEST(CliStart, TheChecksOfVarsCtlReportAndStop) {
  // Each row breaks one thing and leaves the other settings usable, so the message can come from
  // one check only. The whole error output is compared, line ends included.
  const std::vector<StartCase> cases = {
      {"", "error: Can't open Vars.CTL [Unit Squish, proc ReadVarsFromCTL]\n"},
      {"Address 2:5020/1\n",
       "error: Variable \"AreaFile\" not found in Vars.ctl [Unit Squish, proc ReadVarsFromCTL]\n"},
      {"AreaFile none.cfg\nAddress 2:5020/1\n",
       "error: File none.cfg does not exists!\nCheck file name in Vars.ctl "
       "[Unit Squish, proc ReadVarsFromCTL]\n"},
      {"AreaFile squish.cfg\nLinksFile none.lnk\nAddress 2:5020/1\n",
       "error: File none.lnk does not exists!\nCheck file name in Vars.ctl "
       "[Unit Squish, proc ReadVarsFromCTL]\n"},
      {"AreaFile squish.cfg\n",
       "error: Variable \"Address\" not found in Vars.ctl [Unit Squish, proc ReadVarsFromCTL]\n"},
  };
  for (const auto& c : cases) {
    const Workspace workspace(CliFixtures::AreaFile(), c.varsCtl);
    // An empty vars.ctl would be a different case from a missing one, so the file is taken away.
    // The result is ignored because only its absence matters.
    if (c.varsCtl.empty()) std::remove(workspace.Path("vars.ctl").c_str());
    const auto result = workspace.Run({"areas"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, c.err);
    EXPECT_EQ(result.out, "");
  }
}

TEST(CliStart, AMissingMessageBaseFolderIsAWarningAndTheCommandSucceeds) {
  const Workspace workspace(CliFixtures::AreaFile(),
                            "AreaFile squish.cfg\nEchoPath nowhere\nAddress 2:5020/1234\n");
  const auto result = workspace.Run({"transit"});
  EXPECT_EQ(result.status, 0);
  // The warning goes to the error output alone, so the list of areas stays clean for whatever
  // reads it.
  EXPECT_EQ(result.out, "SU.FLAME\n");
  EXPECT_EQ(result.err,
            "warning: Directory nowhere does not exists!\nCheck directory name in Vars.ctl "
            "[Unit Squish, proc ReadVarsFromCTL]\n");
  // A command that needs the folder still fails, after the same warning.
  const auto needsIt = workspace.Run({"unused-bases"});
  EXPECT_EQ(needsIt.status, 1);
  EXPECT_TRUE(needsIt.err.find("error: EchoPath is not set in vars.ctl") != std::string::npos)
      << needsIt.err;
}

TEST(CliStart, NeitherTempNorTmpdirIsNeededForAnEdit) {
  const Workspace withTemp(CliFixtures::AreaFile());
  // This run supplies the bytes that the second one is measured against, so a failure here ends
  // the test at once.
  ASSERT_EQ(withTemp.Run({"add-link", "999", "--to", "RU.FIDO"}).status, 0);
  const Workspace workspace(CliFixtures::AreaFile());
  const auto result = workspace.Run({"add-link", "999", "--to", "RU.FIDO"},
                                    {{"TEMP", std::nullopt}, {"TMPDIR", std::nullopt}});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(workspace.Area(), withTemp.Area());
  // Two runs that both changed nothing would also agree with each other, so the result must differ
  // from the starting file too.
  EXPECT_NE(workspace.Area(), CliFixtures::AreaFile());
}

TEST(CliStart, VarsCtlInAnyLetterCaseAndTheWorkingDirectory) {
  const Workspace workspace(CliFixtures::AreaFile());
  // After the rename a case-sensitive file system has no vars.ctl under the lower-case name, so
  // the area printed next shows that the upper-case one was found and read.
  std::rename(workspace.Path("vars.ctl").c_str(), workspace.Path("VARS.CTL").c_str());
  EXPECT_EQ(workspace.Run({"transit"}).out, "SU.FLAME\n");
  // Run directly, as the test gives its own -C here. The arguments are well formed and only the
  // folder is missing, hence status 1 and not the 2 of a usage error.
  const auto missing = CliRunner::Run({"-C", workspace.Path("no-such-folder"), "areas"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_TRUE(Contains(missing.err, "error: Cannot change to ")) << missing.err;
}

}  // namespace
