/*
 * Checks when two paths mean the same message base, which files belong to a base, and which
 * characters a base path may not hold. Folders::Find turns a path into a Base with its files,
 * their ids and its place; BaseSet then answers whether an equal base was added. The fixture
 * builds real files and links, since the answer depends on the file system as well as on the text
 * of the path.
 */
#include <unistd.h>

#include <filesystem>

#include "MaintenanceFixture.h"
#include "maintenance/MessageBases.h"

namespace {

using MaintenanceTest::AreaFileTest;
using Strings = std::vector<std::string>;

// A scratch folder, worked in, with the base msg/RUFIDO, another base
// msg/OTHER, a link "linked" to the folder msg, and a file hard-linked
// under another base's name.
class MessageBasesTest : public AreaFileTest {
 protected:
  void SetUp() override {
    for (const char* name : {"RUFIDO.SQD", "RUFIDO.sqi", "RUFIDO.Sql", "OTHER.SQD"}) {
      m_scratch.Write(std::string("msg/") + name, "base");
    }
    std::filesystem::create_directory_symlink(m_scratch.Path("msg"), m_scratch.Path("linked"));
    m_scratch.Write("copies/keep.txt", "");
    // Only one file is shared: ALIAS has a single file and RUFIDO three, yet the two must count as
    // the same base.
    std::filesystem::create_hard_link(m_scratch.Path("msg/RUFIDO.SQD"),
                                      m_scratch.Path("copies/ALIAS.SQD"));
  }

  // Base class members are built first, so m_scratch exists when its folder is read here, and this
  // member is destroyed before it.
  TestSupport::WorkingDirectory m_here{m_scratch.Dir()};
};

struct SameBaseCase {
  const char* name;
  std::string a;  // relative paths start in the scratch folder ("@" stands for it)
  std::string b;
  bool same;
};

class SameBase : public MessageBasesTest, public ::testing::WithParamInterface<SameBaseCase> {
 protected:
  // Needs a path that isn't empty, since front() is read unchecked. The "@" is resolved here
  // because the scratch folder isn't known when the case table is built.
  std::string Spelled(std::string path) const {
    if (path.front() == '@') path.replace(0, 1, m_scratch.Dir());
    return path;
  }
};

TEST_P(SameBase, IsDecidedByTheFilesOrElseTheNormalisedPlace) {
  const SameBaseCase& c = GetParam();
  MessageBases::Folders folders;
  MessageBases::BaseSet set;
  set.Add(folders.Find(Spelled(c.a)));
  EXPECT_EQ(set.Has(folders.Find(Spelled(c.b))), c.same);
  // Either way round.
  MessageBases::BaseSet other;
  other.Add(folders.Find(Spelled(c.b)));
  EXPECT_EQ(other.Has(folders.Find(Spelled(c.a))), c.same);
}

// In MissingFilesThroughMissingFolder the folder "gone" does not exist, so only working on the
// text can remove "gone/..". In MissingAndExisting one side has files and the other none, and the
// equal last name is not enough.
INSTANTIATE_TEST_SUITE_P(
    Cases, SameBase,
    ::testing::Values(SameBaseCase{"AbsoluteAndRelative", "@/msg/RUFIDO", "msg/RUFIDO", true},
                      SameBaseCase{"DotSlash", "./msg/RUFIDO", "msg/RUFIDO", true},
                      SameBaseCase{"DotDot", "msg/../msg/RUFIDO", "msg/RUFIDO", true},
                      SameBaseCase{"LinkToTheFolder", "linked/RUFIDO", "@/msg/RUFIDO", true},
                      SameBaseCase{"HardLinkedFile", "copies/ALIAS", "msg/RUFIDO", true},
                      // Linux tells letter case apart in names.
                      SameBaseCase{"OtherLetterCase", "msg/rufido", "msg/RUFIDO", false},
                      SameBaseCase{"AnotherBase", "msg/OTHER", "msg/RUFIDO", false},
                      // Without files, the places are compared, in the text.
                      SameBaseCase{"MissingFilesSamePlace", "msg/NONE", "@/msg/./NONE", true},
                      SameBaseCase{"MissingFilesThroughMissingFolder", "gone/../msg/NONE",
                                   "msg/NONE", true},
                      SameBaseCase{"MissingFilesOtherPlace", "msg/NONE", "copies/NONE", false},
                      SameBaseCase{"MissingAndExisting", "elsewhere/RUFIDO", "msg/RUFIDO", false}),
    MaintenanceTest::CaseName());

TEST_F(MessageBasesTest, TheFilesAreTheRegularOnesWithAnyCaseOfTheExtension) {
  std::filesystem::create_directory(m_scratch.Path("msg/RUFIDO.SQZ"));
  // The link leads to a regular file, so following it would wrongly let it in; the link itself has
  // to be looked at.
  std::filesystem::create_symlink(m_scratch.Path("copies/keep.txt"),
                                  m_scratch.Path("msg/RUFIDO.SQY"));
  m_scratch.Write("msg/rufido.sqx", "another base on this file system");
  m_scratch.Write("msg/.RUFIDO.SQD", "hidden");
  m_scratch.Write("msg/RUFIDO.SQ", "no extension character");
  MessageBases::Folders folders;
  const MessageBases::Base base = folders.Find("msg/RUFIDO");
  // Byte order puts capitals first: "SQD" before "Sql", as Q sorts before q, and both before
  // "sqi".
  EXPECT_EQ(base.files, (Strings{"msg/RUFIDO.SQD", "msg/RUFIDO.Sql", "msg/RUFIDO.sqi"}));
  EXPECT_EQ(base.ids.size(), 3u);
  // The place is absolute and has no extension, although the path asked for was relative.
  EXPECT_EQ(base.place, m_scratch.Dir() + "/msg/RUFIDO");
  EXPECT_FALSE(folders.ListingFailure("msg/RUFIDO"));
}

// The first unfit character is the one named: "a;b c" holds a blank too, but gives ";".
TEST(MessageBaseNames, AnAreaLineHoldsNoBlankControlSemicolonOrQuote) {
  const struct {
    std::string path;
    std::optional<char> unfit;
    std::string name;
  } cases[] = {
      {"msgbase/RU.FIDO-2_x", std::nullopt, ""},
      {"msgbase/\x94\xA8\xA4\xAE", std::nullopt, ""},  // bytes of another code page are fine
      {"msgbase/MY BASE", ' ', "a blank"},
      {"my\tbase", '\t', "a tab"},
      {"a;b c", ';', "\";\""},
      {"a\"b", '"', "'\"'"},
      {std::string("a\x01", 2), '\x01', "the control character 0x01"},
      {"a\x7F", '\x7F', "the control character 0x7F"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MessageBases::UnfitCharacter(c.path), c.unfit) << c.path;
    // A path that fits yields no character, and reading an empty optional is undefined; the name
    // in those rows is unused.
    if (c.unfit) {
      EXPECT_EQ(MessageBases::CharacterName(*c.unfit), c.name);
    }
  }
}

}  // namespace
