// The link commands and the area configuration through the binary: the exact
// bytes of the area file afterwards, the trial runs, and the refusals.

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <sstream>
#include <string>

#include "AreaFileGenerator.h"
#include "CliFixtures.h"
#include "CliWorkspace.h"
#include "core/TextFile.h"
#include "core/Words.h"

namespace {

using CliWorkspace::Workspace;
using namespace CliFixtures;

// The fixture file with some of its area lines replaced.
std::string AreaFileWith(std::vector<std::pair<std::string, std::string>> replacements) {
  std::string bytes = AreaFile();
  for (const auto& [from, to] : replacements) {
    const std::size_t at = bytes.find(from + "\n");
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) bytes.replace(at, from.size(), to);
  }
  return bytes;
}

const std::string kRuFidoHead =
    "EchoArea RU.FIDO      /msg/rufido  -$ -$m500 -$gA -$n\"" + kFidoCp866 + "\"";

struct EditCase {
  std::vector<std::string> args;
  std::vector<std::pair<std::string, std::string>> lines;  // old line, new line
};

class CliEdits : public ::testing::TestWithParam<EditCase> {};

TEST_P(CliEdits, WriteExactlyTheseBytes) {
  const Workspace workspace(AreaFile());
  const auto result = workspace.Run(GetParam().args);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(workspace.Area(), AreaFileWith(GetParam().lines));
}

INSTANTIATE_TEST_SUITE_P(
    Table, CliEdits,
    ::testing::Values(
        // Adding rewrites the link part sorted and in shortest forms.
        EditCase{{"add-link", "999", "--to", "ru.fido"},
                 {{kRuFido, kRuFidoHead + " 52 999 1042 .2"}}},
        // Links outer, areas inner; the AKA of ABC is its -p address.
        EditCase{{"add-link", "2:463/5", "2:463/1234.1", "--to", "ABC"},
                 {{kAbc, "EchoArea ABC          /msg/abc     -$ -p2:463/1234 .1 1 5 68"}}},
        EditCase{{"remove-link", "1042", "--from", "RU.*"},
                 {{kRuFido, kRuFidoHead + " 52 1042.2"},
                  {kRuSysop, "EchoArea ru.sysop     /msg/rusysop -$ -$m200 52"}}},
        // A state change touches only the state token of that link.
        EditCase{
            {"set-state", "ro", "52", "--in", "RU.FIDO", "SU.FLAME"},
            {{kRuFido, kRuFidoHead + " -x2:5020/52 1042 .2"},
             {kSuFlame, "EchoArea SU.FLAME     /msg/suflame -0 -$ -x2:5020/52 -z1042 2:463/68"}}},
        EditCase{{"set-state", "normal", "2:5020/1042", "--in", "ru.sysop"},
                 {{kRuSysop, "EchoArea ru.sysop     /msg/rusysop -$ -$m200 2:5020/52 1042"}}},
        EditCase{
            {"set-state", "rowo", "2:463/68", "--in", "SU.FLAME"},
            {{kSuFlame, "EchoArea SU.FLAME     /msg/suflame -0 -$ 2:5020/52 -z1042 -xy2:463/68"}}},
        // The writes of the configuration dialog, in the order given.
        EditCase{{"config", "abc", "--group", "c", "--description", "Тест"},
                 {{kAbc,
                   "EchoArea ABC          /msg/abc     -$ -$gC -$n\"\x92\xA5\xE1\xE2\" "
                   "-p2:463/1234 68 1"}}},
        EditCase{{"config", "ru.sysop", "--store-last", "off", "--link-type", "reply", "--transit"},
                 {{kRuSysop, "EchoArea ru.sysop     /msg/rusysop -$ -0 -$l1 2:5020/52 -x1042"}}},
        EditCase{{"config", "RU.*", "--no-squish", "--save-new", " 50 "},
                 {{kRuFido, "EchoArea RU.FIDO      /msg/rufido  -$m500 -$s50 -$gA -$n\"" +
                                kFidoCp866 + "\" 2:5020/52 1042 .2"},
                  {kRuSysop, "EchoArea ru.sysop     /msg/rusysop -$m200 -$s50 2:5020/52 -x1042"}}},
        EditCase{{"config", "RU.FIDO", "--no-description", "--group", "none", "--visible"},
                 {{kRuFido, "EchoArea RU.FIDO      /msg/rufido  -$ -$m500 2:5020/52 1042 .2"}}},
        // Without its AKA the links are written against the main address.
        EditCase{{"config", "ABC", "--aka", "NONE", "--control-info", "--days", "14"},
                 {{kAbc, "EchoArea ABC          /msg/abc     -$ -$d14 -$@ 463/68 1"}}},
        // The AKA the area already carries is in the list, as the dialog appends it.
        EditCase{{"config", "ABC", "--aka", "2:463/1234", "--link-type", "global"},
                 {{kAbc, kAbc}}}));

TEST(CliEdits, ALinkNotInTheAreaIsReportedAndTheOtherPairsAreDone) {
  const Workspace workspace(AreaFile());
  const auto result = workspace.Run({"set-state", "wo", "52", "--in", "ABC", "SU.FLAME"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err,
            "error: Link 2:5020/52 not found in area ABC [Unit Squish, proc SetLinkState]\n");
  EXPECT_EQ(
      workspace.Area(),
      AreaFileWith(
          {{kSuFlame, "EchoArea SU.FLAME     /msg/suflame -0 -$ -y2:5020/52 -z1042 2:463/68"}}));
}

TEST(CliEdits, AnEditKeepsCrLfAndTheLastLineWithoutLineEnd) {
  const Workspace workspace("; dos\r\nEchoArea A p 2:5020/52\r\nEchoArea B q 2:5020/52");
  const auto result = workspace.Run({"add-link", "7", "--to", "A", "B"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(workspace.Area(), "; dos\r\nEchoArea A p 7 52\r\nEchoArea B q 7 52\r\n");
}

// The walk through one area: each step keeps what the tosser reads
// in the rest of the line, and what is refused writes nothing.
TEST(CliEdits, EditsKeepWhatTheTosserReadsInTheRestOfTheLine) {
  const std::string bytes = "EchoArea A p -$ 2:5020/52\r\nEchoArea B q 7\nEchoArea TWO\r\n";
  const Workspace workspace(bytes);
  auto result = workspace.Run({"add-link", "2:5030/7.40000", "3", "--to", "A"});
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.err,
            "velkoran-cli: add-link: Wrong address \"2:5030/7.40000\"\n"
            "Try 'velkoran-cli --help'.\n");
  result = workspace.Run({"add-link", "7", "--to", "TWO"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err,
            "error: Area TWO has no message base path; its line is left as it is [Unit Squish, "
            "proc AddRemove_Link]\n");
  EXPECT_EQ(workspace.Area(), bytes);

  // Written by hand: 3 after the odd word is 2:5030/3 for the tosser.
  workspace.SetArea("EchoArea A p -$ 52\t5030/7.40000\t3\r\nEchoArea B q 7\nEchoArea TWO\r\n");
  result = workspace.Run({"add-link", "2:5020/3", "--to", "A", "B"});
  EXPECT_EQ(result.status, 1);  // the odd word is reported as the line is read
  EXPECT_EQ(workspace.Area(),
            "EchoArea A p -$ 3 52 5030/3 5030/7.40000\r\nEchoArea B q 3 7\nEchoArea TWO\r\n");
  result = workspace.Run({"set-state", "ro", "2:5020/52", "2:5030/3", "--in", "A"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(workspace.Run({"links", "A"}).out,
            CliWorkspace::Lines({"  2:5020/3", "R 2:5020/52", "R 2:5030/3"}));
  result = workspace.Run({"config", "A", "--aka", "2:463/1234.5"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(workspace.Area(),
            "EchoArea A p -$ -p2:463/1234.5 5020/3 -x52 -x5030/3 5030/7.40000\r\n"
            "EchoArea B q 3 7\nEchoArea TWO\r\n");
  EXPECT_EQ(workspace.Run({"links", "A"}).out,
            CliWorkspace::Lines({"  2:5020/3", "R 2:5020/52", "R 2:5030/3"}));
}

struct RefusalCase {
  std::vector<std::string> settings;
  std::string message;  // as the tool prints it on stderr, naming the setting
};

TEST(CliConfig, ARefusedValueIsReportedAsTheDialogDoesAndNothingIsWritten) {
  const std::vector<RefusalCase> cases = {
      {{"--store-last", "  "}, "--store-last   : Entered value is not valid, please re-enter."},
      {{"--group", "B", "--save-new", "1 2"},
       "--save-new 1 2: Entered value is not valid, please re-enter."},
      {{"--days", "3\n4"}, "--days 3\\x0a4: Entered value is not valid, please re-enter."},
      {{"--description", "say \"hi\""},
       "--description say \"hi\": Entered value is not valid, please re-enter."},
      {{"--squish", "--group", "AB"}, "--group AB: Select value from list"},
      {{"--group", "7"}, "--group 7: Select value from list"},
      {{"--aka", "2:5020/999"}, "--aka 2:5020/999: Select value from list"},
      {{"--aka", "999"}, "--aka 999: Select value from list"},
  };
  for (const auto& c : cases) {
    const Workspace workspace(AreaFile());
    std::vector<std::string> args{"config", "RU.FIDO"};
    args.insert(args.end(), c.settings.begin(), c.settings.end());
    const auto result = workspace.Run(args);
    EXPECT_EQ(result.status, 1) << c.settings.front();
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "error: " + c.message + "\n");
    EXPECT_EQ(workspace.Area(), AreaFile());
  }
}

TEST(CliConfig, TheSystemAddressesAreTheAkaList) {
  const Workspace workspace(AreaFile());
  // 1234 is completed to the main address; the second address keeps its point.
  // The AKA goes in front of the links, which are written again against it.
  EXPECT_EQ(workspace.Run({"config", "RU.SYSOP", "--aka", "1234"}).status, 0);
  EXPECT_EQ(workspace.Run({"config", "SU.FLAME", "--aka", "2:463/1234.5"}).status, 0);
  EXPECT_EQ(workspace.Area(),
            AreaFileWith({{kRuSysop,
                           "EchoArea ru.sysop     /msg/rusysop -$ -$m200 -p2:5020/1234 "
                           "52 -x1042"},
                          {kSuFlame,
                           "EchoArea SU.FLAME     /msg/suflame -0 -$ -p2:463/1234.5 "
                           "5020/52 -z1042 463/68"}}));
}

// The trial run prints what the real run would write: applying its diff to
// the untouched file gives the real run's bytes.
TEST(CliDryRun, TheDiffIsWhatTheRealRunWrites) {
  const std::vector<std::vector<std::string>> commands = {
      {"add-link", "999", "2:463/7", "--to", "--all"},
      {"remove-link", "52", "--from", "*"},
      {"set-state", "disconnect", "52", "--in", "RU.FIDO", "ru.sysop"},
      {"config", "--all", "--group", "Q", "--description", "Пример", "--days", "30"},
      {"remove-area", "RU.SYSOP", "ABC"},
  };
  for (const auto& command : commands) {
    const Workspace trial(AreaFile());
    const Workspace real(AreaFile());
    const long long before = TestSupport::ModificationTimeNs(trial.AreaPath());
    // The bytes of the diff, as a script feeds them to patch.
    std::vector<std::string> args = command;
    args.push_back("--dry-run");
    args.push_back("--raw");
    const auto diff = trial.Run(args);
    ASSERT_EQ(diff.status, 0) << diff.err;
    EXPECT_EQ(diff.out.rfind("--- squish.cfg\n+++ squish.cfg\n@@ ", 0), 0u) << diff.out;
    EXPECT_EQ(trial.Area(), AreaFile());
    EXPECT_EQ(TestSupport::ModificationTimeNs(trial.AreaPath()), before);

    ASSERT_EQ(real.Run(command).status, 0);
    trial.Write("change.diff", diff.out);
    const std::string patch = "patch -s -o " + trial.Path("patched") + " " + trial.AreaPath() +
                              " " + trial.Path("change.diff");
    ASSERT_EQ(std::system(patch.c_str()), 0) << command.front();
    EXPECT_EQ(trial.Read("patched"), real.Area()) << command.front();
  }
}

// The trial a person reads: the description in Cyrillic (CP866 in the file),
// the file's CR line ends left out; --raw gives the bytes.
TEST(CliDryRun, TheDiffIsDecodedForTheTerminal) {
  const Workspace workspace("EchoArea RU.FIDO /msg/rufido -$n\"" + kFidoCp866 + "\" 52\r\n");
  const std::vector<std::string> args{"config", "RU.FIDO", "--group", "B", "--dry-run"};
  const auto decoded = workspace.Run(args);
  EXPECT_EQ(decoded.status, 0) << decoded.err;
  EXPECT_EQ(decoded.out,
            "--- squish.cfg\n+++ squish.cfg\n@@ -1 +1 @@\n"
            "-EchoArea RU.FIDO /msg/rufido -$n\"Фидо\" 52\n"
            "+EchoArea RU.FIDO /msg/rufido -$gB -$n\"Фидо\" 52\n");
  std::vector<std::string> rawArgs = args;
  rawArgs.push_back("--raw");
  EXPECT_EQ(workspace.Run(rawArgs).out,
            "--- squish.cfg\n+++ squish.cfg\n@@ -1 +1 @@\n"
            "-EchoArea RU.FIDO /msg/rufido -$n\"" +
                kFidoCp866 +
                "\" 52\r\n"
                "+EchoArea RU.FIDO /msg/rufido -$gB -$n\"" +
                kFidoCp866 + "\" 52\r\n");
}

// A description keeps every character or is not written at all.
TEST(CliConfig, ADescriptionCp866CannotHoldIsRefused) {
  const struct {
    std::string text;
    std::string named;
  } cases[] = {
      {"Ωmega", "\"Ω\" (U+03A9)"},
      {"Euro €", "\"€\" (U+20AC)"},
      {"two\nlines", "\"\\x0a\" (U+000A)"},
  };
  for (const auto& c : cases) {
    const Workspace workspace(AreaFile());
    const auto result = workspace.Run({"config", "RU.SYSOP", "--description", c.text});
    EXPECT_EQ(result.status, 2) << c.text;
    EXPECT_EQ(result.err.rfind("velkoran-cli: config: --description: the character " + c.named +
                                   " cannot be stored in CP866; nothing written\n",
                               0),
              0u)
        << result.err;
    EXPECT_EQ(workspace.Area(), AreaFile());
  }
  // Cyrillic, Ё and the pseudographics-free punctuation CP866 has are fine.
  const Workspace workspace(AreaFile());
  EXPECT_EQ(workspace.Run({"config", "RU.SYSOP", "--description", "Ёлка №1"}).status, 0);
}

// An edit that changes no link is no failure, but it is said.
TEST(CliLinks, AnEditThatChangesNoLinkSaysSo) {
  const Workspace workspace(AreaFile());
  const auto add = workspace.Run({"add-link", "52", "999", "--to", "RU.SYSOP", "SU.FLAME"});
  EXPECT_EQ(add.status, 0);
  EXPECT_EQ(add.err,
            "warning: 2:5020/52 already linked in RU.SYSOP\n"
            "warning: 2:5020/52 already linked in SU.FLAME\n");
  const auto remove = workspace.Run({"remove-link", "2:463/7", "--from", "ABC"});
  EXPECT_EQ(remove.status, 0);
  EXPECT_EQ(remove.err, "warning: 2:463/7 not linked in ABC\n");
}

// Links written short, as points of the link before, or behind a wrong
// address: each found where it is, and a line's own fault said once.
TEST(CliLinks, NoOpWarningsSeeEveryWrittenForm) {
  const Workspace workspace("EchoArea PNT /m/p 2:5020/52 .3 53 2:5020/99999 -y463/7\r\n");
  const auto add =
      workspace.Run({"add-link", "2:5020/52.3", "2:5020/53", "2:463/7", "--to", "PNT"});
  EXPECT_EQ(add.status, 1);
  EXPECT_EQ(add.err,
            "warning: 2:5020/52.3 already linked in PNT\n"
            "warning: 2:5020/53 already linked in PNT\n"
            "warning: 2:463/7 already linked in PNT\n"
            "error: Wrong address \"2:5020/99999\" [Unit Basic, func RightAddress]\n"
            "error: Wrong address \"2:5020/99999\" [Unit Basic, func RightAddress]\n"
            "error: Wrong address \"2:5020/99999\" [Unit Basic, func RightAddress]\n");
  const auto remove = workspace.Run({"remove-link", "2:5020/3", "--from", "PNT"});
  EXPECT_EQ(remove.err,
            "warning: 2:5020/3 not linked in PNT\n"
            "error: Wrong address \"2:5020/99999\" [Unit Basic, func RightAddress]\n");
}

// On a hub the warnings are found on every core: still one per area, in
// the list's order, with lines that hold a wrong address read by the full rules.
TEST(CliLinks, NoOpWarningsOfEveryAreaOfAHub) {
  const std::string link(AreaFileGenerator::kNewLink);
  AreaFileGenerator::Options options;
  options.areas = 9000;
  options.linksPerArea = 4;
  std::string bytes;
  std::set<std::string> linked;
  std::size_t area = 0;
  for (const std::string& line : TFUnit::SplitLines(AreaFileGenerator::Generate(options))) {
    bytes += line;
    if (line.starts_with("EchoArea")) {
      ++area;
      if (area % 50 == 0) {
        bytes += " " + link;
        linked.insert(TFUnit::UpperCase(TFUnit::GetWordView(2, line)));
      }
      if (area % 70 == 0) bytes += " 2:5020/ab9999";
    }
    bytes += "\n";
  }
  const Workspace workspace(bytes, AreaFileGenerator::VarsCtl("squish.cfg"));
  const auto areas = workspace.Run({"areas"});
  ASSERT_EQ(areas.status, 0) << areas.err;
  std::string expected;
  std::istringstream tags(areas.out);
  for (std::string tag; std::getline(tags, tag);) {
    if (linked.count(tag) == 0) expected += "warning: " + link + " not linked in " + tag + "\n";
  }
  const auto remove = workspace.Run({"remove-link", link, "--from", "--all", "--dry-run"});
  std::string warnings;
  std::istringstream err(remove.err);
  for (std::string line; std::getline(err, line);) {
    if (line.starts_with("warning:")) warnings += line + "\n";
  }
  EXPECT_EQ(warnings, expected);
  EXPECT_NE(remove.err.find("Wrong address \"2:5020/ab9999\""), std::string::npos);
}

// Adding a link few lines hold the digits of: an area is linked only by the
// line its tag names (the first of a repeated tag, in any letter case), and
// only by what the tosser reads there (not a comment).
TEST(CliLinks, NoOpWarningsOfALinkFewLinesHold) {
  std::string bytes = CliWorkspace::Lines(
      {"EchoArea DUP msgbase/dup1 2:5020/1", "EchoArea dup msgbase/dup2 2:5020/1 2:5020/99",
       "EchoArea Twin msgbase/twin1 2:5020/1 99", "EchoArea TWIN msgbase/twin2 2:5020/1",
       "EchoArea MIXED msgbase/mixed 2:5020/1 ; 2:5020/99 once",
       "EchoArea Case.Tag msgbase/case 2:5020/99", "; 2:5020/99 EchoArea FILLER.1 x"});
  for (int n = 0; n < 100; ++n) {
    bytes +=
        "EchoArea FILLER." + std::to_string(n) + " msgbase/f" + std::to_string(n) + " 2:5020/1\n";
  }
  const Workspace workspace(bytes);
  const auto add = workspace.Run({"add-link", "2:5020/99", "--to", "--all", "--dry-run"});
  ASSERT_EQ(add.status, 0) << add.err;
  std::string warnings;
  std::istringstream err(add.err);
  for (std::string line; std::getline(err, line);) {
    if (line.find(" linked in ") != std::string::npos) warnings += line + "\n";
  }
  EXPECT_EQ(warnings,
            "warning: 2:5020/99 already linked in CASE.TAG\n"
            "warning: 2:5020/99 already linked in TWIN\n"
            "warning: 2:5020/99 already linked in TWIN\n");
}

TEST(CliDryRun, NothingToChangePrintsNothing) {
  const Workspace workspace(AreaFile());
  const auto result = workspace.Run({"set-state", "ro", "1042", "--in", "RU.SYSOP", "--dry-run"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, "");
}

}  // namespace
