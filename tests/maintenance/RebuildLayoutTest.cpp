/*
 * Pins the text layout the rebuild gives a single area line, without touching files.
 * FormatAreaFlags arranges the part behind the path, LayOutAreaLine puts keyword, padded tag,
 * padded path and those flags together, and FindAreaLineByTag picks a line out of a list. The
 * expected strings count blanks exactly, so a changed column width shows up here first.
 */
#include "MaintenanceFixture.h"
#include "maintenance/Rebuild.h"

namespace {

struct FlagsCase {
  const char* name;
  std::string flagPart;
  std::string formatted;
};

class FormatAreaFlagsCases : public ::testing::TestWithParam<FlagsCase> {};

TEST_P(FormatAreaFlagsCases, LaysOutTheColumns) {
  EXPECT_EQ(Rebuild::FormatAreaFlags(GetParam().flagPart), GetParam().formatted);
}

// The columns are -0, -$ and the group flag, 2, 2 and 4 wide with a blank behind each: 11
// characters before the rest. So " -$ -p9:999/1" gives 3 blanks, "-$ ", 5 blanks and the rest. A
// flag of just the column's form moves into it, while a longer word such as -$m200 fills the
// column and also stays in the rest. A blank flag part gives no columns at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatAreaFlagsCases,
    ::testing::Values(
        FlagsCase{"Empty", "", ""}, FlagsCase{"Blank", " \t ", ""},
        FlagsCase{"AllThreeColumns", " -0 -$ -$gA 9:999/3", "-0 -$ -$gA 9:999/3"},
        FlagsCase{"SquishOnly", " -$ -p9:999/1 9:999/7", "   -$      -p9:999/1 9:999/7"},
        FlagsCase{"LongerDollarFlagFillsTheColumnAndStays", " -$m200", "   -$      -$m200"},
        FlagsCase{"BareDollarAfterLongerOneIsTakenOut", " -$m200 -$", "   -$      -$m200 "},
        FlagsCase{"DescriptionNeverFillsAColumn", " -$n\"has -0 and -$gX\" 9:999/1",
                  "           -$n\"has -0 and -$gX\" 9:999/1"},
        FlagsCase{"FlagsAfterLinksAndOutOfOrder", " 9:999/1 -$gB -0", "-0 -$ -$gB 9:999/1 "},
        FlagsCase{"GroupWithoutLetter", " -$g", "   -$ -$g  "},
        FlagsCase{"WordsLongerThanTheColumnsAreKept", " -$gAB -0x 9:999/1",
                  "-0 -$      -$gAB -0x 9:999/1"},
        // A second group column beside -$gAB would give the line two groups.
        FlagsCase{"GroupOfTwoLettersStaysOnceInTheRest", " -$ -$gAB 9:999/1",
                  "   -$      -$gAB 9:999/1"},
        FlagsCase{"OnlyFirstOccurrenceMoves", " -0 -0 -$gA -$gB", "-0 -$ -$gA -0 -$gB"},
        FlagsCase{"BytesOfTheRestStay", " -$n\"\x8F\xE0\xA8\"\t9:999/1  -x9:999/2 ",
                  "           -$n\"\x8F\xE0\xA8\"\t9:999/1  -x9:999/2 "}),
    MaintenanceTest::CaseName());

// The comment is no part of the columns and stays behind them, unless the
// copy leaves comments out.
TEST(LayOutAreaLine, TheCommentStaysBehindTheColumns) {
  // Twelve blanks follow the path: its separator and the 11 of the empty columns. The flags inside
  // the comment fill nothing.
  EXPECT_EQ(Rebuild::LayOutAreaLine("EchoArea A p 52 ; -0 -$gB old", 1, 1),
            "EchoArea  A p            52 ; -0 -$gB old");
  // The ";" ends the tag in mid-word, leaving no path; the "p" belongs to the comment.
  EXPECT_EQ(Rebuild::LayOutAreaLine("EchoArea A;x p", 1, 1, true), "EchoArea  A   ;x p");
  EXPECT_EQ(Rebuild::LayOutAreaLine("EchoArea A p -0	;c", 1, 1, false),
            "EchoArea  A p -0         ");
}

TEST(FindAreaLineByTag, FirstLineOfTheTagIgnoringCase) {
  const std::vector<std::string> lines{"EchoArea ABC /m/abc", "  EchoArea ru.fido /m/one -0",
                                       "EchoArea RU.FIDO /m/two"};
  // The second line wins although the third matches the letter case exactly, and it comes back
  // with its leading blanks.
  EXPECT_EQ(Rebuild::FindAreaLineByTag(lines, "RU.FIDO"), "  EchoArea ru.fido /m/one -0");
  EXPECT_EQ(Rebuild::FindAreaLineByTag(lines, "abc"), "EchoArea ABC /m/abc");
  // An empty string stands for a tag that isn't found.
  EXPECT_EQ(Rebuild::FindAreaLineByTag(lines, "NONE"), "");
}

TEST(LayOutAreaLine, PadsTagAndPath) {
  // Leading blanks go, but the keyword keeps its letter case.
  EXPECT_EQ(Rebuild::LayOutAreaLine("  echoarea ABC c:\\msg\\abc -0 -$ -$gA 9:999/3", 7, 13),
            "echoarea  ABC     c:\\msg\\abc    -0 -$ -$gA 9:999/3");
  // Both are padded by 2 and followed by a separator, so 3 blanks each.
  EXPECT_EQ(Rebuild::LayOutAreaLine("EchoArea TAG path", 5, 6), "EchoArea  TAG   path   ");
  // A missing path stays missing: the tag is not taken for it.
  EXPECT_EQ(Rebuild::LayOutAreaLine("EchoArea TAG", 3, 2), "EchoArea  TAG    ");
  // The widths are minimums: a longer tag is kept whole and pushes the path to the right.
  EXPECT_EQ(Rebuild::LayOutAreaLine("EchoArea LONGER.TAG p", 3, 0), "EchoArea  LONGER.TAG p ");
}

TEST(SuccessfulRebuildText, WordsEmptyLineAndName) {
  EXPECT_EQ(Rebuild::SuccessfulRebuildText("/fido/new.cfg"), "Successful Rebuild\n\n/fido/new.cfg");
}

}  // namespace
