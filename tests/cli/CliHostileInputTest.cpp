// Hostile area files and surroundings: each gives a clear error, exit status
// 1, and leaves the area file byte for byte as it was.

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <tuple>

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
  ExpectRefusedEverywhere(bytes, "has a line longer than 1048576 bytes");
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

// The rewrite's temporary file lies beside the area file; a TEMP that names
// no folder gives way to TMPDIR and is never created.
TEST(CliHostile, TempNamingAMissingFolderGivesWayToTmpdir) {
  const Workspace workspace(CliFixtures::AreaFile());
  const std::string missing = workspace.Path("no-such-tmp");
  const auto result = workspace.Run({"add-link", "999", "--to", "ABC"},
                                    {{"TEMP", missing}, {"TMPDIR", workspace.Path("tmp")}});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_NE(workspace.Area(), CliFixtures::AreaFile());
  EXPECT_FALSE(FileSys::DirectoryExists(missing));
}

// The files of the workspace folder that are not its own: temporary files left over.
std::vector<std::string> Leftovers(const Workspace& workspace) {
  std::vector<std::string> names;
  for (const std::string& name : FileSys::ListDirectory(workspace.Dir())) {
    if (name.ends_with(".tmp")) names.push_back(name);
  }
  return names;
}

// Every rewrite fails after some bytes, as on a full disk, or at its flush to
// disk; the counts cover a failure at the start, in the middle and just
// before the end.
TEST(CliHostile, AWriteOrFlushThatFails) {
  const Workspace workspace(CliFixtures::AreaFile());
  const std::vector<std::tuple<const char*, const char*, std::string>> faults = {
      {"VELKORAN_CLI_TEST_FAIL_WRITE_AFTER", "0", "Cannot write"},
      {"VELKORAN_CLI_TEST_FAIL_WRITE_AFTER", "100", "Cannot write"},
      {"VELKORAN_CLI_TEST_FAIL_WRITE_AFTER", "280", "Cannot write"},
      {"VELKORAN_CLI_TEST_FAIL_FLUSH", "1", "Cannot flush"},
  };
  for (const auto& [variable, value, operation] : faults) {
    SCOPED_TRACE(std::string(variable) + "=" + value);
    const auto result =
        workspace.Run({"config", "*", "--description", "новое"}, {{variable, value}});
    EXPECT_EQ(result.status, 1);
    EXPECT_TRUE(
        result.err.starts_with("error: " + operation + " " + workspace.Dir() + "/~ChangeInFile."))
        << result.err;
    EXPECT_TRUE(result.err.ends_with(operation == "Cannot flush"
                                         ? "_VKRN.tmp: Input/output error\n"
                                         : "_VKRN.tmp: No space left on device\n"))
        << result.err;
    EXPECT_EQ(workspace.Area(), CliFixtures::AreaFile());
    EXPECT_TRUE(Leftovers(workspace).empty());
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
  for (const std::string& name : FileSys::ListDirectory(mount)) {
    EXPECT_FALSE(name.ends_with(".tmp")) << name;
  }
}

// Settings that name a pipe or a device: the start ends with its report at
// once instead of hanging on the pipe or reading the device without end.
TEST(CliHostile, SettingsThatNameNoRegularFile) {
  const Workspace workspace(CliFixtures::AreaFile());
  ASSERT_EQ(::mkfifo(workspace.Path("pipe.cfg").c_str(), 0600), 0);
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"AreaFile pipe.cfg\nAddress 2:5020/1234\n", "pipe.cfg"},
      {"AreaFile squish.cfg\nLinksFile /dev/zero\nAddress 2:5020/1234\n", "/dev/zero"},
  };
  for (const auto& [varsCtl, named] : cases) {
    SCOPED_TRACE(named);
    workspace.Write("vars.ctl", varsCtl);
    const auto start = std::chrono::steady_clock::now();
    const auto result = workspace.Run({"areas"});
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "error: File " + named +
                              " is not a regular file!\nCheck file name in Vars.ctl [Unit "
                              "Squish, proc ReadVarsFromCTL]\n");
  }
}

// Names beside the area file that another user could plant first: the
// lock file's name taken by a link or a folder blocks no edit and is not followed.
TEST(CliHostile, ThingsPlantedAtTheLockFileName) {
  const Workspace workspace(CliFixtures::AreaFile());
  const std::string lock = workspace.AreaPath() + "_VKRN.lock";
  const std::string victim = workspace.Path("victim.txt");
  const std::vector<std::pair<std::string, std::function<void()>>> plants = {
      {"link to a file", [&] { ASSERT_EQ(::symlink(victim.c_str(), lock.c_str()), 0); }},
      {"dangling link", [&] { ASSERT_EQ(::symlink("nowhere", lock.c_str()), 0); }},
      {"folder", [&] { std::filesystem::create_directory(lock); }},
      {"pipe", [&] { ASSERT_EQ(::mkfifo(lock.c_str(), 0600), 0); }},
  };
  for (const auto& [what, plant] : plants) {
    SCOPED_TRACE(what);
    workspace.SetArea(CliFixtures::AreaFile());
    workspace.Write("victim.txt", "precious");
    std::filesystem::remove(lock);
    plant();
    const auto result = workspace.Run({"add-link", "999", "--to", "ABC"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_NE(workspace.Area(), CliFixtures::AreaFile());
    EXPECT_EQ(workspace.Read("victim.txt"), "precious");
    EXPECT_FALSE(std::filesystem::exists(workspace.Path("nowhere")));
  }
}

// root's rebuild into a folder where others may plant names: a link at the
// target is refused and the file it points to keeps its content.
TEST(CliHostile, ARebuildTargetThatIsNoPlainFileIsRefused) {
  const Workspace workspace(CliFixtures::AreaFile());
  workspace.Write("victim.txt", "precious");
  ASSERT_EQ(::symlink(workspace.Path("victim.txt").c_str(), workspace.Path("squish.new").c_str()),
            0);
  std::filesystem::create_directory(workspace.Path("folder.new"));
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"squish.new", "is a symbolic link: nothing written through it"},
      {"folder.new", "is not a regular file: nothing written"},
  };
  for (const auto& [target, why] : cases) {
    for (const bool dryRun : {false, true}) {
      SCOPED_TRACE(target + (dryRun ? " --dry-run" : ""));
      std::vector<std::string> args{"rebuild", target};
      if (dryRun) args.push_back("--dry-run");
      const auto result = workspace.Run(args);
      EXPECT_EQ(result.status, 1);
      EXPECT_EQ(result.out, "");
      EXPECT_EQ(result.err,
                "error: \"" + target + "\" " + why + " [Unit Rebuild, func RebuildFT]\n");
    }
  }
  EXPECT_EQ(workspace.Read("victim.txt"), "precious");
  EXPECT_TRUE(std::filesystem::is_symlink(workspace.Path("squish.new")));
  EXPECT_TRUE(std::filesystem::is_empty(workspace.Path("folder.new")));
}

// What the tosser will not read is pointed out, and the work is still done.
TEST(CliHostile, AByteOrderMarkIsWarnedAbout) {
  const std::string bytes = "\xEF\xBB\xBF" + CliFixtures::kAbc + "\n" + CliFixtures::kRuFido + "\n";
  const Workspace workspace(bytes);
  const auto result = workspace.Run({"areas"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, "RU.FIDO\n");
  EXPECT_EQ(result.err,
            "warning: The area file squish.cfg begins with a UTF-8 byte-order mark: the tosser "
            "will not read its first line\n");
}

}  // namespace
