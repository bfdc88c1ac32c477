#include "AreaSub.h"
#include "core/SelfVar.h"
#include "core/Words.h"
#include "model/AreaFlagOps.h"
#include "model/AreaQueries.h"

namespace AreaSub {

std::vector<std::string> GetTransitAreas() { return GetTransitAreas(Squish::LoadAreaFile()); }

std::vector<std::string> GetTransitAreas(const Squish::AreaFileImage& image) {
  std::vector<std::string> tags;
  for (const auto& line : image.Lines()) {
    // Read as a flag after keyword, tag and path: a -0 in a description does not count.
    if (Squish::IsAreaLine(line) &&
        Squish::HasAreaFlag(TFUnit::CodeOf(line), 3, SelfVar::kFlagTransit)) {
      tags.emplace_back(SplitAreaLine(line).tag);
    }
  }
  return tags;
}

std::vector<std::string> AreaWindowList(const Squish::AreaFileImage& image) {
  // The filter of GetAllAreas reads the transit list, so it comes first.
  SelfVar::TransitAreaList = GetTransitAreas(image);
  return Squish::GetAreaList(image);
}

}  // namespace AreaSub
