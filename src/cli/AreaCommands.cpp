// Adding a message base as an area, removing areas, and the rebuild.

#include <algorithm>

#include "cli/Commands.h"
#include "cli/ReportPrinter.h"
#include "cli/TerminalText.h"
#include "core/FileSys.h"
#include "core/Reports.h"
#include "core/SelfVar.h"
#include "core/Words.h"
#include "maintenance/AreaAppend.h"
#include "maintenance/AreaSub.h"
#include "maintenance/Rebuild.h"

namespace Commands {
namespace {

using CliArgs::Parsed;
using CliArgs::UsageError;
using CliSession::CommandError;
using CliSession::Session;

}  // namespace

void RequireEchoPath(std::string_view why) {
  if (SelfVar::EchoPath.empty()) {
    throw CommandError("EchoPath is not set in vars.ctl: " + std::string(why));
  }
}

void CheckAddBase(const Parsed& args) {
  if (args.operands.size() != 1) throw UsageError("add-base takes one NAME");
  if (args.Values("--tag").size() != 1) throw UsageError("add-base needs one --tag TAG");
}

void RunAddBase(Session& session, const Parsed& args) {
  const Squish::AreaFileImage& image = session.Image();
  RequireEchoPath("there is no message-base folder");
  // The name as the add-message-base dialog offers it.
  const std::vector<std::string> unused = AreaSub::GetUnusedSQDFiles(image);
  const auto base = std::find_if(unused.begin(), unused.end(), [&](const std::string& name) {
    return TFUnit::SameText(name, args.operands.front());
  });
  if (base == unused.end()) {
    throw CommandError("no unused message base " + args.operands.front() + " in " +
                       SelfVar::EchoPath);
  }
  // The tag field takes letters in upper case.
  const std::string tag = TFUnit::UpperCase(args.Values("--tag").front());
  if (!args.Has("--dry-run")) {
    AreaAppend::AppendArea(session.EditableImage(), tag, *base);
    return;
  }
  if (const auto bytes = AreaAppend::PlanAppend(image, tag, *base)) {
    session.PrintDiff(image.OriginalBytes(), *bytes);
  }
}

void RunRemoveArea(Session& session, const Parsed& args) {
  std::vector<std::string> tags = session.Select(args.operands, args.Has("--all"));
  const bool deleteFiles = args.Has("--delete-files");
  if (deleteFiles) RequireEchoPath("--delete-files is not available");
  // The window removes from the last selected area to the first.
  std::reverse(tags.begin(), tags.end());
  Squish::AreaFileImage trial = session.Image();
  const std::vector<std::string> removedLines = AreaSub::RemoveAreaLines(trial, tags);
  const std::vector<std::string> files =
      deleteFiles ? AreaSub::BaseFilesOf(trial, removedLines) : std::vector<std::string>{};
  if (args.Has("--dry-run")) {
    session.PrintDiff(trial.OriginalBytes(), trial.Bytes());
    for (const std::string& file : files) session.Warn("would delete " + file);
    return;
  }
  if (!files.empty() && !args.Has("--yes") && session.Interactive()) {
    for (const std::string& file : files) session.Warn("to delete: " + file);
    const std::string question = "Remove " + std::to_string(removedLines.size()) +
                                 " area(s) and delete " + std::to_string(files.size()) +
                                 " file(s)?";
    if (!session.Confirm(question)) throw CommandError("not confirmed: nothing removed");
  }
  const std::vector<std::string> deleted =
      AreaSub::ProcessDelEchos(session.EditableImage(), tags, deleteFiles);
  for (const std::string& line : removedLines) {
    session.Tell("removed " + session.AreaText(AreaSub::SplitAreaLine(line).tag));
  }
  for (const std::string& file : deleted) {
    session.Tell("deleted " + (session.Raw() ? file : TerminalText::Escaped(file)));
  }
}

void CheckRebuild(const Parsed& args) {
  if (args.operands.size() != 1) throw UsageError("rebuild takes one TARGET");
}

void RunRebuild(Session& session, const Parsed& args) {
  const Squish::AreaFileImage& image = session.Image();
  const std::string& target = args.operands.front();
  const bool sort = !args.Has("--no-sort");
  const bool comments = !args.Has("--no-comments");
  // A refusal of the target ("Can't write in itself!") names it.
  const Basic::ReportSubject subject("rebuild " + target);
  if (args.Has("--dry-run")) {
    if (const auto plan = Rebuild::PlanRebuild(image, target, sort, comments))
      session.PrintDiff(image.OriginalBytes(), plan->bytes, target);
    return;
  }
  if (!args.Has("--force") && Rebuild::ReplacesAnotherFile(image.Path(), target)) {
    throw CommandError(target + " exists; give --force to replace it");
  }
  if (Rebuild::RebuildFT(image, target, sort, comments)) {
    session.Out() << ReportPrinter::NoticeText(Rebuild::SuccessfulRebuildText(target));
  }
}

}  // namespace Commands
