#include "ui/areawindow/AreaCommands.h"

#include "core/SelfVar.h"
#include "core/Words.h"
#include "maintenance/AreaSub.h"
#include "model/AreaFileSnapshot.h"
#include "model/AreaFlagOps.h"
#include "model/AreaQueries.h"

namespace AreaCommands {

std::vector<std::string> LoadAreaList() {
  return AreaSub::AreaWindowList(Squish::AreaFileSnapshot::Current().Areas());
}

std::vector<std::string> CommonLinks(const std::vector<std::string>& tags, bool sortByAddress) {
  // A missing file is one error for the command, not two reports per area.
  const Squish::AreaTable& table = Squish::AreaFileSnapshot::Current().Areas();
  // Most of the areas: their links are read in file order first, as the
  // reading ahead reads them, through the file and into the table in one
  // sweep; what reading them reports is told by the query as before.
  if (2 * tags.size() > table.AreaCount()) table.ReadAhead(table.AreaCount());
  std::vector<std::string> links = AreaSub::CommonLinks(table, tags);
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

TAreaDetails DetailsOf(const std::string& tag) {
  // Three words lead an area line: keyword, tag and path.
  constexpr std::size_t kSkip = 3;
  TAreaDetails details;
  const Squish::AreaFileSnapshot* held = Squish::AreaFileSnapshot::Held();
  if (held == nullptr) return details;
  const Squish::AreaTable& table = held->Areas();
  const std::optional<std::size_t> area = table.FindArea(tag);
  if (!area) return details;
  details.links = static_cast<int>(table.LinksOf(*area).size());
  const std::string_view line = table.Line(*area);
  details.group = Squish::GetAreaFlagValue(line, kSkip, SelfVar::kFlagGroup);
  details.description = Squish::GetAreaFlagValue(line, kSkip, SelfVar::kFlagDescription);
  return details;
}

std::string TagKey(const std::string& tag) { return TFUnit::UpperCase(tag); }

std::unordered_set<std::string> TransitKeys() {
  std::unordered_set<std::string> keys;
  for (const std::string& tag : SelfVar::TransitAreaList) keys.insert(TagKey(tag));
  return keys;
}

}  // namespace AreaCommands
