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
  answer.reply = RefusalReply(reason);
  answer.refusal = std::move(reason);
  return answer;
}

}  // namespace

Answer AnswerRequest(const std::vector<Link>& links, const Asking& asking, bool dryRun,
                     const ReplyCoding& coding) {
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
    Squish::AreaFileImage image = Squish::LoadAreaFile();
    answer.reply = RunRequest(image, *link, request, coding);
    answer.before = image.OriginalBytes();
    answer.after = image.Touched() ? image.Bytes() : answer.before;
    return answer;
  }
  Squish::EditAreaFile(SelfVar::AreaFile, [&](Squish::AreaFileImage& image) {
    answer.reply = RunRequest(image, *link, request, coding);
    image.Save();
  });
  return answer;
}

}  // namespace AreaFix
