// Every edit keeps what the tosser reads in the rest of the line: words are
// separated by blanks and tabs, short forms are completed against the last
// word before them, and a -p restarts completion from its value.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

#include "ModelFixture.h"
#include "core/Address.h"
#include "model/LinkEntries.h"
#include "model/LinkScan.h"
#include "model/SubscriptionEdits.h"

namespace {

using Squish::LineEdit;
using Strings = std::vector<std::string>;

constexpr std::string_view kWrong = " [Unit Basic, func RightAddress]";
const std::string kNoPath = "Area TWO has no message base path; its line is left as it is";

struct EditCase {
  std::string before;
  LineEdit edit;
  std::string after;
  Strings reports;
};

class TosserReadingTest : public ModelFixture {
 protected:
  void SetUp() override { SelfVar::SysAddress = "2:5020/1042"; }
  // The edited line between lines of both line ends, which must stay as they are.
  static std::string Around(const std::string& line) {
    return "; areas\r\nEchoArea Z z 7\n" + line + "\r\nEchoArea Y y 8\n";
  }
  void Check(const std::vector<EditCase>& cases);
};

LineEdit Add(const std::string& address) {
  return {LineEdit::Kind::AddLink, "A", address, 0, 0, ""};
}
LineEdit Remove(const std::string& address) {
  return {LineEdit::Kind::RemoveLink, "A", address, 0, 0, ""};
}
LineEdit State(const std::string& address, int code) {
  return {LineEdit::Kind::SetLinkState, "A", address, code, 0, ""};
}
LineEdit SetFlag(int flag, const std::string& value) {
  return {LineEdit::Kind::SetFlag, "A", "", 0, flag, value};
}
LineEdit RemoveFlag(int flag) { return {LineEdit::Kind::RemoveFlag, "A", "", 0, flag, ""}; }
LineEdit OnTwo(LineEdit edit) {
  edit.area = "TWO";
  return edit;
}

// Each edit on a file that holds its line among others: only that line changes.
void TosserReadingTest::Check(const std::vector<EditCase>& cases) {
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.before);
    m_reports.Clear();
    WriteAreaFile(Around(c.before));
    Squish::ApplyLineEdits({c.edit});
    EXPECT_EQ(AreaFileBytes(), Around(c.after));
    EXPECT_EQ(m_reports.Lines(), c.reports);
  }
}

std::string WrongAddress(const std::string& shown) {
  return "Wrong address \"" + shown + "\"" + std::string(kWrong);
}

// An edit whose new line would read other links differently (a quote that
// now opens a description over the links, a prefix left before a link, a
// description that no longer ends where it did) is refused and leaves the line.
TEST_F(TosserReadingTest, EditsThatWouldChangeOtherLinksLeaveTheLine) {
  const auto refused = [](const char* sender) {
    return Strings{
        "Area A: the edit would change other links the tosser reads; its line is "
        "left as it is [" +
        std::string(sender) + "]"};
  };
  const char* link = "Unit Squish, proc AddRemove_Link";
  const char* flag = "Unit Squish, proc SetAreaFlag";
  Check({
      {"EchoArea A p 52 x\"y -$n\"d\"",
       Add("2:5020/53"),
       "EchoArea A p 52 x\"y -$n\"d\"",
       {WrongAddress("x\"y"), refused(link).front()}},
      {"EchoArea A p 52 53 x\"y", SetFlag(SelfVar::kFlagDescription, "New"),
       "EchoArea A p 52 53 x\"y", refused(flag)},
      {"EchoArea A p -$nfoo 52 -$nbar 53 \"x\"", RemoveFlag(SelfVar::kFlagDescription),
       "EchoArea A p -$nfoo 52 -$nbar 53 \"x\"", refused(flag)},
      {"EchoArea A p 5020/1 -x -p2:5030/1 52", RemoveFlag(SelfVar::kFlagAka),
       "EchoArea A p 5020/1 -x -p2:5030/1 52", refused(flag)},
  });
}

TEST_F(TosserReadingTest, OddWordsKeepTheLinksAroundThem) {
  const std::vector<EditCase> cases = {
      // An address the check rejects is reported and not written.
      {"EchoArea A p -$ 2:5020/52",
       Add("2:5030/7.40000"),
       "EchoArea A p -$ 2:5020/52",
       {WrongAddress("2:5030/7.40000")}},
      {"EchoArea A p -$ 52",
       Remove("2:5020/52.40000"),
       "EchoArea A p -$ 52",
       {WrongAddress("2:5020/52.40000")}},
      // A word the tosser reads as an address moves the base: 3 is 2:5030/3.
      {"EchoArea A p -$ 52 5030/7.40000 3",
       Add("2:5020/3"),
       "EchoArea A p -$ 3 52 5030/3 5030/7.40000",
       {WrongAddress("2:5030/7.40000")}},
      {"EchoArea A p 52 5030/7.40000 3 -$gB",
       Remove("2:5030/3"),
       "EchoArea A p -$gB 52 5030/7.40000",
       {WrongAddress("2:5030/7.40000")}},
      // A relative odd word before and after the links: written in full where
      // its place after the links would complete it against another link.
      {"EchoArea A p -$ .40000 52",
       Add("2:5020/7"),
       "EchoArea A p -$ 7 52 2:5020/1042.40000",
       {WrongAddress("2:5020/1042.400")}},
      {"EchoArea A p 52 .40000 5030/7",
       Add("2:5020/3"),
       "EchoArea A p 3 52 5030/7 2:5020/52.40000",
       {WrongAddress("2:5020/52.40000")}},
      {"EchoArea A p 52 abc 7", Add("2:5020/3"), "EchoArea A p 3 7 52 abc", {WrongAddress("abc")}},
      // A state change reads the links as the tosser does, and says nothing of odd words.
      {"EchoArea A p 5030/7.40000 3", State("2:5030/3", 1), "EchoArea A p 5030/7.40000 -x3", {}},
      {"EchoArea A p 5030/7.40000 3",
       State("2:5020/3", 1),
       "EchoArea A p 5030/7.40000 3",
       {"Link 2:5020/3 not found in area A [Unit Squish, proc SetLinkState]"}},
      // The shortest form of a point of another node whose number begins
      // with the base's: never taken for a point of the base.
      {"EchoArea A p -p9:999/1", Add("9:999/10.5"), "EchoArea A p -p9:999/1 10.5", {}},
  };
  Check(cases);
}

// The address typed for adding or removing, as the input boxes and the tool take it.
TEST_F(TosserReadingTest, ATypedAddressIsCompletedAndChecked) {
  EXPECT_EQ(Squish::LinkAddressToEdit(" 52 "), "2:5020/52");
  EXPECT_EQ(Squish::LinkAddressToEdit("1042.3"), "2:5020/1042.3");
  EXPECT_EQ(Squish::LinkAddressToEdit("463/7"), "2:463/7");
  EXPECT_EQ(Squish::LinkAddressToEdit("3:50/7.1"), "3:50/7.1");
  EXPECT_TRUE(m_reports.Lines().empty());
  EXPECT_EQ(Squish::LinkAddressToEdit("5030/7.40000"), std::nullopt);
  EXPECT_EQ(Squish::LinkAddressToEdit("1:2/3"), "1:2/3");
  EXPECT_EQ(Squish::LinkAddressToEdit("0:2/3"), std::nullopt);
  EXPECT_EQ(Squish::LinkAddressToEdit(""), std::nullopt);
  EXPECT_EQ(m_reports.Lines(),
            (Strings{WrongAddress("2:5030/7.40000"), WrongAddress("0:2/3"), WrongAddress("")}));
}

TEST_F(TosserReadingTest, TabsSeparateWordsAndStayWhereNothingChanges) {
  const std::vector<EditCase> cases = {
      {"EchoArea\tA\tp\t-$\t52\t1042.3", Add("2:5020/7"), "EchoArea\tA\tp\t-$ .3 7 52", {}},
      {"EchoArea\tA\tp\t-$\t52\t-y1042.3\t",
       State("2:5020/1042.3", 1),
       "EchoArea\tA\tp\t-$\t52\t-x1042.3\t",
       {}},
      {"EchoArea A p\t-$ -0 9", RemoveFlag(SelfVar::kFlagTransit), "EchoArea A p\t-$ 9", {}},
      {"EchoArea A p 2:5020/7\t8", Add("2:5020/9"), "EchoArea A p 7 8 9", {}},
      {"EchoArea\tA\tp\t-$\t-p2:463/1\t52",
       SetFlag(SelfVar::kFlagGroup, "A"),
       "EchoArea\tA\tp\t-$\t-$gA -p2:463/1\t52",
       {}},
      {"\tEchoArea\tA\tp\t-x\t52", State("2:5020/52", 0), "\tEchoArea\tA\tp\t52", {}},
      {"EchoArea\tA\tp\t-p2:5020/1042\t52\t.40000\t1042",
       SetFlag(SelfVar::kFlagAka, "2:463/1234"),
       "EchoArea\tA\tp\t-p2:463/1234\t5020/52\t.40000\t1042",
       {}},
      {"EchoArea\tA\tp\t-$\t.40000\t52\t5030/7.40000\t3",
       Add("2:5020/7"),
       "EchoArea\tA\tp\t-$ 7 52 5030/3 2:5020/1042.40000 5030/7.40000",
       {WrongAddress("2:5020/1042.400"), WrongAddress("2:5030/7.40000")}},
  };
  Check(cases);
}

TEST_F(TosserReadingTest, ALineWithoutAPathIsLeftAlone) {
  const std::vector<std::pair<LineEdit, std::string>> edits = {
      {OnTwo(Add("2:5020/7")), "AddRemove_Link"},
      {OnTwo(Remove("2:5020/7")), "AddRemove_Link"},
      {OnTwo(State("2:5020/7", 1)), "SetLinkState"},
      {OnTwo(SetFlag(SelfVar::kFlagGroup, "A")), "SetAreaFlag"},
      {OnTwo(RemoveFlag(SelfVar::kFlagSquish)), "SetAreaFlag"},
  };
  for (const std::string line : {"EchoArea TWO", "EchoArea\tTWO\t "}) {
    for (const auto& [edit, routine] : edits) {
      SCOPED_TRACE(line + " " + routine);
      m_reports.Clear();
      WriteAreaFile(Around(line));
      Squish::ApplyLineEdits({edit});
      EXPECT_EQ(AreaFileBytes(), Around(line));
      EXPECT_EQ(m_reports.Lines(), Strings{kNoPath + " [Unit Squish, proc " + routine + "]"});
    }
  }
}

TEST_F(TosserReadingTest, FlagsGoInFrontOfTheLinksAndTheAkaKeepsEveryLinksNode) {
  const std::string general = "EchoArea A p -$gB 2:5020/52 1042 -y.3";
  const std::vector<EditCase> cases = {
      {general,
       SetFlag(SelfVar::kFlagDescription, "Two words"),
       "EchoArea A p -$gB -$n\"Two words\" 2:5020/52 1042 -y.3",
       {}},
      {general,
       SetFlag(SelfVar::kFlagAka, "2:463/1234"),
       "EchoArea A p -$gB -p2:463/1234 5020/52 1042 -y.3",
       {}},
      // A flag written among the links by hand stays there.
      {"EchoArea A p 52 -$gB 53",
       SetFlag(SelfVar::kFlagSquish, ""),
       "EchoArea A p -$ 52 -$gB 53",
       {}},
      {"EchoArea A p -p2:5020/1042 52 1042",
       SetFlag(SelfVar::kFlagAka, "2:463/1234"),
       "EchoArea A p -p2:463/1234 5020/52 1042",
       {}},
      {"EchoArea A p -p2:5020/1042 -x52 -z.3 2:463/7",
       SetFlag(SelfVar::kFlagAka, "2:463/1"),
       "EchoArea A p -p2:463/1 -x5020/52 -z.3 463/7",
       {}},
      // Without the AKA the links are completed from the main address.
      {"EchoArea A p -p2:463/1234 52 5030/7.40000 .1",
       RemoveFlag(SelfVar::kFlagAka),
       "EchoArea A p 463/52 5030/7.40000 .1",
       {}},
      {"EchoArea A p -p2:463/1 .40000 52",
       SetFlag(SelfVar::kFlagAka, "2:5020/1042"),
       "EchoArea A p -p2:5020/1042 2:463/1.40000 52",
       {}},
      // An AKA written after the links by hand: the links before it were read
      // from the main address, those after it from the AKA.
      {"EchoArea A p 52 -p2:463/1 7",
       SetFlag(SelfVar::kFlagAka, "2:463/2"),
       "EchoArea A p -p2:463/2 5020/52 463/7",
       {}},
      // The AKA the line already holds: nothing to change, the bytes stay.
      {"EchoArea A p 52 -p2:463/1 7",
       SetFlag(SelfVar::kFlagAka, "2:463/1"),
       "EchoArea A p 52 -p2:463/1 7",
       {}},
      {"EchoArea A p 52 -p2:463/1 7", Add("2:5020/3"), "EchoArea A p -p2:463/1 7 5020/3 52", {}},
  };
  Check(cases);
}

// Lines as sysops write them: links in every short form, with and without
// state tokens, odd words, flags among the links, tabs and runs of blanks.
class LineGenerator {
 public:
  explicit LineGenerator(unsigned seed) : m_random(seed) {}

  std::string Line() {
    std::string line = "EchoArea" + Separator() + "A" + Separator() + "p";
    std::string base = SelfVar::SysAddress;
    if (Chance(2)) line += Separator() + "-$";
    if (Chance(2)) {
      base = Pick<std::string>({"2:463/1234", "2:5020/1042", "3:50/7"});
      line += Separator() + "-p" + base;
    }
    const int words = Number(1, 9);
    for (int i = 0; i < words; ++i) {
      line += Separator();
      const int kind = Number(0, 9);
      if (kind == 0) {
        const std::string odd = Pick<std::string>({"abc", ".40000", "5030/7.40000", "1:2/3"});
        line += odd;
        const std::string full = Basic::ExpandAddress(odd, base);
        if (Squish::MovesBase(odd, full)) base = full;
      } else if (kind == 1) {
        line += Pick<std::string>({"-$gC", "-0", "-p2:463/1"});
        if (line.ends_with("-p2:463/1")) base = "2:463/1";
      } else {
        const std::string full = Address();
        const std::string written = Chance(4) ? full : Basic::ShortenAddress(full, base);
        line += Pick<std::string>({"", "", "-x", "-y", "-z", "-xy"}) + written;
        if (written.front() != '.') base = full;
      }
    }
    if (Chance(8)) line += Separator() + "-x";
    return line;
  }

  std::string Address() {
    std::string address = Pick<std::string>({"2", "3"}) + ":" +
                          Pick<std::string>({"5020", "463", "50"}) + "/" +
                          Pick<std::string>({"1", "10", "52", "1042", "7"});
    if (Chance(3)) address += "." + Pick<std::string>({"3", "5", "12"});
    return address;
  }
  int Number(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }
  bool Chance(int oneIn) { return Number(1, oneIn) == 1; }
  template <typename T>
  T Pick(std::initializer_list<T> items) {
    return *(items.begin() + Number(0, static_cast<int>(items.size()) - 1));
  }

 private:
  std::string Separator() { return Pick<std::string>({" ", " ", "\t", "  ", " \t "}); }
  std::mt19937 m_random;
};

// What the tosser reads in a line: its links (state and address) in order,
// and the other words: flags as written, odd words completed.
struct Reading {
  Strings links;
  Strings others;
};

Reading Read(const std::string& line) {
  Reading reading;
  for (const Squish::ScannedLink& link : Squish::LinksOfLine(line)) {
    reading.links.push_back(link.entry);
  }
  const std::string_view part =
      std::string_view(line).substr(std::string_view(line).find(" p") + 2);
  for (const Squish::PartWord& word : Squish::ReadPartWords(part, SelfVar::SysAddress, false)) {
    if (word.kind == Squish::PartWord::Kind::Flag) {
      reading.others.emplace_back(part.substr(word.begin, word.end - word.begin));
    } else if (word.kind == Squish::PartWord::Kind::Odd) {
      reading.others.push_back(std::string(Squish::StateMark(word.state)) + word.full);
    }
  }
  std::sort(reading.others.begin(), reading.others.end());
  return reading;
}

Strings Sorted(Strings items) {
  std::sort(items.begin(), items.end());
  return items;
}

TEST_F(TosserReadingTest, EveryEditChangesOnlyTheLinkItWasAskedFor) {
  LineGenerator generate(20261215);
  for (int round = 0; round < 400; ++round) {
    const std::string line = generate.Line();
    // In memory: the rewrite itself is tested elsewhere.
    Squish::AreaFileImage image = Squish::AreaFileImage::FromBytes("squish.cfg", line + "\n");
    const Reading before = Read(line);
    const std::string address =
        generate.Chance(2) || before.links.empty()
            ? generate.Address()
            : before.links[generate.Number(0, static_cast<int>(before.links.size()) - 1)].substr(2);
    Strings expected = before.links;
    const int what = generate.Number(0, 2);
    auto has = [&](const std::string& entry) { return entry.substr(2) == address; };
    if (what == 0) {
      Squish::AddRemove_Link(image, "A", address, true);
      if (std::none_of(expected.begin(), expected.end(), has)) expected.push_back("  " + address);
      expected = Sorted(expected);
    } else if (what == 1) {
      Squish::AddRemove_Link(image, "A", address, false);
      std::erase_if(expected, has);
      expected = Sorted(expected);
    } else {
      const int code = generate.Number(0, 4);
      Squish::SetLinkState(image, "A", address, code);
      const auto found = std::find_if(expected.begin(), expected.end(), has);
      if (found != expected.end()) *found = std::string(Squish::StateMark(code)) + address;
    }
    const std::string after(image.Line(0));
    const Reading read = Read(after);
    SCOPED_TRACE(line + " => " + after + " (" + std::to_string(what) + " " + address + ")");
    EXPECT_EQ(what == 2 ? read.links : Sorted(read.links), expected);
    EXPECT_EQ(read.others, before.others);
  }
}

}  // namespace
