// Message bases known by their files, through the binary: which bases are
// unused, which may become areas, and which files a removal deletes.

#include <gtest/gtest.h>

#include <filesystem>

#include "CliWorkspace.h"
#include "core/FileSys.h"

namespace {

using CliWorkspace::Lines;
using CliWorkspace::Workspace;
using Strings = std::vector<std::string>;

const Strings kBaseFiles = {"RUFIDO.SQD", "RUFIDO.SQI", "RUFIDO.SQL"};

// The names in the workspace's message-base folder, sorted.
Strings BaseFolder(const Workspace& workspace) {
  Strings names;
  for (const auto& entry : std::filesystem::directory_iterator(workspace.Path("msgbase"))) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// A workspace whose folder holds the base msgbase/RUFIDO and a link
// "linked" to the folder; Other (where "@" stands for the workspace's path)
// is the one line of the area file.
struct Spelling {
  const char* name;
  std::string other;
  bool usesRufido;  // the line uses the base msgbase/RUFIDO
};

class BaseSpellings : public ::testing::TestWithParam<Spelling> {
 protected:
  void SetUp() override {
    for (const std::string& name : kBaseFiles) m_ws.Write("msgbase/" + name, "messages");
    std::filesystem::create_directory_symlink(m_ws.Path("msgbase"), m_ws.Path("linked"));
    m_other = GetParam().other;
    for (std::size_t at = 0; (at = m_other.find('@', at)) != std::string::npos;) {
      m_other.replace(at, 1, m_ws.Dir());
    }
  }

  Workspace m_ws;
  std::string m_other;
};

TEST_P(BaseSpellings, UnusedBasesListsTheBaseOnlyWhenNoLineLeadsToItsFiles) {
  m_ws.SetArea(m_other + "\n");
  const auto result = m_ws.Run({"unused-bases"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out, GetParam().usesRufido ? "" : "RUFIDO\n");
}

TEST_P(BaseSpellings, AddBaseTakesOnlyAnUnusedBase) {
  const std::string before = m_other + "\n";
  m_ws.SetArea(before);
  const auto result = m_ws.Run({"add-base", "RUFIDO", "--tag", "RU.FIDO"});
  if (GetParam().usesRufido) {
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "error: no unused message base RUFIDO in msgbase\n");
    EXPECT_EQ(m_ws.Area(), before);
  } else {
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(m_ws.Area(), before + "EchoArea RU.FIDO msgbase/RUFIDO -$ -p2:5020/1234\n");
  }
  EXPECT_EQ(BaseFolder(m_ws), kBaseFiles);
}

TEST_P(BaseSpellings, RemovalKeepsTheFilesWhileARemainingLineLeadsToThem) {
  m_ws.SetArea("EchoArea RU.FIDO msgbase/RUFIDO -$\n" + m_other + "\n");
  const auto result = m_ws.Run({"remove-area", "RU.FIDO", "--delete-files", "--yes"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(m_ws.Area(), m_other + "\n");
  if (GetParam().usesRufido) {
    EXPECT_EQ(result.out, "removed RU.FIDO\n");
    EXPECT_EQ(BaseFolder(m_ws), kBaseFiles);
  } else {
    EXPECT_EQ(result.out, Lines({"removed RU.FIDO", "deleted msgbase/RUFIDO.SQD",
                                 "deleted msgbase/RUFIDO.SQI", "deleted msgbase/RUFIDO.SQL"}));
    EXPECT_EQ(BaseFolder(m_ws), Strings{});
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BaseSpellings,
    ::testing::Values(
        Spelling{"Absolute", "EchoArea ABS.COPY @/msgbase/RUFIDO -$", true},
        Spelling{"DotSlash", "EchoArea DOT ./msgbase/RUFIDO", true},
        Spelling{"DotDot", "EchoArea UP msgbase/../msgbase/RUFIDO", true},
        Spelling{"LinkToTheFolder", "EchoArea LINKED linked/RUFIDO", true},
        Spelling{"AbsoluteThroughTheLink", "EchoArea LINKED @/linked/./RUFIDO", true},
        Spelling{"CutAtTheComment", "EchoArea CUT msgbase/RUFIDO;old", true},
        // Without files the places are compared: this path is the base's place.
        Spelling{"MissingFolderOnTheWay", "EchoArea MISSING nowhere/../msgbase/RUFIDO", true},
        Spelling{"NetArea", "NetArea NETMAIL msgbase/RUFIDO -$", true},
        Spelling{"LocalArea", "LocalArea LOCAL @/msgbase/RUFIDO", true},
        Spelling{"BadArea", "BadArea \"bad mail\" ./msgbase/RUFIDO", true},
        Spelling{"DupeArea", "DupeArea DUPES linked/RUFIDO", true},
        // Linux tells letter case apart in names.
        Spelling{"OtherLetterCase", "EchoArea LOWER msgbase/rufido", false},
        Spelling{"SameNameElsewhere", "EchoArea ELSEWHERE /elsewhere/msgbase/RUFIDO", false},
        Spelling{"Commented", "; EchoArea OLD msgbase/RUFIDO", false},
        Spelling{"AfterTheComment", "EchoArea NOTE msgbase/OTHER ;msgbase/RUFIDO", false}),
    [](const ::testing::TestParamInfo<Spelling>& spelling) {
      return std::string(spelling.param.name);
    });

// The netmail base is no echo area's to take, and its files stay when an echo
// area that also names it is removed.
TEST(CliBaseFiles, TheNetmailBaseIsInUse) {
  const std::string area =
      "NetArea NETMAIL msgbase/NETMAIL -$\nEchoArea NET.ECHO msgbase/NETMAIL -$\n";
  const Workspace workspace(area);
  for (const char* name : {"NETMAIL.SQD", "NETMAIL.SQI", "NETMAIL.SQL"})
    workspace.Write(std::string("msgbase/") + name, "mail");
  EXPECT_EQ(workspace.Run({"unused-bases"}).out, "");
  const auto add = workspace.Run({"add-base", "NETMAIL", "--tag", "NET.ECHO2"});
  EXPECT_EQ(add.status, 1);
  EXPECT_EQ(add.err, "error: no unused message base NETMAIL in msgbase\n");
  const auto removal = workspace.Run({"remove-area", "NET.ECHO", "--delete-files", "--yes"});
  EXPECT_EQ(removal.status, 0) << removal.err;
  EXPECT_EQ(removal.out, "removed NET.ECHO\n");
  EXPECT_EQ(workspace.Area(), "NetArea NETMAIL msgbase/NETMAIL -$\n");
  EXPECT_EQ(BaseFolder(workspace), (Strings{"NETMAIL.SQD", "NETMAIL.SQI", "NETMAIL.SQL"}));
}

// A base name that an area line cannot hold is left out with a warning and
// refused as a new area, naming the character; the other bases stay offered.
TEST(CliBaseFiles, ABaseNameAnAreaLineCannotHoldIsRefused) {
  const struct {
    std::string name;
    std::string what;
  } cases[] = {
      {"MY BASE", "a blank"},
      {"MY;BASE", "\";\""},
      {"MY\"BASE", "'\"'"},
      {"MY\tBASE", "a tab"},
      {"MY\x1b"
       "BASE",
       "the control character 0x1B"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Workspace workspace("; areas\n");
    workspace.Write("msgbase/" + c.name + ".SQD", "");
    workspace.Write("msgbase/MY.SQD", "");
    const std::string reason = "its name holds " + c.what + ", which an area line cannot hold";
    // As the terminal is shown the name: control bytes but the tab escaped.
    const std::string shown = c.name[2] == '\x1b' ? "MY\\x1bBASE" : c.name;

    const auto listed = workspace.Run({"unused-bases"});
    EXPECT_EQ(listed.status, 0);
    EXPECT_EQ(listed.out, "MY\n");
    EXPECT_EQ(listed.err,
              "warning: Message base \"" + shown + "\" is not offered: " + reason + "\n");

    const auto added = workspace.Run({"add-base", c.name, "--tag", "SPACED.AREA"});
    EXPECT_EQ(added.status, 1);
    EXPECT_EQ(added.out, "");
    EXPECT_EQ(added.err, "error: message base \"" + shown + "\" cannot be added: " + reason + "\n");
    EXPECT_EQ(workspace.Area(), "; areas\n");
  }
}

// The base's files are its regular files: a folder or a link carrying such a
// name is never listed as a base nor deleted, and what a link points at stays.
TEST(CliBaseFiles, FoldersAndLinksWithABaseFilesNameStay) {
  const Workspace workspace("EchoArea GONE msgbase/GONE -$\n");
  workspace.Write("msgbase/GONE.SQD", "messages");
  workspace.Write("elsewhere/TARGET", "keep");
  std::filesystem::create_directory(workspace.Path("msgbase/GONE.SQI"));
  std::filesystem::create_symlink(workspace.Path("elsewhere/TARGET"),
                                  workspace.Path("msgbase/GONE.SQL"));
  std::filesystem::create_directory(workspace.Path("msgbase/FOLDER.SQD"));
  std::filesystem::create_symlink(workspace.Path("elsewhere/TARGET"),
                                  workspace.Path("msgbase/LINK.SQD"));

  const auto listed = workspace.Run({"unused-bases"});
  EXPECT_EQ(listed.status, 0) << listed.err;
  EXPECT_EQ(listed.out, "");
  EXPECT_EQ(workspace.Run({"add-base", "FOLDER", "--tag", "F"}).status, 1);
  EXPECT_EQ(workspace.Run({"add-base", "LINK", "--tag", "L"}).status, 1);

  const auto removal = workspace.Run({"remove-area", "GONE", "--delete-files", "--yes"});
  EXPECT_EQ(removal.status, 0) << removal.err;
  EXPECT_EQ(removal.out, "removed GONE\ndeleted msgbase/GONE.SQD\n");
  EXPECT_EQ(workspace.Area(), "");
  EXPECT_EQ(BaseFolder(workspace), (Strings{"FOLDER.SQD", "GONE.SQI", "GONE.SQL", "LINK.SQD"}));
  EXPECT_EQ(workspace.Read("elsewhere/TARGET"), "keep");
}

// Names that differ in letter case only are two bases; a name typed in other
// letters takes the base only when it names one.
TEST(CliBaseFiles, LetterCaseTellsBasesApart) {
  const Workspace workspace("; areas\n");
  for (const char* name : {"DUP.SQD", "dup.sqd", "Solo.SQD"})
    workspace.Write(std::string("msgbase/") + name, "");
  EXPECT_EQ(workspace.Run({"unused-bases"}).out, Lines({"DUP", "dup", "Solo"}));
  const auto ambiguous = workspace.Run({"add-base", "Dup", "--tag", "X"});
  EXPECT_EQ(ambiguous.status, 1);
  EXPECT_EQ(ambiguous.err, "error: message base Dup is ambiguous: give one of DUP, dup\n");
  EXPECT_EQ(workspace.Run({"add-base", "dup", "--tag", "X"}).status, 0);
  EXPECT_EQ(workspace.Run({"add-base", "SOLO", "--tag", "Y"}).status, 0);
  EXPECT_EQ(workspace.Area(),
            "; areas\nEchoArea X msgbase/dup -$ -p2:5020/1234\n"
            "EchoArea Y msgbase/Solo -$ -p2:5020/1234\n");
  EXPECT_EQ(workspace.Run({"unused-bases"}).out, "DUP\n");
}

}  // namespace
