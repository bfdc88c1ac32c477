#include "AreaSub.h"
#include "Rebuild.h"
#include "core/Reports.h"
#include "core/SelfVar.h"
#include "core/Words.h"
#include "model/AreaFlagOps.h"

namespace Rebuild {
namespace {

// Takes the flag out of the working copy when its column shows the flag's
// word whole; a longer word (-0x, -$gAB) stays, so none of it is lost.
void TakeOut(std::string& work, int flag, std::string_view shown) {
  if (Squish::FindFlagWord(work, 0, flag) == shown) Squish::RemoveAreaFlag(work, 0, flag);
}

// A column of a two-character flag: the flag and a blank when the probe
// holds its text, else three blanks.
std::string FlagColumn(std::string_view probe, std::string& work, int flag) {
  const std::string_view name = SelfVar::AreaFlags[flag].Name;
  if (probe.find(name) == std::string_view::npos) return "   ";
  TakeOut(work, flag, name);
  return std::string(name) + " ";
}

// The group column: a group flag word that is -$g and at most one letter.
// Any other -$g word stays among the rest, once: a column beside it would
// give the line a second group.
std::string GroupColumn(std::string_view probe, std::string& work) {
  const std::string_view name = SelfVar::AreaFlags[SelfVar::kFlagGroup].Name;
  const std::string_view word = Squish::FindFlagWord(probe, 0, SelfVar::kFlagGroup);
  if (word.empty() || word.size() > name.size() + 1) return "    ";
  TakeOut(work, SelfVar::kFlagGroup, word);
  return Basic::PadRight(word, name.size() + 1);
}

}  // namespace

std::string FormatAreaFlags(std::string_view flagPart) {
  if (TFUnit::Trim(flagPart).empty()) return {};
  // The searches look past the description, so its text never fills a column.
  std::string probe(flagPart);
  Squish::RemoveAreaFlag(probe, 0, SelfVar::kFlagDescription);
  std::string work(flagPart);

  std::string columns = FlagColumn(probe, work, SelfVar::kFlagTransit);
  // A plain text search: -$m200 alone fills this column too, and stays in the rest.
  columns += FlagColumn(probe, work, SelfVar::kFlagSquish);
  columns += GroupColumn(probe, work);
  return columns + " " + std::string(TFUnit::TrimLeft(work));
}

std::string FindAreaLineByTag(const std::vector<std::string>& areaLines, std::string_view tag) {
  for (const auto& line : areaLines) {
    if (TFUnit::SameText(TFUnit::GetWordView(2, TFUnit::CodeOf(line)), tag)) return line;
  }
  return {};
}

std::string LayOutAreaLine(std::string_view line, std::size_t tagWidth, std::size_t pathWidth,
                           bool keepComment) {
  const AreaSub::AreaLineParts parts = AreaSub::SplitAreaLine(line);
  std::string result(parts.keyword);
  result += "  ";
  result += Basic::PadRight(parts.tag, tagWidth);
  result += ' ';
  result += Basic::PadRight(parts.path, pathWidth);
  result += ' ';
  result += FormatAreaFlags(parts.flags);
  // The comment stays behind the columns, as it stood behind the words.
  if (keepComment) result += TFUnit::CommentOf(line);
  return result;
}

std::string SuccessfulRebuildText(std::string_view target) {
  // The words, a line break, an empty line and the name, in the platform's line breaks.
#ifdef _WIN32
  constexpr std::string_view kLineBreak = "\r\n";
#else
  constexpr std::string_view kLineBreak = "\n";
#endif
  std::string text = "Successful Rebuild";
  text.append(kLineBreak).append(kLineBreak).append(target);
  return text;
}

}  // namespace Rebuild
