// The link edits against their first form (ReferenceLinkEdits): generated
// hub files, roughened with the odd words sysops leave on area lines, and
// long runs of random adds, removals and state changes must give the same
// bytes and the same reports, edit for edit.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "AreaFileGenerator.h"
#include "ModelFixture.h"
#include "ReferenceLinkEdits.h"
#include "core/SelfVar.h"
#include "core/TextFile.h"
#include "core/Words.h"
#include "model/AreaFileImage.h"
#include "model/SubscriptionEdits.h"

namespace {

using Squish::AreaFileImage;

template <class T>
const T& Pick(std::mt19937& random, const std::vector<T>& from) {
  return from[random() % from.size()];
}

// Words that stand among the links of real files: quotes, flags between
// links, a second AKA, lone state tokens, wrong or odd addresses, tabs.
const std::vector<std::string> kOddWords = {
    "\"quoted 7 word\"",
    "-p2:463/1234",
    "-p1:106/1",
    "-p",
    "-pabc",
    "-$gB",
    "-$n\"late 5\"",
    "-x",
    "-xy",
    "foo",
    "99999",
    ".5",
    "/77",
    "2:5020/0",
    "3:abc/1",
    "-z.3",
    "\t14",
    "-y 2:463/5",
    "5020/7",
    "-0",
    "2:5020/52",
    "7.",
    "\"",
    "-$m50",
    "1:106/1.2",
};

// Inserts a few odd words at random places among the words after the path,
// sometimes cuts the path off or adds a comment.
std::string Roughen(std::mt19937& random, const std::string& line) {
  std::vector<std::string> words;
  for (std::size_t at = 0; at < line.size();) {
    const std::size_t blank = line.find(' ', at);
    const std::size_t end = blank == std::string::npos ? line.size() : blank;
    words.push_back(line.substr(at, end - at));
    at = end + 1;
  }
  if (words.size() < 3) return line;
  switch (random() % 10) {
    case 0:
      return words[0] + " " + words[1];  // no path
    case 1:
      return line + " ; linked by hand 2:5020/7";
    default:
      break;
  }
  const int odd = static_cast<int>(random() % 4) + 1;
  for (int i = 0; i < odd; ++i) {
    const std::size_t place = 3 + random() % (words.size() - 2);
    words.insert(words.begin() + static_cast<std::ptrdiff_t>(place), Pick(random, kOddWords));
  }
  std::string rough;
  for (const std::string& word : words) {
    if (!rough.empty()) rough += random() % 8 == 0 ? "  " : " ";
    rough += word;
  }
  return rough;
}

// A generated hub of a few areas, some lines roughened, one tag repeated.
std::string HubFile(std::mt19937& random) {
  AreaFileGenerator::Options options;
  options.areas = random() % 40 + 1;
  options.linksPerArea = random() % 12 + 1;
  options.seed = static_cast<std::uint32_t>(random());
  options.lineEnd = random() % 2 == 0 ? "\r\n" : "\n";
  std::string file;
  std::string lastArea;
  for (const std::string& line : TFUnit::SplitLines(AreaFileGenerator::Generate(options))) {
    const bool area = line.starts_with("EchoArea");
    file += area && random() % 3 == 0 ? Roughen(random, line) : line;
    file += options.lineEnd;
    if (area) lastArea = line;
  }
  if (random() % 4 == 0) file += lastArea + " 2:5020/8" + options.lineEnd;
  return file;
}

std::vector<std::string> TagsOf(const std::string& file) {
  std::vector<std::string> tags;
  for (const std::string& line : TFUnit::SplitLines(file)) {
    if (line.starts_with("EchoArea")) tags.emplace_back(TFUnit::GetWordView(2, line));
  }
  return tags;
}

// A hub of thousands of areas for the edits made ahead on several threads,
// a fifth of its lines roughened, and the tag of one area on a second line
// at the end.
std::string BulkHubFile(std::mt19937& random, std::uint32_t seed) {
  AreaFileGenerator::Options options;
  options.areas = 6000;
  options.linksPerArea = 8;
  options.seed = seed;
  std::string file;
  for (const std::string& line : TFUnit::SplitLines(AreaFileGenerator::Generate(options))) {
    const bool area = line.starts_with("EchoArea");
    file += area && random() % 5 == 0 ? Roughen(random, line) : line;
    file += "\r\n";
  }
  file += "EchoArea " + TagsOf(file)[17] + " base/again 2:5020/8\r\n";
  return file;
}

const std::vector<std::string> kLinks = {
    "2:5020/52",   "2:5020/9999", "2:5020/7",  "2:5020/14",  "2:5020/1234.3", "2:5020/1234.1",
    "2:463/5",     "2:463/1234",  "1:106/1",   "1:106/1.2",  "2:5030/3",      "2:5020/1042.2",
    "2:5020/1234", "R 2:5020/52", "- 2:463/5", "2:5020/abc", "2:5020/0",      "3:1/1",
};

std::string Area(std::mt19937& random, const std::vector<std::string>& tags) {
  switch (random() % 8) {
    case 0:
      return "NO.SUCH.AREA";
    case 1:
      return "R " + Pick(random, tags);
    case 2:
      return TFUnit::LowerCase(Pick(random, tags));
    default:
      return Pick(random, tags);
  }
}

class LinkEditsDifferentialTest : public ModelFixture {
 protected:
  void SetUp() override { SelfVar::SysAddress = std::string(AreaFileGenerator::kSysAddress); }

  // The reports of one call, and what it threw, cleared for the next.
  template <class Call>
  std::vector<std::string> ReportsOf(Call call) {
    m_reports.Clear();
    std::string thrown;
    try {
      call();
    } catch (const std::exception& error) {
      thrown = error.what();
    }
    std::vector<std::string> lines = m_reports.Lines();
    if (!thrown.empty()) lines.push_back("thrown: " + thrown);
    return lines;
  }
};

TEST_F(LinkEditsDifferentialTest, RandomEditsGiveTheReferenceBytesAndReports) {
  std::mt19937 random(20260419);
  for (int round = 0; round < 400; ++round) {
    const std::string file = HubFile(random);
    const std::vector<std::string> tags = TagsOf(file);
    AreaFileImage reference = AreaFileImage::FromBytes("area.cfg", file);
    AreaFileImage image = AreaFileImage::FromBytes("area.cfg", file);
    const int edits = static_cast<int>(random() % 60) + 1;
    for (int e = 0; e < edits; ++e) {
      const std::string area = Area(random, tags);
      const std::string link = Pick(random, kLinks);
      const int kind = static_cast<int>(random() % 3);
      const int state = static_cast<int>(random() % 5);
      const auto expected = ReportsOf([&] {
        if (kind == 2) {
          ReferenceLinkEdits::SetLinkState(reference, area, link, state);
        } else {
          ReferenceLinkEdits::AddRemove_Link(reference, area, link, kind == 0);
        }
      });
      const auto reports = ReportsOf([&] {
        if (kind == 2) {
          Squish::SetLinkState(image, area, link, state);
        } else {
          Squish::AddRemove_Link(image, area, link, kind == 0);
        }
      });
      const std::string what = "round " + std::to_string(round) + ", edit " + std::to_string(e) +
                               ": " + std::to_string(kind) + " " + link + " in " + area;
      ASSERT_EQ(reports, expected) << what << "\n" << file;
      ASSERT_EQ(image.Touched(), reference.Touched()) << what;
      ASSERT_EQ(image.Bytes(), reference.Bytes()) << what << "\n" << file;
    }
  }
}

// A bulk edit large enough to be rewritten ahead on several threads: links
// added to and removed from thousands of areas, some lines roughened, some
// areas edited twice (the second edit must see the first), some tags
// repeated, with the bytes and the reports of the reference, edit for edit.
TEST_F(LinkEditsDifferentialTest, BulkEditsRewrittenAheadGiveTheReferenceBytesAndReports) {
  std::mt19937 random(20261216);
  std::string file = BulkHubFile(random, 5);
  const std::vector<std::string> tags = TagsOf(file);
  for (const auto kind : {Squish::LineEdit::Kind::AddLink, Squish::LineEdit::Kind::RemoveLink}) {
    const std::vector<std::string> links =
        kind == Squish::LineEdit::Kind::AddLink
            ? std::vector<std::string>{"2:5020/9999", "2:5020/1234.5"}
            : std::vector<std::string>{"2:5020/52", "2:5020/9999"};
    const std::vector<Squish::LineEdit> edits = Squish::LinkCommandEdits(kind, tags, links);
    AreaFileImage reference = AreaFileImage::FromBytes("area.cfg", file);
    const auto expected = ReportsOf([&] {
      for (const Squish::LineEdit& edit : edits) {
        ReferenceLinkEdits::AddRemove_Link(reference, edit.area, edit.link,
                                           kind == Squish::LineEdit::Kind::AddLink);
      }
    });
    AreaFileImage image = AreaFileImage::FromBytes("area.cfg", file);
    const auto reports = ReportsOf([&] { Squish::ApplyLineEdits(image, edits, false); });
    EXPECT_EQ(reports, expected);
    EXPECT_EQ(image.Bytes(), reference.Bytes());
  }
}

// State edits of thousands of areas, rewritten ahead on several threads:
// links every area has, some have and none has, in every state, areas
// edited twice, named in other letter case, as entries with a mark, or not
// there at all, with the bytes and the reports of the reference, edit for edit.
TEST_F(LinkEditsDifferentialTest, BulkStateEditsRewrittenAheadGiveTheReferenceBytesAndReports) {
  std::mt19937 random(20261222);
  std::string file = BulkHubFile(random, 9);
  const std::vector<std::string> tags = TagsOf(file);
  const std::vector<std::string> links = {"2:5020/52",   "2:5020/14",   "2:463/5",
                                          "2:5020/9999", "R 2:5020/52", "2:5020/1234.1"};
  std::vector<Squish::LineEdit> edits;
  for (std::size_t i = 0; i < tags.size(); ++i) {
    const int count = random() % 6 == 0 ? 2 : 1;
    for (int k = 0; k < count; ++k) {
      Squish::LineEdit& edit = edits.emplace_back();
      edit.kind = Squish::LineEdit::Kind::SetLinkState;
      edit.area = random() % 4 == 0 ? Area(random, tags) : tags[i];
      edit.link = Pick(random, links);
      edit.state = static_cast<int>(random() % 5);
    }
  }
  AreaFileImage reference = AreaFileImage::FromBytes("area.cfg", file);
  const auto expected = ReportsOf([&] {
    for (const Squish::LineEdit& edit : edits) {
      ReferenceLinkEdits::SetLinkState(reference, edit.area, edit.link, edit.state);
    }
  });
  AreaFileImage image = AreaFileImage::FromBytes("area.cfg", file);
  const auto reports = ReportsOf([&] { Squish::ApplyLineEdits(image, edits, false); });
  EXPECT_EQ(reports, expected);
  EXPECT_EQ(image.Bytes(), reference.Bytes());
  EXPECT_NE(image.Bytes(), file);
}

// Flag edits of thousands of areas, rewritten ahead on several threads as
// the link edits are: each kind of flag (a group, a description set and
// removed, an AKA that moves the links' base), lines roughened, areas
// edited twice, a repeated tag, areas that do not exist, with the bytes and
// the reports of the same edits made one at a time.
TEST_F(LinkEditsDifferentialTest, BulkFlagEditsRewrittenAheadGiveTheBytesAndReportsOfOneByOne) {
  std::mt19937 random(20261218);
  std::string file = BulkHubFile(random, 7);
  const std::vector<std::string> tags = TagsOf(file);
  struct FlagEdit {
    Squish::LineEdit::Kind kind;
    int flag;
    std::string value;
  };
  const std::vector<FlagEdit> kinds = {
      {Squish::LineEdit::Kind::SetFlag, SelfVar::kFlagGroup, "B"},
      {Squish::LineEdit::Kind::SetFlag, SelfVar::kFlagDescription, "new \"text\" 5"},
      {Squish::LineEdit::Kind::RemoveFlag, SelfVar::kFlagDescription, ""},
      {Squish::LineEdit::Kind::SetFlag, SelfVar::kFlagAka, "2:463/1"},
      {Squish::LineEdit::Kind::RemoveFlag, SelfVar::kFlagAka, ""},
      {Squish::LineEdit::Kind::SetFlag, SelfVar::kFlagStoreLast, "300"},
  };
  std::vector<Squish::LineEdit> edits;
  for (const std::string& tag : tags) {
    const int count = random() % 6 == 0 ? 2 : 1;
    for (int k = 0; k < count; ++k) {
      const FlagEdit& kind = Pick(random, kinds);
      Squish::LineEdit& edit = edits.emplace_back();
      edit.kind = kind.kind;
      edit.area = random() % 50 == 0 ? "NO.SUCH.AREA" : tag;
      edit.flag = kind.flag;
      edit.value = kind.value;
    }
  }
  AreaFileImage reference = AreaFileImage::FromBytes("area.cfg", file);
  const auto expected = ReportsOf([&] {
    for (const Squish::LineEdit& edit : edits) Squish::ApplyLineEdits(reference, {edit}, false);
  });
  AreaFileImage image = AreaFileImage::FromBytes("area.cfg", file);
  const auto reports = ReportsOf([&] { Squish::ApplyLineEdits(image, edits, false); });
  EXPECT_EQ(reports, expected);
  EXPECT_EQ(image.Bytes(), reference.Bytes());
  EXPECT_NE(image.Bytes(), file);
}

}  // namespace
