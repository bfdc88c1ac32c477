/*
 * Sorts link entries and plain address strings by their parsed FTN address instead of their text;
 * the two public functions differ only in how they get the address out of an item.
 */
#include <algorithm>

#include "core/Address.h"
#include "model/AreaQueries.h"
#include "model/LinkEntries.h"
#include "model/StableSort.h"

namespace Squish {
namespace {

// Parses every address once; equal addresses keep their order.
template <typename KeyOf>
void StableSortByAddress(std::vector<std::string>& items, KeyOf keyOf) {
  // Built in item order, so keys[i] belongs to items[i] when the sort starts.
  std::vector<Basic::TFtnAddress> keys;
  keys.reserve(items.size());
  for (const auto& item : items) keys.push_back(Basic::ParseAddress(keyOf(item)));
  StableSortByKeys(items, keys);
}

}  // namespace

void SortLinksByAddress(std::vector<std::string>& entries) {
  StableSortByAddress(entries, [](const std::string& entry) { return EntryText(entry); });
}

void SortAddresses(std::vector<std::string>& addresses) {
  StableSortByAddress(addresses,
                      [](const std::string& address) { return std::string_view(address); });
}

}  // namespace Squish
