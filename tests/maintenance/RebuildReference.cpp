/*
 * Builds a tidied copy of an area file in memory: area lines are set in columns and, if asked, in
 * tag order, while the other lines keep their places. A first pass collects the area lines and the
 * column widths, sorting turns their indexes into a list of which line fills each area slot, and a
 * last pass writes the text. The flag helpers share a working string that loses each flag once a
 * column shows it.
 */
#include "RebuildReference.h"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <vector>

#include "core/Reports.h"
#include "core/SelfVar.h"
#include "core/Words.h"
#include "maintenance/AreaSub.h"
#include "model/AreaFlagOps.h"
#include "model/AreaQueries.h"

namespace RebuildReference {
namespace {

// Compares the whole word, so one that differs from what the column shows stays in the tail.
void TakeOut(std::string& work, int flag, std::string_view shown) {
  if (Squish::FindFlagWord(work, 0, flag) == shown) Squish::RemoveAreaFlag(work, 0, flag);
}

std::string FlagColumn(std::string_view probe, std::string& work, int flag) {
  const std::string_view name = SelfVar::AreaFlags[flag].Name;
  if (probe.find(name) == std::string_view::npos) return "   ";
  TakeOut(work, flag, name);
  return std::string(name) + " ";
}

// A word over one character longer than the bare name does not fit: the column is left blank and
// the word stays in the tail, as TakeOut is not reached.
std::string GroupColumn(std::string_view probe, std::string& work) {
  const std::string_view name = SelfVar::AreaFlags[SelfVar::kFlagGroup].Name;
  const std::string_view word = Squish::FindFlagWord(probe, 0, SelfVar::kFlagGroup);
  if (word.empty() || word.size() > name.size() + 1) return "    ";
  TakeOut(work, SelfVar::kFlagGroup, word);
  return Basic::PadRight(word, name.size() + 1);
}

// The probe lacks the description, so its text cannot fill a column; work keeps it for the tail.
// The column order is fixed: "-$ -$gB 2" gives three blanks, then "-$ -$gB 2".
std::string FormatAreaFlags(std::string_view flagPart) {
  if (TFUnit::Trim(flagPart).empty()) return {};
  std::string probe(flagPart);
  Squish::RemoveAreaFlag(probe, 0, SelfVar::kFlagDescription);
  std::string work(flagPart);
  std::string columns = FlagColumn(probe, work, SelfVar::kFlagTransit);
  columns += FlagColumn(probe, work, SelfVar::kFlagSquish);
  columns += GroupColumn(probe, work);
  return columns + " " + std::string(TFUnit::TrimLeft(work));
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
  if (keepComment) result += TFUnit::CommentOf(line);
  return result;
}

struct AreaLines {
  std::vector<std::size_t> indexes;
  std::size_t tagWidth = 0;
  std::size_t pathWidth = 0;
};

AreaLines CollectAreaLines(const Squish::AreaFileImage& lines) {
  AreaLines areas;
  for (std::size_t i = 0; i < lines.LineCount(); ++i) {
    if (!Squish::IsAreaLine(lines.Line(i))) continue;
    const AreaSub::AreaLineParts parts = AreaSub::SplitAreaLine(lines.Line(i));
    areas.indexes.push_back(i);
    areas.tagWidth = std::max(areas.tagWidth, parts.tag.size());
    areas.pathWidth = std::max(areas.pathWidth, parts.path.size());
  }
  return areas;
}

std::optional<std::vector<std::size_t>> SortedPlaces(const Squish::AreaFileImage& lines,
                                                     const AreaLines& areas,
                                                     const std::vector<std::string>& sortedTags) {
  std::unordered_map<std::string, std::vector<std::size_t>> byTag;
  for (auto it = areas.indexes.rbegin(); it != areas.indexes.rend(); ++it) {
    byTag[TFUnit::LowerCase(AreaSub::SplitAreaLine(lines.Line(*it)).tag)].push_back(*it);
  }
  std::vector<std::size_t> places;
  places.reserve(sortedTags.size());
  for (const auto& tag : sortedTags) {
    const auto found = byTag.find(TFUnit::LowerCase(tag));
    if (found == byTag.end() || found->second.empty()) return std::nullopt;
    places.push_back(found->second.back());
    found->second.pop_back();
  }
  return places;
}

// A blank line is no comment, so it stays even when comments are dropped.
bool IsComment(std::string_view line) {
  line = TFUnit::TrimLeft(line);
  return !line.empty() && line.front() == ';';
}

}  // namespace

std::string TidiedCopy(const Squish::AreaFileImage& source, std::string_view lineEnd, bool sort,
                       bool includeComments) {
  std::vector<std::string> sortedTags = Squish::GetEveryArea(source);
  std::stable_sort(sortedTags.begin(), sortedTags.end(), TFUnit::TextLess);
  const AreaLines areas = CollectAreaLines(source);
  // Equal counts keep places[nextArea++] in range below; otherwise this word is the whole result.
  if (areas.indexes.size() != sortedTags.size()) return "confused";
  std::vector<std::size_t> places = areas.indexes;
  if (sort) {
    auto sorted = SortedPlaces(source, areas, sortedTags);
    if (!sorted) return "confused";
    places = std::move(*sorted);
  }
  std::string bytes;
  auto write = [&](std::string_view line) {
    bytes += line;
    bytes += lineEnd;
  };
  std::size_t nextArea = 0;
  for (const std::string_view line : source.Lines()) {
    if (Squish::IsAreaLine(line)) {
      write(LayOutAreaLine(source.Line(places[nextArea++]), areas.tagWidth, areas.pathWidth,
                           includeComments));
    } else if (includeComments || !IsComment(line)) {
      write(line);
    }
  }
  // An empty file still gives one line end.
  if (source.LineCount() == 0) write({});
  return bytes;
}

}  // namespace RebuildReference
