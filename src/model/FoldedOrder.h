#pragma once
// The one case-insensitive order of tags (TFUnit::TextLess), for sorting a
// hub's worth of them: the first sixteen folded bytes of each tag are packed
// into two numbers (a shorter tag padded with the lowest byte), which decide
// nearly every comparison without touching the tags.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <numeric>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/Parallel.h"
#include "core/Words.h"

namespace Squish {

// Sorts Items in the order of TextOf(item), equal texts by item (the items
// are distinct numbers, such as places in a list). A hub's worth of items
// is keyed and sorted in shares on every core, then merged; TextOf must
// only read.
template <class TextOf>
void SortByFoldedText(std::vector<std::uint32_t>& items, TextOf textOf) {
  // Left unset until keyed: the shares write every key of a hub's list
  // themselves, so its memory is first touched on every core at once.
  struct Key {
    std::uint64_t high;
    std::uint64_t low;
    std::uint32_t item;
  };
  static constexpr std::size_t kKeyBytes = 16;
  static constexpr std::size_t kItemsPerShare = 32768;
  const auto tail = [&textOf](const Key& key) {
    const std::string_view text = textOf(key.item);
    return text.substr(std::min(text.size(), kKeyBytes));
  };
  const auto less = [&tail](const Key& a, const Key& b) {
    if (a.high != b.high) return a.high < b.high;
    if (a.low != b.low) return a.low < b.low;
    const int order = TFUnit::CompareText(tail(a), tail(b));
    return order != 0 ? order < 0 : a.item < b.item;
  };
  const std::unique_ptr<Key[]> keyMemory = std::make_unique_for_overwrite<Key[]>(items.size());
  const std::span<Key> keys(keyMemory.get(), items.size());
  const std::size_t shares = Parallel::SharesFor(items.size(), kItemsPerShare);
  const std::size_t shareSize = (items.size() + shares - 1) / shares;
  Parallel::ForShares(items.size(), shares, [&](std::size_t begin, std::size_t end, std::size_t) {
    for (std::size_t i = begin; i < end; ++i) {
      const std::string_view text = textOf(items[i]);
      Key& key = keys[i];
      key = {0, 0, items[i]};
      for (std::size_t b = 0; b < kKeyBytes; ++b) {
        const std::uint64_t byte =
            b < text.size() ? static_cast<unsigned char>(TFUnit::LowerAscii(text[b])) : 0;
        std::uint64_t& half = b < kKeyBytes / 2 ? key.high : key.low;
        half = half << 8 | byte;
      }
    }
    std::sort(keys.begin() + static_cast<std::ptrdiff_t>(begin),
              keys.begin() + static_cast<std::ptrdiff_t>(end), less);
  });
  // The sorted shares merged one after the other into the first.
  for (std::size_t merged = shareSize; merged < keys.size(); merged += shareSize) {
    const std::size_t end = std::min(merged + shareSize, keys.size());
    std::inplace_merge(keys.begin(), keys.begin() + static_cast<std::ptrdiff_t>(merged),
                       keys.begin() + static_cast<std::ptrdiff_t>(end), less);
  }
  for (std::size_t i = 0; i < keys.size(); ++i) items[i] = keys[i].item;
}

// Sorts Texts as TextLess does, equal texts in their order. Each text is
// moved to its place along the cycles of the order, in the same vector: a
// hub's worth of texts is not built a second time.
inline void SortInFoldedOrder(std::vector<std::string>& texts) {
  std::vector<std::uint32_t> order(texts.size());
  std::iota(order.begin(), order.end(), std::uint32_t{0});
  SortByFoldedText(order, [&texts](std::uint32_t i) { return std::string_view(texts[i]); });
  for (std::uint32_t start = 0; start < order.size(); ++start) {
    if (order[start] == start) continue;
    std::string first = std::move(texts[start]);
    std::uint32_t at = start;
    while (order[at] != start) {
      const std::uint32_t from = order[at];
      texts[at] = std::move(texts[from]);
      order[at] = at;
      at = from;
    }
    texts[at] = std::move(first);
    order[at] = at;
  }
}

}  // namespace Squish
