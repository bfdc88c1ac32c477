#include "cli/Selection.h"

#include <algorithm>
#include <unordered_map>

#include "core/Words.h"

namespace Selection {
bool IsPattern(std::string_view selector) {
  return selector.find_first_of("*?") != std::string_view::npos;
}

bool GlobMatch(std::string_view pattern, std::string_view text) {
  // Greedy match with backtracking to the last "*": linear in practice.
  std::size_t p = 0, t = 0;
  std::size_t starP = std::string_view::npos, starT = 0;
  while (t < text.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starT = t;
    } else if (p < pattern.size() && (pattern[p] == '?' || TFUnit::LowerAscii(pattern[p]) ==
                                                               TFUnit::LowerAscii(text[t]))) {
      ++p, ++t;
    } else if (starP != std::string_view::npos) {
      p = starP + 1;
      t = ++starT;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

Result Select(const std::vector<std::string>& list, const std::vector<std::string>& selectors,
              bool all) {
  Result result;
  std::vector<bool> chosen(list.size(), all);
  std::unordered_map<std::string, std::vector<std::size_t>> byTag;
  if (!std::all_of(selectors.begin(), selectors.end(), IsPattern)) {
    for (std::size_t i = 0; i < list.size(); ++i) byTag[TFUnit::LowerCase(list[i])].push_back(i);
  }
  for (const std::string& selector : selectors) {
    bool matched = false;
    if (IsPattern(selector)) {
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
