/*
 * Checks that an edit of one area's line in the area file changes that line and leaves the bytes
 * around it as they were. A test writes a whole file, runs edits through the one-edit routines or
 * as a list through ApplyLineEdits, then compares the file's bytes and, where it matters, the
 * lines reported. The first tests fix what single edits write and report; the last ones hold a
 * long list of edits to the same bytes and reports, and to one read and one rewrite of the file.
 */
#include <gtest/gtest.h>

#include "ModelFixture.h"
#include "core/FileSys.h"
#include "core/IoError.h"
#include "model/AreaQueries.h"
#include "model/SubscriptionEdits.h"

using Strings = std::vector<std::string>;

namespace {

class SubscriptionEditsTest : public ModelFixture {
 protected:
  // The area file holds Line between two lines that must come through untouched.
  std::string Around(const std::string& line) const { return kBefore + line + "\n" + kAfter; }
  // The LocalArea line has the same tag as the area edited and comes first, so a search by tag
  // alone would change the wrong line.
  static inline const std::string kBefore = "; Squish areas\n\tLocalArea TAG local -$\n";
  // The blank and the tab at the end show whether a line that is not edited gets trimmed.
  static inline const std::string kAfter = "EchoArea OTHER other 9:999/3 7 \t\n";
};

struct LinkEditCase {
  std::string before;
  std::string area;
  std::string link;
  // In the cases below 0 leaves no mark, 1 gives -x, 2 -y, 3 -z and 4 -xy.
  int code;  // state code 0..4, or -1 add, -2 remove
  std::string after;
};

void Apply(const LinkEditCase& c) {
  if (c.code >= 0) {
    Squish::SetLinkState(c.area, c.link, c.code);
  } else {
    // Only -1 passes true and adds; -2 passes false and removes.
    Squish::AddRemove_Link(c.area, c.link, c.code == -1);
  }
}

// A short form takes its missing parts from the address before it or from a -p. In "-p2:5020/1 7
// 9:999/7" the 7 is 2:5020/7, so setting the state of 9:999/7 must pass it by and mark the last
// word. Adding 9:999/1.5 behind -p9:999/1 gives .5, a point of the base itself; 998/7 leaves out
// only the zone, while 8:100/2 is in another zone and is written whole.
TEST_F(SubscriptionEditsTest, EditsRewriteOnlyTheAreaLine) {
  const LinkEditCase cases[] = {
      // State changes touch only the state token of the target.
      {"EchoArea TAG path -$ 9:999/3 7 .1", "TAG", "9:999/7", 1,
       "EchoArea TAG path -$ 9:999/3 -x7 .1"},
      {"EchoArea TAG path -$ 9:999/3 -x7 .1", "TAG", "R 9:999/7", 0,
       "EchoArea TAG path -$ 9:999/3 7 .1"},
      {"EchoArea TAG path -$ 9:999/3 7 .1", "TAG", "9:999/7", 4,
       "EchoArea TAG path -$ 9:999/3 -xy7 .1"},
      {"EchoArea TAG path -xy7", "TAG", "9:999/7", 2, "EchoArea TAG path -y7"},
      {"EchoArea TAG path 7 -z.1", "R TAG", "9:999/7.1", 0, "EchoArea TAG path 7 .1"},
      {"EchoArea  TAG   path  -$n\"A 7 b\"  7   8 ", "tag", "9:999/8", 3,
       "EchoArea  TAG   path  -$n\"A 7 b\"  7   -z8 "},
      {"EchoArea TAG path -$ -p2:5020/1 7 9:999/7", "TAG", "9:999/7", 1,
       "EchoArea TAG path -$ -p2:5020/1 7 -x9:999/7"},
      // Adding and removing write the link part anew: sorted, shortest forms.
      {"EchoArea TAG path -$ -p9:999/1 9:998/7 8:100/2 9:999/7", "TAG", "9:999/1.5", -1,
       "EchoArea TAG path -$ -p9:999/1 .5 7 998/7 8:100/2"},
      {"EchoArea TAG path 9:999/7.2", "TAG", "9:999/7.1", -1, "EchoArea TAG path 7.1 .2"},
      {"EchoArea TAG path 7 -x8", "TAG", "R 9:999/7", -2, "EchoArea TAG path -x8"},
      {"EchoArea TAG path 7 -x8", "TAG", "? 9:999/8", -2, "EchoArea TAG path 7"},
      {"EchoArea TAG path 9:999/8 7", "TAG", "9:999/9", -2, "EchoArea TAG path 7 8"},
      {"EchoArea TAG path -$ -$m200 7", "TAG", "9:999/7", -2, "EchoArea TAG path -$ -$m200"},
      {"EchoArea TAG path", "TAG", "9:999/1", -1, "EchoArea TAG path 1"},
      {"  EchoArea  TAG   path  -$  -$gA   7  ", "TAG", "9:999/2", -1,
       "EchoArea  TAG   path  -$  -$gA 2 7"},
      {"EchoArea TAG path -$n\"Two 7 words\" -x7", "TAG", "9:999/6", -1,
       "EchoArea TAG path -$n\"Two 7 words\" 6 -x7"},
      {"EchoArea TAG path -x7 -xy8 -z2:5020/1 -y.1", "TAG", "9:999/3", -1,
       "EchoArea TAG path 3 -x7 -xy8 -z2:5020/1 -y.1"},
      // An address the area already has is not added twice.
      {"EchoArea TAG path -x7 3", "TAG", "9:999/7", -1, "EchoArea TAG path 3 -x7"},
      // Flags among the links join the head; words that are not links follow
      // the links; a lone state token stays last.
      {"EchoArea TAG path 7 broken -$m200 8 -x", "TAG", "9:999/9", -1,
       "EchoArea TAG path -$m200 7 8 9 broken -x"},
  };
  for (const auto& c : cases) {
    // The file is written anew for each case, so no case builds on the result of another.
    WriteAreaFile(Around(c.before));
    Apply(c);
    EXPECT_EQ(AreaFileBytes(), Around(c.after)) << c.before;
  }
}

TEST_F(SubscriptionEditsTest, AreaNotFoundLeavesTheFileAlone) {
  const std::string bytes = Around("EchoArea TAG path 7");
  WriteAreaFile(bytes);
  Squish::SetLinkState("NOPE", "9:999/7", 1);
  Squish::AddRemove_Link("NOPE", "9:999/7", true);
  EXPECT_EQ(AreaFileBytes(), bytes);
  EXPECT_EQ(m_reports.Lines(),
            (Strings{"Area not found [Unit Squish, proc SetLinkState]",
                     "Cound not get area string [Unit Squish, proc AddRemove_Link]"}));
}

TEST_F(SubscriptionEditsTest, StateOfALinkTheAreaLacksIsReportedAndNothingWritten) {
  const std::string bytes = "EchoArea TAG path 7 -x\r\nEchoArea B p\r\n";
  WriteAreaFile(bytes);
  // Taken before the edit, because equal bytes alone would not tell a file left alone from one
  // written again with the same content.
  const long long before = TestSupport::ModificationTimeNs(SelfVar::AreaFile);
  Squish::SetLinkState("TAG", "9:999/8", 1);
  EXPECT_EQ(AreaFileBytes(), bytes);
  EXPECT_EQ(TestSupport::ModificationTimeNs(SelfVar::AreaFile), before);
  EXPECT_EQ(m_reports.Lines(),
            (Strings{"Link 9:999/8 not found in area TAG [Unit Squish, proc SetLinkState]"}));
}

// A word of letters where a link could stand is no link: it stays behind the
// links, said once as a wrong address, and the areas around it are edited.
TEST_F(SubscriptionEditsTest, AWordOfLettersIsNoLinkAndStays) {
  WriteAreaFile("EchoArea A p 7\nEchoArea B p ab:cd/ef\nEchoArea C p 7\n");
  // After the area come the link, the state code, the flag and the flag's value; adding a link
  // leaves the last three at 0 and empty.
  const std::vector<Squish::LineEdit> edits = {
      {Squish::LineEdit::Kind::AddLink, "A", "9:999/8", 0, 0, ""},
      {Squish::LineEdit::Kind::AddLink, "B", "9:999/8", 0, 0, ""},
      {Squish::LineEdit::Kind::AddLink, "C", "9:999/8", 0, 0, ""},
  };
  Squish::ApplyLineEdits(edits);
  EXPECT_EQ(AreaFileBytes(), "EchoArea A p 7 8\nEchoArea B p 8 ab:cd/ef\nEchoArea C p 7 8\n");
  EXPECT_EQ(m_reports.Lines(),
            Strings{"Wrong address \"ab:cd/ef\" [Unit Basic, func RightAddress]"});
}

TEST_F(SubscriptionEditsTest, LineEndsAndOtherLinesComeThroughByteForByte) {
  // The tag stands on two EchoArea lines and a BadArea line, and only the first EchoArea is
  // edited, though it is asked for in lower case. A state change keeps the blanks in front of the
  // line, unlike adding a link. The last line has no end and gets one when the file is written.
  const std::string crlf =
      "; \xA0\xE2\xA8 comment\r\n\r\n  EchoArea TAG path 7\r\nEchoArea TAG second\r\nBadArea TAG "
      "x\r\n"
      "EchoArea X p \x8F\xE0\t\r\nlast without end";
  WriteAreaFile(crlf);
  Squish::SetLinkState("tag", "9:999/7", 2);
  EXPECT_EQ(
      AreaFileBytes(),
      "; \xA0\xE2\xA8 comment\r\n\r\n  EchoArea TAG path -y7\r\nEchoArea TAG second\r\nBadArea "
      "TAG x\r\n"
      "EchoArea X p \x8F\xE0\t\r\nlast without end\r\n");

  // Every line keeps its own line end, the edited one too.
  WriteAreaFile("EchoArea TAG path 7\nx\r\nEchoArea B p 7\r\ny\n");
  Squish::AddRemove_Link("TAG", "9:999/8", true);
  Squish::AddRemove_Link("B", "9:999/5", true);
  EXPECT_EQ(AreaFileBytes(), "EchoArea TAG path 7 8\nx\r\nEchoArea B p 5 7\r\ny\n");
}

// Every area gets a link added, a state set and a group set; an area that
// does not exist is reported and skipped.
std::vector<Squish::LineEdit> EditsForAreas(int count) {
  std::vector<Squish::LineEdit> edits;
  for (int i = 0; i < count; ++i) {
    // Lower case here and upper case in HubAreaFile, so each edit also relies on tags matching
    // without regard to case.
    const std::string tag = "area" + std::to_string(i);
    edits.push_back({Squish::LineEdit::Kind::AddLink, tag, "9:999/100", 0, 0, ""});
    // The blanks in front of the address must not keep the link from being found.
    edits.push_back({Squish::LineEdit::Kind::SetLinkState, tag, "  9:999/7", 4, 0, ""});
    edits.push_back({Squish::LineEdit::Kind::SetFlag, tag, "", 0, SelfVar::kFlagGroup, "B"});
  }
  edits.push_back({Squish::LineEdit::Kind::RemoveLink, "MISSING", "9:999/7", 0, 0, ""});
  return edits;
}

std::string HubAreaFile(int count) {
  std::string bytes = "; hub areas\r\n";
  for (int i = 0; i < count; ++i) {
    bytes += "EchoArea AREA" + std::to_string(i) + " /msg/a" + std::to_string(i) +
             " -$ -p9:999/1 " + (i % 3 == 0 ? "-x7 " : "7 ") + "2:5020/" +
             std::to_string(i % 50 + 1) + "\r\n";
  }
  return bytes;
}

TEST_F(SubscriptionEditsTest, ManyEditsInOnePassGiveTheBytesOfTheOneByOneRoutines) {
  const std::string bytes = HubAreaFile(150);
  const std::vector<Squish::LineEdit> edits = EditsForAreas(150);
  WriteAreaFile(bytes);
  for (const auto& e : edits) {
    if (e.kind == Squish::LineEdit::Kind::SetFlag) {
      // A flag goes through a list of one edit, so it too costs a pass of its own here.
      Squish::ApplyLineEdits({e});
    } else if (e.kind == Squish::LineEdit::Kind::SetLinkState) {
      Squish::SetLinkState(e.area, e.link, e.state);
    } else {
      Squish::AddRemove_Link(e.area, e.link, e.kind == Squish::LineEdit::Kind::AddLink);
    }
  }
  const std::string oneByOne = AreaFileBytes();
  const Strings reportsOneByOne = m_reports.Lines();

  // Without this the second run's reports would follow those of the first and the lists could not
  // be equal.
  m_reports.Clear();
  WriteAreaFile(bytes);
  Squish::ApplyLineEdits(edits);
  EXPECT_EQ(AreaFileBytes(), oneByOne);
  EXPECT_EQ(m_reports.Lines(), reportsOneByOne);
  // Equal results would also come from two runs that changed nothing, so one line is checked in
  // full: AREA3 began as -x7 2:5020/4.
  EXPECT_NE(oneByOne.find("EchoArea AREA3 /msg/a3 -$ -$gB -p9:999/1 -xy7 100 2:5020/4\r\n"),
            std::string::npos);
}

TEST_F(SubscriptionEditsTest, AThousandAreaCommandReadsOnceAndRewritesOnce) {
  WriteAreaFile(HubAreaFile(1000));
  // Set to zero after the file is written, so that only what ApplyLineEdits does is counted; the
  // test's own look at the bytes comes after the checks.
  FileSys::Counters() = {};
  Squish::ApplyLineEdits(EditsForAreas(1000));
  EXPECT_EQ(FileSys::Counters().reads, 1U);
  EXPECT_EQ(FileSys::Counters().replacements, 1U);
  EXPECT_NE(
      AreaFileBytes().find("EchoArea AREA999 /msg/a999 -$ -$gB -p9:999/1 -xy7 100 2:5020/50\r\n"),
      std::string::npos);
}

}  // namespace
