// The rebuild against the way it was first written (RebuildReference), on
// generated files full of what trips a tidier up: tags that differ in letter
// case only or sort apart once folded, repeated tags, ';' inside words,
// comments, tabs, lines without a path, CR LF and LF mixed.

#include <random>

#include "AreaFileGenerator.h"
#include "MaintenanceFixture.h"
#include "RebuildReference.h"
#include "core/SelfVar.h"
#include "core/TextFile.h"
#include "maintenance/Rebuild.h"

namespace {

using MaintenanceTest::AreaFileTest;
using Strings = std::vector<std::string>;

const Strings kKeywords{"EchoArea", "echoarea", "ECHOAREA", "  EchoArea", "\tEchoArea"};
// "A_" and "AB" sort one way as written and the other way folded.
const Strings kTags{"A",       "a",        "A_", "AB", "ab",  "Ru.Fido", "RU.FIDO",
                    "ru.fido", "\xC0\xE1", "A[", "[X", "X;y", "Z",       "LONG.TAG.NAME.HERE"};
const Strings kPaths{"", "/m/a", "c:\\msg\\x", "/p;c", "/very/long/path/of/a/base"};
const Strings kFlagParts{"",
                         " -0",
                         " -$",
                         " -$gA",
                         " -$gAB",
                         " -$m200",
                         " -$m200 -$",
                         " -$n\"desc -0 -$gX\"",
                         " -0x 9:999/1",
                         " 2:5020/1 -x2:5020/2 -$gC -0",
                         "\t-$ -$gB  9:999/1 ",
                         " -$g",
                         " -0 -0 -$gA -$gB",
                         " -$n\"open -0 2:5020/1",
                         " -$n\"\x8F\xE0\xA8\" -p9:999/1 9:999/7"};
const Strings kComments{"", " ; note", "\t;c -0 -$gZ", ";x", " ;"};
const Strings kSeparators{" ", "\t", "  ", " \t"};
const Strings kOtherLines{"; comment",         "  ; indented",   "",
                          "NetArea N /n",      "EchoArea",       "EchoArea ",
                          "LocalArea L /l -0", "EchoAreaX T /t", "\t;tab"};

// A file of Lines lines; every fourth line or so is no area line.
std::string AwkwardFile(std::uint32_t seed, std::size_t lines) {
  std::mt19937 random(seed);
  auto pick = [&](const Strings& from) -> const std::string& {
    return from[random() % from.size()];
  };
  std::string bytes;
  for (std::size_t i = 0; i < lines; ++i) {
    if (random() % 4 == 0) {
      bytes += pick(kOtherLines);
    } else {
      bytes += pick(kKeywords) + pick(kSeparators) + pick(kTags);
      const std::string& path = pick(kPaths);
      if (!path.empty()) bytes += pick(kSeparators) + path;
      bytes += pick(kFlagParts) + pick(kComments);
    }
    // The last line goes without a line end now and then.
    if (i + 1 < lines || random() % 2 == 0) bytes += random() % 3 == 0 ? "\n" : "\r\n";
  }
  return bytes;
}

class RebuildDifferentialTest : public AreaFileTest {
 protected:
  // PlanRebuild of Bytes for every choice of sorting and comments, against the reference.
  void ExpectSameAsReference(const std::string& bytes, const std::string& what) {
    const auto source = Squish::AreaFileImage::FromBytes(m_scratch.Path("squish.cfg"), bytes);
    const std::string_view lineEnd = TFUnit::LineEndOf(bytes);
    for (const bool sort : {true, false}) {
      for (const bool comments : {true, false}) {
        const auto plan = Rebuild::PlanRebuild(source, m_scratch.Path("new.cfg"), sort, comments);
        ASSERT_TRUE(plan) << what;
        ASSERT_EQ(plan->bytes, RebuildReference::TidiedCopy(source, lineEnd, sort, comments))
            << what << " sort " << sort << " comments " << comments;
      }
    }
  }
};

TEST_F(RebuildDifferentialTest, AwkwardFilesComeOutAsBefore) {
  for (std::uint32_t seed = 1; seed <= 400; ++seed) {
    ExpectSameAsReference(AwkwardFile(seed, 1 + seed % 40), "seed " + std::to_string(seed));
  }
  ExpectSameAsReference("", "empty file");
  ExpectSameAsReference("EchoArea B /b", "one line without a line end");
  EXPECT_EQ(m_reports.Lines(), Strings{});
}

// Larger than the pieces the copy is written in, so their seams are crossed.
TEST_F(RebuildDifferentialTest, HubFilesWrittenAsBefore) {
  for (const std::string lineEnd : {"\r\n", "\n"}) {
    AreaFileGenerator::Options options;
    options.areas = 4000;
    options.lineEnd = lineEnd;
    std::string bytes = AreaFileGenerator::Generate(options);
    // Repeated tags in other letter case, and an awkward tail.
    bytes += "echoarea n5020.sysop.3 /m/again -0\n" + AwkwardFile(7, 300);
    ExpectSameAsReference(bytes, "hub file");
    WriteAreaFile(bytes);
    const auto source = Squish::AreaFileImage::Load(SelfVar::AreaFile);
    for (const bool sort : {true, false}) {
      const std::string target =
          m_scratch.Path((sort ? "sorted" : "unsorted") + std::to_string(lineEnd.size()) + ".cfg");
      ASSERT_TRUE(Rebuild::RebuildFT(SelfVar::AreaFile, target, sort, true));
      EXPECT_EQ(TestSupport::ReadBytes(target),
                RebuildReference::TidiedCopy(source, TFUnit::LineEndOf(bytes), sort, true));
    }
  }
  EXPECT_EQ(m_reports.Lines(), Strings{});
}

}  // namespace
