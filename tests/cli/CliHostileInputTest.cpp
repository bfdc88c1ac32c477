// Hostile area files and surroundings: each gives a clear error, exit status
// 1, and leaves the area file byte for byte as it was.

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "CliFixtures.h"
#include "CliWorkspace.h"
#include "core/FileSys.h"

namespace {

using CliWorkspace::Workspace;

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Every command, read-only or edit, must refuse the file.
const std::vector<std::vector<std::string>> kCommands = {
    {"areas"},
    {"links", "RU.FIDO"},
    {"add-link", "999", "--to", "*"},
    {"set-state", "ro", "52", "--in", "RU.FIDO"},
    {"config", "RU.FIDO", "--group", "B"},
    {"remove-area", "RU.FIDO"},
};

void ExpectRefusedEverywhere(const std::string& bytes, const std::string& why) {
  const Workspace workspace(bytes);
  for (const auto& command : kCommands) {
    const auto result = workspace.Run(command);
    EXPECT_EQ(result.status, 1) << command.front();
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "error: the area file squish.cfg " + why + "\n");
    ASSERT_EQ(workspace.Area(), bytes) << command.front();
  }
}

TEST(CliHostile, BinaryJunk) {
  std::string junk;
  std::uint32_t state = 12345;
  for (int i = 0; i < 70000; ++i) {
    state = state * 1103515245u + 12345u;
    junk += static_cast<char>(state >> 24);
  }
  ExpectRefusedEverywhere(junk, "holds NUL bytes: it is not a text file");
}

TEST(CliHostile, NulBytesInAnOtherwiseGoodFile) {
  std::string bytes = CliFixtures::AreaFile();
  bytes.insert(bytes.find("RU.FIDO") + 2, 1, '\0');
  ExpectRefusedEverywhere(bytes, "holds NUL bytes: it is not a text file");
}

TEST(CliHostile, CrOnlyLineEnds) {
  std::string bytes = CliFixtures::AreaFile();
  for (char& c : bytes) {
    if (c == '\n') c = '\r';
  }
  ExpectRefusedEverywhere(
      bytes, "ends its lines with CR alone: convert it to CR LF or LF line ends first");
}

TEST(CliHostile, ATenMegabyteLine) {
  const std::string bytes = "EchoArea RU.FIDO /msg/rufido -$ " + std::string(10 << 20, '7') + "\n";
  ExpectRefusedEverywhere(bytes, "has a line of " + std::to_string(bytes.size() - 1) +
                                     " bytes (at most 1048576 are taken)");
}

TEST(CliHostile, TheAreaFileIsADirectory) {
  const Workspace workspace;
  std::filesystem::remove(workspace.AreaPath());
  std::filesystem::create_directory(workspace.AreaPath());
  const auto result = workspace.Run({"add-link", "999", "--to", "RU.FIDO"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err,
            "error: File squish.cfg does not exists!\nCheck file name in Vars.ctl "
            "[Unit Squish, proc ReadVarsFromCTL]\n");
  EXPECT_TRUE(std::filesystem::is_directory(workspace.AreaPath()));
  EXPECT_TRUE(std::filesystem::is_empty(workspace.AreaPath()));
}

TEST(CliHostile, NoReadPermission) {
  if (TestSupport::PermissionsIgnored()) GTEST_SKIP() << "root reads every file";
  const Workspace workspace(CliFixtures::AreaFile());
  ::chmod(workspace.AreaPath().c_str(), 0200);
  const auto result = workspace.Run({"add-link", "999", "--to", "RU.FIDO"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "error: Cannot open squish.cfg: Permission denied\n");
  ::chmod(workspace.AreaPath().c_str(), 0600);
  EXPECT_EQ(workspace.Area(), CliFixtures::AreaFile());
}

TEST(CliHostile, AReadOnlyDirectory) {
  if (TestSupport::PermissionsIgnored()) GTEST_SKIP() << "root writes into every folder";
  const Workspace workspace(CliFixtures::AreaFile());
  ::chmod(workspace.Dir().c_str(), 0555);
  const auto result = workspace.Run({"add-link", "999", "--to", "RU.FIDO"});
  ::chmod(workspace.Dir().c_str(), 0755);
  EXPECT_EQ(result.status, 1);
  EXPECT_TRUE(Contains(result.err, "Permission denied")) << result.err;
  EXPECT_EQ(workspace.Area(), CliFixtures::AreaFile());
}

TEST(CliHostile, AReadOnlyAreaFile) {
  const Workspace workspace(CliFixtures::AreaFile());
  ::chmod(workspace.AreaPath().c_str(), 0444);
  const auto result = workspace.Run({"add-link", "999", "--to", "RU.FIDO"});
  EXPECT_EQ(result.status, 1);
  EXPECT_TRUE(Contains(result.err, "error: Cannot write squish.cfg: ")) << result.err;
  EXPECT_EQ(workspace.Area(), CliFixtures::AreaFile());
}

TEST(CliHostile, TempNamingAMissingFolderGivesWayToTmpdir) {
  const Workspace workspace(CliFixtures::AreaFile());
  const std::string missing = workspace.Path("no-such-tmp");
  const auto result = workspace.Run({"add-link", "999", "--to", "RU.FIDO"},
                                    {{"TEMP", missing}, {"TMPDIR", workspace.Path("tmp")}});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_NE(workspace.Area(), CliFixtures::AreaFile());
  EXPECT_FALSE(FileSys::DirectoryExists(missing));
}

// Every rewrite fails after some bytes, as on a full disk; the count covers
// a failure at the start, in the middle and just before the end.
TEST(CliHostile, AWriteThatFailsAsOnAFullDisk) {
  const Workspace workspace(CliFixtures::AreaFile());
  for (const char* after : {"0", "100", "280"}) {
    const auto result = workspace.Run({"config", "*", "--description", "новое"},
                                      {{"VELKORAN_CLI_TEST_FAIL_WRITE_AFTER", after}});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "error: Cannot write " + workspace.Path("tmp") +
                              "/~ChangeInFile_VKRN.tmp: No space left on device\n");
    EXPECT_EQ(workspace.Area(), CliFixtures::AreaFile());
    EXPECT_TRUE(std::filesystem::is_empty(workspace.Path("tmp")));
  }
}

// A real full file system where one can be mounted (root on Linux).
TEST(CliHostile, AFullFileSystem) {
  const Workspace workspace(CliFixtures::AreaFile());
  const std::string mount = workspace.Path("small");
  std::filesystem::create_directory(mount);
  if (::mount("tmpfs", mount.c_str(), "tmpfs", 0, "size=64k") != 0) {
    GTEST_SKIP() << "no tmpfs can be mounted here";
  }
  struct Unmount {
    std::string path;
    ~Unmount() { ::umount(path.c_str()); }
  } unmount{mount};
  // The area file nearly fills the file system, so no second copy fits.
  std::string big = CliFixtures::AreaFile();
  while (big.size() < 40000) big += "; filler comment line of the area file\n";
  TestSupport::WriteBytes(mount + "/squish.cfg", big);
  std::filesystem::create_directory(mount + "/tmp");
  workspace.Write("vars.ctl", "AreaFile small/squish.cfg\nAddress 2:5020/1234\n");

  const auto result =
      workspace.Run({"add-link", "999", "--to", "RU.FIDO"}, {{"TEMP", mount + "/tmp"}});
  EXPECT_EQ(result.status, 1);
  EXPECT_TRUE(Contains(result.err, "No space left on device")) << result.err;
  EXPECT_EQ(TestSupport::ReadBytes(mount + "/squish.cfg"), big);
  EXPECT_TRUE(std::filesystem::is_empty(mount + "/tmp"));
}

}  // namespace
