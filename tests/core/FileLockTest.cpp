// The one writer lock of an area file, shared by every user who may write
// it: the lock file is made with the file's group, ACL and mode whatever the
// umask, and a lock file that cannot be opened stops the edit instead of
// letting it go on unlocked.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "OtherUser.h"
#include "XattrTestSupport.h"
#include "core/FileLock.h"
#include "core/SafeWrite.h"
#include "support/TestSupport.h"

namespace {

using namespace XattrTestSupport;
using OtherUser::User;
using TestSupport::Scratch;

constexpr gid_t kFido = 4242;  // the group of the area file, no user's own
const User kSysop{65534, 65534, {kFido}};

const std::string kOld = "EchoArea A msg/a 2:5020/1\r\n";
const std::string kNew = "EchoArea A msg/a 2:5020/1 2:5020/2\r\n";

class FileLockTest : public testing::Test {
 protected:
  FileLockTest() {
    FileLock::TestWaitLimit() = std::chrono::milliseconds(50);
    // Another user must reach the area file's folder.
    ::chmod(m_scratch.Dir().c_str(), 0755);
  }
  ~FileLockTest() override { FileLock::TestWaitLimit().reset(); }

  // The area file fido/squish.cfg in a folder the file's group may write.
  std::string AreaFile(uid_t uid, gid_t gid, mode_t mode) {
    const std::string file = m_scratch.Write("fido/squish.cfg", kOld);
    EXPECT_EQ(::chown(m_scratch.Path("fido").c_str(), 0, gid), 0);
    EXPECT_EQ(::chmod(m_scratch.Path("fido").c_str(), 0775), 0);
    EXPECT_EQ(::chown(file.c_str(), uid, gid), 0);
    EXPECT_EQ(::chmod(file.c_str(), mode), 0);
    return file;
  }

  // The area file a writer other than root edits, and that writer: the
  // sysop's user, of the file's group, when the tests run as root (who would
  // pass every permission); this user otherwise. Its lock file is made empty.
  std::string WritersAreaFile() {
    const std::string file = TestSupport::RunningAsRoot()
                                 ? AreaFile(0, kFido, 0664)
                                 : m_scratch.Write("fido/squish.cfg", kOld);
    TestSupport::WriteBytes(FileLock::LockFileName(file), "");
    return file;
  }
  static std::optional<User> Writer() {
    return TestSupport::RunningAsRoot() ? std::optional<User>(kSysop) : std::nullopt;
  }

  // Takes the lock of File under umask 077 and describes the lock file.
  static std::string TakeLock(const std::optional<User>& user, const std::string& file) {
    return OtherUser::Run(user, [&] {
      ::umask(077);
      const FileLock::WriterLock lock(file);
      return TestSupport::DescribeOwnerAndMode(FileLock::LockFileName(file));
    });
  }

  Scratch m_scratch;
};

// Root's cron and the sysop's user (of the file's group, its own group
// first) take turns: whoever makes the lock file, despite umask 077, it has
// the file's group and read-write bits, and the other can take it.
TEST_F(FileLockTest, WhoeverMakesTheLockFileTheFilesGroupCanTakeIt) {
  if (!TestSupport::RunningAsRoot()) GTEST_SKIP() << "needs root to act as a second user";
  const std::string file = AreaFile(0, kFido, 0664);
  const std::string lock = FileLock::LockFileName(file);
  struct Case {
    const char* name;
    std::optional<User> maker;
    std::string made;
    std::optional<User> taker;
  };
  const std::vector<Case> cases = {
      {"root makes it", std::nullopt, "user 0, group 4242, mode 0664", kSysop},
      {"the sysop makes it", kSysop, "user 65534, group 4242, mode 0664", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ::unlink(lock.c_str());
    EXPECT_EQ(TakeLock(c.maker, file), c.made);
    // Root brings a lock file made by another in line with the area file.
    EXPECT_EQ(TakeLock(c.taker, file), "user 0, group 4242, mode 0664");
    // No temporary file of the making is left beside it.
    EXPECT_EQ(FileSys::ListDirectory(m_scratch.Path("fido")),
              (std::vector<std::string>{"squish.cfg", "squish.cfg_VKRN.lock"}));
  }
}

// The tosser's user may write the area file through its ACL alone: the lock
// file gets the same ACL, so that user can take the lock root made.
TEST_F(FileLockTest, AUserTheAclLetsWriteCanTakeTheLock) {
  if (!TestSupport::RunningAsRoot()) GTEST_SKIP() << "needs root to act as a second user";
  const std::string file = AreaFile(0, 0, 0644);
  const std::string acl =
      AclBytes({{kUserObj, 6}, {kUser, 6, 65534}, {kGroupObj, 4}, {kMask, 6}, {kOther, 4}});
  const std::string why = Unsupported(m_scratch.Path("fido"), kAccessAcl, acl);
  if (!why.empty()) GTEST_SKIP() << why;
  ASSERT_EQ(Set(file, kAccessAcl, acl), 0);

  EXPECT_EQ(TakeLock(std::nullopt, file), "user 0, group 0, mode 0664");
  EXPECT_EQ(Get(FileLock::LockFileName(file), kAccessAcl), acl);
  EXPECT_EQ(TakeLock(User{}, file), "user 0, group 0, mode 0664");
}

// A lock file this user cannot open (left by an older version, or made by
// hand) may be what every other writer locks: the edit is refused and says
// why, and the area file keeps its bytes.
TEST_F(FileLockTest, ALockFileThatCannotBeOpenedStopsTheEdit) {
  const std::string file = WritersAreaFile();
  const std::string lock = FileLock::LockFileName(file);
  // Root's old lock file, or one of this user's own that is marked read-only.
  ASSERT_EQ(::chmod(lock.c_str(), TestSupport::RunningAsRoot() ? 0600 : 0444), 0);

  const std::string result = OtherUser::Run(Writer(), [&] {
    const FileLock::WriterLock held(file);
    SafeWrite::ReplaceFile(file, kNew);
    return "written";
  });
  EXPECT_EQ(result, "error: Cannot open the lock file " + lock + ": Permission denied (" +
                        TestSupport::DescribeOwnerAndMode(lock) + "); every user who writes " +
                        file + " must be able to write it; nothing written");
  EXPECT_EQ(m_scratch.Read("fido/squish.cfg"), kOld);
}

// The lock file is mended (here: made writable by its owner, as root's next
// edit brings an old one in line) between this user's refused open and the
// look at it that would say why: the edit opens it again and goes through,
// instead of being refused with a state the open never met.
TEST_F(FileLockTest, ALockFileMendedRightAfterARefusedOpenIsOpenedAgain) {
  const std::string file = WritersAreaFile();
  const std::string lock = FileLock::LockFileName(file);
  // The writer's own lock file, marked read-only.
  if (TestSupport::RunningAsRoot()) {
    ASSERT_EQ(::chown(lock.c_str(), kSysop.uid, kFido), 0);
  }
  ASSERT_EQ(::chmod(lock.c_str(), 0444), 0);

  const std::string result = OtherUser::Run(Writer(), [&] {
    int refused = 0;
    FileLock::TestAfterRefusedOpen() = [&] {
      if (++refused == 1) ::chmod(lock.c_str(), 0664);
    };
    const FileLock::WriterLock held(file);
    SafeWrite::ReplaceFile(file, kNew);
    return "written after " + std::to_string(refused) + " refusal";
  });
  EXPECT_EQ(result, "written after 1 refusal");
  EXPECT_EQ(m_scratch.Read("fido/squish.cfg"), kNew);
}

}  // namespace
