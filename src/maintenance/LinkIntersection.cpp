#include <algorithm>
#include <unordered_map>

#include "AreaSub.h"
#include "model/LinkEntries.h"

namespace AreaSub {
namespace {

// A link entry is a two-character mark and the address from the third character on.
std::string_view MarkOf(std::string_view entry) { return entry.substr(0, 2); }
std::string_view AddressOf(std::string_view entry) {
  return entry.substr(std::min<std::size_t>(2, entry.size()));
}

void Intersect(std::vector<std::string>& first, const std::vector<std::string>& second) {
  // The first entry of Second with each address decides, as a search from the front would.
  std::unordered_map<std::string_view, std::string_view> marks;
  marks.reserve(second.size());
  for (const auto& entry : second) marks.emplace(AddressOf(entry), MarkOf(entry));

  std::vector<std::string> kept;
  kept.reserve(first.size());
  for (const auto& entry : first) {
    const auto found = marks.find(AddressOf(entry));
    if (found == marks.end()) continue;
    kept.push_back(entry);
    if (found->second != MarkOf(entry) && !entry.empty())
      kept.back().front() = Squish::kDifferentMark.front();
  }
  first = std::move(kept);
}

}  // namespace

std::vector<std::string> IntersectLinkLists(std::vector<std::string>& first,
                                            const std::vector<std::string>& second) {
  Intersect(first, second);
  return first;
}

std::vector<std::string> IntersectLinkLists(const std::vector<std::vector<std::string>>& lists) {
  if (lists.empty()) return {};
  std::vector<std::string> result = lists.front();
  for (std::size_t i = 1; i < lists.size() && !result.empty(); ++i) Intersect(result, lists[i]);
  return result;
}

}  // namespace AreaSub
