// Root's cron and the sysop's own user edit the area file at the same
// moment, as real processes of two users: whoever makes the lock file, both
// take the one writer lock, so no edit reported done goes missing; a lock
// file the sysop's user cannot open stops its edit instead of letting it in
// unlocked.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "AreaFileGenerator.h"
#include "CliWorkspace.h"
#include "core/SelfVar.h"
#include "model/AreaFileImage.h"
#include "model/AreaQueries.h"

namespace {

using CliWorkspace::Workspace;

constexpr gid_t kFido = 4242;  // the area file's group; the sysop's user is in it
constexpr uid_t kSysop = 65534;

// The sysop's user: its own primary group, the area file's group as a supplementary one.
const CliRunner::Launcher kAsSysop = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534",
                                      "--groups=4242", "--"};

class CliTwoUsers : public testing::Test {
 protected:
  CliTwoUsers()
      : m_workspace(Generated(), AreaFileGenerator::VarsCtl("squish.cfg")),
        m_lock(std::filesystem::canonical(m_workspace.AreaPath()).string() + "_VKRN.lock") {}

  // A small hub file: twenty areas with two links each.
  static std::string Generated() {
    AreaFileGenerator::Options options;
    options.areas = 20;
    options.linksPerArea = 2;
    return AreaFileGenerator::Generate(options);
  }

  // Gives the area file to the sysop's user and the file's group, 664, in a
  // folder of that group. Returns why the two users cannot be played here,
  // or "" when they can.
  std::string Prepare() const {
    if (!TestSupport::RunningAsRoot()) return "needs root to run the tool as a second user";
    if (::access(kAsSysop.front().c_str(), X_OK) != 0) return "needs setpriv (util-linux)";
    for (const std::string& dir : {m_workspace.Dir(), m_workspace.Path("tmp")}) {
      EXPECT_EQ(::chown(dir.c_str(), 0, kFido), 0);
      EXPECT_EQ(::chmod(dir.c_str(), 0775), 0);
    }
    EXPECT_EQ(::chown(m_workspace.AreaPath().c_str(), kSysop, kFido), 0);
    EXPECT_EQ(::chmod(m_workspace.AreaPath().c_str(), 0664), 0);
    const auto probe = m_workspace.Run({"areas"}, {}, std::nullopt, kAsSysop);
    if (probe.status != 0) return "the tool does not run as user 65534 here: " + probe.err;
    return "";
  }

  // The lock file as an older version could leave it: only root may open it.
  void RootOnlyLockFile() const {
    TestSupport::WriteBytes(m_lock, "");
    EXPECT_EQ(::chown(m_lock.c_str(), 0, kFido), 0);
    EXPECT_EQ(::chmod(m_lock.c_str(), 0600), 0);
  }

  // What the sysop's user is told about that lock file.
  std::string Refusal() const {
    return "Cannot open the lock file " + m_lock +
           ": Permission denied (user 0, group 4242, mode 0600); every user who writes " +
           std::filesystem::canonical(m_workspace.AreaPath()).string() +
           " must be able to write it; nothing written\n";
  }

  Workspace m_workspace;
  std::string m_lock;
};

// Each round the two race to make the lock file, or, every other round, find
// one that only root may open, as an older version could leave it: the
// sysop's edit then waits for root's, or is refused with the reason, and
// never goes in unlocked beside it.
TEST_F(CliTwoUsers, HundredRoundsOfTwoUsersLoseNoEdit) {
  const std::string why = Prepare();
  if (!why.empty()) GTEST_SKIP() << why;
  const std::vector<std::string> tags =
      Squish::GetAreaList(Squish::AreaFileImage::FromBytes("squish.cfg", m_workspace.Area()));

#if defined(__SANITIZE_ADDRESS__)
  constexpr int kRounds = 20;  // each run is many times slower under the sanitizers
#else
  constexpr int kRounds = 100;
#endif
  struct Edit {
    std::string link;
    bool done = false;
  };
  std::vector<Edit> edits;
  for (int round = 0; round < kRounds; ++round) {
    ::unlink(m_lock.c_str());
    const bool leftOver = round % 2 == 1;
    if (leftOver) RootOnlyLockFile();
    Edit byRoot{"2:6001/" + std::to_string(round)};
    Edit bySysop{"2:6002/" + std::to_string(round)};
    auto rootRun = m_workspace.Start({"add-link", byRoot.link, "--all"});
    auto sysopRun =
        m_workspace.Start({"add-link", bySysop.link, "--all"}, {}, std::nullopt, kAsSysop);
    const auto rootResult = rootRun.Wait();
    const auto sysopResult = sysopRun.Wait();
    byRoot.done = rootResult.status == 0;
    bySysop.done = sysopResult.status == 0;
    EXPECT_TRUE(byRoot.done) << rootResult.err;
    if (!leftOver || bySysop.done) {
      EXPECT_TRUE(bySysop.done) << sysopResult.err;
    } else {
      EXPECT_EQ(sysopResult.err, "error: " + Refusal()) << round;
    }
    edits.push_back(byRoot);
    edits.push_back(bySysop);
  }

  SelfVar::SysAddress = std::string(AreaFileGenerator::kSysAddress);
  const auto image = Squish::AreaFileImage::FromBytes("squish.cfg", m_workspace.Area());
  std::vector<std::vector<std::string>> links;
  for (const std::string& tag : tags) links.push_back(Squish::GetLinkedLinks(image, tag, false));
  int lost = 0;
  int landedThoughRefused = 0;
  for (const Edit& edit : edits) {
    const auto landed = std::count_if(links.begin(), links.end(), [&](const auto& area) {
      return std::find(area.begin(), area.end(), edit.link) != area.end();
    });
    if (edit.done && landed != static_cast<long>(tags.size())) ++lost;
    if (!edit.done && landed != 0) ++landedThoughRefused;
  }
  EXPECT_EQ(lost, 0);
  EXPECT_EQ(landedThoughRefused, 0);
  EXPECT_EQ(TestSupport::DescribeOwnerAndMode(m_workspace.AreaPath()),
            "user 65534, group 4242, mode 0664");
}

// A lock file only root may open, as an older version could leave it: the
// sysop's edit is refused with what to mend and changes nothing; root's next
// edit brings the lock file in line, and the sysop's edit goes through.
TEST_F(CliTwoUsers, ALockFileTheSysopCannotOpenStopsItsEditUntilRootMendsIt) {
  const std::string why = Prepare();
  if (!why.empty()) GTEST_SKIP() << why;
  RootOnlyLockFile();
  const std::string before = m_workspace.Area();

  const auto refused =
      m_workspace.Run({"add-link", "2:6002/1", "--all"}, {}, std::nullopt, kAsSysop);
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err, "error: " + Refusal());
  EXPECT_EQ(m_workspace.Area(), before);

  const auto byRoot = m_workspace.Run({"add-link", "2:6001/1", "--all"});
  EXPECT_EQ(byRoot.status, 0) << byRoot.err;
  EXPECT_EQ(TestSupport::DescribeOwnerAndMode(m_lock), "user 65534, group 4242, mode 0664");
  const auto bySysop =
      m_workspace.Run({"add-link", "2:6002/1", "--all"}, {}, std::nullopt, kAsSysop);
  EXPECT_EQ(bySysop.status, 0) << bySysop.err;
  EXPECT_NE(m_workspace.Area().find("6002/1"), std::string::npos);
}

}  // namespace
