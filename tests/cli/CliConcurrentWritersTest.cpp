// Two writers at once, as real processes: one is paused inside its rewrite
// (between writing its temporary file and renaming it) while the other runs
// or another program changes the area file. The area file must end with
// every edit that was reported done, none that was reported failed, and
// never empty.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "AreaFileGenerator.h"
#include "CliFixtures.h"
#include "CliWorkspace.h"
#include "PausePoint.h"
#include "core/SelfVar.h"
#include "model/AreaFileImage.h"
#include "model/AreaQueries.h"

namespace {

using CliWorkspace::Workspace;
using Args = std::vector<std::string>;

using CliFixtures::PausePoint;

// What the edits make of the area file when run one after the other.
std::string OneAfterTheOther(const std::string& bytes, const std::vector<Args>& edits) {
  const Workspace reference(bytes);
  for (const Args& edit : edits) {
    const auto result = reference.Run(edit);
    EXPECT_EQ(result.status, 0) << result.err;
  }
  return reference.Area();
}

void Append(const std::string& path, const std::string& bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  ::close(fd);
}

const Args kEditA = {"add-link", "999", "--to", "RU.FIDO"};
const Args kEditB = {"set-state", "ro", "2:463/68", "--in", "SU.FLAME"};

// The second writer waits for the first and then makes its edit on the
// first one's result: both edits land.
TEST(CliConcurrentWriters, TheSecondWriterWaitsForTheFirst) {
  const Workspace workspace(CliFixtures::AreaFile());
  const PausePoint pause(workspace);
  auto first = workspace.Start(kEditA, pause.Environment());
  ASSERT_TRUE(pause.WaitPaused());
  auto second = workspace.Start(kEditB);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(workspace.Area(), CliFixtures::AreaFile());  // the second has not written
  pause.Release();
  const auto a = first.Wait();
  const auto b = second.Wait();
  EXPECT_EQ(a.status, 0) << a.err;
  EXPECT_EQ(b.status, 0) << b.err;
  EXPECT_EQ(workspace.Area(), OneAfterTheOther(CliFixtures::AreaFile(), {kEditA, kEditB}));
}

// A second writer that cannot get its turn in time says so and changes nothing.
TEST(CliConcurrentWriters, ABusyAreaFileIsReportedAndLeftToTheFirstWriter) {
  const Workspace workspace(CliFixtures::AreaFile());
  const PausePoint pause(workspace);
  auto first = workspace.Start(kEditA, pause.Environment());
  ASSERT_TRUE(pause.WaitPaused());
  const auto b = workspace.Run(kEditB, {{"VELKORAN_CLI_TEST_LOCK_WAIT_MS", "200"}});
  EXPECT_EQ(b.status, 1);
  EXPECT_EQ(b.err,
            "error: The area file squish.cfg is busy: another program is writing it; nothing "
            "written\n");
  EXPECT_EQ(workspace.Area(), CliFixtures::AreaFile());
  pause.Release();
  const auto a = first.Wait();
  EXPECT_EQ(a.status, 0) << a.err;
  EXPECT_EQ(workspace.Area(), OneAfterTheOther(CliFixtures::AreaFile(), {kEditA}));
}

// A line appended by another program between the tool's reading and its
// rename is kept: the tool reads the file again and makes its edit anew.
TEST(CliConcurrentWriters, AnAppendByAnotherProgramIsKept) {
  const Workspace workspace(CliFixtures::AreaFile());
  const std::string appended = "EchoArea NEW.AREA /msg/newarea -$ 2:5020/52\n";
  const PausePoint pause(workspace);
  auto run = workspace.Start(kEditA, pause.Environment());
  ASSERT_TRUE(pause.WaitPaused());
  Append(workspace.AreaPath(), appended);
  pause.Release();
  ASSERT_TRUE(pause.WaitPaused());  // the edit made anew on the longer file
  pause.Release();
  const auto result = run.Wait();
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(workspace.Area(), OneAfterTheOther(CliFixtures::AreaFile() + appended, {kEditA}));
}

// Changed again while the edit was made anew: nothing is written and the
// other program's content stands.
TEST(CliConcurrentWriters, AFileThatKeepsChangingIsLeftAlone) {
  const Workspace workspace(CliFixtures::AreaFile());
  const std::string first = "; appended first\n";
  const std::string second = "; appended second\n";
  const PausePoint pause(workspace);
  auto run = workspace.Start(kEditA, pause.Environment());
  ASSERT_TRUE(pause.WaitPaused());
  Append(workspace.AreaPath(), first);
  pause.Release();
  ASSERT_TRUE(pause.WaitPaused());
  Append(workspace.AreaPath(), second);
  pause.Release();
  const auto result = run.Wait();
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "error: The area file was changed by another program; nothing written\n");
  EXPECT_EQ(workspace.Area(), CliFixtures::AreaFile() + first + second);
  for (const std::string& name : FileSys::ListDirectory(workspace.Dir())) {
    EXPECT_FALSE(name.ends_with(".tmp")) << name;
  }
}

// Many pairs of different edits started together on a hub-sized file: every
// edit reported done is in the file, and none reported failed is.
TEST(CliConcurrentWriters, HundredPairsOfEditsLoseNothing) {
  AreaFileGenerator::Options options;
  options.areas = 10000;
  options.linksPerArea = 4;
  const std::string bytes = AreaFileGenerator::Generate(options);
  const Workspace workspace(bytes, AreaFileGenerator::VarsCtl("squish.cfg"));
  const std::vector<std::string> tags =
      Squish::GetAreaList(Squish::AreaFileImage::FromBytes("squish.cfg", bytes));

  struct Edit {
    std::string tag;
    std::string link;
    bool done = false;
  };
  std::vector<Edit> edits;
#if defined(__SANITIZE_ADDRESS__)
  // Each run is many times slower under the sanitizers; the normal build runs all hundred.
  constexpr int kPairs = 20;
#else
  constexpr int kPairs = 100;
#endif
  for (int pair = 0; pair < kPairs; ++pair) {
    Edit a{tags[static_cast<std::size_t>(pair * 97) % tags.size()],
           "2:6001/" + std::to_string(pair)};
    Edit b{tags[static_cast<std::size_t>(pair * 89 + 13) % tags.size()],
           "2:6002/" + std::to_string(pair)};
    auto runA = workspace.Start({"add-link", a.link, "--to", a.tag});
    auto runB = workspace.Start({"add-link", b.link, "--to", b.tag});
    const auto resultA = runA.Wait();
    const auto resultB = runB.Wait();
    a.done = resultA.status == 0;
    b.done = resultB.status == 0;
    EXPECT_TRUE(a.done) << resultA.err;
    EXPECT_TRUE(b.done) << resultB.err;
    edits.push_back(a);
    edits.push_back(b);
  }

  SelfVar::SysAddress = std::string(AreaFileGenerator::kSysAddress);
  const auto image = Squish::AreaFileImage::FromBytes("squish.cfg", workspace.Area());
  int lost = 0;
  int landedThoughFailed = 0;
  for (const Edit& edit : edits) {
    const std::vector<std::string> links = Squish::GetLinkedLinks(image, edit.tag, false);
    const bool landed = std::find(links.begin(), links.end(), edit.link) != links.end();
    if (edit.done && !landed) ++lost;
    if (!edit.done && landed) ++landedThoughFailed;
  }
  EXPECT_EQ(lost, 0);
  EXPECT_EQ(landedThoughFailed, 0);
}

}  // namespace
