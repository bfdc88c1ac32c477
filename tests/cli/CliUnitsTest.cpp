// The units the command-line tool adds: the unified diff, selectors, the
// UTF-8 edge, the area file check, and the model pieces it shares with the
// editor (configuration summary and write step, the appended area line).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>

#include "cli/Selection.h"
#include "cli/UnifiedDiff.h"
#include "core/SelfVar.h"
#include "core/TagPattern.h"
#include "maintenance/AreaAppend.h"
#include "model/AreaConfig.h"
#include "model/AreaConfigWrite.h"
#include "model/AreaFileCheck.h"
#include "support/TestSupport.h"

namespace {

TEST(UnifiedDiff, PrintsHunksAsDiffDoes) {
  const std::string before = "a\nb\nc\nd\ne\nf\ng\nh\ni\nj\nk\nl\nm\n";
  const std::string after = "a\nB\nc\nd\ne\nf\ng\nh\ni\nj\nk\nl\nm\nn";
  EXPECT_EQ(UnifiedDiff::Diff(before, after, "old", "new"),
            "--- old\n+++ new\n"
            "@@ -1,5 +1,5 @@\n a\n-b\n+B\n c\n d\n e\n"
            "@@ -11,3 +11,4 @@\n k\n l\n m\n+n\n\\ No newline at end of file\n");
  // Equal texts give an empty string, without even the two header lines.
  EXPECT_EQ(UnifiedDiff::Diff(before, before, "old", "new"), "");
  // An empty old file is the range 0,0, while a count of one is left out, so the new side is just
  // +1. The CR is part of the line and is printed with it.
  EXPECT_EQ(UnifiedDiff::Diff("", "x\r\n", "f", "f"), "--- f\n+++ f\n@@ -0,0 +1 @@\n+x\r\n");
  // A final line end alone counts as a change: the same "x" is removed with the marker and added
  // without it.
  EXPECT_EQ(UnifiedDiff::Diff("x", "x\n", "f", "f"),
            "--- f\n+++ f\n@@ -1 +1 @@\n-x\n\\ No newline at end of file\n+x\n");
}

// Random edits of random files: patch(1) turns the old file into the new one.
TEST(UnifiedDiff, PatchAppliesItExactly) {
  const TestSupport::Scratch scratch;
  // The fixed seed makes each run draw the same numbers, so a failing round can be repeated.
  std::mt19937 random(42);
  for (int round = 0; round < 25; ++round) {
    std::vector<std::string> lines;
    const int count = static_cast<int>(random() % 60);
    // Few different letters, with a and b twice as likely as the others, give many equal lines.
    // The diff then has many ways to pair old and new lines and must still pick one that patch can
    // apply.
    for (int i = 0; i < count; ++i) lines.push_back(std::string(1, "abcab;"[random() % 6]));
    std::string before, after;
    for (const auto& line : lines) before += line + "\n";
    for (const auto& line : lines) {
      // Of ten rolls, 0 drops the line, 1 puts a new line before it, 2 changes it, and 3 to 9 keep
      // it, so unchanged stretches of varying length lie between the edits.
      const auto roll = random() % 10;
      if (roll == 0) continue;
      if (roll == 1) after += "new\n";
      after += (roll == 2 ? "changed " + line : line) + "\n";
    }
    // In about a third of the rounds the last LF goes, which brings the "No newline at end of
    // file" marker into the diff. The number is drawn before the test for empty, so the sequence
    // moves on equally in either case.
    if (random() % 3 == 0 && !after.empty()) after.pop_back();
    const std::string diff = UnifiedDiff::Diff(before, after, "file", "file");
    scratch.Write("file", before);
    scratch.Write("change.diff", diff);
    // With -o the result goes to a file of its own and the old file stays as it was, so the check
    // below compares what patch made with the text the diff was built from.
    const std::string command = "patch -s -o " + scratch.Path("out") + " " + scratch.Path("file") +
                                " " + scratch.Path("change.diff");
    ASSERT_EQ(std::system(command.c_str()), 0) << diff;
    EXPECT_EQ(scratch.Read("out"), after) << diff;
  }
}

TEST(Selection, GlobsMatchWholeTagsIgnoringLetterCase) {
  struct Case {
    const char* pattern;
    const char* text;
    bool match;
  };
  // The pattern must cover the whole tag: "RU.*" fails on "SU.RU.X" although RU. occurs inside it.
  // A star may stand for nothing, a question mark needs exactly one character, and "a*b*c" fails
  // on "aXbYbZ" for want of a final c. The last case shows that letter case is ignored for Latin
  // letters only: 0xC0 and 0xE0 are the capital and small form of one letter in CP1251, yet they
  // do not match.
  for (const Case& c : std::vector<Case>{{"RU.*", "RU.FIDO", true},
                                         {"ru.*", "RU.FIDO", true},
                                         {"RU.*", "SU.RU.X", false},
                                         {"*.FIDO", "RU.FIDO", true},
                                         {"R?.F*O", "RU.FIDO", true},
                                         {"?", "", false},
                                         {"*", "", true},
                                         {"**a*", "xxaxx", true},
                                         {"a*b*c", "aXbYbZc", true},
                                         {"a*b*c", "aXbYbZ", false},
                                         {"\xC0*", "\xE0x", false}}) {
    EXPECT_EQ(TagPattern::GlobMatch(c.pattern, c.text), c.match) << c.pattern << " " << c.text;
  }
  // A plain word is matched like a pattern, so "b" takes both "B" and "b", in the order of the tag
  // list. "Q*" finds nothing and is handed back as unmatched, while the tags found by the other
  // selector are still returned.
  const auto result = Selection::Select({"A", "B", "b", "C"}, {"b", "Q*"}, false);
  EXPECT_EQ(result.tags, (std::vector<std::string>{"B", "b"}));
  EXPECT_EQ(result.unmatched, "Q*");
}

// An empty result means that the bytes are accepted, so EXPECT_FALSE marks the good files, the
// empty file among them.
TEST(AreaFileCheck, OnlyTextFilesOfLines) {
  EXPECT_FALSE(AreaFileCheck::Problem(""));
  EXPECT_FALSE(AreaFileCheck::Problem("a\r\nb\rc\n"));  // a lone CR inside a line is kept
  // The limit counts the text of a line without its CR LF: exactly kMaxLineBytes characters pass
  // even though the line is two bytes longer in the file.
  EXPECT_FALSE(AreaFileCheck::Problem(std::string(AreaFileCheck::kMaxLineBytes, 'x') + "\r\n"));
  // The explicit length keeps the NUL and what follows it; without it the string would end after
  // "a" and the case would test nothing.
  EXPECT_TRUE(AreaFileCheck::Problem(std::string("a\0b\n", 4)));
  // Here the last CR ends the file with no LF after it, which is refused, unlike the CR inside a
  // line above.
  EXPECT_TRUE(AreaFileCheck::Problem("a\rb\r"));
  // One byte over the limit is refused in a last line that has no line end, too.
  EXPECT_TRUE(AreaFileCheck::Problem("a\n" + std::string(AreaFileCheck::kMaxLineBytes + 1, 'x')));
}

// Folds the lines in every order; the summary must not depend on it.
AreaConfig::View ViewInEveryOrder(std::vector<std::string> lines) {
  // next_permutation stops after the highest order, so starting from the sorted one is what makes
  // it visit them all. Three different lines give six orders; two equal lines give one.
  std::sort(lines.begin(), lines.end());
  const AreaConfig::View first = AreaConfig::Display(AreaConfig::Summarize(lines));
  while (std::next_permutation(lines.begin(), lines.end())) {
    const AreaConfig::View other = AreaConfig::Display(AreaConfig::Summarize(lines));
    // Only the state and whether there is a text are compared between orders. The exact text is
    // checked by the caller on the view of the sorted order.
    EXPECT_EQ(other.StoreLast.State, first.StoreLast.State);
    EXPECT_EQ(other.StoreLast.Text.empty(), first.StoreLast.Text.empty());
  }
  return first;
}

TEST(AreaConfigSummary, PurgeFieldsAsTheCommandFoldsThem) {
  using AreaConfig::Check;
  struct Case {
    std::vector<std::string> flags;  // what follows the path on each line
    Check state;
    bool enabled;
    std::string text;
  };
  // The state tells on how many lines the flag stands: on all it is Checked, on none Unchecked, on
  // some Undetermined. The field is enabled only when Checked, and its text is filled only when
  // the values also agree. So 100 and 200 give Checked with an empty text, and so do 100 and 0100,
  // because values are compared as text and not as numbers.
  for (const Case& c : std::vector<Case>{
           {{"-$m100"}, Check::Checked, true, "100"},
           {{""}, Check::Unchecked, false, ""},
           {{"-$m100", ""}, Check::Undetermined, false, ""},
           {{"-$m100", "-$m200"}, Check::Checked, true, ""},
           {{"-$m100", "-$m100"}, Check::Checked, true, "100"},
           {{"-$m100", "-$m200", ""}, Check::Undetermined, false, ""},
           {{"-$m100", "-$m0100"}, Check::Checked, true, ""},
           // A flag without a value counts as absent.
           {{"-$m", ""}, Check::Unchecked, false, ""},
           {{"-$m", "-$m100"}, Check::Undetermined, false, ""},
       }) {
    std::vector<std::string> lines;
    // The flags end the line: a value-less flag followed by a word would take that word as its
    // value.
    for (const auto& flags : c.flags) lines.push_back("EchoArea T p 2:5020/1 " + flags);
    const AreaConfig::View view = ViewInEveryOrder(lines);
    EXPECT_EQ(view.StoreLast.State, c.state) << c.flags.front();
    EXPECT_EQ(view.StoreLast.FieldEnabled, c.enabled) << c.flags.front();
    EXPECT_EQ(view.StoreLast.Text, c.text) << c.flags.front();
  }
}

TEST(AreaConfigSummary, ValuesPresenceAndDescription) {
  using AreaConfig::Check;
  // The two lines differ only in the tag and in -0, so Visible alone is Undetermined. With no -p
  // on either line the address shows as NONE instead of an empty text.
  auto view = AreaConfig::Display(
      AreaConfig::Summarize({"EchoArea A p -$ -$l2 -$gB -$n\"\x8F\xE0\xA8\xAC\xA5\xE0\" 1",
                             "EchoArea B p -$ -$l2 -0 -$gB -$n\"\x8F\xE0\xA8\xAC\xA5\xE0\" 1"}));
  EXPECT_EQ(view.Description, "\xCF\xF0\xE8\xEC\xE5\xF0");  // shown in CP1251
  EXPECT_FALSE(view.DescriptionGrey);
  EXPECT_EQ(view.LinkTypeButton, 2);
  EXPECT_EQ(view.Group, "B");
  EXPECT_EQ(view.Aka, "NONE");
  EXPECT_EQ(view.Visible, Check::Undetermined);
  EXPECT_EQ(view.Squish, Check::Checked);
  EXPECT_EQ(view.ControlInfo, Check::Unchecked);

  // Line C has none of the flags, so the link type is 2 on one line and absent on the others: no
  // button is chosen, and the group is empty. Differing descriptions give way to a grey
  // placeholder text.
  view = AreaConfig::Display(AreaConfig::Summarize(
      {"EchoArea A p -$l2 -$gB -$n\"Alpha\"", "EchoArea B p -$gC -$n\"Beta\"", "EchoArea C p"}));
  EXPECT_EQ(view.Description, AreaConfig::kDifferentDescription);
  EXPECT_TRUE(view.DescriptionGrey);
  EXPECT_EQ(view.LinkTypeButton, -1);
  EXPECT_EQ(view.Group, "");
  // A link type that has no button gives -1 as well, even when a single line is summarized and
  // nothing can differ.
  EXPECT_EQ(AreaConfig::Display(AreaConfig::Summarize({"EchoArea A p -$l9"})).LinkTypeButton, -1);

  // Long values are compared in full, not as a 30-character cut.
  const std::string longAka = "-p2:5020/1234.1234567890123456789012345";
  view = AreaConfig::Display(
      AreaConfig::Summarize({"EchoArea A p " + longAka, "EchoArea B p " + longAka}));
  EXPECT_EQ(view.Aka, longAka.substr(2));
  // The list holds the system's own addresses, then NONE, then the address of the view, which is
  // added here because it is not among the first. substr(2) cuts off the -p.
  EXPECT_EQ(AreaConfig::AkaItems({"2:5020/1234"}, view),
            (std::vector<std::string>{"2:5020/1234", "NONE", longAka.substr(2)}));
  EXPECT_EQ(AreaConfig::Title({"RU.FIDO"}), "RU.FIDO");
  EXPECT_EQ(AreaConfig::Title({"A", "B", "C"}), "Selected 3 areas");
}

TEST(AreaConfigWrite, WhatEachControlWrites) {
  using AreaConfig::FlagWrite;
  // The recorder has to exist before the first call, as it collects the messages that refused
  // values report.
  const TestSupport::ReportRecorder recorder;
  // Spaces, tabs and control characters are trimmed from the ends, then the CP1251 text is turned
  // into the CP866 bytes that the area file holds.
  EXPECT_EQ(AreaConfig::DescriptionWrite(" \t\xCF\xF0\xE8\xEC\xE5\xF0 \x01"),
            (FlagWrite{SelfVar::kFlagDescription, false, "\x8F\xE0\xA8\xAC\xA5\xE0"}));
  EXPECT_EQ(AreaConfig::DescriptionWrite("  "), (FlagWrite{SelfVar::kFlagDescription, true, ""}));
  EXPECT_EQ(AreaConfig::LinkTypeWrite(0), (FlagWrite{SelfVar::kFlagLinkType, true, ""}));
  EXPECT_EQ(AreaConfig::LinkTypeWrite(5), (FlagWrite{SelfVar::kFlagLinkType, false, "5"}));
  // Visible works the other way round from Squish: switching it off writes a flag without a value.
  EXPECT_EQ(AreaConfig::VisibleWrite(false), (FlagWrite{SelfVar::kFlagTransit, false, ""}));
  EXPECT_EQ(AreaConfig::SquishWrite(false), (FlagWrite{SelfVar::kFlagSquish, true, ""}));
  EXPECT_EQ(AreaConfig::PurgeValueWrite(SelfVar::kFlagDays, " 14\t"),
            (FlagWrite{SelfVar::kFlagDays, false, "14"}));
  EXPECT_EQ(AreaConfig::GroupWrite("none"), (FlagWrite{SelfVar::kFlagGroup, true, ""}));
  EXPECT_EQ(AreaConfig::GroupWrite("q"), (FlagWrite{SelfVar::kFlagGroup, false, "Q"}));
  // Checked before the refusals start, so the four messages below come from those alone.
  EXPECT_TRUE(recorder.Lines().empty());

  // A blank purge value is refused, while a blank description above is a valid write.
  EXPECT_FALSE(AreaConfig::PurgeValueWrite(SelfVar::kFlagDays, " "));
  EXPECT_FALSE(AreaConfig::DescriptionWrite("a\"b"));
  EXPECT_FALSE(AreaConfig::GroupWrite("AB"));
  EXPECT_FALSE(AreaConfig::ComboWrite(SelfVar::kFlagAka, "2:5020/9", {"2:5020/1", "NONE"}));
  EXPECT_EQ(recorder.Lines(),
            (std::vector<std::string>{"Entered value is not valid, please re-enter.",
                                      "Entered value is not valid, please re-enter.",
                                      "Select value from list", "Select value from list"}));

  // One step holds one edit for each area, in the order given, all with the same flag and value.
  // The size is asserted first because edits[1] is read next.
  const auto edits = AreaConfig::WriteStep({"A", "B"}, AreaConfig::LinkTypeWrite(3));
  ASSERT_EQ(edits.size(), 2u);
  EXPECT_EQ(edits[1].area, "B");
  EXPECT_EQ(edits[1].kind, Squish::LineEdit::Kind::SetFlag);
  EXPECT_EQ(edits[1].flag, SelfVar::kFlagLinkType);
  EXPECT_EQ(edits[1].value, "3");
}

// Texts that would break the line, or that the area file could not hold, and
// counts the tosser would not read as numbers: refused, for the editor and the tool alike.
TEST(AreaConfigWrite, RefusedAndAcceptedTexts) {
  const TestSupport::ReportRecorder recorder;
  // The last two bytes are the euro sign and the no-break space of CP1251, which have no CP866
  // form. They are refused rather than stored as a substitute character.
  for (const char* refused : {"a\"b", "Links; cut here", "tab\x7F", "euro \x88", "nbsp\xA0x"}) {
    EXPECT_FALSE(AreaConfig::DescriptionWrite(refused)) << refused;
  }
  // Yo and the numero sign have CP866 forms.
  EXPECT_EQ(AreaConfig::DescriptionWrite("\xA8\xB9 1")->Value, "\xF0\xFC 1");
  // Only digits count, and at most nine of them: the ten digits of 1234567890 are refused here,
  // and 123456789 is accepted below. Signs, hex, fractions and inner spaces are refused, while
  // spaces around the number are not.
  for (const char* refused : {"abc", "1 2", "-5", "+5", "0x10", "1234567890", "12.5", ""}) {
    EXPECT_FALSE(AreaConfig::PurgeValueWrite(SelfVar::kFlagStoreLast, refused)) << refused;
  }
  for (const char* accepted : {"0", "123456789", " 007 "}) {
    EXPECT_TRUE(AreaConfig::PurgeValueWrite(SelfVar::kFlagSaveNew, accepted)) << accepted;
  }
  // Five descriptions and eight counts were refused, with one message each; the accepted texts add
  // none.
  EXPECT_EQ(recorder.Lines(),
            std::vector<std::string>(13, "Entered value is not valid, please re-enter."));
}

TEST(AreaAppend, TheNewLineAndWhereItGoes) {
  EXPECT_EQ(AreaAppend::NewAreaLine("NEW.AREA", "/fido/msg", "NEWAREA", "2:5020/1234"),
            "EchoArea NEW.AREA /fido/msg/NEWAREA -$ -p2:5020/1234");
  struct Case {
    std::string before, after;
  };
  // A text without a final line end gets one first, so the new line never joins the last one; an
  // empty file therefore starts with a line end. LF is used when there is no line end to go by. In
  // "a\r\nb\n" the two kinds are level and CR LF is taken.
  for (const Case& c : std::vector<Case>{{"", "\nL\n"},
                                         {"a\n", "a\nL\n"},
                                         {"a\r\n", "a\r\nL\r\n"},
                                         {"a", "a\nL\n"},
                                         {"a\r\nb", "a\r\nb\r\nL\r\n"},
                                         // A last line end of another kind is still one.
                                         {"a\r\nb\n", "a\r\nb\nL\r\n"},
                                         // A new line takes the end most lines have.
                                         {"a\nb\r\nc\r\nd", "a\nb\r\nc\r\nd\r\nL\r\n"}}) {
    EXPECT_EQ(AreaAppend::AppendedBytes(c.before, "L"), c.after);
  }
}

}  // namespace
