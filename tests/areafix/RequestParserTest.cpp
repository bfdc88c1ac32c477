// Requests read from netmail bodies: which lines are commands, and the caps.

#include <gtest/gtest.h>

#include "areafix/Request.h"

namespace {

using AreaFix::Verb;

// One table row: a netmail body and the commands it must yield, in the same order.
struct ParseCase {
  std::string body;
  std::vector<std::pair<Verb, std::string>> commands;  // verb, target
};

class RequestParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(RequestParse, FindsTheseCommands) {
  const AreaFix::Request request = AreaFix::ParseRequest(GetParam().body);
  EXPECT_FALSE(request.refusal);
  std::vector<std::pair<Verb, std::string>> found;
  // Reduces the commands to the pairs the table holds, so that one EXPECT_EQ compares number,
  // order and content.
  for (const auto& command : request.commands) found.emplace_back(command.verb, command.target);
  EXPECT_EQ(found, GetParam().commands);
}

// Lines end at CR, LF or both, blank lines yield nothing, and a tear line counts with or without
// text after its three dashes. A target keeps its letter case, as su.general shows, and may stand
// apart from its sign. Unknown commands carry an empty target.
INSTANTIATE_TEST_SUITE_P(
    Table, RequestParse,
    ::testing::Values(ParseCase{"+RU.FIDO\r-su.general\rRU.SYSOP\r",
                                {{Verb::Subscribe, "RU.FIDO"},
                                 {Verb::Unsubscribe, "su.general"},
                                 {Verb::Subscribe, "RU.SYSOP"}}},
                      // Any line end, blanks around, letter case of the % words ignored.
                      ParseCase{"  %list \n%Query\r\n%UNLINKED\r%pause\n%RESUME\n%help",
                                {{Verb::List, ""},
                                 {Verb::Query, ""},
                                 {Verb::Unlinked, ""},
                                 {Verb::Pause, ""},
                                 {Verb::Resume, ""},
                                 {Verb::Help, ""}}},
                      // Kludges are no commands; nothing after the tear line is one.
                      ParseCase{"\x01MSGID: 2:5020/52 12345678\r+RU.*\r---\r+SU.FLAME\r",
                                {{Verb::Subscribe, "RU.*"}}},
                      ParseCase{"+A\r--- GoldED+ 1.1.5\r * Origin: x (2:5020/52)\r",
                                {{Verb::Subscribe, "A"}}},
                      // Prose, a lone sign and unknown % words are unknown commands.
                      ParseCase{"Hello there\r+\r%FOO\r- RU.FIDO\r",
                                {{Verb::Unknown, ""},
                                 {Verb::Unknown, ""},
                                 {Verb::Unknown, ""},
                                 {Verb::Unsubscribe, "RU.FIDO"}}},
                      // The body ends at its first NUL.
                      ParseCase{std::string("+A\r\0+B\r", 7), {{Verb::Subscribe, "A"}}},
                      ParseCase{"\r\n \r", {}}));

TEST(RequestParse, RefusesMoreThanTheCapsAsAWhole) {
  std::string lines;
  // The 1000 lines +A0 to +A999 take 5890 bytes, far below the size cap, so only the command count
  // decides here.
  for (int i = 0; i < 1000; ++i) lines += "+A" + std::to_string(i) + "\r";
  EXPECT_FALSE(AreaFix::ParseRequest(lines).refusal);
  const AreaFix::Request tooMany = AreaFix::ParseRequest(lines + "\r\r+LAST\r");
  // A refused request yields no commands, not even the first 1000 that were within the cap.
  EXPECT_TRUE(tooMany.commands.empty());
  EXPECT_EQ(tooMany.refusal, "the request has more than 1000 command lines");

  // 65536 carriage returns are exactly the cap and hold no command, so one byte more is refused
  // for its size alone.
  const std::string big(64 * 1024, '\r');
  EXPECT_FALSE(AreaFix::ParseRequest(big).refusal);
  EXPECT_EQ(AreaFix::ParseRequest(big + "\r").refusal, "the request is larger than 64 KiB");
}

TEST(RequestParse, JoinsTheCommandLinesForTheJournal) {
  // Blanks around a line are dropped and the kludge line is skipped before the rest is joined with
  // a semicolon and a blank.
  EXPECT_EQ(AreaFix::JoinedLines(AreaFix::ParseRequest(" +RU.FIDO \r\x01PID: x\r%list\r")),
            "+RU.FIDO; %list");
}

}  // namespace
