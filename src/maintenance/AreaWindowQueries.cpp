// The area window's two questions answered from the area table of one content:
// the same answers, and the same reports, as the image routines give.

#include <algorithm>
#include <optional>
#include <string_view>

#include "AreaSub.h"
#include "core/Reports.h"
#include "core/SelfVar.h"
#include "model/AreaQueries.h"
#include "model/LinkEntries.h"

namespace AreaSub {
namespace {

using Squish::AreaTable;

// The rules of the filter view over the table's texts; made once the areas
// it looks at are read, so that every text is known.
class TableFilter {
 public:
  explicit TableFilter(const AreaTable& table) : m_table(table) {
    for (const auto& address : SelfVar::FilterSettings.MustHaveLinks)
      m_mustHave.push_back(table.TextsMatching(address));
    for (const auto& address : SelfVar::FilterSettings.MustMissLinks)
      m_mustMiss.push_back(table.TextsMatching(address));
  }

  // Whether the filter reads the area's links at all: a hidden transit area it does not.
  static bool Reads(const AreaTable& table, std::size_t area) {
    return SelfVar::FilterSettings.ShowTransitAreas || !table.TagIsTransit(area);
  }

  bool Passes(std::size_t area) const {
    if (!Reads(m_table, area)) return false;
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
// Up to this many common links are looked for in each area's few links.
constexpr std::size_t kDirectLookups = 8;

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
  std::vector<char> passes;
  if (SelfVar::UseFilter) {
    // The filter reads the areas in file order, so their reports come in that order.
    for (std::size_t area = 0; area < table.AreaCount(); ++area) {
      if (TableFilter::Reads(table, area)) table.RetellReports(area);
    }
    const TableFilter filter(table);
    passes.resize(table.AreaCount());
    for (std::size_t area = 0; area < table.AreaCount(); ++area) passes[area] = filter.Passes(area);
  }
  std::vector<std::string> tags;
  tags.reserve(table.AreaCount());
  for (const std::uint32_t area : table.ListOrder()) {
    if (passes.empty() || passes[area]) tags.push_back(table.ListTag(area));
  }
  return tags;
}

std::vector<std::string> CommonLinks(const AreaTable& table, const std::vector<std::string>& tags) {
  // Every area is read, in order, also once nothing is left in common: its reports stand.
  std::vector<std::optional<std::size_t>> areas;
  areas.reserve(tags.size());
  for (const std::string& tag : tags) areas.push_back(ReadArea(table, tag));
  if (areas.empty() || !areas.front()) return {};

  // The common links as text id and state, in the first area's order.
  const auto first = table.LinksOf(*areas.front());
  std::vector<AreaTable::Link> common(first.begin(), first.end());
  // The other areas in file order, where their links lie one after another:
  // what is common, and whether a state differs, does not depend on the order.
  std::vector<char> others(table.AreaCount(), 0);
  for (std::size_t i = 1; i < areas.size(); ++i) {
    if (!areas[i]) return {};
    others[*areas[i]] = 1;
  }
  // The state of each text in the area at hand (marked with the area's
  // number + 1): its first link with that text.
  std::vector<std::size_t> seenIn(table.TextCount(), 0);
  std::vector<int> stateIn(table.TextCount(), 0);
  for (std::size_t area = 0; area < others.size() && !common.empty(); ++area) {
    if (!others[area]) continue;
    const auto links = table.LinksOf(area);
    // A few common links are looked for directly, many through the texts.
    const bool direct = common.size() <= kDirectLookups;
    for (const AreaTable::Link& link : direct ? decltype(links)() : links) {
      if (seenIn[link.text] != area + 1) {
        seenIn[link.text] = area + 1;
        stateIn[link.text] = link.state;
      }
    }
    std::size_t kept = 0;
    for (AreaTable::Link link : common) {
      std::optional<int> state;
      if (!direct) {
        if (seenIn[link.text] == area + 1) state = stateIn[link.text];
      } else if (const auto same = std::find_if(
                     links.begin(), links.end(),
                     [&](const AreaTable::Link& other) { return other.text == link.text; });
                 same != links.end()) {
        state = same->state;
      }
      if (!state) continue;
      if (MarkOf(*state) != MarkOf(link.state)) link.state = kDiffers;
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
