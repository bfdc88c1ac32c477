/*
 * Turns the wishes of the link window into queries and line edits on the area file. The three
 * editing commands differ only in the kind of edit: Edit loads an image, applies one edit per
 * area, saves, makes that image the current snapshot and builds the view from it. Load and the
 * edits both end in ViewOf, which also renews SelfVar::LinkCache.
 */
#include "ui/linkwindow/LinkCommands.h"

#include <algorithm>

#include "core/SelfVar.h"
#include "core/Words.h"
#include "model/AreaFileImage.h"
#include "model/AreaFileSnapshot.h"
#include "model/AreaQueries.h"
#include "model/SubscriptionEdits.h"
#include "model/TableLinkQueries.h"
#include "ui/shared/ReportBatch.h"

namespace LinkCommands {
namespace {

using Squish::LineEdit;

TView ViewOf(const Squish::AreaFileSnapshot& snapshot, const std::string& link) {
  // Links added since the last look must show, whoever added them: the
  // index is of the content just read.
  std::vector<std::string> all = snapshot.AllLinks();
  Squish::SortAddresses(all);
  SelfVar::LinkCache = std::move(all);
  TView view;
  view.links = Squish::GetKnownLinks(snapshot.Image());
  if (!link.empty()) view.areas = Squish::GetLinkedEchos(snapshot.Areas(), link);
  return view;
}

TView Edit(const std::vector<std::string>& areas, const std::string& link, LineEdit::Kind kind,
           int state = 0) {
  Squish::AreaFileImage image = Squish::LoadAreaFile();
  {
    const ReportBatch::TReportBatch batch;
    std::vector<LineEdit> edits;
    edits.reserve(areas.size());
    for (const std::string& area : areas) {
      LineEdit& edit = edits.emplace_back();
      edit.kind = kind;
      edit.area = area;
      edit.link = link;
      edit.state = state;
    }
    // If this throws, the image is not adopted below, so a half-edited image does not become the
    // current snapshot.
    Squish::ApplyLineEditsAndSave(image, edits);
  }
  // The content just written is the next look's: it is not taken apart twice.
  Squish::AreaFileSnapshot::Adopt(std::move(image));
  return ViewOf(Squish::AreaFileSnapshot::Current(), link);
}

}  // namespace

TView Load(const std::string& link) { return ViewOf(Squish::AreaFileSnapshot::Current(), link); }

std::vector<std::string> LinkedEchos(const std::string& link) {
  return Squish::GetLinkedEchos(Squish::AreaFileSnapshot::Current().Areas(), link);
}

std::vector<std::string> NotLinkedAreas(const std::vector<std::string>& areaEntries) {
  std::vector<std::string> tags = Squish::GetNotLinkedAreas(areaEntries);
  // Stable, so tags that compare equal without regard to case keep the order of the query.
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

// The first two bytes are the mark: a 10-byte entry gives an 8-byte tag. The size test matters for
// shorter text, where substr(2) would throw on fewer than two bytes.
std::string TagOfEntry(const std::string& entry) {
  return entry.size() > 2 ? entry.substr(2) : std::string();
}

}  // namespace LinkCommands
