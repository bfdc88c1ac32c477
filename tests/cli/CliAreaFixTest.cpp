// The area robot through the binary: a request's area file is byte for byte
// what add-link, remove-link and set-state write for the same change, its
// reply line by line; groups and passwords; the netmail folder, a kill
// between an edit and its reply, and hostile messages.

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "CliFixtures.h"
#include "CliWorkspace.h"
#include "areafix/StoredMessage.h"

namespace {

using CliWorkspace::Workspace;

// Without the AreaFixFile line the robot refuses every request, as RefusesToRunWithoutLinksFile
// checks, so the stock vars.ctl is extended here.
const std::string kVarsCtl = std::string(CliWorkspace::kVarsCtl) + "AreaFixFile links.af\n";
// A line holds a link's address, its password and, where given, its groups. The tests lean on the
// differences: 1042 with A may add RU.FIDO but not SU.FLAME, while 99 with * may add areas of any
// group and RU.SYSOP, which has none.
const std::string kLinks =
    "Link 2:5020/52 Secret\n"
    "Link 2:5020/1042 pw A\n"
    "Link 2:5020/99 pw *\n";
// The leading line end makes the blank line between the answers and the hint. Refusals have no
// such blank line, so their test spells the hint out.
const std::string kHelpLine = "\nSend %HELP to AreaFix for the list of commands.\n";

class RobotWorkspace : public Workspace {
 public:
  // The file name must match the one in kVarsCtl. The base constructor runs first, so the
  // workspace exists when links.af is written.
  RobotWorkspace() : Workspace(CliFixtures::AreaFile(), kVarsCtl) { Write("links.af", kLinks); }

  // Const covers only this object: the run still edits the area file on disk, and a later Area()
  // shows the change. The request is the last argument of Run, apart from the command line; the
  // empty braces stand where other tests pass environment variables.
  CliRunner::Result Ask(const std::string& from, const std::string& password,
                        const std::string& request, bool dryRun = false) const {
    std::vector<std::string> args{"areafix", "--from", from, "--password", password};
    if (dryRun) args.push_back("--dry-run");
    return Run(args, {}, request);
  }
};

struct RequestCase {
  std::string from;
  std::string request;
  // An empty list means that the request must leave the area file as it was, as with "+*".
  std::vector<std::vector<std::string>> toolRuns;  // the same change by the tool
  std::string reply;
};

class AreaFixRequest : public ::testing::TestWithParam<RequestCase> {};

// Robot and tool work in two workspaces that start from the same area file, so comparing the whole
// files also catches a stray change in a line the request did not name.
TEST_P(AreaFixRequest, WritesWhatTheToolWritesAndReplies) {
  const RequestCase& c = GetParam();
  const RobotWorkspace robot;
  // Both passwords differ in letter case from links.af ("Secret", "pw"), so every row also relies
  // on case being ignored.
  const auto result = robot.Ask(c.from, c.from == "2:5020/52" ? "secret" : "PW", c.request);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, c.reply);

  // This workspace keeps the stock vars.ctl: the editing commands need no AreaFixFile.
  const Workspace tool(CliFixtures::AreaFile());
  for (const auto& args : c.toolRuns) EXPECT_EQ(tool.Run(args).status, 0);
  EXPECT_EQ(robot.Area(), tool.Area());
}

// The rows also cover the request's syntax. Lines may end in CR LF, LF or nothing, and names and
// commands may be in lower case. A name without a sign is still taken as an area. "--- tear" ends
// the commands, so the +ABC below it gets neither an edit nor an answer. A pattern is answered
// area by area where it subscribes: "+R?.*" gives one line for RU.FIDO and one for RU.SYSOP. A
// closed area can still be left: 1042 may not add RU.SYSOP but may drop it.
INSTANTIATE_TEST_SUITE_P(
    Table, AreaFixRequest,
    ::testing::Values(
        RequestCase{"2:5020/99",
                    "+ru.sysop\r\n",
                    {{"add-link", "2:5020/99", "--to", "RU.SYSOP"}},
                    "+RU.SYSOP: subscribed\n" + kHelpLine},
        RequestCase{"2:5020/52",
                    "-SU.FLAME\n+RU.FIDO\n--- tear\n+ABC\n",
                    {{"remove-link", "2:5020/52", "--from", "SU.FLAME"},
                     {"add-link", "2:5020/52", "--to", "RU.FIDO"}},
                    "-SU.FLAME: unsubscribed\n+RU.FIDO: already subscribed\n" + kHelpLine},
        // Group A only: RU.SYSOP (no group) and SU.FLAME are closed to it.
        RequestCase{"2:5020/1042",
                    "+RU.*\n+SU.FLAME\nRU.NONE\n-RU.SYSOP\n",
                    {{"add-link", "2:5020/1042", "--to", "RU.FIDO"},
                     {"remove-link", "2:5020/1042", "--from", "RU.SYSOP"}},
                    "+RU.*: already subscribed\nSU.FLAME: not allowed\nRU.NONE: no such area\n"
                    "-RU.SYSOP: unsubscribed\n" +
                        kHelpLine},
        RequestCase{"2:5020/99",
                    "+R?.*\n",
                    {{"add-link", "2:5020/99", "--to", "RU.*"}},
                    "+RU.FIDO: subscribed\n+RU.SYSOP: subscribed\n" + kHelpLine},
        // Pausing disconnects the normal subscriptions; the read-only one stays.
        RequestCase{"2:5020/1042",
                    "%pause",
                    {{"set-state", "disconnect", "2:5020/1042", "--in", "RU.FIDO"}},
                    "%PAUSE: 1 area paused\n" + kHelpLine},
        RequestCase{"2:5020/1042",
                    "%RESUME",
                    {{"set-state", "normal", "2:5020/1042", "--in", "SU.FLAME"}},
                    "%RESUME: 1 area resumed\n" + kHelpLine},
        RequestCase{"2:5020/99",
                    "+*\nhello robot\n",
                    {},
                    "*: matches every area; not done\nhello robot: unknown command\n" + kHelpLine},
        // Lists show the file as the request leaves it.
        RequestCase{"2:5020/1042",
                    "-RU.FIDO\n%QUERY\n%LIST\n%UNLINKED\n",
                    {{"remove-link", "2:5020/1042", "--from", "RU.FIDO"}},
                    "-RU.FIDO: unsubscribed\n\nAreas you have (- marks those paused):\n"
                    "  RU.SYSOP\n- SU.FLAME\n\nAreas you may have (* marks those you have):\n"
                    "  RU.FIDO  Фидо\n\nAreas you may have and have not:\n  RU.FIDO  Фидо\n" +
                        kHelpLine}));

TEST(AreaFix, RefusesStrangersAndWrongPasswordsWithoutAChange) {
  const RobotWorkspace robot;
  struct Refusal {
    std::string from, password, reason;
  };
  // The same workspace serves all three refusals, which works only because none of them changes
  // it; the valid request after the loop relies on that too. "secreT1" is wrong by its extra
  // character, not by its letter case.
  for (const Refusal& r : {Refusal{"2:5020/52", "secreT1", "wrong password"},
                           Refusal{"2:5020/52", "", "no password given"},
                           Refusal{"2:5020/7", "secret", "2:5020/7 is no link of this system"}}) {
    const auto result = robot.Ask(r.from, r.password, "-RU.FIDO\n");
    EXPECT_EQ(result.status, 1) << r.reason;
    // The reply and the error line share one reason, and only the reply capitalizes it: "wrong
    // password" becomes "Wrong password; nothing done." A reason that starts with a digit, as
    // 2:5020/7 does, passes through toupper unchanged.
    std::string first = r.reason + "; nothing done.\n";
    first.front() = static_cast<char>(std::toupper(first.front()));
    EXPECT_EQ(result.out, first + "Send %HELP to AreaFix for the list of commands.\n");
    EXPECT_EQ(result.err, "error: request refused: " + r.reason + "\n");
    EXPECT_EQ(robot.Area(), CliFixtures::AreaFile());
  }
  // Letter case of the password does not count.
  EXPECT_EQ(robot.Ask("52", "SECRET", "-RU.FIDO\n").status, 0);
  // The short sender "52" was completed to 2:5020/52, and the links after the description now
  // start with 1042.
  EXPECT_NE(robot.Area().find("/msg/rufido  -$ -$m500 -$gA -$n\"" + CliFixtures::kFidoCp866 +
                              "\" 1042 .2\n"),
            std::string::npos);
}

TEST(AreaFix, TrialShowsReplyAndDiffAndWritesNothing) {
  const RobotWorkspace robot;
  const auto result = robot.Ask("2:5020/99", "pw", "+SU.FLAME\n", true);
  EXPECT_EQ(result.status, 0);
  // 23 is the length of the answer line and the blank line after it; only this start is compared,
  // because the diff comes later in the output.
  EXPECT_EQ(result.out.substr(0, 23), "+SU.FLAME: subscribed\n\n");
  // The new link goes right behind 52, where the short form 99 still means 2:5020/99. Behind
  // 463/68 it would be read as a node of net 463.
  EXPECT_NE(result.out.find("+EchoArea SU.FLAME     /msg/suflame -0 -$ 52 99 -z1042 463/68\n"),
            std::string::npos);
  EXPECT_EQ(robot.Area(), CliFixtures::AreaFile());
}

TEST(AreaFix, RefusesToRunWithoutLinksFile) {
  // The stock vars.ctl names no links file, so the run must stop before the password matters.
  const Workspace plain(CliFixtures::AreaFile());
  const auto result = plain.Run({"areafix", "--from", "52", "--password", "x"}, {}, "+ABC\n");
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err,
            "error: vars.ctl sets no AreaFixFile: the robot knows no links to answer\n");
}

// A stored request from Sender (its net/node on 5020, or an INTL address) to
// AreaFix at 2:5020/1234.
std::string RequestMessage(const std::string& sender, const std::string& subject,
                           const std::string& body) {
  AreaFix::MessageHeader header;
  header.fromUserName = "Ivan Petrov";
  header.toUserName = "areafix";
  header.subject = subject;
  header.destZone = header.origZone = 2;
  header.destNet = header.origNet = 5020;
  header.destNode = 1234;
  header.origNode = static_cast<std::uint16_t>(std::stoi(sender));
  // Written by hand: a body may hold a NUL of its own.
  std::string bytes = AreaFix::WriteHeader(header);
  // A control line starts with byte 0x01 and ends with CR. The robot's reply quotes this
  // identifier in its REPLY line, so the expected text there depends on the "0000abcd" given here.
  bytes += "\x01MSGID: 2:5020/";
  bytes += sender;
  bytes += " 0000abcd\r";
  bytes += body;
  // The closing NUL is added as a char; as a string literal it would add nothing.
  bytes += '\0';
  return bytes;
}

// A message that cannot be parsed fails the test without ending it: the caller gets an empty
// message, so its own checks fail instead of reading an empty optional.
AreaFix::StoredMessage ReadMessage(const Workspace& workspace, const std::string& name) {
  const auto message = AreaFix::ReadStoredMessage(workspace.Read("netmail/" + name));
  EXPECT_TRUE(message) << name;
  return message.value_or(AreaFix::StoredMessage{});
}

TEST(AreaFixNetmail, AnswersEachRequestOnceWithAReplyMessage) {
  const RobotWorkspace robot;
  robot.Write("netmail/1.MSG", RequestMessage("52", "Secret -q", "-RU.SYSOP\r"));
  // Not for the robot: another name, or another node.
  robot.Write("netmail/2.msg", RequestMessage("99", "pw", "+ABC\r").replace(36, 7, "Sysop\0\0", 7));
  std::string elsewhere = RequestMessage("99", "pw", "+ABC\r");
  // Byte 166 is the low byte of the destination node, stored low byte first: 1234 is 0x04D2 and
  // becomes 0x0401, node 1025.
  elsewhere[166] = 1;  // another node
  robot.Write("netmail/3.MSG", elsewhere);

  const auto first = robot.Run({"areafix", "--netmail", "netmail"});
  EXPECT_EQ(first.status, 0);
  EXPECT_EQ(first.err, "");
  // Numbers 1 to 3 are taken, by the skipped messages too and whatever the case of the extension,
  // so the reply becomes 4.MSG.
  EXPECT_EQ(first.out, "1.MSG: request of 2:5020/52 answered in 4.MSG\n");
  const Workspace tool(CliFixtures::AreaFile());
  tool.Run({"remove-link", "2:5020/52", "--from", "RU.SYSOP"});
  EXPECT_EQ(robot.Area(), tool.Area());

  const AreaFix::StoredMessage reply = ReadMessage(robot, "4.MSG");
  EXPECT_EQ(reply.header.fromUserName, "AreaFix");
  EXPECT_EQ(reply.header.toUserName, "Ivan Petrov");
  // Compared for equality, not masked: a further flag on the reply would fail here.
  EXPECT_EQ(reply.header.attribute, AreaFix::kAttrPrivate | AreaFix::kAttrLocal);
  EXPECT_EQ(reply.header.replyTo, 1);
  EXPECT_EQ(AreaFix::AddresseeAddress(reply, 0).Text(), "2:5020/52");
  const std::string head = "\x01INTL 2:5020/52 2:5020/1234\r\x01MSGID: 2:5020/1234 ";
  ASSERT_EQ(reply.body.substr(0, head.size()), head);
  // The eight characters skipped are the serial of the reply's own MSGID, which the test does not
  // fix.
  EXPECT_EQ(reply.body.substr(head.size() + 8),
            "\r\x01REPLY: 2:5020/52 0000abcd\r-RU.SYSOP: unsubscribed\r\r"
            "Send %HELP to AreaFix for the list of commands.\r--- Velkoran AreaFix\r");
  EXPECT_TRUE(ReadMessage(robot, "1.MSG").header.attribute & AreaFix::kAttrReceived);
  EXPECT_FALSE(ReadMessage(robot, "2.msg").header.attribute & AreaFix::kAttrReceived);

  // Received even when a mail reader clears the bit: the record knows it.
  std::string again = robot.Read("netmail/1.MSG");
  again[AreaFix::kAttributeOffset] = 0;
  robot.Write("netmail/1.MSG", again);
  const auto second = robot.Run({"areafix", "--netmail", "netmail"});
  EXPECT_EQ(second.status, 0);
  EXPECT_EQ(second.out, "");
  EXPECT_FALSE(std::filesystem::exists(robot.Path("netmail/5.MSG")));
  EXPECT_EQ(robot.Area(), tool.Area());
}

TEST(AreaFixNetmail, KillBetweenEditAndReplyNeverMakesTheRequestTwice) {
  const RobotWorkspace robot;
  robot.Write("netmail/1.MSG", RequestMessage("99", "pw", "+RU.SYSOP\r"));
  // The variable makes the run stop once the area file is written and before the reply exists;
  // status 9 shows that it stopped there.
  const auto killed = robot.Run({"areafix", "--netmail", "netmail"},
                                {{"VELKORAN_CLI_TEST_STOP_AFTER_AREAFIX_EDIT", "1"}});
  EXPECT_EQ(killed.status, 9);
  const Workspace tool(CliFixtures::AreaFile());
  tool.Run({"add-link", "2:5020/99", "--to", "RU.SYSOP"});
  EXPECT_EQ(robot.Area(), tool.Area());
  EXPECT_FALSE(std::filesystem::exists(robot.Path("netmail/2.MSG")));

  // The link unsubscribes by hand meanwhile: a second run must not subscribe it again.
  tool.Run({"remove-link", "2:5020/99", "--from", "RU.SYSOP"});
  // Now the file lacks the link although the request asked for it. Were the request carried out
  // again, RU.SYSOP would gain 99 and the comparison below would fail.
  robot.SetArea(tool.Area());
  const auto next = robot.Run({"areafix", "--netmail", "netmail"});
  EXPECT_EQ(next.status, 0);
  EXPECT_EQ(next.out, "1.MSG: request of 2:5020/99 answered in 2.MSG\n");
  EXPECT_NE(next.err.find("warning: 1.MSG: an earlier run stopped"), std::string::npos);
  EXPECT_EQ(robot.Area(), tool.Area());
  EXPECT_NE(ReadMessage(robot, "2.MSG").body.find("\rAn earlier run stopped while it answered"),
            std::string::npos);
  EXPECT_EQ(robot.Run({"areafix", "--netmail", "netmail"}).out, "");
}

TEST(AreaFixNetmail, HostileMessagesAreReportedAndTheRunGoesOn) {
  const RobotWorkspace robot;
  // The fixed seed gives the same noise in every run. At 4000 bytes it is longer than a header, so
  // the length check alone cannot turn it away.
  std::mt19937 random(7);
  std::string noise(4000, '\0');
  for (char& c : noise) c = static_cast<char>(random());
  robot.Write("netmail/1.MSG", noise);
  robot.Write("netmail/2.MSG", RequestMessage("52", "Secret", "+ABC\r").substr(0, 120));
  robot.Write("netmail/3.MSG", RequestMessage("52", "", "-ABC\r"));
  // The length 20 is given because the text holds a NUL, at which the string would otherwise end.
  // Only the command before the NUL may take effect.
  robot.Write("netmail/4.MSG",
              RequestMessage("52", "secret", std::string("-SU.FLAME\r\0+RU.FIDO\r", 20)));
  robot.Write("netmail/5.MSG", RequestMessage("999", "secret", "-RU.FIDO\r"));
  robot.Write("netmail/6.MSG", RequestMessage("99", "pw", "+*\r-*\r"));
  robot.Write("netmail/7.MSG", RequestMessage("99", "pw", std::string(10 * 1024 * 1024, '\r')));

  const auto result = robot.Run({"areafix", "--netmail", "netmail"});
  EXPECT_EQ(result.status, 0);
  for (const std::string warning :
       {"2.MSG: shorter than a message header (190 bytes); left alone",
        "3.MSG: request of 2:5020/52 refused: no password given",
        "4.MSG: the body ends at its first NUL byte",
        "5.MSG: request of 2:5020/999 refused: 2:5020/999 is no link of this system",
        "7.MSG: request of 2:5020/99 refused: the request is larger than 64 KiB"}) {
    EXPECT_NE(result.err.find("warning: " + warning), std::string::npos) << warning;
  }
  const Workspace tool(CliFixtures::AreaFile());
  tool.Run({"remove-link", "2:5020/52", "--from", "SU.FLAME"});
  EXPECT_EQ(robot.Area(), tool.Area());
  // Replies to 3 to 7, in order; none to noise or to a broken header.
  EXPECT_NE(ReadMessage(robot, "8.MSG").body.find("\rNo password given; nothing done.\r"),
            std::string::npos);
  EXPECT_NE(ReadMessage(robot, "11.MSG")
                .body.find("\r*: matches every area; not done\r*: matches every area; not done\r"),
            std::string::npos);
  EXPECT_NE(ReadMessage(robot, "12.MSG").body.find("larger than 64 KiB"), std::string::npos);
  // Messages 1 to 7 exist, so the replies to 3 to 7 are 8 to 12; a 13.MSG would mean that 1 or 2
  // was answered as well.
  EXPECT_FALSE(std::filesystem::exists(robot.Path("netmail/13.MSG")));
  // Reported once: a second run has nothing to say.
  const auto second = robot.Run({"areafix", "--netmail", "netmail"});
  EXPECT_EQ(second.err, "");
  EXPECT_EQ(second.out, "");
}

}  // namespace

namespace {

// A request is one edit in the journal, named by the robot and the link:
// one undo takes all of it back.
TEST(AreaFixJournal, OneUndoTakesTheWholeRequestBack) {
  const RobotWorkspace robot;
  const std::string before = robot.Area();
  const auto result = robot.Ask("2:5020/99", "pw", "+RU.SYSOP\n+SU.FLAME\n");
  ASSERT_EQ(result.status, 0) << result.err;
  // Without this check the test could pass with no edit made, since the final comparison expects
  // the old content.
  ASSERT_NE(robot.Area(), before);
  const auto log = robot.Run({"log"});
  // Both commands stand in one entry, and "2 lines" counts the area lines changed, one for each
  // area.
  EXPECT_NE(log.out.find(" areafix 2:5020/99: +RU.SYSOP; +SU.FLAME — 2 lines"), std::string::npos)
      << log.out;
  ASSERT_EQ(robot.Run({"undo"}).status, 0);
  EXPECT_EQ(robot.Area(), before);
}

}  // namespace
