// The image keeps the file as one buffer and the changed lines beside it.
// Its result is checked against the plain form it replaced (the file split
// into lines, edited as a list, joined with each line's own end) on
// generated files of every line-end kind and random edits in any order.

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/TextFile.h"
#include "core/Words.h"
#include "model/AreaFileImage.h"

namespace {

using Squish::AreaFileImage;

// The file as a list of lines with their own ends: what an edit did before
// the image held one buffer.
struct LineList {
  std::vector<std::string> lines;
  std::vector<std::string_view> ends;
  std::string lineEnd;

  explicit LineList(const std::string& bytes)
      : lines(TFUnit::SplitLines(bytes)),
        ends(TFUnit::LineEndsOf(bytes)),
        lineEnd(TFUnit::MostFrequentLineEnd(bytes)) {}

  std::string Bytes() const { return TFUnit::JoinLines(lines, ends, lineEnd); }
};

std::string Pick(std::mt19937& random, const std::vector<std::string>& from) {
  return from[random() % from.size()];
}

std::string GeneratedFile(std::mt19937& random, int areas) {
  const std::vector<std::string> ends = {"\n", "\r\n", "\n", "\r\n"};
  const std::vector<std::string> others = {"; comment",
                                           "",
                                           "\t",
                                           "LocalArea L /m/l",
                                           "NetArea NET /m/net ; note",
                                           "lone\rcarriage return"};
  std::string bytes;
  for (int a = 0; a < areas; ++a) {
    if (random() % 3 == 0) bytes += Pick(random, others) + Pick(random, ends);
    bytes += "EchoArea AREA." + std::to_string(a) + " /m/a" + std::to_string(a) + " -$ 2:5020/" +
             std::to_string(random() % 50 + 1);
    if (random() % 4 == 0) bytes += " ; kept";
    bytes += Pick(random, ends);
  }
  // A last line without its end, sometimes.
  if (random() % 2 == 0) bytes += "EchoArea LAST /m/last";
  return bytes;
}

std::string Tag(std::mt19937& random, int areas) {
  std::string tag = "AREA." + std::to_string(random() % areas);
  // Letter case never matters to the look-up.
  if (random() % 2 == 0) tag = TFUnit::LowerCase(tag);
  return tag;
}

TEST(AreaFileImageBufferTest, EditsGiveTheBytesOfTheLineListForm) {
  std::mt19937 random(20261216);
  for (int round = 0; round < 300; ++round) {
    const int areas = static_cast<int>(random() % 30) + 1;
    const std::string original = GeneratedFile(random, areas);
    AreaFileImage image = AreaFileImage::FromBytes("area.cfg", original);
    LineList expected(original);
    const int edits = static_cast<int>(random() % 8);
    for (int e = 0; e < edits; ++e) {
      const std::string tag = Tag(random, areas);
      const auto at = image.FindAreaLine(tag);
      // Renamed or removed before.
      if (!at) continue;
      switch (random() % 3) {
        case 0: {
          // The same tag again (the index follows the line) or a new one.
          const std::string newTag = random() % 4 == 0 ? tag + "X" : tag;
          const std::string line = "EchoArea " + newTag + " /m/new" + std::to_string(e);
          image.ChangeInFile(2, tag, line);
          const std::string_view comment = TFUnit::CommentOf(expected.lines[*at]);
          expected.lines[*at] = line + std::string(comment);
          break;
        }
        case 1:
          image.AppendLine("EchoArea NEW." + std::to_string(e) + " /m/n");
          if (expected.lines.empty()) expected.lines.emplace_back();
          expected.lines.push_back("EchoArea NEW." + std::to_string(e) + " /m/n");
          break;
        default:
          // Removal keeps the line places until the save: an area found
          // later is at the place it had when read.
          if (*at >= expected.lines.size() || expected.lines[*at].empty()) break;
          image.RemoveLine(*at);
          expected.lines[*at] = "\x01removed";
          break;
      }
    }
    std::vector<std::string> kept;
    std::vector<std::string_view> keptEnds;
    for (std::size_t i = 0; i < expected.lines.size(); ++i) {
      if (expected.lines[i] == "\x01removed") continue;
      kept.push_back(expected.lines[i]);
      keptEnds.push_back(i < expected.ends.size() ? expected.ends[i] : std::string_view());
    }
    expected.lines = kept;
    expected.ends = keptEnds;
    const std::string bytes = image.Touched() ? image.Bytes() : original;
    ASSERT_EQ(bytes, image.Touched() ? expected.Bytes() : original) << "round " << round;

    // What is read back is what the lines say.
    std::size_t present = 0;
    for (const std::string_view line : image.Lines()) {
      ASSERT_EQ(line, expected.lines.at(present)) << "round " << round;
      ++present;
    }
    ASSERT_EQ(present, expected.lines.size());
  }
}

TEST(AreaFileImageBufferTest, LinesAndTheirEndsAsRead) {
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {"", {}},
      {"\n", {""}},
      {"a", {"a"}},
      {"a\r\nb\n\r\nc", {"a", "b", "", "c"}},
      // A carriage return is a line end only before a line feed.
      {"a\rb\r\r\n", {"a\rb\r"}},
  };
  for (const Case& c : cases) {
    const AreaFileImage image = AreaFileImage::FromBytes("area.cfg", c.bytes);
    std::vector<std::string> lines;
    for (const std::string_view line : image.Lines()) lines.emplace_back(line);
    EXPECT_EQ(lines, c.lines) << c.bytes;
    EXPECT_EQ(image.Bytes(),
              TFUnit::JoinLines(TFUnit::SplitLines(c.bytes), TFUnit::LineEndsOf(c.bytes),
                                TFUnit::MostFrequentLineEnd(c.bytes)));
  }
}

TEST(AreaFileImageBufferTest, AChangedLineIsFoundByItsTagAfterAnyNumberOfChanges) {
  AreaFileImage image =
      AreaFileImage::FromBytes("area.cfg", "EchoArea A /a\nEchoArea B /b\nEchoArea C /c\n");
  for (int i = 0; i < 40; ++i) {
    image.ChangeInFile(2, "b", "EchoArea B /b" + std::string(static_cast<std::size_t>(i), 'x'));
  }
  EXPECT_EQ(image.GetAreaLine("B"), "EchoArea B /b" + std::string(39, 'x'));
  EXPECT_EQ(*image.FindAreaLine("c"), 2U);
  EXPECT_EQ(image.Bytes(),
            "EchoArea A /a\nEchoArea B /b" + std::string(39, 'x') + "\nEchoArea C /c\n");
}

// The tag of a line and the line of a tag, read from as little of the line
// as can be, on short awkward lines: comments in and right after the tag,
// lines of one or two words, tabs, both line ends and none.
TEST(AreaFileImageBufferTest, TagsAreReadAsTheWordAfterTheKeywordOfTheCodePart) {
  const std::vector<std::string> words = {"EchoArea", "echoarea", "T",  "t", "T;x", ";c", "X",
                                          " ",        "\t",       "  ", "",  ";",   "TAG"};
  const std::vector<std::string> ends = {"\n", "\r\n", ""};
  std::mt19937 random(99);
  for (int round = 0; round < 3000; ++round) {
    std::string bytes;
    const int lines = static_cast<int>(random() % 4) + 1;
    for (int l = 0; l < lines; ++l) {
      std::string line = random() % 4 == 0 ? "" : "EchoArea ";
      const int count = static_cast<int>(random() % 5);
      for (int w = 0; w < count; ++w) line += Pick(random, words) + (random() % 2 ? " " : "");
      EXPECT_EQ(Squish::AreaTagOf(line), TFUnit::GetWordView(2, TFUnit::CodeOf(line))) << line;
      bytes += line + (l + 1 < lines ? Pick(random, {"\n", "\r\n"}) : Pick(random, ends));
    }
    const AreaFileImage image = AreaFileImage::FromBytes("area.cfg", bytes);
    for (const std::string tag : {"T", "t", "TAG", "X", "EchoArea", ""}) {
      std::optional<std::size_t> expected;
      for (std::size_t i = 0; i < image.LineCount() && !expected; ++i) {
        const std::string_view line = TFUnit::CodeOf(image.Line(i));
        if (!TFUnit::IsCommentOrBlank(line) &&
            TFUnit::SameText(TFUnit::GetWordView(1, line), "EchoArea") &&
            TFUnit::SameText(TFUnit::GetWordView(2, line), tag)) {
          expected = i;
        }
      }
      EXPECT_EQ(image.FindAreaLine(tag), expected) << tag << " in\n" << bytes;
    }
  }
}

}  // namespace
