#include "model/TableLinkQueries.h"

#include <unordered_map>
#include <unordered_set>

#include "core/Words.h"
#include "model/AreaQueries.h"

namespace Squish {

std::vector<std::string> GetAllLinks(const AreaTable& table) {
  for (std::size_t area = 0; area < table.AreaCount(); ++area) table.RetellReports(area);
  // Distinct as GetAllLinks counts them (letter case ignored); a usual
  // address that came before is known by its key and first text. A text met
  // before adds nothing new.
  std::vector<std::string> all;
  std::unordered_set<std::string> seen;
  std::unordered_map<std::uint64_t, std::uint32_t> firstTextOfKey;
  std::vector<char> met(table.TextCount(), 0);
  for (std::size_t area = 0; area < table.AreaCount(); ++area) {
    for (const AreaTable::Link& link : table.LinksOf(area)) {
      if (met[link.text]) continue;
      met[link.text] = 1;
      const std::string& address = table.Text(link.text);
      bool distinct = true;
      if (const std::uint64_t key = table.Key(link.text); key != 0) {
        const auto [first, isNew] = firstTextOfKey.try_emplace(key, link.text);
        distinct = isNew || !TFUnit::SameText(table.Text(first->second), address);
      }
      if (distinct && seen.insert(TFUnit::LowerCase(address)).second) all.push_back(address);
    }
  }
  return all;
}

std::vector<std::string> GetLinkedEchos(const AreaTable& table, std::string_view address) {
  // Every text must be known before the matching ones are picked.
  for (std::size_t area = 0; area < table.AreaCount(); ++area) table.LinksOf(area);
  const std::vector<char> matches = table.TextsMatching(address);
  LinkedEchos collected;
  for (std::size_t area = 0; area < table.AreaCount(); ++area) {
    for (const AreaTable::Link& link : table.LinksOf(area)) {
      if (matches[link.text]) collected.Add(table.Tag(area), link.state);
    }
  }
  return collected.Entries();
}

}  // namespace Squish
