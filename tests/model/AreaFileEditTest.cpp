// The area file as both front ends read and edit it: refused while it is
// read when it is no text file of lines, and edited safely when another
// program changes it between the reading and the rewrite.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ModelFixture.h"
#include "core/SafeWrite.h"
#include "model/AreaFileCheck.h"
#include "model/AreaFileEdit.h"
#include "model/AreaFileImage.h"
#include "model/SubscriptionEdits.h"

namespace {

using Strings = std::vector<std::string>;

// Read in pieces of every size, the verdict is that of the whole file: a
// line end split between two pieces, a CR at a piece's end, a long line
// that grows over several pieces.
TEST(AreaFileCheck, TheVerdictDoesNotDependOnHowTheFileArrives) {
  const std::size_t max = AreaFileCheck::kMaxLineBytes;
  const std::vector<std::string> files = {
      "",
      "a\r\nb\rc\n",
      "a\rb\r",
      std::string("a\nb\0c\n", 6),
      std::string(max, 'x') + "\r\n" + "y",
      std::string(max, 'x') + "\r",
      std::string(max + 1, 'x') + "\n",
      std::string(max + 1, 'x'),
      "a\n" + std::string(max, 'x') + "\r",
  };
  for (const std::string& bytes : files) {
    const auto whole = AreaFileCheck::Problem(bytes);
    for (const std::size_t piece : {std::size_t{1}, std::size_t{2}, max / 3, max}) {
      SCOPED_TRACE(std::to_string(bytes.size()) + " bytes in pieces of " + std::to_string(piece));
      AreaFileCheck::Scanner scanner;
      std::optional<std::string> verdict;
      for (std::size_t from = 0; from < bytes.size() && !verdict; from += piece) {
        verdict = scanner.Feed(std::string_view(bytes).substr(0, from + piece), from);
      }
      if (!verdict) verdict = scanner.Finish(bytes);
      EXPECT_EQ(verdict, whole);
    }
  }
  EXPECT_EQ(AreaFileCheck::Problem(std::string(max, 'x') + "\r\n"), std::nullopt);
  // A CR without its LF belongs to the line.
  EXPECT_EQ(AreaFileCheck::Problem("a\n" + std::string(max, 'x') + "\r"),
            "has a line longer than 1048576 bytes");
}

class AreaFileEditTest : public ModelFixture {
 protected:
  void TearDown() override { SafeWrite::TestFaults() = {}; }

  // Another program changes the file at each of the next rewrites, just
  // before its rename, by appending the texts in turn.
  void OtherProgramAppends(Strings texts) {
    SafeWrite::TestFaults().pauseBeforeRename = [this, texts, next = std::size_t{0}]() mutable {
      if (next < texts.size())
        TestSupport::WriteBytes(SelfVar::AreaFile, AreaFileBytes() + texts[next++]);
    };
  }

  // What the edit makes of Bytes when nobody else writes.
  std::string AloneOn(const std::string& bytes, const std::function<void()>& edit) {
    const std::string path = SelfVar::AreaFile;
    SelfVar::AreaFile = m_scratch.Write("alone.cfg", bytes);
    const auto faults = SafeWrite::TestFaults();
    SafeWrite::TestFaults() = {};
    edit();
    SafeWrite::TestFaults() = faults;
    SelfVar::AreaFile = path;
    return m_scratch.Read("alone.cfg");
  }
};

const std::string kFile = "; areas\nEchoArea A a 9:999/2\nEchoArea B b 9:999/2\n";
const std::string kAppended = "EchoArea C c 9:999/2\n";

TEST_F(AreaFileEditTest, AnEditIsMadeAgainOnWhatAnotherProgramWrote) {
  WriteAreaFile(kFile);
  OtherProgramAppends({kAppended});
  const auto edit = [] { Squish::AddRemove_Link("A", "9:999/3", true); };
  edit();
  EXPECT_EQ(AreaFileBytes(), AloneOn(kFile + kAppended, edit));
  EXPECT_NE(AreaFileBytes(), kFile + kAppended);
  EXPECT_EQ(m_reports.Lines(), Strings{});
}

TEST_F(AreaFileEditTest, AFileThatChangesAgainIsLeftToTheOtherProgram) {
  WriteAreaFile(kFile);
  OtherProgramAppends({kAppended, "; and again\n"});
  try {
    Squish::AddRemove_Link("A", "9:999/3", true);
    FAIL() << "no error";
  } catch (const SafeWrite::ChangedByOther& e) {
    EXPECT_EQ(e.what(), std::string(Squish::kChangedByOther));
  }
  EXPECT_EQ(AreaFileBytes(), kFile + kAppended + "; and again\n");
  for (const std::string& name : FileSys::ListDirectory(m_scratch.Dir())) {
    EXPECT_FALSE(name.ends_with(".tmp")) << name;
  }
}

// The reports of the first try are about content that is gone: only those
// of the edit that was written are shown.
TEST_F(AreaFileEditTest, OnlyTheReportsOfTheWrittenEditAreShown) {
  WriteAreaFile(kFile);
  OtherProgramAppends({kAppended});
  Squish::LineEdit missing;
  missing.kind = Squish::LineEdit::Kind::AddLink;
  missing.area = "NONE";
  missing.link = "9:999/3";
  Squish::LineEdit add = missing;
  add.area = "B";
  Squish::ApplyLineEdits({missing, add});
  const Strings reports = m_reports.Lines();
  m_reports.Clear();
  EXPECT_EQ(AreaFileBytes(), AloneOn(kFile + kAppended, [&] {
              Squish::ApplyLineEdits({missing, add});
            }));
  EXPECT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports, m_reports.Lines());
}

// A front end may show a report in a box that waits for a person: the
// edit's reports come once the lock is let go, so no other writer waits too.
TEST_F(AreaFileEditTest, TheReportsComeAfterTheLockIsLetGo) {
  WriteAreaFile(kFile);
  Squish::LineEdit missing;
  missing.kind = Squish::LineEdit::Kind::AddLink;
  missing.area = "NONE";
  missing.link = "9:999/3";
  std::vector<bool> lockFree;
  const Basic::ReportSink previous = Basic::SetReportSink([&](const Basic::Report&) {
    lockFree.push_back(TestSupport::WriterLockFree(SelfVar::AreaFile));
  });
  Squish::ApplyLineEdits({missing});
  Basic::SetReportSink(previous);
  EXPECT_EQ(lockFree, std::vector<bool>{true});
}

// Every reading before an edit applies the check, so an edit never starts
// on such a file; the byte-order mark is only pointed out, once per file.
TEST_F(AreaFileEditTest, ReadingRefusesWhatIsNoAreaFileAndWarnsOfAByteOrderMark) {
  const std::string nul = kFile + std::string("\0", 1);
  WriteAreaFile(nul);
  try {
    Squish::AddRemove_Link("A", "9:999/3", true);
    FAIL() << "no error";
  } catch (const AreaFileCheck::Refused& e) {
    EXPECT_EQ(e.what(),
              "the area file " + SelfVar::AreaFile + " holds NUL bytes: it is not a text file");
  }
  EXPECT_EQ(AreaFileBytes(), nul);

  WriteAreaFile("\xEF\xBB\xBF" + kFile);
  (void)Squish::AreaFileImage::Load(SelfVar::AreaFile);
  (void)Squish::AreaFileImage::Load(SelfVar::AreaFile);
  EXPECT_EQ(m_reports.Lines(), Strings{AreaFileCheck::ByteOrderMarkWarning(SelfVar::AreaFile)});
  EXPECT_EQ(m_reports.Reports().front().kind, Basic::ReportKind::Warning);
}

}  // namespace
