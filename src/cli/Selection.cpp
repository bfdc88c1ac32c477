/*
 * Picks items of a list by exact tag or by pattern. Selectors only set a flag per position, and
 * the result is read off the flags at the end, so it keeps list order and holds no position twice,
 * however much the selectors overlap.
 */
#include "cli/Selection.h"

#include <algorithm>
#include <unordered_map>

#include "core/Words.h"

namespace Selection {
using Squish::IsTagPattern;

Result Select(const std::vector<std::string>& list, const std::vector<std::string>& selectors,
              bool all) {
  Result result;
  std::vector<bool> chosen(list.size(), all);
  std::unordered_map<std::string, std::vector<std::size_t>> byTag;
  // Needed only for plain tags. Each key holds every position of its tag, so an item listed twice
  // is chosen twice.
  if (!std::all_of(selectors.begin(), selectors.end(), IsTagPattern)) {
    for (std::size_t i = 0; i < list.size(); ++i) byTag[TFUnit::LowerCase(list[i])].push_back(i);
  }
  for (const std::string& selector : selectors) {
    bool matched = false;
    if (IsTagPattern(selector)) {
      for (std::size_t i = 0; i < list.size(); ++i) {
        if (GlobMatch(selector, list[i])) chosen[i] = matched = true;
      }
    } else if (const auto found = byTag.find(TFUnit::LowerCase(selector)); found != byTag.end()) {
      for (const std::size_t i : found->second) chosen[i] = matched = true;
    }
    if (!matched && !result.unmatched) result.unmatched = selector;
  }
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (chosen[i]) result.tags.push_back(list[i]);
  }
  return result;
}

}  // namespace Selection
