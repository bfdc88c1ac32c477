/*
 * Answers one request by checking the sender, the password and the parsed text in turn; the first
 * failure returns a refusal before the area file is read or changed here. A request that passes
 * goes to RunRequest, either on a private trial image or inside Squish::EditAreaFile. Both ways
 * fill the same Answer, but only a trial sets its before and after bytes.
 */
#include "areafix/Answer.h"

#include "areafix/Request.h"
#include "areafix/RequestRun.h"
#include "core/SelfVar.h"
#include "model/AreaFileEdit.h"
#include "model/EditOrigin.h"

namespace AreaFix {
namespace {

Answer Refused(std::string reason) {
  Answer answer;
  // Built before the move below, which may leave reason empty.
  answer.reply = RefusalReply(reason);
  answer.refusal = std::move(reason);
  return answer;
}

}  // namespace

Answer AnswerRequest(const std::vector<Link>& links, const Asking& asking, bool dryRun,
                     const ReplyCoding& coding, Squish::AreaFileImage* image) {
  const Link* link = FindLink(links, asking.from);
  if (link == nullptr) return Refused(NodeAddressText(asking.from) + " is no link of this system");
  if (asking.password.empty()) return Refused("no password given");
  // Checked before the request is even read: a stranger learns nothing from it.
  if (!PasswordMatches(asking.password, link->password)) return Refused("wrong password");
  const Request request = ParseRequest(asking.body);
  if (request.refusal) return Refused(*request.refusal);

  Squish::SetEditOrigin({"areafix", link->address + ": " + JoinedLines(request)});
  Answer answer;
  if (dryRun) {
    // A copy, so a trial leaves the caller's image as it was.
    Squish::AreaFileImage trial = image != nullptr ? *image : Squish::LoadAreaFile();
    answer.reply = RunRequest(trial, *link, request, coding);
    answer.before = trial.OriginalBytes();
    // An untouched trial reuses the original bytes, so before and after compare equal.
    answer.after = trial.Touched() ? trial.Bytes() : answer.before;
    return answer;
  }
  const auto edit = [&](Squish::AreaFileImage& current) {
    answer.reply = RunRequest(current, *link, request, coding);
    current.Save();
  };
  if (image != nullptr) {
    Squish::EditAreaFile(*image, edit);
  } else {
    Squish::EditAreaFile(SelfVar::AreaFile, edit);
  }
  return answer;
}

}  // namespace AreaFix
