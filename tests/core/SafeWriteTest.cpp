// The one safe rewrite of a file: the file is at every moment wholly old or
// wholly new, keeps its mode and its symlink, writes through a temporary file
// of its own beside the target that nothing planted can redirect, refuses to
// write when another program changed the file since it was read, and after a
// failure is untouched with no leftovers.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "OtherUser.h"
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

bool IsTempName(const std::string& name) {
  return name.starts_with("~") && name.ends_with("_VKRN.tmp");
}

// A process id that no process has any more.
pid_t DeadPid() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  int status = 0;
  ::waitpid(child, &status, 0);
  return child;
}

class SafeWriteTest : public testing::Test {
 protected:
  static std::string Replace(const std::string& path, const std::string& bytes,
                             const SafeWrite::Options& options = {}) {
    return SafeWrite::ReplaceFile(path, bytes, options) ? "changed" : "unchanged";
  }

  // The error a failed rewrite throws; the file must hold kOld afterwards.
  static std::string FailedReplace(const std::string& path,
                                   const SafeWrite::Options& options = {}) {
    try {
      Replace(path, kNew, options);
    } catch (const std::exception& e) {
      return e.what();
    }
    return "no error";
  }

  // The entries of a folder that are temporary files of ours.
  static Names Leftovers(const std::string& dir) {
    Names temps;
    for (const std::string& name : FileSys::ListDirectory(dir)) {
      if (IsTempName(name)) temps.push_back(name);
    }
    return temps;
  }

  static mode_t Mode(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
  }

  Scratch m_scratch;
  FaultGuard m_faults;
};

TEST_F(SafeWriteTest, EachRewriteHasATemporaryNameOfItsOwn) {
  const std::string pid = std::to_string(::getpid());
  const std::string a = SafeWrite::UniqueTempName("/etc/fido", "ChangeInFile");
  const std::string b = SafeWrite::UniqueTempName("/etc/fido/", "ChangeInFile");
  const std::string head = "/etc/fido/~ChangeInFile." + pid + ".";
  for (const std::string& name : {a, b}) {
    ASSERT_TRUE(name.starts_with(head)) << name;
    ASSERT_TRUE(name.ends_with("_VKRN.tmp")) << name;
    EXPECT_EQ(name.size(), head.size() + 8 + 9) << name;  // eight hex digits
  }
  EXPECT_NE(a, b);
}

TEST_F(SafeWriteTest, ReplacesTheContentAndLeavesNoTemporaryFile) {
  const std::string file = m_scratch.Write("squish.cfg", kOld);
  EXPECT_EQ(Replace(file, kNew), "changed");
  EXPECT_EQ(m_scratch.Read("squish.cfg"), kNew);
  EXPECT_EQ(FileSys::ListDirectory(m_scratch.Dir()), (Names{"squish.cfg", "tmp"}));
  EXPECT_TRUE(FileSys::ListDirectory(SelfVar::TempDir).empty());
}

// TEMP plays no part any more: a folder planted at the old fixed name, or
// no TEMP folder at all, stops nothing.
TEST_F(SafeWriteTest, TheTemporaryFolderIsNotUsed) {
  const std::string file = m_scratch.Write("squish.cfg", kOld);
  std::filesystem::create_directory(SelfVar::TempDir + "/~ChangeInFile_VKRN.tmp");
  EXPECT_EQ(Replace(file, kNew), "changed");
  SelfVar::TempDir = m_scratch.Path("gone");
  EXPECT_EQ(Replace(file, kOld), "changed");
  EXPECT_EQ(m_scratch.Read("squish.cfg"), kOld);
}

TEST_F(SafeWriteTest, TheSameBytesLeaveTheFileAlone) {
  const std::string file = m_scratch.Write("squish.cfg", kOld);
  const timeval old[2] = {{1000000000, 0}, {1000000000, 0}};
  ASSERT_EQ(::utimes(file.c_str(), old), 0);
  const long long before = TestSupport::ModificationTimeNs(file);
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);

  EXPECT_EQ(Replace(file, kOld), "unchanged");
  SafeWrite::Options known;
  known.currentBytes = kOld;
  EXPECT_EQ(Replace(file, kOld, known), "unchanged");

  struct stat after {};
  ASSERT_EQ(::stat(file.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, st.st_ino);
  EXPECT_EQ(TestSupport::ModificationTimeNs(file), before);
  EXPECT_TRUE(Leftovers(m_scratch.Dir()).empty());
}

// The comparison that spares an unchanged file its rewrite, for pieces and
// for a writer alike: pieces that are spans of the bytes themselves, copies
// of them, and pieces that end early, run past the end or differ.
TEST(SafeWriteSameBytesTest, PiecesAreTheBytesOnlyWhenTheyAreAllOfThemInOrder) {
  const std::string bytes = "EchoArea A /a 52\r\nEchoArea B /b\r\n";
  const std::string_view view(bytes);
  const std::string copy = bytes.substr(18);
  const std::string other = "EchoArea B /c\r\n";
  struct Case {
    SafeWrite::Pieces pieces;
    bool same;
  };
  const std::vector<Case> cases = {
      {{view}, true},
      {{view.substr(0, 18), view.substr(18)}, true},
      {{view.substr(0, 18), copy}, true},
      {{view.substr(0, 18), {}, copy}, true},
      {{view.substr(0, 18)}, false},
      {{view.substr(0, 18), other}, false},
      {{view, "x"}, false},
      {{view.substr(18), view.substr(0, 18)}, false},
      {{}, false},
  };
  for (const Case& c : cases) {
    std::string joined;
    for (const std::string_view piece : c.pieces) joined += piece;
    EXPECT_EQ(SafeWrite::SameBytes(bytes, c.pieces), c.same) << joined;
    const SafeWrite::Writer writer = [&c](const SafeWrite::Sink& sink) {
      for (const std::string_view piece : c.pieces) sink(piece);
    };
    EXPECT_EQ(SafeWrite::SameBytes(bytes, writer), c.same) << joined;
  }
  EXPECT_TRUE(SafeWrite::SameBytes("", SafeWrite::Pieces{}));
}

// Set-id and sticky bits too, which a write or a change of owner would
// clear if they were set before it; the umask plays no part.
TEST_F(SafeWriteTest, KeepsThePermissionBits) {
  const mode_t mask = ::umask(077);
  for (const mode_t mode : {0600, 0640, 0664, 0755, 0604, 0660, 02664, 01644, 02775, 04755}) {
    SCOPED_TRACE(mode);
    const std::string file = m_scratch.Write("squish.cfg", kOld);
    ASSERT_EQ(::chmod(file.c_str(), mode), 0);
    Replace(file, kNew);
    EXPECT_EQ(Mode(file), mode);
    ASSERT_EQ(::chmod(file.c_str(), 0644), 0);
    EXPECT_EQ(m_scratch.Read("squish.cfg"), kNew);
  }
  ::umask(mask);
}

// Root editing the tosser's file must not take it away from its owner or
// group, nor drop set-id bits on giving it back; a set-group-id folder does
// not impose its group either.
TEST_F(SafeWriteTest, RootKeepsTheOwnerOfTheFile) {
  if (!TestSupport::RunningAsRoot()) GTEST_SKIP() << "only root can give a file away";
  struct Case {
    uid_t uid;
    gid_t gid;
    mode_t mode;
    mode_t folderMode;
  };
  const std::vector<Case> cases = {
      {65534, 65534, 0644, 0755},
      {0, 65534, 02775, 0755},
      {65534, 0, 04755, 0755},
      {0, 0, 0644, 02775},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.uid) + ":" + std::to_string(c.gid));
    const std::string file = m_scratch.Write("fido/squish.cfg", kOld);
    ASSERT_EQ(::chown(m_scratch.Path("fido").c_str(), 0, 4242), 0);
    ASSERT_EQ(::chmod(m_scratch.Path("fido").c_str(), c.folderMode), 0);
    ASSERT_EQ(::chown(file.c_str(), c.uid, c.gid), 0);
    ASSERT_EQ(::chmod(file.c_str(), c.mode), 0);
    TestSupport::ReportRecorder reports;
    Replace(file, kNew);
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, c.uid);
    EXPECT_EQ(st.st_gid, c.gid);
    EXPECT_EQ(st.st_mode & 07777, c.mode);
    EXPECT_EQ(m_scratch.Read("fido/squish.cfg"), kNew);
    EXPECT_TRUE(reports.Lines().empty());
  }
}

// Another user may edit a file open to it, but cannot keep its owner: the
// edit is made and says so. A user of the file's group keeps the group.
TEST_F(SafeWriteTest, AnEditThatCannotKeepTheOwnerSaysSo) {
  if (!TestSupport::RunningAsRoot()) GTEST_SKIP() << "needs root to act as two users";
  const std::string file = m_scratch.Write("fido/squish.cfg", kOld);
  ASSERT_EQ(::chmod(m_scratch.Dir().c_str(), 0755), 0);
  ASSERT_EQ(::chmod(m_scratch.Path("fido").c_str(), 0777), 0);
  struct Case {
    gid_t gid;
    mode_t mode;
    std::vector<gid_t> groups;
    std::string now;
  };
  const std::vector<Case> cases = {
      {0, 0666, {}, "group 0): it now belongs to user 65534, group 65534"},
      {4242, 0664, {4242}, "group 4242): it now belongs to user 65534, group 4242"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gid);
    TestSupport::WriteBytes(file, kOld);
    ASSERT_EQ(::chown(file.c_str(), 0, c.gid), 0);
    ASSERT_EQ(::chmod(file.c_str(), c.mode), 0);
    const std::string warning = OtherUser::Run(OtherUser::User{65534, 65534, c.groups}, [&] {
      TestSupport::ReportRecorder reports;
      SafeWrite::ReplaceFile(file, kNew);
      return reports.Lines().empty() ? std::string() : reports.Lines().front();
    });
    EXPECT_EQ(m_scratch.Read("fido/squish.cfg"), kNew);
    EXPECT_EQ(warning, "The owner of " + file + " could not be kept (user 0, " + c.now);
    EXPECT_EQ(Mode(file), c.mode);
  }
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
}

// A target named in a shared folder: a link there is refused, its victim untouched.
TEST_F(SafeWriteTest, ATargetThatMustNotBeFollowedIsRefused) {
  const std::string victim = m_scratch.Write("victim.txt", "precious");
  const std::string link = m_scratch.Path("squish.new");
  ASSERT_EQ(::symlink(victim.c_str(), link.c_str()), 0);
  SafeWrite::Options noLinks;
  noLinks.refuseLinks = true;
  EXPECT_EQ(FailedReplace(link, noLinks), "Cannot write " + link + ": it is a symbolic link");
  EXPECT_EQ(m_scratch.Read("victim.txt"), "precious");
  std::filesystem::create_directory(m_scratch.Path("folder"));
  EXPECT_EQ(FailedReplace(m_scratch.Path("folder"), noLinks),
            "Cannot write " + m_scratch.Path("folder") + ": Is a directory");
  ASSERT_EQ(::mkfifo(m_scratch.Path("fifo").c_str(), 0600), 0);
  EXPECT_EQ(FailedReplace(m_scratch.Path("fifo"), noLinks),
            "Cannot write " + m_scratch.Path("fifo") + ": Not a regular file");
  EXPECT_TRUE(Leftovers(m_scratch.Dir()).empty());
}

// Names of our pattern planted by someone else: whatever they are, they are
// neither followed nor removed, and they block nothing.
TEST_F(SafeWriteTest, ThingsPlantedAtNamesOfOurPatternBlockNothing) {
  const std::string file = m_scratch.Write("squish.cfg", kOld);
  const std::string victim = m_scratch.Write("victim.txt", "precious");
  const std::string dead = std::to_string(DeadPid());
  const std::string link = m_scratch.Path("~ChangeInFile." + dead + ".0000abcd_VKRN.tmp");
  const std::string folder = m_scratch.Path("~ChangeInFile." + dead + ".0000abce_VKRN.tmp");
  ASSERT_EQ(::symlink(victim.c_str(), link.c_str()), 0);
  std::filesystem::create_directory(folder);

  EXPECT_EQ(Replace(file, kNew), "changed");
  EXPECT_EQ(m_scratch.Read("squish.cfg"), kNew);
  EXPECT_EQ(m_scratch.Read("victim.txt"), "precious");
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_TRUE(std::filesystem::is_directory(folder));
}

// Leftovers of a killed run go once their maker is gone, also one whose
// maker had this run's process id (no write of ours is under way then); the
// file of a running writer and names only like ours stay.
TEST_F(SafeWriteTest, LeftoversGoOnlyWhenTheirMakerIsGone) {
  const std::string file = m_scratch.Write("squish.cfg", kOld);
  const std::string dead = std::to_string(DeadPid());
  const std::string live = std::to_string(::getppid());
  const std::string own = std::to_string(::getpid());
  const Names planted = {
      "~ChangeInFile." + own + ".fedcba98_VKRN.tmp",     // an earlier run with our id: goes
      "~ChangeInFile." + dead + ".0123abcd_VKRN.tmp",    // killed run: goes
      "~ProcessDelEcho." + dead + ".89abcdef_VKRN.tmp",  // killed run: goes
      "~ChangeInFile." + live + ".0123abcd_VKRN.tmp",    // running: stays
      "~ChangeInFile_VKRN.tmp",                          // no process id: stays
      "~ChangeInFile." + dead + ".0123_VKRN.tmp",        // not our pattern: stays
      "ChangeInFile." + dead + ".0123abcd_VKRN.tmp",     // not our pattern: stays
  };
  for (const std::string& name : planted) m_scratch.Write(name, "half a file");

  EXPECT_EQ(Replace(file, kNew), "changed");
  Names stay = {"ChangeInFile." + dead + ".0123abcd_VKRN.tmp",
                "squish.cfg",
                "tmp",
                "~ChangeInFile." + dead + ".0123_VKRN.tmp",
                "~ChangeInFile." + live + ".0123abcd_VKRN.tmp",
                "~ChangeInFile_VKRN.tmp"};
  std::sort(stay.begin(), stay.end());
  EXPECT_EQ(FileSys::ListDirectory(m_scratch.Dir()), stay);
}

TEST_F(SafeWriteTest, AFailedWriteOrFlushLeavesTheFileUntouchedAndNoTemporaryFile) {
  const std::string file = m_scratch.Write("fido/squish.cfg", kOld);
  const std::string head = m_scratch.Path("fido") + "/~ChangeInFile.";
  struct Case {
    const char* name;
    std::function<void()> fault;
    std::string operation;
    std::string reason;
  };
  const std::vector<Case> cases = {
      {"nothing written", [] { SafeWrite::TestFaults().failWriteAfterBytes = 0; }, "Cannot write ",
       ": No space left on device"},
      {"some written", [] { SafeWrite::TestFaults().failWriteAfterBytes = 10; }, "Cannot write ",
       ": No space left on device"},
      {"all but one", [] { SafeWrite::TestFaults().failWriteAfterBytes = kNew.size() - 1; },
       "Cannot write ", ": No space left on device"},
      {"flush", [] { SafeWrite::TestFaults().failFlush = true; }, "Cannot flush ",
       ": Input/output error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SafeWrite::TestFaults() = {};
    c.fault();
    const std::string error = FailedReplace(file);
    EXPECT_TRUE(error.starts_with(c.operation + head)) << error;
    EXPECT_TRUE(error.ends_with("_VKRN.tmp" + c.reason)) << error;
    EXPECT_EQ(m_scratch.Read("fido/squish.cfg"), kOld);
    EXPECT_EQ(FileSys::ListDirectory(m_scratch.Path("fido")), Names{"squish.cfg"});
  }
}

TEST_F(SafeWriteTest, AReadOnlyFileIsRefusedEvenForRoot) {
  const std::string file = m_scratch.Write("squish.cfg", kOld);
  ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
  EXPECT_EQ(FailedReplace(file), "Cannot write " + file + ": Permission denied");
  EXPECT_EQ(m_scratch.Read("squish.cfg"), kOld);
  EXPECT_EQ(Mode(file), 0444u);
  EXPECT_TRUE(Leftovers(m_scratch.Dir()).empty());
}

TEST_F(SafeWriteTest, AnUnreadableFileIsAnError) {
  if (TestSupport::PermissionsIgnored()) GTEST_SKIP() << "root reads files whatever their mode";
  const std::string file = m_scratch.Write("squish.cfg", kOld);
  ASSERT_EQ(::chmod(file.c_str(), 0200), 0);
  EXPECT_EQ(FailedReplace(file), "Cannot open " + file + ": Permission denied");
  ASSERT_EQ(::chmod(file.c_str(), 0644), 0);
  EXPECT_EQ(m_scratch.Read("squish.cfg"), kOld);
  EXPECT_TRUE(Leftovers(m_scratch.Dir()).empty());
}

TEST_F(SafeWriteTest, AReadOnlyFolderIsAnErrorAndNothingIsLost) {
  if (TestSupport::PermissionsIgnored()) GTEST_SKIP() << "root writes into any folder";
  const std::string file = m_scratch.Write("fido/squish.cfg", kOld);
  ASSERT_EQ(::chmod(m_scratch.Path("fido").c_str(), 0555), 0);
  const std::string error = FailedReplace(file);
  EXPECT_TRUE(error.starts_with("Cannot create " + m_scratch.Path("fido") + "/~")) << error;
  EXPECT_TRUE(error.ends_with(": Permission denied")) << error;
  EXPECT_EQ(m_scratch.Read("fido/squish.cfg"), kOld);
  EXPECT_EQ(FileSys::ListDirectory(m_scratch.Path("fido")), Names{"squish.cfg"});
}

// The other names of a hard-linked file keep the old content: the edit is
// made and says so.
TEST_F(SafeWriteTest, AFileWithOtherHardLinksIsEditedWithAWarning) {
  const std::string file = m_scratch.Write("squish.cfg", kOld);
  ASSERT_EQ(::link(file.c_str(), m_scratch.Path("squish.bak").c_str()), 0);
  TestSupport::ReportRecorder reports;
  EXPECT_EQ(Replace(file, kNew), "changed");
  EXPECT_EQ(m_scratch.Read("squish.cfg"), kNew);
  EXPECT_EQ(m_scratch.Read("squish.bak"), kOld);
  EXPECT_EQ(reports.Lines(), Names{file + " had other hard links: they keep the old content"});
  ASSERT_EQ(reports.Reports().size(), 1u);
  EXPECT_EQ(reports.Reports().front().kind, Basic::ReportKind::Warning);
}

// Another program changes the file while the new content is being written:
// the rewrite finds out just before its rename and writes nothing.
TEST_F(SafeWriteTest, AFileChangedSinceItWasReadIsNotOverwritten) {
  const std::string appended = kOld + "EchoArea B msg/b 2:5020/3\r\n";
  struct Case {
    const char* name;
    std::function<void(const std::string& file)> other;
    std::string after;
  };
  const std::vector<Case> cases = {
      {"appended in place", [&](const std::string& f) { TestSupport::WriteBytes(f, appended); },
       appended},
      {"replaced by rename with the same bytes",
       [&](const std::string& f) {
         TestSupport::WriteBytes(f + ".other", kOld);
         ASSERT_EQ(::rename((f + ".other").c_str(), f.c_str()), 0);
       },
       kOld},
      {"removed", [](const std::string& f) { ::unlink(f.c_str()); }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = m_scratch.Write("squish.cfg", kOld);
    const timeval old[2] = {{1000000000, 0}, {1000000000, 0}};
    ASSERT_EQ(::utimes(file.c_str(), old), 0);
    SafeWrite::Options options;
    options.currentBytes = kOld;
    options.expected = FileSys::StampOf(file);
    SafeWrite::TestFaults().pauseBeforeRename = [&] { c.other(file); };
    EXPECT_EQ(FailedReplace(file, options),
              file + " was changed by another program; nothing written");
    EXPECT_EQ(FileSys::FileExists(file) ? m_scratch.Read("squish.cfg") : "", c.after);
    EXPECT_TRUE(Leftovers(m_scratch.Dir()).empty());
  }
  // Unchanged, the same rewrite goes through.
  SafeWrite::TestFaults() = {};
  const std::string file = m_scratch.Write("squish.cfg", kOld);
  SafeWrite::Options options;
  options.currentBytes = kOld;
  options.expected = FileSys::StampOf(file);
  FileSys::FileStamp written;
  options.written = &written;
  EXPECT_EQ(Replace(file, kNew, options), "changed");
  EXPECT_TRUE(written.SameVersion(*FileSys::StampOf(file)));
}

// The temporary file's name taken by something else while the rewrite is
// between writing and renaming: nothing else is renamed over the file, and
// what took the name is neither followed nor removed.
TEST_F(SafeWriteTest, AReplacedTemporaryFileIsNotRenamedOverTheFile) {
  const std::string file = m_scratch.Write("squish.cfg", kOld);
  const std::string victim = m_scratch.Write("victim.txt", "precious");
  struct Case {
    const char* name;
    std::function<void(const std::string& temp)> other;
    std::string left;  // what is at the temporary name afterwards
  };
  const std::vector<Case> cases = {
      {"another file renamed onto it",
       [](const std::string& temp) {
         TestSupport::WriteBytes(temp + ".other", "planted");
         ASSERT_EQ(::rename((temp + ".other").c_str(), temp.c_str()), 0);
       },
       "planted"},
      {"a link put in its place",
       [&](const std::string& temp) {
         ASSERT_EQ(::unlink(temp.c_str()), 0);
         ASSERT_EQ(::symlink(victim.c_str(), temp.c_str()), 0);
       },
       "precious"},
      {"removed", [](const std::string& temp) { ASSERT_EQ(::unlink(temp.c_str()), 0); }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string temp;
    SafeWrite::TestFaults().pauseBeforeRename = [&] {
      const Names temps = Leftovers(m_scratch.Dir());
      ASSERT_EQ(temps.size(), 1u);
      temp = m_scratch.Path(temps.front());
      c.other(temp);
    };
    const std::string error = FailedReplace(file);
    EXPECT_EQ(error,
              "Cannot replace " + temp + ": the temporary file was removed or replaced by another");
    EXPECT_EQ(m_scratch.Read("squish.cfg"), kOld);
    EXPECT_EQ(m_scratch.Read("victim.txt"), "precious");
    EXPECT_EQ(FileSys::Exists(temp) ? TestSupport::ReadBytes(temp) : "", c.left);
    ::unlink(temp.c_str());
  }
}

// Two rewrites of one file at once, the second made while the first is
// between writing and renaming: each uses its own temporary file, so the file
// ends as one writer's whole content, never empty, and nothing is left over.
TEST_F(SafeWriteTest, TwoRewritesAtOnceNeverShareATemporaryFile) {
  const std::string file = m_scratch.Write("squish.cfg", kOld);
  const std::string other = kOld + "; the other writer\r\n";
  SafeWrite::TestFaults().pauseBeforeRename = [&] {
    SafeWrite::TestFaults().pauseBeforeRename = nullptr;
    EXPECT_EQ(Replace(file, other), "changed");
  };
  EXPECT_EQ(Replace(file, kNew), "changed");
  EXPECT_EQ(m_scratch.Read("squish.cfg"), kNew);
  EXPECT_TRUE(Leftovers(m_scratch.Dir()).empty());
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
          SafeWrite::ReplaceFile(file, n % 2 == 0 ? b : a);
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
    if (!Leftovers(m_scratch.Dir()).empty()) ++killedWhileWriting;
  }
  EXPECT_GT(sawOld, 0);
  EXPECT_GT(sawNew, 0);
  EXPECT_GT(killedWhileWriting, 0);
  RecordProperty("old", sawOld);
  RecordProperty("new", sawNew);
  RecordProperty("killedWhileWriting", killedWhileWriting);
  // Whatever a kill left behind does not stop the next rewrite, and goes with it.
  EXPECT_EQ(Replace(file, kNew), "changed");
  EXPECT_EQ(m_scratch.Read("squish.cfg"), kNew);
  EXPECT_TRUE(Leftovers(m_scratch.Dir()).empty());
}

}  // namespace

namespace {

// The new content given as pieces (spans of the old file and new lines) is
// written in their order, whatever their sizes, and pieces that add up to
// the file's content change nothing.
TEST(SafeWritePiecesTest, PiecesOfAnySizeAreWrittenInOrder) {
  TestSupport::Scratch scratch;
  const std::string file = scratch.Write("area.cfg", "old\n");
  const std::string large(700 * 1024, 'L');
  const std::string huge(2 * 1024 * 1024, 'H');
  const std::vector<SafeWrite::Pieces> cases = {
      {"a", large, "b"},
      {"a", "b", huge, "c", large, large, "d"},
      {huge, "tail"},
      {"x", "", "y"},
  };
  for (const SafeWrite::Pieces& pieces : cases) {
    std::string joined;
    for (const std::string_view piece : pieces) joined += piece;
    EXPECT_TRUE(SafeWrite::ReplaceFile(file, pieces));
    EXPECT_EQ(TestSupport::ReadBytes(file), joined);
    EXPECT_FALSE(SafeWrite::ReplaceFile(file, pieces)) << "the same content again";
  }
}

}  // namespace
