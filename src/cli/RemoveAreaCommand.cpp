// Removing areas, and their message bases with the user's consent.

#include <algorithm>
#include <optional>

#include "cli/Commands.h"
#include "cli/TerminalText.h"
#include "core/Reports.h"
#include "maintenance/AreaSub.h"

namespace Commands {
namespace {

using CliArgs::Parsed;
using CliSession::CommandError;
using CliSession::Session;

// Deleting files needs a yes: from the person at the terminal, who sees the
// files first, or from --yes. Stops the command without one.
void AskForDeletion(Session& session, const AreaSub::Removal& plan) {
  if (!session.Interactive()) {
    throw CommandError(
        "deleting message-base files needs --yes when no one at a terminal can be asked; "
        "nothing removed");
  }
  for (const std::string& file : plan.files) session.Warn("to delete: " + file);
  const std::string question = "Remove " + std::to_string(plan.lines.size()) +
                               " area(s) and delete " + std::to_string(plan.files.size()) +
                               " file(s)?";
  if (!session.Confirm(question)) throw CommandError("not confirmed: nothing removed");
}

}  // namespace

void RunRemoveArea(Session& session, const Parsed& args) {
  std::vector<std::string> tags = session.Select(args.operands, args.Has("--all"));
  const bool deleteFiles = args.Has("--delete-files");
  if (deleteFiles) RequireEchoPath("--delete-files is not available");
  const bool dryRun = args.Has("--dry-run");
  const bool yes = args.Has("--yes");
  // The window removes from the last selected area to the first.
  std::reverse(tags.begin(), tags.end());
  // The reading that selected the areas makes the plan and, unless files
  // are to be agreed to, the removal itself: the file is held once.
  Squish::AreaFileImage image = session.TakeImage();
  // A plan is made only to be shown or to be agreed to: a real run makes it
  // again under the lock and reports what it meets then.
  std::optional<AreaSub::Removal> plan;
  if (dryRun || (deleteFiles && !yes)) {
    // Planned on a read made without the lock: while the question waits for
    // an answer, other writers go on.
    Basic::HeldReports planReports;
    plan = AreaSub::PlanRemoval(image, tags, deleteFiles);
    if (!dryRun) planReports.Drop();
  }
  if (dryRun) {
    session.PrintDiff(image.OriginalBytes(), image.Bytes());
    for (const std::string& file : plan->files) session.Warn("would delete " + file);
    return;
  }
  if (plan && !plan->files.empty()) AskForDeletion(session, *plan);
  // Without --yes no file goes that was not agreed to: the removal is made
  // on a new reading under the lock, and what changed meanwhile refuses it.
  if (plan) image = Squish::AreaFileImage();
  const AreaSub::Removal done = plan ? AreaSub::ProcessDelEchos(tags, deleteFiles, &*plan)
                                     : AreaSub::ProcessDelEchos(image, tags, deleteFiles);
  for (const std::string& line : done.lines) {
    session.Tell("removed " + session.AreaText(AreaSub::SplitAreaLine(line).tag));
  }
  for (const std::string& file : done.files) {
    session.Tell("deleted " + (session.Raw() ? file : TerminalText::Escaped(file)));
  }
}

}  // namespace Commands
