/*
 * Answers area list queries by loading the area file at each call that needs its content. The
 * transit list outlives the call: RebuildTransitList stores it in SelfVar::TransitAreaList, and
 * TransitKeys folds it into a set.
 */
#include "ui/AreaCommands.h"

#include "core/SelfVar.h"
#include "core/Words.h"
#include "maintenance/AreaSub.h"
#include "model/AreaFileImage.h"
#include "model/AreaQueries.h"

namespace AreaCommands {

std::vector<std::string> LoadAreaList() { return AreaSub::AreaWindowList(Squish::LoadAreaFile()); }

std::vector<std::string> CommonLinks(const std::vector<std::string>& tags, bool sortByAddress) {
  // A missing file is one error for the command, not two reports per area.
  std::vector<std::string> links = AreaSub::CommonLinks(Squish::LoadAreaFile(), tags);
  if (sortByAddress) Squish::SortLinksByAddress(links);
  return links;
}

void RebuildTransitList() {
  SelfVar::TransitAreaList = AreaSub::GetTransitAreas(Squish::LoadAreaFile());
}

std::string TagKey(const std::string& tag) { return TFUnit::UpperCase(tag); }

// Works from the list as last stored, not from the file. Look-ups must fold with TagKey too.
std::unordered_set<std::string> TransitKeys() {
  std::unordered_set<std::string> keys;
  for (const std::string& tag : SelfVar::TransitAreaList) keys.insert(TagKey(tag));
  return keys;
}

}  // namespace AreaCommands
