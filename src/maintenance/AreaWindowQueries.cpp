// The area window's two questions answered from the area table of one content:
// the same answers, and the same reports, as the image routines give.

#include <string_view>

#include "AreaSub.h"
#include "core/Reports.h"
#include "core/SelfVar.h"
#include "model/AreaQueries.h"
#include "model/LinkEntries.h"

namespace AreaSub {
namespace {

using Squish::AreaTable;

// The rules of the filter view over the table's texts.
class TableFilter {
 public:
  explicit TableFilter(const AreaTable& table) : m_table(table) {
    for (const auto& address : SelfVar::FilterSettings.MustHaveLinks)
      m_mustHave.push_back(table.TextsMatching(address));
    for (const auto& address : SelfVar::FilterSettings.MustMissLinks)
      m_mustMiss.push_back(table.TextsMatching(address));
  }

  bool Passes(std::size_t area) const {
    if (!SelfVar::FilterSettings.ShowTransitAreas && m_table.TagIsTransit(area)) return false;
    m_table.RetellReports(area);
    const auto links = m_table.LinksOf(area);
    const auto has = [&](const std::vector<char>& matches) {
      for (const AreaTable::Link& link : links) {
        if (matches[link.text]) return true;
      }
      return false;
    };
    for (const auto& matches : m_mustHave) {
      if (!has(matches)) return false;
    }
    for (const auto& matches : m_mustMiss) {
      if (has(matches)) return false;
    }
    return true;
  }

 private:
  const AreaTable& m_table;
  std::vector<std::vector<char>> m_mustHave;
  std::vector<std::vector<char>> m_mustMiss;
};

// Where the state of a common link differs between areas.
constexpr int kDiffers = -1;

std::string_view MarkOf(int state) {
  return state == kDiffers ? Squish::kDifferentMark : Squish::StateMark(state);
}

// The area of Tag, reading its links as ReadLinkedLinks does: its reports,
// or the report of a missing area.
std::optional<std::size_t> ReadArea(const AreaTable& table, std::string_view tag) {
  const std::optional<std::size_t> area = table.FindArea(tag);
  if (!area) {
    Basic::ShowError("Can't find area \"" + std::string(tag) + "\" in " + table.Image().Path(),
                     Squish::kGetLinkedLinksSender);
    return std::nullopt;
  }
  table.RetellReports(*area);
  return area;
}

}  // namespace

std::vector<std::string> AreaWindowList(const AreaTable& table) {
  SelfVar::TransitAreaList = table.TransitTags();
  std::optional<TableFilter> filter;
  if (SelfVar::UseFilter) filter.emplace(table);
  std::vector<std::string> tags;
  tags.reserve(table.AreaCount());
  // The filter reads the areas in file order, so its reports come in that order.
  std::vector<char> passes;
  if (filter) {
    passes.resize(table.AreaCount());
    for (std::size_t area = 0; area < table.AreaCount(); ++area) passes[area] = filter->Passes(area);
  }
  for (const std::uint32_t area : table.ListOrder()) {
    if (!filter || passes[area]) tags.push_back(table.ListTag(area));
  }
  return tags;
}

std::vector<std::string> CommonLinks(const AreaTable& table, const std::vector<std::string>& tags) {
  if (tags.empty()) return {};
  // The common links as text id and state, in the first area's order.
  std::vector<AreaTable::Link> common;
  if (const auto first = ReadArea(table, tags.front())) {
    const auto links = table.LinksOf(*first);
    common.assign(links.begin(), links.end());
  }
  // The state of each text in the area at hand: its first link with that text.
  std::vector<std::size_t> seenIn(table.TextCount(), 0);
  std::vector<int> stateIn(table.TextCount(), 0);
  // Every area is read, also once nothing is left in common: its reports stand.
  for (std::size_t i = 1; i < tags.size(); ++i) {
    const auto area = ReadArea(table, tags[i]);
    if (!area) {
      common.clear();
      continue;
    }
    for (const AreaTable::Link& link : table.LinksOf(*area)) {
      if (seenIn[link.text] != i) {
        seenIn[link.text] = i;
        stateIn[link.text] = link.state;
      }
    }
    std::size_t kept = 0;
    for (AreaTable::Link link : common) {
      if (seenIn[link.text] != i) continue;
      if (MarkOf(stateIn[link.text]) != MarkOf(link.state)) link.state = kDiffers;
      common[kept++] = link;
    }
    common.resize(kept);
  }
  std::vector<std::string> entries;
  entries.reserve(common.size());
  for (const AreaTable::Link& link : common) {
    entries.push_back(std::string(MarkOf(link.state)) + table.Text(link.text));
  }
  return entries;
}

}  // namespace AreaSub
