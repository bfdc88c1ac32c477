#pragma once
// The warnings of link commands that change nothing: an added link the area
// already has, or a removed one it lacks. Said so that a typing error in an
// address does not pass unseen.

#include <vector>

#include "cli/CliSession.h"
#include "model/SubscriptionEdits.h"

namespace Commands {

// One warning on stderr for each such edit of Edits (all of Kind), in their order.
void WarnAboutNoOps(CliSession::Session& session, Squish::LineEdit::Kind kind,
                    const std::vector<Squish::LineEdit>& edits);

}  // namespace Commands
