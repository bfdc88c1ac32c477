// The tosser cuts every line at its first ';': what follows is a comment that
// no routine reads and every edit keeps at the end of the line, byte for byte.

#include <gtest/gtest.h>

#include "ModelFixture.h"
#include "core/Words.h"
#include "model/AreaFileImage.h"
#include "model/AreaQueries.h"
#include "model/LinkScan.h"
#include "model/SubscriptionEdits.h"

namespace {

using Squish::LineEdit;
using Strings = std::vector<std::string>;

class LineCommentTest : public ModelFixture {
 protected:
  void SetUp() override { SelfVar::SysAddress = "2:5020/1042"; }
  static std::string Around(const std::string& line) {
    return "; areas 52\r\nEchoArea Z z 7 ; 8\n" + line + "\r\nEchoArea Y y 8\n";
  }
};

LineEdit Edit(LineEdit::Kind kind, const std::string& link, int state = 0) {
  return {kind, "A", link, state, 0, ""};
}
LineEdit Flag(LineEdit::Kind kind, int flag, const std::string& value = "") {
  return {kind, "A", "", 0, flag, value};
}

TEST(CommentStart, TheKeptTailTakesTheSpacingInFrontOfTheFirstSemicolon) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"EchoArea A p 52", ""},
      {"EchoArea A p 52 ; linked 2003", " ; linked 2003"},
      {"EchoArea A p 52 \t;a;b", " \t;a;b"},
      {"EchoArea A p 52;old", ";old"},
      {"EchoArea A p -$n\"Fido; talk\" 52", "; talk\" 52"},
      {";EchoArea A p", ";EchoArea A p"},
      {"EchoArea A p 52 ", ""},
  };
  for (const auto& [line, comment] : cases) {
    EXPECT_EQ(TFUnit::CommentOf(line), comment) << line;
    EXPECT_EQ(std::string(TFUnit::CodeOf(line)) + comment, line);
  }
}

TEST_F(LineCommentTest, EveryEditKeepsTheCommentAndReadsNothingInIt) {
  struct Case {
    std::string before;
    LineEdit edit;
    std::string after;
  };
  const std::vector<Case> cases = {
      // A number in the comment is no link: not read, not written among the links.
      {"EchoArea A p -$ 2:5020/52 ; linked 2003", Edit(LineEdit::Kind::AddLink, "2:5020/99"),
       "EchoArea A p -$ 52 99 ; linked 2003"},
      {"EchoArea A p 52;old 2003", Edit(LineEdit::Kind::AddLink, "2:5020/99"),
       "EchoArea A p 52 99;old 2003"},
      {"EchoArea A p 52 99\t;c 7", Edit(LineEdit::Kind::RemoveLink, "2:5020/99"),
       "EchoArea A p 52\t;c 7"},
      {"EchoArea A p 52 ; 53", Edit(LineEdit::Kind::SetLinkState, "2:5020/52", 1),
       "EchoArea A p -x52 ; 53"},
      // Flags in the comment are no flags either.
      {"EchoArea A p 52 ; -0 -$gB", Flag(LineEdit::Kind::SetFlag, SelfVar::kFlagGroup, "A"),
       "EchoArea A p -$gA 52 ; -0 -$gB"},
      {"EchoArea A p -0 52 ;-0", Flag(LineEdit::Kind::RemoveFlag, SelfVar::kFlagTransit),
       "EchoArea A p 52 ;-0"},
      // A ';' inside a quoted description ends the line there too.
      {"EchoArea A p -$n\"Fido; talk\" 52",
       Flag(LineEdit::Kind::SetFlag, SelfVar::kFlagDescription, "New"),
       "EchoArea A p -$n\"New\"; talk\" 52"},
      // A changed AKA writes the links anew against it; the comment's words stay.
      {"EchoArea A p -p2:5020/1042 52 ; old 53",
       Flag(LineEdit::Kind::SetFlag, SelfVar::kFlagAka, "2:463/1234"),
       "EchoArea A p -p2:463/1234 5020/52 ; old 53"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    m_reports.Clear();
    WriteAreaFile(Around(c.before));
    Squish::ApplyLineEdits({c.edit});
    EXPECT_EQ(AreaFileBytes(), Around(c.after));
    EXPECT_EQ(m_reports.Lines(), Strings{});
  }
}

TEST_F(LineCommentTest, ALinkOnlyInTheCommentIsNotFound) {
  WriteAreaFile(Around("EchoArea A p 52 ; 53"));
  Squish::ApplyLineEdits({Edit(LineEdit::Kind::SetLinkState, "2:5020/53", 1)});
  EXPECT_EQ(AreaFileBytes(), Around("EchoArea A p 52 ; 53"));
  EXPECT_EQ(m_reports.Lines(),
            Strings{"Link 2:5020/53 not found in area A [Unit Squish, proc SetLinkState]"});
}

TEST_F(LineCommentTest, QueriesReadTheLineUpToItsComment) {
  WriteAreaFile(
      "EchoArea A;x p 52 ; 53 -x54 garbage\n"
      "EchoArea ;B p 52\n"
      "EchoArea C p -0;transit 52\n"
      "EchoArea D p 52 -0 ; 53\n");
  const Squish::AreaFileImage image = Squish::LoadAreaFile();
  EXPECT_EQ(Squish::GetEveryArea(image), (Strings{"A", "C", "D"}));
  // "EchoArea A;x p 52" is "EchoArea A" to the tosser: no path, no links.
  EXPECT_EQ(image.GetAreaLine("a"), "EchoArea A");
  EXPECT_EQ(Squish::GetLinkedLinks(image, "A", true), Strings{});
  EXPECT_EQ(Squish::GetLinkedLinks(image, "D", true), Strings{"  2:5020/52"});
  EXPECT_EQ(m_reports.Lines(), Strings{});
  // "-0;transit" is the word -0 to the tosser.
  EXPECT_EQ(Squish::LinksOfLine("EchoArea C p -0;transit 52").size(), 0u);
}

// A bare -p among the links changes no base and is no wrong address; edits
// around it keep it where it stands.
TEST_F(LineCommentTest, ABarePFlagAmongTheLinksIsReadWithoutAReport) {
  WriteAreaFile(Around("EchoArea A p 52 -p 53"));
  const Squish::AreaFileImage image = Squish::LoadAreaFile();
  EXPECT_EQ(Squish::GetLinkedLinks(image, "A", true), (Strings{"  2:5020/52", "  2:5020/53"}));
  Squish::ApplyLineEdits({Edit(LineEdit::Kind::SetLinkState, "2:5020/53", 3)});
  EXPECT_EQ(AreaFileBytes(), Around("EchoArea A p 52 -p -z53"));
  EXPECT_EQ(m_reports.Lines(), Strings{});
}

TEST_F(LineCommentTest, ATagOnTwoLinesIsSaidOnceAndOnlyTheFirstLineChanges) {
  const std::string file = "EchoArea DUP p 52\nEchoArea dup q 53\n";
  WriteAreaFile(file);
  Squish::ApplyLineEdits({{LineEdit::Kind::AddLink, "DUP", "2:5020/99", 0, 0, ""},
                          {LineEdit::Kind::AddLink, "dup", "2:5020/98", 0, 0, ""}});
  EXPECT_EQ(AreaFileBytes(), "EchoArea DUP p 52 98 99\nEchoArea dup q 53\n");
  EXPECT_EQ(m_reports.Lines(),
            Strings{"Area DUP is defined on 2 lines; only the first is changed"});
}

}  // namespace
