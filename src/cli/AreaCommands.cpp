// Adding a message base as an area, and the rebuild.

#include <algorithm>

#include "cli/Commands.h"
#include "cli/ReportPrinter.h"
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

// The unused base that NAME names: the one spelled so, else the one in other
// letter case. None, several, or one whose name an area line cannot hold
// stop the command.
std::string ChosenBase(const AreaSub::UnusedBases& unused, const std::string& name) {
  const auto fits = std::find(unused.names.begin(), unused.names.end(), name);
  if (fits != unused.names.end()) return *fits;
  const auto unfit = [&](const AreaSub::UnfitBase& base) {
    return CommandError("message base \"" + base.name +
                        "\" cannot be added: " + AreaSub::UnfitReason(base.character));
  };
  for (const auto& base : unused.unfit) {
    if (base.name == name) throw unfit(base);
  }
  std::vector<std::string> alike;
  for (const std::string& base : unused.names) {
    if (TFUnit::SameText(base, name)) alike.push_back(base);
  }
  if (alike.size() == 1) return alike.front();
  if (alike.size() > 1) {
    std::string list;
    for (const std::string& base : alike) list += (list.empty() ? "" : ", ") + base;
    throw CommandError("message base " + name + " is ambiguous: give one of " + list);
  }
  for (const auto& base : unused.unfit) {
    if (TFUnit::SameText(base.name, name)) throw unfit(base);
  }
  throw CommandError("no unused message base " + name + " in " + SelfVar::EchoPath);
}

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
  // A base the add-message-base dialog offers.
  const std::string base = ChosenBase(AreaSub::ListUnusedBases(image), args.operands.front());
  // The tag field takes letters in upper case.
  const std::string tag = TFUnit::UpperCase(args.Values("--tag").front());
  if (!args.Has("--dry-run")) {
    AreaAppend::AppendArea(session.EditableImage(), tag, base);
    return;
  }
  if (const auto bytes = AreaAppend::PlanAppend(image, tag, base)) {
    session.PrintDiff(image.OriginalBytes(), *bytes);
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
