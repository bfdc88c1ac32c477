#pragma once
// One request from one link answered: who asks is checked, the request read,
// and all its changes made in one edit of the area file (one read, one
// rewrite under the writer lock, one journal record).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "areafix/Links.h"
#include "areafix/ReplyTexts.h"
#include "model/AreaFileImage.h"

namespace AreaFix {

struct Answer {
  std::vector<std::string> reply;
  // Why the request was refused as a whole (nothing changed), if it was.
  std::optional<std::string> refusal;
  // For a trial: the area file's bytes before and after the request.
  std::string before;
  std::string after;
};

struct Asking {
  std::string_view from;      // the full address of the sender
  std::string_view password;  // as given
  std::string_view body;      // the request's text
};

// Answers the request; with DryRun nothing is written and Before and After
// hold the change. The edit is made on Image when given (read before and
// kept current from request to request; read again when another program
// changed the file), else on the file read afresh. Throws Basic::IoError
// when the area file cannot be read or written (nothing of the request
// stands then).
Answer AnswerRequest(const std::vector<Link>& links, const Asking& asking, bool dryRun,
                     const ReplyCoding& coding, Squish::AreaFileImage* image = nullptr);

}  // namespace AreaFix
