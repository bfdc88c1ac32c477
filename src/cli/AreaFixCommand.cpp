// The area robot from the command line: one request on standard input, or
// every request waiting in the node's netmail folder.

#include <istream>

#include "areafix/Answer.h"
#include "areafix/Links.h"
#include "areafix/NetmailRun.h"
#include "areafix/Request.h"
#include "cli/Commands.h"
#include "cli/TerminalText.h"
#include "core/SelfVar.h"

namespace Commands {
namespace {

using CliArgs::Parsed;
using CliArgs::UsageError;
using CliSession::CommandError;
using CliSession::Session;

// Not having the file configured is an error of the command, thrown before a request is read.
std::vector<AreaFix::Link> ReadLinks() {
  const std::optional<std::string> path = SelfVar::AreaFixFile();
  if (!path) throw CommandError("vars.ctl sets no AreaFixFile: the robot knows no links to answer");
  return AreaFix::ReadLinks(*path);
}

// The reply as the terminal shows the area file's text, or its bytes with --raw.
AreaFix::ReplyCoding TerminalCoding(const Session& session) {
  // With --raw the text must reach the output byte for byte. Otherwise tags and descriptions are
  // decoded from different code pages, and words of the request are escaped because they come from
  // outside.
  if (session.Raw()) return AreaFix::NetmailCoding();
  return {[](std::string_view tag) { return TerminalText::Cp1251Text(tag); },
          [](std::string_view description) { return TerminalText::Cp866Text(description); },
          [](std::string_view words) { return TerminalText::Escaped(words); }};
}

// Expects text that has already been through the coding, and adds only the step to the locale,
// which --raw leaves out.
void PrintText(Session& session, std::string_view text) {
  session.Out() << (session.Raw() ? std::string(text) : TerminalText::ForLocale(text)) << '\n';
}

// Standard input up to one byte beyond the largest request: enough to refuse more.
std::string ReadRequest(std::istream& in) {
  // 65537 bytes: ParseRequest refuses more than 65536, so longer input need not be read to its
  // end.
  std::string body(AreaFix::kMaxRequestBytes + 1, '\0');
  in.read(body.data(), static_cast<std::streamsize>(body.size()));
  // A shorter input ends the read early, and gcount tells how much of the buffer is real; without
  // the cut the body would keep its NUL filling.
  body.resize(static_cast<std::size_t>(in.gcount()));
  return body;
}

// back() needs a value for both options, which CheckAreaFix demands beforehand.
void AnswerOne(Session& session, const Parsed& args, const std::vector<AreaFix::Link>& links) {
  const std::string from = Session::CompleteAddress(args.Values("--from").back());
  const std::string password = args.Values("--password").back();
  const std::string body = ReadRequest(session.In());
  const bool dryRun = args.Has("--dry-run");
  const AreaFix::Answer answer =
      AreaFix::AnswerRequest(links, {from, password, body}, dryRun, TerminalCoding(session));
  // The reply is printed before a refusal is thrown, so the user sees both the answer and the
  // failed command.
  for (const std::string& line : answer.reply) PrintText(session, line);
  if (dryRun && !answer.refusal) session.PrintDiff(answer.before, answer.after);
  if (answer.refusal) throw CommandError("request refused: " + *answer.refusal);
}

void AnswerFolder(Session& session, const Parsed& args, const std::vector<AreaFix::Link>& links) {
  AreaFix::NetmailRun run;
  run.dir = args.Values("--netmail").back();
  run.ourAddresses = SelfVar::FillComboByAKAs();
  run.dryRun = args.Has("--dry-run");
  // The callbacks hold the session by reference, so the run must not outlive this call.
  run.tell = [&](std::string_view text) { PrintText(session, text); };
  run.trialCoding = TerminalCoding(session);
  run.showChange = [&](const std::string& before, const std::string& after) {
    session.PrintDiff(before, after);
  };
  AreaFix::AnswerNetmail(run, links);
}

}  // namespace

// Accepts exactly one of two forms: --netmail alone, or --from together with --password. One of
// the pair without the other fails the second test.
void CheckAreaFix(const Parsed& args) {
  CheckNoOperands(args);
  const bool folder = args.Has("--netmail");
  const bool one = args.Has("--from") || args.Has("--password");
  if (folder && one) throw UsageError("--netmail excludes --from and --password");
  if (!folder && !(args.Has("--from") && args.Has("--password"))) {
    throw UsageError("give --from ADDR --password PW (a request on stdin) or --netmail DIR");
  }
}

void RunAreaFix(Session& session, const Parsed& args) {
  // Read first for both forms, so a missing setting stops the command before standard input or the
  // folder is touched.
  const std::vector<AreaFix::Link> links = ReadLinks();
  if (args.Has("--netmail")) {
    AnswerFolder(session, args, links);
  } else {
    AnswerOne(session, args, links);
  }
}

}  // namespace Commands
