// What a rewrite keeps of the file besides its bytes: its extended
// attributes and its ACL, exactly, with the mode they imply; and what it
// does when it cannot keep them.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>

#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include "XattrTestSupport.h"
#include "core/ExtendedAttributes.h"
#include "core/FileSys.h"
#include "core/SafeWrite.h"
#include "support/TestSupport.h"

namespace {

using namespace XattrTestSupport;
using Names = std::vector<std::string>;

const std::string kOld = "; areas\r\nEchoArea A msg/a 2:5020/1\r\n";
const std::string kNew = "; areas\r\nEchoArea A msg/a 2:5020/1 2:5020/2\r\n";

// The tosser's user 65534 may write through the ACL; the group only reads,
// while the mask (shown as the group bits, 0664) allows writing.
const std::string kAcl =
    AclBytes({{kUserObj, 6}, {kUser, 6, 65534}, {kGroupObj, 4}, {kMask, 6}, {kOther, 4}});

mode_t Mode(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

class SafeWriteAttributesTest : public testing::Test {
 protected:
  ~SafeWriteAttributesTest() override { SafeWrite::TestFaults() = {}; }

  // The area file with a binary user attribute, an empty one and the ACL;
  // a reason to skip when the file system keeps no such attributes.
  std::string FileWithAttributes(std::string& skip) {
    const std::string file = m_scratch.Write("squish.cfg", kOld);
    skip = Unsupported(m_scratch.Dir(), "user.velkoran", "x");
    if (skip.empty()) skip = Unsupported(m_scratch.Dir(), kAccessAcl, kAcl);
    if (!skip.empty()) return file;
    EXPECT_EQ(::chmod(file.c_str(), 0644), 0);
    EXPECT_EQ(Set(file, "user.origin", std::string("hub\0\xff", 5)), 0);
    EXPECT_EQ(Set(file, "user.empty", ""), 0);
    EXPECT_EQ(Set(file, kAccessAcl, kAcl), 0);
    return file;
  }

  TestSupport::Scratch m_scratch;
};

// Byte for byte the same attributes, and the same mode: the ACL's mask is
// not taken for the group's permission. Root keeps them on a file it gives
// back to its owner too.
TEST_F(SafeWriteAttributesTest, KeepsTheExtendedAttributesAndTheAclExactly) {
  std::string skip;
  const std::string file = FileWithAttributes(skip);
  if (!skip.empty()) GTEST_SKIP() << skip;
  const ExtendedAttributes::Attributes before = ExtendedAttributes::Read(file);
  ASSERT_EQ(before.size(), 3u);
  ASSERT_EQ(Mode(file), 0664u);
  std::vector<std::pair<uid_t, gid_t>> owners = {{::geteuid(), ::getegid()}};
  if (TestSupport::RunningAsRoot()) owners.push_back({65534, 65534});
  for (const auto& [uid, gid] : owners) {
    SCOPED_TRACE(uid);
    ASSERT_EQ(::chown(file.c_str(), uid, gid), 0);
    const std::string bytes = m_scratch.Read("squish.cfg") == kOld ? kNew : kOld;
    TestSupport::ReportRecorder reports;
    ASSERT_TRUE(SafeWrite::ReplaceFile(file, bytes));
    EXPECT_EQ(m_scratch.Read("squish.cfg"), bytes);
    EXPECT_EQ(ExtendedAttributes::Read(file), before);
    EXPECT_EQ(Get(file, kAccessAcl), kAcl);
    EXPECT_EQ(Get(file, "user.origin"), std::string("hub\0\xff", 5));
    EXPECT_EQ(Mode(file), 0664u);
    EXPECT_TRUE(reports.Lines().empty());
  }
}

// A folder that gives new files an ACL does not give one to the rewrite of
// a file that had none: the file stays exactly as it was.
TEST_F(SafeWriteAttributesTest, AnAclTheFolderGivesNewFilesIsNotAdded) {
  const std::string file = m_scratch.Write("fido/squish.cfg", kOld);
  ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
  const std::string inherited =
      AclBytes({{kUserObj, 6}, {kUser, 6, 65534}, {kGroupObj, 6}, {kMask, 6}, {kOther, 6}});
  const int error = Set(m_scratch.Path("fido"), kDefaultAcl, inherited);
  if (error == ENOTSUP) GTEST_SKIP() << "the file system of the tests keeps no ACLs";
  ASSERT_EQ(error, 0);

  ASSERT_TRUE(SafeWrite::ReplaceFile(file, kNew));
  EXPECT_EQ(Get(file, kAccessAcl), std::nullopt);
  EXPECT_EQ(Mode(file), 0640u);
}

// On a file system that keeps no extended attributes, a user attribute that
// cannot be kept is warned about; an ACL that cannot be kept stops the
// rewrite, since without it the tosser may no longer write its own file.
TEST_F(SafeWriteAttributesTest, AttributesThatCannotBeKept) {
  std::string skip;
  const std::string file = FileWithAttributes(skip);
  if (!skip.empty()) GTEST_SKIP() << skip;
  SafeWrite::TestFaults().failAttributes = ENOTSUP;

  TestSupport::ReportRecorder reports;
  try {
    SafeWrite::ReplaceFile(file, kNew);
    ADD_FAILURE() << "written without its ACL";
  } catch (const std::exception& e) {
    EXPECT_EQ(std::string(e.what()),
              "Cannot keep the access control list of " + file + ": Operation not supported");
  }
  EXPECT_EQ(m_scratch.Read("squish.cfg"), kOld);
  EXPECT_EQ(Get(file, kAccessAcl), kAcl);
  EXPECT_EQ(FileSys::ListDirectory(m_scratch.Dir()), (Names{"squish.cfg", "tmp"}));
  EXPECT_TRUE(reports.Lines().empty());

  ASSERT_EQ(::removexattr(file.c_str(), kAccessAcl), 0);
  ASSERT_EQ(::removexattr(file.c_str(), "user.empty"), 0);
  ASSERT_TRUE(SafeWrite::ReplaceFile(file, kNew));
  EXPECT_EQ(m_scratch.Read("squish.cfg"), kNew);
  EXPECT_EQ(reports.Lines(), Names{"The extended attribute user.origin of " + file +
                                   " could not be kept as it was: Operation not supported"});
}

}  // namespace
