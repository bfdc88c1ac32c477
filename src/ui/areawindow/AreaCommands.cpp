#include "ui/areawindow/AreaCommands.h"

#include "core/SelfVar.h"
#include "core/Words.h"
#include "maintenance/AreaSub.h"
#include "model/AreaFileSnapshot.h"
#include "model/AreaQueries.h"

namespace AreaCommands {

std::vector<std::string> LoadAreaList() {
  return AreaSub::AreaWindowList(Squish::AreaFileSnapshot::Current().Areas());
}

std::vector<std::string> CommonLinks(const std::vector<std::string>& tags, bool sortByAddress) {
  // A missing file is one error for the command, not two reports per area.
  std::vector<std::string> links =
      AreaSub::CommonLinks(Squish::AreaFileSnapshot::Current().Areas(), tags);
  if (sortByAddress) Squish::SortLinksByAddress(links);
  return links;
}

bool ReadAhead() {
  // Some milliseconds of work on a hub's file: the window stays responsive.
  constexpr std::size_t kAreasPerStep = 200;
  return Squish::AreaFileSnapshot::ReadAhead(kAreasPerStep);
}

void RebuildTransitList() {
  SelfVar::TransitAreaList = Squish::AreaFileSnapshot::Current().Areas().TransitTags();
}

std::string TagKey(const std::string& tag) { return TFUnit::UpperCase(tag); }

std::unordered_set<std::string> TransitKeys() {
  std::unordered_set<std::string> keys;
  for (const std::string& tag : SelfVar::TransitAreaList) keys.insert(TagKey(tag));
  return keys;
}

}  // namespace AreaCommands
