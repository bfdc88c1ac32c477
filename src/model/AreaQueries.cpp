#include "AreaQueries.h"

#include <algorithm>
#include <unordered_set>

#include "core/Reports.h"
#include "core/SelfVar.h"
#include "core/Words.h"
#include "model/LinkEntries.h"
#include "model/LinkScan.h"

namespace Squish {
namespace {

using TransitSet = std::unordered_set<std::string>;

TransitSet LoweredTransitAreas() {
  TransitSet set;
  for (const auto& tag : SelfVar::TransitAreaList) set.insert(TFUnit::LowerCase(tag));
  return set;
}

bool Contains(const std::vector<ScannedLink>& links, std::string_view address) {
  for (const auto& link : links) {
    if (link.Address() == address) return true;
  }
  return false;
}

bool PassesFilter(std::string_view line, const TransitSet& transit) {
  const auto& filter = SelfVar::FilterSettings;
  if (!filter.ShowTransitAreas &&
      transit.count(TFUnit::LowerCase(TFUnit::GetWordView(2, line))) != 0) {
    return false;
  }
  const std::vector<ScannedLink> links = LinksOfLine(line);
  for (const auto& address : filter.MustHaveLinks) {
    if (!Contains(links, address)) return false;
  }
  for (const auto& address : filter.MustMissLinks) {
    if (Contains(links, address)) return false;
  }
  return true;
}

std::vector<std::string> Entries(std::vector<ScannedLink> links, bool marks) {
  std::vector<std::string> entries;
  entries.reserve(links.size());
  for (auto& link : links) {
    if (marks) {
      entries.push_back(std::move(link.entry));
    } else {
      entries.emplace_back(link.Address());
    }
  }
  return entries;
}

}  // namespace

std::vector<std::string> GetAllAreas(const AreaFileImage& image) {
  const TransitSet transit = SelfVar::UseFilter ? LoweredTransitAreas() : TransitSet();
  std::vector<std::string> tags;
  for (const auto& line : image.Lines()) {
    if (!IsAreaLine(line)) continue;
    if (SelfVar::UseFilter && !PassesFilter(line, transit)) continue;
    tags.push_back(TFUnit::UpperCase(TFUnit::GetWordView(2, line)));
  }
  return tags;
}

std::vector<std::string> GetAllAreas() { return GetAllAreas(LoadAreaFile()); }

std::vector<std::string> GetAreaList(const AreaFileImage& image) {
  std::vector<std::string> tags = GetAllAreas(image);
  std::stable_sort(tags.begin(), tags.end(), TFUnit::TextLess);
  return tags;
}

bool AreaPassesFilter(std::string_view line) { return PassesFilter(line, LoweredTransitAreas()); }

std::vector<std::string> GetLinkedLinks(std::string_view text, bool marks, bool isLine) {
  if (isLine) return Entries(LinksOfLine(text), marks);
  return GetLinkedLinks(AreaFileImage::Load(SelfVar::AreaFile), text, marks);
}

std::vector<std::string> GetLinkedLinks(const AreaFileImage& image, std::string_view tag,
                                        bool marks) {
  const std::string line = image.GetAreaLine(tag);
  if (line.empty()) {
    Basic::ShowError("Can't find area \"" + std::string(tag) + "\" in " + image.Path(),
                     kGetLinkedLinksSender);
    return {};
  }
  return Entries(LinksOfLine(line), marks);
}

std::vector<std::vector<std::string>> GetLinkedLinksOfAreas(const std::vector<std::string>& tags) {
  const AreaFileImage image = AreaFileImage::Load(SelfVar::AreaFile);
  std::vector<std::vector<std::string>> lists;
  lists.reserve(tags.size());
  for (const auto& tag : tags) lists.push_back(GetLinkedLinks(image, tag, true));
  return lists;
}

}  // namespace Squish
