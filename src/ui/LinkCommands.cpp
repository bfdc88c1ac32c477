/*
 * Carries out the commands on links and builds the view they return. An edit loads the area file,
 * turns each area into one LineEdit, applies and saves them together, then lets ViewOf read the
 * same image. ViewOf also refills the shared SelfVar::LinkCache, so loading and editing both renew
 * it.
 */
#include "ui/LinkCommands.h"

#include <algorithm>

#include "core/SelfVar.h"
#include "core/Words.h"
#include "model/AreaFileImage.h"
#include "model/AreaQueries.h"
#include "model/LinkIndex.h"
#include "model/SubscriptionEdits.h"
#include "ui/GatheredReports.h"

namespace LinkCommands {
namespace {

using Squish::LineEdit;

// An empty link leaves view.areas empty, while the known links and the cache are filled all the
// same.
TView ViewOf(const Squish::AreaFileImage& image, const std::string& link) {
  // Links added since the last look must show, whoever added them: the
  // index is of the content just read.
  const Squish::LinkIndex& index = Squish::LinkIndexOf(image);
  std::vector<std::string> all = index.AllLinks();
  Squish::SortAddresses(all);
  SelfVar::LinkCache = std::move(all);
  TView view;
  view.links = Squish::GetKnownLinks(image);
  if (!link.empty()) view.areas = index.LinkedEchos(link);
  return view;
}

TView Edit(const std::vector<std::string>& areas, const std::string& link, LineEdit::Kind kind,
           int state = 0) {
  Squish::AreaFileImage image = Squish::LoadAreaFile();
  {
    // Its scope closes before ViewOf runs: the reports of all the edits are shown together first,
    // and those made while building the view go straight to the usual sink.
    const GatheredReports::TGathering gathering;
    std::vector<LineEdit> edits;
    edits.reserve(areas.size());
    for (const std::string& area : areas) {
      LineEdit& edit = edits.emplace_back();
      edit.kind = kind;
      edit.area = area;
      edit.link = link;
      edit.state = state;
    }
    Squish::ApplyLineEditsAndSave(image, edits);
  }
  return ViewOf(image, link);
}

}  // namespace

TView Load(const std::string& link) { return ViewOf(Squish::LoadAreaFile(), link); }

std::vector<std::string> LinkedEchos(const std::string& link) {
  return Squish::LinkIndexOf(Squish::LoadAreaFile()).LinkedEchos(link);
}

std::vector<std::string> NotLinkedAreas(const std::vector<std::string>& areaEntries) {
  std::vector<std::string> tags = Squish::GetNotLinkedAreas(areaEntries);
  // Stable, so tags that TextLess holds equal stay in the order the query gave.
  std::stable_sort(tags.begin(), tags.end(), TFUnit::TextLess);
  return tags;
}

TView ConnectAreas(const std::vector<std::string>& tags, const std::string& link) {
  return Edit(tags, link, LineEdit::Kind::AddLink);
}

TView RemoveAreas(const std::vector<std::string>& areaEntries, const std::string& link) {
  return Edit(areaEntries, link, LineEdit::Kind::RemoveLink);
}

TView SetStates(const std::vector<std::string>& areaEntries, const std::string& link, int state) {
  return Edit(areaEntries, link, LineEdit::Kind::SetLinkState, state);
}

// Cuts the two characters before the tag: "* ABC" gives "ABC". An entry of two characters or fewer
// has no tag and gives an empty string.
std::string TagOfEntry(const std::string& entry) {
  return entry.size() > 2 ? entry.substr(2) : std::string();
}

}  // namespace LinkCommands
