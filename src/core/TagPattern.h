#pragma once
// Tags chosen by a pattern, as the tool's selectors and the editor's find
// field take them: "*" stands for any run of characters, "?" for one, and
// letters A to Z match without regard to case.

#include <string_view>

namespace TagPattern {

// Whether Pattern holds a "*" or a "?".
bool IsPattern(std::string_view pattern);

// Whether the whole of Text matches Pattern.
bool GlobMatch(std::string_view pattern, std::string_view text);

}  // namespace TagPattern
