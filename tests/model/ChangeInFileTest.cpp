// Writing one changed EchoArea line back into the area file: only that line
// changes, every other byte (and the file's line end) stays, failures leave
// the file as it was.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/time.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/FileSys.h"
#include "core/IoError.h"
#include "core/SelfVar.h"
#include "model/AreaFileImage.h"
#include "support/TestSupport.h"

namespace {

using TestSupport::ReportRecorder;
using TestSupport::Scratch;
using Lines = std::vector<std::string>;

// A description in CP866 ("Пример"), tabs and trailing blanks: bytes that
// must come through untouched.
const std::string kCyr = "\x8F\xE0\xA8\xAC\xA5\xE0";

// The file in its two line-end styles.
std::string AreaFile(const std::string& eol) {
  // The line to be changed is the seventh. Before it stand lines a careless search would hit: two
  // commented-out EchoArea lines, and a LocalArea and a BadArea line with the same tag. After it
  // come two more RU.FIDO lines, one separated by a tab, which must stay as they are because only
  // the first match is replaced.
  return "; Squish areas" + eol +                                                      //
         eol +                                                                         //
         ";EchoArea RU.FIDO old/rufido 2:5020/1" + eol +                               //
         "   ; EchoArea RU.FIDO older" + eol +                                         //
         "LocalArea RU.FIDO local/rufido" + eol +                                      //
         "BadArea RU.FIDO bad" + eol +                                                 //
         "  EchoArea  RU.FIDO   msg/rufido -$n\"" + kCyr + "\"\t 2:5020/1   " + eol +  //
         "EchoArea RU.FIDO second/rufido 2:5020/9" + eol +                             //
         "EchoArea\tRU.FIDO tab/rufido" + eol +                                        //
         "EchoArea RU.OTHER msg/ruother -$gA\t2:5020/2 \t" + eol +                     //
         "\t" + eol;
}

std::string Edited(const std::string& eol, const std::string& newLine) {
  std::string bytes = AreaFile(eol);
  // This has to repeat the seventh line of AreaFile byte for byte. If the two drift apart, find
  // returns npos and replace throws std::out_of_range. The line end is left out of the text, so
  // the edited line keeps the one it had.
  const std::string old = "  EchoArea  RU.FIDO   msg/rufido -$n\"" + kCyr + "\"\t 2:5020/1   ";
  bytes.replace(bytes.find(old), old.size(), newLine);
  return bytes;
}

// The word with number wordNo, counted from 1, is compared with key to choose the line: 2 is the
// tag, 3 the path. The member after holds the whole file as expected, not just the changed line.
struct ChangeCase {
  const char* name;
  std::string before;
  std::size_t wordNo;
  std::string key;
  std::string newLine;
  std::string after;
};

TEST(ChangeInFileTest, ReplacesOnlyTheFirstMatchingAreaLine) {
  // The new line has no indentation, tab or trailing blanks, unlike the old one. It must arrive
  // exactly as given, with none of the old spacing carried over.
  const std::string newLine = "EchoArea RU.FIDO msg/rufido -$n\"" + kCyr + "\" 2:5020/1 2:5020/3";
  // The line-end cases include one that is easy to miss: a last line without an end gets one even
  // when another line is edited. In "EchoArea A a\n; b\r\n; c\r\nEchoArea D d" the edit is to A,
  // which keeps its LF, while D receives CR LF because that end occurs twice and LF once.
  const ChangeCase cases[] = {
      {"CR LF file stays CR LF", AreaFile("\r\n"), 2, "RU.FIDO", newLine, Edited("\r\n", newLine)},
      {"LF file stays LF", AreaFile("\n"), 2, "RU.FIDO", newLine, Edited("\n", newLine)},
      {"key in another case", AreaFile("\r\n"), 2, "ru.fido", newLine, Edited("\r\n", newLine)},
      {"the line's own case", "EchoArea ABC a\r\n", 2, "abc", "EchoArea abc b",
       "EchoArea abc b\r\n"},
      {"a last line gets the file's line end", "EchoArea A a\r\nEchoArea B b", 2, "B",
       "EchoArea B c", "EchoArea A a\r\nEchoArea B c\r\n"},
      {"a file without line ends gets the platform's", "EchoArea A a", 2, "A", "EchoArea A b",
       "EchoArea A b\n"},
      {"a lone CR stays in its line", "EchoArea A a\r\nX\rY\r\n", 2, "A", "EchoArea A b",
       "EchoArea A b\r\nX\rY\r\n"},
      // Each line keeps its own line end; a last line without one takes the
      // end most lines have.
      {"mixed line ends: each line keeps its own", "EchoArea A a\r\n; b\nEchoArea C c\r\n", 2, "A",
       "EchoArea A x", "EchoArea A x\r\n; b\nEchoArea C c\r\n"},
      {"an edited LF line among CR LF lines stays LF", "; a\r\nEchoArea B b\n; c\r\n", 2, "B",
       "EchoArea B x", "; a\r\nEchoArea B x\n; c\r\n"},
      {"a last line takes the most frequent end", "EchoArea A a\n; b\r\n; c\r\nEchoArea D d", 2,
       "A", "EchoArea A x", "EchoArea A x\n; b\r\n; c\r\nEchoArea D d\r\n"},
      {"keyword in any case", "echoAREA A a\n", 2, "A", "EchoArea A b", "EchoArea A b\n"},
      {"an indented line is replaced whole", "\t  EchoArea A a\n", 2, "A", "EchoArea A b",
       "EchoArea A b\n"},
      {"an unknown tag changes nothing", "EchoArea A a\r\n", 2, "B", "EchoArea B b",
       "EchoArea A a\r\n"},
      {"a LocalArea line is found by its own keyword", AreaFile("\n"), 2, "RU.FIDO",
       "LocalArea RU.FIDO local/new",
       [] {
         std::string b = AreaFile("\n");
         // 30 is the length of "LocalArea RU.FIDO local/rufido", so the whole old line is
         // replaced. The keyword of the new line decides which kind of line is searched for, which
         // is why this case changes the LocalArea line and the EchoArea cases pass over it.
         b.replace(b.find("LocalArea RU.FIDO local/rufido"), 30, "LocalArea RU.FIDO local/new");
         return b;
       }()},
      {"another word number", "EchoArea A msg/a\nEchoArea B msg/b\n", 3, "MSG/B",
       "EchoArea B msg/b2", "EchoArea A msg/a\nEchoArea B msg/b2\n"},
      {"an empty file stays empty", "", 2, "A", "EchoArea A a", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own scratch folder and recorder, so a leftover file or report can be
    // blamed on the case named in the trace.
    Scratch scratch;
    const std::string file = scratch.Write("squish.cfg", c.before);
    ReportRecorder reports;
    Squish::ChangeInFile(c.wordNo, c.key, c.newLine, file);
    EXPECT_EQ(scratch.Read("squish.cfg"), c.after);
    // Holds for the unknown tag and the empty file as well: finding no line to change is silent,
    // and the file is left as it was.
    EXPECT_TRUE(reports.Lines().empty());
    EXPECT_TRUE(FileSys::ListDirectory(SelfVar::TempDir).empty()) << "a temporary file was left";
  }
}

TEST(ChangeInFileTest, AMissingFileIsReportedAndNothingIsLeft) {
  Scratch scratch;
  const std::string missing = scratch.Path("none.cfg");
  ReportRecorder reports;
  Squish::ChangeInFile(2, "A", "EchoArea A a", missing);
  // A missing file is reported and the call returns, whereas a file that exists but cannot be read
  // or written throws an IoError, as the permission tests below expect.
  EXPECT_EQ(reports.Lines(),
            Lines{"Can't open \"" + missing + "\" [Unit Squish, proc ChangeInFile]"});
  // The edit must not create the file it could not find.
  EXPECT_FALSE(std::filesystem::exists(missing));
  EXPECT_TRUE(FileSys::ListDirectory(SelfVar::TempDir).empty());
}

void SetOldModificationTime(const std::string& path) {
  // The first entry is the access time, the second the modification time. Both are put far in the
  // past, so a rewrite would show even where the file system keeps coarse times.
  const timeval times[2] = {{1000000000, 0}, {1000000000, 0}};
  ASSERT_EQ(::utimes(path.c_str(), times), 0);
}

TEST(ChangeInFileTest, TheSameLineAgainLeavesTheFileAlone) {
  Scratch scratch;
  const std::string bytes = "EchoArea A a 2:5020/1\r\nEchoArea B b\r\n";
  const std::string file = scratch.Write("squish.cfg", bytes);
  SetOldModificationTime(file);
  const long long before = TestSupport::ModificationTimeNs(file);
  Squish::ChangeInFile(2, "A", "EchoArea A a 2:5020/1", file);
  // The bytes alone could not show a rewrite with identical content; the unchanged time does.
  EXPECT_EQ(TestSupport::ModificationTimeNs(file), before);
  EXPECT_EQ(scratch.Read("squish.cfg"), bytes);
}

// Uses try and catch instead of EXPECT_THROW because the message is checked too. The edit is fixed
// to tag A, so the file passed in needs an EchoArea A line. If nothing is thrown the failure is
// recorded and the caller still goes on to check the file.
void ExpectIoError(const std::string& file, const std::string& message) {
  try {
    Squish::ChangeInFile(2, "A", "EchoArea A new", file);
    ADD_FAILURE() << "no error";
  } catch (const Basic::IoError& e) {
    EXPECT_EQ(std::string(e.what()), message);
  }
}

TEST(ChangeInFileTest, AReadOnlyAreaFileIsAnErrorAndStaysAsItWas) {
  Scratch scratch;
  const std::string bytes = "EchoArea A old\r\n";
  const std::string file = scratch.Write("squish.cfg", bytes);
  // There is no skip for root here, unlike in the next two tests: the refusal is expected from the
  // file's mode and not from a failed write by the system.
  ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
  // Refused even for root, who could write it: the operator marked it read-only.
  ExpectIoError(file, "Cannot write " + file + ": Permission denied");
  EXPECT_EQ(scratch.Read("squish.cfg"), bytes);
  EXPECT_TRUE(FileSys::ListDirectory(SelfVar::TempDir).empty());
}

TEST(ChangeInFileTest, AnUnreadableAreaFileIsAnErrorAndStaysAsItWas) {
  if (TestSupport::PermissionsIgnored()) GTEST_SKIP() << "root reads files whatever their mode";
  Scratch scratch;
  const std::string file = scratch.Write("squish.cfg", "EchoArea A old\r\n");
  // Mode 0200 lets the owner write but not read, so the edit already fails on opening the file to
  // read it.
  ASSERT_EQ(::chmod(file.c_str(), 0200), 0);
  ExpectIoError(file, "Cannot open " + file + ": Permission denied");
  // The mode has to be restored first, or the test itself could not read the file back.
  ASSERT_EQ(::chmod(file.c_str(), 0644), 0);
  EXPECT_EQ(scratch.Read("squish.cfg"), "EchoArea A old\r\n");
}

TEST(ChangeInFileTest, AReadOnlyFolderIsAnErrorAndNothingIsLost) {
  if (TestSupport::PermissionsIgnored()) GTEST_SKIP() << "root writes into any folder";
  Scratch scratch;
  const std::string file = scratch.Write("areas/squish.cfg", "EchoArea A old\r\n");
  // The file itself stays writable; it is the folder that refuses new entries. The file is
  // therefore put in a subfolder, so that the scratch folder around it keeps its normal mode.
  ASSERT_EQ(::chmod(scratch.Path("areas").c_str(), 0555), 0);
  try {
    Squish::ChangeInFile(2, "A", "EchoArea A new", file);
    ADD_FAILURE() << "no error";
  } catch (const Basic::IoError& e) {
    // The writer lock is taken first, and its lock file goes beside the area file.
    EXPECT_EQ(std::string(e.what()), "Cannot create the lock file " + scratch.Path("areas") +
                                         "/squish.cfg_VKRN.lock: Permission denied");
  }
  EXPECT_EQ(scratch.Read("areas/squish.cfg"), "EchoArea A old\r\n");
  EXPECT_TRUE(FileSys::ListDirectory(SelfVar::TempDir).empty());
  // The area file is the only entry left, so neither a lock file nor a half-written copy remains
  // beside it.
  EXPECT_EQ(FileSys::ListDirectory(scratch.Path("areas")), Lines{"squish.cfg"});
}

// Several edits on one image follow the lines as they change.
TEST(ChangeInFileTest, AnImageTracksRenamedAndRepeatedTags) {
  Squish::AreaFileImage image = Squish::AreaFileImage::FromBytes(
      "squish.cfg", "EchoArea A one\r\n;EchoArea B x\r\nEchoArea A two\r\n");
  image.ChangeInFile(2, "a", "EchoArea B one");
  EXPECT_EQ(image.FindAreaLine("b"), 0u);
  EXPECT_EQ(image.FindAreaLine("A"), 2u);
  image.ChangeInFile(2, "A", "EchoArea A three");
  image.ChangeInFile(2, "B", "EchoArea C one");
  EXPECT_EQ(image.Bytes(), "EchoArea C one\r\n;EchoArea B x\r\nEchoArea A three\r\n");
  EXPECT_FALSE(image.FindAreaLine("B").has_value());
}

}  // namespace
