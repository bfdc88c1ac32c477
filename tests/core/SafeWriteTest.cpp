// The one safe rewrite of a file: the file is at every moment wholly old or
// wholly new, keeps its mode and its symlink, never follows a link planted at
// the temporary name, and after a failure is untouched with no leftovers.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/FileSys.h"
#include "core/IoError.h"
#include "core/SafeWrite.h"
#include "core/SelfVar.h"
#include "support/TestSupport.h"

namespace {

using TestSupport::Scratch;
using Names = std::vector<std::string>;

const std::string kOld = "; areas\r\nEchoArea A msg/a 2:5020/1\r\n";
const std::string kNew = "; areas\r\nEchoArea A msg/a 2:5020/1 2:5020/2\r\n";

// Faults set by a test are gone when it ends.
class FaultGuard {
 public:
  FaultGuard() = default;
  FaultGuard(const FaultGuard&) = delete;
  FaultGuard& operator=(const FaultGuard&) = delete;
  ~FaultGuard() { SafeWrite::TestFaults() = {}; }
};

class SafeWriteTest : public testing::Test {
 protected:
  std::string Replace(const std::string& path, const std::string& bytes) {
    return SafeWrite::ReplaceFile(path, bytes, SelfVar::TempDir, "ChangeInFile") ? "changed"
                                                                                 : "unchanged";
  }

  // The error a failed rewrite throws; the file must hold kOld afterwards.
  std::string FailedReplace(const std::string& path) {
    try {
      Replace(path, kNew);
    } catch (const Basic::IoError& e) {
      return e.what();
    }
    return "no error";
  }

  Names TempDirEntries() const { return FileSys::ListDirectory(SelfVar::TempDir); }

  static mode_t Mode(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
  }

  Scratch m_scratch;
  FaultGuard m_faults;
};

TEST_F(SafeWriteTest, TemporaryNamesFollowTheRoutine) {
  EXPECT_EQ(SafeWrite::TempFileName("/tmp", "ChangeInFile"), "/tmp/~ChangeInFile_VKRN.tmp");
  EXPECT_EQ(SafeWrite::TempFileName("/tmp/", "ProcessDelEcho"), "/tmp//~ProcessDelEcho_VKRN.tmp");
}

TEST_F(SafeWriteTest, ReplacesTheContentAndLeavesNoTemporaryFile) {
  const std::string file = m_scratch.Write("squish.cfg", kOld);
  EXPECT_EQ(Replace(file, kNew), "changed");
  EXPECT_EQ(m_scratch.Read("squish.cfg"), kNew);
  EXPECT_TRUE(TempDirEntries().empty());
  EXPECT_EQ(FileSys::ListDirectory(m_scratch.Dir()), (Names{"squish.cfg", "tmp"}));
}

TEST_F(SafeWriteTest, TheSameBytesLeaveTheFileAlone) {
  const std::string file = m_scratch.Write("squish.cfg", kOld);
  const timeval old[2] = {{1000000000, 0}, {1000000000, 0}};
  ASSERT_EQ(::utimes(file.c_str(), old), 0);
  const long long before = TestSupport::ModificationTimeNs(file);
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);

  EXPECT_EQ(Replace(file, kOld), "unchanged");
  EXPECT_FALSE(SafeWrite::ReplaceFile(file, kOld, SelfVar::TempDir, "ChangeInFile", kOld));

  struct stat after {};
  ASSERT_EQ(::stat(file.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, st.st_ino);
  EXPECT_EQ(TestSupport::ModificationTimeNs(file), before);
  EXPECT_TRUE(TempDirEntries().empty());
}

TEST_F(SafeWriteTest, KeepsThePermissionBits) {
  for (const mode_t mode : {0600, 0640, 0664, 0755, 0604, 0660}) {
    SCOPED_TRACE(mode);
    const std::string file = m_scratch.Write("squish.cfg", kOld);
    ASSERT_EQ(::chmod(file.c_str(), mode), 0);
    Replace(file, kNew);
    EXPECT_EQ(Mode(file), mode);
    ASSERT_EQ(::chmod(file.c_str(), 0644), 0);
    EXPECT_EQ(m_scratch.Read("squish.cfg"), kNew);
  }
}

// Root editing the tosser's file must not take it away from its owner.
TEST_F(SafeWriteTest, RootKeepsTheOwnerOfTheFile) {
  if (!TestSupport::RunningAsRoot()) GTEST_SKIP() << "only root can give a file away";
  const std::string file = m_scratch.Write("squish.cfg", kOld);
  ASSERT_EQ(::chown(file.c_str(), 65534, 65534), 0);
  Replace(file, kNew);
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 65534u);
  EXPECT_EQ(st.st_gid, 65534u);
  EXPECT_EQ(m_scratch.Read("squish.cfg"), kNew);
}

TEST_F(SafeWriteTest, ANewFileGetsTheUsualMode) {
  const mode_t mask = ::umask(022);
  const std::string file = m_scratch.Path("squish.cfg");
  EXPECT_EQ(Replace(file, kNew), "changed");
  ::umask(mask);
  EXPECT_EQ(m_scratch.Read("squish.cfg"), kNew);
  EXPECT_EQ(Mode(file), 0644u);
}

TEST_F(SafeWriteTest, ASymlinkedFileKeepsItsLinkAndItsTargetIsReplaced) {
  const std::string target = m_scratch.Write("fido/squish.cfg", kOld);
  ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
  const std::string link = m_scratch.Path("squish.cfg");
  ASSERT_EQ(::symlink("fido/squish.cfg", link.c_str()), 0);

  EXPECT_EQ(Replace(link, kNew), "changed");
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(std::filesystem::read_symlink(link), "fido/squish.cfg");
  EXPECT_EQ(m_scratch.Read("fido/squish.cfg"), kNew);
  EXPECT_EQ(Mode(target), 0640u);
  EXPECT_EQ(FileSys::ListDirectory(m_scratch.Path("fido")), Names{"squish.cfg"});
  EXPECT_TRUE(TempDirEntries().empty());
}

TEST_F(SafeWriteTest, ASymlinkPlantedAtTheTemporaryNameIsNeverFollowed) {
  const std::string file = m_scratch.Write("squish.cfg", kOld);
  const std::string victim = m_scratch.Write("victim.txt", "precious");
  const std::string planted = SafeWrite::TempFileName(SelfVar::TempDir, "ChangeInFile");
  ASSERT_EQ(::symlink(victim.c_str(), planted.c_str()), 0);

  EXPECT_EQ(Replace(file, kNew), "changed");
  EXPECT_EQ(m_scratch.Read("victim.txt"), "precious");
  EXPECT_EQ(m_scratch.Read("squish.cfg"), kNew);
  EXPECT_TRUE(TempDirEntries().empty());
}

TEST_F(SafeWriteTest, ADanglingSymlinkAtTheTemporaryNameCreatesNothing) {
  const std::string file = m_scratch.Write("squish.cfg", kOld);
  const std::string victim = m_scratch.Path("created-by-link");
  const std::string planted = SafeWrite::TempFileName(SelfVar::TempDir, "ChangeInFile");
  ASSERT_EQ(::symlink(victim.c_str(), planted.c_str()), 0);

  EXPECT_EQ(Replace(file, kNew), "changed");
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(victim)));
  EXPECT_EQ(m_scratch.Read("squish.cfg"), kNew);
}

TEST_F(SafeWriteTest, ALeftoverTemporaryFileIsReplaced) {
  const std::string file = m_scratch.Write("squish.cfg", kOld);
  const std::string leftover = SafeWrite::TempFileName(SelfVar::TempDir, "ChangeInFile");
  TestSupport::WriteBytes(leftover, "half a file from a crash");
  ASSERT_EQ(::chmod(leftover.c_str(), 0444), 0);

  EXPECT_EQ(Replace(file, kNew), "changed");
  EXPECT_EQ(m_scratch.Read("squish.cfg"), kNew);
  EXPECT_TRUE(TempDirEntries().empty());
}

TEST_F(SafeWriteTest, AFolderAtTheTemporaryNameIsAnErrorAndNothingChanges) {
  const std::string file = m_scratch.Write("squish.cfg", kOld);
  const std::string blocker = SafeWrite::TempFileName(SelfVar::TempDir, "ChangeInFile");
  std::filesystem::create_directory(blocker);

  EXPECT_EQ(FailedReplace(file), "Cannot create " + blocker + ": File exists");
  EXPECT_EQ(m_scratch.Read("squish.cfg"), kOld);
  EXPECT_TRUE(std::filesystem::is_directory(blocker));
}

TEST_F(SafeWriteTest, AMissingTempDirIsAnErrorAndNothingChanges) {
  const std::string file = m_scratch.Write("squish.cfg", kOld);
  SelfVar::TempDir = m_scratch.Path("gone");
  EXPECT_EQ(FailedReplace(file), "Cannot create " + m_scratch.Path("gone") +
                                     "/~ChangeInFile_VKRN.tmp: No such file or directory");
  EXPECT_EQ(m_scratch.Read("squish.cfg"), kOld);
}

TEST_F(SafeWriteTest, TempDirOnAnotherFileSystemStillReplacesAtomically) {
  const std::string file = m_scratch.Write("fido/squish.cfg", kOld);
  SafeWrite::TestFaults().crossDevice = true;
  EXPECT_EQ(Replace(file, kNew), "changed");
  EXPECT_EQ(m_scratch.Read("fido/squish.cfg"), kNew);
  EXPECT_TRUE(TempDirEntries().empty());
  EXPECT_EQ(FileSys::ListDirectory(m_scratch.Path("fido")), Names{"squish.cfg"});
}

// The same on a real second file system, where the machine has one.
TEST_F(SafeWriteTest, TempDirOnARealOtherFileSystem) {
  struct stat shm {
  }, here{};
  if (::stat("/dev/shm", &shm) != 0 || ::stat(m_scratch.Dir().c_str(), &here) != 0 ||
      shm.st_dev == here.st_dev || ::access("/dev/shm", W_OK) != 0) {
    GTEST_SKIP() << "no second writable file system at /dev/shm";
  }
  std::string pattern = "/dev/shm/velkoran-test-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const std::string file = m_scratch.Write("fido/squish.cfg", kOld);
  SelfVar::TempDir = pattern;
  const std::string result = Replace(file, kNew);
  const Names left = TempDirEntries();
  std::filesystem::remove_all(pattern);
  EXPECT_EQ(result, "changed");
  EXPECT_EQ(m_scratch.Read("fido/squish.cfg"), kNew);
  EXPECT_TRUE(left.empty());
  EXPECT_EQ(FileSys::ListDirectory(m_scratch.Path("fido")), Names{"squish.cfg"});
}

TEST_F(SafeWriteTest, AFailedWriteLeavesTheFileUntouchedAndNoTemporaryFile) {
  const std::string file = m_scratch.Write("fido/squish.cfg", kOld);
  const std::string temp = SafeWrite::TempFileName(SelfVar::TempDir, "ChangeInFile");
  for (const std::uint64_t after : {std::uint64_t{0}, std::uint64_t{10}, kNew.size() - 1}) {
    SCOPED_TRACE(std::to_string(after) + " bytes written");
    SafeWrite::TestFaults().failWriteAfterBytes = after;
    EXPECT_EQ(FailedReplace(file), "Cannot write " + temp + ": No space left on device");
    EXPECT_EQ(m_scratch.Read("fido/squish.cfg"), kOld);
    EXPECT_TRUE(TempDirEntries().empty());
    EXPECT_EQ(FileSys::ListDirectory(m_scratch.Path("fido")), Names{"squish.cfg"});
  }
}

TEST_F(SafeWriteTest, AReadOnlyFileIsRefusedEvenForRoot) {
  const std::string file = m_scratch.Write("squish.cfg", kOld);
  ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
  EXPECT_EQ(FailedReplace(file), "Cannot write " + file + ": Permission denied");
  EXPECT_EQ(m_scratch.Read("squish.cfg"), kOld);
  EXPECT_EQ(Mode(file), 0444u);
  EXPECT_TRUE(TempDirEntries().empty());
}

TEST_F(SafeWriteTest, AnUnreadableFileIsAnError) {
  if (TestSupport::PermissionsIgnored()) GTEST_SKIP() << "root reads files whatever their mode";
  const std::string file = m_scratch.Write("squish.cfg", kOld);
  ASSERT_EQ(::chmod(file.c_str(), 0200), 0);
  EXPECT_EQ(FailedReplace(file), "Cannot open " + file + ": Permission denied");
  ASSERT_EQ(::chmod(file.c_str(), 0644), 0);
  EXPECT_EQ(m_scratch.Read("squish.cfg"), kOld);
  EXPECT_TRUE(TempDirEntries().empty());
}

TEST_F(SafeWriteTest, AReadOnlyFolderIsAnErrorAndNothingIsLost) {
  if (TestSupport::PermissionsIgnored()) GTEST_SKIP() << "root writes into any folder";
  const std::string file = m_scratch.Write("fido/squish.cfg", kOld);
  ASSERT_EQ(::chmod(m_scratch.Path("fido").c_str(), 0555), 0);
  for (const bool crossDevice : {false, true}) {
    SCOPED_TRACE(crossDevice ? "other file system" : "same file system");
    SafeWrite::TestFaults().crossDevice = crossDevice;
    const std::string error = FailedReplace(file);
    EXPECT_TRUE(error.starts_with("Cannot ")) << error;
    EXPECT_TRUE(error.ends_with(": Permission denied")) << error;
    EXPECT_NE(error.find(m_scratch.Path("fido")), std::string::npos) << error;
    EXPECT_EQ(m_scratch.Read("fido/squish.cfg"), kOld);
    EXPECT_TRUE(TempDirEntries().empty());
    EXPECT_EQ(FileSys::ListDirectory(m_scratch.Path("fido")), Names{"squish.cfg"});
  }
}

// A big area file in two versions of different lengths.
std::string BigAreaFile(const std::string& extra) {
  std::string bytes = "; generated areas\r\n";
  for (int i = 0; i < 10000; ++i) {
    bytes += "EchoArea AREA." + std::to_string(i) + " msg/area" + std::to_string(i) +
             " -$m200 -p2:5020/1 2:5020/2 3 4 .5" + extra + "\r\n";
  }
  return bytes;
}

// Kills a process while it rewrites the file over and over, at moments spread
// over a whole rewrite; the file must each time be one version or the other.
TEST_F(SafeWriteTest, AKilledRewriteLeavesTheFileWhollyOldOrWhollyNew) {
  const std::string a = BigAreaFile("");
  const std::string b = BigAreaFile(" -x2:5020/9");
  const std::string file = m_scratch.Write("squish.cfg", a);

  const auto start = std::chrono::steady_clock::now();
  Replace(file, b);
  Replace(file, a);
  const auto rewrite = std::chrono::duration_cast<std::chrono::microseconds>(
                           std::chrono::steady_clock::now() - start) /
                       2;

  constexpr int kRuns = 40;
  int sawOld = 0;
  int sawNew = 0;
  int killedWhileWriting = 0;
  for (int run = 0; run < kRuns; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    TestSupport::WriteBytes(file, a);
    int done[2];
    ASSERT_EQ(::pipe(done), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(done[0]);
      try {
        for (int n = 0;; ++n) {
          SafeWrite::ReplaceFile(file, n % 2 == 0 ? b : a, SelfVar::TempDir, "ChangeInFile");
          if (::write(done[1], "x", 1) != 1) ::_exit(2);
        }
      } catch (...) {
        ::_exit(3);
      }
    }
    ::close(done[1]);
    // Let a few rewrites complete, then kill somewhere inside the next one.
    char c;
    for (int completed = 0; completed < run % 4; ++completed) ASSERT_EQ(::read(done[0], &c, 1), 1);
    ::usleep(static_cast<useconds_t>(rewrite.count() * ((run * 7) % 20) / 20));
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::close(done[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself: " << WEXITSTATUS(status);

    const std::string now = m_scratch.Read("squish.cfg");
    ASSERT_TRUE(now == a || now == b)
        << "the file holds " << now.size() << " bytes of neither version";
    (now == a ? sawOld : sawNew)++;
    if (std::filesystem::exists(std::filesystem::symlink_status(
            SafeWrite::TempFileName(SelfVar::TempDir, "ChangeInFile")))) {
      ++killedWhileWriting;
    }
  }
  EXPECT_GT(sawOld, 0);
  EXPECT_GT(sawNew, 0);
  EXPECT_GT(killedWhileWriting, 0);
  RecordProperty("old", sawOld);
  RecordProperty("new", sawNew);
  RecordProperty("killedWhileWriting", killedWhileWriting);
  // Whatever a kill left behind does not stop the next rewrite.
  EXPECT_EQ(Replace(file, kNew), "changed");
  EXPECT_EQ(m_scratch.Read("squish.cfg"), kNew);
  EXPECT_TRUE(TempDirEntries().empty());
}

}  // namespace
