#include "AreaSub.h"
#include "core/Words.h"

namespace AreaSub {

AreaLineParts SplitAreaLine(std::string_view line) {
  AreaLineParts parts;
  std::string_view rest = line;
  for (std::string_view* word : {&parts.keyword, &parts.tag, &parts.path}) {
    *word = TFUnit::GetWordView(1, rest);
    rest = TFUnit::DropFirstWordView(rest);
  }
  parts.flags = rest;
  return parts;
}

}  // namespace AreaSub
