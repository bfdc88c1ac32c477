#pragma once
// The areas a command works on: the items of the area window's list
// (Squish::GetAreaList) that the TAG arguments select.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/TagPattern.h"

namespace Selection {

// The tag pattern rule of the model: "*" any run of characters, "?" one.
using Squish::GlobMatch;

struct Result {
  std::vector<std::string> tags;         // the selected items, in list order
  std::optional<std::string> unmatched;  // the first selector that matched nothing
};

// The items named by the selectors (a tag, or a pattern with * or ?), or all
// items with All. Tags are compared without regard to letter case.
Result Select(const std::vector<std::string>& list, const std::vector<std::string>& selectors,
              bool all);

}  // namespace Selection
