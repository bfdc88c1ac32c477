#include "AreaSub.h"
#include "core/Words.h"

namespace AreaSub {

AreaLineParts SplitAreaLine(std::string_view line) {
  AreaLineParts parts;
  // The words after the first ';' are a comment the tosser never reads.
  std::string_view rest = TFUnit::CodeOf(line);
  for (std::string_view* word : {&parts.keyword, &parts.tag, &parts.path}) {
    *word = TFUnit::GetWordView(1, rest);
    rest = TFUnit::DropFirstWordView(rest);
  }
  parts.flags = rest;
  return parts;
}

}  // namespace AreaSub
