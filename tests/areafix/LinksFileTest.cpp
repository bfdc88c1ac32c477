// The links file of the robot: the lines it takes, the lines it reports, and
// how passwords and groups are compared.

#include <gtest/gtest.h>

#include "areafix/Links.h"
#include "core/SelfVar.h"
#include "support/TestSupport.h"

namespace {

TEST(AreaFixLinks, ReadsLinkLinesAndReportsTheOthersByLine) {
  TestSupport::Scratch scratch;
  SelfVar::SysAddress = "2:5020/1234";
  const std::string path = scratch.Write("links.af",
                                         "; links of the hub\n"
                                         "Link 2:5020/52 Secret AB ; comment\n"
                                         "link\t52.1\tpw\n"
                                         "LINK 2:463/68.0 pw *\n"
                                         "Link 2:5020/52 other\n"
                                         "Link 2:5020/7\n"
                                         "Node 2:5020/8 pw\n"
                                         "Link 9:x/1 pw A\n"
                                         "Link 2:5020/9 pw A1\n");
  TestSupport::ReportRecorder reports;
  const std::vector<AreaFix::Link> links = AreaFix::ReadLinks(path);
  ASSERT_EQ(links.size(), 3U);
  EXPECT_EQ(links[0].address, "2:5020/52");
  EXPECT_EQ(links[0].password, "Secret");
  EXPECT_EQ(links[0].groups, "AB");
  EXPECT_FALSE(links[0].everyArea);
  EXPECT_EQ(links[1].address, "2:5020/52.1");
  // A line without a groups word opens every area, the same as the * in the next link.
  EXPECT_TRUE(links[1].everyArea);
  // Point 0 means the node itself, so 2:463/68.0 is stored without its point.
  EXPECT_EQ(links[2].address, "2:463/68");
  EXPECT_TRUE(links[2].everyArea);
  EXPECT_EQ(reports.Lines(),
            (std::vector<std::string>{
                "AreaFix links file " + path +
                    ", line 5: link 2:5020/52 is named before; this "
                    "line left out",
                "AreaFix links file " + path +
                    ", line 6: a Link line needs an address and a "
                    "password; left out",
                "AreaFix links file " + path + ", line 7: not a Link line; left out",
                "AreaFix links file " + path + ", line 8: wrong address; left out",
                "AreaFix links file " + path + ", line 9: groups are letters A to Z or *; left out",
            }));
  // The lookup also takes the .0 spelling. Its result points into the vector, so links must
  // outlive it.
  EXPECT_EQ(AreaFix::FindLink(links, "2:463/68.0"), &links[2]);
  EXPECT_EQ(AreaFix::FindLink(links, "2:463/69"), nullptr);
}

TEST(AreaFixLinks, GroupsOpenTheirAreasOnly) {
  AreaFix::Link limited;
  limited.groups = "AB";
  limited.everyArea = false;
  EXPECT_TRUE(limited.MayHave('A'));
  EXPECT_TRUE(limited.MayHave('b'));
  EXPECT_FALSE(limited.MayHave('C'));
  // An area without a group counts as group * only.
  EXPECT_FALSE(limited.MayHave(0));
  // A default Link has everyArea set, which is why limited has to clear it above before its groups
  // count.
  EXPECT_TRUE(AreaFix::Link{}.MayHave(0));
}

TEST(AreaFixLinks, PasswordsMatchWithoutLetterCaseOnly) {
  EXPECT_TRUE(AreaFix::PasswordMatches("SECRET", "secret"));
  EXPECT_FALSE(AreaFix::PasswordMatches("secre", "secret"));
  EXPECT_FALSE(AreaFix::PasswordMatches("secrets", "secret"));
  // Two empty passwords are equal as strings but still don't match.
  EXPECT_FALSE(AreaFix::PasswordMatches("", ""));
  // The explicit length 7 keeps the NUL in the string; without it the literal would end at secret
  // and match.
  EXPECT_FALSE(AreaFix::PasswordMatches(std::string("secret\0", 7), "secret"));
}

}  // namespace
