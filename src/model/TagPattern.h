#pragma once
// Tag patterns: "*" stands for any run of characters, "?" for one; letters
// A to Z match without regard to case. The tool's selectors and the area
// robot's requests use the same rule.

#include <string_view>

namespace Squish {

bool IsTagPattern(std::string_view selector);
bool GlobMatch(std::string_view pattern, std::string_view text);

}  // namespace Squish
