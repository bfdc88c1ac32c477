// The read-only commands through the binary: what the windows and dialogs
// would show, one item per line, and the selectors.

#include <gtest/gtest.h>

#include "CliFixtures.h"
#include "CliWorkspace.h"

namespace {

using CliWorkspace::Lines;
using CliWorkspace::Workspace;

// One row of the table below: the words after the program name, and the expected lines with their
// two-character state prefix where the command prints one.
struct ReadCase {
  std::vector<std::string> args;
  std::vector<std::string> out;
};

class CliReadCommands : public ::testing::TestWithParam<ReadCase> {};

// Runs one table row in a workspace of its own, so rows cannot affect each other. Standard error
// must be empty as well: a listing that comes with a warning fails the test.
TEST_P(CliReadCommands, PrintsWhatTheWindowShows) {
  const Workspace workspace(CliFixtures::AreaFile());
  const auto result = workspace.Run(GetParam().args);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out, Lines(GetParam().out));
  EXPECT_EQ(result.status, 0);
  // A read command must leave the area file byte for byte as it was, so the text is compared again
  // after the run.
  EXPECT_EQ(workspace.Area(), CliFixtures::AreaFile());
}

// The two characters before an address or tag give the link's state, which tsv and json spell out:
// two blanks are normal, "- " is disconnect, "R " is ro and "? " is mixed. For RU.* the point
// 2:5020/1042.2 drops out because only RU.FIDO has it, while 2:5020/1042 stays with "? ": normal
// in RU.FIDO, ro in ru.sysop. A short address in an argument is completed too, so 52 means
// 2:5020/52.
INSTANTIATE_TEST_SUITE_P(
    Table, CliReadCommands,
    ::testing::Values(
        // Every EchoArea line, upper case, sorted; comments and LocalArea lines are no areas.
        ReadCase{{"areas"}, {"ABC", "RU.FIDO", "RU.SYSOP", "SU.FLAME"}},
        // The filter view: transit areas only when asked; must-have and must-miss links.
        ReadCase{{"areas", "--filter"}, {"ABC", "RU.FIDO", "RU.SYSOP"}},
        ReadCase{{"areas", "--filter", "--show-transit"},
                 {"ABC", "RU.FIDO", "RU.SYSOP", "SU.FLAME"}},
        ReadCase{{"areas", "--filter", "--must-have", "52"}, {"RU.FIDO", "RU.SYSOP"}},
        ReadCase{{"areas", "--filter", "--show-transit", "--must-have", "2:5020/52", "--must-miss",
                  "1042.2"},
                 {"RU.SYSOP", "SU.FLAME"}},
        ReadCase{{"areas", "--filter", "--must-miss", "1042"}, {"ABC"}},
        ReadCase{{"transit"}, {"SU.FLAME"}},
        // One area: its links in line order, short forms completed from the AKA on.
        ReadCase{{"links", "RU.FIDO"}, {"  2:5020/52", "  2:5020/1042", "  2:5020/1042.2"}},
        ReadCase{{"links", "abc"}, {"  2:463/68", "  2:463/1"}},
        // Several areas: the common links in the first area's order, "? " where states differ.
        ReadCase{{"links", "RU.*"}, {"  2:5020/52", "? 2:5020/1042"}},
        ReadCase{{"links", "SU.FLAME", "--sort"}, {"  2:463/68", "  2:5020/52", "- 2:5020/1042"}},
        ReadCase{{"links", "--all"}, {}},
        // Without a links file: every link of the area file once, in address order.
        ReadCase{{"known-links"},
                 {"2:463/1", "2:463/68", "2:5020/52", "2:5020/1042", "2:5020/1042.2"}},
        // The areas of one link, ordered by tag, the tags as written.
        ReadCase{{"link-areas", "1042"}, {"  RU.FIDO", "R ru.sysop", "- SU.FLAME"}},
        ReadCase{{"link-areas", "2:463/1"}, {"  ABC"}}));

// The tags in removed each end with a comma, the last one too, because the loop below builds its
// string that way.
struct SelectorCase {
  std::vector<std::string> selectors;
  std::string removed;  // the tags of the lines a removal would take out, in file order
};

// Uses the dry run of remove-area to see which lines a selector picks, since its output names them
// without touching the file. "*.F*" leaves out ABC, which has no dot, and ru.sysop, whose dot is
// followed by an s. "A?C" and "ABC" both match the same area, which must still be taken once.
TEST(CliSelectors, PatternsAndTagsIgnoreLetterCase) {
  const Workspace workspace(CliFixtures::AreaFile());
  const std::vector<SelectorCase> cases = {
      {{"ru.fido"}, "RU.FIDO,"},
      {{"r?.*"}, "RU.FIDO,ru.sysop,"},
      {{"*"}, "RU.FIDO,ru.sysop,SU.FLAME,ABC,"},
      {{"*.F*"}, "RU.FIDO,SU.FLAME,"},
      {{"SU.FLAME", "abc"}, "SU.FLAME,ABC,"},
      {{"A?C", "ABC"}, "ABC,"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args{"remove-area", "--dry-run"};
    args.insert(args.end(), c.selectors.begin(), c.selectors.end());
    const auto result = workspace.Run(args);
    // A failed run has no removal lines to read, so this stops the whole test here and shows the
    // error text instead of a confusing mismatch.
    ASSERT_EQ(result.status, 0) << result.err;
    std::string removed;
    // Each removed line appears with a minus at the start of a line. The marker is 11 characters
    // long, counting the newline and the blank, so adding 11 puts pos on the first letter of the
    // tag, which runs to the next blank. The next search starts from there and cannot find the
    // same line again.
    for (std::size_t pos = 0; (pos = result.out.find("\n-EchoArea ", pos)) != std::string::npos;) {
      pos += 11;
      removed += result.out.substr(pos, result.out.find(' ', pos) - pos) + ",";
    }
    EXPECT_EQ(removed, c.removed) << c.selectors.front();
  }
  EXPECT_EQ(workspace.Area(), CliFixtures::AreaFile());
}

// In four of the five commands an earlier selector does match, so these cases catch a command that
// works through its selectors one by one and fails halfway. A plain tag and a wildcard pattern
// without a match are treated alike.
TEST(CliSelectors, ASelectorThatMatchesNothingStopsBeforeAnyChange) {
  const Workspace workspace(CliFixtures::AreaFile());
  for (const auto& args :
       std::vector<std::vector<std::string>>{{"add-link", "999", "--to", "RU.FIDO", "NO.SUCH"},
                                             {"add-link", "999", "--to", "RU.FIDO", "XX.*"},
                                             {"links", "no.such"},
                                             {"config", "ru.fido", "nothing?", "--squish"},
                                             {"remove-area", "RU.FIDO", "RU.OLD"}}) {
    const auto result = workspace.Run(args);
    EXPECT_EQ(result.status, 1) << args.front();
    // The text checked ends at the opening quote, so one check serves all five commands whatever
    // selector is named after it.
    EXPECT_NE(result.err.find("error: no area matches \""), std::string::npos) << result.err;
    EXPECT_EQ(result.out, "");
    // Compared inside the loop because the commands share one workspace: a change is then blamed
    // on the command that made it.
    EXPECT_EQ(workspace.Area(), CliFixtures::AreaFile());
  }
}

// Fields that are not set still get a line: NONE for aka and group, off for the counts, and
// nothing after the colon for a description. The tag is given in lower case and still finds the
// area.
TEST(CliShow, OneAreaAsTheDialogShowsIt) {
  const Workspace workspace(CliFixtures::AreaFile());
  const auto result = workspace.Run({"show", "ru.fido"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, Lines({"description: Фидо", "aka: NONE", "group: A", "link-type: global",
                               "visible: yes", "control-info: no", "squish: yes", "store-last: 500",
                               "save-new: off", "days: off"}));

  const auto transit = workspace.Run({"show", "SU.FLAME"});
  EXPECT_EQ(transit.out, Lines({"description: ", "aka: NONE", "group: NONE", "link-type: global",
                                "visible: no", "control-info: no", "squish: yes", "store-last: off",
                                "save-new: off", "days: off"}));
  const auto abc = workspace.Run({"show", "ABC"});
  EXPECT_NE(abc.out.find("aka: 2:463/1234\n"), std::string::npos);
}

// Both lines have -$, -$s5 and -$l2, so squish, save-new and link-type keep their common value.
// With -$m100 against -$m200 the count is set in both but differs, which shows as "on", while -$d7
// on one line only makes days undetermined. The flags -0 and -$@ stand on A.TWO alone, and visible
// and control-info come out undetermined.
TEST(CliShow, AreasThatDisagreeShowUndeterminedFields) {
  Workspace workspace(
      "EchoArea A.ONE p1 -$ -$m100 -$s5 -$d7 -$l2 -$n\"Alpha\" 1\n"
      "EchoArea A.TWO p2 -$ -$m200 -$s5 -$l2 -0 -$@ -$n\"Beta\" 1\n");
  const auto result = workspace.Run({"show", "A.*"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, Lines({"description: [ different, click to define for all areas ]",
                               "aka: NONE", "group: NONE", "link-type: subj",
                               "visible: undetermined", "control-info: undetermined", "squish: yes",
                               "store-last: on", "save-new: 5", "days: undetermined"}));
}

// The listings for scripts hold the records of the human listing, field by field.
TEST(CliFormats, TsvAndJsonHoldTheSameRecords) {
  const Workspace workspace(CliFixtures::AreaFile());
  // An unset field is empty in tsv and null in json; yes and no become true and false, and counts
  // are bare numbers. The show records come in tag order, ABC first although RU.FIDO is named
  // first. Without --sort the links of SU.FLAME keep their line order. An empty listing is a valid
  // json document with an empty records array, not empty output.
  const struct {
    std::vector<std::string> args;
    std::string out;
  } cases[] = {
      {{"areas", "--format", "tsv"},
       "tag\ttransit\nABC\tno\nRU.FIDO\tno\nRU.SYSOP\tno\nSU.FLAME\tyes\n"},
      {{"areas", "--filter", "--format", "json"},
       "{\"format\": 1, \"records\": [\n{\"tag\": \"ABC\", \"transit\": false},\n"
       "{\"tag\": \"RU.FIDO\", \"transit\": false},\n"
       "{\"tag\": \"RU.SYSOP\", \"transit\": false}\n]}\n"},
      {{"links", "RU.*", "--format", "tsv"},
       "address\tstate\n2:5020/52\tnormal\n2:5020/1042\tmixed\n"},
      {{"links", "SU.FLAME", "--format", "json"},
       "{\"format\": 1, \"records\": [\n{\"address\": \"2:5020/52\", \"state\": \"normal\"},\n"
       "{\"address\": \"2:5020/1042\", \"state\": \"disconnect\"},\n"
       "{\"address\": \"2:463/68\", \"state\": \"normal\"}\n]}\n"},
      {{"links", "--all", "--format", "json"}, "{\"format\": 1, \"records\": []}\n"},
      {{"link-areas", "1042", "--format", "tsv"},
       "tag\tstate\nRU.FIDO\tnormal\nru.sysop\tro\nSU.FLAME\tdisconnect\n"},
      {{"show", "RU.FIDO", "ABC", "--format", "tsv"},
       "tag\tdescription\taka\tgroup\tlink-type\tvisible\tcontrol-info\tsquish\tstore-last\t"
       "save-new\tdays\n"
       "ABC\t\t2:463/1234\t\tglobal\tyes\tno\tyes\t\t\t\n"
       "RU.FIDO\tФидо\t\tA\tglobal\tyes\tno\tyes\t500\t\t\n"},
      {{"show", "RU.FIDO", "ABC", "--format", "json"},
       "{\"format\": 1, \"records\": [\n"
       "{\"tag\": \"ABC\", \"description\": null, \"aka\": \"2:463/1234\", \"group\": null, "
       "\"link-type\": \"global\", \"visible\": true, \"control-info\": false, "
       "\"squish\": true, \"store-last\": null, \"save-new\": null, \"days\": null},\n"
       "{\"tag\": \"RU.FIDO\", \"description\": \"Фидо\", \"aka\": null, \"group\": \"A\", "
       "\"link-type\": \"global\", \"visible\": true, \"control-info\": false, "
       "\"squish\": true, \"store-last\": 500, \"save-new\": null, \"days\": null}\n]}\n"},
  };
  for (const auto& c : cases) {
    const auto result = workspace.Run(c.args);
    EXPECT_EQ(result.status, 0) << c.args.front() << result.err;
    EXPECT_EQ(result.out, c.out) << c.args.front();
  }
  // An unknown format is a usage error with status 2, unlike a selector without a match, which
  // gives 1.
  const auto wrong = workspace.Run({"areas", "--format", "xml"});
  EXPECT_EQ(wrong.status, 2);
  // Searching backwards from position 0 can only match at the very start, so this tests the
  // beginning of the message and lets more text follow.
  EXPECT_EQ(wrong.err.rfind("velkoran-cli: areas: --format xml: take text, tsv or json\n", 0), 0u)
      << wrong.err;
  // json refuses --raw as a usage error, although tsv accepts it.
  EXPECT_EQ(workspace.Run({"areas", "--format", "json", "--raw"}).status, 2);
}

// A value the dialog has no control for keeps its type: text for a count that
// is no number, null for a link type it does not know; a count is a number
// whatever its leading zeros.
TEST(CliFormats, ValuesOutsideTheDialogKeepTheirTypes) {
  // Here 12x is no number and stays the string "12x", 007 becomes the number 7, and link type 9
  // becomes null. The line has no bare -$, and squish comes out false.
  const Workspace workspace("EchoArea X.ONE p1 -$m12x -$s007 -$d1 -$l9 -$gQ 1\n");
  const auto result = workspace.Run({"show", "X.ONE", "--format", "json"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out,
            "{\"format\": 1, \"records\": [\n"
            "{\"tag\": \"X.ONE\", \"description\": null, \"aka\": null, \"group\": \"Q\", "
            "\"link-type\": null, \"visible\": true, \"control-info\": false, \"squish\": false, "
            "\"store-last\": \"12x\", \"save-new\": 7, \"days\": 1}\n]}\n");
}

// Control bytes of the file never reach the terminal raw; JSON escapes them
// its own way; --raw gives the bytes.
TEST(CliTerminalText, ControlBytesAreShownEscaped) {
  // The tag holds a real escape byte and the description a tab and a bell byte, so both a listing
  // of tags and a field value are covered.
  const Workspace workspace("EchoArea BAD\x1b[2J /msg/bad -$n\"a\tb\x07\" 2:5020/52\n");
  EXPECT_EQ(workspace.Run({"areas"}).out, "BAD\\x1b[2J\n");
  EXPECT_EQ(workspace.Run({"areas", "--raw"}).out, "BAD\x1b[2J\n");
  // The option is accepted before the command word as well as after it.
  EXPECT_EQ(workspace.Run({"--raw", "areas"}).out, "BAD\x1b[2J\n");
  EXPECT_EQ(
      workspace.Run({"areas", "--format", "json"}).out,
      "{\"format\": 1, \"records\": [\n{\"tag\": \"BAD\\u001b[2J\", \"transit\": false}\n]}\n");
  // The tab passes through as it is and only the bell byte is escaped. The 21 characters are 13
  // for "description: ", three for a, tab and b, four for the escape and one for the newline.
  EXPECT_EQ(workspace.Run({"show", "--all"}).out.substr(0, 21), "description: a\tb\\x07\n");
  EXPECT_EQ(workspace.Run({"link-areas", "52", "--format", "tsv"}).out,
            "tag\tstate\nBAD\\x1b[2J\tnormal\n");
}

// RUFIDO is in use through RU.FIDO2, and abc through the LocalArea line, whose leading "./" and
// different extension case must not hide the match. What remains is NEWAREA and zeta, printed
// without extension in the letter case of the disk.
TEST(CliUnusedBases, TheBasesNoAreaUsesSortedAsOnDisk) {
  const Workspace workspace(CliFixtures::AreaFile() +
                            "EchoArea RU.FIDO2 msgbase/RUFIDO\nLocalArea ABC ./msgbase/abc\n");
  // Empty files are enough, as the result depends on the names alone.
  for (const char* name : {"RUFIDO.SQD", "RUFIDO.SQI", "zeta.Sqd", "NEWAREA.SQD", "abc.sqd"}) {
    workspace.Write(std::string("msgbase/") + name, "");
  }
  const auto result = workspace.Run({"unused-bases"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, Lines({"NEWAREA", "zeta"}));
}

TEST(CliUnusedBases, WithoutAMessageBaseFolderIsAnError) {
  // The second argument is the text of vars.ctl, here without an EchoPath line.
  const Workspace workspace(CliFixtures::AreaFile(), "AreaFile squish.cfg\nAddress 2:5020/1234\n");
  const auto result = workspace.Run({"unused-bases"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err,
            "error: EchoPath is not set in vars.ctl: there is no message-base folder\n");
}

// Unlike the list made from the area file, this one is neither sorted nor freed of duplicates, so
// 2:5020/52 appears twice. The keyword may be in either case, the line starting with a semicolon
// is skipped, and .4 becomes a point of the node's own address, 2:5020/1234.4.
TEST(CliKnownLinks, TheLinksFileInItsOwnOrder) {
  const Workspace workspace(CliFixtures::AreaFile(),
                            std::string(CliWorkspace::kVarsCtl) + "LinksFile links.cfg\n");
  workspace.Write("links.cfg", "link 2:5030/115\nLINK 52\n; link 7\nlink .4\nlink 52\n");
  const auto result = workspace.Run({"known-links"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, Lines({"2:5030/115", "2:5020/52", "2:5020/1234.4", "2:5020/52"}));
}

// A bad address in the file does not stop the listing: the links before and after it are printed,
// but the status is 1 so that scripts notice. The 7 after the bad address is still completed to
// 2:5020/7.
TEST(CliReports, AWrongAddressIsReportedAndTheRestListed) {
  const Workspace workspace("EchoArea BAD path 2:5020/52 2:5020/123456 7\n");
  const auto result = workspace.Run({"links", "BAD"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, Lines({"  2:5020/52", "  2:5020/7"}));
  EXPECT_EQ(result.err, "error: Wrong address \"2:5020/123456\" [Unit Basic, func RightAddress]\n");
}

}  // namespace
