// Line access: lines end at LF or CR LF (a lone CR stays in the line), the
// keyword search of an open file, and the first matching line of a file.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "core/IoError.h"
#include "core/TextFile.h"
#include "support/TestSupport.h"

namespace {

using TestSupport::ReportRecorder;
using TestSupport::Scratch;
using Lines = std::vector<std::string>;

// Both functions get the same bytes, so each row states two results for one input: the text of its
// lines with the line ends taken off, and the line end found for the whole file.
struct SplitCase {
  std::string bytes;
  Lines lines;
  std::string lineEnd;
};

TEST(TextFileTest, SplitLinesAndTheLineEndAFileKeeps) {
  // A final line end closes the last line and opens no further one, so "\n\n" gives two empty
  // lines, not three. The bytes come from plain literals, which stop at a zero byte; a row
  // containing one would need an explicit length.
  const SplitCase cases[] = {
      {"a\r\nb\r\n", {"a", "b"}, "\r\n"},
      {"a\nb\n", {"a", "b"}, "\n"},
      {"a\nb", {"a", "b"}, "\n"},                  // last line without a line end
      {"a\r\nb\nc\r\n", {"a", "b", "c"}, "\r\n"},  // judged by the first line end
      {"a\rb\r\n", {"a\rb"}, "\r\n"},              // a lone CR belongs to the line
      {"a\r", {"a\r"}, "\n"},                      // no line end at all: the platform's
      {"\n\n", {"", ""}, "\n"},
      {"", {}, "\n"},
      {"\x8F\xE0\t x  \r\n;c\r\n", {"\x8F\xE0\t x  ", ";c"}, "\r\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TFUnit::SplitLines(c.bytes), c.lines) << testing::PrintToString(c.bytes);
    EXPECT_EQ(TFUnit::LineEndOf(c.bytes), c.lineEnd) << testing::PrintToString(c.bytes);
  }
  // The rows without a line end, "a\r" and "", expect this same value.
  EXPECT_EQ(TFUnit::PlatformLineEnd(), "\n");
}

TEST(TextFileTest, JoinLinesEndsEveryLine) {
  // The line end is appended whatever the line holds, so "b\r" becomes "b\r\r\n".
  EXPECT_EQ(TFUnit::JoinLines({"a", "", "b\r"}, "\r\n"), "a\r\n\r\nb\r\r\n");
  EXPECT_EQ(TFUnit::JoinLines({"a", "b"}, "\n"), "a\nb\n");
  EXPECT_EQ(TFUnit::JoinLines({}, "\n"), "");
}

TEST(TextFileTest, ReadNextKeyLineGoesOnFromWhereItStopped) {
  // The object keeps the read position between calls, so the checks below depend on their order.
  TFUnit::TextFile file(
      "; Address 1:1/1\r\n"
      "Address 2:5020/1\r\n"
      "Address\r\n"
      "Address\t2:5020/9\r\n"
      "AreaFile squish.cfg\r\n"
      "   ADDRESS 2:5020/1.5@fidonet  \r\n"
      "address");
  EXPECT_EQ(TFUnit::ReadNextKeyLine("address", file), "Address 2:5020/1");
  // Passes over the bare "Address" line, and takes a tab as the blank after the keyword.
  EXPECT_EQ(TFUnit::ReadNextKeyLine("address", file), "Address\t2:5020/9");
  // Leading blanks are dropped, while the two trailing ones and the letter case stay.
  EXPECT_EQ(TFUnit::ReadNextKeyLine("address", file), "ADDRESS 2:5020/1.5@fidonet  ");
  EXPECT_EQ(TFUnit::ReadNextKeyLine("address", file), "");  // "address" alone has no blank
  EXPECT_TRUE(file.Eof());
  // A call at the end gives the empty string again, so a loop that runs until an empty result
  // stops.
  EXPECT_EQ(TFUnit::ReadNextKeyLine("address", file), "");
}

TEST(TextFileTest, TextFileOpenOfAMissingFileIsAnIoError) {
  Scratch scratch;
  try {
    TFUnit::TextFile::Open(scratch.Path("none.cfg"));
    FAIL() << "no error";
  } catch (const Basic::IoError& e) {
    EXPECT_EQ(e.Path(), scratch.Path("none.cfg"));
    EXPECT_EQ(e.Reason(), "No such file or directory");
    EXPECT_EQ(std::string(e.what()),
              "Cannot open " + scratch.Path("none.cfg") + ": No such file or directory");
  }
}

struct FindCase {
  const char* firstWord;
  std::size_t n;
  const char* value;
  const char* found;
};

TEST(TextFileTest, GetFileStringReturnsTheFirstMatchingLineAsRead) {
  Scratch scratch;
  // The last line has no line end and must still be found.
  const std::string file = scratch.Write("squish.cfg",
                                         ";EchoArea RU.FIDO commented\r\n"
                                         "   ; EchoArea RU.FIDO also commented\r\n"
                                         "\r\n"
                                         " \t \r\n"
                                         "LocalArea RU.FIDO local\r\n"
                                         "  echoAREA  ru.fido  first  \r\n"
                                         "EchoArea RU.FIDO second\r\n"
                                         "EchoArea\tRU.TAB path\r\n"
                                         "AreaFile squish.cfg\r\n"
                                         "EchoArea \x8F\xE0\xA8\xAC\xA5\xE0 cyr");
  const FindCase cases[] = {
      {"echoarea", 2, "RU.FIDO", "  echoAREA  ru.fido  first  "},
      {"EchoArea", 2, "Ru.Fido", "  echoAREA  ru.fido  first  "},
      {"localarea", 2, "ru.fido", "LocalArea RU.FIDO local"},
      {"", 1, "areafile", "AreaFile squish.cfg"},
      {"", 1, "AREAFILE", "AreaFile squish.cfg"},
      {"", 1, "echoarea", "  echoAREA  ru.fido  first  "},
      {"echoarea", 3, "second", "EchoArea RU.FIDO second"},
      {"echoarea", 2, "\x8F\xE0\xA8\xAC\xA5\xE0", "EchoArea \x8F\xE0\xA8\xAC\xA5\xE0 cyr"},
      {"echoarea", 2, "RU.TAB", "EchoArea\tRU.TAB path"},  // a tab separates words
      {"echoarea", 2, "commented", ""},
      {"echoarea", 2, "NONE", ""},
      {"", 1, ";EchoArea", ""},  // comment lines never match, not even on their own words
  };
  // Covers the whole table: a search without a match gives "" but no report.
  ReportRecorder reports;
  for (const auto& c : cases) {
    EXPECT_EQ(TFUnit::GetFileString(c.firstWord, c.n, c.value, file), c.found)
        << c.firstWord << " " << c.n << " " << c.value;
  }
  EXPECT_TRUE(reports.Lines().empty());
}

TEST(TextFileTest, GetFileStringReportsAMissingFile) {
  Scratch scratch;
  ReportRecorder reports;
  const std::string missing = scratch.Path("none.cfg");
  // The result is the same "" as for no match, so only the report tells the two apart.
  EXPECT_EQ(TFUnit::GetFileString("echoarea", 2, "TAG", missing), "");
  EXPECT_EQ(reports.Lines(),
            Lines{"File " + missing + " does not exists [Unit TextFile, func GetFileString]"});
}

TEST(TextFileTest, GetFileStringOfAnUnreadableFileIsAnIoError) {
  // Mode 0 does not stop root from opening the file, so no error would come.
  if (TestSupport::PermissionsIgnored()) GTEST_SKIP() << "root reads files whatever their mode";
  Scratch scratch;
  const std::string file = scratch.Write("squish.cfg", "EchoArea TAG path\n");
  ASSERT_EQ(::chmod(file.c_str(), 0), 0);
  ReportRecorder reports;
  try {
    TFUnit::GetFileString("echoarea", 2, "TAG", file);
    FAIL() << "no error";
  } catch (const Basic::IoError& e) {
    EXPECT_EQ(std::string(e.what()), "Cannot open " + file + ": Permission denied");
  }
  // Unlike a missing file, an unreadable one is thrown and not reported as well.
  EXPECT_TRUE(reports.Lines().empty());
}

}  // namespace
