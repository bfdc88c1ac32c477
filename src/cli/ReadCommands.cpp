// The read-only commands: what the area window, the link window, the
// add-message-base dialog and the area configuration dialog show.

#include <algorithm>

#include "cli/Commands.h"
#include "core/CharCvt.h"
#include "core/SelfVar.h"
#include "core/Words.h"
#include "maintenance/AreaSub.h"
#include "model/AreaConfig.h"
#include "model/AreaQueries.h"

namespace Commands {
namespace {

using CliArgs::Parsed;
using CliArgs::UsageError;
using CliSession::Session;

std::string CheckText(AreaConfig::Check check, std::string_view checked,
                      std::string_view unchecked) {
  switch (check) {
    case AreaConfig::Check::Checked:
      return std::string(checked);
    case AreaConfig::Check::Unchecked:
      return std::string(unchecked);
    case AreaConfig::Check::Undetermined:
      break;
  }
  return "undetermined";
}

std::string PurgeText(const AreaConfig::PurgeView& view) {
  if (view.State == AreaConfig::Check::Checked && view.Text.empty()) return "on";
  return CheckText(view.State, view.Text, "off");
}

std::string OrUndetermined(const std::string& text) { return text.empty() ? "undetermined" : text; }

std::string LinkTypeText(int button) {
  return button < 0 ? "undetermined" : std::string(kLinkTypeNames[button]);
}

}  // namespace

void CheckNoOperands(const Parsed& args) {
  if (!args.operands.empty()) throw UsageError("unexpected argument " + args.operands.front());
}

void CheckSelectors(const Parsed& args) {
  if (args.operands.empty() && !args.Has("--all"))
    throw UsageError("name an area (TAG) or give --all");
}

void CheckAreas(const Parsed& args) {
  CheckNoOperands(args);
  const bool rules =
      args.Has("--show-transit") || args.Has("--must-have") || args.Has("--must-miss");
  if (rules && !args.Has("--filter")) throw UsageError("the filter rules need --filter");
}

void RunAreas(Session& session, const Parsed& args) {
  const Squish::AreaFileImage& image = session.Image();
  if (!args.Has("--filter")) {
    session.PrintLines(session.AreaList());
    return;
  }
  SelfVar::FilterSettings.ShowTransitAreas = args.Has("--show-transit");
  SelfVar::FilterSettings.MustHaveLinks = Session::CompleteAddresses(args.Values("--must-have"));
  SelfVar::FilterSettings.MustMissLinks = Session::CompleteAddresses(args.Values("--must-miss"));
  SelfVar::UseFilter = true;
  session.PrintLines(AreaSub::AreaWindowList(image));
}

void RunTransit(Session& session, const Parsed&) {
  session.PrintLines(AreaSub::GetTransitAreas(session.Image()));
}

void RunLinks(Session& session, const Parsed& args) {
  const std::vector<std::string> tags = session.Select(args.operands, args.Has("--all"));
  std::vector<std::string> links = AreaSub::CommonLinks(session.Image(), tags);
  if (args.Has("--sort")) Squish::SortLinksByAddress(links);
  session.PrintLines(links);
}

void RunKnownLinks(Session& session, const Parsed&) {
  session.PrintLines(Squish::GetKnownLinks(session.Image()));
}

void CheckLinkAreas(const Parsed& args) {
  if (args.operands.size() != 1) throw UsageError("link-areas takes one ADDR");
}

void RunLinkAreas(Session& session, const Parsed& args) {
  session.PrintLines(
      Squish::GetLinkedEchos(session.Image(), Session::CompleteAddress(args.operands.front())));
}

void RunUnusedBases(Session& session, const Parsed&) {
  session.Image();
  RequireEchoPath("there is no message-base folder");
  std::vector<std::string> names = AreaSub::GetUnusedSQDFiles(session.Image());
  std::stable_sort(names.begin(), names.end(), TFUnit::TextLess);
  session.PrintLines(names);
}

void RunShow(Session& session, const Parsed& args) {
  const std::vector<std::string> tags = session.Select(args.operands, args.Has("--all"));
  AreaConfig::Summary summary;
  for (const std::string& tag : tags) AreaConfig::Fold(summary, session.Image().GetAreaLine(tag));
  const AreaConfig::View view = AreaConfig::Display(summary);
  session.PrintLines({
      "description: " + CharCvt::Cp1251ToUtf8(view.Description),
      "aka: " + OrUndetermined(view.Aka),
      "group: " + OrUndetermined(view.Group),
      "link-type: " + LinkTypeText(view.LinkTypeButton),
      "visible: " + CheckText(view.Visible, "yes", "no"),
      "control-info: " + CheckText(view.ControlInfo, "yes", "no"),
      "squish: " + CheckText(view.Squish, "yes", "no"),
      "store-last: " + PurgeText(view.StoreLast),
      "save-new: " + PurgeText(view.SaveNew),
      "days: " + PurgeText(view.Days),
  });
}

}  // namespace Commands
