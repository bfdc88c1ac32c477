#include <gtest/gtest.h>

#include <optional>
#include <random>

#include "ModelFixture.h"
#include "model/AreaFileImage.h"
#include "model/AreaQueries.h"
#include "model/LinkEntries.h"
#include "model/LinkReader.h"
#include "model/LinkScan.h"
#include "model/UsualAddress.h"

using Strings = std::vector<std::string>;

namespace {

class LinkReaderTest : public ModelFixture {};

Strings Entries(const Squish::LinkList& links) {
  Strings entries;
  for (std::size_t i = 0; i < links.Size(); ++i)
    entries.push_back(std::string(Squish::StateMark(links.State(i))) +
                      std::string(links.Address(i)));
  return entries;
}

Strings ReadEntries(std::string_view line) {
  Squish::LinkList links;
  Squish::ReadLinksOfLine(line, links);
  return Entries(links);
}

Strings ScannedEntries(std::string_view line) {
  Strings entries;
  for (const auto& link : Squish::LinksOfLine(line)) entries.push_back(link.entry);
  return entries;
}

TEST_F(LinkReaderTest, ReadsTheLinksOfUsualLines) {
  SelfVar::SysAddress = "2:5020/1";
  struct Case {
    std::string line;
    Strings links;
  };
  const std::vector<Case> cases = {
      {"EchoArea A a 2:5020/7 9 /11 .3 -x12",
       {"  2:5020/7", "  2:5020/9", "  2:5020/11", "  2:5020/11.3", "R 2:5020/12"}},
      // The description is cut up to the line's last quote, blanks inside and all.
      {"EchoArea A a -$ -$n\"Some -x 7 text\" 7 -$m200 -xy 463/5", {"  2:5020/7", "D 2:463/5"}},
      {"  echoarea  A  a  -p2:463/1  5  -z 2:5030/3.1 .2",
       {"  2:463/5", "- 2:5030/3.1", "  2:5030/3.2"}},
      // "-p" on its own takes the next word, which is a link as well.
      {"EchoArea A a -p 1:106/1 2", {"  1:106/1", "  1:106/2"}},
      // Only the first description is cut; a second one is a flag like any other.
      {"EchoArea A a -$n\"x\" 3 -$n 4", {"  2:5020/3", "  2:5020/4"}},
      {"EchoArea A a", {}},
      // Tabs separate words as blanks do.
      {"EchoArea\tA\ta\t7\t9 \t.3\t-x\t463/5",
       {"  2:5020/7", "  2:5020/9", "  2:5020/9.3", "R 2:463/5"}},
      // Every -p restarts completion from its value, where it stands.
      {"EchoArea A a -p2:463/1 5 -p2:5030/1 6", {"  2:463/5", "  2:5030/6"}},
      {"EchoArea A a 5 -p2:463/1 6 .2", {"  2:5020/5", "  2:463/6", "  2:463/6.2"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReadEntries(c.line), c.links) << c.line;
    EXPECT_EQ(ReadEntries(c.line), ScannedEntries(c.line)) << c.line;
  }
  EXPECT_TRUE(m_reports.Reports().empty());
}

TEST_F(LinkReaderTest, ReportsWrongAddressesAsTheFullRulesDo) {
  SelfVar::SysAddress = "2:5020/1";
  const std::string line = "EchoArea A a 7 50201/3 -x";
  EXPECT_EQ(ReadEntries(line), Strings{"  2:5020/7"});
  const Strings reports = m_reports.Lines();
  m_reports.Clear();
  EXPECT_EQ(ScannedEntries(line), Strings{"  2:5020/7"});
  EXPECT_EQ(reports, m_reports.Lines());
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[0], "Wrong address \"2:50201/3\" [Unit Basic, func RightAddress]");

  // The description without a quote of its own ends at its word; a later
  // -$n takes the words up to the last quote.
  m_reports.Clear();
  EXPECT_EQ(ReadEntries("EchoArea A a -$nA 3 -$nB 4 \"z\" 5"),
            (Strings{"  2:5020/3", "  2:5020/5"}));
  EXPECT_EQ(ScannedEntries("EchoArea A a -$nA 3 -$nB 4 \"z\" 5"),
            (Strings{"  2:5020/3", "  2:5020/5"}));
  EXPECT_EQ(ScannedEntries("EchoArea A a -$nPlain 3 \"q\" 4"),
            (Strings{"  2:5020/3", "  2:5020/4"}));
  EXPECT_EQ(m_reports.Lines(), Strings{"Wrong address \"\"q\"\" [Unit Basic, func RightAddress]"});

  // A word the tosser takes for an address, though the check rejects it,
  // is the base of the short form after it.
  m_reports.Clear();
  EXPECT_EQ(ReadEntries("EchoArea A a 5030/7.40000 3 .1"), (Strings{"  2:5030/3", "  2:5030/3.1"}));
  EXPECT_EQ(m_reports.Lines(),
            Strings{"Wrong address \"2:5030/7.40000\" [Unit Basic, func RightAddress]"});
}

TEST_F(LinkReaderTest, KeysAreEqualExactlyWhereTheAddressesAre) {
  using Squish::UsualAddressKey;
  struct Case {
    std::string a, b;
    bool same;
  };
  const std::vector<Case> cases = {
      {"2:5020/52", "2:5020/52", true},
      {"2:5020/52", "2:5020/052", false},
      {"2:5020/52", "02:5020/52", false},
      {"2:5020/52", "2:5020/52.0", false},
      {"2:5020/1.5", "2:5020/1.05", false},
      {"2:5020/1.5", "2:5020/1.5", true},
      {"99:9999/9999.9999", "99:9999/9999.9999", true},
      {"1:10/11", "1:101/1", false},
      {"2:5020/52", "2:502/052", false},
  };
  for (const auto& c : cases) {
    ASSERT_NE(UsualAddressKey(c.a), 0u) << c.a;
    ASSERT_NE(UsualAddressKey(c.b), 0u) << c.b;
    EXPECT_EQ(UsualAddressKey(c.a) == UsualAddressKey(c.b), c.same) << c.a << " " << c.b;
  }
  // Texts that are not a right address in digits have none.
  for (const std::string text :
       {"", "2:5020", "5020/52", "/52", ".5", "2:50201/1", "123:50/1", "2:5020/1.2.3",
        "2:5020/1@fidonet", " 2:5020/1", "0:5020/1", "2:00/1"})
    EXPECT_EQ(UsualAddressKey(text), 0u) << text;
}

// Random lines built from the words that make area lines hard to read: every
// one must give the links and reports of the full rules.
struct HostileLine {
  std::mt19937 random{15122026};

  std::size_t Pick(std::size_t n) { return random() % n; }

  std::string Line() {
    static const Strings kKeywords = {"EchoArea", "ECHOAREA", "echoarea", "NetArea", ";EchoArea"};
    // The first words make lines the one-pass reading takes; the rest send
    // it to the full rules at the word that needs them.
    static const Strings kWords = {
        "2:5020/1",
        "5020/7",
        "/7",
        "7",
        ".5",
        "2:5020/1.3",
        "12345",
        "1:2/3",
        "2:5020/1.2.3",
        "-x7",
        "-xy.5",
        "-z/3",
        "-y2:463/5",
        "-x",
        "-xy",
        "-z",
        "-$",
        "-0",
        "-$m200",
        "-$m",
        "200",
        "-$gA",
        "-$n\"desc",
        "words",
        "end\"",
        "-$n\"one\"",
        "-$n",
        "-p2:463/1",
        "-p",
        "-p.3",
        "-p5",
        "-",
        "-foo",
        "x-p",
        "ab",
        "2:50201/1",
        "\"quoted\"",
        ":",
        "/",
        ".",
        "2::/",
        "a\"b",
        "99999/1",
        "-xz",
        "12345678901234567890123456789012345678901234567890123456789012345"};
    constexpr std::size_t kUsualWords = 33;
    using namespace std::string_literals;
    static const Strings kSpaces = {" ", "  ", "\t", " \r", "\x01", " \0 "s};
    std::string line = Pick(4) == 0 ? " " : "";
    line += kKeywords[Pick(Pick(5) == 0 ? kKeywords.size() : 3)] + " TAG path";
    const bool usual = Pick(2) == 0;
    const std::size_t count = Pick(12);
    for (std::size_t i = 0; i < count; ++i) {
      line += kSpaces[!usual && Pick(6) == 0 ? Pick(kSpaces.size()) : Pick(3)];
      line += kWords[Pick(usual ? kUsualWords : kWords.size())];
    }
    if (Pick(5) == 0) line += " ";
    return line;
  }
};

TEST_F(LinkReaderTest, AgreesWithTheFullRulesOnHostileLines) {
  static const Strings kSystems = {"2:5020/1", "2:5020/1.5", " 2:5020/1", "", "2:5020"};
  HostileLine gen;
  for (int i = 0; i < 40000; ++i) {
    SelfVar::SysAddress = kSystems[gen.Pick(gen.Pick(5) == 0 ? kSystems.size() : 2)];
    const std::string line = gen.Line();
    m_reports.Clear();
    const Strings read = ReadEntries(line);
    const Strings readReports = m_reports.Lines();
    m_reports.Clear();
    ASSERT_EQ(read, ScannedEntries(line)) << line;
    ASSERT_EQ(readReports, m_reports.Lines()) << line;
  }
}

// The states ReadLinksOfLine finds Sought at, and its reports.
std::pair<std::vector<int>, Strings> FullFinds(std::string_view line, const std::string& sought,
                                               TestSupport::ReportRecorder& reports) {
  reports.Clear();
  Squish::LinkList links;
  Squish::ReadLinksOfLine(line, links);
  std::vector<int> states;
  const Squish::SoughtAddress address{sought};
  for (std::size_t i = 0; i < links.Size(); ++i) {
    if (address.Is(links, i)) states.push_back(links.State(i));
  }
  return {states, reports.Lines()};
}

std::pair<std::vector<int>, Strings> FastFinds(std::string_view line, const std::string& sought,
                                               TestSupport::ReportRecorder& reports) {
  reports.Clear();
  std::vector<int> states{99};  // what a line before left behind
  Squish::LinkList scratch;
  Squish::FindLinkInLine(line, Squish::SoughtAddress{sought}, states, scratch);
  return {states, reports.Lines()};
}

TEST_F(LinkReaderTest, FindingOneLinkAgreesWithReadingAllLinks) {
  SelfVar::SysAddress = "2:5020/1";
  struct Case {
    std::string line;
    std::string sought;
    std::vector<int> states;
  };
  const std::vector<Case> cases = {
      // Short forms completed against the link before them, the system's
      // address first, a -p from its place on, points against their node.
      {"EchoArea A a 2:5020/52 -x52 463/52 -y52 .1 /52", "2:5020/52", {0, 1}},
      {"EchoArea A a 2:5020/52 -x52 463/52 -y52 .1 /52", "2:463/52", {0, 2, 0}},
      {"EchoArea A a 2:5020/52 -x52 463/52 -y52 .1 /52", "2:463/52.1", {0}},
      {"EchoArea A a .1 7 .1", "2:5020/1.1", {0}},
      {"EchoArea A a -p1:106/3 .1 52 -z1", "1:106/3.1", {0}},
      {"EchoArea A a -p1:106/3 .1 52 -z1", "1:106/1", {3}},
      {"EchoArea A a 3:50/7 -xy1:50/7 7", "1:50/7", {4, 0}},
      // Written digits for digits: 052 is no 52.
      {"EchoArea A a 052 52", "2:5020/52", {0}},
      // Lines the one pass leaves to the full rules, a wrong address reported.
      // The wrong address still moves the base: the last 52 is 2:50201/52.
      {"EchoArea A a 52 2:50201/3 52", "2:5020/52", {0}},
      {"EchoArea A a 52 -p2:463/1 52 -p2:5020/9 52", "2:5020/52", {0, 0}},
      {"EchoArea A a 5030/7.40000 52", "2:5030/52", {0}},
  };
  for (const auto& c : cases) {
    const auto fast = FastFinds(c.line, c.sought, m_reports);
    EXPECT_EQ(fast.first, c.states) << c.line << " / " << c.sought;
    EXPECT_EQ(fast, FullFinds(c.line, c.sought, m_reports)) << c.line << " / " << c.sought;
  }

  static const Strings kSystems = {"2:5020/1", "2:5020/1.5", " 2:5020/1", "", "2:5020"};
  static const Strings kSought = {"2:5020/1", "2:5020/7",   "2:5020/1.3", "2:5020/7.5",
                                  "2:463/5",  "2:463/1",    "2:463/1.3",  "1:2/3",
                                  "2:5020/3", "2:5020/1.5", "2:5030/7",   "2:5020/12345"};
  HostileLine gen;
  std::size_t found = 0;
  for (int i = 0; i < 40000; ++i) {
    SelfVar::SysAddress = kSystems[gen.Pick(gen.Pick(5) == 0 ? kSystems.size() : 2)];
    const std::string line = gen.Line();
    const std::string& sought = kSought[gen.Pick(kSought.size())];
    const auto fast = FastFinds(line, sought, m_reports);
    ASSERT_EQ(fast, FullFinds(line, sought, m_reports)) << line << " / " << sought;
    found += fast.first.size();
  }
  // The lines hold the sought addresses often enough for the finds to be compared.
  EXPECT_GT(found, 2000u);
}

// Whether a line links an address, read only up to where it first stands:
// what follows never changes the answer, even where the rest of the line
// needs the full rules.
TEST_F(LinkReaderTest, ReadingUpToTheFirstPlaceOfALinkAnswersAsTheWholeLine) {
  SelfVar::SysAddress = "2:5020/1";
  struct Case {
    std::string line;
    std::string sought;
    std::optional<bool> linked;
  };
  const std::vector<Case> cases = {
      {"EchoArea A a 2:5020/52 463/7", "2:5020/52", true},
      {"EchoArea A a 2:5020/52 463/7", "2:5020/7", false},
      {"EchoArea A a 7 -x52 .3", "2:5020/52", true},
      // The rest needs the full rules (a wrong address, a second -p, a
      // stray quote), the link stands before it.
      {"EchoArea A a 52 2:50201/3 52", "2:5020/52", true},
      {"EchoArea A a 52 -p2:463/1 52 -p2:5020/9 52", "2:5020/52", true},
      {"EchoArea A a 52 7 x\"y", "2:5020/52", std::nullopt},
      // Where the link stands after what the one pass cannot read.
      {"EchoArea A a 7 2:50201/3 52", "2:50201/52", std::nullopt},
      {"EchoArea A a 7 2:50201/3 52", "2:5020/7", true},
      // A description up to the line's last quote hides the words in it.
      {"EchoArea A a -$n\"x 52\" 7", "2:5020/52", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Squish::LinkedUsual(c.line, Squish::SoughtAddress{c.sought}), c.linked)
        << c.line << " / " << c.sought;
    if (c.linked) {
      EXPECT_EQ(!FullFinds(c.line, c.sought, m_reports).first.empty(), *c.linked)
          << c.line << " / " << c.sought;
    }
  }

  static const Strings kSought = {"2:5020/1", "2:5020/7", "2:5020/1.3", "2:463/5",
                                  "2:463/1",  "1:2/3",    "2:5020/3",   "2:5030/7"};
  HostileLine gen;
  std::size_t answered = 0;
  std::size_t answeredEarly = 0;  // where the whole line needs the full rules
  for (int i = 0; i < 40000; ++i) {
    SelfVar::SysAddress = gen.Pick(2) == 0 ? "2:5020/1" : "2:5020/1.5";
    const std::string line = gen.Line();
    const std::string& sought = kSought[gen.Pick(kSought.size())];
    const std::optional<bool> linked = Squish::LinkedUsual(line, Squish::SoughtAddress{sought});
    if (!linked) continue;
    ++answered;
    std::vector<int> states;
    if (!Squish::FindLinkUsual(line, Squish::SoughtAddress{sought}, states)) ++answeredEarly;
    ASSERT_EQ(*linked, !FullFinds(line, sought, m_reports).first.empty())
        << line << " / " << sought;
  }
  EXPECT_GT(answered, 5000u);
  EXPECT_GT(answeredEarly, 200u);
}

// A key gives back the address it was made of, leading zeros and all.
TEST_F(LinkReaderTest, AKeyGivesBackItsAddress) {
  for (const std::string address : {"2:5020/52", "02:5020/052", "99:9999/9999.9999", "1:10/0",
                                    "2:5020/1234.0", "2:5020/1234.05", "7:0100/0001.0010"}) {
    const std::uint64_t key = Squish::UsualAddressKey(address);
    ASSERT_NE(key, 0u) << address;
    EXPECT_EQ(Squish::UsualKeyText(key), address);
  }
}

// The areas of a link in a file large enough to be read on several threads:
// hostile lines among usual ones give the finds and the reports, in file
// order, of reading line after line.
TEST_F(LinkReaderTest, TheAreasOfALinkReadInSharesAreThoseOfOneReading) {
  SelfVar::SysAddress = "2:5020/1";
  HostileLine gen;
  std::string file;
  for (int i = 0; i < 40000; ++i) {
    file += i % 7 == 0 ? gen.Line() : "EchoArea A" + std::to_string(i) + " b 2:5020/7 -x1 .3 463/5";
    file += "\n";
  }
  const Squish::AreaFileImage image = Squish::AreaFileImage::FromBytes("area.cfg", file);
  for (const std::string sought : {"2:5020/1", "2:5020/7", "2:463/5", "2:5020/7.3"}) {
    m_reports.Clear();
    Squish::LinkedEchos expected;
    std::vector<int> states;
    Squish::LinkList scratch;
    for (const std::string_view line : image.Lines()) {
      if (!Squish::IsAreaLine(line)) continue;
      Squish::FindLinkInLine(line, Squish::SoughtAddress(sought), states, scratch);
      for (const int state : states) expected.Add(Squish::AreaTagOf(line), state);
    }
    const Strings expectedReports = m_reports.Lines();
    m_reports.Clear();
    EXPECT_EQ(Squish::GetLinkedEchos(image, sought), expected.Entries()) << sought;
    EXPECT_EQ(m_reports.Lines(), expectedReports) << sought;
    EXPECT_FALSE(expectedReports.empty());
  }
}

}  // namespace
