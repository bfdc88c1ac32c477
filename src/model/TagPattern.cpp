/*
 * Recognises selectors that hold a wildcard and matches a pattern against a whole text by looping,
 * with no recursion or allocation.
 */
#include "model/TagPattern.h"

#include "core/Words.h"

namespace Squish {

bool IsTagPattern(std::string_view selector) {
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
      // The last star swallows one more character and matching resumes behind it: "*ab" on "aab"
      // fails at the second a, then restarts there and succeeds.
      p = starP + 1;
      t = ++starT;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

}  // namespace Squish
